#include "LEmailMessageFile.h"

#include "LPath.h"
#include "LTempFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <cerrno>

namespace {

// Enough numbers for every message a person may leave behind; past them the folder is not one
// to write into.
constexpr int kMaxMessageNumber = 100000;

}  // namespace

std::string LEmailMessageCompose(const LEmailMessageText& text) {
    std::string composed = "\xFF";
    composed += "From:" + text.from + "\r\n";
    composed += "To:" + text.to + "\r\n";
    composed += "Subject:" + text.subject + "\r\n\r\n";
    composed += text.body + "\r\n\r\n";
    if (!text.attachments.empty()) {
        composed += "Attached files:\r\n";
        for (const std::string& path : text.attachments) {
            composed += LPathGetFileName(path) + "\r\n";
        }
    }
    return composed;
}

LFileDescriptor LEmailMessageFileCreate(std::string& path) {
    const std::string root = LTempRoot();
    for (int number = 0; number < kMaxMessageNumber; ++number) {
        path = LPathAppend(root, "message" + std::to_string(number) + ".txt");
        LFileDescriptor file(
            open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (file.IsOpen()) {
            // Readers that honour locks keep out until the text is whole.
            flock(file.Get(), LOCK_EX | LOCK_NB);
            return file;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    path.clear();
    return {};
}
