// SPDX-License-Identifier: MIT
#include "font_configuration.h"

#include <fontconfig/fontconfig.h>

std::jthread startFontConfiguration() {
    // The configuration is made once per process, whichever thread asks
    // first; a failure here shows again where Qt asks, and is Qt's to handle.
    return std::jthread([] { (void)FcInit(); });
}
