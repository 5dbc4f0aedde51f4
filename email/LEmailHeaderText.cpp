/*
 * Copies text while dropping every CR and LF byte, and treats null as empty.
 */
#include "LEmailHeaderText.h"

LStringLongTemplate<char> LEmailHeaderText(const char* text) {
    LStringLongTemplate<char> kept;
    for (const char* c = text ? text : ""; *c; ++c) {
        if (*c != '\r' && *c != '\n') {
            kept += *c;
        }
    }
    return kept;
}
