/*
 * Tests two line readers over a descriptor. LFileReadLine fills a caller's buffer of fixed size,
 * and LFileLineReader returns whole lines into a string. Both take "\n", "\r", "\r\n" and "\n\r"
 * each as one line end, and one table of cases runs through both. The plain read, write and open
 * helpers of LFileIO are tested at the end.
 */
#include "LFileDescriptor.h"
#include "LFileIO.h"
#include "LFileReadLine.h"
#include "TestFolder.h"
#include "TestThreads.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Each call rewrites the same file, so a descriptor must be read out before the next call brings
// new data.
LFileDescriptor OpenWith(const TestFolder& folder, const std::string& data) {
    std::string path = folder / "lines";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
    return LFileDescriptor(open(path.c_str(), O_RDONLY));
}

Lines BoundedLines(int fd, size_t size) {
    Lines lines;
    // The buffer is one byte more than the size passed and is filled with '#', so a missing
    // terminator or a write past the size shows in the lines.
    std::vector<char> buffer(size + 1, '#');
    while (LFileReadLine(fd, buffer.data(), size)) {
        lines.emplace_back(buffer.data());
    }
    return lines;
}

Lines WholeLines(int fd) {
    Lines lines;
    LFileLineReader reader(fd);
    for (std::string line; reader.ReadLine(line);) {
        lines.push_back(line);
    }
    return lines;
}

struct LineCase {
    std::string data;
    Lines lines;
};

// "\r\r" is two ends and gives an empty line, while "\r\n" and "\n\r" are one end each. Text after
// the last end is still a line, and a final end adds no empty line after it.
const LineCase kLineCases[] = {
    {"a\r\nb\n\nx", {"a", "b", "", "x"}},
    {"a\n\rb", {"a", "b"}},
    {"a\r\rb\n", {"a", "", "b"}},
    {"a\n\n", {"a", ""}},
    {"\n", {""}},
    {"", {}},
    {"one", {"one"}},
    {"a\r", {"a"}},
};

}  // namespace

TEST(FileReadLine, LineEndsBothForms) {
    TestFolder folder;
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(testing::PrintToString(c.data));
        EXPECT_EQ(BoundedLines(OpenWith(folder, c.data).Get(), 260), c.lines);
        EXPECT_EQ(WholeLines(OpenWith(folder, c.data).Get()), c.lines);
    }
}

TEST(FileReadLine, BoundedFormCutsLongLinesAndReadsOn) {
    TestFolder folder;
    std::string longLine(300, 'x');
    LFileDescriptor fd = OpenWith(folder, longLine + "\r\nnext");
    // With size 260 a line keeps 259 characters and the terminator. The other 41 are dropped, and
    // reading resumes at "next".
    EXPECT_EQ(BoundedLines(fd.Get(), 260), (Lines{std::string(259, 'x'), "next"}));
    EXPECT_EQ(WholeLines(OpenWith(folder, longLine + "\r\nnext").Get()), (Lines{longLine, "next"}));

    char unused = '#';
    // Size 0 still reports a line read. Size 1 has room only for the terminator.
    EXPECT_TRUE(LFileReadLine(OpenWith(folder, "abc\n").Get(), &unused, 0));
    EXPECT_EQ(unused, '#') << "a buffer of size 0 is never written";
    char one[1] = {'#'};
    EXPECT_TRUE(LFileReadLine(OpenWith(folder, "abc").Get(), one, 1));
    EXPECT_EQ(one[0], '\0');
    EXPECT_FALSE(LFileReadLine(-1, one, 1));
}

TEST(FileReadLine, ReaderWorksOnPipesAndLeavesTheRestToTheNextReader) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    LFileDescriptor readEnd(ends[0]);
    std::thread writer([fd = ends[1], reader = TestThreadId()] {
        LFileWriteString(fd, "first\r");
        // The "\r" and the "\n" come in separate reads and must still make one line end, not an
        // end followed by an empty line.
        WaitUntilBlocked(reader);  // the LF arrives in a later read
        LFileWriteString(fd, "\nsecond\n\rthird");
        close(fd);
    });
    EXPECT_EQ(WholeLines(readEnd.Get()), (Lines{"first", "second", "third"}));
    writer.join();

    TestFolder folder;
    LFileDescriptor fd = OpenWith(folder, "one\ntwo\nthree\n");
    {
        LFileLineReader reader(fd.Get());
        std::string line;
        ASSERT_TRUE(reader.ReadLine(line));
        EXPECT_EQ(line, "one");
    }
    // The test expects the descriptor at "two" once the reader is gone, so the reader holds
    // nothing read beyond its line.
    EXPECT_EQ(BoundedLines(fd.Get(), 260), (Lines{"two", "three"}));
}

TEST(FileIO, PlainHelpers) {
    TestFolder folder;
    std::string path = folder / "plain";
    LFileDescriptor writer(LFileOpenWrite(path));
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_EQ(LFileOpenWrite(path), -1) << "locked by the first writer";
    EXPECT_TRUE(LFileWriteLine(writer.Get(), "hello"));
    EXPECT_TRUE(LFileWriteString(writer.Get(), "world"));
    // Truncating at offset 3 keeps "hel" and drops the rest of what was written.
    lseek(writer.Get(), 3, SEEK_SET);
    EXPECT_TRUE(LFileTruncate(writer.Get()));
    writer.Reset();

    LFileDescriptor reader(LFileOpenRead(path));
    char buffer[16] = {};
    EXPECT_EQ(LFileRead(reader.Get(), buffer, sizeof buffer), 3u);
    EXPECT_EQ(std::string(buffer), "hel");
    EXPECT_EQ(LFileRead(reader.Get(), buffer, sizeof buffer), 0u);
    EXPECT_EQ(LFileRead(-1, buffer, sizeof buffer), 0u);
    EXPECT_EQ(LFileWrite(-1, "x", 1), 0u);
    EXPECT_FALSE(LFileWriteString(reader.Get(), "read-only"));
    EXPECT_EQ(LFileOpenRead(folder / "missing"), -1);
}
