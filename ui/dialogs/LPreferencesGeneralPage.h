#pragma once

#include "LPage.h"

#include <string>

// Layout of the "General" page of the preferences, 639 x 484 points.
void DlgGendlgGENERAL(LWindow& window, int x, int y, bool standardButtons);

// The defaults the encrypt and decrypt runs read: the cipher, where output goes and the
// extensions never compressed; and the way to the email settings and a test message. Shows the
// stored values when the window opens and stores them only on OK (the browse folder at once).
class LPreferencesGeneralPage : public LPropertyPage {
public:
    LPreferencesGeneralPage();

    void InitDialog() override;
    void RefreshControls() override;
    void Command(int id) override;
    bool EvOK() override;
    void EvHelp() override;

private:
    void BrowseFolder();
    void AddExtension();
    void RemoveExtensions();
    // The fixed folder's checks and the offer to create it; false keeps the window open.
    bool CheckFixedFolder(const std::string& folder);
    std::string IgnoreListText() const;
};
