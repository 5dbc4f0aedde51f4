#pragma once

// The first-use defaults, taken once: the server and the reply address from the system's
// Internet preferences (written even when empty), and DefaultsSet so that it never happens
// again. Run before the settings dialog opens and whenever a message is set up.
void ApplyEmailDefaults();
