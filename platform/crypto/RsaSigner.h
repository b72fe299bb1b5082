#pragma once

// Signing with an RSA private key: RSASSA-PKCS1-v1_5 over the SHA-256 digest
// of the message (the RS256 of JSON Web Tokens).
//
//   auto signer = crypto::RsaSigner::fromPkcs1Der(der);
//   if (signer) { std::optional<QByteArray> signature = signer->signSha256(message); }
//
// Any RSA key the library accepts is taken, whatever its size.

#include <QByteArray>
#include <QByteArrayView>

#include <memory>
#include <optional>

namespace pellory::crypto {

class RsaSigner {
public:
    virtual ~RsaSigner() = default;

    // The signature, or nothing when the library refuses to sign.
    [[nodiscard]] virtual std::optional<QByteArray> signSha256(QByteArrayView message) const = 0;

    // A signer over the PKCS#1 RSAPrivateKey in `der`; null when the bytes
    // are not one (trailing bytes included).
    [[nodiscard]] static std::unique_ptr<RsaSigner> fromPkcs1Der(QByteArrayView der);
};

} // namespace pellory::crypto
