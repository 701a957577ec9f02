// SPDX-License-Identifier: MIT
// The document module: the only code of the program that links Qt's PDF and
// SVG libraries, so that they are loaded when the first such file is opened
// and not when the program starts.
#include "document_renderer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPainter>
#include <QPdfDocument>
#include <QSvgRenderer>

#include <cmath>

namespace {

class QtPdfPages final : public PdfPages {
public:
    QtPdfPages(std::unique_ptr<QPdfDocument> document, std::unique_ptr<QBuffer> buffer)
        : buffer_(std::move(buffer)), document_(std::move(document)) {}

    int pageCount() const override { return document_->pageCount(); }
    QSizeF pagePointSize(int page) const override { return document_->pagePointSize(page); }
    QImage render(int page, QSize pixels) const override {
        QImage drawn = document_->render(page, pixels);
        if (drawn.isNull()) {
            return drawn;
        }
        // The renderer leaves what the page does not paint transparent; a
        // page is seen on paper.
        QImage paper(drawn.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        painter.drawImage(0, 0, drawn);
        return paper;
    }

private:
    // The document reads from the buffer for as long as it is open.
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfDocument> document_;
};

class QtDocumentRenderer final : public DocumentRenderer {
public:
    PdfOpening openPdf(const QByteArray& bytes, const QString& password) const override {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        auto document = std::make_unique<QPdfDocument>();
        if (!password.isEmpty()) {
            document->setPassword(password);
        }
        document->load(buffer.get());
        // A whole file in memory is read at once; the loop only covers a
        // document that still says it is loading.
        if (document->status() == QPdfDocument::Status::Loading) {
            QEventLoop wait;
            QObject::connect(document.get(), &QPdfDocument::statusChanged, &wait,
                             [&wait](QPdfDocument::Status status) {
                                 if (status != QPdfDocument::Status::Loading) {
                                     wait.quit();
                                 }
                             });
            wait.exec();
        }
        PdfOpening opening;
        if (document->status() == QPdfDocument::Status::Ready && document->pageCount() > 0) {
            opening.status = PdfStatus::Opened;
            opening.pages = std::make_unique<QtPdfPages>(std::move(document), std::move(buffer));
        } else if (document->error() == QPdfDocument::Error::IncorrectPassword) {
            opening.status = PdfStatus::NeedsPassword;
        }
        return opening;
    }

    QImage renderSvg(const QByteArray& bytes, int longerSide) const override {
        QSvgRenderer renderer(bytes);
        if (!renderer.isValid()) {
            return {};
        }
        QSizeF size = renderer.viewBoxF().size();
        if (!(size.width() > 0 && size.height() > 0)) {
            size = renderer.defaultSize();
        }
        if (!(size.width() > 0 && size.height() > 0)) {
            return {};
        }
        const double scale = longerSide / std::max(size.width(), size.height());
        const QSize pixels(std::max(1, int(std::lround(size.width() * scale))),
                           std::max(1, int(std::lround(size.height() * scale))));
        QImage drawing(pixels, QImage::Format_RGB32);
        if (drawing.isNull()) {
            return drawing;
        }
        drawing.fill(Qt::white);
        QPainter painter(&drawing);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        return drawing;
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT const DocumentRenderer* vardelkDocumentRenderer() {
    static const QtDocumentRenderer renderer;
    return &renderer;
}
