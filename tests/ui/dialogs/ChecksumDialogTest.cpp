/*
 * Drives the checksum dialog through the scripted host. Each test queues typing, clicks, box
 * answers and inspections; Run then queues Return, opens the dialog and returns the log of
 * windows, boxes, tips and clipboard entries. The CommandCase table covers input checks, the
 * large-file question, permission errors and hash comparison. Each row names the file it builds,
 * the answers it gives, and the log and hash field it expects. Settings live in a temporary config
 * folder inside the test folder, every test must use up its script without faults, and the last
 * test checks a large file's digests against command-line tools.
 */
#include "LChecksumDialog.h"
#include "LFileDigest.h"
#include "LScriptedHost.h"
#include "LUIHost.h"
#include "LUserSettings.h"
#include "TempEnvironment.h"
#include "TestFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using enum LChecksumDialog::Ids;

// The buttons of the boxes the dialog shows, by their place.
enum Buttons {
    // Values name a button's place in its box, so they repeat: the large-file question has
    // Continue then Cancel, and the result box has Copy then OK.
    kContinue = 0,
    kCancelButton = 1,
    kCopy = 0,
    kOK = 1,
};

constexpr const char* kAbcMD5 = "900150983cd24fb0d6963f7d28e17f72";
constexpr const char* kCreateMD5 = "window: Creating MD5 Hash";
constexpr const char* kValidateMD5 = "window: Validiating MD5 Hash";
constexpr const char* kLargeCreate =
    "box: ZEL Encryption Software | WARNING:\nA hash can take a long time to create with large "
    "files.\nDo you wish to continue?";
constexpr const char* kLargeValidate =
    "box: ZEL Encryption Software | WARNING:\nLarge files can take a long time to validate.\nDo "
    "you wish to continue?";
constexpr const char* kValid = "box: ZEL Encryption Software | Hash is valid";
constexpr const char* kNotValid = "box: ZEL Encryption Software | Hash is not valid";

std::string Calculated(const std::string& hash) {
    return "box: Hash Calculated | Calculated hash is: \n" + hash;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file of size bytes that takes no disk space.
void SparseFile(const std::string& path, off_t size) {
    // The size is set with ftruncate on the new empty file, so the bytes read back are zeros, and
    // the expected digest must be computed from the file itself.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, size), 0);
    close(fd);
}

std::string PlainMD5(const std::string& path) {
    char text[64] = "";
    LMD5FileCreateDigest(path, text);
    return text;
}

// Runs the work with the effective user nobody when this process is root, so that a refused
// permission is refused.
void AsUnprivileged(const std::function<void()>& work) {
    // Root passes file permission checks, so without dropping the effective user the
    // unreadable-file rows would read the file.
    if (geteuid() != 0) {
        work();
        return;
    }
    // If a seteuid call fails, ASSERT returns from this function, so work is not run as root by
    // mistake. The second call restores root for the tests that follow.
    ASSERT_EQ(seteuid(65534), 0);
    work();
    ASSERT_EQ(seteuid(0), 0);
}

class ChecksumDialogTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Every scripted step must have been used and no fault recorded, so a step that the dialog
        // never reached fails the test.
        EXPECT_THAT(host.Faults(), IsEmpty());
        EXPECT_TRUE(host.ScriptDone());
    }

    // Opens the dialog, runs the script and closes it with OK; the log without the dialog's own
    // window line.
    std::vector<std::string> Run() {
        // Return is queued after the test's own steps, so it closes the dialog with OK only once
        // those are used up.
        host.PressReturn();
        ShowChecksumDialog(nullptr);
        std::vector<std::string> shown = host.Log();
        EXPECT_FALSE(shown.empty());
        // Only a leading line with the dialog's own title is dropped, so the expected lists start
        // with what the commands showed.
        if (!shown.empty() && shown.front() == "window: Hash validation") {
            shown.erase(shown.begin());
        }
        return shown;
    }

    TestFolder folder;
    // Declared after folder because members are initialised in declaration order and this path is
    // built from folder. scope likewise needs host made first.
    TempEnvironment settings{"XDG_CONFIG_HOME", folder / "config"};
    LScriptedHost host;
    LUIHostScope scope{host};
};

struct CommandCase {
    const char* name;
    std::function<std::string(const TestFolder&)> file;  // the file field; made by the case
    std::string hash;                                    // typed into the hash field
    int radio;
    int command;
    std::vector<int> answers;  // the boxes' buttons, in order
    std::function<std::vector<std::string>(const std::string& path)> shown;
    // A value of "*" expects the MD5 that PlainMD5 computes for the file; any other value is
    // expected literally.
    std::string hashFieldAfter;  // "=" : as typed
    // Set for the unreadable-file rows, which then run through AsUnprivileged.
    bool unprivileged = false;
};

// Googletest prints a parameter through a PrintTo found for its type, so failures name the case
// instead of dumping its bytes.
void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Abc(const TestFolder& folder) {
    WriteFile(folder / "abc", "abc");
    return folder / "abc";
}

std::string Large(const TestFolder& folder, off_t size) {
    SparseFile(folder / "large", size);
    return folder / "large";
}

// Static, so the rows outlive the instantiation that reads them. Each row's file function runs
// only when its test runs, inside that test's fresh folder.
const std::vector<CommandCase>& CommandCases() {
    static const std::vector<CommandCase> cases = {
        {"EmptyFileCreate",
         [](const TestFolder&) { return std::string(); },
         "",
         kMD5,
         kCreate,
         {},
         [](const std::string&) {
             return std::vector<std::string>{"tip: Please specify input file"};
         },
         ""},
        {"EmptyFileValidateComesBeforeEmptyHash",
         [](const TestFolder&) { return std::string(); },
         "",
         kMD5,
         kValidate,
         {},
         [](const std::string&) {
             // With both fields empty, Validate reports the missing file first. The hash tip alone
             // comes only once a file is given, as the next row shows.
             return std::vector<std::string>{"tip: Please specify input file"};
         },
         ""},
        {"EmptyHashValidate",
         Abc,
         "",
         kMD5,
         kValidate,
         {},
         [](const std::string&) {
             return std::vector<std::string>{"tip: Please enter checksum for validation"};
         },
         ""},
        {"MissingFile",
         [](const TestFolder& f) { return f / "missing"; },
         kAbcMD5,
         kMD5,
         kValidate,
         {},
         [](const std::string&) { return std::vector<std::string>{"tip: File does not exist"}; },
         "="},
        {"Folder",
         [](const TestFolder& f) { return f.Path(); },
         "",
         kMD5,
         kCreate,
         {},
         [](const std::string&) {
             return std::vector<std::string>{"tip: This is a folder; please choose a file"};
         },
         ""},
        {"UnreadableFileCreate",
         [](const TestFolder& f) {
             // The folder is opened to everyone so the unprivileged user reaches the file, and the
             // refusal then comes from the file's own mode 0.
             chmod(f.Path().c_str(), 0755);
             WriteFile(f / "secret", "abc");
             chmod((f / "secret").c_str(), 0);
             return f / "secret";
         },
         "",
         kMD5,
         kCreate,
         {},
         [](const std::string& path) {
             return std::vector<std::string>{
                 kCreateMD5, "box: ZEL Encryption Software | Could not read \"" + path +
                                 "\": Permission denied."};
         },
         "",
         true},
        {"UnreadableFileValidate",
         [](const TestFolder& f) {
             chmod(f.Path().c_str(), 0755);
             WriteFile(f / "secret", "abc");
             chmod((f / "secret").c_str(), 0);
             return f / "secret";
         },
         kAbcMD5,
         kMD5,
         kValidate,
         {},
         [](const std::string& path) {
             return std::vector<std::string>{
                 kValidateMD5, "box: ZEL Encryption Software | Could not read \"" + path +
                                   "\": Permission denied."};
         },
         "=",
         true},
        {"ExactlyTheLimitAsksNothing",
         [](const TestFolder& f) { return Large(f, 100000000); },
         "",
         kMD5,
         kCreate,
         {kOK},
         [](const std::string& path) {
             // Exactly 100000000 bytes asks nothing, while the rows with one byte more ask. The
             // expected hash comes from PlainMD5 because the file is built at run time.
             return std::vector<std::string>{kCreateMD5, Calculated(PlainMD5(path))};
         },
         "*"},
        {"OneByteMoreAsksAndCancelStopsCreate",
         [](const TestFolder& f) { return Large(f, 100000001); },
         "",
         kMD5,
         kCreate,
         {kCancelButton},
         [](const std::string&) { return std::vector<std::string>{kLargeCreate}; },
         ""},
        {"OneByteMoreAsksAndCancelStopsValidate",
         [](const TestFolder& f) { return Large(f, 100000001); },
         "00",
         kMD5,
         kValidate,
         {kCancelButton},
         [](const std::string&) { return std::vector<std::string>{kLargeValidate}; },
         "="},
        {"OneByteMoreGoesOnWithContinue",
         [](const TestFolder& f) { return Large(f, 100000001); },
         "00",
         kMD5,
         kValidate,
         {kContinue},
         [](const std::string&) {
             // After Continue the run goes on and compares. "00" cannot match, so the not-valid
             // box follows and the field keeps what was typed.
             return std::vector<std::string>{kLargeValidate, kValidateMD5, kNotValid};
         },
         "="},
        {"UpperCaseIsValid",
         Abc,
         "900150983CD24FB0D6963F7D28E17F72",
         kMD5,
         kValidate,
         {},
         [](const std::string&) {
             // The comparison accepts upper case, but the next two rows show it still needs the
             // exact length with nothing trailing.
             return std::vector<std::string>{kValidateMD5, kValid};
         },
         "="},
        {"TrailingSpaceIsNotValid",
         Abc,
         std::string(kAbcMD5) + " ",
         kMD5,
         kValidate,
         {},
         [](const std::string&) {
             return std::vector<std::string>{kValidateMD5, kNotValid};
         },
         "="},
        {"PrefixIsNotValid",
         Abc,
         std::string(kAbcMD5).substr(0, 31),
         kMD5,
         kValidate,
         {},
         [](const std::string&) {
             return std::vector<std::string>{kValidateMD5, kNotValid};
         },
         "="},
        {"SHA1WithLeadingZeroByte",
         [](const TestFolder& f) {
             WriteFile(f / "zero", "zero 994");
             return f / "zero";
         },
         "00317402B618D36863F98C6133C299AB0C7D98B7",
         kSHA1,
         kValidate,
         {},
         [](const std::string&) {
             return std::vector<std::string>{"window: Validiating SHA-1 Hash", kValid};
         },
         "="},
        {"TigerCreate",
         Abc,
         "old",
         kTiger,
         kCreate,
         {kOK},
         [](const std::string&) {
             // Creating replaces the old text in the hash field with the computed hash.
             return std::vector<std::string>{
                 "window: Creating Tiger Tree Hash",
                 Calculated("2aab1484e8c158f2bfb8c5ff41b57a525129131c957b5f93")};
         },
         "2aab1484e8c158f2bfb8c5ff41b57a525129131c957b5f93"},
        {"CopyToClipboard",
         Abc,
         "",
         kMD5,
         kCreate,
         {kCopy},
         [](const std::string&) {
             // Copy puts the hash on the clipboard, and the row also expects it in the hash field.
             return std::vector<std::string>{kCreateMD5, Calculated(kAbcMD5),
                                             std::string("clipboard: ") + kAbcMD5};
         },
         kAbcMD5},
    };
    return cases;
}

class ChecksumCommandTest : public ChecksumDialogTest,
                            public ::testing::WithParamInterface<CommandCase> {};

TEST_P(ChecksumCommandTest, ShowsWhatTheCaseSays) {
    const CommandCase& c = GetParam();
    const std::string path = c.file(folder);
    // Steps play in queued order: fill both fields, pick the digest, press the command, then
    // answer each box. The Inspect queued last reads the hash field once all of that is done.
    host.Type(kFile, path).Type(kHash, c.hash).Click(c.radio).Click(c.command);
    for (int answer : c.answers) {
        host.Answer(answer);
    }
    std::string after;
    host.Inspect([&after](LWindow& window) { after = window.GetItemText(kHash); });
    std::vector<std::string> shown;
    if (c.unprivileged) {
        // The dialog reads the file while it is open, so the whole of Run must go under
        // AsUnprivileged.
        AsUnprivileged([&] { shown = Run(); });
    } else {
        shown = Run();
    }
    EXPECT_THAT(shown, ElementsAreArray(c.shown(path)));
    if (c.hashFieldAfter == "=") {
        EXPECT_EQ(after, c.hash);
    } else if (c.hashFieldAfter == "*") {
        EXPECT_EQ(after, PlainMD5(path));
    } else {
        EXPECT_EQ(after, c.hashFieldAfter);
    }
}

// The generator makes each row's name its test name, so names must stay unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Checks, ChecksumCommandTest, ::testing::ValuesIn(CommandCases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ChecksumDialogTest, TipsPointAtTheirFieldWithTheShortCaption) {
    // Create with no file gives the file tip. After a file is typed, Validate with no hash gives
    // the hash tip.
    host.Click(kCreate).Type(kFile, Abc(folder)).Click(kValidate);
    Run();
    ASSERT_EQ(host.BubbleTips().size(), 2u);
    EXPECT_EQ(host.BubbleTips()[0].id, kFile);
    EXPECT_EQ(host.BubbleTips()[1].id, kHash);
    for (const auto& tip : host.BubbleTips()) {
        EXPECT_EQ(tip.title, "ZEL Encryption");
    }
}

TEST_F(ChecksumDialogTest, CreateThenValidateIsValid) {
    // The SHA-1 created first stays in the hash field, so the later Validate compares the file
    // against its own hash.
    host.Type(kFile, Abc(folder)).Click(kSHA1).Click(kCreate).Answer(kOK).Click(kValidate);
    const std::string sha1 = "a9993e364706816aba3e25717850c26c9cd0d89d";
    EXPECT_THAT(Run(), ElementsAreArray(
                           {std::string("window: Creating SHA-1 Hash"), Calculated(sha1),
                            std::string("window: Validiating SHA-1 Hash"), std::string(kValid)}));
}

TEST_F(ChecksumDialogTest, CancelDuringALongHashShowsNothingAndKeepsTheField) {
    // Just under the limit, so no question comes first; the run is far from its end when the
    // first stop query after the worker's start presses Cancel.
    const std::string path = Large(folder, 100000000);
    host.Type(kFile, path).Type(kHash, "kept").Click(kCreate);
    std::string after;
    host.Inspect([&after](LWindow& window) { after = window.GetItemText(kHash); });
    host.CancelProgressAfter(1);
    EXPECT_THAT(Run(), ElementsAreArray({kCreateMD5}));
    EXPECT_EQ(after, "kept");
    EXPECT_TRUE(host.Clipboard().empty());
}

TEST_F(ChecksumDialogTest, EveryOpeningStartsWithMD5AndEmptyFieldsAndItsHelpTags) {
    auto check = [](LWindow& window) {
        EXPECT_TRUE(window.IsChecked(kMD5));
        EXPECT_FALSE(window.IsChecked(kSHA1));
        EXPECT_FALSE(window.IsChecked(kTiger));
        EXPECT_EQ(window.GetItemText(kHash), "");
        EXPECT_EQ(window.GetItemText(kFile), "");
        EXPECT_EQ(window.FindControl(kFile)->tooltip,
                  "The file you wish to compare the checksum/hash to");
        EXPECT_EQ(window.FindControl(kValidate)->tooltip,
                  "Generate the hash and compare it to the selected file");
    };
    // The first opening changes the digest and the file field before Return closes it. The second
    // opening must show the same defaults again, so nothing carries over between openings.
    host.Inspect(check).Click(kSHA1).Type(kFile, "x").PressReturn();
    ShowChecksumDialog(nullptr);
    host.Inspect(check);
    Run();
}

TEST_F(ChecksumDialogTest, BrowseStartsInTheLastFolderAndACancelKeepsIt) {
    mkdir((folder / "docs").c_str(), 0755);
    WriteFile(folder / "docs/a.txt", "abc");
    // One chosen file, then two cancelled choosers: both later choosers start in the chosen file's
    // folder, and the cancels leave the field and the stored folder as the first choice set them.
    host.Click(kBrowse)
        .Choose({folder / "docs/a.txt"})
        .Click(kBrowse)
        .CancelChooser()
        .Click(kBrowse)
        .CancelChooser();
    std::string field;
    host.Inspect([&field](LWindow& window) { field = window.GetItemText(kFile); });
    Run();
    ASSERT_EQ(host.Choosers().size(), 3u);
    EXPECT_EQ(host.Choosers()[0].prompt, "Select the file to validate checksum");
    ASSERT_EQ(host.Choosers()[0].filters.size(), 1u);
    EXPECT_EQ(host.Choosers()[0].filters[0].patterns, "*.*");
    EXPECT_EQ(host.Choosers()[1].folder, folder / "docs");
    EXPECT_EQ(host.Choosers()[2].folder, folder / "docs");
    EXPECT_EQ(field, folder / "docs/a.txt");
    std::string stored;
    // Read back from the user settings, which live under the temporary config folder set in the
    // fixture.
    LUserSettingGet("Settings", "LastValidateFolder", "", stored);
    EXPECT_EQ(stored, folder / "docs");
}

TEST_F(ChecksumDialogTest, HelpOpensTheChecksumPage) {
    host.Inspect([](LWindow& window) { window.EvHelp(); });
    Run();
    ASSERT_EQ(host.URLs().size(), 1u);
    EXPECT_THAT(host.URLs()[0], ::testing::StartsWith("file://"));
    EXPECT_THAT(host.URLs()[0], ::testing::EndsWith("/checksum.html"));
}

TEST_F(ChecksumDialogTest, ADroppedFileFillsTheFileField) {
    const std::string path = Abc(folder);
    host.Inspect([&path](LWindow& window) {
            // Only the first of the two paths fills the file field, since the created hash is the
            // one expected for the abc file. An empty drop is refused.
            EXPECT_TRUE(window.UserDropFiles(kFile, {path, "/other"}));
            EXPECT_FALSE(window.UserDropFiles(kFile, {}));
        })
        .Click(kCreate)
        .Answer(kOK);
    EXPECT_THAT(Run(), ElementsAreArray({std::string(kCreateMD5), Calculated(kAbcMD5)}));
}

}  // namespace

namespace {

// The first word the command prints.
std::string FirstWordOf(const std::string& command) {
    std::string output;
    // If popen fails, output stays empty and the result is the empty string.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        pclose(pipe);
    }
    // find_first_of gives npos when there is no space or newline, and substr then keeps all of the
    // output.
    return output.substr(0, output.find_first_of(" \n"));
}

// 200 MB of varied bytes, so that every block of every digest differs.
void VariedFile(const std::string& path, size_t size) {
    // A fixed seed makes the file the same on every run. The size is rounded down to whole 8-byte
    // words, and 200000000 divides evenly.
    std::mt19937_64 random(20);
    std::vector<uint64_t> words(size / sizeof(uint64_t));
    for (uint64_t& word : words) {
        word = random();
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(words.data()),
               static_cast<std::streamsize>(words.size() * sizeof(uint64_t)));
}

TEST_F(ChecksumDialogTest, ALargeFilesThreeDigestsAgreeWithTheStandardTools) {
    const std::string path = folder / "large.bin";
    // 200000000 bytes is above the 100000000 limit, so each Create asks first and the script
    // answers Continue before OK.
    VariedFile(path, 200000000);
    struct Digest {
        int radio;
        std::string tool;
        std::string hash{};
    } digests[] = {{kMD5, "md5sum"}, {kSHA1, "sha1sum"}, {kTiger, "rhash --tiger"}};
    host.Type(kFile, path);
    // One script serves all three digests. Each pass picks the radio, creates, answers both boxes
    // and copies the hash field into its row; Run then plays it all in one opening.
    for (Digest& digest : digests) {
        host.Click(digest.radio)
            .Click(kCreate)
            .Answer(kContinue)
            .Answer(kOK)
            .Inspect([&digest](LWindow& window) { digest.hash = window.GetItemText(kHash); });
    }
    Run();
    for (const Digest& digest : digests) {
        // The path is single-quoted for the shell, and each tool prints the hash as its first
        // word.
        EXPECT_EQ(digest.hash, FirstWordOf(digest.tool + " '" + path + "'")) << digest.tool;
    }
}

}  // namespace
