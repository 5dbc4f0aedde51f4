/*
 * Redirects XDG_CONFIG_HOME to a fresh TestFolder for the object's lifetime. The destructor
 * restores the saved value, or removes the variable if it was unset.
 */
#pragma once

#include "TestFolder.h"

#include <cstdlib>
#include <optional>
#include <string>

// Points the user settings at a private folder for its lifetime.
class PrivateSettings {
public:
    PrivateSettings() {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        saved = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    }
    ~PrivateSettings() {
        if (saved) {
            setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }
    PrivateSettings(const PrivateSettings&) = delete;
    PrivateSettings& operator=(const PrivateSettings&) = delete;

    const TestFolder& Folder() const { return folder; }

private:
    // Declared before saved, it exists before the constructor reads its path and outlives the
    // destructor's restore.
    TestFolder folder;
    std::optional<std::string> saved;
};
