// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "edit.h"
#include "recovery_journal.h"

namespace fs = std::filesystem;

namespace {

// The steps of a piece of work, each a change of the kind the window makes.
std::vector<JournalWork> workSteps() {
    std::vector<JournalWork> steps(1);
    const auto next = [&steps](auto change) {
        JournalWork work = steps.back();
        change(work);
        steps.push_back(work);
    };
    next([](JournalWork& w) { applyEdit(w.state, referencePointEdit(w.state, 1, {100.5, 400})); });
    next([](JournalWork& w) {
        w.axisValueText[1] = "1.00E3";
        w.state.settings.XaxisMax = 1000;
    });
    next([](JournalWork& w) { w.state.interactionMode = "D"; });
    for (int i = 0; i < 5; ++i) {
        next([i](JournalWork& w) {
            applyEdit(w.state, *addSampleEdit(w.state, {120.25 + i, 1.0 / 3}));
        });
    }
    next([](JournalWork& w) { applyEdit(w.state, *countStepEdit(w.state, -1)); });
    next([](JournalWork& w) { w.state.seriesName[0] = "Größe \"a\"\n"; });
    next([](JournalWork& w) {
        w.state.currentSeries = 3;
        w.state.seriesSaveFlag[3] = 1;
    });
    next([](JournalWork& w) {
        w.state.settings.YLogFlag = 1;
        w.state.settings.XDataForm = 6;
    });
    next([](JournalWork& w) { w.state.headerText = "Fig. 1"; });
    next([](JournalWork& w) {
        w.state.perspective.points[0] = {102.5, 488, 0, 1};
        w.state.perspective.set[0] = true;
    });
    next([](JournalWork& w) {
        w.state.perspective.points[4].y = 1.0 / 3;
        w.state.perspective.use = true;
    });
    return steps;
}

Session sessionOf(const JournalWork& work) {
    Session session = sessionOfState(work.state);
    session.axisValueText = work.axisValueText;
    return session;
}

// The journal of `steps`: the first as a whole session, the others as records.
std::string journalOf(const std::vector<JournalWork>& steps, std::vector<std::size_t>& ends) {
    std::string text = "VARDELK recovery 1\n" + sessionRecord(sessionOf(steps[0])) + "\n";
    ends = {text.size()};
    for (std::size_t i = 1; i < steps.size(); ++i) {
        for (const std::string& record : journalRecords(steps[i - 1], steps[i])) {
            text += record + "\n";
        }
        ends.push_back(text.size());
    }
    return text;
}

}  // namespace

TEST(RecoveryJournal, ReplaysToTheLastCompleteChangeWhereverItIsCut) {
    const std::vector<JournalWork> steps = workSteps();
    std::vector<std::size_t> ends;
    const std::string journal = journalOf(steps, ends);
    for (std::size_t length = ends[0]; length <= journal.size(); ++length) {
        // The last step whose records are all within the cut.
        std::size_t step = 0;
        while (step + 1 < ends.size() && ends[step + 1] <= length) {
            ++step;
        }
        const std::optional<Session> replayed = replayJournal(journal.substr(0, length));
        ASSERT_TRUE(replayed) << "cut at " << length;
        // Records of one step may be cut between them: a step counts once all are in.
        if (length == ends[step]) {
            EXPECT_EQ(sessionText(*replayed), sessionText(sessionOf(steps[step])))
                << "cut at " << length << ", after step " << step;
        }
    }
    EXPECT_EQ(sessionText(*replayJournal(journal)), sessionText(sessionOf(steps.back())));
    EXPECT_FALSE(replayJournal(""));
    EXPECT_FALSE(replayJournal("VARDELK recovery 1\n"));
    EXPECT_FALSE(replayJournal("something else\n" + journal.substr(19)));
}

TEST(RecoveryJournal, RecordsAreIncremental) {
    const std::vector<JournalWork> steps = workSteps();
    // One more sample among 500 rows is one short record, not the whole work.
    const std::vector<std::string> records = journalRecords(steps[4], steps[5]);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], "edit sample 1 2 0 0 121.25 0.3333333333333333; count 1 1 2");
    EXPECT_TRUE(journalRecords(steps[5], steps[5]).empty());
}

TEST(RecoveryJournal, FindsOnlyTheWorkOfInstancesThatAreGone) {
    const fs::path folder =
        fs::temp_directory_path() / ("vardelk-recovery-" + std::to_string(getpid()));
    fs::remove_all(folder);
    const std::vector<JournalWork> steps = workSteps();
    {
        auto journal = RecoveryJournal::create(folder);
        ASSERT_TRUE(journal);
        journal->append(
            [&] { return std::vector<std::string>{sessionRecord(sessionOf(steps[0]))}; });
        journal->append([&] { return journalRecords(steps[0], steps.back()); });
        journal->flush();
        // While it is open, its instance runs.
        EXPECT_TRUE(abandonedWork(folder).empty());
    }
    // Closed without an end, as by a kill: it is found, with its samples.
    std::vector<AbandonedWork> found = abandonedWork(folder);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].samples, 4);
    EXPECT_EQ(sessionText(found[0].session), sessionText(sessionOf(steps.back())));
    // A journal without work is removed on the way.
    std::ofstream(folder / "running-1-2.journal") << "VARDELK recovery 1\n";
    EXPECT_EQ(abandonedWork(folder).size(), 1u);
    EXPECT_FALSE(fs::exists(folder / "running-1-2.journal"));

    // Kept as last work, the ten newest.
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(keepAsLastWork(folder, found[0].session, 1700000000 + i * 60, {}).empty());
    }
    const fs::path kept = keepAsLastWork(folder, found[0].session, 1800000000, found[0].journal);
    EXPECT_FALSE(fs::exists(found[0].journal));
    EXPECT_TRUE(abandonedWork(folder).empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "last-work"), fs::directory_iterator{}),
              10);
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_EQ(readSessionFile(kept).session->state.sampleCount[0], 4);
    fs::remove_all(folder);
}
