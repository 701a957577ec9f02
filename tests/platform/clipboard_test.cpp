// SPDX-License-Identifier: MIT
#include "clipboard.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <utility>
#include <vector>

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
    // Converted first so that the comparison is about pixels, not about the pixel format the
    // clipboard hands back.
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
    data->setData("application/x-qt-image", "not a picture");
    // The clipboard takes ownership of data here, so the test must not delete it.
    systemClipboard()->setMimeData(data);
    const ClipboardPicture picture = clipboardPicture();
    EXPECT_TRUE(picture.offered);
    EXPECT_TRUE(picture.image.isNull());
}

// Another program's picture comes, as the X11 clipboard shows it, under the
// toolkit's own picture name beside the formats the owner named; it is asked
// for in one of those formats, PNG first, and read by its content.
TEST(ClipboardTest, PictureOfAnotherProgramIsTakenInOneOfItsFormats) {
    // Encodes an 8 by 6 picture of one colour in memory. The returned byte array stays valid after
    // the local buffer is gone.
    const auto encoded = [](Qt::GlobalColor colour, const char* format) {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(colour);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return buffer.data();
    };
    struct Row {
        const char* what;
        std::vector<std::pair<QString, QByteArray>> formats;
        Qt::GlobalColor expected;  // Qt::transparent: a picture that cannot be read
    };
    // A different colour per format shows which one was taken: in the second row BMP is red and
    // PNG green, so green proves that PNG wins although BMP was added first. The last two rows
    // still count as offered, but give a null image.
    const std::vector<Row> rows = {
        {"BMP only", {{"image/bmp", encoded(Qt::red, "BMP")}}, Qt::red},
        {"PNG after BMP",
         {{"image/bmp", encoded(Qt::red, "BMP")}, {"image/png", encoded(Qt::green, "PNG")}},
         Qt::green},
        {"a format without a reader, then BMP",
         {{"image/x-unknown", "??"}, {"image/bmp", encoded(Qt::blue, "BMP")}},
         Qt::blue},
        {"PNG in name only", {{"image/png", "not a picture"}}, Qt::transparent},
        {"PNG with nothing in it", {{"image/png", ""}}, Qt::transparent},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto* data = new QMimeData;
        // The toolkit's own name carries unreadable bytes in every row, so a picture that does
        // come back can only stem from one of the row's named formats.
        data->setData("application/x-qt-image", "not a picture");
        for (const auto& [format, bytes] : row.formats) {
            data->setData(format, bytes);
        }
        systemClipboard()->setMimeData(data);
        const ClipboardPicture picture = clipboardPicture();
        EXPECT_TRUE(picture.answered);
        EXPECT_TRUE(picture.offered);
        if (row.expected == Qt::transparent) {
            EXPECT_TRUE(picture.image.isNull());
        } else {
            // An assertion that ends the test, because the size and pixel checks below make no
            // sense on a null image.
            ASSERT_FALSE(picture.image.isNull());
            EXPECT_EQ(picture.image.size(), QSize(8, 6));
            // One inner pixel is enough, since the picture is a single colour and both BMP and PNG
            // keep it exactly here.
            EXPECT_EQ(picture.image.pixelColor(3, 3), QColor(row.expected));
        }
    }
}

TEST(ClipboardTest, TextKeepsLineEndsAndTabs) {
    // The CR LF pairs and the tab before the last one must come back unchanged, so the comparison
    // is on the whole string.
    const QString text = "% head\r\n1\t2\t\r\n";
    putTextOnClipboard(text);
    EXPECT_EQ(systemClipboard()->text(), text);
    EXPECT_FALSE(systemClipboard()->mimeData()->hasImage());
}

}  // namespace
