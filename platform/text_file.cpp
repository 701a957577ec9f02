#include "text_file.h"

#include <QSaveFile>

TextFileWrite writeTextFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered, so that every write reaches the file at once and says how
    // much it wrote. Buffered, the bytes would reach the file only at commit,
    // and commit takes no notice of that write failing (a disk that fills
    // up): it would put the cut file in place and report success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return {false, file.errorString()};
    }
    // A short write (the disk filled up part way) is followed by one for the
    // rest, which then fails and says why.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 put = file.write(bytes.constData() + done, bytes.size() - done);
        if (put <= 0) {
            const QString error = file.errorString();
            file.cancelWriting();
            return {false, error};
        }
        done += put;
    }
    if (!file.commit()) {
        return {false, file.errorString()};
    }
    return {true, {}};
}
