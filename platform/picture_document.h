// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>

#include <memory>
#include <variant>

class PdfPages;

// Files that are not one stored picture: PDF documents and multi-page TIFF
// files (a page is chosen, and a PDF page is drawn at a chosen resolution),
// and SVG drawings (drawn at a chosen size). What a file is, its content
// decides, never its name.
enum class DocumentKind {
    Picture,       // one stored picture: read as any other
    Pdf,           // "%PDF-" within the first 1024 bytes
    Svg,           // XML whose first element is <svg>
    PagedPicture,  // a TIFF file of more than one picture
};
[[nodiscard]] DocumentKind documentKind(const QByteArray& bytes);

// Whether a file that begins with `head` (its first kDocumentHeadBytes) is a
// document: a PDF or SVG by its head; a TIFF file is asked on `device` how
// many pictures it holds, and `device` is left where it was.
inline constexpr qsizetype kDocumentHeadBytes = 4096;
[[nodiscard]] bool isDocument(const QByteArray& head, QIODevice& device);

inline constexpr int kDefaultPdfDpi = 300;
inline constexpr int kDefaultSvgSize = 3000;

// An opened PDF document or multi-page TIFF file.
class PagedDocument {
public:
    ~PagedDocument();
    PagedDocument(PagedDocument&&) noexcept;
    PagedDocument& operator=(PagedDocument&&) noexcept;

    [[nodiscard]] DocumentKind kind() const { return kind_; }
    [[nodiscard]] int pageCount() const { return pageCount_; }
    // Whether pages are drawn at a resolution of the user's choice (PDF).
    [[nodiscard]] bool hasResolution() const { return kind_ == DocumentKind::Pdf; }
    // Page `page` (0-based) no larger than `longerSide` on its longer side.
    [[nodiscard]] QImage thumbnail(int page, int longerSide) const;
    // Page `page` (0-based): a PDF page drawn at `dpi` dots per inch, a TIFF
    // page as stored (dpi unused); a null image with the reason when the page
    // cannot be had (it would need more memory than a picture may take).
    [[nodiscard]] std::variant<QImage, QString> page(int page, int dpi) const;

private:
    friend std::variant<PagedDocument, struct DocumentRefusal> openPagedDocument(const QByteArray&,
                                                                                 const QString&);
    PagedDocument() = default;
    DocumentKind kind_ = DocumentKind::PagedPicture;
    int pageCount_ = 0;
    QByteArray bytes_;
    std::unique_ptr<PdfPages> pdf_;
};

// Why a document did not open.
struct DocumentRefusal {
    QString reason;              // in plain words, for the message
    bool needsPassword = false;  // an encrypted PDF: ask for its password
};

// Opens `bytes` (documentKind PDF or PagedPicture); `password` opens an
// encrypted PDF.
[[nodiscard]] std::variant<PagedDocument, DocumentRefusal> openPagedDocument(
    const QByteArray& bytes, const QString& password = {});

// The SVG drawing in `bytes` on white, its longer side `longerSide` pixels;
// the reason when it cannot be drawn.
[[nodiscard]] std::variant<QImage, QString> svgDrawing(const QByteArray& bytes, int longerSide);
