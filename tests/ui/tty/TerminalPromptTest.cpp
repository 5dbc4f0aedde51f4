/*
 * Drives the terminal prompts through a pseudo-terminal. Each test starts a child with PtyChild,
 * waits for the prompt text it prints, types keys as a user would and reads the RESULT line the
 * child reports. The password tests check that typed secrets never appear in the output and that
 * echo is on again afterwards. The question tests check numbered buttons, retries after bad
 * answers, Ctrl-C and the escaping of names.
 */
#include "LDecryptPasswordDialog.h"
#include "LEncryptPasswordDialog.h"
#include "LFileExistsQuestion.h"
#include "LTerminalHost.h"
#include "LUTF8.h"
#include "PtyChild.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <string>

namespace {

// Reads the terminal settings of stdin; a failed read counts as echo off.
bool EchoIsOn() {
    termios settings{};
    return tcgetattr(STDIN_FILENO, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
}

// The decrypt-password dialog on the terminal; reports whether it ended with OK, whether the
// password is the expected one and whether the echo is on again.
int AskDecryptPassword() {
    LTerminalHost host;
    LUIHostScope scope(host);
    LDecryptPasswordDialog dialog;
    const bool ok = dialog.DoModal(nullptr);
    // right only compares with the password the tests type, so the secret itself is never reported
    // back.
    ChildReport("RESULT ok=" + std::to_string(ok) +
                " right=" + std::to_string(dialog.Password() == "hunter22") +
                " echo=" + std::to_string(EchoIsOn()));
    return 0;
}

}  // namespace

TEST(TerminalPrompt, APasswordIsReadWithoutEcho) {
    PtyChild child(AskDecryptPassword);
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitFor("Enter Password"));
    ASSERT_TRUE(child.WaitFor("Password: "));
    child.Type("hunter22\n");
    ASSERT_TRUE(child.WaitFor("RESULT ok=1 right=1 echo=1"));
    // The typed password must not appear in anything the terminal showed, since it was read with
    // echo off.
    EXPECT_EQ(child.Output().find("hunter22"), std::string::npos);
    EXPECT_EQ(child.Finish(), 0);
}

TEST(TerminalPrompt, CtrlCAtThePasswordPromptCancelsAndTurnsTheEchoBackOn) {
    PtyChild child(AskDecryptPassword);
    ASSERT_TRUE(child.WaitFor("Password: "));
    child.Type("half");
    // Ctrl-C arrives as byte 3 on the pty, in the middle of a half-typed password.
    child.Type("\x03");
    ASSERT_TRUE(child.WaitFor("RESULT ok=0 right=0 echo=1"));
    EXPECT_EQ(child.Finish(), 0);  // the child was not killed by the Ctrl-C
}

TEST(TerminalPrompt, AnEmptyPasswordIsRefusedByTheDialogAndAskedAgain) {
    PtyChild child(AskDecryptPassword);
    ASSERT_TRUE(child.WaitFor("Password: "));
    // An empty line reaches EvOK, which shows the error and keeps the dialog open, so the prompt
    // comes again.
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("Empty passwords are not allowed."));
    ASSERT_TRUE(child.WaitFor("Password: "));
    child.Type("hunter22\n");
    ASSERT_TRUE(child.WaitFor("RESULT ok=1 right=1 echo=1"));
    EXPECT_EQ(child.Finish(), 0);
}

TEST(TerminalPrompt, TheEncryptionPasswordIsAskedTwiceWithItsStrengthUntilBothMatch) {
    PtyChild child([] {
        LTerminalHost host;
        LUIHostScope scope(host);
        LEncryptPasswordDialog dialog;
        const bool ok = dialog.DoModal(nullptr);
        ChildReport("RESULT ok=" + std::to_string(ok) + " password=" + dialog.Password());
        return 0;
    });
    ASSERT_TRUE(child.WaitFor("Password: "));
    child.Type("abc\n");
    // The strength of the first entry is shown before the confirmation is asked.
    ASSERT_TRUE(child.WaitFor("Strength: Weak"));
    ASSERT_TRUE(child.WaitFor("Confirm: "));
    child.Type("abd\n");
    // A mismatch starts over from the first password, not just from the confirmation.
    ASSERT_TRUE(child.WaitFor("Passwords do not match."));
    ASSERT_TRUE(child.WaitFor("Password: "));
    child.Type("c0rrect horse\n");
    ASSERT_TRUE(child.WaitFor("Strength: Strong"));
    ASSERT_TRUE(child.WaitFor("Confirm: "));
    child.Type("c0rrect horse\n");
    ASSERT_TRUE(child.WaitFor("RESULT ok=1 password=c0rrect horse"));
    EXPECT_EQ(child.Output().find("abd"), std::string::npos);  // typed without echo
    EXPECT_EQ(child.Finish(), 0);
}

TEST(TerminalPrompt, AThreeButtonQuestionListsItsButtonsAndAsksItsTickAfter) {
    PtyChild child([] {
        LTerminalHost host;
        LUIHostScope scope(host);
        bool tick = false;
        const int answer = LAskFileExists(nullptr, "a.txt", LFileExistsWording::DecryptRun, tick);
        ChildReport("RESULT answer=" + std::to_string(answer) + " tick=" + std::to_string(tick));
        return 0;
    });
    ASSERT_TRUE(child.WaitFor("File Exists"));
    ASSERT_TRUE(child.WaitFor("File \"a.txt\" already exists. Click 'Overwrite' to overwrite it."));
    ASSERT_TRUE(child.WaitFor("1) Overwrite"));
    ASSERT_TRUE(child.WaitFor("2) No"));
    ASSERT_TRUE(child.WaitFor("3) Cancel"));
    ASSERT_TRUE(child.WaitFor("Choose 1-3 [1]: "));
    child.Type("4\n");  // not a button: asked again
    ASSERT_TRUE(child.WaitFor("Choose 1-3 [1]: "));
    // A title typed in another case is accepted, as the answer tests also check.
    child.Type("no\n");
    // The tick is asked only once a button has been chosen.
    ASSERT_TRUE(child.WaitFor("Do this for each file or folder. [y/N]: "));
    child.Type("y\n");
    // The call's answer is not the button's index, No being index 1 here; 3 is what it gives for
    // No with the tick set.
    ASSERT_TRUE(child.WaitFor("RESULT answer=3 tick=1"));
    EXPECT_EQ(child.Finish(), 0);
}

// A name chosen by whoever made a container: shown raw it would erase the line, ring the bell
// and start lines of its own.
TEST(TerminalPrompt, ANameFromOutsideIsShownEscapedNeverRaw) {
    PtyChild child([] {
        LTerminalHost host;
        LUIHostScope scope(host);
        bool tick = false;
        LAskFileExists(nullptr, "x\x1b[2K\rfake\x07\nz\xff.txt", LFileExistsWording::DecryptRun,
                       tick);
        return 0;
    });
    // Each control byte and the stray 0xff byte show as a \xNN escape, and the rest of the name is
    // kept.
    ASSERT_TRUE(child.WaitFor("File \"x\\x1b[2K\\x0dfake\\x07\\x0az\\xff.txt\" already exists."));
    ASSERT_TRUE(child.WaitFor("Choose 1-3 [1]: "));
    child.Type("3\n");
    EXPECT_EQ(child.Finish(), 0);
    // None of the raw sequences may reach the terminal at all.
    for (const std::string raw : {"\x1b[2K", "\rfake", "\x07", "\nz", "\xff"}) {
        // The failure message escapes the sequence so that it can be read in the test log.
        EXPECT_EQ(child.Output().find(raw), std::string::npos) << LUTF8EscapeForDisplay(raw);
    }
}

TEST(TerminalPrompt, CtrlCAtAQuestionAnswersCancel) {
    PtyChild child([] {
        LTerminalHost host;
        LUIHostScope scope(host);
        bool tick = true;
        const int answer =
            LAskFileExists(nullptr, "b.txt", LFileExistsWording::ExtractArchive, tick);
        ChildReport("RESULT answer=" + std::to_string(answer) + " tick=" + std::to_string(tick));
        return 0;
    });
    ASSERT_TRUE(child.WaitFor("Choose 1-3 [1]: "));
    child.Type("\x03");
    // Ctrl-C gives the cancel answer, 2, and leaves the tick at its starting true.
    ASSERT_TRUE(child.WaitFor("RESULT answer=2 tick=1"));
    EXPECT_EQ(child.Finish(), 0);
}
