/*
 * LUIHostCurrent hands out the installed host when an LUIHostScope has set one, and otherwise a
 * built-in host that makes no windows and shows nothing. The scopes share the single installed
 * pointer: each one saves the previous value and puts it back when it ends. The base OpenURL
 * passes the URL to LOpenURL.
 */
#include "LUIHost.h"

#include "LOpenURL.h"
#include "LTiming.h"

#include <poll.h>

void LUIHost::OpenURL(const std::string& url) {
    LOpenURL(url.c_str());
}

namespace {

// Serves before any host is installed: nothing can be shown, so nothing is asked.
class LUIHostNone final : public LUIHost {
public:
    // Returns the same 1024 by 768 rectangle at the origin for every parent, so placement
    // arithmetic still has a nonzero area to work with.
    LRect ScreenArea(const LWindow*) override { return {0, 0, 1024, 768}; }
    bool CanAttachSheet(const LWindow&) override { return false; }
    bool CreateWindow(LWindow&, LWindow*, LWindowForm) override { return false; }
    void WindowChanged(LWindow&) override {}
    void ControlChanged(LWindow&, const LControl&) override {}
    void ShowWindow(LWindow&, bool) override {}
    void BringToFront(LWindow&) override {}
    void BringProgramForward(LWindow&) override {}
    bool IsCollapsed(const LWindow&) override { return false; }
    void SetFocus(LWindow&, const LControl&) override {}
    void RunModalLoop(LWindow&) override {}
    void EndModalLoop(LWindow&) override {}
    void DestroyWindow(LWindow&) override {}
    void BeginModalState(LWindow&) override {}
    void EndModalState(LWindow&) override {}
    void ShowBubbleTip(LWindow&, const LControl&, const std::string&, const std::string&) override {
    }
    void SetMenuBarEnabled(bool) override {}
    bool PumpEvents() override { return false; }
    LUIWaitResult WaitForEvent(unsigned int ms, int wakeFd) override {
        // With no descriptor it sleeps the whole interval and reports a timeout. With a
        // descriptor, a poll result of 0 (timed out) or -1 (failed) both map to TimedOut. Event is
        // never returned here.
        if (wakeFd < 0) {
            Sleep(ms);
            return LUIWaitResult::TimedOut;
        }
        pollfd member{wakeFd, POLLIN, 0};
        return poll(&member, 1, LPollTimeout(ms)) > 0 ? LUIWaitResult::Ready
                                                      : LUIWaitResult::TimedOut;
    }
    void SetTimer(LWindow&, int, unsigned int) override {}
    void KillTimer(LWindow&, int) override {}
    LMessageBoxAnswer ShowMessageBox(const LMessageBoxRequest& request) override {
        // The request's tick is carried back unchanged with the answer -1.
        return {-1, request.tick};
    }
    bool ShowChooser(const LChooserRequest&, LChooserAnswer&) override { return false; }
    void SetClipboardText(const std::string&) override {}
};

// Null until a scope installs a host.
LUIHost* installed = nullptr;

}  // namespace

LUIHost& LUIHostCurrent() {
    static LUIHostNone none;
    // The fallback is a function-local static, made on the first call.
    return installed != nullptr ? *installed : none;
}

// Scopes nest. They must end in the reverse order of their creation, or a later destructor
// restores a host that was already replaced.
LUIHostScope::LUIHostScope(LUIHost& host) : previous(installed) {
    installed = &host;
}

LUIHostScope::~LUIHostScope() {
    installed = previous;
}
