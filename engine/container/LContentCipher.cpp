/*
 * Keys both ciphers from the password whatever the algorithm, then picks one on each call by
 * useDes.
 */
#include "LContentCipher.h"

LContentCipher::LContentCipher(LCipher algorithm, const char* password)
    : useDes(algorithm == LCipher::DES), blowfish{}, des{} {
    // DesKeyText only copies the password; the DES round keys are computed again on each buffer
    // call.
    BlowfishInit(blowfish, password);
    DesKeyText(des, password);
}

void LContentCipher::Encipher(unsigned char* buffer, unsigned int length) {
    if (useDes) {
        DesEncryptBuffer(des, buffer, length);
    } else {
        BlowfishEncryptBuffer(blowfish, buffer, length);
    }
}

void LContentCipher::Decipher(unsigned char* buffer, unsigned int length) {
    if (useDes) {
        DesDecryptBuffer(des, buffer, length);
    } else {
        BlowfishDecryptBuffer(blowfish, buffer, length);
    }
}
