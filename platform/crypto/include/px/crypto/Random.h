#pragma once
#include <cstdint>
#include <memory>
#include <mutex>

#include <px/base/Data.h>
#include <px/base/String.h>

namespace px::crypto {

// A CTR-DRBG (AES-256) seeded from the system's entropy collector, with an
// optional personalisation text. Thread-safe.
class CtrDrbg {
public:
    // Nil when seeding fails; *error (when given) receives the library's code.
    static std::shared_ptr<CtrDrbg> create(const String& personalisation = String(), int* error = nullptr);
    // The process-wide generator behind secureRandomBytes and the key operations.
    static std::shared_ptr<CtrDrbg> shared();
    ~CtrDrbg();

    // Fills n bytes; 0 on success, else the library's (negative) code.
    int fill(void* out, std::size_t n);
    Data bytes(std::size_t n);  // nil on failure

    // Adapter for C interfaces taking (context, buffer, length).
    static int callback(void* self, unsigned char* out, std::size_t n);

    struct State;

private:
    CtrDrbg();
    std::unique_ptr<State> state_;
    std::mutex mu_;
};

// n bytes from the shared generator (nil only when the system gives no entropy).
Data secureRandomBytes(std::size_t n);
// A uniformly random 32-bit number, and one below upperBound (0 for a bound of 0),
// without modulo bias.
uint32_t random32();
uint32_t randomUniform(uint32_t upperBound);
// n characters, each drawn uniformly from the alphabet's characters (code points).
String randomString(std::size_t n, const String& alphabet);
inline constexpr const char* kDigitsAndLetters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// A new random (version 4) UUID as the platform prints it:
// 36 upper-case characters, 8-4-4-4-12.
String uuidString();

}  // namespace px::crypto
