// SPDX-License-Identifier: MIT
#include "file_name_bytes.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QStringList>

#include <memory>
#include <optional>

namespace {

// Asks about the name itself, not what it leads to: lstat does not follow a symbolic link, so a
// link whose target is gone still counts as existing and keeps its typed bytes.
bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Invalid bytes decode to replacement characters, which encode back differently: a lone E9 returns
// as EF BF BD, so the comparison fails.
bool isUtf8(const QByteArray& name) {
    return QString::fromUtf8(name).toUtf8() == name;
}

// The one name in `folder` that is not valid UTF-8 and reads as `shown`.
std::optional<std::string> legacyName(const std::string& folder, const QString& shown) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(dir.get())) {
        const QByteArray name(entry->d_name);
        if (isUtf8(name) ||
            (QString::fromLatin1(name) != shown && QString::fromUtf8(name) != shown)) {
            continue;
        }
        if (found) {
            return std::nullopt;  // two names read alike: neither is meant for sure
        }
        found = name.toStdString();
    }
    return found;
}

}  // namespace

// Works from left to right, because each part is looked up in the folder whose real bytes were
// found just before it.
std::string fileNameBytes(const QString& path) {
    std::string bytes;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const std::string folder = i == 0 ? "." : bytes.empty() ? "/" : bytes;
        if (i > 0) {
            bytes += '/';
        }
        const std::string typed = parts[i].toUtf8().toStdString();
        // Empty parts come from a leading, doubled or trailing slash; they are kept without a
        // lookup.
        if (parts[i].isEmpty() || exists(bytes + typed)) {
            bytes += typed;
        } else {
            bytes += legacyName(folder, parts[i]).value_or(typed);
        }
    }
    return bytes;
}
