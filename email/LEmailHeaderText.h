#pragma once

#include "LStringLongTemplate.h"

// The text without its carriage returns and line feeds, so that user input placed in a header
// line (From, To, Subject) cannot end it and start a header of its own.
LStringLongTemplate<char> LEmailHeaderText(const char* text);
