// SPDX-License-Identifier: MIT
#include "preview_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTextDocument>
#include <QWindow>

#include <algorithm>

#include "clipboard.h"
#include "file_dialog.h"
#include "message_box.h"
#include "text_file.h"

namespace {

constexpr int kTwipsPerPixel = 15;
const char* const kDataFileFilter = " data file(*.dat)|*.dat|all files(*.*)|*.*||";

int toPixels(int twips) {
    return qRound(double(twips) / kTwipsPerPixel);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QRect& rect) {
    auto* control = new QPushButton(caption, parent);
    control->setObjectName(name);
    control->setGeometry(rect);
    return control;
}

}  // namespace

PreviewLayout layoutPreview(int outerWidth, int outerHeight) {
    PreviewLayout layout;
    layout.textLeft = 200;
    layout.textWidth = std::max(0, outerWidth - 400);
    layout.textTop = 200;
    layout.textHeight = std::max(0, outerHeight - 200 - 1300);
    layout.buttonTop = outerHeight - 1200;
    return layout;
}

// A dialog transient for its owner: a window manager keeps it above the main
// window and offers neither minimize (a hidden modal window would leave the
// program unusable) nor maximize.
PreviewWindow::PreviewWindow(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName("Preview");
    setWindowTitle("Preview");
    setGeometry(34, 153, 656, 480);

    // Tab order is creation order: Cancel, the text, Save File, Clipboard.
    command1 = button(this, "Command1", "Cancel", {288, 424, 113, 41});
    text1 = new QPlainTextEdit("Text1", this);
    text1->setObjectName("Text1");
    text1->setAccessibleName(QCoreApplication::translate("vardelk", "Output table"));
    text1->setGeometry(16, 13, 617, 401);
    text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab goes on to "&Save File" as the tab order says; typed into the box
    // it would silently change the table. Pasted tabs stay.
    text1->setTabChangesFocus(true);
    text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    command2 = button(this, "Command2", "&Save File", {24, 424, 129, 41});
    command3 = button(this, "Command3", "&Clipboard", {152, 424, 137, 41});
    command1->setFocus();

    connect(command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(command2, &QPushButton::clicked, this, &PreviewWindow::command2Click);
    connect(command3, &QPushButton::clicked, this, &PreviewWindow::command3Click);
    applyLayout();
}

void PreviewWindow::setOutputText(const QString& text) {
    text1->setPlainText(text);
}

QString PreviewWindow::outputText() const {
    // The raw text keeps what the plain text would change (no-break spaces);
    // the box separates its lines by paragraph and line separators.
    QString text = text1->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    text.replace(QChar::LineSeparator, QLatin1String("\r\n"));
    return text;
}

void PreviewWindow::command2Click() {
    FileDialogRequest request;
    prepareFileDialog(request, false, kDataFileFilter, this);
    request.dialogFlags |= kHideReadOnlyFlag;
    request.defaultExtension = "dat";
    if (runFileDialog(request) == 1) {
        const QString path = fileNameText(chosenFilePath(request));
        const TextFileWrite write = writeTextFile(path, outputText().toUtf8());
        if (!write.written) {
            showMessage(this,
                        QCoreApplication::translate("vardelk", "The file \"%1\" cannot be written.")
                                .arg(QDir::toNativeSeparators(path)) +
                            QLatin1Char('\n') + write.error);
            return;
        }
    }
    accept();
}

void PreviewWindow::command3Click() {
    putTextOnClipboard(outputText());
    accept();
}

QSize PreviewWindow::outerSize() const {
    // The native window knows the frame as soon as the window manager has put
    // one around it; the widget's own frame geometry lags behind until the
    // next move or resize. Before the window is shown there is no frame yet.
    const QWindow* native = windowHandle();
    const QMargins frame = native != nullptr ? native->frameMargins() : QMargins();
    return size().grownBy(frame);
}

void PreviewWindow::applyLayout() {
    const QSize outer = outerSize();
    if (outer == laidOutFor_) {
        return;
    }
    laidOutFor_ = outer;
    const PreviewLayout layout =
        layoutPreview(outer.width() * kTwipsPerPixel, outer.height() * kTwipsPerPixel);
    text1->setGeometry(toPixels(layout.textLeft), toPixels(layout.textTop),
                       toPixels(layout.textWidth), toPixels(layout.textHeight));
    for (QPushButton* b : {command1, command2, command3}) {
        b->move(b->x(), toPixels(layout.buttonTop));
    }
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    applyLayout();
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QWindow* native = windowHandle()) {
        native->installEventFilter(this);
    }
    applyLayout();
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    // A window manager frames the window between the map and the first
    // expose, without moving or resizing the client: lay out again just
    // before each expose is painted, so the first picture the user sees
    // already follows the outer size. An unchanged size costs nothing.
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        applyLayout();
    }
    return QDialog::eventFilter(watched, event);
}

void PreviewWindow::mousePressEvent(QMouseEvent* event) {
    // Only presses on the window's own surface get here: the controls take theirs.
    surfacePressed_ = event->button() == Qt::LeftButton;
    QDialog::mousePressEvent(event);
}

void PreviewWindow::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = surfacePressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint()) &&
                       childAt(event->position().toPoint()) == nullptr;
    surfacePressed_ = false;
    QDialog::mouseReleaseEvent(event);
    if (click) {
        reject();
    }
}

void showPreview(QWidget* owner, const std::string& text) {
    PreviewWindow preview(owner);
    preview.setOutputText(QString::fromUtf8(text.data(), qsizetype(text.size())));
    preview.exec();
}
