// SPDX-License-Identifier: MIT
#include <QCoreApplication>
#include <QFile>

#include <utility>
#include <variant>

#include "main_window.h"
#include "message_box.h"
#include "page_chooser.h"
#include "picture_document.h"
#include "picture_reader.h"
#include "pointers.h"

namespace {

// Turns the bytes of an SVG or a paged document into the window's picture. showDocument draws an
// SVG directly; for other kinds it opens the document, asking for a password as long as one is
// needed, settles on a page and resolution, and renders that page. It returns true only after
// showNewPicture has been called; a refusal is shown to the user, while a cancelled dialog ends it
// without a message.
QString fileNameOf(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.filename().native()));
}

}  // namespace

bool MainWindow::showDocument(PictureSource source, const QByteArray& bytes,
                              const DocumentOptions& options) {
    const std::filesystem::path path = source.path;
    if (documentKind(bytes) == DocumentKind::Svg) {
        std::variant<QImage, QString> drawing;
        {
            // The inner block ends the busy pointer's life before a refusal is shown; the blocks
            // below do the same ahead of the password dialog.
            BusyPointer busy;
            drawing = svgDrawing(bytes, options.size);
            if (QImage* picture = std::get_if<QImage>(&drawing)) {
                source.size = options.size;
                showNewPicture(std::move(*picture), std::move(source));
                return true;
            }
        }
        refusePictureFile(path, std::get<QString>(drawing));
        return false;
    }

    // An encrypted PDF is asked for its password until it opens or the
    // user gives up.
    QString password;
    std::variant<PagedDocument, DocumentRefusal> opened = DocumentRefusal{};
    for (;;) {
        {
            BusyPointer busy;
            opened = openPagedDocument(bytes, password);
        }
        const DocumentRefusal* refusal = std::get_if<DocumentRefusal>(&opened);
        if (refusal == nullptr) {
            break;
        }
        if (!refusal->needsPassword) {
            refusePictureFile(path, refusal->reason);
            return false;
        }
        const std::optional<QString> given = askPassword(this, fileNameOf(path), refusal->reason);
        if (!given) {
            return false;
        }
        password = *given;
    }
    // Refers into `opened`, which must stay untouched from here on.
    const PagedDocument& document = std::get<PagedDocument>(opened);

    // The first page is the default, and a document without a resolution of its own gets a dpi of
    // 0.
    PageChoice choice{0, document.hasResolution() ? options.dpi : 0};
    // options.page counts from 1 and choice.page from 0: page 3 becomes index 2, and is refused in
    // a document of 2 pages. Without a requested page, the user is asked only if there are
    // several.
    if (options.page > 0) {
        if (options.page > document.pageCount()) {
            refusePictureFile(
                path, QCoreApplication::translate("vardelk", "It has no page %1, only %2 pages.")
                          .arg(options.page)
                          .arg(document.pageCount()));
            return false;
        }
        choice.page = options.page - 1;
    } else if (document.pageCount() > 1) {
        const std::optional<PageChoice> chosen =
            choosePage(this, fileNameOf(path), document.pageCount(), document.hasResolution(),
                       options.dpi, [&document](int page) {
                           return document.thumbnail(page, PageChooser::kThumbnailSize);
                       });
        if (!chosen) {
            return false;
        }
        choice = *chosen;
    }

    std::variant<QImage, QString> page;
    {
        BusyPointer busy;
        page = document.page(choice.page, choice.dpi);
        if (QImage* picture = std::get_if<QImage>(&page)) {
            // Records the choice as made, with the page counted from 0, before `source` is moved
            // away.
            source.page = choice.page;
            source.dpi = choice.dpi;
            showNewPicture(std::move(*picture), std::move(source));
            return true;
        }
    }
    refusePictureFile(path, std::get<QString>(page));
    return false;
}
