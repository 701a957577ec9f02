// SPDX-License-Identifier: MIT
#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QDir>
#include <QFile>
#include <QString>

// A device that reports a full disk on every write. As the superuser the
// tests make their own copy of /dev/full in `folder`, so that a fault of the
// program can never touch the system's device; an ordinary user gets
// /dev/full itself, which such a user cannot replace.
inline QString fullDevice(const QString& folder) {
    const QString copy = QDir(folder).filePath("full");
    if (::mknod(QFile::encodeName(copy).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
        return copy;
    }
    return QStringLiteral("/dev/full");
}
