/*
 * Checks the words HandleAPICommand answers itself, by return value and result text. Each call
 * starts from a result buffer holding "untouched", so a call that writes nothing shows up as a
 * mismatch.
 */
#include "LCommandLineLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Answer {
    int value;
    std::string text;
};

Answer Handle(std::vector<const char*> words) {
    LCommandLineLayer layer;
    // The marker text shows whether the handler wrote the buffer at all.
    char result[kAPIResultSize] = "untouched";
    int value = layer.HandleAPICommand(static_cast<int>(words.size()), words.data(), result);
    return {value, result};
}

}  // namespace

TEST(HandleAPICommand, AnswersItsOwnWords) {
    // Words after the test word and after -version are ignored, as the "extra" and "-exit" cases
    // show.
    struct Case {
        std::vector<const char*> words;
        int value;
        const char* text;
    } cases[] = {
        {{}, -2, "Command Not Specified."},
        {{"-testapi"}, -1, "API Test Fail (No data)."},
        {{"-testapi", "ping", "extra"}, 0, "API Test OK [ping]."},
        {{"-version"}, 0, "2.16"},
        {{"-version", "-exit"}, 0, "2.16"},
    };
    for (const Case& c : cases) {
        Answer answer = Handle(c.words);
        EXPECT_EQ(answer.value, c.value) << c.text;
        EXPECT_EQ(answer.text, c.text);
    }
}

TEST(HandleAPICommand, OwnWordsAreCaseSensitiveAndGoOnToTheInterpreter) {
    // Only the exact lower-case words are handled here; these fall through to the interpreter,
    // which reports them unknown.
    for (const char* word : {"-Version", "-TESTAPI"}) {
        Answer answer = Handle({word, "x"});
        EXPECT_EQ(answer.text, std::string("Error. Unknown command:") + word + ".");
    }
}

TEST(HandleAPICommand, LongTestWordIsCutToTheResultBuffer) {
    // Far longer than the result buffer: the answer must be cut to kAPIResultSize - 1 characters
    // with its start kept.
    std::string word(10000, 'w');
    Answer answer = Handle({"-testapi", word.c_str()});
    EXPECT_EQ(answer.value, 0);
    EXPECT_EQ(answer.text.size(), kAPIResultSize - 1);
    EXPECT_EQ(answer.text.rfind("API Test OK [www", 0), 0u);
}
