/*
 * Binds to the OpenSSL shared libraries at run time through dlopen and dlsym instead of linking
 * them. LSSLAPI holds the two library handles and one slot per LSSLEntry. Find resolves an entry
 * from the library that holds it on first use and caches the address. Each wrapper turns that
 * address into a typed function pointer through Function and calls it, or returns a neutral value
 * when the entry is missing. LSSLAPIGet gives the single table for the process.
 */
#include "LSSLAPI.h"

#include <dlfcn.h>

namespace {

// The names to look up, in the order of LSSLEntry.
const char* const kEntryNames[] = {
    "OPENSSL_init_ssl",
    "TLS_client_method",
    "SSL_CTX_new",
    "SSL_CTX_set_verify",
    "SSL_CTX_set_default_verify_paths",
    "SSL_CTX_free",
    "SSL_new",
    "SSL_free",
    "SSL_set_fd",
    "SSL_set_connect_state",
    "SSL_set1_host",
    "SSL_ctrl",
    "SSL_get0_param",
    "SSL_connect",
    "SSL_get_error",
    "SSL_get_verify_result",
    "SSL_read",
    "SSL_write",
    "SSL_pending",
    "SSL_shutdown",
    "X509_VERIFY_PARAM_set1_ip_asc",
    "X509_verify_cert_error_string",
    "ERR_clear_error",
};
// Keeps the name table and the enum the same length, so a name added to one without the other
// fails to compile. The order still has to match by hand.
static_assert(sizeof kEntryNames / sizeof kEntryNames[0] == static_cast<int>(LSSLEntry::Count));

bool InCrypto(LSSLEntry entry) {
    // Relies on the enum order: every entry from X509_VERIFY_PARAM_set1_ip_asc on is looked up in
    // libcrypto, and every one before it in libssl.
    return entry >= LSSLEntry::X509_VERIFY_PARAM_set1_ip_asc;
}

}  // namespace

// RTLD_LOCAL keeps the libraries' symbols out of the program's own name space; the handles are
// never closed, because the library registers exit handlers of its own.
LSSLAPI::LSSLAPI(const char* cryptoName, const char* sslName)
    : crypto(dlopen(cryptoName, RTLD_NOW | RTLD_LOCAL)),
      ssl(dlopen(sslName, RTLD_NOW | RTLD_LOCAL)) {}

void* LSSLAPI::Find(LSSLEntry entry) {
    std::atomic<void*>& slot = entries[static_cast<int>(entry)];
    void* address = slot.load(std::memory_order_acquire);
    // A cached address is returned without calling dlsym; the acquire load pairs with the release
    // store below.
    if (address) {
        return address;
    }
    const char* name = kEntryNames[static_cast<int>(entry)];
    const bool found = InCrypto(entry) ? LLibearyAPIDllLoad(*this, name, address)
                                       : LSslearyAPIDllLoad(*this, name, address);
    // Two threads may look the same name up at once; both find the same address.
    if (found) {
        // Only found addresses are stored, so a missing name stays null and is looked up again on
        // every later call.
        slot.store(address, std::memory_order_release);
    }
    return found ? address : nullptr;
}

LSSLAPI& LSSLAPIGet() {
    // A function-local static is built once even when several threads call, and the libraries load
    // on that first call.
    static LSSLAPI api("libcrypto.so.3", "libssl.so.3");
    return api;
}

bool LDLLLoadFunction(void* image, const char* name, void*& function) {
    // dlsym is never tried on a null handle, so a library that failed to load finds nothing.
    function = image ? dlsym(image, name) : nullptr;
    return function != nullptr;
}

bool LSslearyAPIDllLoad(LSSLAPI& api, const char* name, void*& function) {
    return LDLLLoadFunction(api.GetSSLImage(), name, function);
}

bool LLibearyAPIDllLoad(LSSLAPI& api, const char* name, void*& function) {
    return LDLLLoadFunction(api.GetCryptoImage(), name, function);
}

int LSSLAPI::OPENSSL_init_ssl(uint64_t options) {
    const auto call = Function<int (*)(uint64_t, const void*)>(LSSLEntry::OPENSSL_init_ssl);
    // The second argument is the library's settings pointer; null asks for its defaults.
    return call ? call(options, nullptr) : 0;
}

const ssl_method_st* LSSLAPI::TLS_client_method() {
    const auto call = Function<const ssl_method_st* (*)()>(LSSLEntry::TLS_client_method);
    return call ? call() : nullptr;
}

ssl_ctx_st* LSSLAPI::SSL_CTX_new(const ssl_method_st* method) {
    const auto call = Function<ssl_ctx_st* (*)(const ssl_method_st*)>(LSSLEntry::SSL_CTX_new);
    return call ? call(method) : nullptr;
}

void LSSLAPI::SSL_CTX_set_verify(ssl_ctx_st* context, int mode) {
    const auto call = Function<void (*)(ssl_ctx_st*, int, void*)>(LSSLEntry::SSL_CTX_set_verify);
    if (call) {
        // The verify callback is always null, so the library's own certificate check alone
        // decides.
        call(context, mode, nullptr);
    }
}

int LSSLAPI::SSL_CTX_set_default_verify_paths(ssl_ctx_st* context) {
    const auto call = Function<int (*)(ssl_ctx_st*)>(LSSLEntry::SSL_CTX_set_default_verify_paths);
    return call ? call(context) : 0;
}

void LSSLAPI::SSL_CTX_free(ssl_ctx_st* context) {
    const auto call = Function<void (*)(ssl_ctx_st*)>(LSSLEntry::SSL_CTX_free);
    // A null context is not passed on, so freeing it when there is none does nothing.
    if (call && context) {
        call(context);
    }
}

ssl_st* LSSLAPI::SSL_new(ssl_ctx_st* context) {
    const auto call = Function<ssl_st* (*)(ssl_ctx_st*)>(LSSLEntry::SSL_new);
    return call ? call(context) : nullptr;
}

void LSSLAPI::SSL_free(ssl_st* connection) {
    const auto call = Function<void (*)(ssl_st*)>(LSSLEntry::SSL_free);
    if (call && connection) {
        call(connection);
    }
}

int LSSLAPI::SSL_set_fd(ssl_st* connection, int fd) {
    const auto call = Function<int (*)(ssl_st*, int)>(LSSLEntry::SSL_set_fd);
    return call ? call(connection, fd) : 0;
}

void LSSLAPI::SSL_set_connect_state(ssl_st* connection) {
    const auto call = Function<void (*)(ssl_st*)>(LSSLEntry::SSL_set_connect_state);
    if (call) {
        call(connection);
    }
}

int LSSLAPI::SSL_set1_host(ssl_st* connection, const char* name) {
    const auto call = Function<int (*)(ssl_st*, const char*)>(LSSLEntry::SSL_set1_host);
    return call ? call(connection, name) : 0;
}

long LSSLAPI::SSL_ctrl(ssl_st* connection, int command, long number, void* p) {
    const auto call = Function<long (*)(ssl_st*, int, long, void*)>(LSSLEntry::SSL_ctrl);
    return call ? call(connection, command, number, p) : 0;
}

X509_VERIFY_PARAM_st* LSSLAPI::SSL_get0_param(ssl_st* connection) {
    const auto call = Function<X509_VERIFY_PARAM_st* (*)(ssl_st*)>(LSSLEntry::SSL_get0_param);
    return call ? call(connection) : nullptr;
}

int LSSLAPI::SSL_connect(ssl_st* connection) {
    const auto call = Function<int (*)(ssl_st*)>(LSSLEntry::SSL_connect);
    // -1 is the library's value for a fatal failure, so a missing SSL_connect reads as a failed
    // handshake.
    return call ? call(connection) : -1;
}

int LSSLAPI::SSL_get_error(const ssl_st* connection, int result) {
    const auto call = Function<int (*)(const ssl_st*, int)>(LSSLEntry::SSL_get_error);
    return call ? call(connection, result) : 0;
}

long LSSLAPI::SSL_get_verify_result(const ssl_st* connection) {
    const auto call = Function<long (*)(const ssl_st*)>(LSSLEntry::SSL_get_verify_result);
    return call ? call(connection) : LSSLVerifyUnspecified;
}

int LSSLAPI::SSL_read(ssl_st* connection, void* buffer, int size) {
    const auto call = Function<int (*)(ssl_st*, void*, int)>(LSSLEntry::SSL_read);
    // As with SSL_connect, -1 makes a missing entry look like a failed read to callers.
    return call ? call(connection, buffer, size) : -1;
}

int LSSLAPI::SSL_write(ssl_st* connection, const void* data, int length) {
    const auto call = Function<int (*)(ssl_st*, const void*, int)>(LSSLEntry::SSL_write);
    return call ? call(connection, data, length) : -1;
}

int LSSLAPI::SSL_pending(const ssl_st* connection) {
    const auto call = Function<int (*)(const ssl_st*)>(LSSLEntry::SSL_pending);
    return call ? call(connection) : 0;
}

int LSSLAPI::SSL_shutdown(ssl_st* connection) {
    const auto call = Function<int (*)(ssl_st*)>(LSSLEntry::SSL_shutdown);
    return call ? call(connection) : -1;
}

int LSSLAPI::X509_VERIFY_PARAM_set1_ip_asc(X509_VERIFY_PARAM_st* parameters, const char* address) {
    const auto call = Function<int (*)(X509_VERIFY_PARAM_st*, const char*)>(
        LSSLEntry::X509_VERIFY_PARAM_set1_ip_asc);
    return call ? call(parameters, address) : 0;
}

const char* LSSLAPI::X509_verify_cert_error_string(long code) {
    const auto call = Function<const char* (*)(long)>(LSSLEntry::X509_verify_cert_error_string);
    // The result can be null, both here and from the library, so callers must check it before
    // printing.
    return call ? call(code) : nullptr;
}

void LSSLAPI::ERR_clear_error() {
    const auto call = Function<void (*)()>(LSSLEntry::ERR_clear_error);
    if (call) {
        call();
    }
}
