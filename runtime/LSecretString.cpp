#include "LSecretString.h"

#include <string.h>

void LWipeString(std::string& text) noexcept {
    // Growing to the capacity never reallocates, and makes the whole buffer ours to write.
    text.resize(text.capacity());
    explicit_bzero(text.data(), text.size());
    text.clear();
}

// A moved short string leaves its characters in the source's own buffer: wiped too.
LSecretString::LSecretString(LSecretString&& other) noexcept : std::string(std::move(other)) {
    other.Wipe();
}

LSecretString& LSecretString::operator=(const LSecretString& other) {
    return *this = static_cast<const std::string&>(other);
}

LSecretString& LSecretString::operator=(LSecretString&& other) noexcept {
    if (this != &other) {
        Wipe();
        std::string::operator=(std::move(other));
        other.Wipe();
    }
    return *this;
}

LSecretString& LSecretString::operator=(const std::string& text) {
    if (this != &text) {
        Wipe();
        assign(text);
    }
    return *this;
}

LSecretString& LSecretString::operator=(const char* text) {
    Wipe();
    assign(text ? text : "");
    return *this;
}

LSecretString::~LSecretString() {
    Wipe();
}

void LSecretString::Wipe() noexcept {
    LWipeString(*this);
}
