#pragma once
#include <string>

namespace sandbox {

// MD5 of the bytes as hexadecimal text, lower case and upper case.
std::string md5Hex(const std::string& bytes);
std::string upperMd5(const std::string& bytes);

// The pay-password digests the client sends: a password's unsalted digest U(M(U(M(p)))) (U for
// upper-case hexadecimal MD5), and a digest salted with a seed, U(M(digest + seed)).
std::string unsaltedPasswordDigest(const std::string& password);
std::string saltedDigest(const std::string& digest, const std::string& seed);
// Both in one: the salted digest of a password.
std::string saltedPasswordDigest(const std::string& password, const std::string& seed);

// AES-128-CBC without padding, as the account library speaks it: key and IV are cut or padded
// with zero bytes to 16; the input must be a whole number of blocks. Empty on failure.
std::string aes128CbcNoPadding(const std::string& in, const std::string& key16, const std::string& iv16, bool encrypt);

}  // namespace sandbox
