/*
 * Builds the encrypt wizard's three pages in the order they are shown: selection, output,
 * password. Each AddPage call pairs a page with its size, title and layout function, and with a
 * heading and description.
 */
#include "LEncryptWizard.h"

LEncryptWizard::LEncryptWizard() : LWizardDialog("Encrypt Wizard") {
    AddPage(selectPage, {684, 322, "Select files to encrypt", 0, DlgGendlgENCSELECTFILES},
            "Select files or folders",
            "Select the files or folders you wish to encrypt. You may pick individual files or "
            "whole folders.",
            true);
    // The output page holds selectPage.Items(), which only the select page's EvOK fills, and that
    // runs before this page is reached.
    AddPage(outputPage, {684, 138, "Output options", 0, DlgGendlgENCRYPTEDOUTPUT},
            "Encrypted file destination",
            "Here you pick how the encryption is to be done and where the output file is to be "
            "saved",
            true);
    AddPage(passwordPage, {684, 323, "Password options", 0, DlgGendlgENCRYPTPASSWORD},
            "Password protection",
            "Here you can increase the security of the output file by setting a strong password",
            true);
}
