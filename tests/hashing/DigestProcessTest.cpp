#include "LDigestProcess.h"
#include "LProcessInterfaceSilent.h"
#include "TestFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// A window as the hash run sees it: it records what the run shows, counts the stop queries
// and asks to stop from the stopAt-th on (0: never). Its waits block for real, as a window's
// event waits do.
class RecordingWindow : public LProcessInterfaceSilent {
public:
    explicit RecordingWindow(int stopFrom = 0) : stopAt(stopFrom) {}

    bool IsToStop() override {
        ++queries;
        return stopAt != 0 && queries >= stopAt;
    }
    void SetStatus(const char* text, int line) override {
        statuses.push_back(std::to_string(line) + ": " + text);
    }
    void SetProgress(double /*fraction*/) override { ++progressReports; }
    void SetProgressIndeterminateOn() override { indeterminate = true; }

    int queries = 0;
    int progressReports = 0;
    bool indeterminate = false;
    std::vector<std::string> statuses;

private:
    int stopAt;
};

void SparseFile(const std::string& path, off_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, size), 0);
    close(fd);
}

LDigestProcess Record(const std::string& path, LDigestAlgorithm algorithm, int validate = 0) {
    LDigestProcess run;
    run.path = path;
    run.digestFunction = LDigestFunction(algorithm);
    run.validate = validate;
    return run;
}

}  // namespace

TEST(DigestProcess, ShowsItsStatusAndABusyBarThenHandsOverTheDigest) {
    TestFolder folder;
    std::ofstream(folder / "abc") << "abc";
    struct Case {
        LDigestAlgorithm algorithm;
        int validate;
        const char* headline;
        const char* digest;
    } cases[] = {
        {LDigestAlgorithm::MD5, 0, "0: Creating Hash", "900150983cd24fb0d6963f7d28e17f72"},
        {LDigestAlgorithm::SHA1, 1, "0: Validating Hash",
         "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {LDigestAlgorithm::Tiger, 0, "0: Creating Hash",
         "2aab1484e8c158f2bfb8c5ff41b57a525129131c957b5f93"},
    };
    for (const Case& c : cases) {
        RecordingWindow window;
        LDigestProcess run = Record(folder / "abc", c.algorithm, c.validate);
        EXPECT_EQ(Process(window, run), LProcessResultSuccess);
        EXPECT_STREQ(run.result, c.digest);
        EXPECT_EQ(run.readError, 0);
        EXPECT_THAT(window.statuses,
                    ElementsAre(c.headline, "1: Please wait, this may take a few minutes."));
        EXPECT_TRUE(window.indeterminate);
        EXPECT_EQ(window.progressReports, 0);
    }
}

// The window is asked a few times a second while the worker hashes, not in a loop that keeps a
// second core busy: a spinning wait asks millions of times over 300 MB.
TEST(DigestProcess, TheWindowWaitsForTheWorkerWithoutSpinning) {
    TestFolder folder;
    SparseFile(folder / "large", 300000000);
    RecordingWindow window;
    LDigestProcess run = Record(folder / "large", LDigestAlgorithm::MD5);
    ASSERT_EQ(Process(window, run), LProcessResultSuccess);
    EXPECT_EQ(std::string(run.result).size(), 32u);
    EXPECT_LT(window.queries, 1000);
}

// A stop request ends the worker part way: a file that would take many minutes returns at once
// (the bound is only for a broken run), with no digest.
TEST(DigestProcess, AStopRequestStopsTheWorkerAndLeavesNoDigest) {
    TestFolder folder;
    SparseFile(folder / "huge", 1LL << 40);
    for (int stopAt : {1, 3}) {
        RecordingWindow window(stopAt);
        LDigestProcess run = Record(folder / "huge", LDigestAlgorithm::SHA1);
        EXPECT_EQ(Process(window, run), LProcessResultStopped);
        EXPECT_STREQ(run.result, "");
        EXPECT_EQ(run.readError, 0);
    }
}

TEST(DigestProcess, AFileThatCannotBeReadEndsWithTheReasonAndNoDigest) {
    TestFolder folder;
    struct Case {
        std::string path;
        int error;
    } cases[] = {{folder / "missing", ENOENT}, {folder.Path(), EISDIR}};
    for (const Case& c : cases) {
        RecordingWindow window;
        LDigestProcess run = Record(c.path, LDigestAlgorithm::Tiger);
        EXPECT_EQ(Process(window, run), LProcessResultSuccess);
        EXPECT_STREQ(run.result, "");
        EXPECT_EQ(run.readError, c.error) << c.path;
    }
}
