#pragma once

#include "LFileExistsQuestion.h"

#include <string>

enum class LDecryptOverwriteChoice {
    Write,
    Skip,
    Cancel,
};

// The "File Exists" question of a decryption, or of the extraction of
// "crypted.zip" after it, and its memory: once the user ticked "Do this for each
// file or folder.", the answer given then applies to every later name that
// exists.
class LDecryptOverwriteQuestion {
public:
    explicit LDecryptOverwriteQuestion(
        LFileExistsWording askedWording = LFileExistsWording::DecryptRun,
        LWindow* askedParent = nullptr)
        : wording(askedWording), parent(askedParent) {}

    // What to do with an entry whose output path already exists.
    LDecryptOverwriteChoice Decide(const std::string& path);

private:
    LFileExistsWording wording;
    LWindow* parent;
    bool tick = false;
    int lastAnswer = 0;
    bool skipAll = false;
};
