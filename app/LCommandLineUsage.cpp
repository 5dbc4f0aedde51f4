/*
 * Holds the --help usage text and answers the conventional help and version words before the
 * command language reads anything. A first word of --help, -h or -help prints the usage, and
 * --version prints the version. The exit status then depends on whether standard output could be
 * flushed. Any other first word, and an empty list, are left to the interpreter.
 */
#include "LCommandLineUsage.h"

#include "LExitStatus.h"
#include "LVersion.h"

#include <cstdio>
#include <cstring>

namespace {

// The raw string is printed as it stands with fputs, so its line breaks, column alignment and
// final newline reach standard output exactly as written.
constexpr const char kUsage[] =
    R"(Usage: zel WORD [OPERAND...] [WORD [OPERAND...]]...
       zel FILE...      decrypt the containers (.zel, .cry), in the window or on the terminal
       zel              open the window

Protects files with a password: encrypted containers, self-decrypting bundles,
encrypted email and file hashes. Words are case-insensitive; the result is one line
on standard output.

  -encrypt ITEM...           encrypt files and folders into one container
  -list FILE                 add the items listed in FILE, one a line
  -destination PATH          the container (.zel, or .app with -selfdecrypt), or the
                             folder a quiet decryption writes to
  -password TEXT             the password (other users see it in ps: prefer ZEL_PASSWORD)
  -alg blowfish|des          the cipher; Blowfish unless set (DES is weak)
  -compress                  zip the files inside the container first
  -selfdecrypt               make a self-decrypting bundle NAME.app
  -decrypt CONTAINER         decrypt a .zel or .cry file, asking its questions
  -quiet                     decrypt without questions, overwriting existing files
  -calculatehash ALG FILE    print the file's hash; ALG is md5, sha1 or tiger
  -checkhash ALG FILE HASH   compare the file's hash with HASH
  -email FILE...             send an encrypted email with the files attached
  -to ADDRESSES              the email's recipients (separated by , or ;)
  -subject TEXT              the email's subject (it travels unencrypted)
  -message FILE              the email's text, from FILE (- reads standard input)
  -send                      send the email without asking anything
  -emailsettings             set up the email settings and test the server
  -preferences               open the Preferences first
  -show, -exit               act on the main window
  -version, --version        print the version
  -testapi TEXT              answer "API Test OK [TEXT]."
  -installer                 record the installation and end
  --help, -h, -help          print this text

Environment:
  ZEL_PASSWORD     the password when -password is not given
  ZEL_TMPDIR       the folder for temporary files instead of /var/tmp
  ZEL_UI           gui or terminal: forces the windows or the terminal
  XDG_CONFIG_HOME  preferences in $XDG_CONFIG_HOME/zel/preferences.xml (~/.config)
  XDG_DATA_HOME    shared files in $XDG_DATA_HOME/QOR Software/Zel (~/.local/share)

Exit status:
  0    success
  1    the run failed (the reason is on standard error)
  2    a usage error (texts beginning with "Error.", "Command Not Specified.")
  3    finished, but some files were left out or could not be written
  130  stopped (Ctrl-C) or cancelled; 143 and 129 after SIGTERM and SIGHUP

See man zel, and the help pages in share/zel/help.
)";

// Matches word against each name exactly and with case, unlike the command words, which are
// compared with strcasecmp; so "-HELP" is not answered here.
bool IsOneOf(const char* word, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (std::strcmp(word, name) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

const char* LCommandLineUsage() {
    return kUsage;
}

bool LCommandLineAnswerConvention(const std::vector<const char*>& words, int& status) {
    // With no words there is nothing to answer: the result is false and status is left untouched.
    if (words.empty()) {
        return false;
    }
    // Only the first word counts, so "zel -decrypt F --help" is not answered here.
    if (IsOneOf(words[0], {"--help", "-h", "-help"})) {
        std::fputs(kUsage, stdout);
    } else if (IsOneOf(words[0], {"--version"})) {
        std::printf("%s\n", kLVersion);
    } else {
        return false;
    }
    // fflush fails when buffered output could not be written, which turns the exit status into a
    // failure even though the text was handed to stdio.
    status = std::fflush(stdout) == 0 ? LExitSuccess : LExitFailed;
    return true;
}
