/*
 * Tests random bytes, texts, bounded numbers and UUIDs by properties that hold for nearly every
 * draw: length, allowed characters, range and absence of repeats. Results are collected in sets,
 * whose size then shows whether values repeated or a value never came up. Some checks could fail
 * by pure chance, but the draw counts make that vanishingly unlikely. Both the shared generator
 * behind the free functions and separately created CtrDrbg objects are covered.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include <px/crypto/Random.h>

using namespace px;
using namespace px::crypto;

namespace {
// Compares single bytes, so it suits ASCII alphabets; a multi-byte UTF-8 character would be
// matched piece by piece. An empty text passes.
bool allIn(const std::string& s, std::string_view allowed) {
    for (char c : s)
        if (allowed.find(c) == std::string_view::npos) return false;
    return true;
}

// 8-4-4-4-12 upper-case hex digits, version 4, RFC 4122 variant.
bool isUuidV4(const std::string& u) {
    if (u.size() != 36) return false;
    for (std::size_t i = 0; i < u.size(); ++i) {
        // The groups of 8, 4, 4 and 4 digits put the dashes at 8, 8 + 5 = 13, 18 and 23; 32 digits
        // and 4 dashes make the 36 characters.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? u[i] != '-' : !allIn(std::string(1, u[i]), "0123456789ABCDEF")) return false;
    }
    // Position 14 opens the third group and holds the version. Position 19 opens the fourth, where
    // the variant fixes the top two bits to 10, leaving the digits 8 (1000) to B (1011).
    return u[14] == '4' && allIn(std::string(1, u[19]), "89AB");
}
}  // namespace

TEST(Random, BytesAreFreshAndOfTheAskedLength) {
    Data a = secureRandomBytes(32), b = secureRandomBytes(32);
    ASSERT_EQ(a.length(), 32u);
    EXPECT_NE(a, b);
    EXPECT_EQ(secureRandomBytes(0).length(), 0u);
    EXPECT_EQ(secureRandomBytes(5000).length(), 5000u);  // more than one generator request
    // Starts at a value other than 0, so the check below proves that create wrote the success
    // code.
    int error = 1;
    auto g = CtrDrbg::create("rsa_encrypt", &error);
    ASSERT_TRUE(g);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(g->bytes(16).length(), 16u);
}

TEST(Random, SharedGeneratorIsSafeAcrossThreads) {
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    // Sized before the threads start: each thread writes only its own slot, and the vector is
    // never resized while they run, so the slots need no lock.
    std::vector<Data> results(8);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t, &results, &failures] {
            for (int i = 0; i < 200; ++i)
                if (secureRandomBytes(16).length() != 16) ++failures;
            results[t] = secureRandomBytes(32);
        });
    // Joining first makes the threads' writes to results visible here and ends their use of the
    // captured references.
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    std::set<std::string> distinct;
    for (auto& d : results) distinct.insert(d.toStdString());
    // Two threads served from the same generator state would get equal bytes and leave fewer than
    // eight entries.
    EXPECT_EQ(distinct.size(), 8u);
}

TEST(Random, TextsFromAnAlphabet) {
    String s = randomString(32, kDigitsAndLetters);
    EXPECT_EQ(s.length(), 32u);
    EXPECT_TRUE(allIn(s.utf8(), kDigitsAndLetters));
    EXPECT_NE(s, randomString(32, kDigitsAndLetters));
    String cjk = randomString(10, "中文");
    // Length counts characters and not bytes: these ten take 30 bytes in UTF-8.
    EXPECT_EQ(cjk.length(), 10u);
    for (char32_t c : cjk.codePoints()) EXPECT_TRUE(c == U'中' || c == U'文');
    EXPECT_TRUE(randomString(4, String()).isNil());
    // Every character of a small alphabet shows up, none outside it.
    std::set<char> seen;
    String many = randomString(400, "abc");
    for (char c : many.utf8()) seen.insert(c);
    // The chance that 400 even draws miss one of three letters is about 3 × (2/3)^400, or 10^-70.
    EXPECT_EQ(seen, (std::set<char>{'a', 'b', 'c'}));
}

TEST(Random, UniformStaysBelowTheBound) {
    // No number lies below 0, so a bound of 0 is a special case that gives 0.
    EXPECT_EQ(randomUniform(0), 0u);
    EXPECT_EQ(randomUniform(1), 0u);
    std::set<uint32_t> seen;
    for (int i = 0; i < 300; ++i) {
        uint32_t v = randomUniform(10);
        ASSERT_LT(v, 10u);
        seen.insert(v);
    }
    // With 300 even draws, the chance that one of the ten values is missing is about 10 × 0.9^300,
    // or 2 × 10^-13.
    EXPECT_EQ(seen.size(), 10u);
}

TEST(Random, UuidTextsAreVersionFourUpperCase) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        String u = uuidString();
        ASSERT_TRUE(isUuidV4(u.utf8())) << u;
        seen.insert(u.utf8());
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(Random, FreshGeneratorsWithTheSamePersonalisationDiffer) {
    // Each generator is seeded from the system's generator: two made alike never agree.
    std::set<std::vector<uint8_t>> seen;
    for (int i = 0; i < 8; ++i) {
        int error = -1;
        auto g = CtrDrbg::create("rsa_encrypt", &error);
        ASSERT_TRUE(g);
        EXPECT_EQ(error, 0);
        Data d = g->bytes(48);
        ASSERT_EQ(d.length(), 48u);
        // insert reports false in second when the same 48 bytes are already in the set, so a
        // repeat fails in the round that drew it.
        EXPECT_TRUE(seen.insert(d.vec()).second);
    }
    // More than one request's worth in one call.
    auto g = CtrDrbg::create();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->bytes(5000).length(), 5000u);
    // Byte by byte (as RSA padding asks) and in short runs between long ones: every byte is new.
    std::set<uint8_t> values;
    // Holds the previous 5-byte run. It starts empty, so the first comparison passes whatever is
    // drawn; later ones compare runs made 50 rounds apart.
    std::vector<uint8_t> run;
    for (int i = 0; i < 300; ++i) {
        uint8_t b = 0;
        ASSERT_EQ(g->fill(&b, 1), 0);
        values.insert(b);
        if (i % 50 == 0) {
            Data a = g->bytes(5), c = g->bytes(100);
            EXPECT_NE(a.vec(), run);
            run = a.vec();
            EXPECT_EQ(c.length(), 100u);
        }
    }
    EXPECT_GT(values.size(), 100u);  // some 177 of the 256 values are expected in 300 draws
}
