#pragma once

// The processors this program may run on (its affinity mask, so `taskset` is honoured); at
// least 1.
unsigned LProcessorCount();
