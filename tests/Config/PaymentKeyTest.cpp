/*
 * Checks that a payment key handed out as RSA-encrypted blocks in base64 comes back as the text
 * that went in. Makes a fresh key, writes its private half to a PEM file, encrypts sample pieces
 * with the same key in memory, and decrypts them through the file. makeKey has to run before
 * encrypt, as both the cipher and keyPath_ depend on it. The last case sends the cipher through a
 * password file and the parser instead of calling the decryption directly.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <memory>

#include "Classes/Vornia_Foundation/Config/PaymentKeyDecryption.h"
#include "Classes/Vornia_Foundation/Config/VornProjectInfoParser.h"
#include "Platform/Foundation/Base64.h"
#include "tests/Support/TempFolder.h"

namespace vorn::testing {
namespace {

// A throwaway RSA key made for the test run; no private key is ever committed.
class PaymentKeyTest : public EnvironmentTest {
  protected:
    void makeKey(unsigned bits) {
        key_.reset(EVP_RSA_gen(bits));
        ASSERT_TRUE(key_);
        keyPath_ = bundle_.file("rsa_private_key.pem");
        std::FILE* file = std::fopen(keyPath_.c_str(), "w");
        ASSERT_TRUE(file);
        // With a null cipher the PEM is written unencrypted, so reading it back needs no
        // passphrase.
        PEM_write_PrivateKey(file, key_.get(), nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(file);
    }

    // Base64 of the pieces encrypted one block each, as the payment back office hands the key out.
    std::string encrypt(const std::vector<std::string>& pieces) const {
        std::string cipher;
        for (const std::string& piece : pieces) {
            const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
                EVP_PKEY_CTX_new(key_.get(), nullptr), EVP_PKEY_CTX_free);
            EVP_PKEY_encrypt_init(context.get());
            EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING);
            std::size_t length = 0;
            const auto* plain = reinterpret_cast<const unsigned char*>(piece.data());
            // The call with a null output only sets length to the room a block may need; the
            // second call writes the block and sets length to the bytes used.
            EVP_PKEY_encrypt(context.get(), nullptr, &length, plain, piece.size());
            std::string block(length, '\0');
            EVP_PKEY_encrypt(context.get(), reinterpret_cast<unsigned char*>(block.data()), &length, plain,
                             piece.size());
            cipher += block.substr(0, length);
        }
        return platform::base64Encode(cipher);
    }

    // The deleter is a function pointer, so it has to be given here; the pointer could not be
    // default-constructed without it.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_{nullptr, EVP_PKEY_free};
    std::string keyPath_;
};

TEST_F(PaymentKeyTest, JoinsTheBlocksInOrder) {
    for (const unsigned bits : {1024u, 2048u}) {
        makeKey(bits);
        const std::string cipher = encrypt({"MIICdQIBADANBgkqhkiG9w0BAQEFAASC", "-second-piece-"});
        // A block is as long as the key: two make 256 bytes at 1024 bits and 512 at 2048, so the
        // decryption has to take its block size from the key.
        EXPECT_EQ(platform::base64Decode(cipher)->size(), 2 * bits / 8);
        EXPECT_EQ(decryptWithPrivateKeyFile(cipher, keyPath_),
                  "MIICdQIBADANBgkqhkiG9w0BAQEFAASC-second-piece-");
    }
}

TEST_F(PaymentKeyTest, AnyFailureFailsTheWholeCall) {
    makeKey(1024);
    std::string blocks = *platform::base64Decode(encrypt({"first", "second"}));
    // With 1024 bits a block is 128 bytes, so index 133 lies in the second one. The first block
    // stays intact, which shows that its text is not returned alone.
    blocks[128 + 5] ^= 0x5A;  // damage the second block
    EXPECT_EQ(decryptWithPrivateKeyFile(platform::base64Encode(blocks), keyPath_), std::nullopt);
    EXPECT_EQ(decryptWithPrivateKeyFile("not base64!", keyPath_), std::nullopt);
    EXPECT_EQ(decryptWithPrivateKeyFile("YWJjZ", keyPath_), std::nullopt);
    // 100 bytes are less than one 128-byte block.
    EXPECT_EQ(decryptWithPrivateKeyFile(platform::base64Encode(blocks.substr(0, 100)), keyPath_),
              std::nullopt);
    EXPECT_EQ(decryptWithPrivateKeyFile(encrypt({"x"}), bundle_.file("missing.pem")), std::nullopt);
    EXPECT_EQ(decryptWithPrivateKeyFile("", keyPath_), "");
}

TEST_F(PaymentKeyTest, PasswordFileIsReadAndItsKeyDecrypted) {
    makeKey(1024);
    // The cipher is spliced into the JSON unescaped, which works because base64 has no quotes or
    // backslashes.
    bundle_.write("projectinfo.bundle/doc/password.info",
                  R"({"partner":"2088","sellerAccount":"pay@example.com","md5Key":"m","private_key":")" +
                      encrypt({"signing-key"}) + "\"}");
    useBundle(bundle_.path());
    const auto password = VornProjectInfoParser::parsePasswordInfo();
    ASSERT_TRUE(password);
    EXPECT_EQ(password->partner, "2088");
    EXPECT_EQ(password->privatekey, "signing-key");
    EXPECT_EQ(password->sellerAccount, "pay@example.com");
}

}  // namespace
}  // namespace vorn::testing
