// The program inside every self-decrypting bundle (NAME.app/AppRun): it
// restores the container that travels in Contents/Resources/target.zel of its
// own bundle, asking for the password on the terminal, into the folder that
// holds the bundle or the folder given as its argument (LSelfDecryptArguments).

#include "LCoreDumps.h"
#include "LCryptResult.h"
#include "LDecryptProcess.h"
#include "LPath.h"
#include "LProcessInterfaceTerminal.h"
#include "LSelfDecryptArguments.h"
#include "LSelfDecryptRelaunch.h"
#include "LStandardFolders.h"
#include "LTerminalHost.h"
#include "LTerminalInterrupt.h"
#include "LTerminalOutput.h"

#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

int Decrypt(const std::string& bundle, const std::string& destination) {
    LCryptData data;
    data.containerPath = LPathAppend(bundle, "Contents/Resources/target.zel");
    data.destination = destination;
    LProcessInterfaceTerminal process;
    LDecryptProcess run{&data};
    const LProcessResult result = Process(process, run);
    const LCryptResult said = LDecryptResult(result, data, kLSelfDecryptWording);
    if (result == LProcessResultSuccess) {
        for (const std::string& line : data.leftOut) {
            LTerminalWriteLine(STDERR_FILENO, line);
        }
    } else if (result == LProcessResultFailed && !data.errorText.empty()) {
        LTerminalWriteLine(STDERR_FILENO, data.errorText);
    }
    std::printf("%s\n", said.text.c_str());
    return said.status == LExitStopped ? LTerminalInterrupt::StopStatus() : said.status;
}

// A window opened for us closes when we end: leave the result readable until
// Enter.
void WaitForEnter() {
    std::FILE* terminal = std::fopen("/dev/tty", "r+");
    if (terminal != nullptr) {
        std::fputs("Press Enter to close.", terminal);
        std::fflush(terminal);
        std::fgetc(terminal);
        std::fclose(terminal);
    }
}

}  // namespace

int main(int argc, char** argv) {
    LDisableCoreDumps();
    std::string program = LGetBundleExeFile();
    std::string bundle = LPathGetFolder(program);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const LSelfDecryptArguments read = LSelfDecryptReadArguments(arguments, bundle);
    if (read.action == LSelfDecryptArguments::Action::Usage) {
        std::fputs(LSelfDecryptUsage(), stdout);
        return std::fflush(stdout) == 0 ? LExitSuccess : LExitFailed;
    }
    if (read.action == LSelfDecryptArguments::Action::Refuse) {
        std::fprintf(stderr, "%s\nAppRun --help shows how it is used.\n", read.refusal.c_str());
        return LExitUsage;
    }
    int status = 0;
    {
        LTerminalHost host;
        if (!host.HasTerminal() && !LSelfDecryptInOwnWindow()) {
            if (LSelfDecryptRelaunch(program, arguments)) {
                return 0;
            }
            std::fprintf(stderr, "There is no terminal to ask for the password on.\n");
            return LExitFailed;
        }
        LUIHostScope scope(host);
        status = Decrypt(bundle, read.destination);
    }
    std::fflush(stdout);
    if (LSelfDecryptInOwnWindow()) {
        WaitForEnter();
    }
    return status;
}
