#pragma once

#include "LPage.h"

#include <string>
#include <vector>

// Layout of the encrypt wizard's first page, 684 x 322 points.
void DlgGendlgENCSELECTFILES(LWindow& window, int x, int y, bool standardButtons);

// The files and folders to encrypt: added through two choosers or dropped onto the list, kept
// free of repeats and of rows inside a listed folder. Next lists every file below them under
// "Preparing files..."; the page is left only when that run succeeded.
class LEncryptSelectFilesPage : public LWizardPage {
public:
    static constexpr int kList = 13600;
    static constexpr int kAddFiles = 13601;
    static constexpr int kAddFolder = 13602;
    static constexpr int kRemove = 13603;

    // The rows as Next took them, in list order.
    const std::vector<std::string>& Items() const { return items; }
    // Every file below the items, as the file-list run found them.
    const std::vector<std::string>& Files() const { return files; }

    void InitDialog() override;
    void RefreshControls() override;
    void Command(int id) override;
    void EvDropFiles(int id, const std::vector<std::string>& paths) override;
    bool EvOK() override;
    void EvHelp() override;

private:
    void AddFiles();
    void AddFolder();
    // The add rules of one chosen file and one chosen folder.
    void AddFile(const std::string& path);
    void AddFolderPath(const std::string& path);
    void RemoveSelected();
    // Drops rows that repeat another row or lie inside a listed folder; of equal rows the last
    // stays.
    void Tidy();
    std::vector<std::string> Rows() const;

    std::vector<std::string> items;
    std::vector<std::string> files;
};
