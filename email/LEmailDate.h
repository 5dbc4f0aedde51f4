#pragma once

#include "LStringLongTemplate.h"

#include <ctime>

// The Date header's text for a local time that is offsetSeconds east of UTC (west is
// negative): "Tue, 05 Mar 2013 14:03:09 +1100".
LStringLongTemplate<char> LEmailDateText(const std::tm& local, long offsetSeconds);

// The same for the local time now.
LStringLongTemplate<char> LEmailDateNow();
