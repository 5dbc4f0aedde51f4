#include "LSMTPReply.h"

#include <cstring>

namespace {

constexpr size_t BlockSize = 512;
constexpr unsigned int BlockTimeout = 40000;
// Longer lines are cut: the reply code and the continuation mark are at their start.
constexpr size_t KeptLineLength = 258;
constexpr char StartTLSWord[] = "STARTTLS";

// The line being read and what was learned of the reply so far; it carries over from one
// block to the next.
struct ReplyState {
    char line[KeptLineLength + 1] = {};
    size_t lineLength = 0;
    bool complete = false;
    int code = 0;
    // How much of "STARTTLS" the last bytes matched.
    size_t wordMatched = 0;
    bool startTLS = false;
    char* text = nullptr;
    size_t textLength = 0;
};

// The leading decimal number of a line; 0 without one. Digits past what an int holds are
// ignored rather than overflowing.
int LeadingNumber(const char* line, size_t length) {
    int number = 0;
    for (size_t i = 0; i < length && i < 9 && line[i] >= '0' && line[i] <= '9'; ++i) {
        number = number * 10 + (line[i] - '0');
    }
    return number;
}

void EndLine(ReplyState& state) {
    if (state.lineLength < 4 || state.line[3] != '-') {
        state.complete = true;
        state.code = LeadingNumber(state.line, state.lineLength);
    }
    state.lineLength = 0;
}

void MatchWord(ReplyState& state, char c) {
    if (c == StartTLSWord[state.wordMatched]) {
        ++state.wordMatched;
    } else {
        // "STARTTLS" repeats no longer start of itself than its first letter.
        state.wordMatched = c == StartTLSWord[0] ? 1 : 0;
    }
    if (state.wordMatched == sizeof StartTLSWord - 1) {
        state.startTLS = true;
        state.wordMatched = 0;
    }
}

void Capture(ReplyState& state, char c) {
    if (c != '\r' && c != '\n' && state.textLength < LSMTPReplyTextSize - 1) {
        state.text[state.textLength++] = c;
        state.text[state.textLength] = 0;
    }
}

// Takes the bytes of one block up to the line feed that completes the reply; the rest of the
// block is dropped.
void TakeBlock(ReplyState& state, const char* block, size_t size) {
    bool capturing = false;
    for (size_t i = 0; i < size && !state.complete; ++i) {
        const char c = block[i];
        MatchWord(state, c);
        if (state.text) {
            if (capturing) {
                Capture(state, c);
            }
            capturing = capturing || c == ':';
        }
        if (c == '\n') {
            EndLine(state);
        } else if (state.lineLength < KeptLineLength) {
            state.line[state.lineLength++] = c;
        }
    }
}

LProcessResult ReadReply(LProcessInterface& process, LSSLSocketTCP& connection, ReplyState& state) {
    char block[BlockSize];
    while (!state.complete) {
        size_t received = 0;
        const LProcessResult result =
            ProcessRecvSome(process, connection, block, sizeof block, received, BlockTimeout);
        if (result != LProcessResultSuccess) {
            return result;
        }
        TakeBlock(state, block, received);
    }
    return LProcessResultSuccess;
}

}  // namespace

LProcessResult ProcessRecvSMTPReply(LProcessInterface& process, LSSLSocketTCP& connection,
                                    int& code, char* text) {
    ReplyState state;
    state.text = text;
    if (text) {
        text[0] = 0;
    }
    const LProcessResult result = ReadReply(process, connection, state);
    if (result == LProcessResultSuccess) {
        code = state.code;
    }
    return result;
}

LProcessResult ProcessRecvEHLOReply(LProcessInterface& process, LSSLSocketTCP& connection,
                                    bool& startTLS, int& code) {
    ReplyState state;
    const LProcessResult result = ReadReply(process, connection, state);
    startTLS = state.startTLS;
    if (result == LProcessResultSuccess) {
        code = state.code;
    }
    return result;
}
