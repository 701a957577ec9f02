// SPDX-License-Identifier: MIT
#include "recovery_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "edit.h"
#include "json_text.h"
#include "numeric_value.h"

namespace fs = std::filesystem;

namespace {

// Keeps a window's work as text records in a file and rebuilds it from them later. Differences
// between two snapshots become records, a queue hands them to one writer thread, and replay
// applies them on top of a whole-session record. A file lock held as long as the journal is open
// tells a journal in use from an abandoned one. Replayed work can then be stored as a session
// file, after which its journal is removed. The kinds that journalRecords writes must stay in step
// with those applyRecord reads, since an unknown kind ends the replay.
constexpr std::string_view kFirstLine = "VARDELK recovery 1";
constexpr std::string_view kRunningPrefix = "running-";
constexpr std::string_view kJournalSuffix = ".journal";

std::string jsonText(const std::string& text) {
    std::string json = writeJson(JsonValue::of(text));
    json.pop_back();  // its line feed
    return json;
}

std::string number(double value) {
    return shortestNumberText(value);
}

void addEditChanges(const DigitizingState& a, const DigitizingState& b, Edit& edit) {
    // Reference points are numbered from 1, so element 0 takes no part.
    for (int k = 1; k <= 4; ++k) {
        const ViewPoint before{a.points.axisPointX[k], a.points.axisPointY[k]};
        const ViewPoint after{b.points.axisPointX[k], b.points.axisPointY[k]};
        if (!(before == after)) {
            edit.changes.push_back(referencePointChange(k, before, after));
        }
    }
    for (int s = 0; s < kSeriesCount; ++s) {
        // Rows also start at 1, and they are compared up to kMaxSamples rather than to the sample
        // count, so a position that differs beyond the count is recorded too.
        for (int row = 1; row <= kMaxSamples; ++row) {
            const ViewPoint before{a.samplePixels[row][2 * s], a.samplePixels[row][2 * s + 1]};
            const ViewPoint after{b.samplePixels[row][2 * s], b.samplePixels[row][2 * s + 1]};
            if (!(before == after)) {
                edit.changes.push_back(sampleChange(s, row, before, after));
            }
        }
        if (a.sampleCount[s] != b.sampleCount[s]) {
            edit.changes.push_back(countChange(s, a.sampleCount[s], b.sampleCount[s]));
        }
    }
}

// The words of a record after its kind: the first word and the rest.
std::pair<std::string_view, std::string_view> firstWord(std::string_view text) {
    // Only the first blank splits, so blanks inside a JSON text survive: name 3 "a b" gives name
    // and 3 "a b", and a second call on the rest gives 3 and "a b".
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) {
        return {text, {}};
    }
    return {text.substr(0, blank), text.substr(blank + 1)};
}

std::optional<int> wholeNumber(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: 3x stops early, while an empty or overflowing text sets
    // the error. The range check is what keeps the indexes taken from a record inside their
    // arrays.
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> textValue(std::string_view json) {
    const JsonRead read = readJson(json);
    if (!read.value || read.value->kind != JsonValue::Kind::String) {
        return std::nullopt;
    }
    return read.value->text;
}

// Applies one record to `session`; false when it cannot be read.
bool applyRecord(Session& session, std::string_view kind, std::string_view rest) {
    // Each branch reads its value completely before it writes to the session, so a record that
    // returns false has changed nothing.
    DigitizingState& state = session.state;
    AxisSettings& s = state.settings;
    if (kind == "edit") {
        const std::optional<Edit> edit = parseEditLine(rest);
        if (edit) {
            applyEdit(state, *edit);
        }
        return edit.has_value();
    }
    const auto [first, value] = firstWord(rest);
    if (kind == "name" || kind == "tick" || kind == "axis") {
        // Records count series and boxes from 1, the arrays from 0: name 1 sets seriesName[0], and
        // axis 4 sets axisValueText[3].
        const std::optional<int> index = wholeNumber(first, 1, kind == "axis" ? 4 : kSeriesCount);
        if (!index) {
            return false;
        }
        if (kind == "tick") {
            const std::optional<int> tick = wholeNumber(value, 0, 1);
            if (tick) {
                state.seriesSaveFlag[*index - 1] = *tick;
            }
            return tick.has_value();
        }
        const std::optional<std::string> text = textValue(value);
        if (!text) {
            return false;
        }
        if (kind == "name") {
            state.seriesName[*index - 1] = *text;
        } else {
            session.axisValueText[*index - 1] = *text;
            // The axis limit is derived again from the typed text, so the text is all that a
            // record has to carry. Boxes 1 and 2 are the X minimum and maximum, 3 and 4 those of
            // Y.
            const double v = numericValue(*text);
            (*index == 1   ? s.XaxisMin
             : *index == 2 ? s.XaxisMax
             : *index == 3 ? s.YaxisMin
                           : s.YaxisMax) = v;
        }
        return true;
    }
    if (kind == "log" || kind == "pattern") {
        if (first != "x" && first != "y") {
            return false;
        }
        const JsonRead read = readJson(value);
        if (!read.value || read.value->kind != JsonValue::Kind::Number) {
            return false;
        }
        const double v = read.value->number;
        // Exactly 1 switches the flag on; any other number gives 0.
        if (kind == "log") {
            (first == "x" ? s.XLogFlag : s.YLogFlag) = v == 1 ? 1 : 0;
        } else {
            (first == "x" ? s.XDataForm : s.YDataForm) = v;
        }
        return true;
    }
    if (kind == "series") {
        // The whole rest is read here, not its first word, so anything after the number makes the
        // record unreadable.
        const std::optional<int> series = wholeNumber(rest, 1, kSeriesCount);
        if (series) {
            state.currentSeries = *series - 1;
        }
        return series.has_value();
    }
    if (kind == "perspective") {
        const std::optional<PerspectiveCalibration> calibration = readPerspectiveText(rest);
        if (calibration) {
            state.perspective = *calibration;
        }
        return calibration.has_value();
    }
    if (kind == "header" || kind == "mode") {
        const std::optional<std::string> text = textValue(rest);
        if (!text) {
            return false;
        }
        (kind == "header" ? state.headerText : state.interactionMode) = *text;
        return true;
    }
    return false;
}

std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string stampName(std::time_t at) {
    // Local time to the second, largest unit first, so names sort by time. Two works changed
    // within the same second get the same stamp, which keepAsLastWork resolves.
    std::tm local{};
    localtime_r(&at, &local);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", &local);
    return text;
}

}  // namespace

std::vector<std::string> journalRecords(const JournalWork& before, const JournalWork& after) {
    std::vector<std::string> records;
    const DigitizingState& a = before.state;
    const DigitizingState& b = after.state;
    // All differing points, samples and counts share one edit record. As a line is either replayed
    // or dropped as a whole, a sample never comes back without the count that changed with it.
    Edit edit;
    addEditChanges(a, b, edit);
    if (!edit.changes.empty()) {
        records.push_back("edit " + editLine(edit));
    }
    for (int s = 0; s < kSeriesCount; ++s) {
        const std::string series = std::to_string(s + 1);
        if (a.seriesName[s] != b.seriesName[s]) {
            records.push_back("name " + series + " " + jsonText(b.seriesName[s]));
        }
        if (a.seriesSaveFlag[s] != b.seriesSaveFlag[s]) {
            // Any nonzero flag is written as 1, because replay accepts only 0 and 1.
            records.push_back("tick " + series + " " + (b.seriesSaveFlag[s] != 0 ? "1" : "0"));
        }
    }
    for (int box = 0; box < 4; ++box) {
        if (before.axisValueText[box] != after.axisValueText[box]) {
            records.push_back("axis " + std::to_string(box + 1) + " " +
                              jsonText(after.axisValueText[box]));
        }
    }
    // Here x and y are the settings before and after, not the two axes.
    const AxisSettings& x = a.settings;
    const AxisSettings& y = b.settings;
    if (x.XLogFlag != y.XLogFlag) {
        records.push_back("log x " + number(y.XLogFlag));
    }
    if (x.YLogFlag != y.YLogFlag) {
        records.push_back("log y " + number(y.YLogFlag));
    }
    if (x.XDataForm != y.XDataForm) {
        records.push_back("pattern x " + number(y.XDataForm));
    }
    if (x.YDataForm != y.YDataForm) {
        records.push_back("pattern y " + number(y.YDataForm));
    }
    if (a.currentSeries != b.currentSeries) {
        records.push_back("series " + std::to_string(b.currentSeries + 1));
    }
    if (a.headerText != b.headerText) {
        records.push_back("header " + jsonText(b.headerText));
    }
    if (a.interactionMode != b.interactionMode) {
        records.push_back("mode " + jsonText(b.interactionMode));
    }
    // Compared as written: a value that is no number never equals itself.
    if (perspectiveText(a.perspective) != perspectiveText(b.perspective)) {
        records.push_back("perspective " + perspectiveText(b.perspective));
    }
    return records;
}

std::string sessionRecord(const Session& session) {
    std::string text = sessionText(session);
    // Drops the closing line feed; the writer thread ends each record with its own.
    text.pop_back();
    // A session's line feeds stand only between its JSON tokens (its texts
    // escape theirs), so blanks do as well.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return "session " + text;
}

std::optional<Session> replayJournal(std::string_view text) {
    std::optional<Session> session;
    std::size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            break;  // cut short by a kill: not a record
        }
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // The first line must match exactly, otherwise nothing is replayed, whatever follows it.
        if (first) {
            if (line != kFirstLine) {
                return std::nullopt;
            }
            first = false;
            continue;
        }
        const auto [kind, rest] = firstWord(line);
        if (kind == "session") {
            SessionRead read = readSessionText(rest);
            if (!read.session) {
                // The failed read went into its own variable, so an earlier session with its
                // changes is still returned.
                break;
            }
            // A whole session replaces all that was replayed so far; the records after it build on
            // this one.
            session = std::move(read.session);
        } else if (!session || !applyRecord(*session, kind, rest)) {
            // Later records assume this one was applied, so replay stops instead of skipping it,
            // and the work up to here stands. A change that comes before any session record ends
            // here as well.
            break;
        }
    }
    return session;
}

fs::path recoveryFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') {
        return fs::path(state) / "vardelk";
    }
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : "") / ".local" / "state" / "vardelk";
}

std::unique_ptr<RecoveryJournal> RecoveryJournal::create(const fs::path& folder) {
    std::error_code ec;
    // The error is not looked at here: without the folder, the open below fails and gives null.
    fs::create_directories(folder, ec);
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    const fs::path path = folder / (std::string(kRunningPrefix) + std::to_string(getpid()) + "-" +
                                    std::to_string(nanoseconds) + std::string(kJournalSuffix));
    // O_EXCL refuses a file that already exists, and mode 0600 keeps the work readable by its user
    // alone. O_CLOEXEC matters for the lock: a started program that inherited the descriptor would
    // keep the journal locked after this process ended.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. From here the object owns
    // the descriptor.
    return std::unique_ptr<RecoveryJournal>(new RecoveryJournal(path, fd));
}

RecoveryJournal::RecoveryJournal(fs::path path, int fd) : path_(std::move(path)), fd_(fd) {
    // Queued before the thread starts and before a caller has the object, so this line is the
    // first in the file.
    append([] { return std::vector<std::string>{std::string(kFirstLine)}; });
    thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
}

RecoveryJournal::~RecoveryJournal() {
    // The order matters: the queue is drained, the thread is stopped and joined, and only then is
    // the descriptor closed, since run writes to it. Closing it also releases the lock.
    flush();
    thread_.request_stop();
    wake_.notify_all();
    thread_.join();
    ::close(fd_);
}

void RecoveryJournal::append(std::function<std::vector<std::string>()> records) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(records));
    }
    wake_.notify_all();
}

void RecoveryJournal::flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the step being written has already left it, and busy_ stands
    // for that step.
    done_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void RecoveryJournal::run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (true) {
        // Wakes for work or for a stop request. A stop with steps still queued does not end the
        // loop; they are written first.
        wake_.wait(lock, stop, [this] { return !queue_.empty(); });
        if (queue_.empty()) {
            return;  // stopped with nothing left
        }
        std::function<std::vector<std::string>()> next = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // The step is computed and written without the mutex, so append can queue more meanwhile.
        lock.unlock();
        // All lines of one step in one write, each ended, so a kill keeps
        // whole records only and at most cuts the last line.
        std::string bytes;
        for (const std::string& line : next()) {
            bytes += line;
            bytes += '\n';
        }
        std::string_view rest = bytes;
        while (!rest.empty()) {
            // A write may take only part of the bytes: if 60 of 100 go out, the loop goes on with
            // the other 40.
            const ssize_t written = ::write(fd_, rest.data(), rest.size());
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                break;  // a full disk: recovery stops, the work goes on
            }
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
        ::fdatasync(fd_);
        // busy_ changes under the mutex, so a waiting flush cannot miss the change between its
        // check and its sleep.
        lock.lock();
        busy_ = false;
        done_.notify_all();
    }
}

std::vector<AbandonedWork> abandonedWork(const fs::path& folder) {
    std::vector<AbandonedWork> found;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an empty range, so the result is empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kRunningPrefix) || !name.ends_with(kJournalSuffix) ||
            !entry.is_regular_file(ec)) {
            continue;
        }
        // Locked: its instance runs. The lock goes with the process, however it ends.
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        // The shared lock is refused while a journal's exclusive one is held. If granted, it goes
        // again with the close below.
        const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
        struct stat info {};
        // The modification time is that of the last write, which serves as the time of the last
        // change.
        const bool stated = ::fstat(fd, &info) == 0;
        ::close(fd);
        if (held || !stated) {
            continue;
        }
        std::optional<Session> session = replayJournal(readWhole(entry.path()));
        if (!session) {
            fs::remove(entry.path(), ec);
            continue;
        }
        AbandonedWork work{entry.path(), std::move(*session), info.st_mtime, 0};
        for (const int count : work.session.state.sampleCount) {
            // Sums over all series: counts of 12 and 5 give 17.
            work.samples += count;
        }
        found.push_back(std::move(work));
    }
    std::sort(found.begin(), found.end(), [](const AbandonedWork& a, const AbandonedWork& b) {
        return a.changedAt < b.changedAt;
    });
    return found;
}

fs::path keepAsLastWork(const fs::path& folder, const Session& session, std::time_t at,
                        const fs::path& journal) {
    const fs::path lastWork = folder / "last-work";
    std::error_code ec;
    fs::create_directories(lastWork, ec);
    fs::path file = lastWork / (stampName(at) + ".vardelk");
    // Tries numbered names until one is free, starting with " (2)", so work with the same stamp is
    // not overwritten.
    for (int n = 2; fs::exists(file, ec); ++n) {
        file = lastWork / (stampName(at) + " (" + std::to_string(n) + ").vardelk");
    }
    // Returning before the journal is removed leaves it as the remaining copy of the work.
    if (writeSessionFile(file, session) != 0) {
        return {};
    }
    if (!journal.empty()) {
        fs::remove(journal, ec);
    }
    std::vector<fs::path> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(lastWork, ec)) {
        if (entry.path().extension() == ".vardelk") {
            kept.push_back(entry.path());
        }
    }
    if (kept.size() > static_cast<std::size_t>(kLastWorkKept)) {
        // Newest first by the files' write time, not by the stamp in their names.
        std::sort(kept.begin(), kept.end(), [](const fs::path& a, const fs::path& b) {
            std::error_code e;
            return fs::last_write_time(a, e) > fs::last_write_time(b, e);
        });
        // With 12 files, those at positions 10 and 11, the two oldest, are removed.
        for (std::size_t i = kLastWorkKept; i < kept.size(); ++i) {
            fs::remove(kept[i], ec);
        }
    }
    return file;
}
