#include "LSSLAPI.h"

#include <mutex>

namespace {

// The library's own error texts, for the reasons a failed handshake gives the user.
constexpr uint64_t kLoadCryptoStrings = 0x00000002;  // OPENSSL_INIT_LOAD_CRYPTO_STRINGS
constexpr uint64_t kLoadSSLStrings = 0x00200000;     // OPENSSL_INIT_LOAD_SSL_STRINGS

}  // namespace

// OpenSSL 3 registers its ciphers and digests and locks its own shared state: one call to
// OPENSSL_init_ssl is the whole initialisation, with no algorithm registration and no lock or
// thread-id callbacks to install.
bool LSSLLibraryInit(LSSLAPI& api) {
    if (api.initialised.load(std::memory_order_acquire)) {
        return true;
    }
    static std::mutex once;
    const std::lock_guard<std::mutex> lock(once);
    if (!api.initialised.load(std::memory_order_relaxed)) {
        if (api.OPENSSL_init_ssl(kLoadCryptoStrings | kLoadSSLStrings) != 1) {
            return false;
        }
        api.initialised.store(true, std::memory_order_release);
    }
    return true;
}

bool LSSLLibraryInit() {
    return LSSLLibraryInit(LSSLAPIGet());
}
