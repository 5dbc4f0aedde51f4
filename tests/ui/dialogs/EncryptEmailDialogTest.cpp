/*
 * Exercises the encrypt-email dialog under the scripted host, with a private settings store and a
 * private temporary root from the shared fixture. A dialog object is built from its initial
 * attachment paths and shown with DoModal once per queued script. OK checks the fields, writes the
 * message text into the temporary root and updates the recipient history, while the refused and
 * cancelled runs tested here write nothing. Submit is called directly where only the written file
 * matters.
 */
#include "EmailDialogTest.h"
#include "LEncryptEmailDialog.h"
#include "TestFiles.h"

#include <sys/stat.h>

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;

namespace {

using enum LEncryptEmailDialog::Ids;

// Takes only the first column of each list row, the path shown.
std::vector<std::string> Rows(const LWindow& w) {
    std::vector<std::string> rows;
    for (const auto& row : w.FindControl(kList)->rows) {
        rows.push_back(row[0]);
    }
    return rows;
}

}  // namespace

class EncryptEmailDialog : public EmailDialogTest {};

TEST_F(EncryptEmailDialog, OpensWithTheSystemAccountTheHistoryAndTheInitialAttachments) {
    LUserSettingSet("Settings", "LastEmails", "c@d.test,\"e, f@g.test\"");
    // CryptoAlg 1 preselects the second cipher, which the inspection checks as selection 1.
    LUserSettingSet("Settings", "CryptoAlg", 1);
    LEncryptEmailDialog dialog({"/docs/a.txt", "", "/docs/a.txt"});
    host.Inspect([](LWindow& w) {
            EXPECT_EQ(w.GetTitle(), "Encrypt E-mail");
            EXPECT_EQ(w.Frame().width, 540);
            EXPECT_EQ(w.Frame().height, 646);
            EXPECT_EQ(w.GetItemText(kFrom), "Use account from your email client");
            EXPECT_FALSE(w.IsItemEnabled(kFrom));
            EXPECT_EQ(w.FindControl(kSubject)->emptyText, "Note: Subject will not be encrypted");
            EXPECT_EQ(w.FindControl(kTo)->items,
                      (std::vector<std::string>{"c@d.test", "e, f@g.test"}));
            // Initial attachments as given, without a duplicate check; empty ones left out.
            EXPECT_EQ(Rows(w), (std::vector<std::string>{"/docs/a.txt", "/docs/a.txt"}));
            EXPECT_EQ(w.FindControl(kList)->columns.at(0).title, "Filename");
            EXPECT_FALSE(w.IsItemEnabled(kRemove));
            EXPECT_EQ(w.FindControl(kCipher)->items, (std::vector<std::string>{"Blowfish", "Des"}));
            EXPECT_EQ(w.PopupGetSelection(kCipher), 1);
            EXPECT_FALSE(w.IsChecked(kCompress));
            EXPECT_EQ(w.FindControl(kList)->rect, (LRect{18, 332, 504, 160}));
            EXPECT_EQ(w.FindControl(kRemove)->rect, (LRect{273, 502, 249, 20}));
            EXPECT_EQ(w.FindControl(kCipher)->rect, (LRect{180, 544, 342, 0}));
            EXPECT_EQ(w.FindControl(kLCommandOK)->rect, (LRect{422, 610, 100, 20}));
            EXPECT_EQ(w.FindControl(kLCommandCancel)->rect, (LRect{308, 610, 100, 20}));
            EXPECT_EQ(w.FindControl(kTo)->tooltip,
                      "Email address of the person you are sending to");
            EXPECT_EQ(w.FindControl(kRemove)->tooltip,
                      "Remove the selected file from being attached to the email");
        })
        .Click(kLCommandHelp)
        .Click(kLCommandCancel);
    // Cancel returns false, and neither it nor Help creates anything in the temporary root.
    EXPECT_FALSE(dialog.DoModal(nullptr));
    EXPECT_THAT(host.URLs(), ElementsAre(EndsWith("/help/encryptemail.html")));
    EXPECT_THAT(TempNames(), IsEmpty());
}

TEST_F(EncryptEmailDialog, TheSenderComesFromTheReplyAddressWhenTheClientAccountIsOff) {
    // With UseMAPI off, the sender becomes the stored reply address.
    LUserSettingSet("Email", "UseMAPI", false);
    LEncryptEmailDialog dialog({});
    // Without a reply address the dialog refuses to open.
    EXPECT_FALSE(dialog.DoModal(nullptr));
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes()[0].caption, "Zel");
    EXPECT_EQ(host.MessageBoxes()[0].message,
              "Please specify \"From\" value in \"Default Reply Email\" field in Email Settings");

    // The same dialog object can be shown again once a reply address exists.
    LUserSettingSet("Email", "ReplyToEmail", "me@here.test");
    host.Inspect([](LWindow& w) {
            EXPECT_EQ(w.GetItemText(kFrom), "me@here.test");
            EXPECT_TRUE(w.IsItemEnabled(kFrom));
        })
        .Click(kLCommandCancel);
    EXPECT_FALSE(dialog.DoModal(nullptr));
}

TEST_F(EncryptEmailDialog, RefusesMissingOrBadFieldsAndWritesNothing) {
    struct Case {
        const char* to;
        const char* body;
        const char* message;
    };
    const Case cases[] = {
        {"", "Text", "Please specify \"To\" value"},
        {"a@b", "Text", "Please specify a valid \"To\" email address"},
        {"a@b.test, c", "Text", "Please specify a valid \"To\" email address"},
        {"a@b.test;c@d.test", "", "Please specify message body"},
    };
    LEncryptEmailDialog dialog({});
    for (const Case& c : cases) {
        // All four OK clicks happen in one DoModal session. Each refusal shows a box and keeps the
        // dialog open for the next case's typing.
        host.Type(kTo, c.to).Type(kBody, c.body).Click(kLCommandOK);
    }
    host.Inspect([](LWindow& w) { EXPECT_FALSE(w.IsEnded()); }).Click(kLCommandCancel);
    EXPECT_FALSE(dialog.DoModal(nullptr));
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        expected.push_back(c.message);
    }
    EXPECT_EQ(Messages(), expected);
    for (const LMessageBoxRequest& box : host.MessageBoxes()) {
        EXPECT_EQ(box.caption, "Zel");
        EXPECT_EQ(box.icon, LMessageBoxIcon::Stop);
    }
    // Refused submits leave the temporary root empty and write no recipient history.
    EXPECT_THAT(TempNames(), IsEmpty());
    std::string history;
    EXPECT_FALSE(LUserSettingGet("Settings", "LastEmails", "", history));
}

TEST_F(EncryptEmailDialog, OKWritesThePrivateMessageTextUnderTheFirstFreeNumber) {
    // message0.txt is already taken, so the dialog moves on to message1.txt and leaves the
    // existing file untouched.
    WriteAll(temp / "message0.txt", "someone else's");
    LEncryptEmailDialog dialog({"/docs/report.pdf", "/docs/pics"});
    host.Type(kTo, "a@b.test;c@d.test")
        .Type(kSubject, "Plans")
        .Type(kBody, "Line one\r\nLine two")
        .SelectItem(kCipher, 1)
        .Click(kCompress)
        .Click(kLCommandOK);
    ASSERT_TRUE(dialog.DoModal(nullptr));
    EXPECT_EQ(dialog.MessageFilePath(), temp / "message1.txt");
    // The text is a leading 0xFF byte, then From, To and Subject lines, a blank line, the body,
    // and the attachments by their last path part only.
    EXPECT_EQ(ReadAll(temp / "message1.txt"),
              "\xFF"
              "From:Use account from your email client\r\n"
              "To:a@b.test;c@d.test\r\n"
              "Subject:Plans\r\n\r\n"
              "Line one\r\nLine two\r\n\r\n"
              "Attached files:\r\nreport.pdf\r\npics\r\n");
    struct stat status {};
    ASSERT_EQ(stat(dialog.MessageFilePath().c_str(), &status), 0);
    // Only the owner may read or write the message file.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadAll(temp / "message0.txt"), "someone else's");
    // The accessors report the cipher and compression chosen, and the attachments by full path.
    EXPECT_EQ(dialog.Algorithm(), 1);
    EXPECT_TRUE(dialog.Compress());
    EXPECT_EQ(dialog.Attachments(), (std::vector<std::string>{"/docs/report.pdf", "/docs/pics"}));
}

TEST_F(EncryptEmailDialog, AMessageWithoutAttachmentsEndsAfterItsText) {
    LEncryptEmailDialog dialog({});
    // Submit returns an empty string on success. With no attachments the text ends with the blank
    // line after the body.
    EXPECT_EQ(dialog.Submit({"me", "a@b.test", "", "Hi", {}}, 0, false), "");
    EXPECT_EQ(ReadAll(dialog.MessageFilePath()),
              "\xFF"
              "From:me\r\nTo:a@b.test\r\nSubject:\r\n\r\nHi\r\n\r\n");
}

TEST_F(EncryptEmailDialog, TheNewestRecipientGoesFirstInTheHistoryWithoutRepeats) {
    LUserSettingSet("Settings", "LastEmails", "c@d.test,e@f.test");
    LEncryptEmailDialog dialog({});
    std::string history;
    host.Type(kTo, "a@b.test").Type(kBody, "One").Click(kLCommandOK);
    ASSERT_TRUE(dialog.DoModal(nullptr));
    LUserSettingGet("Settings", "LastEmails", "", history);
    EXPECT_EQ(history, "a@b.test,c@d.test,e@f.test");

    host.Inspect([](LWindow& w) {
            EXPECT_EQ(w.FindControl(kTo)->items,
                      (std::vector<std::string>{"a@b.test", "c@d.test", "e@f.test"}));
        })
        .Type(kTo, "c@d.test")
        .Click(kLCommandOK);
    ASSERT_TRUE(dialog.DoModal(nullptr));
    LUserSettingGet("Settings", "LastEmails", "", history);
    EXPECT_EQ(history, "c@d.test,a@b.test,e@f.test");
}

TEST_F(EncryptEmailDialog, AddsEachChosenFileOnceAndNothingInsideAListedFolder) {
    std::filesystem::create_directories(files / "Folder/inner");
    WriteAll(files / "Folder/inner/x.txt", "x");
    WriteAll(files / "b.txt", "b");
    const std::string folder = files / "Folder";
    LEncryptEmailDialog dialog({folder});
    // Repeats and empty paths are skipped, and so is anything under the listed folder. B.TXT
    // counts as a repeat of b.txt, so the comparison ignores case.
    host.Click(kAdd)
        .Choose({files / "b.txt", files / "B.TXT", "", folder + "/inner/x.txt", folder + "/inner"})
        .Click(kAdd)
        .Choose({files / "b.txt", files / "c.txt"})
        .Click(kAdd)
        .CancelChooser()
        .Inspect([&](LWindow& w) {
            EXPECT_EQ(Rows(w),
                      (std::vector<std::string>{folder, files / "b.txt", files / "c.txt"}));
        })
        .Click(kLCommandCancel);
    EXPECT_FALSE(dialog.DoModal(nullptr));
    // Three choosers were opened; the last was cancelled and changed nothing.
    ASSERT_EQ(host.Choosers().size(), 3u);
    EXPECT_EQ(host.Choosers()[0].prompt, "Select file(s)");
    // A listed name that is no folder does not swallow paths that begin with it.
    LEncryptEmailDialog plain({files / "b"});
    host.Click(kAdd)
        .Choose({files / "b/c.txt"})
        .Inspect([&](LWindow& w) {
            // Both paths stay listed.
            EXPECT_EQ(Rows(w), (std::vector<std::string>{files / "b", files / "b/c.txt"}));
        })
        .Click(kLCommandCancel);
    EXPECT_FALSE(plain.DoModal(nullptr));
}

TEST_F(EncryptEmailDialog, RemoveSelectedFollowsTheSelection) {
    // Remove deletes every selected row and clears the selection, so the button stays disabled
    // until a new selection is made.
    LEncryptEmailDialog dialog({"/a", "/b", "/c"});
    host.Inspect([](LWindow& w) { EXPECT_FALSE(w.IsItemEnabled(kRemove)); })
        .SelectRows(kList, {0, 2})
        .Inspect([](LWindow& w) { EXPECT_TRUE(w.IsItemEnabled(kRemove)); })
        .Click(kRemove)
        .Inspect([](LWindow& w) {
            EXPECT_EQ(Rows(w), (std::vector<std::string>{"/b"}));
            EXPECT_FALSE(w.IsItemEnabled(kRemove));
        })
        .SelectRows(kList, {0})
        .Click(kRemove)
        .Inspect([](LWindow& w) {
            EXPECT_THAT(Rows(w), IsEmpty());
            EXPECT_FALSE(w.IsItemEnabled(kRemove));
        })
        .Click(kLCommandCancel);
    EXPECT_FALSE(dialog.DoModal(nullptr));
}

TEST_F(EncryptEmailDialog, ReopensWithTheKeptFieldsAndOnlyTheInitialAttachments) {
    // After OK the dialog keeps To, Subject and the first 259 bytes of the body for its next
    // showing. The attachments go back to the initial list, and the cipher and compression go back
    // to their starting values.
    LEncryptEmailDialog dialog({"/docs/first.txt"});
    const std::string longBody(300, 'b');
    host.Type(kTo, "a@b.test")
        .Type(kSubject, "Again")
        .Type(kBody, longBody)
        .Click(kAdd)
        .Choose({"/docs/added.txt"})
        .SelectItem(kCipher, 1)
        .Click(kCompress)
        .Click(kLCommandOK);
    ASSERT_TRUE(dialog.DoModal(nullptr));
    // The file holds the whole text; the dialog keeps 259 bytes of it.
    EXPECT_THAT(ReadAll(dialog.MessageFilePath()), ::testing::HasSubstr(longBody + "\r\n"));
    host.Inspect([&](LWindow& w) {
            EXPECT_EQ(w.GetItemText(kTo), "a@b.test");
            EXPECT_EQ(w.GetItemText(kSubject), "Again");
            EXPECT_EQ(w.GetItemText(kBody), std::string(259, 'b'));
            EXPECT_EQ(Rows(w), (std::vector<std::string>{"/docs/first.txt"}));
            EXPECT_EQ(w.PopupGetSelection(kCipher), 0);
            EXPECT_FALSE(w.IsChecked(kCompress));
        })
        // The list still reports its selection after reopening.
        .SelectRows(kList, {0})
        .Inspect([](LWindow& w) { EXPECT_TRUE(w.IsItemEnabled(kRemove)); })
        .Click(kLCommandCancel);
    EXPECT_FALSE(dialog.DoModal(nullptr));
}

TEST_F(EncryptEmailDialog, AMessageTextThatCannotBeCreatedKeepsTheDialogOpen) {
    // A temporary root that does not exist makes the message file impossible to create. The dialog
    // shows one error box, stays open, and records no path.
    TempEnvironment missing("ZEL_TMPDIR", temp / "missing");
    LEncryptEmailDialog dialog({});
    host.Type(kTo, "a@b.test")
        .Type(kBody, "Text")
        .Click(kLCommandOK)
        .Inspect([](LWindow& w) { EXPECT_FALSE(w.IsEnded()); })
        .Click(kLCommandCancel);
    EXPECT_FALSE(dialog.DoModal(nullptr));
    EXPECT_THAT(Messages(), ElementsAre("Internal Error occured"));
    EXPECT_EQ(host.MessageBoxes()[0].caption, "Zel");
    EXPECT_TRUE(dialog.MessageFilePath().empty());
}

TEST_F(EncryptEmailDialog, TheMessageTextNeverGoesThroughALinkInItsPlace) {
    // A link planted under the first name, pointing where nothing is yet.
    std::filesystem::create_symlink(files / "planted.txt", temp / "message0.txt");
    WriteAll(temp / "message1.txt", "taken");
    LEncryptEmailDialog dialog({});
    EXPECT_EQ(dialog.Submit({"me", "a@b.test", "", "Hi", {}}, 0, false), "");
    EXPECT_EQ(dialog.MessageFilePath(), temp / "message2.txt");
    EXPECT_FALSE(std::filesystem::exists(files / "planted.txt"));
}
