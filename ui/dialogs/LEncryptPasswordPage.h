#pragma once

#include "LPage.h"
#include "LStrengthMeter.h"

#include <string>

// Layout of the encrypt wizard's password page, 684 x 323 points.
void DlgGendlgENCRYPTPASSWORD(LWindow& window, int x, int y, bool standardButtons);

// The password and its confirmation, rated by the strength meter while typed. Finish is
// enabled only while both are given and equal.
class LEncryptPasswordPage : public LWizardPage {
public:
    static constexpr int kIntro = 15600;
    static constexpr int kStrength = 15601;
    static constexpr int kPassword = 15602;
    static constexpr int kPasswordLabel = 15603;
    static constexpr int kConfirmation = 15604;
    static constexpr int kConfirmationLabel = 15605;
    static constexpr int kMatch = 15606;

    // The password field as last read (at most 259 bytes).
    const std::string& Password() const { return password; }

    void InitDialog() override;
    void Command(int id) override;
    void RefreshControls() override;
    bool EvOK() override;
    void EvHelp() override;

private:
    LStrengthMeter meter;
    std::string password;
};
