// SPDX-License-Identifier: MIT
#include "main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QShortcut>
#include <QThreadPool>

#include <cstdio>

#include "keys_window.h"
#include "message_box.h"
#include "number_format.h"
#include "numeric_value.h"
#include "pointers.h"
#include "settings_store.h"
#include "snap_commands.h"
#include "validation.h"
#include "window_geometry_store.h"
#include "x11_drop_reader.h"

namespace {

const QString kQuitQuestion = QString::fromUtf8(
    "Do you realy want to finish this program?\n"
    "\u3000ほんとうに終了しますか？");

QString toText(const std::string& text) {
    return QString::fromStdString(text);
}

// The text an axis value box shows for `value`; it reads back as `value`.
QString axisBoxText(double value) {
    return toText(axisValueText(value));
}

// Axis value box `box`, 1 to 4: Text1 to Text4.
TextBox* axisBox(const MainWindowDesign& design, int box) {
    TextBox* const boxes[] = {design.text1, design.text2, design.text3, design.text4};
    return boxes[box - 1];
}

// The axis value that box `box` edits.
double& axisValueOfBox(AxisSettings& settings, int box) {
    switch (box) {
        case 1:
            return settings.XaxisMin;
        case 2:
            return settings.XaxisMax;
        case 3:
            return settings.YaxisMin;
        default:
            return settings.YaxisMax;
    }
}

}  // namespace

MainWindow::MainWindow(const StartupData& start, std::filesystem::path settingsFile,
                       PictureReadAhead* readAhead)
    : settingsFile_(std::move(settingsFile)),
      settingsAsRead_(start.settings),
      savedWindow_(start.savedWindow),
      readAhead_(readAhead),
      windowGeometryFile_(windowGeometryFilePath(settingsFile_)) {
    state_.programVersion = start.programVersion;
    state_.settings = start.settings;
    design_ = buildMainWindowDesign(*this);
    setAcceptDrops(true);
    showKeysOnF1(*this, [this] { design_.picture1->showInstructions(); });
    connectPerspectiveKey();
    connectExtractKey();
    connectGridKey();
    connectPixelWorth();
    connectControls();
    connectGuidance();
    connectSessionKeys();
    connectUndoKeys();
    addWindowKey(QKeySequence(Qt::Key_S), [this] { switchSnapping(); });
    connectPointEditing();
    connectPointSelection();
    windowLoad();
    if (start.settingsFileTooLarge) {
        const QString text =
            QCoreApplication::translate(
                "vardelk", "The settings file \"%1\" is too large and is left as it is.")
                .arg(QFile::decodeName(settingsFile_.c_str()));
        std::fprintf(stderr, "vardelk: %s\n", text.toLocal8Bit().constData());
        showMessage(this, text);
    }
    if (!start.commandArgs[1].empty()) {
        openNamedFile(std::filesystem::path(start.commandArgs[1]), start.documentOptions);
    }
    readAhead_ = nullptr;
}

void MainWindow::addWindowKey(const QKeySequence& keys, std::function<void()> action) {
    auto* key = new QShortcut(keys, this);
    key->setContext(Qt::WindowShortcut);
    connect(key, &QShortcut::activated, this, std::move(action));
}

void MainWindow::connectControls() {
    MainWindowDesign& d = design_;
    connect(d.command3, &QPushButton::clicked, this, &MainWindow::command3Click);
    connect(d.command4, &QPushButton::clicked, this, &MainWindow::command4Click);
    connect(d.command5, &QPushButton::clicked, this, &MainWindow::command5Click);
    connect(d.command7, &QPushButton::clicked, this, &MainWindow::command7Click);
    connect(d.command8, &QPushButton::clicked, this, &MainWindow::command8Click);
    connect(d.command10, &QPushButton::clicked, this, &MainWindow::command10Click);
    connect(d.command1, &QPushButton::clicked, this, &MainWindow::command1Click);
    connect(d.command2, &QPushButton::clicked, this, &MainWindow::command2Click);
    connect(d.command11, &QPushButton::clicked, this, &MainWindow::command11Click);
    connect(d.label1, &ClickLabel::clicked, this, &MainWindow::label1Click);
    connect(d.label2, &ClickLabel::clicked, this, &MainWindow::label2Click);
    onOptionSelected(d.option1Group, this, [this](int series) { option1Click(series); });
    for (int s = 0; s < kSeriesCount; ++s) {
        onCheckChanged(d.check1[s], this, [this, s](int state) { check1Click(s, state); });
    }
    onCheckChanged(d.check2, this, [this](int state) { check2Click(state); });
    onCheckChanged(d.check3, this, [this](int state) { check3Click(state); });
    for (int box = 1; box <= 4; ++box) {
        TextBox* text = axisBox(d, box);
        onTextChanged(text, this, [this, box](const QString& t) { axisBoxChange(box, t); });
        connect(text, &TextBox::focusLost, this, [this, box] { axisBoxLostFocus(box); });
    }
    onTextChanged(d.text5, this, [this](const QString& text) { text5Change(text); });
    onTextChanged(d.text6, this, [this](const QString& text) { text6Change(text); });
    connect(d.picture1, &PictureBox::buttonDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF position) {
                picture1MouseDown(position);
            });
    connect(d.picture1, &PictureBox::pointerMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF position) {
                picture1MouseMove(position);
            });
}

// The window's part of the start: a clean digitizing state, the look of the
// marks, the caption with the version and the controls showing the loaded
// settings. A picture named on the command line is loaded after it.
void MainWindow::windowLoad() {
    // Series 1 is selected by the design already, so this reset does not
    // redraw: the instruction picture stays until the first redraw.
    resetForNewPicture(state_);
    showReset();

    state_.markRadius = 4;
    state_.sampleMarkColour = {255, 0, 0};
    state_.axisMarkColour = {0, 0, 255};

    setWindowTitle(QStringLiteral("Graphic to X-Y data converter ver ") +
                   toText(formatNumber(state_.programVersion, "")));

    // A box set to a new state runs its click handler, so a restored log
    // axis with a value of 0 or below is warned about here.
    const AxisSettings loaded = state_.settings;
    design_.check2->setChecked(loaded.XLogFlag != 0);
    design_.check3->setChecked(loaded.YLogFlag != 0);

    // Each box reads its value back from the text written into it.
    design_.text1->setText(axisBoxText(loaded.XaxisMin));
    design_.text2->setText(axisBoxText(loaded.XaxisMax));
    design_.text3->setText(axisBoxText(loaded.YaxisMin));
    design_.text4->setText(axisBoxText(loaded.YaxisMax));

    design_.label1->setText(toText(formatPattern(state_.settings.XDataForm)));
    design_.label2->setText(toText(formatPattern(state_.settings.YDataForm)));
}

void MainWindow::showReset() {
    history_.clear();
    selection_.clear();
    for (int s = 0; s < kSeriesCount; ++s) {
        showCountCaption(s, QString());
        design_.check1[s]->setChecked(state_.seriesSaveFlag[s] != 0);
    }
    // Selecting another series runs the series selection (and a redraw);
    // series 1 selected already means nothing more happens.
    design_.option1[0]->setChecked(true);
    showPerspective();
}

void MainWindow::followMode(ModeInput input) {
    noteChange();
    state_.interactionMode = nextMode(state_.interactionMode, input);
    showMode();
}

void MainWindow::showMode() {
    design_.command5->setText(QString::fromLatin1(startStopCaption(state_.interactionMode)));
    design_.picture1->setPointerShape(expectsPress(state_.interactionMode) ? Qt::CrossCursor
                                                                           : Qt::ArrowCursor);
    showGuidance();
    showPerspective();
}

void MainWindow::showCount(int series) {
    showCountCaption(series, QStringLiteral("   %1").arg(state_.sampleCount[series]));
    showSeriesCount(series);
}

void MainWindow::showCountCaption(int series, const QString& caption) {
    QCheckBox* box = design_.check1[series];
    box->setText(caption);
    // A screen reader speaks the count shown; an empty caption would have the
    // box named after its group, as all seven would be at the start, so the
    // box then goes by what it does.
    box->setAccessibleName(caption.isEmpty() ? box->accessibleDescription() : QString());
}

void MainWindow::command3Click() {
    clearSelection();
    followMode(ModeInput::XAxisButton);
}

void MainWindow::command4Click() {
    clearSelection();
    followMode(ModeInput::YAxisButton);
}

void MainWindow::command5Click() {
    // While an axis is being set the button does nothing.
    followMode(ModeInput::StartStopButton);
}

void MainWindow::command7Click() {
    const MessageAnswer answer =
        showMessage(this, kQuitQuestion, QStringLiteral("Caution!"), MessageButtons::YesNo,
                    MessageIcon::Question, MessageAnswer::Yes);
    if (answer != MessageAnswer::Yes) {
        return;
    }
    saveSettingsOnce();
    close();
}

MainWindow::~MainWindow() {
    endExtraction();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The End button has saved already; the close box saves without asking.
    saveSettingsOnce();
    // A drop's data still awaited is not waited for any longer.
    dropReader_.reset();
    event->accept();
}

void MainWindow::saveSettingsOnce() {
    finishRecovery();
    if (!settingsSaved_) {
        saveSettings(state_.settings, settingsFile_, settingsAsRead_);
        if (keptGeometry_) {
            saveWindowGeometry(*keptGeometry_, windowGeometryFile_);
        }
        settingsSaved_ = true;
    }
}

void MainWindow::option1Click(int series) {
    noteChange();
    BusyPointer busy;
    selectSeries(state_, series);
    selection_.clear();
    design_.check1[series]->setChecked(true);
    design_.text6->setText(toText(state_.seriesName[series]));
    design_.label4->setText(QStringLiteral("Name of Data No.%1").arg(series + 1));
    redrawPicture();
    showSeriesCount(series);
}

void MainWindow::check1Click(int series, int state) {
    noteChange();
    state_.seriesSaveFlag[series] = state;
}

void MainWindow::check2Click(int state) {
    logBoxClick(Axis::X, state);
}

void MainWindow::check3Click(int state) {
    logBoxClick(Axis::Y, state);
}

void MainWindow::logBoxClick(Axis axis, int state) {
    noteChange();
    AxisSettings& s = state_.settings;
    const bool isX = axis == Axis::X;
    (isX ? s.XLogFlag : s.YLogFlag) = state;
    const bool valid =
        isX ? isLogRangeValid(s.XaxisMin, s.XaxisMax) : isLogRangeValid(s.YaxisMin, s.YaxisMax);
    if (state == 1 && !valid) {
        showMessage(this, QString::fromUtf8(kLogAxisWarning));
    }
    // The perspective map works in the axes' log or linear spaces.
    showPerspective();
}

void MainWindow::axisBoxChange(int box, const QString& text) {
    noteChange();
    axisText_[box - 1] = text.toStdString();
    axisValueOfBox(state_.settings, box) = numericValue(text.toStdString());
    followCalibration();
}

void MainWindow::axisBoxLostFocus(int box) {
    // The new text is a change too, so the value is read again from it.
    axisBox(design_, box)->setText(axisBoxText(axisValueOfBox(state_.settings, box)));
}

void MainWindow::text5Change(const QString& text) {
    noteChange();
    state_.headerText = text.toStdString();
}

void MainWindow::text6Change(const QString& text) {
    noteChange();
    state_.seriesName[state_.currentSeries] = text.toStdString();
}
