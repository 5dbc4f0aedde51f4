#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

// OpenSSL's object types, only ever held by pointer: the program does not link the library and
// has none of its headers.
struct ssl_st;
struct ssl_ctx_st;
struct ssl_method_st;
struct X509_VERIFY_PARAM_st;

// The few constants of the library's interface the program needs.
constexpr int LSSLErrorWantRead = 2;       // SSL_ERROR_WANT_READ
constexpr int LSSLErrorWantWrite = 3;      // SSL_ERROR_WANT_WRITE
constexpr int LSSLVerifyPeer = 1;          // SSL_VERIFY_PEER
constexpr long LSSLVerifyOK = 0;           // X509_V_OK
constexpr long LSSLVerifyUnspecified = 1;  // X509_V_ERR_UNSPECIFIED
constexpr long LSSLVerifyHostMismatch = 62;
constexpr long LSSLVerifyAddressMismatch = 64;
constexpr int LSSLCtrlSetHostName = 55;  // SSL_CTRL_SET_TLSEXT_HOSTNAME
constexpr long LSSLNameTypeHost = 0;     // TLSEXT_NAMETYPE_host_name

// Every entry point the program calls, with the library that holds it.
enum class LSSLEntry {
    OPENSSL_init_ssl,
    TLS_client_method,
    SSL_CTX_new,
    SSL_CTX_set_verify,
    SSL_CTX_set_default_verify_paths,
    SSL_CTX_free,
    SSL_new,
    SSL_free,
    SSL_set_fd,
    SSL_set_connect_state,
    SSL_set1_host,
    SSL_ctrl,
    SSL_get0_param,
    SSL_connect,
    SSL_get_error,
    SSL_get_verify_result,
    SSL_read,
    SSL_write,
    SSL_pending,
    SSL_shutdown,
    // Those below live in libcrypto.
    X509_VERIFY_PARAM_set1_ip_asc,
    X509_verify_cert_error_string,
    ERR_clear_error,
    Count
};

// The loaded TLS libraries and the address of each entry point, looked up on its first use and
// kept. The process has one (LSSLAPIGet); a table of its own with other library names lets a
// test see how everything behaves when the libraries are missing. Each wrapper below calls its
// entry point, or gives the neutral value without calling anything when the library or the
// name is missing.
class LSSLAPI {
public:
    // Loads libcrypto first, then libssl; a name that does not load leaves its handle null.
    LSSLAPI(const char* cryptoName, const char* sslName);
    LSSLAPI(const LSSLAPI&) = delete;
    LSSLAPI& operator=(const LSSLAPI&) = delete;

    void* GetCryptoImage() const { return crypto; }
    void* GetSSLImage() const { return ssl; }
    // The entry point's address (looked up now if it has not been yet); null when missing.
    void* Find(LSSLEntry entry);
    bool Has(LSSLEntry entry) { return Find(entry) != nullptr; }

    int OPENSSL_init_ssl(uint64_t options);                                // 0
    const ssl_method_st* TLS_client_method();                              // null
    ssl_ctx_st* SSL_CTX_new(const ssl_method_st* method);                  // null
    void SSL_CTX_set_verify(ssl_ctx_st* context, int mode);                // nothing
    int SSL_CTX_set_default_verify_paths(ssl_ctx_st* context);             // 0
    void SSL_CTX_free(ssl_ctx_st* context);                                // nothing
    ssl_st* SSL_new(ssl_ctx_st* context);                                  // null
    void SSL_free(ssl_st* connection);                                     // nothing
    int SSL_set_fd(ssl_st* connection, int fd);                            // 0
    void SSL_set_connect_state(ssl_st* connection);                        // nothing
    int SSL_set1_host(ssl_st* connection, const char* name);               // 0
    long SSL_ctrl(ssl_st* connection, int command, long number, void* p);  // 0
    X509_VERIFY_PARAM_st* SSL_get0_param(ssl_st* connection);              // null
    int SSL_connect(ssl_st* connection);                                   // -1
    int SSL_get_error(const ssl_st* connection, int result);               // 0
    // Unspecified rather than OK when missing: a missing answer never reads as verified.
    long SSL_get_verify_result(const ssl_st* connection);
    int SSL_read(ssl_st* connection, void* buffer, int size);         // -1
    int SSL_write(ssl_st* connection, const void* data, int length);  // -1
    int SSL_pending(const ssl_st* connection);                        // 0
    int SSL_shutdown(ssl_st* connection);                             // -1
    int X509_VERIFY_PARAM_set1_ip_asc(X509_VERIFY_PARAM_st* parameters,
                                      const char* address);  // 0
    const char* X509_verify_cert_error_string(long code);    // null
    void ERR_clear_error();                                  // nothing

    // Set once the library has been initialised through this table (LSSLLibraryInit).
    std::atomic<bool> initialised{false};

private:
    template <class F>
    F Function(LSSLEntry entry) {
        static_assert(sizeof(F) == sizeof(void*), "an entry point is one address");
        F function = nullptr;
        void* address = Find(entry);
        std::memcpy(&function, &address, sizeof function);
        return function;
    }

    void* crypto = nullptr;
    void* ssl = nullptr;
    std::atomic<void*> entries[static_cast<int>(LSSLEntry::Count)];  // null until looked up
};

// The process's table, made with "libcrypto.so.3" and "libssl.so.3" on first use and never
// freed.
LSSLAPI& LSSLAPIGet();

// Looks name up in a loaded library image; true when found. A null image finds nothing.
bool LDLLLoadFunction(void* image, const char* name, void*& function);
// The same in the table's libssl image, and in its libcrypto image.
bool LSslearyAPIDllLoad(LSSLAPI& api, const char* name, void*& function);
bool LLibearyAPIDllLoad(LSSLAPI& api, const char* name, void*& function);

// Initialises the library of the table (at most once; serialised by one process-wide mutex).
// True when it is initialised, now or before; false when the library or its entry is missing.
bool LSSLLibraryInit(LSSLAPI& api);
bool LSSLLibraryInit();
