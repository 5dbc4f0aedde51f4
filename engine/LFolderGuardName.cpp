/*
 * Splits stored names into safe components, joins them back for display and makes random hidden
 * names.
 */
#include "LFolderGuardName.h"

#include <random>

bool LFolderGuardComponents(const std::string& stored, std::vector<std::string>& components) {
    components.clear();
    std::string name = stored;
    for (char& c : name) {
        if (c == '\\') {
            c = '/';
        }
    }
    if (!name.empty() && name.front() == '/') {
        name.erase(0, 1);
    }
    // A second leading separator means an absolute or network name, for example "//host/x", and is
    // refused.
    if (!name.empty() && name.front() == '/') {
        return false;
    }
    size_t start = 0;
    // The <= reads the text after the last separator too; "a/./b/" gives a and b, the trailing
    // empty part skipped.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        std::string component = name.substr(start, end - start);
        if (component == "..") {
            components.clear();
            return false;
        }
        if (!component.empty() && component != ".") {
            components.push_back(std::move(component));
        }
        start = end + 1;
    }
    return true;
}

std::string LFolderGuardJoin(const std::vector<std::string>& components) {
    std::string joined;
    for (const std::string& component : components) {
        if (!joined.empty()) {
            joined += '/';
        }
        joined += component;
    }
    return joined;
}

std::string LFolderGuardTemporaryName() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    // sizeof counts the terminating null, so the top index is 61, the last of the 62 letters.
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string name = ".0";
    for (int i = 0; i < 6; ++i) {
        name += kLetters[pick(generator)];
    }
    return name;
}
