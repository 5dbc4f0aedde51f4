#pragma once

#include <string>
#include <vector>

// A start that finds a windowed program of the same user on the same display running hands it
// its request and ends: no documents is "reopen", documents are "open documents" (made absolute
// here, against this start's own folder). True once the running program has acknowledged the
// request: the caller ends with status 0. False when there is no place for the channel, nobody
// listens, or the request was refused or not answered in time: this start runs on its own.
bool LInstanceHandOff(const std::vector<std::string>& documents);

// The same, through the socket at socketPath.
bool LInstanceHandOffTo(const std::string& socketPath, const std::vector<std::string>& documents);
