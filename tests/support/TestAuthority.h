#pragma once

// A certificate authority of the test's own, made with the openssl tool in a private folder,
// and the certificates a TLS peer needs: "server" for localhost and 127.0.0.1 signed by the
// authority, "other" for another host name signed by it too, and "self", self-signed for
// localhost and 127.0.0.1. Each has NAME.pem and NAME.key; the authority is "ca.pem". Point
// the program's verification at it with UseForVerification (SSL_CERT_FILE) before the first
// TLS use.

#include "TestFolder.h"

#include <cstdlib>
#include <string>

class TestAuthority {
public:
    TestAuthority() {
        // EC keys: quick to make, so every test can have fresh ones.
        const std::string script = R"(set -e
cd ")" + folder.Path() + R"("
key="-newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes"
openssl req -x509 $key -keyout ca.key -out ca.pem -days 2 -subj "/CN=Zel Test Authority" \
    -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign
sign() {
    openssl req $key -keyout $1.key -out $1.csr -subj "/CN=$2"
    printf 'subjectAltName=%s\nextendedKeyUsage=serverAuth\n' "$3" > $1.ext
    openssl x509 -req -in $1.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 \
        -extfile $1.ext -out $1.pem
}
sign server localhost DNS:localhost,IP:127.0.0.1
sign other other.example DNS:other.example,IP:127.0.0.2
openssl req -x509 $key -keyout self.key -out self.pem -days 2 -subj /CN=localhost \
    -addext subjectAltName=DNS:localhost,IP:127.0.0.1
)";
        made = !folder.Path().empty() &&
               std::system(("sh -c '" + Quoted(script) + "' >/dev/null 2>&1").c_str()) == 0;
    }

    bool Made() const { return made; }
    std::string Path(const std::string& name) const { return folder / name; }

    // Makes this authority the file of trusted certificates in OpenSSL's default paths.
    void UseForVerification() const { setenv("SSL_CERT_FILE", Path("ca.pem").c_str(), 1); }

private:
    // The script inside single quotes: each ' becomes '\''.
    static std::string Quoted(const std::string& text) {
        std::string quoted;
        for (const char c : text) {
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        return quoted;
    }

    TestFolder folder;
    bool made = false;
};
