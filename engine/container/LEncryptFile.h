#pragma once

#include "LContentCipher.h"
#include "LEncryptStream.h"
#include "LProcessInterface.h"
#include "LWriteFileRef.h"

// What became of one file given to EncryptFile.
enum LEncryptFileResult {
    LEncryptFileWritten,      // the whole file is in the container
    LEncryptFileIncomplete,   // in the container, but it could not be read to the end it had
    LEncryptFileUnreadable,   // could not be opened: no entry was written
    LEncryptFileStopped,      // a stop request ended its content early
    LEncryptFileWriteFailed,  // the container could not be written
};

// Writes one file or link entry for path at the output's current position. progress grows by
// weight. A link whose target can be read becomes a link entry holding the target text.
LEncryptFileResult EncryptFile(LProcessInterface& process, const char* path, double& progress,
                               double weight, LWriteFileRef& output, LCipher algorithm,
                               const char* password);

// As above, for the next file of a run's stream, which holds path's content read ahead and
// enciphered. The stop request is asked before each block is written; a stop, a failed write or
// the end of the file ends the entry with the blocks written so far.
LEncryptFileResult EncryptFile(LProcessInterface& process, const char* path, double& progress,
                               double weight, LWriteFileRef& output, LEncryptStream& stream);
