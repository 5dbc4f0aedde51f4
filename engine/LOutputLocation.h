#pragma once

#include "LCryptData.h"
#include "LProcessResult.h"

#include <string>

class LWindow;

// Where the program puts what it writes, by "Crypto"/"OutputLocationType": asked for each
// time, beside the item (the first item encrypted, the container decrypted), or in the fixed
// folder "Crypto"/"OutputLocation". Every reader of the setting goes through this file.
enum class LOutputLocation {
    Ask = 0,
    BesideItem = 1,
    FixedFolder = 2,
    Other,  // a stored value the program does not know; each function says what it means there
};

LOutputLocation LOutputLocationSetting();

// The decryption destination the setting gives for the container: its folder, or the fixed
// folder. With Ask it is "" (the caller asks), unless asking is not allowed (a quiet
// decryption): then it is the container's folder too. With Other it is "" (the run asks).
std::string LOutputDestination(const std::string& containerPath, bool mayAsk);

// Asks for the decryption destination with the folder chooser, starting in, and remembering,
// "Crypto"/"LastOutputFolder". False when the chooser was cancelled.
bool LOutputAskDestination(LWindow* parent, std::string& destination);

// The container path of a command-line encryption without a named output: beside the first
// item, in the fixed folder (also for Other) with the item's name and extension, or chosen
// with the save chooser (starting in, and remembering, "Crypto"/"LastFolder"). False when
// cancelled.
bool LOutputContainerPathForItem(const std::string& firstItem, const std::string& extension,
                                 std::string& path);

// Settles data.containerPath inside the encryption run: an empty path, or a bare name with
// Ask or BesideItem, is asked for with the save chooser, starting in "Crypto"/"LastFolder"
// (which then remembers the chosen folder); a bare name with FixedFolder goes into the fixed
// folder; any other path (and a bare name with Other) stays. The result is made absolute. Stopped
// when the chooser is cancelled.
LProcessResult LOutputPathSettle(LCryptData& data, LOutputLocation location);

// What the run produces at the container path.
enum class LOutputKind {
    Container,      // a ".zel" container
    SelfDecrypting  // a self-decrypting bundle (".app")
};

// An ".app" path (any case) makes a self-decrypting bundle; any other path gets the extension
// ".zel" in place of its own.
LOutputKind LOutputPathKind(std::string& containerPath);
