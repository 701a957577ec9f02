// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "document_module.h"
#include "picture_document.h"
#include "picture_on_white.h"
#include "picture_reader.h"

// Pictures and documents as scanners, cameras, web pages and plotting
// programs write them (render_documents.sh), read by their content and shown
// in their true colours.

namespace {

// Checks how pictures and documents from a folder set at build time are read, drawn or refused.
// Single pictures go through readPictureFile as a path, while paged documents and SVG drawings are
// loaded with bytesOf and handed over as bytes. The document calls return a variant, so each test
// first asserts which alternative it holds and only then takes the value out. Colours are sampled
// at single pixels and compared channel by channel, with a tolerance where the format or a
// conversion loses precision.
const QString kFolder = QStringLiteral(VARDELK_FORMAT_FIGURES);
const QRgb kBlue = qRgb(0x33, 0x66, 0xcc);

QString figure(const char* name) {
    return kFolder + QLatin1Char('/') + QLatin1String(name);
}

// A file that does not open is recorded as a failure but does not stop the test, since gtest's
// ASSERT macros need a function returning void. The caller then goes on with an empty array.
QByteArray bytesOf(const char* name) {
    QFile file(figure(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Each channel within `tolerance` of the expected colour.
testing::AssertionResult colourNear(QRgb got, QRgb expected, int tolerance) {
    // qRed and its siblings return int, so a channel below the expected one gives a negative
    // difference, not a wrapped one. Alpha is not compared.
    if (std::abs(qRed(got) - qRed(expected)) <= tolerance &&
        std::abs(qGreen(got) - qGreen(expected)) <= tolerance &&
        std::abs(qBlue(got) - qBlue(expected)) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << std::hex << "got #" << (got & 0xffffff) << ", expected #" << (expected & 0xffffff);
}

class PictureFormats : public testing::Test {
protected:
    // Runs before each test body, so a test run alone or in another order has the folder set too.
    void SetUp() override { setDocumentModuleFolder(QStringLiteral(VARDELK_MODULE_DIR)); }
};

TEST_F(PictureFormats, ShowTheirTrueColoursOverWhite) {
    // qGray weighs the channels 11, 16 and 5 out of 32: (51 * 11 + 102 * 16 + 204 * 5) / 32 gives
    // 100. The tolerance of 12 in the grey rows therefore accepts 88 to 112.
    const QRgb grey = qRgb(qGray(kBlue), qGray(kBlue), qGray(kBlue));
    struct Row {
        const char* file;
        QRgb colour;
        int tolerance;  // lossy formats and colour conversions
    };
    // The half-transparent row is the mean of each channel and 255: (51 + 255) / 2 = 153 = 0x99,
    // and likewise 178 = 0xb2 and 229 = 0xe5 after dropping the half. Its tolerance of 2 covers
    // rounding.
    const std::vector<Row> rows = {
        {"rgb16.png", kBlue, 0},
        {"indexed.png", kBlue, 0},
        {"lossless.webp", kBlue, 0},
        {"cmyk.tif", kBlue, 3},
        {"cmyk.jpg", kBlue, 6},
        // Grey: the grey level of the blue, whichever weights the writer used
        {"grey16.png", grey, 12},
        {"grey.tif", grey, 12},
        // Half the blue over white; nothing over white is white
        {"half-transparent16.png", qRgb(0x99, 0xb2, 0xe5), 2},
        {"transparent-indexed.png", qRgb(255, 255, 255), 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        // Not const, because the image is moved out below; from a const result std::move would
        // copy instead.
        PictureReadResult read = readPictureFile(figure(r.file));
        // A failed ASSERT leaves the whole test, so the rows after it are not tried.
        ASSERT_FALSE(read.image.isNull()) << read.error.toStdString();
        const QImage shown = pictureOnWhite(std::move(read.image));
        EXPECT_FALSE(shown.hasAlphaChannel());
        EXPECT_EQ(shown.size(), QSize(40, 30));
        EXPECT_TRUE(colourNear(shown.pixel(20, 15), r.colour, r.tolerance));
    }
}

TEST_F(PictureFormats, TurnACameraPictureUprightAsItsExifSays) {
    const PictureReadResult read = readPictureFile(figure("camera.jpg"));
    ASSERT_FALSE(read.image.isNull()) << read.error.toStdString();
    // Stored 40 x 30 with an orange top left; a quarter turn clockwise puts
    // that corner at the top right.
    ASSERT_EQ(read.image.size(), QSize(30, 40));
    // The turn takes stored (x, y) to (29 - y, x), so this pixel was stored at (4, 4) and the next
    // one checked, (4, 4), at (4, 25). Both lie a few pixels inside the edges, and the tolerance
    // allows for JPEG loss.
    EXPECT_TRUE(colourNear(read.image.pixel(25, 4), qRgb(0xcc, 0x66, 0x33), 12));
    EXPECT_TRUE(colourNear(read.image.pixel(4, 4), kBlue, 12));
}

TEST_F(PictureFormats, HandDocumentsBackByTheirContentNotTheirName) {
    struct Row {
        const char* file;
        DocumentKind kind;
    };
    // Two names mislead on purpose: three-pages.png holds a PDF and drawing.txt an SVG. The two
    // .tif files share an ending but differ in kind, so the name cannot decide there either.
    const std::vector<Row> rows = {
        {"three.pdf", DocumentKind::Pdf},          {"three-pages.png", DocumentKind::Pdf},
        {"plot.svg", DocumentKind::Svg},           {"drawing.txt", DocumentKind::Svg},
        {"three.tif", DocumentKind::PagedPicture}, {"grey.tif", DocumentKind::Picture},
        {"rgb16.png", DocumentKind::Picture},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        const PictureReadResult read = readPictureFile(figure(r.file));
        EXPECT_EQ(documentKind(bytesOf(r.file)), r.kind);
        // Just one of the two is filled: the document bytes for a paged file or drawing, the image
        // for a single picture.
        EXPECT_EQ(read.document.isEmpty(), r.kind == DocumentKind::Picture);
        EXPECT_EQ(read.image.isNull(), r.kind != DocumentKind::Picture);
        // A document is not a failed read. A null image with an empty error means the caller has
        // to look at the document.
        EXPECT_TRUE(read.error.isEmpty());
    }
}

TEST_F(PictureFormats, DrawPdfPagesAtTheirResolution) {
    auto opened = openPagedDocument(bytesOf("three.pdf"));
    ASSERT_TRUE(std::holds_alternative<PagedDocument>(opened));
    // Refers into `opened`, which has to outlive it.
    const PagedDocument& document = std::get<PagedDocument>(opened);
    EXPECT_EQ(document.pageCount(), 3);
    EXPECT_TRUE(document.hasResolution());
    // 4 x 3 inches.
    for (const int dpi : {150, 300, 600}) {
        SCOPED_TRACE(dpi);
        // Pages count from 0, so 2 is the last of three.
        const auto page = document.page(2, dpi);
        ASSERT_TRUE(std::holds_alternative<QImage>(page));
        const QImage& picture = std::get<QImage>(page);
        // At 150 dpi this is 600 x 450, at 600 dpi 2400 x 1800.
        EXPECT_EQ(picture.size(), QSize(4 * dpi, 3 * dpi));
        // On white paper: the corner outside the plot is white, not clear.
        EXPECT_EQ(picture.pixel(1, 1), qRgb(255, 255, 255));
    }
    // The 4 : 3 page keeps its shape: 160 wide makes 160 * 3 / 4 = 120 high.
    const QImage thumbnail = document.thumbnail(0, 160);
    EXPECT_EQ(thumbnail.size(), QSize(160, 120));
}

TEST_F(PictureFormats, DrawTiffPagesAsStored) {
    auto opened = openPagedDocument(bytesOf("three.tif"));
    ASSERT_TRUE(std::holds_alternative<PagedDocument>(opened));
    const PagedDocument& document = std::get<PagedDocument>(opened);
    EXPECT_EQ(document.pageCount(), 3);
    EXPECT_FALSE(document.hasResolution());
    // With no resolution to scale by, 0 is passed as the dpi and the page comes back in its stored
    // 40 x 30 pixels.
    const auto second = document.page(1, 0);
    ASSERT_TRUE(std::holds_alternative<QImage>(second));
    EXPECT_EQ(std::get<QImage>(second).size(), QSize(40, 30));
    EXPECT_TRUE(colourNear(std::get<QImage>(second).pixel(5, 5), qRgb(0xcc, 0x66, 0x33), 0));
}

TEST_F(PictureFormats, OpenAnEncryptedPdfOnlyWithItsPassword) {
    const QByteArray locked = bytesOf("locked.pdf");
    // No password and a wrong one are both refused with needsPassword set, so a caller can ask
    // again; only the reason tells them apart.
    for (const QString& password : {QString(), QStringLiteral("wrong")}) {
        SCOPED_TRACE(password.toStdString());
        auto refused = openPagedDocument(locked, password);
        ASSERT_TRUE(std::holds_alternative<DocumentRefusal>(refused));
        EXPECT_TRUE(std::get<DocumentRefusal>(refused).needsPassword);
        EXPECT_EQ(std::get<DocumentRefusal>(refused).reason.toStdString(),
                  password.isEmpty() ? "The PDF file is protected by a password."
                                     : "The password is not right.");
    }
    auto opened = openPagedDocument(locked, QStringLiteral("secret"));
    ASSERT_TRUE(std::holds_alternative<PagedDocument>(opened));
    EXPECT_EQ(std::get<PagedDocument>(opened).pageCount(), 3);
}

TEST_F(PictureFormats, RefuseADamagedPdfWithAReason) {
    auto refused = openPagedDocument(bytesOf("damaged.pdf"));
    ASSERT_TRUE(std::holds_alternative<DocumentRefusal>(refused));
    // Keeps damage apart from a locked file: no password would help here.
    EXPECT_FALSE(std::get<DocumentRefusal>(refused).needsPassword);
    EXPECT_EQ(std::get<DocumentRefusal>(refused).reason.toStdString(), "The PDF file is damaged.");
}

TEST_F(PictureFormats, DrawSvgOnWhiteAtTheChosenSize) {
    // The drawing is 800 x 600.
    for (const int size : {1500, 3000, 6000}) {
        SCOPED_TRACE(size);
        const auto drawing = svgDrawing(bytesOf("plot.svg"), size);
        ASSERT_TRUE(std::holds_alternative<QImage>(drawing));
        const QImage& picture = std::get<QImage>(drawing);
        // The size is that of the longer side: 1500 gives 1500 x 1125. All three sizes divide by
        // 4, so the height is exact.
        EXPECT_EQ(picture.size(), QSize(size, size * 3 / 4));
        EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 255, 255));
    }
    const auto broken = svgDrawing(bytesOf("broken.svg"), 1500);
    // Here the refusal is a plain QString reason, not a DocumentRefusal as for paged documents.
    ASSERT_TRUE(std::holds_alternative<QString>(broken));
    EXPECT_EQ(std::get<QString>(broken).toStdString(), "The SVG drawing is damaged.");
}

}  // namespace
