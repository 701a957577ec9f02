/*
 * Puts content on the application's one clipboard through Qt, then checks what clipboardPicture
 * reports and what putTextOnClipboard leaves there. The tests share that clipboard, so each one
 * sets its own content first instead of relying on what an earlier test left.
 * QGuiApplication::clipboard() needs a running application object before any test starts.
 */
#include "clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QClipboard* systemClipboard() {
    return QGuiApplication::clipboard();
}

TEST(ClipboardTest, PictureOfferedAndTaken) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    systemClipboard()->setImage(image);
    const ClipboardPicture picture = clipboardPicture();
    EXPECT_TRUE(picture.offered);
    EXPECT_EQ(picture.image.convertToFormat(QImage::Format_RGB32), image);
    // Taking it leaves it there.
    EXPECT_TRUE(systemClipboard()->mimeData()->hasImage());
}

TEST(ClipboardTest, TextIsNoPicture) {
    systemClipboard()->setText("only text");
    const ClipboardPicture picture = clipboardPicture();
    EXPECT_FALSE(picture.offered);
    EXPECT_TRUE(picture.image.isNull());
    EXPECT_EQ(systemClipboard()->text(), "only text");
}

TEST(ClipboardTest, PictureThatCannotBeRead) {
    auto* data = new QMimeData;
    // These bytes do not decode, so a picture that is offered must stay distinguishable from one
    // that could be read: offered is true while the image is null.
    data->setData("application/x-qt-image", "not a picture");
    systemClipboard()->setMimeData(data);
    const ClipboardPicture picture = clipboardPicture();
    EXPECT_TRUE(picture.offered);
    EXPECT_TRUE(picture.image.isNull());
}

TEST(ClipboardTest, TextKeepsLineEndsAndTabs) {
    const QString text = "% head\r\n1\t2\t\r\n";
    putTextOnClipboard(text);
    EXPECT_EQ(systemClipboard()->text(), text);
    EXPECT_FALSE(systemClipboard()->mimeData()->hasImage());
}

}  // namespace
