#include <gtest/gtest.h>

#include <string>

#include <px/base/PercentEncoding.h>

using namespace px;

namespace {

// The escaper keeps what the set allows and writes every other byte as "%XX"; expected values
// are hand-computed (U+94B1 is E9 92 B1 in UTF-8; RFC 3986's unreserved set).
TEST(PercentEncodeBytes, KeepsTheAllowedSetAndEscapesEveryOtherByte) {
    const CharacterSet unreserved = asciiCharacterSet([](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_' || c == '~';
    });
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Az09-._~", "Az09-._~"},
        {"a b&c=d/e?", "a%20b%26c%3Dd%2Fe%3F"},
        {"\xE9\x92\xB1", "%E9%92%B1"},
        {std::string("\x00\x7F\xFF", 3), "%00%7F%FF"},
        // Bytes of another encoding (GB18030 "丂" is 81 40) are escaped byte by byte.
        {"\x81\x40", "%81%40"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(percentEncodeBytes(in, unreserved).utf8(), out) << in;
}

// A set may allow characters beyond ASCII; an ASCII set never does, and its bytes are judged one
// by one outside UTF-8 sequences.
TEST(PercentEncodeBytes, ASetBeyondAsciiKeepsWholeCharacters) {
    EXPECT_EQ(percentEncodeBytes("\xE9\x92\xB1!", CharacterSet::fromString("\xE9\x92\xB1")).utf8(), "\xE9\x92\xB1%21");
    const CharacterSet at = asciiCharacterSet([](unsigned char c) { return c == '@'; });
    EXPECT_EQ(percentEncodeBytes("\x81\x40", at).utf8(), "%81@");
    EXPECT_FALSE(at.contains(0x94B1));
}

}  // namespace
