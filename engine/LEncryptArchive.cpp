/*
 * Makes the temporary zip archive of an encryption and packs the chosen files into it, then adds
 * the archive to the entries to encrypt and its size to the expected total.
 */
#include "LEncryptArchive.h"

#include "LCompressionArchive.h"
#include "LCompressionPack.h"

#include <sys/stat.h>

bool LEncryptPrepareArchive(LCryptData& data, LTempFolder& archiveFolder) {
    data.zipPath = LCompressionPrepareArchive(archiveFolder);
    if (data.zipPath.empty()) {
        data.errorText = "Compressing of files failed.";
        return false;
    }
    return true;
}

LProcessResult LEncryptPack(LProcessInterface& process, LCryptData& data) {
    // Any packByItem other than 1 packs by groups.
    LProcessResult result = data.packByItem == 1 ? LCompressionPackByItem(process, data)
                                                 : LCompressionPackByGroups(process, data);
    // A stop returns without errorText; only a failure gets the text.
    if (result == LProcessResultFailed) {
        data.errorText = "Compressing of files failed.";
    }
    if (result != LProcessResultSuccess) {
        return result;
    }
    // The files in the archive count as stored; the archive itself, made even when empty, not.
    data.doneCount += static_cast<uint32_t>(data.zipFiles.size());
    data.entryFiles.push_back(data.zipPath);
    struct stat status {};
    // If the archive cannot be examined, its size is not added to the total.
    if (stat(data.zipPath.c_str(), &status) == 0) {
        data.totalBytes += static_cast<uint64_t>(status.st_size);
    }
    return LProcessResultSuccess;
}
