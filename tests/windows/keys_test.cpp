// SPDX-License-Identifier: MIT
#include "keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

#include <clocale>
#include <cwchar>
#include <string>

#include "keys_window.h"
#include "speaking_language.h"

namespace {

// Terminal columns of `line` as the C library counts them.
int terminalColumns(const QString& line) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const std::wstring wide = line.toStdWString();
    return wcswidth(wide.c_str(), wide.size());
}

// `text` without its blanks and line breaks: a wrapped action reads as one
// line again, also a Japanese one, which is broken between two characters.
QString packed(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s+")));
}

TEST(KeysHelpTest, ListsEveryRowUnderItsGroupInOrderWithinEightyColumns) {
    for (const char* language : {"en", "de", "ja"}) {
        SCOPED_TRACE(language);
        const Language speaking(QString::fromLatin1(language));
        const QString help = keysHelpText();
        EXPECT_EQ(std::string_view(language) == "en",
                  help.startsWith(QStringLiteral("Keys and gestures in the window:\n")));
        for (const QString& line : help.split(QLatin1Char('\n'))) {
            EXPECT_LE(terminalColumns(line), 79) << line.toStdString();
        }
        const QString all = packed(help);
        qsizetype at = 0;
        std::string_view group;
        for (const KeyRow& row : keyRows()) {
            if (group != row.group) {
                group = row.group;
                at = all.indexOf(packed(translatedKeyText(row.group)), at);
                ASSERT_GE(at, 0) << "group " << group;
            }
            at = all.indexOf(packed(translatedKeyText(row.keys) + translatedKeyText(row.action)),
                             at);
            ASSERT_GE(at, 0) << row.keys;
        }
    }
}

TEST(KeysManPageTest, EveryRowIsATaggedParagraphWithNothingTheMarkupWouldMisread) {
    const std::string page = keysManPageText();
    for (const KeyRow& row : keyRows()) {
        std::string keys = row.keys;
        for (std::size_t at = keys.find('-'); at != std::string::npos;
             at = keys.find('-', at + 2)) {
            keys.insert(at, 1, '\\');
        }
        EXPECT_NE(page.find(".TP\n.B " + keys + '\n'), std::string::npos) << row.keys;
    }
    const QStringList lines = QString::fromStdString(page).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // Only the requests of the page begin with a control character; a
        // dash not escaped would be a hyphen, not the minus of a key.
        if (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('\''))) {
            EXPECT_TRUE(line.startsWith(QStringLiteral(".SS ")) || line == QStringLiteral(".TP") ||
                        line.startsWith(QStringLiteral(".B ")))
                << line.toStdString();
        }
        EXPECT_FALSE(line.contains(QRegularExpression(QStringLiteral("(^|[^\\\\])-"))))
            << line.toStdString();
    }
}

// A window with a text box, as the main window has, and F1 in it.
class KeysWindowTest : public testing::Test {
protected:
    KeysWindowTest() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        showKeysOnF1(window, [this] { ++instructionsShown; });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        box->setFocus();
    }

    [[nodiscard]] KeysWindow* keysWindow() const {
        const auto found = window.findChildren<KeysWindow*>();
        EXPECT_LE(found.size(), 1);
        return found.isEmpty() ? nullptr : found.front();
    }

    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
    int instructionsShown = 0;
};

TEST_F(KeysWindowTest, F1InATextBoxOpensOneNonModalKeysWindowListingEveryRowByGroup) {
    EXPECT_EQ(keysWindow(), nullptr);  // nothing of it before the first F1
    QTest::keyClicks(box, QStringLiteral("Mz"));
    QTest::keyClick(box, Qt::Key_F1);
    KeysWindow* keys = keysWindow();
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->isVisible());
    EXPECT_EQ(keys->windowTitle(), QStringLiteral("Keys"));
    EXPECT_FALSE(keys->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Mz"));  // the box keeps its letters
    EXPECT_EQ(keys->list->accessibleName(), QStringLiteral("Keys"));

    // Group titles span both columns; a row of keys follows its group's title.
    QStringList shown;
    QString group;
    for (int r = 0; r < keys->list->rowCount(); ++r) {
        if (keys->list->columnSpan(r, 0) == 2) {
            group = keys->list->item(r, 0)->text();
            continue;
        }
        shown << group + QLatin1Char('|') + keys->list->item(r, 0)->text() + QLatin1Char('|') +
                     keys->list->item(r, 1)->text();
    }
    QStringList written;
    for (const KeyRow& row : keyRows()) {
        written << QString::fromUtf8(row.group) + QLatin1Char('|') + QString::fromUtf8(row.keys) +
                       QLatin1Char('|') + QString::fromUtf8(row.action);
    }
    EXPECT_EQ(shown, written);

    // Its button shows the instructions and leaves it open.
    EXPECT_EQ(keys->showInstructions->accessibleName(), QStringLiteral("Show instructions"));
    QTest::mouseClick(keys->showInstructions, Qt::LeftButton);
    EXPECT_EQ(instructionsShown, 1);
    EXPECT_TRUE(keys->isVisible());

    // Escape closes it; F1 brings the same window back.
    QTest::keyClick(keys->list, Qt::Key_Escape);
    EXPECT_FALSE(keys->isVisible());
    QTest::keyClick(box, Qt::Key_F1);
    EXPECT_EQ(keysWindow(), keys);
    EXPECT_TRUE(keys->isVisible());
}

TEST_F(KeysWindowTest, ListsTheKeysInTheUsersLanguage) {
    const Language german(QStringLiteral("de"));
    QTest::keyClick(box, Qt::Key_F1);
    ASSERT_NE(keysWindow(), nullptr);
    EXPECT_EQ(keysWindow()->windowTitle(), QStringLiteral("Tasten"));
    const QTableWidget& list = *keysWindow()->list;
    EXPECT_EQ(list.horizontalHeaderItem(0)->text(), QStringLiteral("Taste"));
    EXPECT_EQ(list.item(0, 0)->text(), QStringLiteral("Bildbereich"));
    EXPECT_EQ(list.item(1, 0)->text(), QStringLiteral("Klick"));
}

}  // namespace
