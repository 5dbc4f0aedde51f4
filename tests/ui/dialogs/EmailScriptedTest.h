#pragma once

#include "LEmailSettings.h"
#include "LScriptedHost.h"
#include "LUIHost.h"
#include "LUserSettings.h"
#include "LWindow.h"
#include "TempEnvironment.h"
#include "TestFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

// The email dialogs through the scripted host, over a private settings store. Every script
// must be used up without a step out of place.
class EmailScriptedTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_THAT(host.Faults(), ::testing::IsEmpty());
        EXPECT_TRUE(host.ScriptDone());
    }

    static void Store(const char* key, const std::string& value) {
        LUserSettingSet(kEmailSection, key, value);
    }
    // The stored text, or "(none)" when the key holds nothing.
    static std::string Stored(const char* key) {
        std::string value;
        return LUserSettingGet(kEmailSection, key, "(none)", value) ? value : "(none)";
    }

    TestFolder settings;
    TempEnvironment config{"XDG_CONFIG_HOME", settings.Path()};
    LScriptedHost host;
    LUIHostScope scope{host};
};
