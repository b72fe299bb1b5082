#include "platform/crypto/RsaSigner.h"
#include "support/google/TestRsaKey.h"

#include <gtest/gtest.h>

using pellory::crypto::RsaSigner;
using pellory::test::TestRsaKey;

namespace {

const TestRsaKey& sharedKey()
{
    static const TestRsaKey key;
    return key;
}

} // namespace

TEST(RsaSigner, SignatureVerifiesWithThePublicHalf)
{
    const auto signer = RsaSigner::fromPkcs1Der(sharedKey().pkcs1Der());
    ASSERT_NE(signer, nullptr);
    const QByteArray message = "eyJhbGciOiJSUzI1NiJ9.eyJpc3MiOiJhQGIuYyJ9";
    const auto signature = signer->signSha256(message);
    ASSERT_TRUE(signature.has_value());
    EXPECT_EQ(signature->size(), 256);
    EXPECT_TRUE(sharedKey().verifySha256(message, *signature));
    EXPECT_FALSE(sharedKey().verifySha256(QByteArray(message).append('x'), *signature));
}

TEST(RsaSigner, AnotherKeySignatureDoesNotVerify)
{
    const TestRsaKey other(1024);
    const auto signer = RsaSigner::fromPkcs1Der(other.pkcs1Der());
    ASSERT_NE(signer, nullptr); // any size the library takes
    const auto signature = signer->signSha256("payload");
    ASSERT_TRUE(signature.has_value());
    EXPECT_TRUE(other.verifySha256("payload", *signature));
    EXPECT_FALSE(sharedKey().verifySha256("payload", *signature));
}

TEST(RsaSigner, RefusesBytesThatAreNoPkcs1Key)
{
    const QByteArray der = sharedKey().pkcs1Der();
    EXPECT_EQ(RsaSigner::fromPkcs1Der({}), nullptr);
    EXPECT_EQ(RsaSigner::fromPkcs1Der("not a key at all"), nullptr);
    EXPECT_EQ(RsaSigner::fromPkcs1Der(der.left(der.size() / 2)), nullptr);
    EXPECT_EQ(RsaSigner::fromPkcs1Der(der + QByteArray("\x00", 1)), nullptr);
}
