// SPDX-License-Identifier: MIT
#include "main_window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include "settings_store.h"

// Drives a real main window for the tests. While the fixture lives, message requests go to a
// handler that records them and takes its replies from a queue. open() has to run before any
// helper that touches the window, since those reach the widgets through it. Input goes in as Qt
// mouse and key events, and what is drawn is read back from the composed picture.
MainWindowTest::MainWindowTest() {
    previousHandler_ = setMessageHandler([this](QWidget*, const MessageRequest& request) {
        messages.push_back(request);
        if (!answers.empty()) {
            const MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        // An unscripted yes/no question is declined, so a test that needs Yes has to queue it
        // before the action.
        return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    });
}

MainWindowTest::~MainWindowTest() {
    // The window goes while the handler is still installed, so a message raised during its
    // destruction is still answered here.
    window_.reset();
    setMessageHandler(std::move(previousHandler_));
}

StartupData MainWindowTest::firstStart() {
    StartupData start;
    start.programVersion = 1.11;
    start.settings = loadSettings("/nonexistent/vardelk/win.ini");
    return start;
}

MainWindow& MainWindowTest::open(const StartupData& start, PictureReadAhead* readAhead) {
    // On a second call the new window is built before the old one is destroyed; references
    // obtained from the old one then dangle.
    window_ = std::make_unique<MainWindow>(start, settingsFile(), readAhead);
    window_->show();
    window_->activateWindow();
    // ASSERT macros return without a value and would not compile here, so a window that stays
    // inactive is recorded and the test goes on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    return *window_;
}

QString MainWindowTest::pictureFile(const QString& name, QSize size, QColor colour) const {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = dir_.filePath(name);
    // The format is given explicitly, so the content is BMP whatever extension the name has.
    EXPECT_TRUE(picture.save(path, "BMP"));
    return path;
}

QString MainWindowTest::file(const QString& name, const QByteArray& bytes) const {
    const QString path = dir_.filePath(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return path;
}

std::filesystem::path MainWindowTest::settingsFile() const {
    return std::filesystem::path(dir_.path().toStdString()) / "vardelk" / "win.ini";
}

void MainWindowTest::click(QAbstractButton* button) {
    // Check boxes and option buttons take clicks on their mark, at the left.
    const bool marked = button->isCheckable() && qobject_cast<QPushButton*>(button) == nullptr;
    // The centre of a wide check box can lie beyond its text, where a click does nothing; a push
    // button reacts on its whole face.
    const QPoint at = marked ? QPoint(8, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

void MainWindowTest::clickPicture(QPointF position, Qt::MouseButton button) {
    QWidget* picture = d().picture1;
    // Built by hand because QTest::mouseClick takes whole-pixel positions only.
    QMouseEvent press(QEvent::MouseButtonPress, position, picture->mapToGlobal(position), button,
                      button, Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, position, picture->mapToGlobal(position),
                        button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &release);
}

void MainWindowTest::movePointer(QPointF position) {
    QWidget* picture = d().picture1;
    QMouseEvent move(QEvent::MouseMove, position, picture->mapToGlobal(position), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
}

void MainWindowTest::sendMouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons,
                               Qt::KeyboardModifiers modifiers) {
    QWidget* area = d().picture1;
    QMouseEvent event(type, at, area->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      modifiers);
    QApplication::sendEvent(area, &event);
}

void MainWindowTest::ctrlDrag(QPointF from, QPointF to) {
    sendMouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    // The press and this move carry Ctrl by default, the last two events do not: the key counts as
    // let go before the drag ends.
    sendMouse(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    sendMouse(QEvent::MouseMove, to, Qt::LeftButton, Qt::NoModifier);
    sendMouse(QEvent::MouseButtonRelease, to, Qt::NoButton, Qt::NoModifier);
}

void MainWindowTest::openWithWork() {
    open();
    ASSERT_TRUE(window().loadPictureFile(pictureFile("first.bmp", {400, 300}, Qt::yellow)));
    setAxes({50, 250}, {350, 250}, {50, 250}, {50, 50});
    click(d().command5);
    clickPicture({100, 200});
    clickPicture({150, 150});
    click(d().option1[2]);
    clickPicture({120, 120});
    messages.clear();
}

void MainWindowTest::setAxes(QPointF xStart, QPointF xEnd, QPointF yStart, QPointF yEnd) {
    // Each command waits for two clicks and then returns to idle, so sampling that was on is off
    // afterwards.
    click(d().command3);
    clickPicture(xStart);
    clickPicture(xEnd);
    click(d().command4);
    clickPicture(yStart);
    clickPicture(yEnd);
}

void MainWindowTest::typeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    const bool typeable =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
    if (typeable) {
        QTest::keyClicks(box, text);
    } else {
        box->insert(text);  // what an input method hands over
    }
}

QColor MainWindowTest::pixel(double x, double y) const {
    const QImage image = d().picture1->composedImage();
    const double ratio = image.devicePixelRatio();
    // With a ratio of 2, position (10.5, 20) reads image pixel (21, 40); fractions left over are
    // cut off.
    return image.pixelColor(QPoint(int(x * ratio), int(y * ratio)));
}

bool MainWindowTest::isRed(const QColor& c) {
    return c.red() > 180 && c.green() < 120 && c.blue() < 120;
}

bool MainWindowTest::isBlue(const QColor& c) {
    return c.blue() > 180 && c.red() < 120 && c.green() < 120;
}

int MainWindowTest::darkPixels(const QRect& area) const {
    const QImage image = d().picture1->composedImage();
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The brightest channel decides, so pure red is not dark; a grey of 109 counts, 110
            // does not.
            dark += std::max({c.red(), c.green(), c.blue()}) < 110 ? 1 : 0;
        }
    }
    return dark;
}
