/*
 * Builds a flat list of files from chosen files and folders for a progress dialog. Process walks
 * the items in order. ListItem appends a file directly, or lists a folder's entries and calls
 * Process again on them through a nested sub-process. The walk therefore goes depth first and the
 * files keep the order of the items. Stop requests are checked between steps and end the run with
 * LProcessResultStopped.
 */
#include "LFileSelectData.h"

#include "LFileStatus.h"
#include "LFolderIterator.h"
#include "LProcessInterfaceRecursiveSubProcess.h"

namespace {

// The entries of folder as paths; false when a stop was asked for while listing.
bool ListFolder(LProcessInterface& process, const std::string& folder,
                std::vector<std::string>& entries) {
    for (LFolderIterator it(folder); it.HasEntry(); it.Next()) {
        if (process.IsToStop()) {
            return false;
        }
        // Only the two navigation entries are skipped; hidden names such as ".profile" are kept.
        if (it.Name() != "." && it.Name() != "..") {
            entries.push_back(folder + "/" + it.Name());
        }
    }
    return true;
}

LProcessResult ListItem(LProcessInterface& process, const std::string& item, double fraction,
                        double share, std::vector<std::string>& files) {
    if (LFolderExists(item)) {
        std::vector<std::string> entries;
        if (!ListFolder(process, item, entries) || process.IsToStop()) {
            return LProcessResultStopped;
        }
        // A folder with no entries reaches Process with an empty list, which returns success and
        // adds nothing.
        LProcessInterfaceRecursiveSubProcess nested(process, fraction, share);
        LFileSelectData inner{&entries, &files};
        return Process(nested, inner);
    }
    if (process.IsToStop()) {
        return LProcessResultStopped;
    }
    files.push_back(item);
    return LProcessResultSuccess;
}

}  // namespace

LProcessResult Process(LProcessInterface& process, LFileSelectData& data) {
    const std::vector<std::string>& items = *data.items;
    if (items.empty()) {
        return LProcessResultSuccess;
    }
    process.SetStatus("Creating file list...", 0);
    // Each item gets an equal slice of the bar. With 4 items share is 0.25, and progress is set to
    // 0.25, 0.5, 0.75 and 1.0 as each one finishes.
    const double share = 1.0 / static_cast<double>(items.size());
    double fraction = 0.0;
    for (const std::string& item : items) {
        process.SetStatus(item.c_str(), 1);
        if (process.IsToStop()) {
            return LProcessResultStopped;
        }
        const LProcessResult result = ListItem(process, item, fraction, share, *data.files);
        if (result != LProcessResultSuccess) {
            return result;
        }
        if (process.IsToStop()) {
            return LProcessResultStopped;
        }
        fraction += share;
        process.SetProgress(fraction);
    }
    return LProcessResultSuccess;
}
