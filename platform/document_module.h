// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class DocumentRenderer;

// The PDF and SVG renderer. Its module is loaded the first time this is
// called (never at start), from the folder set below, else the program's own
// folder (the build tree), else the program's library folder beside its
// binary folder (an installed program). nullptr when it cannot be loaded,
// with the reason in `error`.
[[nodiscard]] const DocumentRenderer* documentRenderer(QString* error);

// Looks for the module in `folder` first: tests, whose executables lie
// elsewhere, point it at the build tree.
void setDocumentModuleFolder(const QString& folder);
