// SPDX-License-Identifier: MIT
#include "picture_document.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <utility>

#include "document_module.h"
#include "document_renderer.h"
#include "picture_reader.h"

namespace {

// The two marks are the little-endian and big-endian TIFF headers. QByteArrayLiteral takes its
// length from the literal, so the NUL inside each mark is compared too; a plain C string would end
// there.
bool isTiff(const QByteArray& bytes) {
    return bytes.startsWith(QByteArrayLiteral("II*\0")) ||
           bytes.startsWith(QByteArrayLiteral("MM\0*"));
}

// Whether the XML text in `bytes` has <svg> as its first element: what comes
// before it may only be a byte order mark, blanks, the XML declaration,
// comments and a document type.
bool isSvg(const QByteArray& bytes) {
    // Only the head is searched, so an <svg> that begins after kDocumentHeadBytes is not found.
    const QByteArray head = bytes.left(kDocumentHeadBytes);
    qsizetype at = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (at < head.size()) {
        const char c = head[at];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++at;
            continue;
        }
        if (c != '<') {
            return false;
        }
        const QByteArray rest = head.mid(at);
        // The character after the name must end it: "<svg>" and "<svg width" match, "<svgx" does
        // not. The size test keeps rest[4] inside the array when the head stops right after
        // "<svg".
        if (rest.startsWith("<svg") && rest.size() > 4 &&
            QByteArrayView(" \t\r\n>/").contains(rest[4])) {
            return true;
        }
        // Comments are tested first because "<!--" also starts with "<!", and a comment may
        // contain ">" before its real end. Any other element in front of <svg> leaves `end` null
        // and means this is not an SVG file.
        const char* end = rest.startsWith("<!--")                            ? "-->"
                          : (rest.startsWith("<?") || rest.startsWith("<!")) ? ">"
                                                                             : nullptr;
        if (end == nullptr) {
            return false;
        }
        const qsizetype close = head.indexOf(end, at);
        if (close < 0) {
            return false;
        }
        at = close + qsizetype(std::strlen(end));
    }
    return false;
}

// Shared by isDocument, which reads from the caller's device, and TiffReader, which reads from
// memory. The format is fixed, and the orientation stored in the file is applied when a page is
// read.
void prepareTiffReader(QImageReader& reader, QIODevice* device) {
    reader.setDevice(device);
    reader.setFormat("tiff");
    reader.setAutoTransform(true);
    // This limit is static in Qt: it holds for every QImageReader in the process, not just this
    // one.
    QImageReader::setAllocationLimit(pictureMemoryLimit());
}

// A TIFF reader on `bytes`, which must outlive it.
struct TiffReader {
    // Declared before the reader, so that it is destroyed after the reader that points to it.
    QBuffer buffer;
    QImageReader reader;
    explicit TiffReader(const QByteArray& bytes) {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        prepareTiffReader(reader, &buffer);
    }
};

// The module, or why it cannot be had.
std::variant<const DocumentRenderer*, QString> renderer() {
    QString error;
    if (const DocumentRenderer* r = documentRenderer(&error)) {
        return r;
    }
    return QCoreApplication::translate(
               "vardelk",
               "The part of the program that draws PDF and SVG files cannot be loaded (%1).")
        .arg(error);
}

// nullopt when a picture of `size` can be held, else why not.
std::optional<QString> tooLargeFor(QSizeF size) {
    // Counts four bytes a pixel and rounds up to whole mebibytes: 10000 x 10000 pixels are
    // 400,000,000 bytes, 381.5 MB, reported as 382.
    const double mebibytes = std::ceil(size.width() * size.height() * 4 / (1024.0 * 1024.0));
    if (mebibytes <= pictureMemoryLimit()) {
        return std::nullopt;
    }
    return QCoreApplication::translate("vardelk",
                                       "The picture needs %1 MB; at most %2 MB can be held.")
        .arg(qint64(mebibytes))
        .arg(pictureMemoryLimit());
}

// The mark may stand anywhere in the first 1024 bytes, so a file with other bytes before its PDF
// header is still recognised.
bool isPdf(const QByteArray& bytes) {
    return bytes.left(1024).contains("%PDF-");
}

}  // namespace

// PDF and SVG are decided from `head` alone. A TIFF counts as a document only with more than one
// page, which takes a reader on the device.
bool isDocument(const QByteArray& head, QIODevice& device) {
    if (isPdf(head) || isSvg(head)) {
        return true;
    }
    if (!isTiff(head)) {
        return false;
    }
    // Counting pages moves the device, so its position is put back for the caller to read on from;
    // the device must be seekable.
    const qint64 at = device.pos();
    QImageReader tiff;
    prepareTiffReader(tiff, &device);
    const bool several = tiff.imageCount() > 1;
    // The reader lets go of the device before the seek, so the restored position is not disturbed
    // by it afterwards.
    tiff.setDevice(nullptr);
    device.seek(at);
    return several;
}

// Anything not recognised, and a TIFF with a single page, falls through to Picture.
DocumentKind documentKind(const QByteArray& bytes) {
    if (isPdf(bytes)) {
        return DocumentKind::Pdf;
    }
    if (isSvg(bytes)) {
        return DocumentKind::Svg;
    }
    if (isTiff(bytes)) {
        TiffReader tiff(bytes);
        if (tiff.reader.imageCount() > 1) {
            return DocumentKind::PagedPicture;
        }
    }
    return DocumentKind::Picture;
}

PagedDocument::~PagedDocument() = default;
PagedDocument::PagedDocument(PagedDocument&&) noexcept = default;
PagedDocument& PagedDocument::operator=(PagedDocument&&) noexcept = default;

std::variant<PagedDocument, DocumentRefusal> openPagedDocument(const QByteArray& bytes,
                                                               const QString& password) {
    PagedDocument document;
    // thumbnail and page build a new TIFF reader on these bytes at each call. QByteArray shares
    // its data, so keeping them does not copy the file.
    document.bytes_ = bytes;
    if (documentKind(bytes) == DocumentKind::Pdf) {
        const auto module = renderer();
        if (const QString* error = std::get_if<QString>(&module)) {
            return DocumentRefusal{*error};
        }
        PdfOpening opening = std::get<const DocumentRenderer*>(module)->openPdf(bytes, password);
        if (opening.status == PdfStatus::NeedsPassword) {
            // An empty password means none was given yet, so the user first hears that the file is
            // protected, and after a try that the password is wrong.
            return DocumentRefusal{
                password.isEmpty()
                    ? QCoreApplication::translate("vardelk",
                                                  "The PDF file is protected by a password.")
                    : QCoreApplication::translate("vardelk", "The password is not right."),
                true};
        }
        if (opening.status != PdfStatus::Opened) {
            return DocumentRefusal{
                QCoreApplication::translate("vardelk", "The PDF file is damaged.")};
        }
        document.kind_ = DocumentKind::Pdf;
        document.pageCount_ = opening.pages->pageCount();
        document.pdf_ = std::move(opening.pages);
        return document;
    }
    TiffReader tiff(bytes);
    document.kind_ = DocumentKind::PagedPicture;
    // The reader answers an error with a negative count; raised to 0, it is refused by the test
    // below.
    document.pageCount_ = std::max(tiff.reader.imageCount(), 0);
    if (document.pageCount_ == 0) {
        return DocumentRefusal{
            QCoreApplication::translate("vardelk", "It is not a picture in a known format.")};
    }
    return document;
}

// Failure comes back as a null image without a reason, unlike in page().
QImage PagedDocument::thumbnail(int page, int longerSide) const {
    if (pdf_) {
        const QSizeF points = pdf_->pagePointSize(page);
        if (points.isEmpty()) {
            return {};
        }
        // A page of 595 x 842 points with a longer side of 100 gives 71 x 100 pixels. A very
        // narrow page could round to 0 on its short side, hence the minimum of one pixel.
        return pdf_->render(page, points.scaled(longerSide, longerSide, Qt::KeepAspectRatio)
                                      .toSize()
                                      .expandedTo(QSize(1, 1)));
    }
    TiffReader tiff(bytes_);
    if (!tiff.reader.jumpToImage(page)) {
        return {};
    }
    // The page is decoded at full size and scaled afterwards, so a thumbnail costs as much memory
    // as the page while it is made.
    const QImage picture = tiff.reader.read();
    return picture.isNull() ? picture
                            : picture.scaled(longerSide, longerSide, Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation);
}

// `dpi` matters for PDF pages only; a TIFF page comes in its own pixels.
std::variant<QImage, QString> PagedDocument::page(int page, int dpi) const {
    QImage picture;
    if (pdf_) {
        // A point is 1/72 inch: 595 x 842 points at 300 dpi become 2479 x 3508 pixels. The size is
        // checked before rendering, so a page over the limit is refused without allocating it.
        const QSizeF pixels = pdf_->pagePointSize(page) * (dpi / 72.0);
        if (std::optional<QString> reason = tooLargeFor(pixels)) {
            return *reason;
        }
        picture = pdf_->render(page, QSize(std::max(1, int(std::lround(pixels.width()))),
                                           std::max(1, int(std::lround(pixels.height())))));
    } else {
        TiffReader tiff(bytes_);
        if (!tiff.reader.jumpToImage(page)) {
            return tiff.reader.errorString() + QLatin1Char('.');
        }
        // Asked after the jump, so that the size is that of the wanted page, and before read()
        // allocates its pixels.
        if (std::optional<QString> reason = tooLargeFor(tiff.reader.size())) {
            return *reason;
        }
        picture = tiff.reader.read();
        if (picture.isNull()) {
            return tiff.reader.errorString() + QLatin1Char('.');
        }
    }
    // Only a failed PDF rendering gets here with a null picture; the TIFF branch has already
    // returned its reader's error.
    if (picture.isNull()) {
        return QCoreApplication::translate("vardelk", "There is not enough memory for the page.");
    }
    return picture;
}

std::variant<QImage, QString> svgDrawing(const QByteArray& bytes, int longerSide) {
    const auto module = renderer();
    if (const QString* error = std::get_if<QString>(&module)) {
        return *error;
    }
    // The drawing's proportions are not known yet, so the check assumes a square, the most that a
    // picture with this longer side can need.
    if (std::optional<QString> reason = tooLargeFor(QSizeF(longerSide, longerSide))) {
        return *reason;
    }
    QImage drawing = std::get<const DocumentRenderer*>(module)->renderSvg(bytes, longerSide);
    if (drawing.isNull()) {
        return QCoreApplication::translate("vardelk", "The SVG drawing is damaged.");
    }
    return drawing;
}
