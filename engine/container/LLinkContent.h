#pragma once

#include <string>

// The target text of a link and its zero byte, in a private temporary file that goes away
// with this object, so that a link is read like any file. IsLink() is false when the path is
// no link, or its target cannot be read or is 520 bytes or longer.
class LLinkContent {
public:
    explicit LLinkContent(const std::string& path);
    ~LLinkContent();
    LLinkContent(const LLinkContent&) = delete;
    LLinkContent& operator=(const LLinkContent&) = delete;

    bool IsLink() const { return isLink; }
    const std::string& Path() const { return tempPath; }

private:
    std::string tempPath;
    bool isLink = false;
};
