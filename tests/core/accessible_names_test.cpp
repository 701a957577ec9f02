// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QDialog>

#include <map>
#include <set>
#include <utility>

#include "format_chooser.h"
#include "main_window_fixture.h"
#include "preview_window.h"

namespace {

// What a screen reader gets of a control, through Qt's accessibility layer.
struct Spoken {
    QString name;
    QString description;
};

Spoken spoken(QWidget* control) {
    // Qt owns and caches the interface, so it must not be deleted here.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    // A control without an interface reads as two empty strings, which the name checks then report
    // instead of crashing on a null pointer.
    if (face == nullptr) {
        return {};
    }
    return {face->text(QAccessible::Name), face->text(QAccessible::Description)};
}

// Every control of a window: its children named after their design names.
std::vector<QWidget*> controlsOf(QWidget& window) {
    std::vector<QWidget*> controls;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        // The search goes through all levels of children, so it also meets Qt's own helper
        // widgets; these have no object name or one that starts with "qt_".
        if (!child->objectName().isEmpty() && !child->objectName().startsWith("qt_")) {
            controls.push_back(child);
        }
    }
    return controls;
}

// Names of `controls` that no other control shares, and those that some do.
std::set<QString> sharedNames(const std::vector<QWidget*>& controls) {
    // An empty name is counted like any other, so two controls without a name come back as one
    // shared empty string.
    std::map<QString, int> uses;
    for (QWidget* control : controls) {
        ++uses[spoken(control).name];
    }
    std::set<QString> shared;
    for (const auto& [name, count] : uses) {
        if (count > 1) {
            shared.insert(name);
        }
    }
    return shared;
}

class AccessibleNamesTest : public MainWindowTest {};

TEST_F(AccessibleNamesTest, EveryControlOfTheMainWindowHasANameAndIsToldApart) {
    open();
    // Controls named for what they hold or by their design caption.
    std::map<QString, QString> named = {
        {"Picture1", "Picture"},
        {"Picture2", "Unmarked picture"},
        {"Command1", "Clip Board"},
        {"Command2", "BMP File"},
        {"Command3", "X-axis"},
        {"Command4", "Y-axis"},
        {"Command7", "End"},
        {"Command8", "Next sample"},
        {"Command10", "Previous sample"},
        {"Command11", "Save"},
        {"Text1", "X axis start value"},
        {"Text2", "X axis end value"},
        {"Text3", "Y axis start value"},
        {"Text4", "Y axis end value"},
        {"Text5", "Graph title text"},
        {"Text6", "Name of the current series"},
        {"Check2", "Log X axis"},
        {"Check3", "Log Y axis"},
        {"Label3", "Graph title"},
        {"Label4", "Name of Data No.1"},
        {"Frame1", "No. Save Count"},
    };
    // Controls whose caption is what they show: named by it, described here.
    std::map<QString, QString> described = {
        {"Label1", "X value under the pointer, or the X output pattern: click to choose it"},
        {"Label2", "Y value under the pointer, or the Y output pattern: click to choose it"},
        {"Command5", "Start or stop sampling"},
    };
    // Object names count from 0 and spoken names from 1: Option1_4 is "Series 5".
    for (int r = 0; r < kSeriesRows; ++r) {
        named[QString("Option1_%1").arg(r)] = QString("Series %1").arg(r + 1);
        // No count is shown yet: the box goes by what it does.
        named[QString("Check1_%1").arg(r)] = QString("Save series %1").arg(r + 1);
    }

    const std::vector<QWidget*> controls = controlsOf(window());
    // The total is the 24 fixed controls above plus two per series row. It catches an expected
    // control that is gone from the window, which the loop below would not notice.
    EXPECT_EQ(controls.size(), named.size() + described.size()) << "a control left out here";
    std::vector<QWidget*> namedControls;
    std::set<std::pair<QString, QString>> toldApart;
    for (QWidget* control : controls) {
        const QString id = control->objectName();
        SCOPED_TRACE(id.toStdString());
        const Spoken s = spoken(control);
        // Looked up with count, since the map's [] would add an empty entry for an unknown id.
        if (named.count(id) != 0) {
            EXPECT_EQ(s.name, named[id]);
            namedControls.push_back(control);
        } else {
            ASSERT_EQ(described.count(id), 1u) << "a control that nothing here expects";
            // An accessible name that was set would take the place of the caption, and the speech
            // would no longer follow what the control shows.
            EXPECT_TRUE(control->accessibleName().isEmpty()) << "the caption is the name";
            EXPECT_EQ(s.description, described[id]);
        }
        // Name and description are compared as a pair, so two controls that show the same caption
        // may still differ by their description.
        EXPECT_TRUE(toldApart.insert({s.name, s.description}).second)
            << "spoken like another control: " << s.name.toStdString();
    }
    // Controls named by their caption are left out, as their names depend on what they show at the
    // moment.
    EXPECT_EQ(sharedNames(namedControls), std::set<QString>{});
}

// The names of the controls that show their content follow it.
TEST_F(AccessibleNamesTest, ContentCaptionsAreSpokenAsShown) {
    openWithWork();  // series 1 holds two samples, series 3 one; sampling is on
    EXPECT_EQ(spoken(d().command5).name, "Stop");
    EXPECT_EQ(spoken(d().check1[0]).name.trimmed(), "2");
    EXPECT_EQ(spoken(d().check1[2]).name.trimmed(), "1");
    // Compared without trimming: the spoken name is the caption itself, with any padding around
    // the number.
    EXPECT_EQ(spoken(d().check1[2]).name, d().check1[2]->text());
    // While a count is shown it takes the name, and what the box does moves to the description;
    // without a count, as for series 2 below, that text is the name.
    EXPECT_EQ(spoken(d().check1[2]).description, "Save series 3");
    EXPECT_EQ(spoken(d().check1[1]).name, "Save series 2") << "no count shown";
    movePointer({200, 150});
    // Makes sure there is a value to speak, or the next comparison could pass on two empty
    // strings.
    EXPECT_FALSE(d().label1->text().isEmpty());
    EXPECT_EQ(spoken(d().label1).name, d().label1->text()) << "the live X value";
    EXPECT_EQ(spoken(d().label2).name, d().label2->text()) << "the live Y value";
    // Index 4 is series 5, and the label for the series name has to follow the choice.
    click(d().option1[4]);
    EXPECT_EQ(spoken(d().label4).name, "Name of Data No.5");
    click(d().command5);
    EXPECT_EQ(spoken(d().command5).name, "Start");
}

TEST_F(AccessibleNamesTest, ThePreviewAndTheFormatChooserNameEveryControl) {
    open();
    PreviewWindow preview(&window());
    FormatChooser chooser(3, &window());
    // The casts give both pointers one type, which the braced list needs to be deduced.
    for (QDialog* dialog : {static_cast<QDialog*>(&preview), static_cast<QDialog*>(&chooser)}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        const std::vector<QWidget*> controls = controlsOf(*dialog);
        // Without a lower bound, a dialog whose controls had lost their object names would pass
        // with nothing checked.
        EXPECT_GE(controls.size(), 4u);
        for (QWidget* control : controls) {
            EXPECT_FALSE(spoken(control).name.trimmed().isEmpty())
                << control->objectName().toStdString();
        }
        // Each dialog is compared only within itself, so the two may use the same name for a
        // button.
        EXPECT_EQ(sharedNames(controls), std::set<QString>{});
    }
    EXPECT_EQ(spoken(preview.text1).name, "Output table");
    EXPECT_EQ(spoken(preview.command2).name, "Save File");
}

}  // namespace
