/*
 * Drives the email settings dialog through the scripted host over a private settings store, one
 * ShowEmailSettingsDialog call per queued script. Each test queues clicks, typing and inspections
 * on host before Show runs, then reads the stored keys with Stored, which gives "(none)" for a key
 * that holds nothing. Two helpers read the checked method radios and the enabled server controls,
 * so one assertion covers an enabling rule. The tests cover layout, help, the defaults taken on
 * first open, loading stored values, each refusal of OK and a full save with the password
 * enciphered.
 */
#include "EmailScriptedTest.h"
#include "LCommand.h"
#include "LEmailSettingsDialog.h"
#include "LSMTPPassword.h"

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using enum LEmailSettingsDialog::Ids;

class EmailSettingsDialog : public EmailScriptedTest {
protected:
    // No parent window. Returns true only when OK closed the dialog, and false after Escape.
    bool Show() { return ShowEmailSettingsDialog(nullptr); }

    // The radios are read in a fixed order, so the result compares equal to a case's list
    // whichever way they were clicked.
    static std::vector<int> CheckedRadios(const LWindow& w) {
        std::vector<int> checked;
        for (int id : {kUseSendMail, kUseSMTPHost, kSendDirect}) {
            if (w.IsChecked(id)) {
                checked.push_back(id);
            }
        }
        return checked;
    }

    static std::vector<int> EnabledServerControls(const LWindow& w) {
        std::vector<int> enabled;
        // Walks every id from kHost through kDownSend, so enabled controls come out in id order,
        // which the expected lists follow.
        for (int id = kHost; id <= kDownSend; ++id) {
            if (w.IsItemEnabled(id)) {
                enabled.push_back(id);
            }
        }
        return enabled;
    }
};

// A null text leaves that control's text unchecked, as for the help button.
TEST_F(EmailSettingsDialog, LaysOutEveryControl) {
    struct {
        int id;
        LControlKind kind;
        const char* text;
        LRect rect;
    } const controls[] = {
        {101, LControlKind::RadioButton, "Use sendmail unix default script", {30, 48, 658, 20}},
        {102,
         LControlKind::RadioButton,
         "Use SMTP to send email directly to the mail server",
         {30, 74, 658, 20}},
        {104, LControlKind::StaticText, "SMTP mail host:", {57, 102, 321, 18}},
        {103, LControlKind::EditField, "", {387, 100, 301, 0}},
        {105, LControlKind::CheckBox, "Server requires authentication", {57, 132, 631, 20}},
        {107, LControlKind::StaticText, "User Name:", {84, 160, 321, 18}},
        {106, LControlKind::EditField, "", {414, 158, 274, 0}},
        {109, LControlKind::StaticText, "Password:", {84, 192, 321, 18}},
        {108, LControlKind::PasswordField, "", {414, 190, 274, 0}},
        {110,
         LControlKind::CheckBox,
         "Use secure connection (SSL/TLS) if available",
         {57, 222, 631, 20}},
        {111,
         LControlKind::CheckBox,
         "If server is down, attempt to send directly",
         {57, 248, 631, 20}},
        {112,
         LControlKind::RadioButton,
         "Send directly to other side (work as own SMTP server)",
         {30, 274, 658, 20}},
        {114, LControlKind::StaticText, "Default reply email:", {30, 350, 321, 18}},
        {113, LControlKind::EditField, "", {360, 348, 328, 0}},
        {kLCommandHelp, LControlKind::PushButton, nullptr, {18, 394, 20, 20}},
        {kLCommandCancel, LControlKind::PushButton, "Cancel", {488, 394, 100, 20}},
        {kLCommandOK, LControlKind::PushButton, "OK", {602, 394, 100, 20}},
    };
    host.Inspect([&](LWindow& w) {
            EXPECT_EQ(w.GetTitle(), "Email Settings");
            EXPECT_EQ(w.Frame().width, 720);
            EXPECT_EQ(w.Frame().height, 430);
            for (const auto& expected : controls) {
                const LControl* control = w.FindControl(expected.id);
                // An ASSERT inside the lambda returns only from the lambda, so a missing control
                // skips the remaining checks while the script goes on to the Escape.
                ASSERT_NE(control, nullptr) << expected.id;
                EXPECT_EQ(control->kind, expected.kind) << expected.id;
                if (expected.text) {
                    EXPECT_EQ(control->text, expected.text) << expected.id;
                }
                EXPECT_EQ(control->rect, expected.rect) << expected.id;
            }
            // The group boxes have no listed ids, so they are found by kind. The check covers
            // their shared left edge and width and the order in which the window holds them.
            std::vector<std::string> groups;
            for (const LControl& control : w.Controls()) {
                if (control.kind == LControlKind::GroupBox) {
                    groups.push_back(control.text);
                    EXPECT_EQ(control.rect.x, 18);
                    EXPECT_EQ(control.rect.width, 682);
                }
            }
            EXPECT_THAT(groups, ElementsAre("Send Method", "Default Reply Email"));
        })
        .PressEscape();
    // Escape cancels, so Show returns false.
    EXPECT_FALSE(Show());
}

TEST_F(EmailSettingsDialog, HelpOpensItsOwnPageAndKeepsTheDialogOpen) {
    // Help does not close the dialog; the Escape after it does.
    host.Click(kLCommandHelp).PressEscape();
    EXPECT_FALSE(Show());
    EXPECT_THAT(host.URLs(), ElementsAre(::testing::EndsWith("/help/emailsettings.html")));
}

// With nothing stored, no method radio is checked and every server control is disabled.
TEST_F(EmailSettingsDialog, NothingStoredOpensWithNoMethodAndTakesTheDefaultsOnce) {
    host.Inspect([&](LWindow& w) {
            EXPECT_THAT(CheckedRadios(w), IsEmpty());
            EXPECT_EQ(w.GetItemText(kHost), "");
            EXPECT_EQ(w.GetItemText(kReplyTo), "");
            EXPECT_THAT(EnabledServerControls(w), IsEmpty());
        })
        .PressEscape();
    EXPECT_FALSE(Show());
    // Cancelling still records kEmailDefaultsSet as "1", with the host and reply address stored
    // empty, but it does not mark the settings as viewed.
    EXPECT_EQ(Stored(kEmailDefaultsSet), "1");
    EXPECT_EQ(Stored(kEmailSMTPHost), "");
    EXPECT_EQ(Stored(kEmailReplyTo), "");
    EXPECT_EQ(Stored(kEmailSetViewed), "(none)");

    // Taken once: what the user stores afterwards stays.
    Store(kEmailSMTPHost, "mail.zel.test");
    // kEmailDefaultsSet is already "1", so the defaults are not written again and the host stored
    // in between shows.
    host.Inspect([](LWindow& w) { EXPECT_EQ(w.GetItemText(kHost), "mail.zel.test"); })
        .PressEscape();
    EXPECT_FALSE(Show());
}

TEST_F(EmailSettingsDialog, ShowsTheStoredSettingsAndEnablesTheServerFieldsByMethod) {
    // Each case sets the three method flags. The checked radio shows the order in which they take
    // effect: send-direct over SMTP host, SMTP host over sendmail, and no radio when all three are
    // "0".
    struct {
        const char* sendDirect;
        const char* useSMTPHost;
        const char* useSendMail;
        std::vector<int> radios;
    } const cases[] = {
        {"1", "1", "1", {kSendDirect}},
        {"0", "1", "1", {kUseSMTPHost}},
        {"0", "0", "1", {kUseSendMail}},
        {"0", "0", "0", {}},
    };
    Store(kEmailDefaultsSet, "1");
    Store(kEmailSMTPHost, "smtp.zel.test:2525");
    Store(kEmailSMTPAuthOn, "0");
    Store(kEmailSMTPUserName, "me");
    // A plain value from an old version, and no enciphered one: shown as it is.
    Store(kEmailSMTPPassword, "plain words");
    Store(kEmailSMTPDownSend, "1");
    Store(kEmailUseSSL, "1");
    Store(kEmailReplyTo, "me@zel.test");
    for (const auto& c : cases) {
        Store(kEmailSendDirect, c.sendDirect);
        Store(kEmailUseSMTPHost, c.useSMTPHost);
        Store(kEmailUseSendMail, c.useSendMail);
        host.Inspect([&](LWindow& w) {
                EXPECT_EQ(CheckedRadios(w), c.radios) << c.sendDirect << c.useSMTPHost;
                EXPECT_EQ(w.GetItemText(kHost), "smtp.zel.test:2525");
                EXPECT_FALSE(w.IsChecked(kAuthOn));
                EXPECT_EQ(w.GetItemText(kUserName), "me");
                EXPECT_EQ(w.GetPasswordText(kPassword), "plain words");
                EXPECT_TRUE(w.IsChecked(kDownSend));
                EXPECT_TRUE(w.IsChecked(kUseSSL));
                EXPECT_EQ(w.GetItemText(kReplyTo), "me@zel.test");
            })
            .PressEscape();
        EXPECT_FALSE(Show());
    }

    // Every method flag is now "0", so the dialog opens with no method and the clicks below show
    // how each choice changes the enabled set.
    Store(kEmailSendDirect, "0");
    Store(kEmailUseSMTPHost, "0");
    host.Click(kUseSMTPHost)
        .Inspect([&](LWindow& w) {
            // Choosing SMTP enables the host, authentication, SSL and down-send controls. The user
            // name and password, with their labels, wait for the authentication box.
            EXPECT_THAT(EnabledServerControls(w),
                        ElementsAre(kHost, kHostLabel, kAuthOn, kUseSSL, kDownSend));
        })
        .Click(kAuthOn)
        .Inspect([&](LWindow& w) {
            EXPECT_THAT(EnabledServerControls(w),
                        ElementsAre(kHost, kHostLabel, kAuthOn, kUserName, kUserNameLabel,
                                    kPassword, kPasswordLabel, kUseSSL, kDownSend));
        })
        .Click(kSendDirect)
        .Inspect([&](LWindow& w) { EXPECT_THAT(EnabledServerControls(w), IsEmpty()); })
        .PressEscape();
    EXPECT_FALSE(Show());
    EXPECT_EQ(Stored(kEmailUseSMTPHost), "0") << "Cancel saves nothing";
}

// Each refusal of OK, in the order the checks run: the tip beside its field, nothing saved.
TEST_F(EmailSettingsDialog, RefusesIncompleteServerSettingsBesideTheField) {
    struct Case {
        const char* name;
        int method;
        const char* replyTo;
        const char* host;
        bool authOn;
        const char* user;
        const char* password;
        int field;
        const char* text;
        const char* title;
    };
    // Both server methods share this text for a missing reply address.
    const char* const kServerReply =
        "If you choose SMTP you must enter a valid reply-to address. Enter your email address.";
    // Each case fills in just enough to pass the checks before its own. The bad-address case has
    // an empty title, unlike the missing-address cases.
    const Case cases[] = {
        {"no reply address", kUseSMTPHost, "", "", false, "", "", kReplyTo, kServerReply,
         "Reply Email Required"},
        {"no reply address, direct", kSendDirect, "", "", false, "", "", kReplyTo, kServerReply,
         "Reply Email Required"},
        {"bad reply address", kSendDirect, "me@zel", "", false, "", "", kReplyTo,
         "Please enter a valid reply-to email address.", ""},
        {"no host", kUseSMTPHost, "me@zel.test", "", true, "", "", kHost,
         "If you choose SMTP you must enter an SMTP mail host.\nPlease contact your ISP if you "
         "don't know what your SMTP mail host is.",
         "Mail host required"},
        {"no user name", kUseSMTPHost, "me@zel.test", "smtp.zel.test", true, "", "", kUserName,
         "If your SMTP server requires authentication,\nyou must enter an SMTP username to "
         "connect to your server.",
         "User Name Required"},
        {"no password", kUseSMTPHost, "me@zel.test", "smtp.zel.test", true, "me", "", kPassword,
         "If your SMTP server requires authentication,\nyou must enter a valid SMTP password to "
         "connect to your server.",
         "Password Required"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is its own dialog session. The host and credentials are typed only for
        // SMTP-host cases.
        host.Click(c.method).Type(kReplyTo, c.replyTo);
        if (c.method == kUseSMTPHost) {
            host.Type(kHost, c.host);
            if (c.authOn) {
                host.Click(kAuthOn).Type(kUserName, c.user).Type(kPassword, c.password);
            }
        }
        // The inspection shows that OK was refused and the dialog stayed open. Escape then ends it
        // so Show can return.
        host.Click(kLCommandOK)
            .Inspect([](LWindow& w) { EXPECT_FALSE(w.IsEnded()); })
            .PressEscape();
        // host keeps the tips from earlier cases, so the count taken before this run picks out the
        // one tip it adds.
        const size_t tipsBefore = host.BubbleTips().size();
        EXPECT_FALSE(Show());
        ASSERT_EQ(host.BubbleTips().size(), tipsBefore + 1);
        const LScriptedHost::BubbleTip& tip = host.BubbleTips().back();
        EXPECT_EQ(tip.id, c.field);
        EXPECT_EQ(tip.text, c.text);
        EXPECT_EQ(tip.title, c.title);
        // Nothing is saved: these keys stay missing, except kEmailSMTPHost, which the first-open
        // defaults stored as empty.
        for (const char* key : {kEmailUseSMTPHost, kEmailSendDirect, kEmailSMTPHost,
                                kEmailSMTPPassword, kEmailSetViewed}) {
            EXPECT_EQ(Stored(key), key == kEmailSMTPHost ? "" : "(none)") << key;
        }
    }
}

// A full SMTP save writes every flag and field and marks the settings viewed. The password is
// stored enciphered instead of as typed.
TEST_F(EmailSettingsDialog, SavesEverySettingWithThePasswordEnciphered) {
    host.Click(kUseSMTPHost)
        .Type(kHost, "smtp.zel.test:587")
        .Click(kAuthOn)
        .Type(kUserName, "me")
        .Type(kPassword, "pass word")
        .Click(kUseSSL)
        .Click(kDownSend)
        .Type(kReplyTo, "me@zel.test")
        .Click(kLCommandOK);
    EXPECT_TRUE(Show());
    EXPECT_THAT(host.BubbleTips(), IsEmpty());
    const std::vector<std::pair<const char*, const char*>> expected = {
        {kEmailUseSendMail, "0"},  {kEmailUseSMTPHost, "1"},
        {kEmailSendDirect, "0"},   {kEmailSMTPHost, "smtp.zel.test:587"},
        {kEmailSMTPAuthOn, "1"},   {kEmailSMTPUserName, "me"},
        {kEmailSMTPDownSend, "1"}, {kEmailReplyTo, "me@zel.test"},
        {kEmailSetViewed, "1"},    {kEmailUseSSL, "1"},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(Stored(key), value) << key;
    }
    std::string password;
    // Reads the stored password by its key name and deciphers it in place, so it can be compared
    // with what was typed.
    LUserSettingGet(kEmailSection, "__SMTPPassword", "", password);
    EXPECT_EQ(password.size(), 24u) << "16 enciphered bytes as Base64";
    LDecipherSMTPPassword(password);
    EXPECT_EQ(password, "pass word");

    // Shown again as it was saved.
    host.Inspect([](LWindow& w) {
            EXPECT_TRUE(w.IsChecked(kUseSMTPHost));
            EXPECT_EQ(w.GetPasswordText(kPassword), "pass word");
        })
        .PressEscape();
    EXPECT_FALSE(Show());
}

// Under sendmail a bad reply address is refused. By then the method flags are already written,
// while the reply address and the viewed mark are not.
TEST_F(EmailSettingsDialog, SendMailWithABadReplyAddressStaysOpenWithTheMethodSaved) {
    host.Click(kUseSendMail)
        .Type(kReplyTo, "me@")
        .Click(kLCommandOK)
        .Inspect([](LWindow& w) {
            // These reads run while the dialog is still open, after the refused OK.
            EXPECT_FALSE(w.IsEnded());
            EXPECT_EQ(Stored(kEmailUseSendMail), "1");
            EXPECT_EQ(Stored(kEmailUseSMTPHost), "0");
            EXPECT_EQ(Stored(kEmailReplyTo), "");
            EXPECT_EQ(Stored(kEmailSetViewed), "(none)");
        })
        .Type(kReplyTo, "")
        .Click(kLCommandOK);
    // An empty reply address is accepted under sendmail, so the second OK closes the dialog.
    EXPECT_TRUE(Show());
    // Only one tip, for the first refusal.
    ASSERT_EQ(host.BubbleTips().size(), 1u);
    EXPECT_EQ(host.BubbleTips()[0].id, kReplyTo);
    EXPECT_EQ(host.BubbleTips()[0].text, "Please enter a valid reply-to email address.");
    EXPECT_EQ(host.BubbleTips()[0].title, "");
    EXPECT_EQ(Stored(kEmailSetViewed), "1");
    EXPECT_EQ(Stored(kEmailReplyTo), "");
}

}  // namespace
