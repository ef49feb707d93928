// RSA key pairs made at test time, as Base64 text of their DER forms: PKCS#8 for the private key,
// SubjectPublicKeyInfo for the public one.
#pragma once

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "Platform/Foundation/Base64.h"

namespace vorn::testing {

struct TestKeyPair {
    std::string privateKey;
    std::string publicKey;
};

inline TestKeyPair makeTestKeyPair() {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(1024), EVP_PKEY_free);
    if (!key) {
        throw std::runtime_error("no test key");
    }
    const std::unique_ptr<PKCS8_PRIV_KEY_INFO, decltype(&PKCS8_PRIV_KEY_INFO_free)> info(
        EVP_PKEY2PKCS8(key.get()), PKCS8_PRIV_KEY_INFO_free);
    unsigned char* privateDer = nullptr;
    const int privateLength = i2d_PKCS8_PRIV_KEY_INFO(info.get(), &privateDer);
    unsigned char* publicDer = nullptr;
    const int publicLength = i2d_PUBKEY(key.get(), &publicDer);
    TestKeyPair pair{platform::base64Encode({reinterpret_cast<const char*>(privateDer),
                                             static_cast<std::size_t>(privateLength)}),
                     platform::base64Encode(
                         {reinterpret_cast<const char*>(publicDer), static_cast<std::size_t>(publicLength)})};
    OPENSSL_free(privateDer);
    OPENSSL_free(publicDer);
    return pair;
}

}  // namespace vorn::testing
