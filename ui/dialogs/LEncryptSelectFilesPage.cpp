/*
 * Keeps the list of files and folders to encrypt and turns it into a file list on Next. The two
 * choosers and drops send each path through AddFile or AddFolderPath, which refuse rows already
 * covered. Every batch ends with Tidy, which removes rows that repeat another or lie inside a
 * listed folder. EvOK copies the rows into items, clears files and runs Process from
 * LFileSelectData under a progress dialog; items and files are what later pages read.
 */
#include "LEncryptSelectFilesPage.h"

#include "LCommand.h"
#include "LFileChooser.h"
#include "LFileSelectData.h"
#include "LFileStatus.h"
#include "LHelpTopics.h"
#include "LLayout.h"
#include "LMessageBox.h"
#include "LOpenHelpTopic.h"
#include "LPath.h"
#include "LProcessRunAsDialog.h"
#include "LUserSettings.h"

namespace {

// Notification id the list sends when it is edited; Command uses it to enable Remove from the
// current selection.
constexpr int kSelectionChanged = 1000;

// Whether row is a folder that holds path. Names are compared exactly: Linux tells "Notes"
// from "notes".
bool FolderHolds(const std::string& row, const std::string& path) {
    if (!LFolderExists(row)) {
        return false;
    }
    // The added slash stops a sibling with a longer name from matching: row "/home/a" gives prefix
    // "/home/a/", which holds "/home/a/b.txt" but not "/home/ab". The size test makes a path equal
    // to the prefix count as not held.
    const std::string prefix = row.ends_with('/') ? row : row + "/";
    return path.size() > prefix.size() && path.starts_with(prefix);
}

}  // namespace

void DlgGendlgENCSELECTFILES(LWindow& window, int x, int y, bool /*standardButtons*/) {
    LLayoutStaticText(window, -1, "Please add at least one file or folder.", LTextAlignment::Left,
                      {x + 18, y + 14, 648, 18});
    LLayoutListView(window, LEncryptSelectFilesPage::kList, {x + 18, y + 40, 648, 240});
    LLayoutPushButton(window, LEncryptSelectFilesPage::kAddFiles, "Add File(s)...",
                      {x + 18, y + 290, 212, 20});
    LLayoutPushButton(window, LEncryptSelectFilesPage::kAddFolder, "Add Folder...",
                      {x + 236, y + 290, 212, 20});
    LLayoutPushButton(window, LEncryptSelectFilesPage::kRemove, "Remove Selected",
                      {x + 454, y + 290, 212, 20});
}

void LEncryptSelectFilesPage::InitDialog() {
    ListSetColumns(kList, {{"Filename", 100, LListColumnText, true}}, nullptr);
    SetTooltips({
        {kList, "List of files and folders to encrypt"},
        {kAddFiles, "Add a file to the list to encrypt"},
        {kAddFolder, "Add a folder to the list to encrypt"},
        {kRemove, "Remove the select file/folder from the list to encrypt"},
    });
    NotifyOnEdit(kList, kSelectionChanged);
    AcceptDrops(kList);
    // Remove starts disabled because nothing is selected yet; kSelectionChanged enables it again.
    EnableItem(kRemove, false);
}

void LEncryptSelectFilesPage::RefreshControls() {
    EnableItem(kLCommandNext, ListGetCount(kList) > 0);
}

void LEncryptSelectFilesPage::Command(int id) {
    switch (id) {
        case kAddFiles:
            AddFiles();
            break;
        case kAddFolder:
            AddFolder();
            break;
        case kRemove:
            RemoveSelected();
            break;
        case kSelectionChanged:
            EnableItem(kRemove, ListGetSelectedCount(kList) > 0);
            break;
        default:
            break;
    }
}

void LEncryptSelectFilesPage::AddFiles() {
    std::string folder;
    // The chooser starts in the last folder used, or in the documents folder the first time. The
    // folder is stored back only after a choice that was not cancelled.
    LUserSettingGet("Settings", "LastFolder", LDocumentsFolder().c_str(), folder);
    std::vector<std::string> chosen;
    if (!LFileChooseOpenMultiple(&TopLevel(), chosen, "Select file(s)", folder, {kLFilterAllFiles},
                                 "")) {
        return;
    }
    for (const std::string& path : chosen) {
        AddFile(path);
    }
    LUserSettingSet("Settings", "LastFolder", folder);
    Tidy();
}

void LEncryptSelectFilesPage::AddFile(const std::string& path) {
    const std::string name = LPathGetFileName(path);
    const int count = ListGetCount(kList);
    // For each row the name check comes before the folder check. A file named like any listed row
    // is refused with a message, while a file inside a listed folder is dropped silently.
    for (int row = 0; row < count; ++row) {
        const std::string listed = ListGetText(kList, row, 0);
        // Only names are compared: "/a/report.txt" is refused when "/b/report.txt" is listed,
        // though the paths differ.
        if (LPathGetFileName(listed) == name) {
            LMessageBoxInfo(&TopLevel(), "A file of that name has already been added.",
                            "Duplicate filename");
            return;
        }
        if (FolderHolds(listed, path)) {
            return;
        }
    }
    ListAddRow(kList, path);
}

void LEncryptSelectFilesPage::AddFolder() {
    std::string folder;
    LUserSettingGet("Settings", "LastFolder", "", folder);
    if (!LFolderChoose(&TopLevel(), folder, "Select the folder or drive to backup") ||
        folder.empty()) {
        return;
    }
    AddFolderPath(folder);
    LUserSettingSet("Settings", "LastFolder", folder);
    // Tidy then removes older rows that the new folder holds, e.g. a listed "/d/x.txt" after "/d"
    // was added.
    Tidy();
}

void LEncryptSelectFilesPage::AddFolderPath(const std::string& path) {
    const int count = ListGetCount(kList);
    for (int row = 0; row < count; ++row) {
        const std::string listed = ListGetText(kList, row, 0);
        // A folder equal to a row, or inside a listed folder, is not added. A listed folder inside
        // the new one stays until Tidy removes it.
        if (listed == path || FolderHolds(listed, path)) {
            return;
        }
    }
    ListAddRow(kList, path);
}

void LEncryptSelectFilesPage::EvDropFiles(int /*id*/, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        // Each dropped path goes to the folder rule or the file rule according to what it is on
        // disk now.
        if (LFolderExists(path)) {
            AddFolderPath(path);
        } else {
            AddFile(path);
        }
    }
    Tidy();
}

void LEncryptSelectFilesPage::Tidy() {
    int row = 0;
    // The count is read on every pass because removing a row shifts later rows down. row advances
    // only when nothing was removed, so the row moved into its place is checked too.
    while (row < ListGetCount(kList)) {
        const std::string text = ListGetText(kList, row, 0);
        const int count = ListGetCount(kList);
        bool covered = false;
        for (int other = 0; other < count && !covered; ++other) {
            if (other != row) {
                const std::string listed = ListGetText(kList, other, 0);
                covered = listed == text || FolderHolds(listed, text);
            }
        }
        if (covered) {
            ListRemoveRow(kList, row);
        } else {
            ++row;
        }
    }
}

void LEncryptSelectFilesPage::RemoveSelected() {
    // Walks from the end so that removing a row never shifts a row still to be checked.
    for (int row = ListGetCount(kList) - 1; row >= 0; --row) {
        if (ListIsSelected(kList, row)) {
            ListRemoveRow(kList, row);
        }
    }
    EnableItem(kRemove, ListGetSelectedCount(kList) > 0);
}

std::vector<std::string> LEncryptSelectFilesPage::Rows() const {
    std::vector<std::string> rows;
    const int count = ListGetCount(kList);
    for (int row = 0; row < count; ++row) {
        rows.push_back(ListGetText(kList, row, 0));
    }
    return rows;
}

bool LEncryptSelectFilesPage::EvOK() {
    if (ListGetCount(kList) == 0) {
        LMessageBoxWarning(&TopLevel(), "Please specify at least one file or folder to encrypt");
        return false;
    }
    // items and files are rebuilt on every Next. Going back and returning therefore lists again
    // from the current rows instead of appending to the old result.
    items = Rows();
    files.clear();
    LFileSelectData data{&items, &files};
    // Any result but success, including a stop asked for in the progress dialog, keeps the page
    // open.
    if (ProcessRunAsDialog(&TopLevel(), "Preparing files...", data) != LProcessResultSuccess) {
        // The wizard's own Cancel stays shown and working: the user may give up here.
        ShowItem(kLCommandCancel, true);
        EnableItem(kLCommandCancel, true);
        RefreshControls();
        return false;
    }
    return true;
}

void LEncryptSelectFilesPage::EvHelp() {
    LOpenHelpTopic(LHelpTopic::kEncSelectFiles);
}
