// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

// The program's icon, drawn at `pixelSize` x `pixelSize` pixels. The window
// icon and the icon files installed for the desktop both come from here.
[[nodiscard]] QImage programIcon(int pixelSize);
