/*
 * Signs and verifies content with RSA over a SHA-1 digest, through OpenSSL's EVP interface. Keys
 * come as PEM or as Base64 of the DER bytes, and signatures travel as Base64. Both directions load
 * the key, insist that it is RSA, and report any failure through the result alone: no signature,
 * or false.
 */
#include "Platform/Foundation/RsaSignature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

#include "Platform/Foundation/Base64.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::platform {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;

// Leading white space before the PEM header is allowed for.
bool isPem(std::string_view key) {
    return startsWith(trim(key), "-----BEGIN");
}

std::unique_ptr<BIO, BioFree> memoryOf(std::string_view text) {
    // The BIO reads straight from the caller's memory without copying it, so `text` must outlive
    // it. Both users read the key and drop the BIO before they return.
    return std::unique_ptr<BIO, BioFree>(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

Key privateKeyOf(std::string_view text) {
    if (isPem(text)) {
        const auto bio = memoryOf(text);
        return Key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    }
    const std::optional<std::string> der = base64Decode(trim(text));
    if (!der || der->empty()) {
        return nullptr;
    }
    // The decoder moves the pointer it is given past what it read, so it gets this local one.
    const auto* bytes = reinterpret_cast<const unsigned char*>(der->data());
    // Finds the key type from the DER itself, so both a bare RSA key and a PKCS#8 wrapping are
    // accepted.
    return Key(d2i_AutoPrivateKey(nullptr, &bytes, static_cast<long>(der->size())));
}

Key publicKeyOf(std::string_view text) {
    if (isPem(text)) {
        const auto bio = memoryOf(text);
        return Key(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    }
    const std::optional<std::string> der = base64Decode(trim(text));
    if (!der || der->empty()) {
        return nullptr;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(der->data());
    // Expects the SubjectPublicKeyInfo form, the same one that the PEM branch reads.
    return Key(d2i_PUBKEY(nullptr, &bytes, static_cast<long>(der->size())));
}

}  // namespace

std::optional<std::string> signWithRsaSha1(std::string_view content, std::string_view privateKey) {
    const Key key = privateKeyOf(privateKey);
    const DigestContext context(EVP_MD_CTX_new());
    // The order matters: the key is tested for null before its type is asked. Other key types are
    // turned away here because EVP would sign with them too.
    if (!key || EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA || !context ||
        EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1) {
        return std::nullopt;
    }
    std::size_t length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(content.data());
    // Without a buffer the call only reports the largest size the signature may have, 256 bytes
    // for a 2048-bit key.
    if (EVP_DigestSign(context.get(), nullptr, &length, data, content.size()) != 1) {
        return std::nullopt;
    }
    std::string signature(length, '\0');
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, data,
                       content.size()) != 1) {
        return std::nullopt;
    }
    // The second call set `length` to the bytes really written; anything beyond must not be
    // encoded.
    signature.resize(length);
    return base64Encode(signature);
}

bool verifyRsaSha1(std::string_view content, std::string_view signature, std::string_view publicKey) {
    const Key key = publicKeyOf(publicKey);
    const std::optional<std::string> signatureBytes = base64Decode(signature);
    const DigestContext context(EVP_MD_CTX_new());
    if (!key || EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA || !signatureBytes || !context ||
        EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1) {
        return false;
    }
    // Only 1 means a match. A mismatch gives 0 and an error may give a negative number, which
    // would pass as true if it were tested as a plain condition.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signatureBytes->data()),
                            signatureBytes->size(), reinterpret_cast<const unsigned char*>(content.data()),
                            content.size()) == 1;
}

}  // namespace vorn::platform
