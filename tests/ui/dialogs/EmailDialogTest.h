#pragma once

// What the encrypt-email tests share: a scripted host that must end with its script used up
// and no step out of place, private settings and a private temporary root.

#include "LCommand.h"
#include "LScriptedHost.h"
#include "LUIHost.h"
#include "LUserSettings.h"
#include "LWindow.h"
#include "TempEnvironment.h"
#include "TestFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A scripted host that can also press Cancel on the progress window of one title at its first
// event point, so a test stops exactly the run it means.
class StoppingHost : public LScriptedHost {
public:
    std::string stopIn;

    bool CreateWindow(LWindow& window, LWindow* parent, LWindowForm form) override {
        if (!stopIn.empty() && window.GetTitle() == stopIn) {
            CancelProgressAfter(1);
        }
        return LScriptedHost::CreateWindow(window, parent, form);
    }
};

class EmailDialogTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_THAT(host.Faults(), ::testing::IsEmpty());
        EXPECT_TRUE(host.ScriptDone());
    }

    // The names in the temporary root.
    std::vector<std::string> TempNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // The messages of the boxes shown, in order.
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const LMessageBoxRequest& box : host.MessageBoxes()) {
            messages.push_back(box.message);
        }
        return messages;
    }

    TestFolder settings;
    TestFolder temp;
    TestFolder files;
    TempEnvironment config{"XDG_CONFIG_HOME", settings.Path()};
    TempEnvironment root{"ZEL_TMPDIR", temp.Path()};
    StoppingHost host;
    LUIHostScope scope{host};
};
