/*
 * Builds the about text by joining the version constant into a fixed description, and shows it in
 * an information message box titled "About Zel" over parent.
 */
#include "LAboutBox.h"

#include "LMessageBox.h"
#include "LVersion.h"

#include <string>

void LShowAboutBox(LWindow* parent) {
    const std::string text =
        std::string("ZEL Encryption Software, version ") + kLVersion +
        "\n\nProtects files with a password: encrypted containers (.zel) and self-decrypting "
        "bundles of files and folders, encrypted email, and MD5, SHA-1 and Tiger file "
        "hashes.\n\nAll rights reserved: no licence has been granted to copy, change or pass "
        "on this program.";
    LMessageBoxInfo(parent, text, "About Zel");
}
