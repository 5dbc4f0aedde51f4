#include "LWindowedProgram.h"

#include "LCommandLineRun.h"
#include "LInstanceHandOff.h"
#include "LInstanceServer.h"
#include "LQtHost.h"
#include "LQuitSignalWatcher.h"
#include "LStandardFolders.h"
#include "MainDialog.h"

#include <QApplication>
#include <QIcon>

#include <strings.h>

#include <algorithm>
#include <cstdio>

namespace {

bool HasExit(const std::vector<const char*>& words) {
    return std::any_of(words.begin(), words.end(),
                       [](const char* word) { return strcasecmp(word, "-exit") == 0; });
}

}  // namespace

int LWindowedProgram(const std::vector<const char*>& words,
                     const std::vector<std::string>& documents) {
    // A start without command words that finds the program running hands its request over.
    const bool mayHandOff = words.empty();
    if (mayHandOff && LInstanceHandOff(documents)) {
        return 0;
    }
    // Qt reads its own options out of the arguments it is given; the words are none of them.
    int argc = 1;
    char name[] = "zel";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    // Ties the windows to the desktop entry and its icon (Wayland finds them by this name).
    QGuiApplication::setDesktopFileName("zel");
    const std::string icon = LGetBundleFolder() + "/share/icons/hicolor/scalable/apps/zel.svg";
    QApplication::setWindowIcon(QIcon::fromTheme("zel", QIcon(QString::fromStdString(icon))));
    // Only the quit sequence ends the program: not a dialog closed while the window is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    LQtHost host;
    LUIHostScope scope(host);
    // Ending the application's loop also ends the loops of dialogs still open (a signal does
    // not wait for them): they close as cancelled.
    MainDialog main([](int status) { QCoreApplication::exit(status); });
    if (!main.Create()) {
        std::fputs("zel: the main window could not be made.\n", stderr);
        return 1;
    }
    // Declared after the window, so they go before it.
    LInstanceServer server;
    if (server.Listen(main) == LInstanceListen::OtherListens && mayHandOff &&
        LInstanceHandOff(documents)) {
        main.Dispose();
        return 0;
    }
    LQuitSignalWatcher watcher(main);
    if (!documents.empty()) {
        main.EvOpenDocuments(documents);
    }
    if (!words.empty()) {
        char result[kAPIResultSize] = "";
        const int answer =
            main.HandleAPICommand(static_cast<int>(words.size()), words.data(), result);
        const int status = LCommandLineReport(main, answer, result);
        // The words the channel answers itself (-version, -testapi) end the program with -exit
        // too, so that a script without a terminal can ask them.
        if (!main.QuitStatus() && HasExit(words)) {
            main.RequestQuit(status);
        }
    }
    main.FinishStartUp();
    // -exit may have ended the program already, before there was a loop to end.
    if (!main.QuitStatus()) {
        QApplication::exec();
    }
    server.Close();
    main.Dispose();
    return main.QuitStatus().value_or(0);
}
