/*
 * Checks conversion between String and bytes in the supported encodings, in both directions. The
 * common rule is that a conversion either succeeds completely or returns nil; no replacement
 * character may slip in. Known byte sequences come first, then malformed ones, then pseudo-random
 * bytes as a wider net. Because nil means failure and empty text is a valid result, the tests keep
 * the two apart.
 */
#include <gtest/gtest.h>

#include <px/base/Encoding.h>

#include <random>

using namespace px;

namespace {
Data bytes(std::string_view s) { return Data::fromString(s); }

// The order-text reading: UTF-8, else GB18030, else HZ-GB-2312.
String decodeFirstFitting(const Data& d) {
    // The order decides the result, as some bytes are valid in several encodings. A failed decode
    // returns nil, which moves the loop on; an empty string counts as a fit.
    for (auto e : {StringEncoding::UTF8, StringEncoding::GB18030, StringEncoding::HZGB2312}) {
        String s = decode(d, e);
        if (!s.isNil()) return s;
    }
    return String();
}
}  // namespace

TEST(Encoding, PlatformNumbers) {
    EXPECT_EQ(uint32_t(StringEncoding::UTF8), 4u);
    EXPECT_EQ(uint32_t(StringEncoding::ASCII), 1u);
    EXPECT_EQ(uint32_t(StringEncoding::ISOLatin1), 5u);
    EXPECT_EQ(uint32_t(StringEncoding::UTF16LE), 0x94000100u);
    EXPECT_EQ(CFStringConvertEncodingToNSStringEncoding(kCFStringEncodingGB_18030_2000),
              uint32_t(StringEncoding::GB18030));
    // The platform number is the CFString number with the top bit set: 0x0A05 becomes 0x80000A05.
    EXPECT_EQ(CFStringConvertEncodingToNSStringEncoding(kCFStringEncodingHZ_GB_2312), 0x80000A05u);
    EXPECT_EQ(encodingFromNumber(0x80000632), StringEncoding::GB18030);
    EXPECT_FALSE(encodingFromNumber(12345).has_value());
}

TEST(Encoding, RoundTripsKnownBytes) {
    struct Case {
        StringEncoding e;
        const char* text;
        std::string bytes;
    };
    // GB18030 and HZ carry the same character codes: D6 D0 with the high bits cleared is 56 50,
    // the letters "VP", set between the shifts "~{" and "~}". A literal '~' must therefore be
    // doubled in HZ. Byte strings that contain a zero need an explicit length, or they would end
    // at it. Unicode writes the mark FF FE followed by little-endian units.
    const Case cases[] = {
        {StringEncoding::UTF8, "中文", "\xE4\xB8\xAD\xE6\x96\x87"},
        {StringEncoding::GB18030, "中文", "\xD6\xD0\xCE\xC4"},
        {StringEncoding::GB18030, "a\xF0\x90\x80\x80", std::string("a\x90\x30\x81\x30")},  // U+10000: four bytes
        {StringEncoding::HZGB2312, "中文", "~{VPND~}"},
        {StringEncoding::HZGB2312, "a~b", "a~~b"},
        {StringEncoding::UTF16LE, "A中", std::string("A\0\x2D\x4E", 4)},
        {StringEncoding::UTF16BE, "A", std::string("\0A", 2)},
        {StringEncoding::Unicode, "A",
         std::string("\xFF\xFE"
                     "A\0",
                     4)},
        {StringEncoding::ASCII, "abc", "abc"},
        {StringEncoding::ISOLatin1, "caf\xC3\xA9", "caf\xE9"},
        {StringEncoding::GB18030, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(encodingName(c.e)) + " " + c.text);
        Data d = encode(c.text, c.e);
        EXPECT_FALSE(d.isNil());
        EXPECT_EQ(d.toStdString(), c.bytes);
        // Decoding starts from the expected bytes rather than from d, so an encoder error cannot
        // hide a matching decoder error.
        EXPECT_EQ(decode(bytes(c.bytes), c.e), String(c.text));
    }
}

TEST(Encoding, InvalidBytesFailWithoutSubstitution) {
    struct Case {
        StringEncoding e;
        std::string bytes;
    };
    // Several cases begin with valid characters, so a decoder that returns the readable part and
    // drops the rest fails too. In the UTF-16 cases 00 D8 is D800, a high surrogate followed by an
    // ordinary letter, and 00 DC is DC00, a low one with nothing before it.
    const Case cases[] = {
        {StringEncoding::UTF8, "\xC3\x28"},      // bad continuation
        {StringEncoding::UTF8, "\xC0\xAF"},      // overlong
        {StringEncoding::UTF8, "\xED\xA0\x80"},  // encoded surrogate
        {StringEncoding::UTF8, "ab\xE4\xB8"},    // truncated at the end
        {StringEncoding::UTF8, "\xFF"},
        {StringEncoding::GB18030, "\xFF"},
        {StringEncoding::GB18030, "ab\x81"},        // lead byte without trail
        {StringEncoding::GB18030, "\x81\x30\x81"},  // truncated four-byte sequence
        {StringEncoding::HZGB2312, "\xD6\xD0"},     // eight-bit bytes are not HZ
        {StringEncoding::HZGB2312, "~{V"},          // half of a character at the end
        {StringEncoding::HZGB2312, "~{VPN"},        // one character and a half
        {StringEncoding::HZGB2312, "a~{VPN~}"},     // half a character before the shift back
        {StringEncoding::HZGB2312, "ab~"},          // a lone escape at the end
        {StringEncoding::ASCII, "caf\xE9"},
        {StringEncoding::UTF16LE, std::string("A\0B", 3)},  // odd length
        {StringEncoding::UTF16LE, std::string("\x00\xD8"
                                              "A\0",
                                              4)},                      // lone high surrogate
        {StringEncoding::Unicode, std::string("\xFF\xFE\x00\xDC", 4)},  // lone low surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(encodingName(c.e));
        EXPECT_TRUE(decode(bytes(c.bytes), c.e).isNil());
    }
    // Whole characters are read even without the closing shift, and "~\n" continues a line.
    EXPECT_EQ(decode(bytes("~{VP"), StringEncoding::HZGB2312), String("中"));
    // Read in steps: "a", a swallowed line break, "b", two shifted characters, then "~~" as a
    // single '~'.
    EXPECT_EQ(decode(bytes("a~\nb~{VPND~}~~"), StringEncoding::HZGB2312), String("ab中文~"));
}

TEST(Encoding, UnrepresentableCharactersFailToEncode) {
    EXPECT_TRUE(encode("中", StringEncoding::ASCII).isNil());
    EXPECT_TRUE(encode("中", StringEncoding::ISOLatin1).isNil());
    // The character lies outside GB2312, so HZ has no code for it.
    EXPECT_TRUE(encode("\xF0\x9F\x98\x80", StringEncoding::HZGB2312).isNil());
    EXPECT_TRUE(encode(String(std::string("\xFF")), StringEncoding::UTF8).isNil());  // not a valid text inside
    EXPECT_FALSE(canBeConvertedToEncoding("é", StringEncoding::ASCII));
    // GB18030 covers all of Unicode, so an accented letter fits although ASCII refuses it.
    EXPECT_TRUE(canBeConvertedToEncoding("é", StringEncoding::GB18030));
}

TEST(Encoding, NilAndEmpty) {
    EXPECT_TRUE(encode(String(), StringEncoding::UTF8).isNil());
    EXPECT_TRUE(decode(Data(), StringEncoding::UTF8).isNil());
    // No bytes give an empty text that is not nil; only nil input or a failure gives nil.
    String empty = decode(Data::empty(), StringEncoding::HZGB2312);
    EXPECT_FALSE(empty.isNil());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(encode("", StringEncoding::UTF16LE).isNil());
}

TEST(Encoding, FirstFittingEncodingWins) {
    EXPECT_EQ(decodeFirstFitting(bytes("\xE4\xB8\xAD")), String("中"));        // UTF-8
    EXPECT_EQ(decodeFirstFitting(bytes("\xD6\xD0\xCE\xC4")), String("中文"));  // not UTF-8, is GB18030
    EXPECT_EQ(decodeFirstFitting(bytes("~{VPND~}")), String("~{VPND~}"));      // ASCII is valid UTF-8 first
    EXPECT_TRUE(decodeFirstFitting(bytes("\xFF\xFF")).isNil());
}

TEST(Encoding, BigInputsAndByteOrderMarks) {
    std::string big;
    for (int i = 0; i < 5000; ++i) big += "中文abc";
    Data gb = encode(String(big), StringEncoding::GB18030);
    ASSERT_FALSE(gb.isNil());
    // Each round has two characters of two bytes and three of one byte, so 7 bytes, 35000 in
    // total.
    EXPECT_EQ(gb.length(), 5000u * 7);
    EXPECT_EQ(decode(gb, StringEncoding::GB18030), String(big));
    EXPECT_EQ(decode(bytes(std::string("\xFE\xFF\0A", 4)), StringEncoding::Unicode), String("A"));
    // Decoding without a mark assumes big-endian, while encoding writes little-endian with one.
    // Output of encode therefore reads back correctly only if its mark is kept.
    EXPECT_EQ(decode(bytes(std::string("\0A", 2)), StringEncoding::Unicode), String("A"));  // no mark: big-endian
}

TEST(Encoding, ArbitraryBytesNeverCrashAndValidTextsRoundTrip) {
    // The fixed seed yields the same sequence in each run, so a failure can be repeated.
    std::mt19937 rng(20240601);
    const StringEncoding all[] = {StringEncoding::UTF8,     StringEncoding::GB18030, StringEncoding::HZGB2312,
                                  StringEncoding::UTF16LE,  StringEncoding::Unicode, StringEncoding::ASCII,
                                  StringEncoding::ISOLatin1};
    int decoded = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string b(rng() % 12, '\0');
        // At least a quarter of the bytes are '~' on average, so HZ escapes turn up often in
        // strings of at most 11 bytes.
        for (auto& c : b) c = char(rng() % 4 == 0 ? '~' : rng());
        for (auto e : all) {
            String s = decode(bytes(b), e);
            if (s.isNil()) continue;
            ++decoded;
            // These encodings have one byte form per text, so encoding must restore b exactly. The
            // others can differ: HZ may lack a closing shift, and unmarked Unicode comes back with
            // a mark. For those the check is only that encoding succeeds, and HZ is exempt even
            // from that.
            if (e == StringEncoding::UTF8 || e == StringEncoding::UTF16LE || e == StringEncoding::ISOLatin1)
                EXPECT_EQ(encode(s, e).toStdString(), b) << encodingName(e);
            else EXPECT_FALSE(encode(s, e).isNil() && e != StringEncoding::HZGB2312) << encodingName(e);
        }
    }
    // 3000 strings in seven encodings make 21000 attempts. The threshold keeps the test from
    // passing merely because nearly everything was skipped as nil.
    EXPECT_GT(decoded, 3000);
}
