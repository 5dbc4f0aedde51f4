/*
 * Reads command words into a request. A first pass marks -exit anywhere in the list; WordReader
 * then walks the words from left to right. Each option reader returns the next index, or -1 after
 * storing a final outcome. Paths are made absolute as they are read, a later word overwrites an
 * earlier single value, and a hash command ends the reading at once with its answer. True means
 * the request is ready to run; false means the outcome already holds what to report.
 */
#include "LCommandRequest.h"

#include "LCommandHash.h"
#include "LCommandPaths.h"
#include "LFileDescriptor.h"
#include "LFileReadLine.h"

#include <fcntl.h>
#include <strings.h>

#include <cstring>
#include <utility>

namespace {

// Case-insensitive, so "-ENCRYPT" and "-Encrypt" both match.
bool Is(const char* word, const char* option) {
    return strcasecmp(word, option) == 0;
}

// The options without operands; false when word is none of them.
bool ApplyFlag(const char* word, LCommandRequest& request) {
    if (Is(word, "-selfdecrypt")) {
        request.data.selfDecrypt = 1;
    } else if (Is(word, "-compress")) {
        request.data.compress = 1;
    } else if (Is(word, "-email")) {
        request.email = true;
    } else if (Is(word, "-emailsettings")) {
        request.emailSettings = true;
    } else if (Is(word, "-send")) {
        request.send = true;
    } else if (Is(word, "-show")) {
        request.window = LCommandWindow::Show;
    } else if (Is(word, "-quiet")) {
        // -quiet both asks for the decryption without questions and hides the window.
        request.data.quiet = 1;
        request.window = LCommandWindow::Hide;
    } else if (Is(word, "-preferences")) {
        request.preferences = true;
    } else if (!Is(word, "-exit")) {
        return false;
    }
    return true;
}

// A list file that cannot be opened adds nothing and raises no error; each line read is appended
// as one absolute path after the items so far.
void ReadListFile(const std::string& path, std::vector<std::string>& items) {
    LFileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.IsOpen()) {
        return;
    }
    LFileLineReader reader(file.Get());
    std::string line;
    while (reader.ReadLine(line)) {
        items.push_back(LCommandAbsolutePath(line));
    }
}

// The word loop over words[first, count). Each reader returns the index of the next word to
// read, or -1 when the interpretation ends with text.
class WordReader {
public:
    WordReader(int wordCount, const char* const* wordList, LCommandRequest& into,
               LCommandOutcome& answer)
        : count(wordCount), words(wordList), request(into), outcome(answer) {}

    bool Run() {
        int at = 0;
        // Stops at the end of the words or when a reader returns -1.
        while (at >= 0 && at < count) {
            at = ReadOption(at);
        }
        // -1 means an outcome was stored and nothing runs.
        return at >= 0;
    }

private:
    // Every missing operand or unknown word is a usage error whose message becomes the result
    // text.
    int Fail(const std::string& message) { return End({message, LExitUsage}); }

    int End(LCommandOutcome answer) {
        outcome = std::move(answer);
        return -1;
    }

    // at counts from 0, so Has(at + 1) checks that an operand follows the option at at.
    bool Has(int at) const { return at < count; }

    int ReadOption(int at) {
        const char* word = words[at];
        if (Is(word, "-calculatehash") || Is(word, "-checkhash")) {
            return ReadHash(at, Is(word, "-checkhash"));
        }
        if (Is(word, "-decrypt")) {
            if (!Has(at + 1)) {
                return Fail("Error. Please specify filename to decrypt.");
            }
            request.decrypt = true;
            request.data.containerPath = LCommandAbsolutePath(words[at + 1]);
            return at + 2;
        }
        if (Is(word, "-password")) {
            if (!Has(at + 1)) {
                return Fail("Error. Please specify password after -password argument.");
            }
            request.data.password = words[at + 1];
            return at + 2;
        }
        if (Is(word, "-destination")) {
            if (!Has(at + 1)) {
                return Fail("Error. Please specify destination after -destination argument.");
            }
            request.destination = LCommandAbsolutePath(words[at + 1]);
            return at + 2;
        }
        if (Is(word, "-encrypt") || Is(word, "-email")) {
            // The files after -email are the email's first attachments.
            (Is(word, "-encrypt") ? request.encrypt : request.email) = true;
            return ReadItems(at + 1);
        }
        if (Is(word, "-to")) {
            return ReadText(at, request.to, "Error. Please specify addresses after -to argument.");
        }
        if (Is(word, "-subject")) {
            return ReadText(at, request.subject,
                            "Error. Please specify subject after -subject argument.");
        }
        if (Is(word, "-message")) {
            const int next =
                ReadText(at, request.messageFile,
                         "Error. Please specify message file after -message argument.");
            // "-" is kept as it is, so the message is read from standard input rather than from a
            // file named "-".
            if (next >= 0 && request.messageFile != "-") {
                request.messageFile = LCommandAbsolutePath(request.messageFile);
            }
            return next;
        }
        if (Is(word, "-list")) {
            if (!Has(at + 1)) {
                return Fail("Error. Please specify list file after -list argument.");
            }
            ReadListFile(LCommandAbsolutePath(words[at + 1]), request.items);
            return at + 2;
        }
        if (Is(word, "-alg")) {
            return ReadAlgorithm(at);
        }
        if (ApplyFlag(word, request)) {
            return at + 1;
        }
        return Fail(std::string("Error. Unknown command:") + word + ".");
    }

    int ReadItems(int at) {
        // A word starting with '-' always ends the list: "-encrypt a b -compress" takes a and b.
        // An option followed directly by another option adds no items.
        while (Has(at) && words[at][0] != '-') {
            request.items.push_back(LCommandAbsolutePath(words[at++]));
        }
        return at;
    }

    // An option with one operand taken as it is (it may begin with '-').
    int ReadText(int at, std::string& into, const char* missing) {
        if (!Has(at + 1)) {
            return Fail(missing);
        }
        into = words[at + 1];
        return at + 2;
    }

    int ReadAlgorithm(int at) {
        if (!Has(at + 1)) {
            return Fail("Error. Please specify algorithm after -alg argument.");
        }
        const char* name = words[at + 1];
        if (Is(name, "blowfish")) {
            request.data.algorithm = LCipher::Blowfish;
        } else if (Is(name, "des")) {
            request.data.algorithm = LCipher::DES;
        } else if (!ApplyFlag(name, request)) {
            return Fail(std::string("Error. Unknown command:") + name + ".");
        }
        return at + 2;
    }

    // Hash commands end the interpretation whatever they find.
    int ReadHash(int at, bool check) {
        if (!Has(at + 1)) {
            return Fail("Error. Please specify hash algorithm for hash calculation.");
        }
        if (!Has(at + 2)) {
            return Fail("Error. Please specify filename for hash calculation.");
        }
        if (check && !Has(at + 3)) {
            return Fail("Error. Please specify hash for comparison.");
        }
        std::string digest;
        std::string reason;
        switch (LCommandFileDigest(words[at + 1], words[at + 2], check, digest, reason)) {
            case LCommandHashRun::Unsupported:
                return Fail("Error. Unsupported hash algorithm.");
            case LCommandHashRun::Stopped:
                return End(LCommandOutcome::Cancel());
            case LCommandHashRun::Done:
                break;
        }
        LCommandOutcome answer;
        if (!check) {
            // A calculation whose digest is empty prints "Hash: " and fails.
            answer = {"Hash: " + digest, digest.empty() ? LExitFailed : LExitSuccess};
        } else if (strcasecmp(words[at + 3], digest.c_str()) == 0 && !digest.empty()) {
            answer = {"Hash is valid.", LExitSuccess};
        } else {
            answer = {"Hash is not valid.", LExitFailed};
        }
        // When the file could not be read, the reason goes to stderr beside the result.
        if (!reason.empty()) {
            answer.leftOut.push_back(reason);
        }
        return End(std::move(answer));
    }

    int count;
    const char* const* words;
    LCommandRequest& request;
    LCommandOutcome& outcome;
};

}  // namespace

bool LCommandReadWords(int count, const char* const* words, LCommandRequest& request,
                       LCommandOutcome& outcome) {
    for (int i = 0; i < count; ++i) {
        // -exit is marked before the word loop, so it counts even when the reading stops early on
        // an error or a hash.
        if (Is(words[i], "-exit")) {
            request.exit = true;
        }
    }
    return WordReader(count, words, request, outcome).Run();
}
