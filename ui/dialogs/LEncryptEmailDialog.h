#pragma once

#include "LDialog.h"
#include "LEmailMessageFile.h"

#include <string>
#include <vector>

// Layout of the encrypt-email dialog, 540 x 646 points.
void DlgGendlgENCRYPTEMAIL(LWindow& window, int x, int y, bool standardButtons);

// Where the user writes an encrypted email: sender, recipients (with the recipients used
// before), subject, message text, the files to attach, the cipher and compression. OK checks
// the fields and writes the message text file (LEmailMessageFile.h) that the flow encrypts
// with the attachments and deletes afterwards. One object serves a whole flow: its initial
// attachments are listed on every opening and the last To, subject and message text are shown
// again; rows the user added and the cipher and compression choices start afresh.
class LEncryptEmailDialog : public LDialog {
public:
    // The controls, by the ids of the layout.
    enum Ids {
        kFrom = 101,
        kTo = 102,
        kSubject = 103,
        kBody = 104,
        kList = 105,
        kAdd = 106,
        kRemove = 107,
        kCipher = 108,
        kCipherLabel = 109,
        kCompress = 110,
    };

    explicit LEncryptEmailDialog(std::vector<std::string> initialAttachments);

    // Fills To, subject and message text as if kept from an earlier opening.
    void SetFields(const std::string& toText, const std::string& subjectText,
                   const std::string& bodyText);

    // What OK does after reading the controls, on the given values: the checks, the message
    // text file and the recipient history. Returns the refusal's text, or "" once the file is
    // written. The sender's text and the kept fields are set either way.
    std::string Submit(const LEmailMessageText& message, int cipher, bool compressFiles);

    // The sender as the dialog shows it: "Use account from your email client" while the
    // system's mail account is used, else the reply address of the email settings. False, with
    // the refusal's text in from, when that address is empty.
    static bool SenderText(std::string& from);

    const std::vector<std::string>& InitialAttachments() const { return initial; }
    const std::string& MessageFilePath() const { return messagePath; }
    const std::string& To() const { return to; }
    const std::string& Subject() const { return subject; }
    const std::string& Body() const { return body; }
    const std::vector<std::string>& Attachments() const { return attachments; }
    int Algorithm() const { return algorithm; }
    bool Compress() const { return compress; }

    void InitDialog() override;
    void Command(int id) override;
    bool EvOK() override;
    void EvHelp() override;

private:
    void AddFiles();
    void RemoveSelected();
    // Whether path is already a row, or lies inside a folder that is one.
    bool IsListed(const std::string& path) const;
    // The To box's list, or the stored history when the dialog was never shown.
    std::vector<std::string> RecipientsUsed() const;
    void StoreRecipients(const std::string& toText) const;

    std::vector<std::string> initial;
    std::string messagePath;
    std::string from;
    std::string to;
    std::string subject;
    std::string body;
    std::vector<std::string> attachments;
    int algorithm = 0;
    bool compress = false;
};
