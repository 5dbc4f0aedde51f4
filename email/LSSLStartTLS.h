#pragma once

#include "LSSLAPI.h"
#include "LSSLSocketTCP.h"

// The most a handshake may take, in steps of LIPWaitStep.
constexpr unsigned int LSSLHandshakeTimeout = 30000;

// StartTLS through the given table. Connections use the process's table (LSSLAPIGet); another
// one lets a test see the handshake when the libraries are missing.
bool StartTLS(LSSLAPI& api, LProcessInterface& process, LSSLSocketTCP& connection, const char* host,
              LStringLongTemplate<char>* why = nullptr);
