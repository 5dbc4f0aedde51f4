/*
 * Tests how a running task is stopped from the terminal. HoldingRun writes a scratch file, reports
 * RUNNING and then works in small waiting steps until it finishes or is told to stop, removing the
 * file either way. Outcome turns the result, and whether the file was left behind, into a RESULT
 * line. The tests stop runs by Ctrl-C and by signals, with and without a progress window. They
 * also check what a second unheard Ctrl-C does and how the terminal process interface's waits end.
 */
#include "LProcessInterfaceTerminal.h"
#include "LProcessRunAsDialog.h"
#include "LSignalObject.h"
#include "LTerminalHost.h"
#include "LTerminalInterrupt.h"
#include "PtyChild.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A run that holds a temporary file until it is stopped, and removes it on the way out.
struct HoldingRun {
    std::string scratch;
};

LProcessResult Process(LProcessInterface& process, HoldingRun& run) {
    // The file exists before RUNNING is reported, so a later left=0 proves the run cleaned up.
    std::ofstream(run.scratch) << "partial";
    process.SetStatus("Encrypting...", 0);
    ChildReport("RUNNING");
    LProcessResult result = LProcessResultSuccess;
    // A thousand steps, each with a ProcessWait(20), keep the run going long enough for the test
    // to stop it; either IsToStop or a stopped wait ends it early.
    for (int step = 0; step < 1000; ++step) {
        process.SetProgress(step / 1000.0);
        if (process.IsToStop() || process.ProcessWait(20) == LProcessResultStopped) {
            result = LProcessResultStopped;
            break;
        }
    }
    // The file is removed on success and on stop alike.
    std::filesystem::remove(run.scratch);
    return result;
}

std::string Outcome(LProcessResult result, const std::string& scratch) {
    return "RESULT result=" + std::to_string(result) +
           " left=" + std::to_string(std::filesystem::exists(scratch));
}

}  // namespace

TEST(TerminalRun, CtrlCUnderAProgressWindowStopsTheRunWhichCleansUp) {
    TestFolder folder;
    const std::string scratch = folder / "partial.tmp";
    PtyChild child([&scratch] {
        LTerminalHost host;
        LUIHostScope scope(host);
        HoldingRun run{scratch};
        ChildReport(Outcome(ProcessRunAsDialog(nullptr, "Encrypting files", run), scratch));
        return 0;
    });
    ASSERT_TRUE(child.WaitFor("RUNNING"));
    // The progress line, drawn on stderr since stderr is the terminal.
    ASSERT_TRUE(child.WaitFor("% Encrypting..."));
    child.Type("\x03");
    // result=1 is the stopped result; left=0 shows the scratch file was removed.
    ASSERT_TRUE(child.WaitFor("RESULT result=1 left=0"));
    EXPECT_EQ(child.Finish(), 0);
}

TEST(TerminalRun, CtrlCStopsARunWithoutAWindowInTerminalMode) {
    TestFolder folder;
    const std::string scratch = folder / "partial.tmp";
    PtyChild child([&scratch] {
        LTerminalHost host;
        LUIHostScope scope(host);
        LProcessInterfaceTerminal process;
        HoldingRun run{scratch};
        const LProcessResult result = Process(process, run);
        // still reports IsToStop after the run, which must stay true once a Ctrl-C has been seen.
        ChildReport(Outcome(result, scratch) + " still=" + std::to_string(process.IsToStop()));
        return 0;
    });
    ASSERT_TRUE(child.WaitFor("RUNNING"));
    child.Type("\x03");
    ASSERT_TRUE(child.WaitFor("RESULT result=1 left=0 still=1"));
    EXPECT_EQ(child.Finish(), 0);
}

TEST(TerminalRun, StopSignalsStopARunWithoutAWindowAndSetTheExitStatus) {
    // The expected statuses follow the shell convention of 128 plus the signal number: 130 for
    // SIGINT (2), 143 for SIGTERM (15) and 129 for SIGHUP (1).
    struct Case {
        int signal;
        const char* result;
    } cases[] = {
        {SIGINT, "RESULT result=1 left=0 status=130"},
        {SIGTERM, "RESULT result=1 left=0 status=143"},
        {SIGHUP, "RESULT result=1 left=0 status=129"},
    };
    for (const Case& c : cases) {
        // Each signal gets its own folder and child, so no case can see another's file or stop
        // state.
        TestFolder folder;
        const std::string scratch = folder / "partial.tmp";
        PtyChild child([&scratch] {
            LTerminalHost host;
            LUIHostScope scope(host);
            LProcessInterfaceTerminal process;
            HoldingRun run{scratch};
            const LProcessResult result = Process(process, run);
            ChildReport(Outcome(result, scratch) +
                        " status=" + std::to_string(LTerminalInterrupt::StopStatus()));
            return 0;
        });
        ASSERT_TRUE(child.WaitFor("RUNNING")) << c.signal;
        child.Signal(c.signal);
        EXPECT_TRUE(child.WaitFor(c.result)) << c.signal << ": " << child.Rest();
        EXPECT_EQ(child.Finish(), 0);
    }
}

TEST(TerminalRun, ASecondCtrlCWithNobodyListeningEndsTheProgram) {
    PtyChild child([] {
        LTerminalHost host;
        ChildReport("IDLE");
        // Neither a run nor a prompt takes the first Ctrl-C: it stays pending.
        pollfd pending{LTerminalInterrupt::WakeFd(), POLLIN, 0};
        poll(&pending, 1, 10000);
        ChildReport("PENDING");
        // The second Ctrl-C ends the program here; a handler that only took it returns.
        pause();
        ChildReport("SURVIVED");
        return 0;
    });
    ASSERT_TRUE(child.WaitFor("IDLE"));
    child.Type("\x03");
    // Two signals sent at once may arrive as one: the second goes once the first is seen.
    ASSERT_TRUE(child.WaitFor("PENDING"));
    child.Type("\x03");
    // Finish gives -1 here rather than the 0 of a child that returned, and SURVIVED is never
    // printed.
    EXPECT_EQ(child.Finish(), -1);
    EXPECT_EQ(child.Output().find("SURVIVED"), std::string::npos);
}

TEST(TerminalRun, WithoutAWindowWaitsEndAsTheSilentOnesDoOrByCtrlC) {
    PtyChild child([] {
        LProcessInterfaceTerminal process;
        LSignalObject set;
        set.Set();
        LSignalObject never;
        std::string out = "RESULT";
        // The plain wait runs out and gives 0.
        out += " wait=" + std::to_string(process.ProcessWait(5));
        out += " set=" + std::to_string(process.ProcessWaitSignal(set.Ref(), 0));
        // A signal that is never set times out, giving 2.
        out += " timeout=" + std::to_string(process.ProcessWaitSignal(never.Ref(), 5));
        ChildReport("WAITING");
        // This wait has not ended by itself when WAITING is printed; the Ctrl-C ends it with the
        // stopped result 1.
        out += " forever=" + std::to_string(process.ProcessWaitSignal(never.Ref(), 0xFFFFFFFFu));
        LSignalObjectGroup group;
        group.Add(set.Ref());
        // After the stop, even a group whose signal is already set returns 1.
        out += " after=" + std::to_string(process.ProcessWaitSignalObjectGroup(group, 5));
        ChildReport(out);
        return 0;
    });
    ASSERT_TRUE(child.WaitFor("WAITING"));
    child.Type("\x03");
    // Once stopped, it stays stopped.
    ASSERT_TRUE(child.WaitFor("RESULT wait=0 set=0 timeout=2 forever=1 after=1"));
    EXPECT_EQ(child.Finish(), 0);
}
