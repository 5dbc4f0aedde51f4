#include "LSecretString.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Whether the n bytes from at are all zero. The buffers looked at still belong to live
// strings: nothing freed is read.
bool AllZero(const char* at, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (at[i] != '\0') {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(SecretString, WipeClearsTheWholeBufferPastTheEndOfTheText) {
    // A text cut short still holds its old characters behind its end.
    for (size_t length : {5u, 100u}) {
        std::string text(length, 'p');
        text.resize(2);
        const char* buffer = text.data();
        const size_t capacity = text.capacity();
        LWipeString(text);
        EXPECT_TRUE(text.empty());
        ASSERT_EQ(text.data(), buffer) << "the wipe must not move the text elsewhere";
        EXPECT_TRUE(AllZero(buffer, capacity)) << length;
    }
}

TEST(SecretString, NewValuesAndMovesLeaveNothingBehind) {
    LSecretString longer(std::string(100, 'p'));
    const char* buffer = longer.data();
    longer = "new";
    ASSERT_EQ(longer.data(), buffer);  // the buffer is kept, so its old bytes must be gone
    EXPECT_EQ(longer, "new");
    EXPECT_TRUE(AllZero(buffer + 4, 96));

    // A short password lives inside the string object itself; a move only copies it.
    LSecretString source("pw");
    const char* inside = source.data();
    LSecretString target(std::move(source));
    EXPECT_EQ(target, "pw");
    EXPECT_TRUE(AllZero(inside, 3));
    LSecretString other("xy");
    inside = other.data();
    target = std::move(other);
    EXPECT_EQ(target, "xy");
    EXPECT_TRUE(AllZero(inside, 3));
}
