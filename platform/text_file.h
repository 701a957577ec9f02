// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// Outcome of a write: `error` says why it failed, in plain words, and is empty
// when the file was written.
struct TextFileWrite {
    bool written = false;
    QString error;
};

// Creates or replaces the file at `path` with exactly `bytes`, as
// writeFileSafely does: a failed write leaves an existing file as it was and
// no partial file behind; a file the user cannot write (no write bit, for the
// superuser too) fails; a link is written at its target; a file with several
// links is written in place, and a replaced file keeps its permissions. An
// existing device or named pipe is written into directly and stays what it
// is; a pipe without a reader is a failure.
[[nodiscard]] TextFileWrite writeTextFile(const QString& path, const QByteArray& bytes);
