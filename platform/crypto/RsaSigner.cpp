#include "platform/crypto/RsaSigner.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace pellory::crypto {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using ContextPtr = std::unique_ptr<EVP_MD_CTX, ContextFree>;

class OpenSslRsaSigner final : public RsaSigner {
public:
    explicit OpenSslRsaSigner(KeyPtr key) : m_key(std::move(key)) {}

    std::optional<QByteArray> signSha256(QByteArrayView message) const override
    {
        ContextPtr context(EVP_MD_CTX_new());
        if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, m_key.get()) != 1)
            return std::nullopt;
        size_t length = 0;
        const auto* data = reinterpret_cast<const unsigned char*>(message.data());
        if (EVP_DigestSign(context.get(), nullptr, &length, data, size_t(message.size())) != 1)
            return std::nullopt;
        QByteArray signature(qsizetype(length), Qt::Uninitialized);
        if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, data,
                           size_t(message.size())) != 1)
            return std::nullopt;
        signature.resize(qsizetype(length));
        return signature;
    }

private:
    KeyPtr m_key;
};

} // namespace

std::unique_ptr<RsaSigner> RsaSigner::fromPkcs1Der(QByteArrayView der)
{
    if (der.isEmpty())
        return nullptr;
    const auto* cursor = reinterpret_cast<const unsigned char*>(der.data());
    const unsigned char* const end = cursor + der.size();
    KeyPtr key(d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &cursor, long(der.size())));
    if (!key || cursor != end || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA)
        return nullptr;
    return std::make_unique<OpenSslRsaSigner>(std::move(key));
}

} // namespace pellory::crypto
