/*
 * Tests the run that expands a list of items into files. Each test hands Process a
 * RecordingProcess together with an LFileSelectData pointing at the item list and the output list.
 * The recorder answers every wait with success, records status lines, progress fractions and
 * errors, and can ask the run to stop. The tests cover folder walking, progress shares, an empty
 * item list, and stopping at each stop query.
 */
#include "LFileSelectData.h"
#include "TestFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// Records what a run reports and asks it to stop at the stopAt-th stop query (0: never).
class RecordingProcess : public LProcessInterface {
public:
    // stop is the 1-based stop query from which to answer true; 0 means never.
    explicit RecordingProcess(int stop = 0) : stopAt(stop) {}

    // Counts every query, and once the count reaches stopAt it keeps answering true: stopAt 3
    // gives false, false, true, true. With stopAt 0 the first test never matches because the count
    // is at least 1 after the increment.
    bool IsToStop() override { return ++queries == stopAt || (stopAt != 0 && queries > stopAt); }
    LProcessResult ProcessWait(unsigned int) override { return LProcessResultSuccess; }
    LProcessResult ProcessWaitSignal(LSignalObjectRef, unsigned int) override {
        return LProcessResultSuccess;
    }
    LProcessResult ProcessWaitSignalObjectGroup(LSignalObjectGroup&, unsigned int) override {
        return LProcessResultSuccess;
    }
    void SetStatus(const char* text, int line) override {
        (line == 0 ? headlines : details).emplace_back(text);
    }
    void SetProgress(double fraction) override { progress.push_back(fraction); }
    void SetError(const char* text) override { errors.emplace_back(text); }

    int stopAt;
    int queries = 0;
    std::vector<std::string> headlines;
    std::vector<std::string> details;
    std::vector<double> progress;
    std::vector<std::string> errors;
};

// Creates the parent folders, then a one-character file.
void MakeFile(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "x";
}

}  // namespace

TEST(FileSelectRun, FoldersAreListedWithHiddenNamesLinksEnteredAndEmptyFoldersAddNothing) {
    TestFolder folder;
    MakeFile(folder / "tree/.hidden");
    MakeFile(folder / "tree/sub/deep.txt");
    std::filesystem::create_directories(folder / "tree/empty");
    MakeFile(folder / "linked/inside.txt");
    // tree/link points at a folder outside tree, and inside.txt is expected under link, so links
    // are entered.
    ASSERT_EQ(symlink((folder / "linked").c_str(), (folder / "tree/link").c_str()), 0);
    // missing.txt does not exist and so is not a folder.
    const std::vector<std::string> items{folder / "tree", folder / "missing.txt"};
    std::vector<std::string> files;
    LFileSelectData data{&items, &files};
    RecordingProcess process;
    EXPECT_EQ(Process(process, data), LProcessResultSuccess);
    EXPECT_THAT(files,
                UnorderedElementsAre(folder / "tree/.hidden", folder / "tree/sub/deep.txt",
                                     folder / "tree/link/inside.txt", folder / "missing.txt"));
    // A path that is not a folder is kept as it is, after everything of the folder before it.
    EXPECT_EQ(files.back(), folder / "missing.txt");
    EXPECT_EQ(process.headlines.front(), "Creating file list...");
    // The first detail names the first item being listed.
    EXPECT_EQ(process.details.front(), folder / "tree");
    EXPECT_THAT(process.errors, IsEmpty());
}

TEST(FileSelectRun, NestedItemsFillTheirShareOfTheProgress) {
    TestFolder folder;
    MakeFile(folder / "one.txt");
    MakeFile(folder / "two/a.txt");
    MakeFile(folder / "two/b.txt");
    MakeFile(folder / "three.txt");
    const std::vector<std::string> items{folder / "one.txt", folder / "two", folder / "three.txt"};
    std::vector<std::string> files;
    LFileSelectData data{&items, &files};
    RecordingProcess process;
    EXPECT_EQ(Process(process, data), LProcessResultSuccess);
    // Each of the three items gets a third of the bar, and folder two's two files fill its third
    // in halves. That gives the sequence 1/3, 1/2, 2/3, 2/3, 1.
    const double third = 1.0 / 3.0;
    EXPECT_THAT(process.progress,
                ElementsAre(DoubleNear(third, 1e-9), DoubleNear(third + third / 2, 1e-9),
                            DoubleNear(2 * third, 1e-9), DoubleNear(2 * third, 1e-9),
                            DoubleNear(1.0, 1e-9)));
}

TEST(FileSelectRun, NoItemsSucceedAtOnceWithoutReporting) {
    const std::vector<std::string> items;
    std::vector<std::string> files;
    LFileSelectData data{&items, &files};
    // Would stop at the first query, but no query is made when there are no items.
    RecordingProcess process(1);
    EXPECT_EQ(Process(process, data), LProcessResultSuccess);
    EXPECT_EQ(process.queries, 0);
    EXPECT_THAT(process.headlines, IsEmpty());
}

TEST(FileSelectRun, AStopAtAnyQueryEndsTheRunStopped) {
    TestFolder folder;
    MakeFile(folder / "one.txt");
    MakeFile(folder / "two/a.txt");
    MakeFile(folder / "two/sub/b.txt");
    const std::vector<std::string> items{folder / "one.txt", folder / "two"};
    // A full run first counts how many stop queries the run makes, and the loop then stops at each
    // of them in turn.
    RecordingProcess counting;
    {
        std::vector<std::string> files;
        LFileSelectData data{&items, &files};
        ASSERT_EQ(Process(counting, data), LProcessResultSuccess);
    }
    // Makes sure the loop covers more than a handful of stop points.
    ASSERT_GT(counting.queries, 6);
    for (int stopAt = 1; stopAt <= counting.queries; ++stopAt) {
        std::vector<std::string> files;
        LFileSelectData data{&items, &files};
        RecordingProcess process(stopAt);
        EXPECT_EQ(Process(process, data), LProcessResultStopped) << "stop at query " << stopAt;
        // After the true answer the run must return Stopped without asking again.
        EXPECT_EQ(process.queries, stopAt) << "nothing is asked after the stop";
    }
}
