/*
 * Checks how LCommandReadWords turns an argument vector into an LCommandRequest and an
 * LCommandOutcome, and how the path helpers tidy operands. ReadWords wraps the reader so that each
 * test gets the run flag, the outcome text and status, and the request as filled, all from one
 * call. The cases fix which words stop the reading with a usage error and which act at once (hash
 * commands, -exit, the window words). They also cover how a list file is split into items and how
 * operands are made absolute and freed of duplicates. Tests that need files create them in a
 * TestFolder.
 */
#include "LCommandPaths.h"
#include "LCommandRequest.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Everything one call of the reader yields: whether the program should go on to run the request,
// the message with its exit status, and the request as far as it was filled.
struct Read {
    bool run;
    LCommandOutcome outcome;
    LCommandRequest request;
};

// The vector is taken by value so its data() pointer stays valid for the whole call; the count
// passed is its size, e.g. 2 for {"-calculatehash", "md5"}.
Read ReadWords(std::vector<const char*> words) {
    Read read;
    read.run =
        LCommandReadWords(static_cast<int>(words.size()), words.data(), read.request, read.outcome);
    return read;
}

}  // namespace

// Each case is one malformed command line that must refuse to run, give the exact text and report
// LExitUsage. The last case shows that the first bad word wins: "-frobnicate" is reported although
// the "-password" after it would be an error of its own.
TEST(CommandWords, EveryErrorEndsTheInterpretation) {
    struct Case {
        std::vector<const char*> words;
        const char* text;
    } cases[] = {
        {{"-calculatehash"}, "Error. Please specify hash algorithm for hash calculation."},
        {{"-calculatehash", "md5"}, "Error. Please specify filename for hash calculation."},
        {{"-checkhash", "md5", "f"}, "Error. Please specify hash for comparison."},
        {{"-calculatehash", "crc", "f"}, "Error. Unsupported hash algorithm."},
        {{"-decrypt"}, "Error. Please specify filename to decrypt."},
        {{"-password"}, "Error. Please specify password after -password argument."},
        {{"-destination"}, "Error. Please specify destination after -destination argument."},
        {{"-list"}, "Error. Please specify list file after -list argument."},
        {{"-alg"}, "Error. Please specify algorithm after -alg argument."},
        {{"-alg", "aes"}, "Error. Unknown command:aes."},
        {{"-encrypt", "a", "-quiet", "b"}, "Error. Unknown command:b."},
        {{"-frobnicate", "-password"}, "Error. Unknown command:-frobnicate."},
    };
    for (const Case& c : cases) {
        Read read = ReadWords(c.words);
        EXPECT_FALSE(read.run) << c.text;
        EXPECT_EQ(read.outcome.text, c.text);
        EXPECT_EQ(read.outcome.status, LExitUsage) << c.text;
    }
}

// Word names match in any case, but values are taken as written, even a password such as "-p w"
// that begins with a dash; compress and selfDecrypt are stored as 1.
TEST(CommandWords, OptionsFillTheRequestCaseInsensitively) {
    Read read = ReadWords({"-ENCRYPT", "/x/a", "/x/b", "-Alg", "DES", "-password", "-p w",
                           "-compress", "-SelfDecrypt", "-destination", "/out/c.doc", "-show"});
    ASSERT_TRUE(read.run) << read.outcome.text;
    EXPECT_TRUE(read.request.encrypt);
    EXPECT_EQ(read.request.items, (std::vector<std::string>{"/x/a", "/x/b"}));
    EXPECT_EQ(read.request.data.algorithm, LCipher::DES);
    EXPECT_EQ(read.request.data.password, "-p w");
    EXPECT_EQ(read.request.data.compress, 1);
    EXPECT_EQ(read.request.data.selfDecrypt, 1);
    EXPECT_EQ(read.request.destination, "/out/c.doc");
    EXPECT_EQ(read.request.window, LCommandWindow::Show);
    EXPECT_FALSE(read.request.exit);
}

// An "-alg" followed by an option word does not take that word as an algorithm: "-quiet" and
// "-exit" still act, and the algorithm keeps the DES from the first "-alg des".
TEST(CommandWords, AlgFallsBackToOptionWordsAndLeavesTheAlgorithm) {
    Read read = ReadWords({"-alg", "des", "-alg", "-quiet", "-alg", "-exit"});
    ASSERT_TRUE(read.run);
    EXPECT_EQ(read.request.data.algorithm, LCipher::DES);
    EXPECT_EQ(read.request.data.quiet, 1);
    // Hide comes from "-quiet", which both sets quiet and hides the window.
    EXPECT_EQ(read.request.window, LCommandWindow::Hide);
    EXPECT_TRUE(read.request.exit);
    // Each acts at once, so the later of -show and -quiet leaves the window as it is.
    EXPECT_EQ(ReadWords({"-quiet", "-show"}).request.window, LCommandWindow::Show);
    EXPECT_EQ(ReadWords({"-show", "-quiet"}).request.window, LCommandWindow::Hide);
}

// Although "-bogus" comes first and stops the run, exit is still set on the request, so -exit is
// picked up before the error ends the reading.
TEST(CommandWords, ExitIsSeenBeforeAnError) {
    Read read = ReadWords({"-bogus", "-exit"});
    EXPECT_FALSE(read.run);
    EXPECT_TRUE(read.request.exit);
}

// A hash command is carried out during the reading: its result becomes the outcome with
// LExitSuccess and run false, so the earlier -encrypt is not run and the trailing "-bogus" is not
// reported.
TEST(CommandWords, HashCommandEndsTheInterpretation) {
    TestFolder folder;
    const std::string file = folder.Path() + "/abc";
    std::ofstream(file) << "abc";
    Read read = ReadWords({"-encrypt", "/x", "-calculatehash", "md5", file.c_str(), "-bogus"});
    EXPECT_FALSE(read.run);
    EXPECT_EQ(read.outcome.text, "Hash: 900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(read.outcome.status, LExitSuccess);
    // Both the algorithm name and the expected hex digest are compared without regard to case.
    read = ReadWords({"-checkhash", "MD5", file.c_str(), "900150983CD24FB0D6963F7D28E17F72"});
    EXPECT_EQ(read.outcome.text, "Hash is valid.");
    // A digest that does not match, here "00", gives the not-valid text.
    read = ReadWords({"-checkhash", "sha1", file.c_str(), "00"});
    EXPECT_EQ(read.outcome.text, "Hash is not valid.");
}

// A file that cannot be hashed gives the empty hash with status 1 and says why; a hash it is
// checked against is never valid, not even an empty one.
TEST(CommandWords, HashOfWhatCannotBeReadSaysWhy) {
    TestFolder folder;
    const std::string missing = folder.Path() + "/missing";
    struct Case {
        std::vector<const char*> words;
        const char* text;
        std::string reason;
    } cases[] = {
        {{"-calculatehash", "tiger", missing.c_str()},
         "Hash: ",
         "Could not read \"" + missing + "\": No such file or directory."},
        {{"-calculatehash", "md5", folder.Path().c_str()},
         "Hash: ",
         "Could not read \"" + folder.Path() + "\": Is a directory."},
        {{"-checkhash", "md5", missing.c_str(), ""},
         "Hash is not valid.",
         "Could not read \"" + missing + "\": No such file or directory."},
    };
    // Besides the text and LExitFailed, the reason is the single entry of leftOut, quoting the
    // path and the system's error message.
    for (const Case& c : cases) {
        Read read = ReadWords(c.words);
        EXPECT_EQ(read.outcome.text, c.text);
        EXPECT_EQ(read.outcome.status, LExitFailed) << c.text;
        EXPECT_EQ(read.outcome.leftOut, std::vector<std::string>{c.reason});
    }
}

// Each line of the list file is one item: the CR before a newline is dropped, "/c/./d/" is
// normalised to "/c/d", a blank line stays as an empty item, and a 400-character name is kept
// whole. Reading a list does not set encrypt.
TEST(CommandWords, ListFileLinesAreWholeAbsoluteItems) {
    TestFolder folder;
    const std::string list = folder.Path() + "/list";
    const std::string longName(400, 'n');
    std::ofstream(list, std::ios::binary) << "/a/b\r\n/c/./d/\n\n"
                                          << "/" << longName;
    Read read = ReadWords({"-list", list.c_str()});
    ASSERT_TRUE(read.run);
    EXPECT_FALSE(read.request.encrypt);
    EXPECT_EQ(read.request.items, (std::vector<std::string>{"/a/b", "/c/d", "", "/" + longName}));
    // A list file that does not exist is not an error: the run goes on with no items.
    read = ReadWords({"-list", (folder.Path() + "/none").c_str()});
    EXPECT_TRUE(read.run);
    EXPECT_TRUE(read.request.items.empty());
}

// Relative operands are joined to the current folder, and "." and ".." steps, doubled slashes and
// a trailing slash are removed; "/" stays as it is and an empty operand stays empty.
TEST(CommandPaths, OperandsBecomeAbsoluteAndNormal) {
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(LCommandAbsolutePath("Docs/"), here + "/Docs");
    EXPECT_EQ(LCommandAbsolutePath("."), here);
    EXPECT_EQ(LCommandAbsolutePath("/a/../b//c/."), "/b/c");
    EXPECT_EQ(LCommandAbsolutePath("/"), "/");
    EXPECT_EQ(LCommandAbsolutePath(""), "");
}

// Tidying drops empty items, exact duplicates and items inside a folder already listed, keeping
// first occurrences in order; "/elsewhere/x" need not exist to be kept.
TEST(CommandPaths, ItemsAreTidiedAndSameNamesRefused) {
    TestFolder folder;
    const std::string docs = folder.Path() + "/Docs";
    std::filesystem::create_directories(docs + "/inner");
    std::vector<std::string> items{docs, "", docs + "/inner", docs, "/elsewhere/x"};
    std::string same;
    ASSERT_TRUE(LCommandTidyItems(items, same));
    EXPECT_EQ(items, (std::vector<std::string>{docs, "/elsewhere/x"}));

    // Two items with the same final name are refused, and the clashing name is written to same.
    items = {"/one/report", "/two/report"};
    EXPECT_FALSE(LCommandTidyItems(items, same));
    EXPECT_EQ(same, "report");
    // Names differ by case only: both are kept, as Linux tells them apart.
    items = {"/one/Report", "/two/report"};
    EXPECT_TRUE(LCommandTidyItems(items, same));
}
