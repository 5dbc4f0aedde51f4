#pragma once

#include "LDialog.h"
#include "LDigestProcess.h"

#include <string>
#include <vector>

// Layout of the "Hash validation" dialog, 540 x 292 points.
void DlgGendlgCHECKSUM(LWindow& window, int x, int y, bool standardButtons);

// The hash dialog: a file, one of three digests, and either its hash created (and offered for
// the clipboard) or checked against a hash the user typed. Each opening starts with MD5 and
// empty fields; only the folder last browsed is kept (Settings/LastValidateFolder).
class LChecksumDialog : public LDialog {
public:
    // The controls, by the ids of the layout.
    enum Ids {
        kHash = 101,
        kHashLabel = 102,
        kFile = 103,
        kFileLabel = 104,
        kBrowse = 105,
        kMD5 = 106,
        kSHA1 = 107,
        kTiger = 108,
        kValidate = 109,
        kCreate = 110,
    };

    LChecksumDialog();

    void InitDialog() override;
    void Command(int id) override;
    void EvHelp() override;
    // The first dropped path goes into the file field.
    void EvDropFiles(int id, const std::vector<std::string>& paths) override;

private:
    void Browse();
    void Create();
    void Validate();
    LDigestAlgorithm Algorithm() const;
    // The file field, checked: false (with the tip shown) when it is empty, missing or a folder,
    // or when it is large and the user does not go on. largeFileQuestion is the question asked.
    bool ReadFileField(std::string& path, const char* largeFileQuestion);
    // Runs the digest under a progress window; false when stopped, failed or unreadable (then
    // the reason was shown).
    bool RunDigest(const std::string& path, bool validate, LDigestProcess& run);
};

// Opens the hash dialog modally over parent (null: free-standing) until OK, Cancel or its close
// control.
void ShowChecksumDialog(LWindow* parent);
