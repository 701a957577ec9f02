// SPDX-License-Identifier: MIT
#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>

#include <functional>

#include "file_dialog.h"
#include "format_chooser.h"
#include "main_window_fixture.h"
#include "preview_window.h"
#include "speaking_language.h"
#include "typed_file_name.h"

namespace {

// Every caption, title and text that a window shows, in a fixed order.
QStringList shownTexts(const QWidget& window) {
    // The order is the title, then the child widgets as findChildren meets them, so two lists can
    // be compared entry by entry. Widgets of other kinds add nothing.
    QStringList texts = {window.windowTitle()};
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            texts << button->text();
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            texts << label->text();
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            texts << group->title();
        } else if (const auto* box = qobject_cast<const QLineEdit*>(w)) {
            texts << box->text();
        } else if (const auto* text = qobject_cast<const QPlainTextEdit*>(w)) {
            texts << text->toPlainText();
        }
    }
    return texts;
}

class TranslationsTest : public MainWindowTest {
protected:
    TranslationsTest() {
        // The replacement answers at once with savePath_, so no test waits for a real dialog. It
        // reads savePath_ when it is called, so a test can set the path at any time before the
        // save.
        previousDialog_ = setFileDialogFunction([this](const FileDialogCall&) {
            return FileDialogAnswer{true, savePath_, 0};
        });
    }
    // The replacement holds a pointer to this fixture, so the former function must be back before
    // the fixture is gone.
    ~TranslationsTest() override { setFileDialogFunction(previousDialog_); }

    // The text of the one message that `command` shows.
    QString messageOf(const std::function<void()>& command) {
        // Messages of earlier steps are dropped first, so the count below is that of this command
        // alone. If none came, the expectation fails and an empty string is returned instead of
        // reading the front of an empty list.
        messages.clear();
        command();
        EXPECT_EQ(messages.size(), 1u);
        return messages.empty() ? QString() : messages.front().text;
    }

    // The question the real open dialog asks before it names `name`, which
    // does not exist, with its Yes button's caption in brackets.
    QString createQuestion(const QString& name) {
        FileDialogRequest request;
        prepareFileDialog(request, true, " bmp file(*.bmp)|*.bmp||", nullptr);
        // The typed name is relative, so it is looked up in the test's folder. That is why the
        // expected question names the full path of new.bmp there.
        request.initialDirectory = QFile::encodeName(tempPath("")).toStdString();
        const TypedNameRun run = typeIntoFileDialog(request, name);
        EXPECT_EQ(run.status, 2);
        return run.question;
    }

    // The message of the preview window when the output cannot be saved at
    // `path`: its first line, without the system's reason.
    QString saveFailure(const QString& path) {
        // The path must be set before the click, because the replaced dialog hands it out during
        // the save. A path that is a folder makes the write fail and so brings up the message.
        savePath_ = QFile::encodeName(path).toStdString();
        PreviewWindow preview;
        preview.setOutputText("% made by\r\n");
        return messageOf([&] { preview.command2->click(); }).section('\n', 0, 0);
    }

private:
    FileDialogFunction previousDialog_;
    std::string savePath_;
};

TEST_F(TranslationsTest, OurMessagesAreInTheUsersLanguage) {
    open();
    // A folder with a picture's name: the load has to fail because of what it is, not because of
    // its ending.
    ASSERT_TRUE(QDir(tempPath("")).mkdir("folder.bmp"));
    const QString text = file("notes.bmp", "measurements 1 2 3\n");
    const QString whole = pictureFile("cut.bmp", {20, 10}, Qt::red);
    const qint64 declared = QFileInfo(whole).size();
    // Only the end of the file goes, so the header still declares the full size. The message can
    // then name both numbers, the declared size and the one 100 bytes smaller.
    ASSERT_TRUE(QFile(whole).resize(declared - 100));
    const QString cut = QString::number(declared - 100);
    const QString full = QString::number(declared);
    const QString created = tempPath("new.bmp");
    const QString loop = tempPath("loop.bmp");
    // The link points to itself, so following it never reaches a file.
    ASSERT_TRUE(QFile::link(loop, loop));

    const auto load = [this](const QString& path) {
        return messageOf([&] { window().loadPictureFile(path); });
    };
    const auto clipboard = [this] {
        auto* data = new QMimeData;
        // The data is offered under Qt's own image type but its bytes are no picture, so the paste
        // gets as far as decoding and fails there.
        data->setData("application/x-qt-image", "not a picture");
        // The clipboard takes ownership of the data, which is why each call makes a new object and
        // nothing deletes it.
        QApplication::clipboard()->setMimeData(data);
        return messageOf([this] { click(d().command1); });
    };

    struct Row {
        const char* what;
        std::function<QString()> message;
        QString japanese;
        QString german;
    };
    const QString missing = tempPath("gone.bmp");
    const QString folder = tempPath("folder.bmp");
    // The rows hold functions, not finished texts: each message has to be made while its language
    // is in force. Rows that cut the text with section('\n', 1) compare only the reason below the
    // first line. The name of 300 letters exceeds the usual limit of 255 bytes for one name. For
    // the cut picture, Japanese names the full size first and German the remaining one, so the
    // translations must be able to swap the two numbers.
    const std::vector<Row> rows = {
        {"a missing picture file", [&] { return load(missing); },
         "画像ファイル「" + missing + "」を読み込めません。\nファイルが存在しません。",
         "Die Bilddatei „" + missing + "“ kann nicht gelesen werden.\nDie Datei existiert nicht."},
        {"a folder", [&] { return load(folder); },
         "画像ファイル「" + folder + "」を読み込めません。\nファイルではありません。",
         "Die Bilddatei „" + folder + "“ kann nicht gelesen werden.\nEs ist keine Datei."},
        {"a name too long", [&] { return load(tempPath(QString(300, 'a'))).section('\n', 1); },
         "ファイル名が長すぎます。", "Der Dateiname ist zu lang."},
        {"a loop of links", [&] { return load(loop).section('\n', 1); },
         "シンボリックリンクの階層が多すぎます。", "Zu viele Ebenen symbolischer Links."},
        {"no picture", [&] { return load(text).section('\n', 1); },
         "既知の形式の画像ではありません。", "Es ist kein Bild in einem bekannten Format."},
        {"a picture cut short", [&] { return load(whole).section('\n', 1); },
         "画像データが途中で切れています (" + full + " バイト中 " + cut + " バイト)。",
         "Die Bilddaten sind abgeschnitten (" + cut + " von " + full + " Bytes)."},
        {"the clipboard", clipboard,
         "クリップボードの画像を読み込めません。\n既知の形式の画像ではありません。",
         "Das Bild in der Zwischenablage kann nicht gelesen werden.\n"
         "Es ist kein Bild in einem bekannten Format."},
        {"saving the output", [&] { return saveFailure(folder); },
         "ファイル「" + folder + "」に書き込めません。",
         "Die Datei „" + folder + "“ kann nicht geschrieben werden."},
        {"the create question", [&] { return createQuestion("new.bmp"); },
         created + " は存在しません。\n作成しますか? [はい(&Y)]",
         "Die Datei " + created + " existiert nicht.\nSoll sie angelegt werden? [&Ja]"},
    };
    // Each language comes with a pointer to the member that holds its expected text, so one loop
    // body serves both columns.
    for (const auto& [language, column] :
         {std::pair{"ja", &Row::japanese}, std::pair{"de", &Row::german}}) {
        // The language lasts as long as this object, to the end of the loop body; the check after
        // the loop relies on English being back.
        const Language speaking(language);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(language) + ": " + row.what);
            EXPECT_EQ(row.message().toStdString(), (row.*column).toStdString());
        }
    }
    // Back in English.
    EXPECT_EQ(clipboard(),
              "The picture on the clipboard cannot be read.\nIt is not a picture in a known format.");
}

// Counts take the plural forms of the language: English and German tell one
// from several, Japanese has one form; a language without translations of
// its own counts in English.
TEST(Translations, CountsTakeThePluralFormsOfTheLanguage) {
    struct Row {
        const char* language;
        const char* message;
        int n;
        QString expected;
    };
    // Zero takes the plural in English and German, as in "0 Punkte". French stands for a language
    // without translations here: 1 gives "1 point" and 3 gives "3 markers found", so the English
    // plural rules apply and not just the English words.
    const Row rows[] = {
        {"en", "%n markers found", 1, "1 marker found"},
        {"en", "%n markers found", 2, "2 markers found"},
        {"en", "%n markers found", 0, "0 markers found"},
        {"en", "%n points", 1, "1 point"},
        {"en", "%n points", 500, "500 points"},
        {"de", "%n points", 1, "1 Punkt"},
        {"de", "%n points", 2, "2 Punkte"},
        {"de", "%n points", 0, "0 Punkte"},
        {"de", "%n left out: a series holds 500", 1, "1 ausgelassen: eine Reihe fasst 500"},
        {"ja", "%n points", 1, "1 点"},
        {"ja", "%n markers found", 2, "マーカー 2 個が見つかりました"},
        {"fr", "%n points", 1, "1 point"},
        {"fr", "%n markers found", 3, "3 markers found"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.language) + ": " + row.message + " " + std::to_string(row.n));
        const Language speaking(row.language);
        // The number does two things: it selects the plural form and it replaces %n in the text.
        EXPECT_EQ(QCoreApplication::translate("vardelk", row.message, nullptr, row.n).toStdString(),
                  row.expected.toStdString());
    }
}

// The windows' captions and the messages whose words the program's design
// fixes are the same in every language.
TEST_F(TranslationsTest, TheDesignsTextsAreTheSameInEveryLanguage) {
    // Everything is opened and triggered inside the function, so each call collects its texts
    // under the language its caller has set.
    const auto designTexts = [this] {
        open();
        QStringList texts = shownTexts(window());
        texts << shownTexts(PreviewWindow()) << shownTexts(FormatChooser(3));
        // This has to come before anything is typed: the message depends on the axes being unset.
        texts << messageOf([this] { click(d().command11); });  // no axis set
        typeInto(d().text1, "0");
        texts << messageOf([this] { click(d().check2); });    // a log axis from 0
        texts << messageOf([this] { click(d().command7); });  // the quit question
        // messageOf leaves the message it caught in the list, so this is the title of the quit
        // question just shown.
        texts << messages.front().title;
        return texts;
    };
    // The reference is taken before any other language is set.
    const QStringList english = designTexts();
    // Makes sure the reference holds a known text, since two lists that both lacked the messages
    // would also be equal.
    EXPECT_TRUE(english.contains("Caution!"));
    for (const char* language : {"ja", "de"}) {
        SCOPED_TRACE(language);
        const Language speaking(language);
        EXPECT_EQ(designTexts(), english);
    }
}

}  // namespace
