/*
 * A file-wide counter, raised and lowered over each scope's lifetime, says whether any modal
 * window is open.
 */
#include "LApplicationModal.h"

namespace {

int open = 0;

}  // namespace

bool LApplicationModalOpen() {
    return open > 0;
}

LApplicationModalScope::LApplicationModalScope() {
    ++open;
}

LApplicationModalScope::~LApplicationModalScope() {
    --open;
}
