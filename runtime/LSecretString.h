#pragma once

#include <string>

// A string that holds a password. Its bytes are wiped before its memory is given back or
// reused: when it is destroyed, given a new value, or moved from. Copies made of it as a plain
// std::string are not covered; keep the password in these.
class LSecretString : public std::string {
public:
    LSecretString() = default;
    // Implicit, as std::string's own are.
    LSecretString(const char* text) : std::string(text) {}
    LSecretString(const std::string& text) : std::string(text) {}
    LSecretString(const LSecretString& other) = default;
    LSecretString(LSecretString&& other) noexcept;
    LSecretString& operator=(const LSecretString& other);
    LSecretString& operator=(LSecretString&& other) noexcept;
    LSecretString& operator=(const std::string& text);
    LSecretString& operator=(const char* text);
    ~LSecretString();

    // Overwrites every byte the string holds, even past its end, and leaves it empty.
    void Wipe() noexcept;
};

// The same for a plain string that held a password.
void LWipeString(std::string& text) noexcept;
