// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "session_file.h"

// The recovery of work after a crash: while the window runs, every change
// is appended to a journal file of its own in the recovery folder, so that a
// kill at any moment leaves the last complete change readable.
//
// A journal is text, one record a line, each ended by a line feed:
//   VARDELK recovery 1                    the first line
//   session <session file text>           the whole work (its line feeds as blanks)
//   edit <edit line>                      points, samples, counts (edit.h's form)
//   name <series 1..7> <JSON text>        a series' name
//   tick <series 1..7> <0|1>
//   axis <box 1..4> <JSON text>           an axis value box's text as typed
//   log <x|y> <0|1>
//   pattern <x|y> <number>
//   series <1..7>                         the current series
//   header <JSON text>
//   mode <JSON text>
//   perspective <JSON object>             the Perspective window's calibration
//                                         (the session file's "perspective")
// A line without its line feed (the write a kill cut short) and anything
// after the first line that cannot be read are left out.

// What the journal keeps of the work besides the picture.
struct JournalWork {
    DigitizingState state;
    std::array<std::string, 4> axisValueText;
};

// The records that take `before` to `after`, as lines without line ends:
// the points as edit records, then every other item that differs.
[[nodiscard]] std::vector<std::string> journalRecords(const JournalWork& before,
                                                      const JournalWork& after);

// The record of a whole session.
[[nodiscard]] std::string sessionRecord(const Session& session);

// The work a journal's text holds: its last session record with every later
// record applied. Nothing when it holds no session record.
[[nodiscard]] std::optional<Session> replayJournal(std::string_view text);

// The recovery folder: $XDG_STATE_HOME/vardelk, ~/.local/state/vardelk when
// that is unset or not absolute.
[[nodiscard]] std::filesystem::path recoveryFolder();

// The journal of one running window: created in `folder` under a name of its
// own ("running-<pid>-<nanoseconds>.journal"), locked while it is open so
// that another instance knows it is in use. Records are appended and flushed
// to the disk on a thread of its own, in the order given.
class RecoveryJournal {
public:
    // Nothing when the folder cannot be made or the file cannot be created.
    [[nodiscard]] static std::unique_ptr<RecoveryJournal> create(
        const std::filesystem::path& folder);
    ~RecoveryJournal();
    RecoveryJournal(const RecoveryJournal&) = delete;
    RecoveryJournal& operator=(const RecoveryJournal&) = delete;

    // Appends the lines that `records` gives, computed on the journal's
    // thread (so a slow one, a picture's digest, never holds up the caller).
    void append(std::function<std::vector<std::string>()> records);
    // Waits until everything appended so far is on the disk.
    void flush();
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    RecoveryJournal(std::filesystem::path path, int fd);
    void run(std::stop_token stop);

    std::filesystem::path path_;
    int fd_ = -1;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable done_;
    std::deque<std::function<std::vector<std::string>()>> queue_;
    bool busy_ = false;
    std::jthread thread_;
};

// A journal that no running instance holds: the work of one that crashed or
// was killed, with the time of its last change and its number of samples.
struct AbandonedWork {
    std::filesystem::path journal;
    Session session;
    std::time_t changedAt = 0;
    int samples = 0;
};

// The journals in `folder` whose instance is gone, oldest first. Journals
// that hold no work are removed on the way.
[[nodiscard]] std::vector<AbandonedWork> abandonedWork(const std::filesystem::path& folder);

// Keeps `session` as a piece of "last work" in `folder`/last-work, named by
// the time `at` ("2026-12-26 06-15-09.vardelk"), keeps the 10 newest there,
// and removes `journal` (when not empty). Returns the file written, empty
// when it could not be.
std::filesystem::path keepAsLastWork(const std::filesystem::path& folder, const Session& session,
                                     std::time_t at, const std::filesystem::path& journal);

inline constexpr int kLastWorkKept = 10;
