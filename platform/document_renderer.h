// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>

// What the document module (PDF and SVG rendering, loaded on demand by
// documentRenderer()) offers the program. The module is built from the same
// sources with the same compiler as the program, so it hands Qt and C++
// types across.

// An open PDF document.
class PdfPages {
public:
    virtual ~PdfPages() = default;
    [[nodiscard]] virtual int pageCount() const = 0;
    // The size of page `page` (0-based) in points (1/72 inch).
    [[nodiscard]] virtual QSizeF pagePointSize(int page) const = 0;
    // Page `page` drawn on white at `pixels`; null when it cannot be drawn
    // (no memory for it).
    [[nodiscard]] virtual QImage render(int page, QSize pixels) const = 0;
};

enum class PdfStatus {
    Opened,
    NeedsPassword,  // encrypted, and the password given (maybe none) does not open it
    Damaged,        // not a PDF document that can be read
};

struct PdfOpening {
    std::unique_ptr<PdfPages> pages;  // set when Opened
    PdfStatus status = PdfStatus::Damaged;
};

class DocumentRenderer {
public:
    virtual ~DocumentRenderer() = default;
    // Opens the PDF file held in `bytes` with `password` (empty for none).
    [[nodiscard]] virtual PdfOpening openPdf(const QByteArray& bytes,
                                             const QString& password) const = 0;
    // The SVG drawing in `bytes` on white, scaled so that its longer side is
    // `longerSide` pixels; null when it is not a drawing that can be read.
    [[nodiscard]] virtual QImage renderSvg(const QByteArray& bytes, int longerSide) const = 0;
};

// The module's one entry point, looked up by this name.
#define VARDELK_DOCUMENT_RENDERER_ENTRY "vardelkDocumentRenderer"
using DocumentRendererEntry = const DocumentRenderer* (*)();
