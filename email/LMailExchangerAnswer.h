#pragma once

#include "LIPAddressList.h"

#include <cstddef>

// The room for a DNS answer, the size of one UDP message.
constexpr size_t LDNSAnswerSize = 512;

// The exchanger's name of the first MX record in a DNS answer of length bytes, in the order of
// the message: preferences are not compared. False when the answer holds no MX record or is
// malformed; nothing outside the length bytes is read.
bool LMailExchangerFromAnswer(const unsigned char* answer, size_t length,
                              char (&exchanger)[LIPHostNameSize]);
