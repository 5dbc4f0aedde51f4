/*
 * Captures the encryption wizard's three pages in turn: file selection, output options and
 * password. Each scene's widget function yields nothing unless the wizard is on that scene's page.
 * Each scene's last step registers the next scene and clicks Next, so the whole chain runs inside
 * the one DoModal call. The sample files sit in a temporary folder that SampleFiles removes after
 * the wizard returns.
 */
#include "LCommand.h"
#include "LEncryptWizard.h"
#include "LQtWindow.h"
#include "LScreenshots.h"

#include <QPushButton>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace {

using Widgets = LScreenshots::Widgets;

// A few files to list, in a private folder that goes when the scene ends.
class SampleFiles {
public:
    SampleFiles() {
        // mkdtemp rewrites the XXXXXX in place, giving a folder name that no other run shares.
        std::string pattern = "/tmp/zel-screenshots-XXXXXX";
        root = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        // Also makes Documents, so all three sample files have their parent folders.
        std::filesystem::create_directories(root + "/Documents/Holiday photos");
        for (const char* name : {"/Documents/Quarterly report.pdf", "/Documents/Budget 2026.xlsx",
                                 "/Documents/Holiday photos/beach.jpg"}) {
            // Each file gets a few bytes of content, so none of them is empty.
            std::ofstream(root + name) << "sample";
        }
    }
    ~SampleFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    SampleFiles(const SampleFiles&) = delete;
    SampleFiles& operator=(const SampleFiles&) = delete;

    // Joins the relative path under root with a slash: Path("Documents/x") gives root +
    // "/Documents/x".
    std::string Path(const std::string& relative) const { return root + "/" + relative; }

private:
    std::string root;
};

}  // namespace

void LScreenshotEncryptWizard(LScreenshots& studio) {
    SampleFiles files;
    LEncryptWizard wizard;
    LQtHost& host = studio.Host();
    auto onPage = [&host, &wizard](int page) {
        return [&host, &wizard, page] {
            return wizard.CurrentPage() == page ? Widgets{host.Window(wizard)} : Widgets{};
        };
    };
    auto next = [&host, &wizard] {
        // Clicks the real Next button, so the wizard advances just as it would on a user's click.
        static_cast<QPushButton*>(host.Widget(wizard, kLCommandNext))->click();
    };
    auto password = [&] {
        studio.WhenShown(
            "encrypt-wizard-password", onPage(2),
            [&] {
                studio.Type(wizard, LEncryptPasswordPage::kPassword, "Correct7horse");
                studio.Type(wizard, LEncryptPasswordPage::kConfirmation, "Correct7horse");
            },
            [&wizard] { wizard.Close(kLCommandCancel); });
        // The password scene is registered before Next is clicked, so it is waiting when page 2
        // shows.
        next();
    };
    auto output = [&] {
        studio.WhenShown(
            "encrypt-wizard-output", onPage(1),
            [&] {
                static_cast<QPushButton*>(host.Widget(wizard, LEncryptOutputPage::kCompress))
                    ->click();
            },
            password);
        next();
    };
    studio.WhenShown(
        "encrypt-wizard-select", onPage(0),
        [&] {
            // Drops two files and a folder on the list through the page that owns it, then selects
            // the second row.
            wizard.FindInputOwner(LEncryptSelectFilesPage::kList)
                ->UserDropFiles(LEncryptSelectFilesPage::kList,
                                {files.Path("Documents/Quarterly report.pdf"),
                                 files.Path("Documents/Budget 2026.xlsx"),
                                 files.Path("Documents/Holiday photos")});
            wizard.FindInputOwner(LEncryptSelectFilesPage::kList)
                ->UserSelectRows(LEncryptSelectFilesPage::kList, {1});
        },
        output);
    // Blocks until the password scene's last step cancels the wizard.
    wizard.DoModal(nullptr);
}
