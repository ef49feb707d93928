// The merchant's signing key arrives as Base64 text of RSA cipher text; the application bundle carries
// the RSA private key that opens it, block by block (PKCS#1 v1.5 padding).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn {

// The joined plain text of every block, or none when the key file cannot be read, the text is not Base64,
// its length is not a whole number of blocks, or any block fails: a partial key is never answered. The
// reason is logged; the cipher text, the pieces and the key never are. An empty cipher text gives "".
std::optional<std::string> decryptWithPrivateKeyFile(std::string_view cipherText, const std::string& keyPath);

}  // namespace vorn
