#pragma once

#include "LBlowfish.h"
#include "LContainerFormat.h"
#include "LDes.h"

// The cipher of a container's content, keyed from the password.
class LContentCipher {
public:
    LContentCipher(LCipher algorithm, const char* password);

    void Encipher(unsigned char* buffer, unsigned int length);
    void Decipher(unsigned char* buffer, unsigned int length);

private:
    bool useDes;
    LBlowfishContext blowfish;
    LDesContext des;
};
