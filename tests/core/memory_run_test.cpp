#include <QApplication>
#include <QTest>
#include <QTimer>

#include "file_dialog.h"
#include "main_window_fixture.h"
#include "preview_window.h"
#include "resident_memory.h"

// A long session through the real window: twenty pictures loaded from the
// dialog, seven full series digitized (3500 clicks), and the output made ten
// times (the table built and shown in the preview). Afterwards the process
// holds what the start-up held plus the one picture on screen, within a
// margin of a fifth: nothing of the earlier pictures, previews and redraws
// stays behind. (Leaks and invalid accesses of the same run are the
// sanitizer build's to find: it runs this test under LeakSanitizer.)
//
// Runs in a process of its own (see CMakeLists.txt), so that the start-up
// figure is not raised by other tests.

namespace {

class MemoryRun : public MainWindowTest {
protected:
    ~MemoryRun() override { setFileDialogFunction(previousDialog_); }

    // The picture dialog answers with `path`.
    void answerDialogWith(const QString& path) {
        const std::string chosen = QFile::encodeName(path).toStdString();
        const FileDialogFunction previous = setFileDialogFunction([chosen](const FileDialogCall&) {
            return FileDialogAnswer{true, chosen, 0};
        });
        if (!previousDialogSet_) {
            previousDialog_ = previous;
            previousDialogSet_ = true;
        }
    }

    // Presses S&ave and, once the preview is up with the table, closes it;
    // returns the number of lines the preview held.
    int outputOnce() {
        int lines = 0;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* preview = qobject_cast<PreviewWindow*>(QApplication::activeModalWidget());
            if (preview != nullptr && preview->isVisible()) {
                lines = preview->text1->document()->blockCount();
                preview->reject();
            }
        });
        closer.start(1);
        click(d().command11);
        return lines;
    }

private:
    FileDialogFunction previousDialog_;
    bool previousDialogSet_ = false;
};

TEST_F(MemoryRun, ALongSessionKeepsNothingBehind) {
    open();
    QApplication::processEvents();
    const long long atStart = residentBytes();

    const QSize pictureSize(800, 600);
    const QColor colours[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::lightGray};
    for (int i = 0; i < 20; ++i) {
        answerDialogWith(pictureFile(QString("picture%1.bmp").arg(i), pictureSize, colours[i % 4]));
        click(d().command2);
        ASSERT_EQ(d().picture2->picture().size(), pictureSize) << "picture " << i;
    }
    ASSERT_TRUE(messages.empty());

    setAxes({50, 550}, {750, 550}, {50, 550}, {50, 50});
    click(d().command5);
    for (int s = 0; s < kSeriesCount; ++s) {
        click(d().option1[s]);
        for (int i = 0; i < kMaxSamples; ++i) {
            clickPicture({50 + (i * 7 + s) % 700 + 0.5, 550 - (i * 13 + s * 50) % 500 + 0.25});
        }
        ASSERT_EQ(state().sampleCount[s], kMaxSamples) << "series " << s + 1;
        // The limit: one more click and a redo change nothing.
        const SamplePixels full = state().samplePixels;
        clickPicture({400, 300});
        click(d().command8);
        EXPECT_EQ(state().sampleCount[s], kMaxSamples) << "series " << s + 1;
        EXPECT_EQ(state().samplePixels, full);
    }

    // Title, names line absent (no names), 500 rows, and the empty last line
    // the box shows after the final line end.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(outputOnce(), 1 + kMaxSamples + 1) << "output " << i;
    }
    EXPECT_TRUE(messages.empty());
    QApplication::processEvents();

    const long long atEnd = residentBytes();
    if (!kResidentMemoryIsMeaningful) {
        GTEST_SKIP() << "resident memory is not ours to judge under AddressSanitizer";
    }
    ASSERT_GT(atStart, 0);
    const long long picture = d().picture1->picture().sizeInBytes();
    const long long bound = (atStart + picture) * 6 / 5;
    EXPECT_LE(atEnd, bound) << "at start " << atStart << " bytes, picture " << picture
                            << " bytes, after the run " << atEnd << " bytes";
    std::printf("resident memory: %lld kB at start, %lld kB after the run (bound %lld kB)\n",
                atStart / 1024, atEnd / 1024, bound / 1024);
}

}  // namespace
