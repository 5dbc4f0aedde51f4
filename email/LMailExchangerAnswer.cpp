#include "LMailExchangerAnswer.h"

#include "LByteOrder.h"

#include <arpa/nameser.h>
#include <resolv.h>

namespace {

constexpr size_t HeaderSize = 12;
constexpr size_t QuestionCountOffset = 4;
constexpr size_t AnswerCountOffset = 6;
// After a record's owner name: type, class, time to live, data length, then its data, which
// for MX starts with the 16-bit preference.
constexpr size_t RecordTypeOffset = 0;
constexpr size_t RecordDataLengthOffset = 8;
constexpr size_t RecordDataOffset = 10;
constexpr size_t ExchangerOffset = 12;
constexpr size_t QuestionTail = 4;  // type and class
constexpr size_t OwnerNameSize = 1025;

// The offset of the first answer record: past as many questions as the header counts, each a
// name and its type and class. A name that cannot be skipped ends the skipping.
size_t SkipQuestions(const unsigned char* answer, size_t length) {
    size_t offset = HeaderSize;
    for (unsigned int left = LLoadBE16(answer + QuestionCountOffset); left > 0 && offset < length;
         --left) {
        const int skipped = dn_skipname(answer + offset, answer + length);
        if (skipped < 0) {
            break;
        }
        offset += static_cast<size_t>(skipped) + QuestionTail;
    }
    return offset;
}

}  // namespace

bool LMailExchangerFromAnswer(const unsigned char* answer, size_t length,
                              char (&exchanger)[LIPHostNameSize]) {
    if (length < HeaderSize) {
        return false;
    }
    const unsigned char* end = answer + length;
    size_t offset = SkipQuestions(answer, length);
    char owner[OwnerNameSize];
    // The answer count may claim more records than the message holds: the walk ends at its end.
    for (unsigned int left = LLoadBE16(answer + AnswerCountOffset); left > 0 && offset < length;
         --left) {
        const int ownerLength = dn_expand(answer, end, answer + offset, owner, sizeof owner);
        if (ownerLength < 0) {
            return false;
        }
        const size_t fields = offset + static_cast<size_t>(ownerLength);
        if (fields + RecordDataOffset > length) {
            return false;
        }
        if (LLoadBE16(answer + fields + RecordTypeOffset) == ns_t_mx) {
            return fields + ExchangerOffset < length &&
                   dn_expand(answer, end, answer + fields + ExchangerOffset, exchanger,
                             sizeof exchanger) >= 0;
        }
        offset = fields + RecordDataOffset + LLoadBE16(answer + fields + RecordDataLengthOffset);
    }
    return false;
}
