/*
 * Hands the packed files to zip in steps, each adding the files of one working folder; the first
 * result other than success ends the run and is returned. LCompressionPackByGroups uses the
 * folders kept per group at classification, while LCompressionPackByItem derives them from the
 * chosen folder items, or else from a file's own folder.
 */
#include "LCompressionPack.h"

#include "LCompressionClassify.h"
#include "LFileStatus.h"
#include "LPath.h"
#include "LZipCommand.h"
#include "LZipFileAddProcess.h"

#include <map>
#include <vector>

namespace {

// The folder that holds each chosen folder: the folder items' roots, in item order.
std::vector<std::string> ItemRoots(const std::vector<std::string>& items) {
    std::vector<std::string> roots;
    for (const std::string& item : items) {
        if (!LFolderExists(item)) {
            continue;
        }
        // An item no longer than its top folder, such as "/Data", is its own root; a deeper one
        // takes what LPathGetFolder gives for it with its last character cut.
        if (item.size() <= LPathGetTopFolder(item).size()) {
            roots.push_back(item);
        } else {
            roots.push_back(LPathGetFolder(item.substr(0, item.size() - 1)));
        }
    }
    return roots;
}

// The first root the file lies in, else the file's own folder.
std::string WorkingFolderOf(const std::string& file, const std::vector<std::string>& roots) {
    for (const std::string& root : roots) {
        if (LCompressionInGroup(file, root) ||
            (!root.empty() && LPathIsSeparator(root.back()) && file.starts_with(root))) {
            return root;
        }
    }
    return LZipFileFolder(file);
}

}  // namespace

LProcessResult LCompressionPackByGroups(LProcessInterface& process, LCryptData& data) {
    for (const auto& [key, folder] : data.zipGroups) {
        LProcessZipFileAdd add{data.zipPath, folder, {}, {}};
        for (const std::string& file : data.zipFiles) {
            if (LCompressionInGroup(file, key)) {
                // Adding at the head lists each group's files in reverse collection order.
                add.entries.AddHead({file});
            }
        }
        LProcessResult result = Process(process, add);
        if (result != LProcessResultSuccess) {
            return result;
        }
    }
    return LProcessResultSuccess;
}

LProcessResult LCompressionPackByItem(LProcessInterface& process, LCryptData& data) {
    std::vector<std::string> roots = ItemRoots(data.items);
    // One step per working folder, in the order the folders first come up.
    std::vector<LProcessZipFileAdd> steps;
    std::map<std::string, size_t> stepOfFolder;
    for (const std::string& file : data.zipFiles) {
        std::string folder = WorkingFolderOf(file, roots);
        // A folder seen before keeps its step, so files under A, B, A give two steps, with step A
        // holding both A files.
        auto [found, isNew] = stepOfFolder.try_emplace(folder, steps.size());
        if (isNew) {
            steps.push_back(LProcessZipFileAdd{data.zipPath, folder, {}, {}});
        }
        // Adding at the tail keeps collection order within each step.
        steps[found->second].entries.AddTail({file});
    }
    for (LProcessZipFileAdd& step : steps) {
        LProcessResult result = Process(process, step);
        if (result != LProcessResultSuccess) {
            return result;
        }
    }
    return LProcessResultSuccess;
}
