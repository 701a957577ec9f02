// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QListWidget>
#include <QTest>

#include "document_module.h"
#include "main_window_fixture.h"
#include "modal_answers.h"
#include "page_chooser.h"

// PDF, SVG and multi-page TIFF files opened in the window: the page chooser,
// the password, the command line's choice, and refusals that change nothing.

namespace {

QString figure(const char* name) {
    return QStringLiteral(VARDELK_FORMAT_FIGURES "/") + QLatin1String(name);
}

class DocumentLoadingTest : public MainWindowTest {
protected:
    void SetUp() override {
        setDocumentModuleFolder(QStringLiteral(VARDELK_MODULE_DIR));
        openWithWork();
        before_ = state();
        shown_ = d().picture1->composedImage();
    }

    // Nothing of the work is lost, and the picture stays.
    void expectUnchanged() {
        EXPECT_EQ(state().sampleCount, before_.sampleCount);
        EXPECT_EQ(state().points.axisPointX, before_.points.axisPointX);
        EXPECT_EQ(d().picture1->composedImage(), shown_);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // Waits until every step has run and the window has the last word.
    static void finish(const ModalAnswers& answers) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return answers.done(); }, 10000));
    }

    DigitizingState before_;
    QImage shown_;
};

// Chooses page `row` at `dpi` (0: leave the resolution) and presses `key`.
ModalAnswers::Step choose(int row, int dpi, Qt::Key key) {
    return {"PageChooser", [row, dpi, key](QWidget* chooser) {
                auto* pages = chooser->findChild<QListWidget*>();
                pages->setCurrentRow(row);
                if (dpi != 0) {
                    auto* resolution = chooser->findChild<QComboBox*>();
                    resolution->setCurrentIndex(resolution->findData(dpi));
                }
                QTest::keyClick(pages, key);
            }};
}

ModalAnswers::Step typePassword(const QString& password, QString* label) {
    return {"QInputDialog", [password, label](QWidget* dialog) {
                auto* input = static_cast<QInputDialog*>(dialog);
                *label = input->labelText();
                input->setTextValue(password);
                input->accept();
            }};
}

TEST_F(DocumentLoadingTest, PdfOfSeveralPagesOpensThePageChosenAtItsResolution) {
    ModalAnswers answers({choose(1, 150, Qt::Key_Return)});
    EXPECT_TRUE(window().loadPictureFile(figure("three.pdf")));
    finish(answers);
    // 4 x 3 inches at 150 dpi, the work reset for the new picture.
    EXPECT_EQ(d().picture2->picture().size(), QSize(600, 450));
    EXPECT_EQ(state().sampleCount[0], 0);
    EXPECT_EQ(window().document().source.path, figure("three.pdf").toStdString());
    EXPECT_EQ(window().document().source.page, 1);
    EXPECT_EQ(window().document().source.dpi, 150);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DocumentLoadingTest, ThePageChooserShowsEveryPageAndTheResolutionOfAPdfOnly) {
    int pdfThumbnails = 0;
    bool tiffHasResolution = true;
    ModalAnswers answers({
        {"PageChooser",
         [&](QWidget* chooser) {
             auto* c = static_cast<PageChooser*>(chooser);
             // 300 dpi at first; the thumbnails are drawn after the window shows.
             EXPECT_EQ(c->findChild<QComboBox*>()->currentData().toInt(), 300);
             EXPECT_TRUE(QTest::qWaitFor([c] { return c->thumbnailsDrawn() == 3; }));
             pdfThumbnails = c->thumbnailsDrawn();
             QTest::keyClick(c, Qt::Key_Escape);
         }},
        {"PageChooser",
         [&](QWidget* chooser) {
             tiffHasResolution = chooser->findChild<QComboBox*>() != nullptr;
             auto* pages = chooser->findChild<QListWidget*>();
             EXPECT_EQ(pages->count(), 3);
             // A double click on a page opens it.
             const QRect third = pages->visualItemRect(pages->item(2));
             QTest::mouseClick(pages->viewport(), Qt::LeftButton, {}, third.center());
             QTest::mouseDClick(pages->viewport(), Qt::LeftButton, {}, third.center());
         }},
    });
    // Cancelled: nothing opens, nothing is said.
    EXPECT_FALSE(window().loadPictureFile(figure("three.pdf")));
    expectUnchanged();
    EXPECT_TRUE(window().loadPictureFile(figure("three.tif")));
    finish(answers);
    EXPECT_EQ(pdfThumbnails, 3);
    EXPECT_FALSE(tiffHasResolution);
    EXPECT_EQ(window().document().source.page, 2);
    // The third page is green.
    EXPECT_EQ(d().picture2->picture().pixel(5, 5), qRgb(0x33, 0xcc, 0x66));
    EXPECT_TRUE(messages.empty());
}

TEST_F(DocumentLoadingTest, EncryptedPdfAsksForItsPasswordUntilItIsRightOrCancelled) {
    QString first;
    QString second;
    ModalAnswers answers({typePassword("wrong", &first), typePassword("secret", &second),
                          choose(0, 0, Qt::Key_Return)});
    EXPECT_TRUE(window().loadPictureFile(figure("locked.pdf")));
    finish(answers);
    EXPECT_TRUE(first.startsWith("The PDF file is protected by a password."))
        << first.toStdString();
    EXPECT_TRUE(second.startsWith("The password is not right.")) << second.toStdString();
    EXPECT_EQ(d().picture2->picture().size(), QSize(1200, 900));

    // Cancelling the question opens nothing.
    openWithWork();
    before_ = state();
    shown_ = d().picture1->composedImage();
    ModalAnswers cancel(
        {{"QInputDialog", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); }}});
    EXPECT_FALSE(window().loadPictureFile(figure("locked.pdf")));
    finish(cancel);
    expectUnchanged();
    EXPECT_TRUE(messages.empty());
}

TEST_F(DocumentLoadingTest, DamagedDocumentsAreRefusedWithTheirReason) {
    struct Row {
        const char* file;
        const char* reason;
    };
    for (const Row& r : {Row{"damaged.pdf", "The PDF file is damaged."},
                         Row{"broken.svg", "The SVG drawing is damaged."}}) {
        SCOPED_TRACE(r.file);
        messages.clear();
        EXPECT_FALSE(window().loadPictureFile(figure(r.file)));
        expectUnchanged();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text.toStdString(),
                  QString("The picture file \"%1\" cannot be read.\n%2")
                      .arg(figure(r.file), r.reason)
                      .toStdString());
    }
}

TEST_F(DocumentLoadingTest, TheCommandLineChoosesWithoutAsking) {
    struct Row {
        const char* file;
        DocumentOptions options;
        QSize size;
    };
    const std::vector<Row> rows = {
        {"three.pdf", {3, 150, 3000}, QSize(600, 450)},
        // One page opens at once, at 300 dpi unless told otherwise.
        {"one.pdf", {0, 300, 3000}, QSize(1200, 900)},
        {"plot.svg", {0, 300, 1500}, QSize(1500, 1125)},
        {"drawing.txt", {0, 300, 3000}, QSize(3000, 2250)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        StartupData start = firstStart();
        start.commandArgs[1] = figure(r.file).toStdString();
        start.documentOptions = r.options;
        // Any window asking would fail the test by waiting for ever: none may.
        open(start);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(d().picture2->picture().size(), r.size);
        EXPECT_EQ(window().document().source.page, std::max(r.options.page - 1, 0));
        // The SVG is drawn on white.
        EXPECT_EQ(d().picture2->picture().pixel(1, 1), qRgb(255, 255, 255));
    }
    EXPECT_TRUE(messages.empty());

    // A page the file does not have.
    StartupData start = firstStart();
    start.commandArgs[1] = figure("three.pdf").toStdString();
    start.documentOptions.page = 4;
    open(start);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.endsWith("\nIt has no page 4, only 3 pages."))
        << messages[0].text.toStdString();
}

}  // namespace
