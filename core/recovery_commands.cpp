// SPDX-License-Identifier: MIT
// Recovery in the window: every change recorded to the journal soon after
// it is made, the work of an instance that died offered back at the start,
// and the work kept as "last work" when the program ends.
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include <ctime>
#include <fstream>
#include <iterator>

#include "file_dialog.h"
#include "main_window.h"
#include "message_box.h"

namespace {

// How long after an input the changes are recorded: the clicks of a quick
// run become one record, and the record is on the disk well within a second.
constexpr int kRecordDelayMs = 250;

bool holdsWork(const Session& session) {
    return session.picture.kind != SessionPicture::Kind::None || holdsPoints(session.state);
}

}  // namespace

void MainWindow::startRecovery(const std::filesystem::path& folder) {
    recoveryFolder_ = folder;
    for (const AbandonedWork& work : abandonedWork(folder)) {
        offerRestore(work);
    }
    recordTimer_.setSingleShot(true);
    recordTimer_.setInterval(kRecordDelayMs);
    connect(&recordTimer_, &QTimer::timeout, this, &MainWindow::recordChanges);
    addWindowKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), [this] { openLastWork(); });
    // Until the first change there is nothing to lose: what the window
    // starts with is a file of the user's or work kept among the last work.
    // So an untouched window makes no journal (no file, no thread, no
    // digest of a picture competing with its first paint).
    journalAwaited_ = true;
}

bool MainWindow::startJournal() {
    if (journalAwaited_) {
        journalAwaited_ = false;
        journal_ = RecoveryJournal::create(recoveryFolder_);
        if (journal_) {
            journaled_ = std::make_unique<JournalWork>();
            journaledPictureKey_ = -1;  // the first record is the whole work
        }
    }
    return journal_ != nullptr;
}

void MainWindow::noteChange() {
    // The change is made after this call; the record that follows it is the
    // whole work when the journal is new.
    if (startJournal() && !recordTimer_.isActive()) {
        recordTimer_.start();
    }
}

void MainWindow::recordChanges() {
    if (!journal_) {
        return;
    }
    JournalWork now{state_, axisText_};
    if (held_) {
        // A point being dragged is stored only by its release: until then the
        // work is what it was at the press, so a kill mid-drag loses the drag alone.
        applyEdit(now.state, moveEdit(*held_, heldPosition(now.state, *held_), heldFrom_));
    }
    if (journaledPictureKey_ != document_.picture.cacheKey()) {
        // A new picture: the whole work, made on the journal's thread from a
        // copy (the picture's pixels are shared, not copied), since its
        // digest or PNG may take a while.
        journaledPictureKey_ = document_.picture.cacheKey();
        Document document = document_;
        document.state = now.state;
        journal_->append([document = std::move(document), texts = axisText_,
                          extraction = extraction_, embedded = embeddedPng_,
                          file = journal_->path()]() mutable {
            return std::vector<std::string>{
                sessionRecord(documentSession(document, texts, extraction, file, false, embedded))};
        });
    } else {
        std::vector<std::string> records = journalRecords(*journaled_, now);
        if (!records.empty()) {
            journal_->append([records = std::move(records)] { return records; });
        }
    }
    *journaled_ = now;
}

void MainWindow::waitForRecords() {
    if (journal_) {
        journal_->flush();
    }
}

void MainWindow::finishRecovery() {
    if (!journal_) {
        return;
    }
    recordChanges();
    journal_->flush();
    const std::filesystem::path journal = journal_->path();
    journal_.reset();
    std::ifstream in(journal, std::ios::binary);
    const std::optional<Session> session =
        replayJournal(std::string(std::istreambuf_iterator<char>(in), {}));
    if (session && holdsWork(*session)) {
        keepAsLastWork(recoveryFolder_, *session, std::time(nullptr), journal);
    } else {
        std::error_code ec;
        std::filesystem::remove(journal, ec);
    }
}

void MainWindow::offerRestore(const AbandonedWork& work) {
    if (!holdsWork(work.session)) {
        std::error_code ec;
        std::filesystem::remove(work.journal, ec);
        return;
    }
    const QString when = QLocale::system().toString(
        QDateTime::fromSecsSinceEpoch(static_cast<qint64>(work.changedAt)), QLocale::ShortFormat);
    const MessageAnswer answer =
        showMessage(this,
                    QCoreApplication::translate("vardelk", "Restore the work of %1 (%2 points)?")
                        .arg(when)
                        .arg(work.samples),
                    QStringLiteral("VARDELK"), MessageButtons::YesNo, MessageIcon::Question,
                    MessageAnswer::Yes);
    if (answer == MessageAnswer::Yes) {
        if (const std::optional<SessionPictureFound> picture =
                sessionPicture(work.session, work.journal)) {
            showSession(work.session, picture->image, picture->source);
        }
    }
    // Restored or not, it stays among the last work.
    keepAsLastWork(recoveryFolder_, work.session, work.changedAt, work.journal);
}

void MainWindow::openLastWork() {
    FileDialogRequest request;
    prepareFileDialog(request, true, "VARDELK session (*.vardelk)|*.vardelk||", this);
    request.dialogFlags |= kHideReadOnlyFlag;
    request.initialDirectory = (recoveryFolder_ / "last-work").string();
    if (runFileDialog(request) == 1) {
        openNamedFile(std::filesystem::path(chosenFilePath(request)));
    }
}
