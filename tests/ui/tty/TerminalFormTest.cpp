#include "FormDialog.h"
#include "LTabView.h"
#include "LTerminalHost.h"
#include "LWizardDialog.h"
#include "PtyChild.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// The form dialog on the terminal; reports how it ended and the values it was left with.
int AskForm() {
    LTerminalHost host;
    LUIHostScope scope(host);
    FormDialog dialog;
    const bool ok = dialog.DoModal(nullptr);
    ChildReport("RESULT ok=" + std::to_string(ok) + " " + dialog.Values());
    return 0;
}

constexpr char kChooseAction[] = "Choose 1-3 [1]: ";
constexpr char kListPrompt[] = "Select rows by number and an action by letter, or Return: ";

// Waits for the prompts of the untouched form from first up to (not including) end, from the
// name (0) down to the list (7), and answers each with Return.
bool Keep(PtyChild& child, size_t first, size_t end = 8) {
    const char* const prompts[] = {
        "Name [Ann]: ",
        "Recipient [a@b.test]: ",
        "Body (Return keeps it; or type lines, then a line holding only \".\"):",
        "Secret: ",
        "Choose 1-2 [1]: ",
        "Use a proxy [y/N]: ",
        "Choose 1-2 [1]: ",
        kListPrompt};
    for (size_t i = first; i < end; ++i) {
        if (!child.WaitFor(prompts[i])) {
            return false;
        }
        child.Type("\n");
    }
    return true;
}

}  // namespace

TEST(TerminalForm, ReturnKeepsEveryValueAndOKRunsTheDialogsOwnCheck) {
    PtyChild child(AskForm);
    ASSERT_TRUE(child.WaitFor("Form Test\r\n"));
    ASSERT_TRUE(child.WaitFor("Name [Ann]: "));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("  1) a@b.test\r\n  2) c@d.test\r\nRecipient [a@b.test]: "));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("Body now:\r\n  Hello\r\n  there\r\n"));
    ASSERT_TRUE(
        child.WaitFor("Body (Return keeps it; or type lines, then a line holding only "
                      "\".\"):\r\n"));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("Secret: "));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("Speed:\r\n  1) Slow\r\n  2) Fast\r\nChoose 1-2 [1]: "));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("Use a proxy [y/N]: "));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("Cipher:\r\n  1) Blowfish\r\n  2) Des\r\nChoose 1-2 [1]: "));
    child.Type("\n");
    ASSERT_TRUE(
        child.WaitFor("Rows:\r\n  1) first.txt\r\n  2) second.txt\r\n  a) Add File...\r\n"
                      "  b) Remove Selected (not available)\r\n"));
    ASSERT_TRUE(child.WaitFor(kListPrompt));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("  1) OK\r\n  2) Cancel\r\n  3) Change the answers\r\n"));
    ASSERT_TRUE(child.WaitFor(kChooseAction));
    child.Type("\n");
    ASSERT_TRUE(
        child.WaitFor("RESULT ok=1 name=Ann to=a@b.test body=Hello|there secret= "
                      "speed=slow proxy=0: cipher=0 rows=first.txt,second.txt oks=1"));
    // The proxy host was disabled all along, so it was never asked.
    EXPECT_EQ(child.Output().find("Proxy host"), std::string::npos);
    EXPECT_EQ(child.Finish(), 0);
}

TEST(TerminalForm, EveryKindOfControlTakesANewAnswer) {
    TestFolder folder;
    const std::string added = folder / "added.txt";
    std::ofstream(added) << "x";
    PtyChild child(AskForm);
    ASSERT_TRUE(child.WaitFor("Name [Ann]: "));
    child.Type("Zed Smith\n");
    ASSERT_TRUE(child.WaitFor("Recipient [a@b.test]: "));
    child.Type("2\n");  // the second item of the list
    ASSERT_TRUE(child.WaitFor("a line holding only \".\"):\r\n"));
    child.Type("Line A\n\n.\n");
    ASSERT_TRUE(child.WaitFor("Secret: "));
    child.Type("s3cret words\n");
    ASSERT_TRUE(child.WaitFor("Choose 1-2 [1]: "));
    child.Type("fast\n");
    ASSERT_TRUE(child.WaitFor("Use a proxy [y/N]: "));
    child.Type("maybe\n");
    ASSERT_TRUE(child.WaitFor("Please answer y or n."));
    ASSERT_TRUE(child.WaitFor("Use a proxy [y/N]: "));
    child.Type("y\n");
    // Ticking it enabled the proxy host, which is asked next.
    ASSERT_TRUE(child.WaitFor("Proxy host: "));
    child.Type("proxy.test\n");
    ASSERT_TRUE(child.WaitFor("Choose 1-2 [1]: "));
    child.Type("3\n");
    ASSERT_TRUE(child.WaitFor("Please answer with a number from the list."));
    ASSERT_TRUE(child.WaitFor("Choose 1-2 [1]: "));
    child.Type("2\n");
    // Selecting a row enables "Remove Selected", which the same answer presses.
    ASSERT_TRUE(child.WaitFor(kListPrompt));
    child.Type("1 b\n");
    ASSERT_TRUE(
        child.WaitFor("Rows:\r\n  1) second.txt\r\n  a) Add File...\r\n"
                      "  b) Remove Selected (not available)\r\n"));
    ASSERT_TRUE(child.WaitFor(kListPrompt));
    child.Type("a\n");
    ASSERT_TRUE(child.WaitFor("Select file ["));
    child.Type(added + "\n");
    ASSERT_TRUE(child.WaitFor("  2) " + added + "\r\n"));
    ASSERT_TRUE(child.WaitFor(kListPrompt));
    child.Type("2\n");
    ASSERT_TRUE(child.WaitFor("* 2) " + added + "\r\n"));
    ASSERT_TRUE(child.WaitFor("  b) Remove Selected\r\n"));
    ASSERT_TRUE(child.WaitFor(kListPrompt));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor(kChooseAction));
    child.Type("ok\n");
    ASSERT_TRUE(
        child.WaitFor("RESULT ok=1 name=Zed Smith to=c@d.test body=Line A| "
                      "secret=s3cret words speed=fast proxy=1:proxy.test cipher=1 "
                      "rows=second.txt," +
                      added + " oks=1"));
    // Typed without echo: shown only in the child's report.
    EXPECT_EQ(child.Output().find("s3cret"), child.Output().find("secret=s3cret") + 7);
    EXPECT_EQ(child.Finish(), 0);
}

TEST(TerminalForm, AFieldRefusedByABubbleTipIsAskedAgainWithTheTipsText) {
    PtyChild child(AskForm);
    ASSERT_TRUE(child.WaitFor("Name [Ann]: "));
    child.Type("-\n");  // empties the field
    ASSERT_TRUE(Keep(child, 1));
    ASSERT_TRUE(child.WaitFor(kChooseAction));
    child.Type("1\n");
    ASSERT_TRUE(child.WaitFor("Name Required: Please enter a name.\r\nAny name will do.\r\n"));
    ASSERT_TRUE(child.WaitFor("Name: "));
    child.Type("Bob\n");
    ASSERT_TRUE(child.WaitFor(kChooseAction));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("RESULT ok=1 name=Bob to=a@b.test"));
    ASSERT_TRUE(child.WaitFor("oks=2"));
    EXPECT_EQ(child.Finish(), 0);
    // Only the refused field was asked again.
    const std::string& shown = child.Output();
    EXPECT_EQ(shown.find("Recipient", shown.find("Name Required")), std::string::npos);
}

// A refusal through a message box names no field: the box is shown and the whole form is
// asked again, with the answers given so far as its values.
TEST(TerminalForm, ARefusalThatNamesNoFieldAsksTheFormAgain) {
    PtyChild child(AskForm);
    ASSERT_TRUE(child.WaitFor("Name [Ann]: "));
    child.Type("box\n");
    ASSERT_TRUE(Keep(child, 1, 5));
    ASSERT_TRUE(child.WaitFor("Use a proxy [y/N]: "));
    child.Type("y\n");
    ASSERT_TRUE(child.WaitFor("Proxy host: "));
    child.Type("p.test\n");
    ASSERT_TRUE(Keep(child, 6));
    ASSERT_TRUE(child.WaitFor(kChooseAction));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("A name cannot be \"box\""));
    ASSERT_TRUE(child.WaitFor("Name [box]: "));
    child.Type("Eve\n");
    ASSERT_TRUE(Keep(child, 1, 5));
    ASSERT_TRUE(child.WaitFor("Use a proxy [Y/n]: "));
    child.Type("n\n");
    ASSERT_TRUE(Keep(child, 6));
    ASSERT_TRUE(child.WaitFor(kChooseAction));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("RESULT ok=1 name=Eve"));
    ASSERT_TRUE(child.WaitFor("proxy=0:p.test cipher=0 rows=first.txt,second.txt oks=2"));
    EXPECT_EQ(child.Finish(), 0);
    // Unticked the second time, the proxy host was passed over.
    const std::string& shown = child.Output();
    EXPECT_EQ(shown.find("Proxy host", shown.find("Name [box]")), std::string::npos);
}

// "Change the answers" goes through the fields again; the text of a multi-line edit also ends
// at the end of input.
TEST(TerminalForm, TheFieldsCanBeAnsweredAgainBeforeOK) {
    PtyChild child(AskForm);
    ASSERT_TRUE(Keep(child, 0));
    ASSERT_TRUE(child.WaitFor(kChooseAction));
    child.Type("3\n");
    ASSERT_TRUE(child.WaitFor("Name [Ann]: "));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("Recipient [a@b.test]: "));
    child.Type("x@y.test\n");
    ASSERT_TRUE(child.WaitFor("a line holding only \".\"):\r\n"));
    child.Type("only line\n");
    child.Type("\x04");
    ASSERT_TRUE(Keep(child, 3));
    ASSERT_TRUE(child.WaitFor(kChooseAction));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("RESULT ok=1 name=Ann to=x@y.test body=only line secret="));
    EXPECT_EQ(child.Finish(), 0);
}

TEST(TerminalForm, CancelCtrlCAndTheEndOfInputCancelTheDialog) {
    struct Case {
        const char* name;
        size_t kept;  // the prompts after the name answered with Return before the way out
        const char* prompt;
        const char* answer;
    };
    for (const Case& c : {Case{"Cancel", 8, kChooseAction, "2\n"},
                          Case{"Cancel by its title", 8, kChooseAction, "cancel\n"},
                          Case{"Ctrl-C at a field", 3, "Secret: ", "half\x03"},
                          Case{"Ctrl-C at the list", 7, kListPrompt, "\x03"},
                          Case{"end of input at a field", 5, "Use a proxy [y/N]: ", "\x04"}}) {
        SCOPED_TRACE(c.name);
        PtyChild child(AskForm);
        ASSERT_TRUE(child.WaitFor("Name [Ann]: "));
        child.Type("Zed\n");
        ASSERT_TRUE(Keep(child, 1, c.kept));
        ASSERT_TRUE(child.WaitFor(c.prompt));
        child.Type(c.answer);
        ASSERT_TRUE(child.WaitFor("RESULT ok=0 name=Zed"));
        ASSERT_TRUE(child.WaitFor("oks=0"));
        EXPECT_EQ(child.Finish(), 0);  // a Ctrl-C stopped the question, not the program
    }
}

namespace {

class NamedPage : public LWizardPage {
public:
    static void Layout(LWindow& window, int x, int y, bool /*standardButtons*/) {
        LLayoutStaticText(window, -1, "Answer:", LTextAlignment::Left, {x + 18, y + 14, 90, 18});
        LLayoutEditField(window, 1, x + 114, y + 14, 200);
    }
};

}  // namespace

// A wizard is a dialog of the model like any other: each page is asked with its heading, and
// its Next, Back and Finish are the buttons offered.
TEST(TerminalForm, AWizardIsWalkedPageByPage) {
    PtyChild child([] {
        LTerminalHost host;
        LUIHostScope scope(host);
        LWizardDialog wizard("Setup");
        NamedPage first;
        NamedPage second;
        const LDialogTemplate page{400, 100, "", 0, NamedPage::Layout};
        wizard.AddPage(first, page, "The first page", "", false);
        wizard.AddPage(second, page, "The second page", "", false);
        const bool ok = wizard.DoModal(nullptr);
        ChildReport("RESULT ok=" + std::to_string(ok) + " first=" + first.GetItemText(1) +
                    " second=" + second.GetItemText(1));
        return 0;
    });
    ASSERT_TRUE(child.WaitFor("Setup\r\nThe first page\r\nAnswer: "));
    child.Type("one\n");
    ASSERT_TRUE(child.WaitFor("  1) Next\r\n  2) Cancel\r\n  3) Change the answers\r\n"));
    ASSERT_TRUE(child.WaitFor("Choose 1-3 [1]: "));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("The second page\r\nAnswer: "));
    child.Type("two\n");
    ASSERT_TRUE(child.WaitFor("  1) Finish\r\n  2) Cancel\r\n  3) Back\r\n"));
    ASSERT_TRUE(child.WaitFor("Choose 1-4 [1]: "));
    child.Type("back\n");
    ASSERT_TRUE(child.WaitFor("The first page\r\nAnswer [one]: "));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("Choose 1-3 [1]: "));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("Answer [two]: "));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("Choose 1-4 [1]: "));
    child.Type("1\n");
    ASSERT_TRUE(child.WaitFor("RESULT ok=1 first=one second=two"));
    EXPECT_EQ(child.Finish(), 0);
}

namespace {

class RequiredPage : public LPropertyPage {
public:
    bool EvOK() override {
        if (GetItemText(1).empty()) {
            ShowBubbleTip(1, "An answer is needed.");
            return false;
        }
        return true;
    }
};

}  // namespace

// A property sheet's tabs are a choice like any other; a page that refuses OK is brought to
// the front and its field asked again.
TEST(TerminalForm, APropertySheetAsksItsTabsAndThePageThatRefuses) {
    PtyChild child([] {
        LTerminalHost host;
        LUIHostScope scope(host);
        LTabView sheet("Preferences");
        RequiredPage general;
        RequiredPage advanced;
        const LDialogTemplate page{400, 100, "", 0, NamedPage::Layout};
        sheet.AddPage(general, page, "General");
        sheet.AddPage(advanced, page, "Advanced");
        const bool ok = sheet.DoModal(nullptr);
        ChildReport("RESULT ok=" + std::to_string(ok) + " general=" + general.GetItemText(1) +
                    " advanced=" + advanced.GetItemText(1));
        return 0;
    });
    ASSERT_TRUE(child.WaitFor("Preferences\r\nPage:\r\n  1) General\r\n  2) Advanced\r\n"));
    ASSERT_TRUE(child.WaitFor("Choose 1-2 [1]: "));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("Answer: "));
    child.Type("g\n");
    ASSERT_TRUE(child.WaitFor("Choose 1-3 [1]: "));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("An answer is needed.\r\nAnswer: "));
    child.Type("a\n");
    ASSERT_TRUE(child.WaitFor("Choose 1-3 [1]: "));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("RESULT ok=1 general=g advanced=a"));
    EXPECT_EQ(child.Finish(), 0);
}

namespace {

// A list in a group box with its own button, and a folder field whose "..." button lies
// outside that box and fills the field.
class OutputDialog : public LDialog {
public:
    enum : int { kFolder = 1, kBrowse = 2, kRows = 3, kAddRow = 4 };

    OutputDialog() : LDialog(LDialogTemplate{440, 260, "Output", 0, &Layout}) {}

    static void Layout(LWindow& w, int x, int y, bool standardButtons) {
        LLayoutStaticText(w, -1, "Folder:", LTextAlignment::Left, {x + 18, y + 14, 90, 18});
        LLayoutEditField(w, kFolder, x + 114, y + 14, 260);
        LLayoutPushButton(w, kBrowse, "...", {x + 380, y + 14, 36, 20});
        LLayoutGroupBox(w, -1, "Files", {x + 10, y + 50, 420, 160});
        LLayoutListView(w, kRows, {x + 18, y + 70, 400, 100});
        LLayoutPushButton(w, kAddRow, "Add Row", {x + 18, y + 180, 150, 20});
        if (standardButtons) {
            LLayoutStandardButtons(w, x, y + 225, 440);
        }
    }

    void Command(int id) override {
        if (id == kBrowse) {
            SetItemText(kFolder, "/chosen");
        } else if (id == kAddRow) {
            ListAddRow(kRows, "row");
        }
    }
};

}  // namespace

// A button outside the list's group box is not the list's: it joins OK and Cancel, named by
// its label when its title is only signs, and pressing it comes back to the buttons.
TEST(TerminalForm, ButtonsBesideAListButOutsideItsBoxAreOfferedWithOK) {
    PtyChild child([] {
        LTerminalHost host;
        LUIHostScope scope(host);
        OutputDialog dialog;
        const bool ok = dialog.DoModal(nullptr);
        ChildReport("RESULT ok=" + std::to_string(ok) +
                    " folder=" + dialog.GetItemText(OutputDialog::kFolder) +
                    " rows=" + std::to_string(dialog.ListGetCount(OutputDialog::kRows)));
        return 0;
    });
    ASSERT_TRUE(child.WaitFor("Folder: "));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("Files:\r\n  (no rows)\r\n  a) Add Row\r\n"));
    ASSERT_TRUE(child.WaitFor(kListPrompt));
    child.Type("a\n");
    ASSERT_TRUE(child.WaitFor("  1) row\r\n"));
    ASSERT_TRUE(child.WaitFor(kListPrompt));
    child.Type("\n");
    ASSERT_TRUE(
        child.WaitFor("  1) OK\r\n  2) Cancel\r\n  3) Folder ...\r\n"
                      "  4) Change the answers\r\nChoose 1-4 [1]: "));
    child.Type("3\n");
    ASSERT_TRUE(
        child.WaitFor("  1) OK\r\n  2) Cancel\r\n  3) Folder ...\r\n"
                      "  4) Change the answers\r\nChoose 1-4 [1]: "));
    EXPECT_EQ(child.Output().find("Folder [/chosen]"), std::string::npos);
    child.Type("4\n");
    ASSERT_TRUE(child.WaitFor("Folder [/chosen]: "));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor(kListPrompt));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("Choose 1-4 [1]: "));
    child.Type("\n");
    ASSERT_TRUE(child.WaitFor("RESULT ok=1 folder=/chosen rows=1"));
    EXPECT_EQ(child.Finish(), 0);
}
