/*
 * Pins down Base64 encoding and decoding in strict, lenient, line-broken and URL-safe form. Failed
 * decoding shows as nil Data, so the tests check isNil before or instead of comparing bytes. Each
 * test stands alone and shares no state.
 */
#include <gtest/gtest.h>

#include <px/base/Base64.h>

using namespace px;

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const char* vectors[][2] = {{"", ""},
                                {"f", "Zg=="},
                                {"fo", "Zm8="},
                                {"foo", "Zm9v"},
                                {"foob", "Zm9vYg=="},
                                {"fooba", "Zm9vYmE="},
                                {"foobar", "Zm9vYmFy"}};
    for (auto& v : vectors) {
        EXPECT_EQ(Base64::encode(Data::fromString(v[0])), String(v[1]));
        Data d = Base64::decode(String(v[1]));
        ASSERT_FALSE(d.isNil()) << v[1];
        EXPECT_EQ(d.toStdString(), v[0]);
    }
    // The bits of FB FF split into 62, 63 and 60, which are '+', '/' and '8'; one '=' fills the
    // group.
    EXPECT_EQ(Base64::encode(Data::fromString("\xfb\xff")), String("+/8="));
    EXPECT_TRUE(Base64::encode(Data()).isNil());
    EXPECT_TRUE(Base64::decode(String()).isNil());
}

TEST(Base64, StrictDecodingRejectsAnythingOutsideTheAlphabet) {
    // Covers missing, short and surplus padding, data after padding, white space, foreign
    // characters and the URL-safe alphabet.
    for (const char* bad :
         {"Zg", "Zm9", "Z", "Zg=", "Zg===", "Z===", "Zg==Zg==", "Zm 9v", "Zm9v\r\n", "Zm9v*", "=Zm9", "Zm-_"}) {
        EXPECT_TRUE(Base64::decode(String(bad)).isNil()) << bad;
    }
}

TEST(Base64, IgnoringUnknownCharactersSkipsThem) {
    EXPECT_EQ(Base64::decode(String("Zm9v\r\nYmFy"), Base64::IgnoreUnknownCharacters).toStdString(), "foobar");
    // Six characters remain after skipping, so this mode also accepts a missing "==".
    EXPECT_EQ(Base64::decode(String("Zm 9v*Yg"), Base64::IgnoreUnknownCharacters).toStdString(), "foob");
    // The fifth character brings only six bits, too few for a byte.
    EXPECT_TRUE(Base64::decode(String("Zm9vY"), Base64::IgnoreUnknownCharacters).isNil());
    EXPECT_EQ(Base64::decode(Data::fromString("Zm9v\n"), Base64::IgnoreUnknownCharacters).toStdString(), "foo");
}

TEST(Base64, LineBreaksGoBetweenLines) {
    Data d(std::vector<uint8_t>(60, 0xAB));  // 80 characters
    String crlf = Base64::encode(d, Base64::LineLength64);
    ASSERT_EQ(crlf.utf8().find("\r\n"), 64u);
    // 80 characters plus one two-byte break: nothing follows the last line.
    EXPECT_EQ(crlf.utf8().size(), 82u);
    String lf = Base64::encode(d, Base64::LineLength76 | Base64::EndLineWithLineFeed);
    EXPECT_EQ(lf.utf8().find('\n'), 76u);
    EXPECT_EQ(lf.utf8().find('\r'), std::string::npos);
    // 48 bytes fill exactly one line of 64 characters, and no break is added.
    EXPECT_EQ(Base64::encode(Data(std::vector<uint8_t>(48, 1)), Base64::LineLength64).utf8().size(), 64u);
    EXPECT_EQ(Base64::decode(crlf, Base64::IgnoreUnknownCharacters), d);
}

TEST(Base64, UrlSafeAlphabetWithoutPadding) {
    Data d = Data::fromString("\xfb\xff\xfe");
    // FB FF FE splits into 62, 63, 63, 62, so both replaced characters appear.
    EXPECT_EQ(Base64::encodeURLSafe(d), String("-__-"));
    EXPECT_EQ(Base64::encodeURLSafe(Data::fromString("f")), String("Zg"));
    EXPECT_EQ(Base64::encodeURLSafe(Data::fromString("fo")), String("Zm8"));
    EXPECT_EQ(Base64::encodeURLSafe(Data::fromString("foo")), String("Zm9v"));
    EXPECT_EQ(Base64::decodeURLSafe("Zg").toStdString(), "f");
    EXPECT_EQ(Base64::decodeURLSafe("Zg==").toStdString(), "f");
    EXPECT_EQ(Base64::decodeURLSafe("-__-"), d);
    // The standard alphabet's '+' and '/' are refused here.
    EXPECT_TRUE(Base64::decodeURLSafe("+/8=").isNil());
}
