/*
 * Checks LEmailAddressListIsValid against a table of address-list texts, each with the verdict it
 * must get, and checks LIsAddressCharacter against all 256 byte values. Each table row becomes one
 * parameterized test, and PrintTo shows it by its text.
 */
#include "LEmailAddressList.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One row: the list text handed to the validator, and whether it must be accepted.
struct AddressCase {
    const char* text;
    bool valid;
};

// Listings show the text, not the bytes of the case.
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << '\'' << c.text << '\'';
}

class EmailAddressListTest : public testing::TestWithParam<AddressCase> {};

TEST_P(EmailAddressListTest, FollowsTheAddressRule) {
    // The text is streamed after the check, so a failing row names its input.
    EXPECT_EQ(LEmailAddressListIsValid(GetParam().text), GetParam().valid) << GetParam().text;
}

// The rows cover comma and semicolon separators. One space after a separator is accepted but two
// are not. A trailing separator is accepted, but a separator followed by a space is refused. Bytes
// above 127 in a local part are refused.
INSTANTIATE_TEST_SUITE_P(
    Lists, EmailAddressListTest,
    testing::Values(
        AddressCase{"a@b.test", true}, AddressCase{"a@b.t", false},
        AddressCase{"a@b.t,c@d.test", true}, AddressCase{"a@b.test, c@d.test", true},
        AddressCase{"a@b.test,  c@d.test", false}, AddressCase{"a@b.test,c.test", false},
        AddressCase{"a..b@c.test", false}, AddressCase{".a@b.test", false},
        AddressCase{"a@b.test,", true}, AddressCase{"a@b.test;", true}, AddressCase{"a@b", false},
        AddressCase{"", false}, AddressCase{"j\xC3\xBCrgen@b.test", false},
        AddressCase{"a@b.test;c@d.test", true}, AddressCase{"a@b.test,,c@d.test", false},
        AddressCase{"a@@b.test", false}, AddressCase{"a@b@c.test", false},
        AddressCase{"@b.test", false}, AddressCase{"a.@b.test", false},
        AddressCase{"a@.b.test", false}, AddressCase{"a@b..test", false},
        AddressCase{"a@b.test.", false}, AddressCase{" a@b.test", false},
        AddressCase{"a @b.test", false}, AddressCase{"a@b.test ,c@d.test", false},
        AddressCase{"a.b@c.test", true}, AddressCase{"a@b.c.test", true},
        AddressCase{"first.last+tag@sub.example.test", true}, AddressCase{"a@b.test,c@", false},
        AddressCase{"a\"b@c.test", false}, AddressCase{"a@b.cd", true}, AddressCase{"a@b.c,", true},
        AddressCase{"a@b.,c@d.test", false}, AddressCase{",", false},
        AddressCase{"a@b.test, ", false}));

TEST(EmailAddressCharacterTest, AcceptsLettersDigitsAndTheListedMarksOnly) {
    const std::string accepted = "!#$%&'*+-/=?^_`{|}~";
    // c runs as an int from 0 to 255 and the ranges compare that int, so no byte above 127 counts
    // as alphanumeric, whatever the sign of char.
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        const bool alphanumeric =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // NUL is kept out explicitly; any other byte is expected only if it is a letter, a digit
        // or one of the marks in accepted.
        const bool expected = alphanumeric || (c != 0 && accepted.find(ch) != std::string::npos);
        EXPECT_EQ(LIsAddressCharacter(ch), expected) << "character " << c;
    }
}

}  // namespace
