#pragma once

#include "LPage.h"

#include <string>
#include <vector>

// Layout of the encrypt wizard's output page, 684 x 138 points.
void DlgGendlgENCRYPTEDOUTPUT(LWindow& window, int x, int y, bool standardButtons);

// Where the encrypted file goes and how it is made: the output path (".zel", or ".app" for a
// self-decrypting application), compression and the cipher. The path is proposed once, from
// the items chosen on the first page, when the page is first shown. Next checks the name,
// asks before overwriting a file or creating a missing folder, and makes sure the folder can
// be written.
class LEncryptOutputPage : public LWizardPage {
public:
    static constexpr int kPath = 14600;
    static constexpr int kPathLabel = 14601;
    static constexpr int kBrowse = 14602;
    static constexpr int kSelfDecrypt = 14603;
    static constexpr int kCompress = 14604;
    static constexpr int kCipher = 14605;
    static constexpr int kCipherLabel = 14606;

    // items: the chosen files and folders the proposal is made from (the select page's).
    explicit LEncryptOutputPage(const std::vector<std::string>& items);

    // The results once the page was accepted: the path with its extension (at most 259
    // bytes), the cipher (0 Blowfish, 1 Des) and compression.
    const std::string& OutputPath() const { return outputPath; }
    int Cipher() const { return cipher; }
    bool Compress() const { return compress; }

    void InitDialog() override;
    void Command(int id) override;
    bool EvOK() override;
    void EvHelp() override;

private:
    std::string Extension() const;
    void SelfDecryptToggled();
    void Browse();
    // Asks about an existing file and a missing folder, and tests the folder; false to stay.
    bool CheckDestination(const std::string& path);

    const std::vector<std::string>& items;
    std::string outputPath;
    int cipher = 0;
    bool compress = false;
};
