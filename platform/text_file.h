#pragma once

#include <QByteArray>
#include <QString>

// Outcome of a write: `error` says why it failed, in plain words, and is empty
// when the file was written.
struct TextFileWrite {
    bool written = false;
    QString error;
};

// Creates or replaces the file at `path` with exactly `bytes`. The new content
// goes to a temporary file beside it that takes the file's place only when it
// is complete, so a failed write leaves an existing file as it was and no
// partial file behind. An existing device or named pipe is written into
// directly and stays what it is; a pipe without a reader is a failure.
[[nodiscard]] TextFileWrite writeTextFile(const QString& path, const QByteArray& bytes);
