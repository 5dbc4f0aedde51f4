/*
 * Decrypts each dropped .zel file in order through LDecryptDocument, with one progress run and a
 * fresh record per container. A stop ends everything silently. A failure before the last container
 * asks whether to continue, while a failure on the last one shows an error and ends without a
 * summary. The success summary lists what the finished runs left out, collected across all of
 * them.
 */
#include "LDropDecryptFlow.h"

#include "LDecryptDocument.h"
#include "LMessageBox.h"
#include "LPath.h"
#include "LStringBasics.h"

namespace {

constexpr const char* kErrorCaption = "Decryption Error";

bool IsZel(const std::string& path) {
    // tstricmp compares without case, so "A.ZEL" counts; the extension is compared together with
    // its dot.
    return tstricmp(LPathGetExtension(path).c_str(), ".zel") == 0;
}

// The containers among the dropped files, in their order.
std::vector<std::string> Containers(const std::vector<std::string>& files) {
    std::vector<std::string> containers;
    for (const std::string& path : files) {
        if (IsZel(path)) {
            containers.push_back(path);
        }
    }
    return containers;
}

}  // namespace

void LDropDecryptFlow(LWindow* mainWindow, const std::vector<std::string>& files) {
    // Files passed over do not count: a failure on the last container ends the handling, and a
    // drop without any container says nothing.
    const std::vector<std::string> containers = Containers(files);
    if (containers.empty()) {
        return;
    }
    std::vector<std::string> leftOut;
    for (size_t i = 0; i < containers.size(); ++i) {
        const std::string& path = containers[i];
        LCryptData data;
        const LProcessResult result = LDecryptDocument(mainWindow, path, data);
        // A stop ends the whole drop at once, with no summary of the containers already done.
        if (result == LProcessResultStopped) {
            return;
        }
        if (!LDecryptDocumentFinished(result, data)) {
            // With two containers, a failure at i 1 is the last (1 + 1 == 2) and gets the plain
            // error; a failure at i 0 gets the Continue question.
            if (i + 1 == containers.size()) {
                LMessageBoxError(mainWindow,
                                 "Decryption of file \"" + path + "\" failed due to error.",
                                 kErrorCaption);
                return;
            }
            if (!LMessageBoxOKCancel(mainWindow,
                                     "Decryption of file \"" + path +
                                         "\" failed due to error.  Continue decrypting other "
                                         "files?",
                                     kErrorCaption, "Continue")) {
                return;
            }
            continue;
        }
        // Only finished runs add their left-out lines to the summary.
        leftOut.insert(leftOut.end(), data.leftOut.begin(), data.leftOut.end());
    }
    std::string message = "All files decrypted successfully.";
    for (const std::string& line : leftOut) {
        message += "\n" + line;
    }
    LMessageBoxInfo(mainWindow, message, "Decryption Successful");
}
