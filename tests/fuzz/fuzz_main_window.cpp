// SPDX-License-Identifier: MIT
#include <fuzzer/FuzzedDataProvider.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <QWheelEvent>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "file_dialog.h"
#include "format_chooser.h"
#include "fuzz_check.h"
#include "fuzz_work_folder.h"
#include "main_window.h"
#include "message_box.h"
#include "output_text.h"
#include "settings_store.h"

// The real main window driven by arbitrary sequences of what a user can do:
// the buttons, the series and save boxes, typing into the boxes, clicks and
// moves anywhere over the picture area (bursts of clicks up to the limit of a
// series), pictures from the dialog (good, damaged, missing, cancelled, of
// another type) and from the clipboard, the output with its preview, the
// format chooser, the wheel and the picture area's keys. Messages are answered "OK" / "No"; modal
// windows are closed as soon as they are up. After every step the state keeps what the window
// promises:
// - every count lies in 0..500 and its caption shows it (once it changed);
// - the current series is a series and its option button is the selected one;
// - the mode is one of the six, and "&Stop" shows exactly while it is "D";
// - each save box shows its series' save flag;
// - the busy pointer is gone;
// - the output table has one data row per sample of the longest ticked series.

namespace fs = std::filesystem;

namespace {

// Picture files the dialog hands over, made once.
struct PictureFiles {
    QString good;
    QString damaged;
    QString missing;
    QString notBmp;
};

const PictureFiles& pictureFiles() {
    static const PictureFiles files = [] {
        static const FuzzWorkFolder work("window");
        const QString folder = QString::fromStdString(work.path().string());
        PictureFiles f{folder + "/good.bmp", folder + "/damaged.bmp", folder + "/missing.bmp",
                       folder + "/good.png"};
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::white);
        fuzzCheck(picture.save(f.good, "BMP") && picture.save(f.notBmp, "PNG"),
                  "the picture files can be written");
        QFile::copy(f.good, f.damaged);
        QFile damaged(f.damaged);
        fuzzCheck(damaged.resize(damaged.size() / 2), "the damaged picture can be cut");
        return f;
    }();
    return files;
}

std::string settingsFile() {
    static const std::string file =
        QFileInfo(pictureFiles().good).absolutePath().toStdString() + "/config/vardelk/win.ini";
    return file;
}

void clickPicture(PictureBox* picture, QPointF position) {
    QMouseEvent press(QEvent::MouseButtonPress, position, picture->mapToGlobal(position),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, position, picture->mapToGlobal(position),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &release);
}

void movePointer(PictureBox* picture, QPointF position) {
    QMouseEvent move(QEvent::MouseMove, position, picture->mapToGlobal(position), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
}

QPointF position(FuzzedDataProvider& input) {
    // The picture area and a margin around it, in quarter pixels.
    return {input.ConsumeIntegralInRange(-200, 4000) / 4.0,
            input.ConsumeIntegralInRange(-200, 3000) / 4.0};
}

void typeInto(TextBox* box, const QString& text, QWidget* elsewhere) {
    box->setFocus();
    box->setText(text);
    elsewhere->setFocus();  // leaving the box rewrites its text
}

void checkInvariants(const MainWindow& window) {
    const DigitizingState& s = window.state();
    const MainWindowDesign& d = window.design();
    for (int series = 0; series < kSeriesCount; ++series) {
        fuzzCheck(s.sampleCount[series] >= 0 && s.sampleCount[series] <= kMaxSamples,
                  "every count lies in 0..500");
        const QString caption = d.check1[series]->text();
        fuzzCheck(
            caption.isEmpty() || caption == QStringLiteral("   %1").arg(s.sampleCount[series]),
            "a count caption shows its count");
        fuzzCheck(d.check1[series]->isChecked() == (s.seriesSaveFlag[series] == 1),
                  "a save box shows its series' flag");
    }
    fuzzCheck(s.currentSeries >= 0 && s.currentSeries < kSeriesCount &&
                  d.option1[s.currentSeries]->isChecked(),
              "the current series is selected");
    const std::string& mode = s.interactionMode;
    fuzzCheck(
        mode.empty() || mode == "X" || mode == "X2" || mode == "Y" || mode == "Y2" || mode == "D",
        "the mode is one of the six");
    fuzzCheck((d.command5->text() == QStringLiteral("&Stop")) == (mode == "D"),
              "\"&Stop\" shows exactly while sampling");
    fuzzCheck(QApplication::overrideCursor() == nullptr, "the busy pointer is gone");
    const PictureBox& area = *d.picture1;
    const QImage& picture = area.picture();
    const ViewExtent extent{double(picture.width()), double(picture.height()), double(area.width()),
                            double(area.height())};
    fuzzCheck(clampedView(area.view(), extent) == area.view(),
              "the view stays within the zoom range and the picture's extent");
}

int dataRows(const std::string& text) {
    int rows = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        fuzzCheck(end != std::string::npos, "every line ends in CR LF");
        rows += text[start] == '%' ? 0 : 1;
        start = end + 2;
    }
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never destroyed: the process ends with it (Qt's globals go first).
    static QApplication* const application = new QApplication(*argc, *argv);
    (void)application;
    setMessageHandler([](QWidget*, const MessageRequest& request) {
        return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    });
    // The preview and the format chooser are closed as soon as they are up.
    static QTimer* const closer = new QTimer;
    QObject::connect(closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
        }
    });
    closer->start(0);
    pictureFiles();
    // Fonts, styles and image readers are set up the first time a window
    // needs them and kept for the process: not a leak of one input.
    StartupData start;
    start.programVersion = 1.11;
    MainWindow warmUp(start, settingsFile());
    warmUp.show();
    QApplication::processEvents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    StartupData start;
    start.programVersion = 1.11;
    start.settings = {0, 10, 0, 30, 3, 8, 0, 0};
    auto window = std::make_unique<MainWindow>(start, settingsFile());
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    const MainWindowDesign& d = window->design();
    const PictureFiles& files = pictureFiles();

    int dialogChoice = 0;
    setFileDialogFunction([&](const FileDialogCall&) {
        const QString paths[] = {files.good, files.damaged, files.missing, files.notBmp};
        if (dialogChoice == 4) {
            return FileDialogAnswer{};  // cancelled
        }
        return FileDialogAnswer{true, QFile::encodeName(paths[dialogChoice]).toStdString(), 0};
    });

    for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step) {
        switch (input.ConsumeIntegralInRange(0, 19)) {
            case 0:
                d.command3->click();
                break;
            case 1:
                d.command4->click();
                break;
            case 2:
                d.command5->click();
                break;
            case 3:
                d.command8->click();
                break;
            case 4:
                d.command10->click();
                break;
            case 5:
                d.option1[input.ConsumeIntegralInRange(0, kSeriesCount - 1)]->click();
                break;
            case 6:
                d.check1[input.ConsumeIntegralInRange(0, kSeriesCount - 1)]->click();
                break;
            case 7:
                (input.ConsumeBool() ? d.check2 : d.check3)->click();
                break;
            case 8: {
                TextBox* const boxes[] = {d.text1, d.text2, d.text3, d.text4};
                TextBox* box = boxes[input.ConsumeIntegralInRange(0, 3)];
                typeInto(box, QString::fromStdString(input.ConsumeRandomLengthString(12)), d.text5);
                break;
            }
            case 9:
                typeInto(input.ConsumeBool() ? d.text5 : d.text6,
                         QString::fromUtf8(input.ConsumeRandomLengthString(16)), d.text1);
                break;
            case 10:
                clickPicture(d.picture1, position(input));
                break;
            case 11:
                movePointer(d.picture1, position(input));
                break;
            case 12:
                dialogChoice = input.ConsumeIntegralInRange(0, 4);
                d.command2->click();
                break;
            case 13:
                if (input.ConsumeBool()) {
                    QImage picture(input.ConsumeIntegralInRange(1, 1200),
                                   input.ConsumeIntegralInRange(1, 900), QImage::Format_RGB32);
                    picture.fill(Qt::yellow);
                    QApplication::clipboard()->setImage(picture);
                } else {
                    QApplication::clipboard()->setText("1\t2\r\n");
                }
                d.command1->click();
                break;
            case 14:
                d.command11->click();  // the preview is closed by the closer
                break;
            case 15:
                // The chooser is closed by the closer; the choice stays.
                QMetaObject::invokeMethod(input.ConsumeBool() ? d.label1 : d.label2, "clicked");
                break;
            case 16:
                d.command7->click();  // the quit question is answered No
                break;
            case 17: {
                // A burst of clicks, to bring a series to its limit.
                const int clicks = input.ConsumeIntegralInRange(1, 600);
                const QPointF at = position(input);
                for (int i = 0; i < clicks; ++i) {
                    clickPicture(d.picture1, at + QPointF(i % 37, i % 23));
                }
                break;
            }
            case 18: {
                // The wheel, plain (scroll), with Shift (sideways) or Ctrl (zoom).
                const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier,
                                                           Qt::ControlModifier};
                const QPointF at = position(input);
                const QPoint angle(input.ConsumeIntegralInRange(-480, 480),
                                   input.ConsumeIntegralInRange(-480, 480));
                const QPoint pixels = input.ConsumeBool() ? QPoint() : angle / 4;
                QWheelEvent wheel(at, d.picture1->mapToGlobal(at), pixels, angle, Qt::NoButton,
                                  modifiers[input.ConsumeIntegralInRange(0, 2)], Qt::NoScrollPhase,
                                  false);
                QApplication::sendEvent(d.picture1, &wheel);
                break;
            }
            case 19: {
                // The picture area's keys: nudge, Enter, scroll, Space down or up.
                const int keys[] = {Qt::Key_Left,     Qt::Key_Right,  Qt::Key_Up,
                                    Qt::Key_Down,     Qt::Key_Return, Qt::Key_PageUp,
                                    Qt::Key_PageDown, Qt::Key_Space,  Qt::Key_M};
                const int key = keys[input.ConsumeIntegralInRange(0, 8)];
                const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier,
                                                           Qt::ControlModifier};
                const bool release = key == Qt::Key_Space && input.ConsumeBool();
                QKeyEvent event(release ? QEvent::KeyRelease : QEvent::KeyPress, key,
                                modifiers[input.ConsumeIntegralInRange(0, 2)]);
                QApplication::sendEvent(d.picture1, &event);
                break;
            }
        }
        checkInvariants(*window);
    }
    const DigitizingState& s = window->state();
    fuzzCheck(dataRows(buildOutputText(s, {2024, 5, 17, 14, 3, 9})) == maxSavedCount(s),
              "one data row per sample of the longest ticked series");
    setFileDialogFunction({});
    return 0;
}
