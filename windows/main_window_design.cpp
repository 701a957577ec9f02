// SPDX-License-Identifier: MIT
#include "main_window_design.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QPixmap>
#include <QShortcut>

#include "anchored_controls.h"
#include "fonts.h"
#include "program_icon.h"

namespace {

// Creates the main window's controls at fixed design positions and returns a struct of pointers to
// them. Small templates build on each other: place creates, names and positions a control,
// captioned adds text and font, and button and label add what their kind needs.
// buildMainWindowDesign uses them in one pass whose order matters: the controls come first, and
// the tab order, the focus, the screen reader names and the anchoring follow, since those steps
// read the pointers already stored in the struct.
const QString kTimes = QStringLiteral("Times New Roman");
const QString kArial = QStringLiteral("Arial");

// The platform's default font, set explicitly so that it is not inherited
// from a container with a font of its own (the series rows sit in Frame1).
QFont defaultFont() {
    QFont font = QApplication::font();
    // Writing the family and size back looks idle, but each setter marks its attribute as
    // explicitly set, and Qt fills only unmarked attributes from the parent widget's font.
    font.setFamily(font.family());
    font.setPointSizeF(font.pointSizeF());
    return font;
}

// Control must be constructible from a parent alone. The parent owns the result, and `rect` is in
// the parent's coordinates, so the rows of Frame1 are placed relative to the group box and not to
// the window.
template <typename Control>
Control* place(QWidget* parent, const QString& name, const QRect& rect) {
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(rect);
    return control;
}

// A control with a caption (or text) in `font`.
template <typename Control>
Control* captioned(QWidget* parent, const QString& name, const QString& caption, const QRect& rect,
                   const QFont& font) {
    auto* control = place<Control>(parent, name, rect);
    control->setText(caption);
    control->setFont(font);
    return control;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QRect& rect,
                    const QFont& font) {
    auto* control = captioned<QPushButton>(parent, name, caption, rect, font);
    // With auto-default off, a button does not become the default one by taking the focus.
    control->setAutoDefault(false);
    takeFocusOnAccessKey(control);
    return control;
}

template <typename Label>
Label* label(QWidget* parent, const QString& name, const QString& caption, const QRect& rect,
             const QFont& font) {
    auto* control = captioned<Label>(parent, name, caption, rect, font);
    // Without this QLabel guesses the format from the content, and a text that looks like markup
    // would be rendered as rich text.
    control->setTextFormat(Qt::PlainText);
    return control;
}

// The pattern labels carry a single-line border that the other labels lack.
void givePatternLook(QLabel* patternLabel) {
    patternLabel->setFrameStyle(QFrame::Box | QFrame::Plain);
    patternLabel->setLineWidth(1);
}

// What a screen reader speaks. A control whose caption is what it shows (a
// count, a readout, Start or Stop) is named by that caption, as Qt does, and
// says what it is in its description; every other control gets a name that
// tells it apart from the rest.
void nameForScreenReaders(const MainWindowDesign& d) {
    d.picture1->setAccessibleName(QCoreApplication::translate("vardelk", "Picture"));
    d.picture1->setAccessibleDescription(QCoreApplication::translate(
        "vardelk", "The graph: click to set the axis points and to take samples"));
    d.picture2->setAccessibleName(QCoreApplication::translate("vardelk", "Unmarked picture"));
    d.text1->setAccessibleName(QCoreApplication::translate("vardelk", "X axis start value"));
    d.text2->setAccessibleName(QCoreApplication::translate("vardelk", "X axis end value"));
    d.text3->setAccessibleName(QCoreApplication::translate("vardelk", "Y axis start value"));
    d.text4->setAccessibleName(QCoreApplication::translate("vardelk", "Y axis end value"));
    d.text5->setAccessibleName(QCoreApplication::translate("vardelk", "Graph title text"));
    d.text6->setAccessibleName(
        QCoreApplication::translate("vardelk", "Name of the current series"));
    d.check2->setAccessibleName(QCoreApplication::translate("vardelk", "Log X axis"));
    d.check3->setAccessibleName(QCoreApplication::translate("vardelk", "Log Y axis"));
    d.label1->setAccessibleDescription(QCoreApplication::translate(
        "vardelk", "X value under the pointer, or the X output pattern: click to choose it"));
    d.label2->setAccessibleDescription(QCoreApplication::translate(
        "vardelk", "Y value under the pointer, or the Y output pattern: click to choose it"));
    d.command5->setAccessibleDescription(
        QCoreApplication::translate("vardelk", "Start or stop sampling"));
    d.command10->setAccessibleName(QCoreApplication::translate("vardelk", "Previous sample"));
    d.command8->setAccessibleName(QCoreApplication::translate("vardelk", "Next sample"));
    // Spoken numbers start at 1 while the arrays start at 0, so r = 2 is read as "Series 3".
    for (int r = 0; r < kSeriesRows; ++r) {
        d.option1[r]->setAccessibleName(
            QCoreApplication::translate("vardelk", "Series %1").arg(r + 1));
        d.check1[r]->setAccessibleDescription(
            QCoreApplication::translate("vardelk", "Save series %1").arg(r + 1));
    }
}

}  // namespace

// The result holds plain pointers and is valid only while the window lives. The series rows are
// children of Frame1 and are destroyed with it.
MainWindowDesign buildMainWindowDesign(QWidget& window) {
    MainWindowDesign d;
    QWidget* w = &window;

    window.setObjectName(QStringLiteral("Vardelk"));
    window.setWindowTitle(kMainWindowDesignCaption);
    // CustomizeWindowHint turns off the default title bar parts, so each wanted one has to be
    // listed. Changing the flags hides a window that is already visible, so this belongs before
    // the window is shown.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // Position and size of the inner area, without title bar and frame. The right column ends at
    // 832 + 129 = 961 and the lowest row at 648 + 33 = 681, which leaves margins of 11 and 9
    // pixels.
    window.setGeometry(29, 36, 972, 690);
    window.setWindowIcon(QIcon(QPixmap::fromImage(programIcon(32))));

    d.picture1 = place<PictureBox>(w, QStringLiteral("Picture1"), {0, 0, 825, 609});
    d.picture1->showInstructionPicture();

    d.command1 = button(w, "Command1", "&Clip Board", {832, 8, 129, 33}, designFont(kTimes, 13.5));
    d.command2 = button(w, "Command2", "&BMP File", {832, 40, 129, 33}, designFont(kTimes, 13.5));
    d.command3 = button(w, "Command3", "&X-axis", {832, 80, 57, 33}, designFont(kTimes, 12));
    // "min" and "max" are set as the boxes' text, not as placeholders, so reading a box before the
    // user has typed yields the word and not a number.
    d.text1 = captioned<TextBox>(w, "Text1", "min", {888, 80, 73, 33}, designFont(kArial, 12));
    d.text2 = captioned<TextBox>(w, "Text2", "max", {888, 112, 73, 33}, designFont(kArial, 12));
    d.label1 = label<ClickLabel>(w, "Label1", "0.00", {856, 144, 105, 25}, designFont(kArial, 12));
    d.command4 = button(w, "Command4", "&Y-axis", {832, 176, 57, 33}, designFont(kTimes, 12));
    d.text3 = captioned<TextBox>(w, "Text3", "min", {888, 176, 73, 33}, designFont(kArial, 12));
    d.label2 =
        label<ClickLabel>(w, "Label2", "0.00E-0", {856, 240, 105, 25}, designFont(kArial, 12));
    d.text4 = captioned<TextBox>(w, "Text4", "max", {888, 208, 73, 33}, designFont(kArial, 12));
    givePatternLook(d.label1);
    givePatternLook(d.label2);

    QFont startFont = designFont(kTimes, 18);
    startFont.setBold(true);
    d.command5 = button(w, "Command5", "&Start", {832, 496, 129, 41}, startFont);
    // The arrowheads come from the default font, which has both glyphs.
    QFont arrowFont = defaultFont();
    arrowFont.setPointSizeF(18);
    d.command10 = button(w, "Command10", QStringLiteral(u"\u25C0"), {832, 536, 65, 33}, arrowFont);
    d.command8 = button(w, "Command8", QStringLiteral(u"\u25B6"), {896, 536, 65, 33}, arrowFont);
    // The access key is A because S belongs to Start. The letters C, B, X, Y, S, A and E and the
    // digits 1 to 7 of the series rows are distinct; a duplicate would make the key ambiguous.
    d.command11 = button(w, "Command11", "S&ave", {832, 568, 129, 41}, designFont(kTimes, 19.5));
    d.command7 = button(w, "Command7", "&End", {832, 608, 129, 41}, designFont(kTimes, 18));

    d.frame1 = place<QGroupBox>(w, QStringLiteral("Frame1"), {832, 272, 129, 217});
    d.frame1->setTitle(QStringLiteral("No. Save Count"));
    d.frame1->setFont(designFont(kArial, 10.5));
    // The group is no widget and draws nothing; it ties the radio buttons together and gives them
    // ids. Frame1 as its parent deletes it.
    d.option1Group = new QButtonGroup(d.frame1);
    d.option1Group->setExclusive(true);
    for (int r = 0; r < kSeriesRows; ++r) {
        // Rows start 24 pixels apart: row 0 at 24, row 6 at 24 + 144 = 168. With a height of 25
        // the last one ends at 193, within the frame's 217.
        const int top = 24 + 24 * r;
        auto* option =
            place<QRadioButton>(d.frame1, QStringLiteral("Option1_%1").arg(r), {8, top, 33, 25});
        option->setText(QStringLiteral("&%1").arg(r + 1));
        option->setFont(designFont(kArial, 12));
        // The id is the row index, so the group's checked id can index option1 and check1
        // directly. Without an explicit id Qt would assign negative ones.
        d.option1Group->addButton(option, r);
        d.option1[r] = option;
        d.check1[r] = captioned<QCheckBox>(d.frame1, QStringLiteral("Check1_%1").arg(r), QString(),
                                           {48, top, 57, 25}, defaultFont());
    }
    // An exclusive group starts with nothing checked, so the first row has to be selected here.
    d.option1[0]->setChecked(true);
    d.check1[0]->setChecked(true);
    keepTabStopOnSelected(d.option1Group);

    d.picture2 = place<PictureBox>(w, QStringLiteral("Picture2"), {736, 520, 49, 41});
    // Picture2 lies within Picture1's rectangle and, being created later, above it. A child hidden
    // explicitly stays hidden when its window is shown.
    d.picture2->hide();
    d.check2 = captioned<QCheckBox>(w, "Check2", "Log", {832, 112, 49, 26}, designFont(kArial, 12));
    d.check3 = captioned<QCheckBox>(w, "Check3", "Log", {832, 208, 49, 26}, designFont(kArial, 12));
    d.text5 = captioned<TextBox>(w, "Text5", QString(), {96, 616, 649, 33},
                                 designFont(kMinchoFamily, 12));
    d.text6 = captioned<TextBox>(w, "Text6", QString(), {152, 648, 593, 33},
                                 designFont(kMinchoFamily, 13.5));
    d.label3 = label<QLabel>(w, "Label3", "Graph title", {0, 624, 89, 25}, designFont(kArial, 12));
    // The caption names series 1, in step with the row checked above.
    d.label4 =
        label<QLabel>(w, "Label4", "Name of Data No.1", {0, 656, 145, 25}, designFont(kArial, 12));

    // The order in which Tab moves the focus; labels and the group box take none.
    QWidget* const tabOrder[] = {
        d.picture1,   d.command1,  d.command2,   d.command3,  d.text1,      d.text2,
        d.command4,   d.text3,     d.text4,      d.command5,  d.command10,  d.command8,
        d.command11,  d.command7,  d.option1[0], d.check1[0], d.option1[1], d.check1[1],
        d.option1[2], d.check1[2], d.option1[3], d.check1[3], d.option1[4], d.check1[4],
        d.option1[5], d.check1[5], d.option1[6], d.check1[6], d.check2,     d.check3,
        d.text5,      d.text6,
    };
    // setTabOrder(a, b) puts b directly after a, so linking neighbours from front to back gives
    // the listed order. A new control that takes the focus needs a place in the list, or it keeps
    // one that follows from its creation.
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }
    // This works before the window is visible: Qt remembers the focus widget and gives it the
    // focus once the window becomes active.
    d.picture1->setFocus();
    nameForScreenReaders(d);
    // A larger window gives the room to the picture and to the two texts.
    anchorToArea(window, d.picture1, {d.text5, d.text6});

    // Command7 is the window's cancel button.
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), w);
    cancel->setContext(Qt::WindowShortcut);
    // Going through click() runs the same handlers as pressing the button, and does nothing while
    // Command7 is disabled.
    QObject::connect(cancel, &QShortcut::activated, d.command7, &QPushButton::click);
    return d;
}
