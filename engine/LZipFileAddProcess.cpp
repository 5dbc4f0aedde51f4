#include "LZipFileAddProcess.h"

#include "LChildProcess.h"
#include "LFileStatus.h"
#include "LPath.h"
#include "LZipCommand.h"

#include <vector>

namespace {

// What one argument costs on a command line: its text, the terminating zero and its pointer.
size_t ArgumentBytes(const std::string& argument) {
    return argument.size() + 1 + sizeof(char*);
}

// Runs the batches of one packing step and reports each file added.
class ZipAdder {
public:
    ZipAdder(LProcessInterface& process, const LProcessZipFileAdd& add)
        : process_(process), add_(add), count_(static_cast<double>(add.entries.GetCount())) {
        for (const LProcessZipFileAdd::Entry& entry : add.entries) {
            if (!entry.path.empty()) {
                paths_.push_back(entry.path);
                names_.push_back(LZipArchivePath(entry.path, add.workingFolder));
            }
        }
    }

    LProcessResult Run() {
        process_.SetProgress(0);
        for (size_t first = 0; first < paths_.size();) {
            if (process_.IsToStop()) {
                return LProcessResultStopped;
            }
            size_t end = BatchEnd(first);
            if (end == first) {
                return Fail(first, "File does not exist: \"");
            }
            LProcessResult result = AddBatch(first, end);
            if (result != LProcessResultSuccess) {
                return result;
            }
            first = end;
        }
        return LProcessResultSuccess;
    }

private:
    // The end of the batch that starts at first: within the limits, and before the first
    // file that no longer exists (lstat: a dangling link is still something zip can store).
    size_t BatchEnd(size_t first) const {
        size_t bytes = 0;
        size_t end = first;
        while (end < paths_.size() && (end == first || WithinLimits(end - first, bytes, end)) &&
               LFileExists(paths_[end])) {
            bytes += ArgumentBytes(names_[end]);
            ++end;
        }
        return end;
    }

    // Whether a batch of count files, with bytes of arguments so far, can take file next too.
    bool WithinLimits(size_t count, size_t bytes, size_t next) const {
        return count < add_.limits.files &&
               bytes + ArgumentBytes(names_[next]) <= add_.limits.argumentBytes;
    }

    LProcessResult AddBatch(size_t first, size_t end) {
        LProcessResult result = RunZip(first, end);
        if (result == LProcessResultFailed && end - first > 1) {
            // zip does not say which name failed, and left the archive as it was.
            return AddOneByOne(first, end);
        }
        if (result == LProcessResultFailed) {
            return Fail(first, "File could not be added to Zip file: \"");
        }
        if (result == LProcessResultSuccess) {
            Report(first, end);
        }
        return result;
    }

    LProcessResult AddOneByOne(size_t first, size_t end) {
        for (size_t i = first; i < end; ++i) {
            LProcessResult result = AddBatch(i, i + 1);
            if (result != LProcessResultSuccess) {
                return result;
            }
        }
        return LProcessResultSuccess;
    }

    LProcessResult RunZip(size_t first, size_t end) {
        std::vector<std::string> names(names_.begin() + static_cast<std::ptrdiff_t>(first),
                                       names_.begin() + static_cast<std::ptrdiff_t>(end));
        LChildSpec spec{LZipAddArgv(add_.archive, names), add_.workingFolder};
        spec.output = LChildStream::Null;
        int exitCode = -1;
        return ProcessRunChild(process_, spec, exitCode);
    }

    void Report(size_t first, size_t end) {
        for (size_t i = first; i < end; ++i) {
            process_.SetStatus(LPathGetFileName(paths_[i]).c_str(), 0);
            process_.SetProgress(added_ / count_);
            ++added_;
        }
    }

    LProcessResult Fail(size_t i, const std::string& text) {
        process_.SetStatus(LPathGetFileName(paths_[i]).c_str(), 0);
        process_.SetError((text + paths_[i] + "\"").c_str());
        return LProcessResultFailed;
    }

    LProcessInterface& process_;
    const LProcessZipFileAdd& add_;
    std::vector<std::string> paths_;  // the entries with a path, in order
    std::vector<std::string> names_;  // their names inside the archive
    double count_;
    double added_ = 0;
};

}  // namespace

LProcessResult Process(LProcessInterface& process, LProcessZipFileAdd& add) {
    return ZipAdder(process, add).Run();
}
