#include "support/google/TestRsaKey.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <stdexcept>

namespace pellory::test {

struct TestRsaKey::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

namespace {

QByteArray drain(BIO* bio)
{
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    QByteArray bytes(data, qsizetype(length));
    BIO_free(bio);
    return bytes;
}

} // namespace

TestRsaKey::TestRsaKey(int bits) : m_key(std::make_unique<Key>())
{
    m_key->pkey = EVP_RSA_gen(unsigned(bits));
    if (!m_key->pkey)
        throw std::runtime_error("RSA key generation failed");
}

TestRsaKey::~TestRsaKey() = default;

QByteArray TestRsaKey::pkcs1Der() const
{
    unsigned char* out = nullptr;
    const int length = i2d_PrivateKey(m_key->pkey, &out);
    QByteArray der(reinterpret_cast<const char*>(out), length);
    OPENSSL_free(out);
    return der;
}

QString TestRsaKey::pkcs1Pem() const
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey_traditional(bio, m_key->pkey, nullptr, nullptr, 0, nullptr, nullptr);
    return QString::fromLatin1(drain(bio));
}

QString TestRsaKey::pkcs8Pem() const
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PKCS8PrivateKey(bio, m_key->pkey, nullptr, nullptr, 0, nullptr, nullptr);
    return QString::fromLatin1(drain(bio));
}

bool TestRsaKey::verifySha256(QByteArrayView message, QByteArrayView signature) const
{
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    bool ok = EVP_DigestVerifyInit(context, nullptr, EVP_sha256(), nullptr, m_key->pkey) == 1
              && EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.data()),
                                  size_t(signature.size()), reinterpret_cast<const unsigned char*>(message.data()),
                                  size_t(message.size()))
                     == 1;
    EVP_MD_CTX_free(context);
    return ok;
}

} // namespace pellory::test
