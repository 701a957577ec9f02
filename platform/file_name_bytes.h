// SPDX-License-Identifier: MIT
#pragma once

#include <string>

class QString;

// The bytes of the file that a path typed or chosen in a dialog means.
//
// Qt holds file names as text and leaves out of its listings every name that
// is not valid UTF-8 (Latin-1 names, as old archives and USB sticks have),
// folders included, so such a file can be neither listed nor typed as it is.
// Each part of `path` that does not exist as its UTF-8 bytes is matched with
// the names of its folder that are not valid UTF-8, read as Latin-1 and read
// as UTF-8 with replacement characters (as our messages show them): one
// match gives that name's bytes. Without exactly one match the part stays as
// typed, so a new name comes back as UTF-8.
[[nodiscard]] std::string fileNameBytes(const QString& path);
