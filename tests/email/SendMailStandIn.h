#pragma once

#include "TempEnvironment.h"
#include "TestFiles.h"
#include "TestFolder.h"

#include <sys/stat.h>
#include <unistd.h>
#include <string>

// A stand-in for the system's sendmail, first on PATH while it lives: it records its
// arguments, marks when it starts reading, records its whole input, marks that it read to the
// end, and exits with the status it was given.
class SendMailStandIn {
public:
    explicit SendMailStandIn(int status = 0, bool reads = true)
        : path("PATH", folder.Path() + ":/usr/bin:/bin") {
        WriteAll(
            folder / "sendmail",
            "#!/bin/sh\n"
            "printf '%s\\n' \"$@\" > '" +
                folder / "args" +
                "'\n"
                "touch '" +
                folder / "reading" + "'\n" +
                (reads ? "cat > '" + folder / "input" + "'\ntouch '" + folder / "finished" + "'\n"
                       : std::string()) +
                "exit " + std::to_string(status) + "\n");
        chmod((folder / "sendmail").c_str(), 0755);
    }

    std::string Arguments() const { return ReadAll(folder / "args"); }
    std::string Input() const { return ReadAll(folder / "input"); }
    bool Finished() const { return access((folder / "finished").c_str(), F_OK) == 0; }
    std::string Marker(const char* name) const { return folder / name; }

private:
    TestFolder folder;
    TempEnvironment path;
};
