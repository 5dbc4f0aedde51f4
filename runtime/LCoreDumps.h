#pragma once

// Keeps passwords out of core files and out of other processes' reach: no core file is ever
// written (soft and hard limit 0) and the process is not dumpable, which also stops a debugger
// of the same user from attaching and others from reading its memory through /proc. Called
// first thing in main, before any password is read.
void LDisableCoreDumps();
