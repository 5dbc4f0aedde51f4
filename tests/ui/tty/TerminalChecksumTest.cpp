/*
 * Drives the checksum dialog on a terminal inside a pseudo-terminal child. The test leaves the
 * hash field empty, names a file holding "abc", picks SHA-1, and chooses "Create hash". It then
 * expects the calculated hash to be shown and, after OK, to remain in the hash field.
 */
#include "LChecksumDialog.h"
#include "LTerminalHost.h"
#include "PtyChild.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// The hash dialog as a terminal form; reports how it ended and the hash field it was left with.
int AskChecksum() {
    LTerminalHost host;
    LUIHostScope scope(host);
    LChecksumDialog dialog;
    const bool ok = dialog.DoModal(nullptr);
    // Item 101 is read as the hash field the dialog was left with.
    ChildReport("RESULT ok=" + std::to_string(ok) + " hash=" + dialog.GetItemText(101));
    return 0;
}

// The action menu appears both before and after the hash is created, so the test waits for it
// twice.
constexpr char kActions[] =
    "  1) OK\r\n  2) Cancel\r\n  3) Filename ...\r\n  4) Validate\r\n  5) Create hash\r\n"
    "  6) Change the answers\r\nChoose 1-6 [1]: ";

}  // namespace

TEST(TerminalChecksum, CreateFromTheFormFillsTheHashAndOKKeepsIt) {
    TestFolder folder;
    const std::string file = folder / "abc";
    std::ofstream(file) << "abc";
    // SHA-1 of the three bytes "abc", the content written to the file.
    const std::string sha1 = "a9993e364706816aba3e25717850c26c9cd0d89d";
    PtyChild child(AskChecksum);
    ASSERT_TRUE(child.WaitFor("Hash validation\r\n"));
    ASSERT_TRUE(child.WaitFor("Hash: "));
    // Return leaves the hash field empty, so Create fills it.
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("Filename: "));
    child.Type(file + "\n");
    ASSERT_TRUE(
        child.WaitFor("What type of hash are you validating:\r\n  1) MD5 hash\r\n  2) SHA-1 "
                      "hash\r\n  3) Tiger Tree hash\r\nChoose 1-3 [1]: "));
    child.Type("2\n");
    ASSERT_TRUE(child.WaitFor(kActions)) << child.Output();
    child.Type("5\n");
    ASSERT_TRUE(child.WaitFor("Hash Calculated\r\n"));
    ASSERT_TRUE(child.WaitFor(sha1 + "\r\n  1) Copy to Clipboard\r\n  2) OK\r\nChoose 1-2 [1]: "));
    child.Type("2\n");
    ASSERT_TRUE(child.WaitFor(kActions)) << child.Output();
    child.Type("1\n");
    ASSERT_TRUE(child.WaitFor("RESULT ok=1 hash=" + sha1));
}
