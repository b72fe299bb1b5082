#pragma once

// A fresh RSA key pair for tests, in the forms a service-account file holds,
// and verification with its public half.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace pellory::test {

class TestRsaKey {
public:
    explicit TestRsaKey(int bits = 2048);
    ~TestRsaKey();
    TestRsaKey(const TestRsaKey&) = delete;
    TestRsaKey& operator=(const TestRsaKey&) = delete;

    [[nodiscard]] QByteArray pkcs1Der() const;
    // "-----BEGIN RSA PRIVATE KEY-----" armour, lines of 64 characters.
    [[nodiscard]] QString pkcs1Pem() const;
    // "-----BEGIN PRIVATE KEY-----" armour, lines of 64 characters.
    [[nodiscard]] QString pkcs8Pem() const;

    // True when `signature` is an RS256 signature of `message` by this key.
    [[nodiscard]] bool verifySha256(QByteArrayView message, QByteArrayView signature) const;

private:
    struct Key;
    std::unique_ptr<Key> m_key;
};

} // namespace pellory::test
