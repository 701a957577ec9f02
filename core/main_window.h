// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPointF>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <QKeySequence>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

#include "document.h"
#include "document_session.h"
#include "edit_history.h"
#include "extract_window.h"
#include "main_window_design.h"
#include "mode_table.h"
#include "point_editing.h"
#include "point_selection.h"
#include "recovery_journal.h"
#include "session_file.h"
#include "start_program.h"

class PictureReadAhead;
class QThreadPool;
class X11DropReader;
struct DroppedPicture;

// The main window. It owns the one document of the run (the digitizing
// state, the clean picture and its source) and the controls of its design;
// the controls hold no state of their own. Every control event becomes a
// position or a value and goes to one handler, named after the control and
// the event, which changes the document through the headless functions of
// document.h, edit.h and mode_table.h and brings the controls up to date.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs its start-up on `start` (version, loaded
    // settings, command-line arguments); a picture named by the first
    // argument is loaded. The settings are saved to `settingsFile` when the
    // program ends. A settings file too large to be read is named in a
    // message, and on standard error. The window is not shown. `readAhead`,
    // if given, is that picture already being read (main.cpp starts it
    // while the window is built); the window takes its reading.
    MainWindow(const StartupData& start, std::filesystem::path settingsFile,
               PictureReadAhead* readAhead = nullptr);
    ~MainWindow() override;

    [[nodiscard]] const DigitizingState& state() const { return document_.state; }
    [[nodiscard]] const Document& document() const { return document_; }
    [[nodiscard]] const MainWindowDesign& design() const { return design_; }

    // Reads the picture file `path` (any picture format, whatever its name)
    // and shows it as the new picture. A file that cannot be read leaves the
    // picture and the whole state as they were and shows a message naming the
    // file and the reason. Returns whether the picture was taken.
    // A document (PDF, SVG, multi-page TIFF) is drawn as `options` say,
    // after asking for the page and a password where needed
    // (document_loading.cpp); cancelling either changes nothing.
    bool loadPictureFile(const std::filesystem::path& path, const DocumentOptions& options = {});
    // The same for a file named as text.
    bool loadPictureFile(const QString& path);
    // Makes `picture`, read from `source`, the document's picture, puts it
    // into Picture1 and Picture2 and resets the state for it. The document
    // and both boxes hold one copy of its pixels, in the form they draw.
    void showNewPicture(QImage picture, PictureSource source = {});
    // Rebuilds Picture1 from the clean picture with the marks of the current
    // series and the four reference points.
    void redrawPicture();
    // Opens the file `path` as what its content says it is: a session file
    // (openSessionFile) or a picture (loadPictureFile, drawn as `options`
    // say), whatever its name.
    bool openNamedFile(const std::filesystem::path& path, const DocumentOptions& options = {});
    // Opens the session file `path`: asks first when points of the current
    // work would be lost, finds the session's picture (at its path, then
    // beside the session, else where the user says), and shows the work as
    // it was saved. A file that cannot be opened, a cancelled question or
    // search, or a picture that cannot be read leaves everything as it was
    // (the message names the file and the reason). Returns whether it opened.
    bool openSessionFile(const std::filesystem::path& path);
    // Ctrl+S: to the session's file, asking for a name the first time;
    // Ctrl+Shift+S: under a new name; Ctrl+Alt+S: under a new name with the
    // picture inside. Returns whether the session was written; a failure
    // says why and leaves the work as it is.
    enum class SaveAs { Same, NewName, WithPicture };
    bool saveSession(SaveAs how);
    // Recovery in `folder`: offers back the work of instances that died
    // (asking first), then records every change of this one to a journal
    // of its own there, made with the first change. Without it, nothing is
    // recorded.
    void startRecovery(const std::filesystem::path& folder);
    // Records what changed since the last record (recovery_commands.cpp).
    void recordChanges();
    // Waits until every record made so far is on the disk.
    void waitForRecords();

    // Applies `edit` to the points as one step of the undo history and shows
    // it: whatever adds, moves or removes points records its whole change
    // through this, so that one Ctrl+Z takes it back (undo_commands.cpp).
    void applyEditStep(const Edit& edit);
    // Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y): the newest step undone, the step
    // undone last applied again. A step in another series makes that series
    // current first, as selecting it would; the mode stays.
    void undoStep();
    void redoStep();
    [[nodiscard]] const EditHistory& history() const { return history_; }
    // Delete and BackSpace: the selected samples removed from the current
    // series as one step, and nothing selected after; nothing when none is.
    void deleteSelectedSamples();
    // The selected samples: rows of the current series, ascending.
    [[nodiscard]] const SampleSelection& selection() const { return selection_; }

    // The session file of the work: where it was opened from or saved to last.
    [[nodiscard]] const std::filesystem::path& sessionFile() const { return sessionFile_; }

    // Saves the settings to the settings file unless they have been saved for
    // the end already, and the window's size and place (keptGeometry) to the
    // file beside it once the window has been shown. Touches no widget, so it
    // may run while the program ends through exit().
    void saveSettingsOnce();

    // Shows the window where the last run left it (the start's savedWindow,
    // brought onto the screens as openingGeometry says), maximized when it
    // was; at its design place and size on a first start.
    // (window_geometry_commands.cpp)
    void showAsLastTime();
    // The size and place the next run is to open at: the client area while
    // the window was last neither maximized nor minimized, and whether it is
    // maximized; none before the window was first shown.
    [[nodiscard]] const std::optional<WindowGeometry>& keptGeometry() const {
        return keptGeometry_;
    }

protected:
    void closeEvent(QCloseEvent* event) override;
    // The window's size, place and maximized state, kept as they change.
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A picture file or picture data dropped on the window (picture_drop.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Loads what a drop handed over, or says why it cannot; nothing once the
    // window has closed.
    void takeDroppedPicture(const DroppedPicture& dropped);

private:
    void connectControls();
    // Keeps the window's client area and maximized state as they are now.
    void noteGeometry();
    // Draws the document in `bytes`, read from `source`'s file, as
    // `options` say; the page and resolution or size drawn go into the
    // picture's source.
    bool showDocument(PictureSource source, const QByteArray& bytes,
                      const DocumentOptions& options);
    void refusePictureFile(const std::filesystem::path& path, const QString& reason);
    // A key of the whole window; a text box with the focus keeps its own keys.
    void addWindowKey(const QKeySequence& keys, std::function<void()> action);

    // Sessions (session_commands.cpp).
    void connectSessionKeys();
    [[nodiscard]] Session currentSession(const std::filesystem::path& sessionFile,
                                         bool withPicture);
    void openSessionDialog();
    void exportCsvDialog();
    struct SessionPictureFound {
        QImage image;  // null: the session has no picture
        PictureSource source;
    };
    [[nodiscard]] std::optional<SessionPictureFound> sessionPicture(
        const Session& session, const std::filesystem::path& sessionPath);
    void showSession(const Session& session, const QImage& picture, const PictureSource& source);
    // Recovery (recovery_commands.cpp).
    // Every handler that changes the work calls this first: the change is
    // recorded soon after, off the handler's path (one test while a record
    // is due already).
    void noteChange();
    // Makes the journal if it is awaited; says whether there is one.
    bool startJournal();
    void finishRecovery();
    void offerRestore(const AbandonedWork& work);
    void openLastWork();
    // The open dialog's filters for pictures (picture_commands.cpp).
    [[nodiscard]] static std::string pictureFileFilter();
    void windowLoad();

    // The controls after the state's reset for a new picture: empty count
    // captions, the save boxes as the state ticks them, series 1 selected.
    void showReset();
    // The mode moves as the mode table says for `input`, and the controls
    // that show the mode follow.
    void followMode(ModeInput input);
    // The Start/Stop caption and the pointer over the picture for the mode.
    void showMode();
    void showCount(int series);
    void showCountCaption(int series, const QString& caption);

    void command3Click();
    void command4Click();
    void command5Click();
    void command7Click();
    void command8Click() { redoSample(); }
    void command10Click() { undoSample(); }
    void option1Click(int series);
    void check1Click(int series, int state);
    void check2Click(int state);
    void check3Click(int state);
    void logBoxClick(Axis axis, int state);
    void axisBoxChange(int box, const QString& text);
    void axisBoxLostFocus(int box);
    void text6Change(const QString& text);
    void text5Change(const QString& text);

    // Pictures in (picture_commands.cpp) and the table out (output_commands.cpp).
    void command1Click();
    void command2Click();
    void command11Click();
    void label1Click();
    void label2Click();

    // Moving points in place (point_editing_commands.cpp): Ctrl + press on
    // a mark takes hold of its point, the drag moves it, the release stores
    // the move as one step.
    void connectPointEditing();
    void moveHeldPoint(QPointF pointer);
    void releaseHeldPoint(QPointF area);

    // Selecting samples and deleting them (point_selection_commands.cpp).
    void connectPointSelection();
    void finishSelectionRectangle();
    void toggleSelectedSample(int row);
    // The series, the picture or an axis changes: nothing stays selected.
    void clearSelection();
    // The selection's rings and the rectangle being drawn, after the marks.
    void addSelectionMarks(Marks& marks) const;

    // Undo and redo (undo_commands.cpp).
    void connectUndoKeys();
    // The controls after `step` was written: its series current, its counts
    // shown, the picture redrawn.
    void showStep(const Edit& step);

    // The perspective window (perspective_commands.cpp): key P opens it.
    void connectPerspectiveKey();
    void openPerspectiveWindow();
    void perspectivePointClick(int point);
    void perspectiveValueChange(int point, Axis axis, const QString& text);
    void perspectiveUseClick(bool ticked);
    // Brings the window up to date with the state, and stops using a map
    // that is no longer defined.
    void showPerspective();

    // What the picture area tells meanwhile (guidance_commands.cpp): key H
    // shows the guide again; showGuidance follows the mode (the axis buttons
    // look pressed while their axis waits, the next press is named),
    // showSeriesCount names a sampled series and its count for a moment,
    // tellAxisDirection notes an axis pressed the wrong way round once
    // reference point `point` moved, and tellAxisValuesNeverGiven an axis
    // still at its start values 0 and 1.
    void connectGuidance();
    void showGuidance();
    void showSeriesCount(int series);
    void tellAxisDirection(int point);
    void tellAxisValuesNeverGiven();

    // Key S: snapping on or off (snap_commands.cpp).
    void switchSnapping();
    // The Extract window (extract_commands.cpp): key E opens and hides it.
    void connectExtractKey();
    void openExtractWindow();
    // Puts the Extract window where it covers the least of the picture area
    // (extractWindowPlace), unless the user has moved it since it was last
    // put: then it stays where the user left it while the program runs.
    void placeExtractWindow();
    // A press the window asked for ("Pick colour", "Like this one", "Start
    // at", a corner of an area): taken, and no point with it.
    bool extractPress(PicturePress& press);
    // The area being spanned: the pointer moved or the button came up at
    // `position`. A drag ends it at the release; a press without a drag
    // (a click, Enter at the keyboard cross-hair) waits for a second press
    // at the opposite corner.
    void dragExtractArea(QPointF position);
    void releaseExtractArea(QPointF position);
    void finishExtractArea(ViewPoint corner);
    // The overlay's areas after a change: the settings' while the window is
    // open, with the one being spanned; none while it is hidden.
    void showExtractAreas();
    // Changes the settings and works the preview out again where they changed.
    void changeExtraction(const std::function<void(ExtractionSettings&)>& change);
    void findExtractColours();
    // Stops the run of older settings and starts one for the current ones.
    void startExtractPreview();
    void showExtract();
    // The picture, its reference points or the settings changed elsewhere:
    // an open window works its preview out again.
    void followExtraction();
    void extractAddClick();
    // Stops every run and waits for the threads to give them up.
    void endExtraction();
    // The calibration grid (calibration_grid_commands.cpp): key G shows and
    // hides it; followCalibration brings a shown grid and the loupe's notes
    // up to date with the calibration after anything that may have changed it.
    void connectGridKey();
    void followCalibration();
    // The loupe's notes of what one picture pixel is worth at the position
    // it looks at (pixel_worth_commands.cpp).
    void connectPixelWorth();

    // Picture interaction (picture_interaction.cpp).
    void picture1MouseDown(QPointF position);
    void picture1MouseMove(QPointF position);
    void undoSample();
    void redoSample();
    // The arrow buttons: the current series' count one step down or up.
    void stepCount(int step);

    Document document_;
    EditHistory history_;  // the steps on the current picture
    // The point being moved, where it was at the press, and its offset
    // from the pointer.
    std::optional<HeldPoint> held_;
    ViewPoint heldFrom_;
    QPointF heldOffset_;
    // The selected samples of the current series, and the rectangle being
    // drawn from selectFrom_ to selectTo_ while selecting_.
    SampleSelection selection_;
    bool selecting_ = false;
    ViewPoint selectFrom_;
    ViewPoint selectTo_;
    class PerspectiveWindow* perspectiveWindow_ = nullptr;  // made when first opened
    std::unique_ptr<class PressSnapping> snapping_;         // made when S is first pressed
    class CalibrationGridOverlay* grid_ = nullptr;          // owned by Picture1
    // The state of the document, which every handler works on.
    DigitizingState& state_ = document_.state;
    MainWindowDesign design_;
    std::filesystem::path settingsFile_;
    // The settings as the start read them: what this run leaves unchanged
    // takes what another run may have saved meanwhile.
    AxisSettings settingsAsRead_;
    bool settingsSaved_ = false;
    std::optional<WindowGeometry> savedWindow_;  // as the start read it
    // The picture named at start, read while the window was built; only
    // while the window is built.
    PictureReadAhead* readAhead_ = nullptr;
    std::filesystem::path windowGeometryFile_;
    std::optional<WindowGeometry> keptGeometry_;
    // The client area kept before the last one: a window manager may resize
    // the window for its maximized state before it tells of the state.
    ScreenRect earlierNormal_;

    std::filesystem::path sessionFile_;
    // The state as last saved or opened: points that differ are not saved.
    // Nothing until then (not a state of no points: it is large).
    std::optional<DigitizingState> savedState_;
    // The Extract window's settings, once it was opened or a session had them.
    std::optional<ExtractionSettings> extraction_;
    ExtractWindow* extractWindow_ = nullptr;  // made when first opened
    std::unique_ptr<QThreadPool> extractPool_;
    ExtractPress extractWaiting_ = ExtractPress::None;
    // What the preview shows; the picture area's overlay draws it.
    std::shared_ptr<std::vector<ViewPoint>> extractPreview_;
    int extractRun_ = 0;  // the newest run: an older one's result is dropped
    bool extractBusy_ = false;
    int extractLeftOut_ = 0;  // of the last "Add to series"
    std::stop_source extractStop_;
    std::stop_source extractEnd_;  // the window goes: every run stops
    // The corner first pressed of the area being spanned, if any, and the
    // pointer's place now.
    std::optional<ViewPoint> areaFrom_;
    ViewPoint areaTo_;
    std::shared_ptr<ExtractAreaMarks> extractAreas_;  // what the overlay shows
    std::vector<Rgb> extractColours_;
    qint64 extractColoursKey_ = 0;  // the picture extractColours_ are of
    // The client area's corner where the Extract window was last put; once
    // it is found elsewhere, the user placed it, and it is never moved again.
    std::optional<QPoint> extractPlacedAt_;
    bool extractPlacedByUser_ = false;
    EmbeddedPng embeddedPng_;
    // The area's message channels of the guidance, the mode they last
    // followed, and whether the user typed into each axis's boxes.
    int guideChannel_ = 0;
    int noteChannel_ = 0;
    std::string guidedMode_;
    std::array<bool, 2> axisValuesTyped_{};
    // The texts of the four axis value boxes, as the session keeps them.
    std::array<std::string, 4> axisText_;
    // Made at the first drag over the window; gone when the window closes,
    // which ends a wait for a drop's data.
    std::unique_ptr<X11DropReader> dropReader_;

    std::filesystem::path recoveryFolder_;
    // Whether the journal is still to be made, at the next change.
    bool journalAwaited_ = false;
    std::unique_ptr<RecoveryJournal> journal_;
    // The work as the journal has it: made with the journal, as large as
    // the work itself.
    std::unique_ptr<JournalWork> journaled_;
    qint64 journaledPictureKey_ = 0;
    QTimer recordTimer_;
};
