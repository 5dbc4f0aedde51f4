#pragma once

#include <string_view>

// The characters an address may hold besides '.' and '@': the ASCII letters and digits and
// ! # $ % & ' * + - / = ? ^ _ ` { | } ~.
bool LIsAddressCharacter(char c);

// True when text is a list of addresses separated by ',' or ';'. Each address needs an '@'
// and a '.' after it, with at least two characters after that '.' when the address ends the
// text and at least one before a separator. A '.' or '@' must follow an address character, a
// single space may follow a separator, and a separator may end the text. The empty text is
// not a list.
bool LEmailAddressListIsValid(std::string_view text);
