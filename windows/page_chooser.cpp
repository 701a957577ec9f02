// SPDX-License-Identifier: MIT
#include "page_chooser.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace {

// Runs two modal dialogs: a chooser for a page and, if wanted, a resolution, and a password
// prompt. choosePage builds a PageChooser, runs it and reads its choice only after it was
// accepted. The constructor fills the list with blank icons and queues drawNextThumbnail, which
// draws one page and queues itself again until drawn_ reaches the number of items. The thumbnail
// function is therefore called from the event loop while the dialog runs, and whatever it refers
// to must live that long.
constexpr std::array kResolutions = {150, 300, 600};

// A blank square of the thumbnails' size, shown until a page is drawn.
QIcon blankIcon() {
    QPixmap blank(PageChooser::kThumbnailSize, PageChooser::kThumbnailSize);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

}  // namespace

PageChooser::PageChooser(QWidget* parent, const QString& fileName, int pageCount,
                         bool withResolution, int dpi, std::function<QImage(int)> thumbnail)
    : QDialog(parent), pages_(new QListWidget(this)), thumbnail_(std::move(thumbnail)) {
    setWindowTitle(QCoreApplication::translate("vardelk", "Choose a Page"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(
        QCoreApplication::translate("vardelk", "\"%1\" has %2 pages. Choose the page to open:")
            .arg(fileName)
            .arg(pageCount),
        this);
    caption->setBuddy(pages_);
    layout->addWidget(caption);

    pages_->setAccessibleName(QCoreApplication::translate("vardelk", "Pages"));
    pages_->setViewMode(QListView::IconMode);
    pages_->setResizeMode(QListView::Adjust);
    // Keeps the user from dragging items about, so that row n stays page n, on which choice and
    // drawNextThumbnail rely.
    pages_->setMovement(QListView::Static);
    // Holds because the blank and the drawn icons are squares of the same size; the view then need
    // not measure each item of a long document.
    pages_->setUniformItemSizes(true);
    pages_->setIconSize(QSize(kThumbnailSize, kThumbnailSize));
    pages_->setSpacing(8);
    // Room for about four thumbnails across and two down: 4 * 184 = 736 by 2 * 200 = 400 pixels.
    pages_->setMinimumSize(4 * (kThumbnailSize + 24), 2 * (kThumbnailSize + 40));
    const QIcon blank = blankIcon();
    for (int n = 0; n < pageCount; ++n) {
        pages_->addItem(new QListWidgetItem(
            blank, QCoreApplication::translate("vardelk", "Page %1").arg(n + 1)));
    }
    // Without a current row choice would return page -1. This needs a pageCount of at least 1.
    pages_->setCurrentRow(0);
    layout->addWidget(pages_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* open = buttons->addButton(QCoreApplication::translate("vardelk", "&Open"),
                                           QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    open->setDefault(true);
    auto* bottom = new QHBoxLayout;
    if (withResolution) {
        resolution_ = new QComboBox(this);
        resolution_->setAccessibleName(QCoreApplication::translate("vardelk", "Resolution"));
        for (const int r : kResolutions) {
            // The number goes in as item data, so that choice and findData work with it and not
            // with the translated text.
            resolution_->addItem(QCoreApplication::translate("vardelk", "%1 dpi").arg(r), r);
        }
        const int at = resolution_->findData(dpi);
        // findData returns -1 for a value not in the list, which then selects index 1, 300 dpi.
        resolution_->setCurrentIndex(at >= 0 ? at : 1);
        auto* label = new QLabel(QCoreApplication::translate("vardelk", "&Resolution:"), this);
        label->setBuddy(resolution_);
        bottom->addWidget(label);
        bottom->addWidget(resolution_);
    }
    bottom->addStretch();
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(pages_, &QListWidget::itemActivated, this, &QDialog::accept);
    // The window shows at once; the pages are drawn one an event apart, so
    // that a long document neither keeps it waiting nor stops the user.
    QTimer::singleShot(0, this, &PageChooser::drawNextThumbnail);
}

void PageChooser::drawNextThumbnail() {
    // Returning without a new timer ends the chain.
    if (drawn_ >= pages_->count()) {
        return;
    }
    const QImage page = thumbnail_(drawn_);
    // A null image leaves the blank icon in place but still counts as drawn, so one page that
    // yields nothing does not stop the rest.
    if (!page.isNull()) {
        // Centred on a square, so that upright and landscape pages line up.
        QPixmap square(kThumbnailSize, kThumbnailSize);
        square.fill(Qt::transparent);
        QPainter painter(&square);
        // A page of 160 by 113 lands at (0, 23), since the integer division drops the half pixel.
        painter.drawImage((kThumbnailSize - page.width()) / 2, (kThumbnailSize - page.height()) / 2,
                          page);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(QRect((kThumbnailSize - page.width()) / 2,
                               (kThumbnailSize - page.height()) / 2, page.width() - 1,
                               page.height() - 1));
        // Painting has to end before the pixmap is handed on to the icon.
        painter.end();
        pages_->item(drawn_)->setIcon(QIcon(square));
    }
    ++drawn_;
    // A zero timer goes back to the event loop first, so input is handled between two pages. With
    // this dialog as context, a pending call is dropped when it is destroyed.
    QTimer::singleShot(0, this, &PageChooser::drawNextThumbnail);
}

PageChoice PageChooser::choice() const {
    return {pages_->currentRow(), resolution_ != nullptr ? resolution_->currentData().toInt() : 0};
}

std::optional<PageChoice> choosePage(QWidget* parent, const QString& fileName, int pageCount,
                                     bool withResolution, int dpi,
                                     std::function<QImage(int)> thumbnail) {
    PageChooser chooser(parent, fileName, pageCount, withResolution, dpi, std::move(thumbnail));
    if (chooser.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // exec has only hidden the dialog, so its widgets can still be read here.
    return chooser.choice();
}

std::optional<QString> askPassword(QWidget* parent, const QString& fileName,
                                   const QString& reason) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("vardelk", "Password"));
    dialog.setLabelText(
        reason + QLatin1Char('\n') +
        QCoreApplication::translate("vardelk", "Password for \"%1\":").arg(fileName));
    dialog.setTextEchoMode(QLineEdit::Password);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // An empty entry that was accepted is returned as an empty string, which differs from the
    // nullopt of a cancelled prompt.
    return dialog.textValue();
}
