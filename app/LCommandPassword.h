#pragma once

#include <string>

// Where a command's password comes from when -password did not give one: the environment
// variable ZEL_PASSWORD (so scripts need not show it in the process list), else the password
// dialog of an encryption or a decryption. Without a way to ask (canAsk false) stderr says
// what was missing. False when the user cancelled or nobody could be asked.
bool LCommandSettlePassword(std::string& password, bool encryption, bool canAsk);

// The password given without asking: password itself when set, else ZEL_PASSWORD's. False
// when neither gives one.
bool LCommandGivenPassword(std::string& password);

// Takes ZEL_PASSWORD out of the environment, so that no tool the program starts inherits it,
// and keeps its value for LCommandSettlePassword (wiped when the program ends). Called at the
// start of main; a variable set again later is still read from the environment.
void LCommandTakePasswordVariable();
