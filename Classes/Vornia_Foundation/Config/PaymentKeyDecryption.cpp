/*
 * Opens Base64 text with an RSA private key from a PEM file and joins the decrypted blocks into
 * one string. The key is loaded first, then the text is decoded and measured, and one context
 * serves the blocks in order. The unique_ptr deleters release file, key and context on every
 * return path, and each block's plain text passes through a SecretBuffer of its own.
 */
#include "Classes/Vornia_Foundation/Config/PaymentKeyDecryption.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "Platform/Foundation/Base64.h"
#include "Platform/Foundation/Log.h"

namespace vorn {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
struct KeyFreer {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFreer {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};

using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFreer>;
using ContextPtr = std::unique_ptr<EVP_PKEY_CTX, ContextFreer>;

// Plain text that is wiped before its memory is given back.
class SecretBuffer {
  public:
    // The vector gets its full size here and never grows, so no reallocation leaves an unwiped
    // copy behind; copying is deleted for the same reason.
    explicit SecretBuffer(std::size_t size) : bytes_(size) {}
    ~SecretBuffer() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }
    SecretBuffer(const SecretBuffer&) = delete;
    SecretBuffer& operator=(const SecretBuffer&) = delete;

    unsigned char* data() { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }

  private:
    std::vector<unsigned char> bytes_;
};

// Takes the oldest error in this thread's OpenSSL queue and drops the rest, so a later failure
// does not report a leftover one.
std::string latestCryptoError() {
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    ERR_clear_error();
    return text;
}

KeyPtr readPrivateKey(const std::string& keyPath) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(keyPath.c_str(), "r"));
    if (!file) {
        platform::logFormat("Could not open %s", keyPath);
        return nullptr;
    }
    KeyPtr key(PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr));
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) {
        platform::logLine("Error loading RSA Private Key File.");
        return nullptr;
    }
    return key;
}

ContextPtr decryptionContext(EVP_PKEY* key) {
    ContextPtr context(EVP_PKEY_CTX_new(key, nullptr));
    if (!context || EVP_PKEY_decrypt_init(context.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0) {
        return nullptr;
    }
    // A damaged block must fail rather than decrypt to random bytes; libraries without the switch already
    // report padding errors.
    EVP_PKEY_CTX_ctrl_str(context.get(), "rsa_pkcs1_implicit_rejection", "0");
    // A library that does not know the switch may queue an error, which latestCryptoError would
    // otherwise report for the first failing block.
    ERR_clear_error();
    return context;
}

}  // namespace

std::optional<std::string> decryptWithPrivateKeyFile(std::string_view cipherText,
                                                     const std::string& keyPath) {
    const KeyPtr key = readPrivateKey(keyPath);
    if (!key) {
        return std::nullopt;
    }
    const auto decoded = platform::base64Decode(cipherText);
    if (!decoded) {
        platform::logLine("payment key: the cipher text is not Base64");
        return std::nullopt;
    }
    const auto blockSize = static_cast<std::size_t>(EVP_PKEY_get_size(key.get()));
    // A 2048-bit key has 256-byte blocks: 512 decoded bytes make two, 500 are refused. The zero
    // test keeps the modulo from dividing by zero.
    if (blockSize == 0 || decoded->size() % blockSize != 0) {
        platform::logLine("payment key: the cipher text is not a whole number of key-sized blocks");
        return std::nullopt;
    }
    const ContextPtr context = decryptionContext(key.get());
    if (!context) {
        platform::logFormat("Error %@", latestCryptoError());
        return std::nullopt;
    }
    std::string result;
    for (std::size_t offset = 0; offset < decoded->size(); offset += blockSize) {
        SecretBuffer plain(blockSize);
        // Goes in as the room available and comes back as the bytes written, so it has to start
        // from the full size for each block.
        std::size_t plainLength = plain.size();
        const auto* block = reinterpret_cast<const unsigned char*>(decoded->data() + offset);
        if (EVP_PKEY_decrypt(context.get(), plain.data(), &plainLength, block, blockSize) <= 0) {
            platform::logFormat("Error %@ (block %d)", latestCryptoError(), offset / blockSize + 1);
            // Earlier blocks may already have put plain text here, so it is wiped before the
            // string is destroyed.
            OPENSSL_cleanse(result.data(), result.size());
            return std::nullopt;
        }
        // A zero byte inside a piece ends what the piece adds.
        const std::string_view piece(reinterpret_cast<const char*>(plain.data()), plainLength);
        result.append(piece.substr(0, piece.find('\0')));
    }
    return result;
}

}  // namespace vorn
