// RSA signatures (PKCS#1 v1.5 over SHA-1) of the payment service, with keys given as Base64 text of
// their DER form: private keys in PKCS#8, public keys as SubjectPublicKeyInfo. PEM text works as well.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn::platform {

// The signature in Base64; none when the key is not usable. The key never reaches a log.
std::optional<std::string> signWithRsaSha1(std::string_view content, std::string_view privateKey);
// Whether the Base64 signature is the public key's signature of the content.
bool verifyRsaSha1(std::string_view content, std::string_view signature, std::string_view publicKey);

}  // namespace vorn::platform
