// SPDX-License-Identifier: MIT
// Sessions in the window: saving the work to a session file, opening one
// (from the open dialog, the command line or a drop, the content deciding),
// finding its picture again, and the table as CSV.
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSignalBlocker>

#include <cstring>
#include <fstream>

#include "document_session.h"
#include "file_dialog.h"
#include "main_window.h"
#include "message_box.h"
#include "number_format.h"
#include "picture_reader.h"
#include "pointers.h"
#include "table_export.h"
#include "text_file.h"

namespace {

// Moves the user's work between the window and files on disk. A save gathers the document, the
// axis texts and the extraction settings into a Session and writes it; an open judges the file by
// its first bytes, parses it, finds its picture and ends in showSession, which replaces the
// window's state. Whatever can fail or be declined comes before that last step, so the current
// work survives it. sessionFile_ and savedState_ describe the session last saved or opened, and
// savedState_ decides whether the points on screen count as unsaved. CSV export reads the same
// state and changes neither.
const char* const kSessionFilter = "VARDELK session (*.vardelk)|*.vardelk|";

QString shownPath(const std::filesystem::path& path) {
    return displayedPath(path);
}

// The file at `path` as a picture source, with its SHA-256 (empty when it
// cannot be read).
PictureSource digestedSource(const std::filesystem::path& path) {
    // The version is noted before the digest is taken, so that sessionPicture can compare it with
    // the version after decoding and notice a file replaced in between.
    PictureSource source = fileSource(path, fileVersion(path));
    sourceDigest(source);
    return source;
}

// Whether two states hold the same points: counts, the samples up to them
// and the reference points.
bool samePoints(const DigitizingState& a, const DigitizingState& b) {
    // The reference points are at indices 1 to 4, the X axis at 1 and 2, the Y axis at 3 and 4.
    // The comparison is exact, which suits a saved copy of the same doubles.
    for (int k = 1; k <= 4; ++k) {
        if (a.points.axisPointX[k] != b.points.axisPointX[k] ||
            a.points.axisPointY[k] != b.points.axisPointY[k]) {
            return false;
        }
    }
    for (int s = 0; s < kSeriesCount; ++s) {
        if (a.sampleCount[s] != b.sampleCount[s]) {
            return false;
        }
        // Rows count from 1, and series s has its x in column 2s and its y in column 2s + 1, so
        // series index 3 uses columns 6 and 7. Rows above the count, kept for redo, are not
        // compared.
        for (int row = 1; row <= a.sampleCount[s]; ++row) {
            if (a.samplePixels[row][2 * s] != b.samplePixels[row][2 * s] ||
                a.samplePixels[row][2 * s + 1] != b.samplePixels[row][2 * s + 1]) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

void MainWindow::connectSessionKeys() {
    addWindowKey(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { saveSession(SaveAs::Same); });
    addWindowKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                 [this] { saveSession(SaveAs::NewName); });
    addWindowKey(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S),
                 [this] { saveSession(SaveAs::WithPicture); });
    addWindowKey(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { openSessionDialog(); });
    addWindowKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), [this] { exportCsvDialog(); });
}

Session MainWindow::currentSession(const std::filesystem::path& sessionFile, bool withPicture) {
    return documentSession(document_, axisText_, extraction_, sessionFile, withPicture,
                           embeddedPng_);
}

// Returns true only once the file is written. A cancelled dialog or a failed write returns false
// with sessionFile_ and savedState_ as they were, so the work still counts as unsaved.
bool MainWindow::saveSession(SaveAs how) {
    std::filesystem::path file = sessionFile_;
    if (file.empty() || how != SaveAs::Same) {
        FileDialogRequest request;
        // The filter constant ends in one bar because openSessionDialog appends the picture
        // filters to it; here nothing follows, so the second bar that closes the list is added.
        prepareFileDialog(request, false, std::string(kSessionFilter) + "|", this);
        request.dialogFlags |= kHideReadOnlyFlag;
        request.defaultExtension = "vardelk";
        if (!document_.source.path.empty()) {
            // The suggested name is the picture's without its extension: plot.png gives
            // plot.vardelk.
            request.fileBuffer = document_.source.path.stem().string() + ".vardelk";
        }
        if (runFileDialog(request) != 1) {
            return false;
        }
        file = chosenFilePath(request);
    }
    // Set after the dialog has closed, so that the user does not choose a file under a busy
    // pointer.
    BusyPointer busy;
    const Session session = currentSession(file, how == SaveAs::WithPicture);
    if (const int error = writeSessionFile(file, session); error != 0) {
        showMessage(this, QCoreApplication::translate(
                              "vardelk", "The session file \"%1\" cannot be written.\n%2")
                              .arg(shownPath(file), QString::fromLocal8Bit(std::strerror(error))));
        return false;
    }
    // A save under a new name, or with the picture embedded, also becomes the target of the next
    // plain save.
    sessionFile_ = file;
    savedState_ = state_;
    return true;
}

void MainWindow::openSessionDialog() {
    FileDialogRequest request;
    prepareFileDialog(request, true, kSessionFilter + pictureFileFilter(), this);
    request.dialogFlags |= kHideReadOnlyFlag;
    if (runFileDialog(request) == 1) {
        openNamedFile(std::filesystem::path(chosenFilePath(request)));
    }
}

// The content decides, not the extension. `options` applies to a picture; a session is opened
// without it.
bool MainWindow::openNamedFile(const std::filesystem::path& path, const DocumentOptions& options) {
    std::string start(4096, '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    // Cut to what was really read: a file of 100 bytes leaves 100, and one that cannot be opened
    // leaves an empty text, which is no session and so goes to loadPictureFile.
    start.resize(static_cast<std::size_t>(in.gcount()));
    return looksLikeSession(start) ? openSessionFile(path) : loadPictureFile(path, options);
}

// Parses, asks about unsaved points, finds the picture and then shows the session, in that order.
// Each of the first three can end the opening with false while the window still holds the earlier
// work.
bool MainWindow::openSessionFile(const std::filesystem::path& path) {
    SessionRead read;
    {
        BusyPointer busy;
        read = readSessionFile(path);
    }
    if (!read.session) {
        showMessage(this, QCoreApplication::translate(
                              "vardelk", "The session file \"%1\" cannot be opened.\n%2")
                              .arg(shownPath(path), QString::fromStdString(read.error)));
        return false;
    }
    // Asks when there are points and either nothing was saved or opened before or the points
    // differ from that copy. Changes to names, titles or other settings alone do not raise the
    // question.
    if (holdsPoints(state_) && (!savedState_ || !samePoints(state_, *savedState_)) &&
        showMessage(
            this,
            QCoreApplication::translate("vardelk",
                                        "The points of the current work have not been saved.\n"
                                        "Open the session \"%1\" and lose them?")
                .arg(shownPath(path)),
            QStringLiteral("VARDELK"), MessageButtons::YesNo, MessageIcon::Question,
            MessageAnswer::No) != MessageAnswer::Yes) {
        return false;
    }
    const std::optional<SessionPictureFound> picture = sessionPicture(*read.session, path);
    if (!picture) {
        return false;
    }
    // The two members below are set after this call, because state_ holds the session's points
    // only once it returns; a copy taken earlier would be of the work just replaced.
    showSession(*read.session, picture->image, picture->source);
    sessionFile_ = path;
    savedState_ = state_;
    if (read.session->picture.kind == SessionPicture::Kind::Embedded) {
        // The PNG text is paired with the cache key of the picture now shown, so the key has to be
        // read after showSession. currentSession hands the pair on for later saves.
        embeddedPng_ = {read.session->picture.pngBase64, document_.picture.cacheKey()};
    }
    return true;
}

std::optional<MainWindow::SessionPictureFound> MainWindow::sessionPicture(
    const Session& session, const std::filesystem::path& sessionPath) {
    const SessionPicture& wanted = session.picture;
    if (wanted.kind == SessionPicture::Kind::None) {
        // A filled result with a null image means a session without a picture, and opening goes
        // on. std::nullopt means that the picture failed or the user declined, and opening stops.
        return SessionPictureFound{};
    }
    if (wanted.kind == SessionPicture::Kind::Embedded) {
        // With this option a character outside the base64 alphabet makes the whole decoding fail
        // instead of being skipped, so damaged text ends in the message below.
        const auto bytes = QByteArray::fromBase64Encoding(
            QByteArray::fromStdString(wanted.pngBase64), QByteArray::AbortOnBase64DecodingErrors);
        PictureReadResult read;
        if (bytes) {
            read = decodePicture(*bytes);
        }
        if (read.image.isNull()) {
            showMessage(this, QCoreApplication::translate(
                                  "vardelk", "The session file \"%1\" cannot be opened.\n%2")
                                  .arg(shownPath(sessionPath),
                                       QCoreApplication::translate("vardelk",
                                                                   "Its picture cannot be read.")));
            return std::nullopt;
        }
        return SessionPictureFound{read.image, {}};
    }
    // At its path, then beside the session by its relative path and by its
    // name; failing that, wherever the user says.
    const std::filesystem::path folder = sessionPath.parent_path();
    const std::filesystem::path recorded(wanted.path);
    // For a session in /work whose picture was recorded as /old/plot.png with the relative path
    // img/plot.png, the places are /old/plot.png, /work/img/plot.png and /work/plot.png. The first
    // that is a regular file ends the search.
    std::vector<std::filesystem::path> places = {recorded};
    if (!wanted.relativePath.empty()) {
        places.push_back(folder / wanted.relativePath);
    }
    places.push_back(folder / recorded.filename());
    std::optional<PictureSource> found;
    for (const std::filesystem::path& place : places) {
        // The overload with an error code does not throw: a place that cannot be examined counts
        // as holding no picture, and the next one is tried.
        std::error_code ec;
        if (std::filesystem::is_regular_file(place, ec)) {
            found = digestedSource(place);
            break;
        }
    }
    if (!found) {
        FileDialogRequest request;
        prepareFileDialog(request, true, pictureFileFilter(), this);
        request.dialogFlags |= kHideReadOnlyFlag;
        request.dialogTitle = QCoreApplication::translate("vardelk", "Where is the picture \"%1\"?")
                                  .arg(QString::fromStdString(recorded.filename().string()))
                                  .toStdString();
        if (runFileDialog(request) != 1) {
            return std::nullopt;
        }
        found = digestedSource(std::filesystem::path(chosenFilePath(request)));
    }
    // Holds for a picture the user pointed out as well as for one found. A file whose digest could
    // not be taken has an empty one, which differs from the 64 digits the session reader demands,
    // so the question comes then too.
    if (found->sha256 != wanted.sha256 &&
        showMessage(this,
                    QCoreApplication::translate(
                        "vardelk",
                        "The picture \"%1\" is not the one the session was made on.\n"
                        "Go on with it?")
                        .arg(shownPath(found->path)),
                    QStringLiteral("VARDELK"), MessageButtons::YesNo, MessageIcon::Question,
                    MessageAnswer::No) != MessageAnswer::Yes) {
        return std::nullopt;
    }
    PictureReadResult read;
    {
        BusyPointer busy;
        read = readPictureFile(found->path);
    }
    if (read.image.isNull()) {
        showMessage(this, QCoreApplication::translate("vardelk",
                                                      "The picture file \"%1\" cannot be read.\n%2")
                              .arg(shownPath(found->path), read.error));
        return std::nullopt;
    }
    // The digest was taken of the version read just now, unless it changed.
    PictureSource source = fileSource(found->path, found->version);
    if (source.version == found->version) {
        source.sha256 = found->sha256;
    }
    return SessionPictureFound{read.image, source};
}

void MainWindow::showSession(const Session& session, const QImage& picture,
                             const PictureSource& source) {
    noteChange();
    BusyPointer busy;
    // Without a picture in the session, the one on screen stays.
    if (!picture.isNull()) {
        showNewPicture(picture, source);
    }
    // Taken after showNewPicture, so that whatever it does to state_ is overwritten by the
    // session, apart from the four values put back below. Those are the program's version and mark
    // appearance, which the session file does not carry.
    const DigitizingState kept = state_;
    state_ = session.state;
    // Its steps belong to the work just replaced and must not be applied to the session's points.
    history_.clear();
    state_.programVersion = kept.programVersion;
    state_.markRadius = kept.markRadius;
    state_.sampleMarkColour = kept.sampleMarkColour;
    state_.axisMarkColour = kept.axisMarkColour;
    extraction_ = session.extraction;
    axisText_ = session.axisValueText;
    // The controls show the state as it is: none of them may change it on
    // the way (a ticked log box would warn, a selected series would tick).
    MainWindowDesign& d = design_;
    TextBox* boxes[] = {d.text1, d.text2, d.text3, d.text4};
    for (int box = 0; box < 4; ++box) {
        const QSignalBlocker blocker(boxes[box]);
        boxes[box]->setText(QString::fromStdString(session.axisValueText[box]));
    }
    {
        const QSignalBlocker x(d.check2), y(d.check3);
        d.check2->setChecked(state_.settings.XLogFlag != 0);
        d.check3->setChecked(state_.settings.YLogFlag != 0);
    }
    d.label1->setText(QString::fromStdString(formatPattern(state_.settings.XDataForm)));
    d.label2->setText(QString::fromStdString(formatPattern(state_.settings.YDataForm)));
    {
        const QSignalBlocker header(d.text5);
        d.text5->setText(QString::fromStdString(state_.headerText));
    }
    for (int s = 0; s < kSeriesCount; ++s) {
        const QSignalBlocker blocker(d.check1[s]);
        d.check1[s]->setChecked(state_.seriesSaveFlag[s] != 0);
        // An empty series gets a blank caption rather than a count of 0.
        if (state_.sampleCount[s] > 0) {
            showCount(s);
        } else {
            showCountCaption(s, QString());
        }
    }
    // Counts from 0 here; the caption below adds 1, so index 2 reads "Name of Data No.3".
    const int series = state_.currentSeries;
    {
        const QSignalBlocker group(d.option1Group);
        d.option1[series]->setChecked(true);
        const QSignalBlocker name(d.text6);
        d.text6->setText(QString::fromStdString(state_.seriesName[series]));
    }
    d.label4->setText(QStringLiteral("Name of Data No.%1").arg(series + 1));
    // The mode, the picture and the extraction follow last, since state_ and extraction_ have to
    // be complete before they are shown.
    showMode();
    redrawPicture();
    followExtraction();
}

void MainWindow::exportCsvDialog() {
    FileDialogRequest request;
    prepareFileDialog(request, false, " CSV file (*.csv)|*.csv||", this);
    request.dialogFlags |= kHideReadOnlyFlag;
    request.defaultExtension = "csv";
    // The suggested name comes from the picture, else from the session file; with neither, the
    // dialog opens without one.
    const std::filesystem::path& named =
        !document_.source.path.empty() ? document_.source.path : sessionFile_;
    if (!named.empty()) {
        request.fileBuffer = named.stem().string() + ".csv";
    }
    if (runFileDialog(request) != 1) {
        return;
    }
    const std::string path = chosenFilePath(request);
    const std::string text = csvTableText(state_);
    const TextFileWrite written =
        writeTextFile(fileNameText(path), QByteArray::fromStdString(text));
    if (!written.written) {
        showMessage(this,
                    QCoreApplication::translate("vardelk", "The file \"%1\" cannot be written.")
                            .arg(shownPath(path)) +
                        QLatin1Char('\n') + written.error);
    }
}
