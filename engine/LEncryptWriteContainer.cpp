/*
 * Writes the whole container through one Writer. The constructor sorts entryFiles into top-level
 * files and files per listed folder, keeping their order. Run writes the header, then the
 * top-level files, then each folder entry followed by its files, and last the count of stored
 * files. One content stream is keyed once and fed the files in that same order, while counters in
 * data record done, failed and left-out items.
 */
#include "LEncryptWriteContainer.h"

#include "LContainerHeader.h"
#include "LContainerWriter.h"
#include "LEncryptFile.h"
#include "LPath.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr const char* kWriteFailed = "Could not write encrypted file.";

class Writer {
public:
    Writer(LProcessInterface& processRun, LCryptData& job, LWriteFileRef& container)
        : process(processRun), data(job), output(container) {
        // weight is 1 over the number of entry files, for example 0.25 for four; with none it
        // stays 0 and nothing is divided by zero.
        if (!data.entryFiles.empty()) {
            weight = 1.0 / static_cast<double>(data.entryFiles.size());
        }
        std::unordered_set<std::string> folderPaths;
        for (const LCryptFSFolder& folder : data.folders) {
            folderPaths.insert(folder.path);
        }
        // The files of each folder, and those of none, in entryFiles order.
        for (size_t i = 0; i < data.entryFiles.size(); ++i) {
            std::string parent = LPathGetFolder(data.entryFiles[i]);
            // Only a file whose parent is exactly a listed folder path joins that folder; files
            // anywhere else, those in deeper folders not listed included, are written at top
            // level.
            if (folderPaths.contains(parent)) {
                byFolder[parent].push_back(i);
            } else {
                topLevel.push_back(i);
            }
        }
    }

    LProcessResult Run() {
        if (!LContainerWriteHeader(output, data.algorithm, data.password.c_str())) {
            return Failed();
        }
        // Keyed once: the key schedule would otherwise dominate a tree of small files.
        LEncryptStream content(WritingOrder(),
                               LContentCipher(data.algorithm, data.password.c_str()));
        // stream points at a local of Run, so File may only run inside Run; WritingOrder must list
        // files in the exact order Files and Folder reach them, since the stream reads them in
        // that order.
        stream = &content;
        LProcessResult result = Files(topLevel);
        for (auto folder = data.folders.begin();
             result == LProcessResultSuccess && folder != data.folders.end(); ++folder) {
            // byFolder[] creates an empty list for a folder without files, so that folder is still
            // written as an entry.
            result = Folder(*folder, byFolder[folder->path]);
        }
        if (result != LProcessResultSuccess) {
            return result;
        }
        // The count is written last and covers only files stored whole or in part; unreadable
        // files are not in it.
        return LContainerWriteFileCount(output, fileCount) ? LProcessResultSuccess : Failed();
    }

private:
    // The files in the order their entries are written, so that they are read in that order.
    std::vector<std::string> WritingOrder() {
        std::vector<std::string> order;
        order.reserve(data.entryFiles.size());
        for (size_t index : topLevel) {
            order.push_back(data.entryFiles[index]);
        }
        for (const LCryptFSFolder& folder : data.folders) {
            for (size_t index : byFolder[folder.path]) {
                order.push_back(data.entryFiles[index]);
            }
        }
        return order;
    }

    LProcessResult Folder(const LCryptFSFolder& folder, const std::vector<size_t>& files) {
        if (process.IsToStop()) {
            return LProcessResultStopped;
        }
        if (!LContainerWriteFolderEntry(output, folder.name)) {
            return Failed();
        }
        ++data.doneCount;
        return Files(files);
    }

    LProcessResult Files(const std::vector<size_t>& files) {
        for (size_t index : files) {
            if (process.IsToStop()) {
                return LProcessResultStopped;
            }
            LProcessResult result = File(data.entryFiles[index]);
            if (result != LProcessResultSuccess) {
                return result;
            }
        }
        return LProcessResultSuccess;
    }

    LProcessResult File(const std::string& path) {
        LEncryptFileResult written =
            EncryptFile(process, path.c_str(), progress, weight, output, *stream);
        process.SetProgress(progress);
        switch (written) {
            case LEncryptFileWritten:
                ++fileCount;
                // A file at data.zipPath is stored and counted in fileCount but not in doneCount.
                data.doneCount += path == data.zipPath ? 0 : 1;
                return LProcessResultSuccess;
            // A partly read file is stored with what was read and counts as both done and failed,
            // so the run goes on.
            case LEncryptFileIncomplete:
                ++fileCount;
                ++data.doneCount;
                ++data.failedCount;
                data.leftOut.push_back(path +
                                       ": could be read only in part; what was read is stored");
                return LProcessResultSuccess;
            // An unreadable file is skipped without ending the run; WriteAndPlace later fails a
            // run in which nothing was done and something failed.
            case LEncryptFileUnreadable:
                ++data.failedCount;
                data.leftOut.push_back(path + ": could not be read; left out");
                return LProcessResultSuccess;
            case LEncryptFileStopped:
                return LProcessResultStopped;
            case LEncryptFileWriteFailed:
                break;
        }
        return Failed();
    }

    LProcessResult Failed() {
        data.errorText = kWriteFailed;
        return LProcessResultFailed;
    }

    LProcessInterface& process;
    LCryptData& data;
    LWriteFileRef& output;
    std::vector<size_t> topLevel;
    std::unordered_map<std::string, std::vector<size_t>> byFolder;
    LEncryptStream* stream = nullptr;
    double progress = 0;
    double weight = 0;
    uint32_t fileCount = 0;
};

}  // namespace

LProcessResult LEncryptWriteContainer(LProcessInterface& process, LCryptData& data,
                                      LWriteFileRef& output) {
    return Writer(process, data, output).Run();
}
