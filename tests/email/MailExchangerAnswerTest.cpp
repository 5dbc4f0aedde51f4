// The walk over a DNS answer, on crafted messages: the first MX record decides, and nothing
// outside the bytes received is read (each message sits in a buffer of exactly its length,
// so the address sanitizer sees any read past it).

#include "LMailExchangerAnswer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// DNS type codes used by the records built here.
constexpr uint16_t TypeA = 1;
constexpr uint16_t TypeCNAME = 5;
constexpr uint16_t TypeMX = 15;

void Append(Bytes& bytes, const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// Two bytes, high byte first, as counts, types and lengths are written in a DNS message; Word(15)
// is {0, 15}.
Bytes Word(unsigned int word) {
    return {static_cast<unsigned char>(word >> 8), static_cast<unsigned char>(word)};
}

// "mx.a.test" as labels, ending with the root.
Bytes Name(const std::string& dotted) {
    // Each label is written as its length byte followed by its characters: "mx.a.test" becomes 2 m
    // x 1 a 4 t e s t 0, eleven bytes. An empty text gives the root alone.
    Bytes bytes;
    size_t start = 0;
    while (start < dotted.size()) {
        size_t dot = dotted.find('.', start);
        dot = dot == std::string::npos ? dotted.size() : dot;
        bytes.push_back(static_cast<unsigned char>(dot - start));
        bytes.insert(bytes.end(), dotted.begin() + long(start), dotted.begin() + long(dot));
        start = dot + 1;
    }
    bytes.push_back(0);
    return bytes;
}

// A compression pointer to offset.
Bytes Pointer(unsigned int offset) {
    // The top two bits set mark a pointer and the other 14 bits hold the offset. So Pointer(12) is
    // {0xC0, 12}, and Pointer(0x3FFF) reaches the largest offset a pointer can name.
    return {static_cast<unsigned char>(0xC0 | offset >> 8), static_cast<unsigned char>(offset)};
}

// Offset of the question's name, where answers usually point their owner names.
constexpr unsigned int QuestionName = 12;

// Twelve bytes: four fixed bytes, then the question count, the answer count and two zero counts,
// each as a Word. The answer count sits at offsets 6 and 7.
Bytes Header(unsigned int questions, unsigned int answers) {
    Bytes bytes = {0x12, 0x34, 0x81, 0x80};
    Append(bytes, Word(questions));
    Append(bytes, Word(answers));
    Append(bytes, Word(0));
    Append(bytes, Word(0));
    return bytes;
}

// For "a.test": an eight-byte name, type MX and class 1, twelve bytes in all. After one such
// question, the first record starts at offset 24.
Bytes Question(const std::string& name) {
    Bytes bytes = Name(name);
    Append(bytes, Word(TypeMX));
    Append(bytes, Word(1));
    return bytes;
}

// The owner, then type, class 1, a four-byte TTL and the data length (ten bytes after the owner),
// then the data. The length is taken from data, so only cutting the message makes a record shorter
// than it claims.
Bytes Record(const Bytes& owner, uint16_t type, const Bytes& data) {
    Bytes bytes = owner;
    Append(bytes, Word(type));
    Append(bytes, Word(1));
    Append(bytes, {0, 0, 0x0E, 0x10});
    Append(bytes, Word(static_cast<unsigned int>(data.size())));
    Append(bytes, data);
    return bytes;
}

// The owner points back to the question's name. After an a.test question the record starts at 24,
// its data at 36 and its exchanger at 38.
Bytes MX(unsigned int preference, const Bytes& exchanger) {
    Bytes data = Word(preference);
    Append(data, exchanger);
    return Record(Pointer(QuestionName), TypeMX, data);
}

Bytes A() {
    return Record(Pointer(QuestionName), TypeA, {127, 0, 0, 2});
}

// The counts are written as given, independent of parts, so a case can claim more or fewer records
// than follow.
Bytes Message(unsigned int questions, unsigned int answers, const std::vector<Bytes>& parts) {
    Bytes bytes = Header(questions, answers);
    for (const Bytes& part : parts) {
        Append(bytes, part);
    }
    return bytes;
}

Bytes Cut(Bytes bytes, size_t length) {
    bytes.resize(length);
    return bytes;
}

// An answer longer than one UDP message: A records, then MX records from byte offset mxAt on.
Bytes Long(size_t mxAt) {
    Bytes bytes = Message(1, 0, {Question("a.test")});
    unsigned int answers = 0;
    // A records are 16 bytes each and are added until the size reaches mxAt. Long(100) adds five
    // (from 24 to 104) and Long(490) adds thirty (from 24 to 504).
    for (; bytes.size() < mxAt; ++answers) {
        Append(bytes, A());
    }
    // MX records, 25 bytes each with the name "mx.a.test", fill the message past twice
    // LDNSAnswerSize, so the full answer is longer than what any cut case keeps.
    for (; bytes.size() < 2 * LDNSAnswerSize; ++answers) {
        Append(bytes, MX(10, Name("mx.a.test")));
    }
    // The answer count is patched into offsets 6 and 7 only now, once both loops have counted the
    // records.
    bytes[6] = static_cast<unsigned char>(answers >> 8);
    bytes[7] = static_cast<unsigned char>(answers);
    return bytes;
}

struct AnswerCase {
    const char* what;
    Bytes answer;
    const char* exchanger;  // nullptr: no exchanger found
};

// Shown by its words, not its bytes.
void PrintTo(const AnswerCase& test, std::ostream* out) {
    *out << test.what;
}

class MailExchangerAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(MailExchangerAnswer, FirstMXRecordWithinTheBytesReceived) {
    const AnswerCase& test = GetParam();
    // Exactly the message's bytes on the heap, so that a read past them is caught.
    const std::vector<unsigned char> answer = test.answer;
    char exchanger[LIPHostNameSize];
    const bool found = LMailExchangerFromAnswer(answer.data(), answer.size(), exchanger);
    EXPECT_EQ(found, test.exchanger != nullptr) << test.what;
    // The name is compared only when one is both found and expected; a mismatch in found is
    // already reported by the check above.
    if (found && test.exchanger) {
        EXPECT_STREQ(exchanger, test.exchanger) << test.what;
    }
}

// Cases up to the blank line must yield an exchanger, the rest none. Offsets follow from the
// 24-byte header and a.test question. The alias's target b.test sits at 36, which the second
// record's exchanger points to. Pointer(38) is the exchanger's own offset. A cut at 28 ends after
// the type, one at 38 before the exchanger, and one at 40 inside it. Long(490) starts its first MX
// at 504, so 512 bytes end inside it. A leading 0x80 has top bits 10, neither a label length nor a
// pointer.
const AnswerCase answerCases[] = {
    {"the first record wins over a better preference after it",
     Message(1, 2, {Question("a.test"), MX(20, Name("mx20.a.test")), MX(10, Name("mx10.a.test"))}),
     "mx20.a.test"},
    {"an exchanger compressed against the question",
     Message(1, 1, {Question("a.test"), MX(5, {2, 'm', 'x', 0xC0, QuestionName})}), "mx.a.test"},
    {"an MX record after an address record",
     Message(1, 2, {Question("a.test"), A(), MX(10, Name("mx.a.test"))}), "mx.a.test"},
    {"an MX record of the alias's target after the alias",
     Message(1, 2,
             {Question("a.test"), Record(Pointer(QuestionName), TypeCNAME, Name("b.test")),
              Record(Name("b.test"), TypeMX, Bytes{0, 10, 2, 'm', 'x', 0xC0, 36})}),
     "mx.b.test"},
    {"two questions are skipped",
     Message(2, 1, {Question("a.test"), Question("b.test"), MX(10, Name("mx.b.test"))}),
     "mx.b.test"},
    {"no questions", Message(0, 1, {Record(Name("a.test"), TypeMX, Bytes{0, 1, 1, 'x', 0})}), "x"},
    {"an exchanger that is the root: nowhere", Message(1, 1, {Question("a.test"), MX(0, Bytes{0})}),
     ""},
    {"the MX records of a long answer that fit in the first 512 bytes",
     Cut(Long(100), LDNSAnswerSize), "mx.a.test"},

    {"only an address record", Message(1, 1, {Question("a.test"), A()}), nullptr},
    {"only an alias",
     Message(1, 1, {Question("a.test"), Record(Pointer(QuestionName), TypeCNAME, Name("b.test"))}),
     nullptr},
    {"no answers, though an MX record follows",
     Message(1, 0, {Question("a.test"), MX(1, Name("x"))}), nullptr},
    {"an answer count larger than the records present",
     Message(1, 200, {Question("a.test"), A(), A()}), nullptr},
    {"an owner name pointing past the buffer",
     Message(1, 1, {Question("a.test"), Record(Pointer(400), TypeMX, Word(10))}), nullptr},
    {"an exchanger pointing past the buffer",
     Message(1, 1, {Question("a.test"), MX(10, Pointer(0x3FFF))}), nullptr},
    {"an exchanger pointing at itself", Message(1, 1, {Question("a.test"), MX(10, Pointer(38))}),
     nullptr},
    {"a question name that cannot be skipped",
     Message(1, 1, {Bytes{0x80, 'a', 0, 0, 15, 0, 1}, MX(10, Name("mx.a.test"))}), nullptr},
    {"a 512-byte answer cut inside an MX record", Cut(Long(490), LDNSAnswerSize), nullptr},
    {"a record cut after its type", Cut(Message(1, 1, {Question("a.test"), A()}), 28), nullptr},
    {"an MX record cut before its exchanger",
     Cut(Message(1, 1, {Question("a.test"), MX(10, Name("mx.a.test"))}), 38), nullptr},
    {"an MX record cut inside its exchanger",
     Cut(Message(1, 1, {Question("a.test"), MX(10, Name("mx.a.test"))}), 40), nullptr},
    {"a header only", Message(1, 1, {}), nullptr},
    {"less than a header", Bytes{0x12, 0x34, 0x81, 0x80, 0, 1, 0, 1, 0, 0, 0}, nullptr},
    {"nothing", Bytes{}, nullptr},
};

// The case's words, as a test name.
std::string CaseName(const testing::TestParamInfo<AnswerCase>& info) {
    // Letters and digits are kept, and each run of other characters becomes one underscore, with
    // none at the start. So "the root: nowhere" gives the_root_nowhere.
    std::string name;
    for (const char* c = info.param.what; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += *c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Crafted, MailExchangerAnswer, testing::ValuesIn(answerCases), CaseName);

}  // namespace
