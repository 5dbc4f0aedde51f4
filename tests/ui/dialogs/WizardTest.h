#pragma once

#include "LCommand.h"
#include "LEncryptWizard.h"
#include "LScriptedHost.h"
#include "LUIHost.h"
#include "LUserSettings.h"
#include "PrivateSettings.h"
#include "TestFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The encrypt wizard driven through the scripted host, with private settings and a folder of
// files to choose from. Every test must use up its script without a step out of place.
class WizardTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_THAT(host.Faults(), ::testing::IsEmpty());
        EXPECT_TRUE(host.ScriptDone());
    }

    // A file (and its folders) under the test folder; returns its path.
    std::string File(const std::string& relative, const std::string& text = "x") const {
        const std::string path = folder / relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
        return path;
    }
    std::string Folder(const std::string& relative) const {
        const std::string path = folder / relative;
        std::filesystem::create_directories(path);
        return path;
    }

    // Steps that add files through "Add File(s)..." and move on to the output page.
    void AddFilesAndGoToOutput(const std::vector<std::string>& paths) {
        host.Click(LEncryptSelectFilesPage::kAddFiles).Choose(paths).Click(kLCommandNext);
    }

    // The wizard's page now shown, through which its own controls are reached too.
    static LWindow& ShownPage(LWindow& wizard) {
        for (LWindow* page : wizard.Pages()) {
            if (page->IsVisible()) {
                return *page;
            }
        }
        return wizard;
    }

    static std::vector<std::string> Rows(LWindow& wizard) {
        const LWindow& page = ShownPage(wizard);
        std::vector<std::string> rows;
        for (int row = 0; row < page.ListGetCount(LEncryptSelectFilesPage::kList); ++row) {
            rows.push_back(page.ListGetText(LEncryptSelectFilesPage::kList, row, 0));
        }
        return rows;
    }

    // The boxes shown, as "CAPTION | MESSAGE".
    std::vector<std::string> Boxes() const {
        std::vector<std::string> shown;
        for (const LMessageBoxRequest& box : host.MessageBoxes()) {
            shown.push_back(box.caption + " | " + box.message);
        }
        return shown;
    }

    PrivateSettings settings;
    TestFolder folder;
    LScriptedHost host;
    LUIHostScope scope{host};
    LEncryptWizard wizard;
};
