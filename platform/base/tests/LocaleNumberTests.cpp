// Numbers in data formats do not depend on the process locale: under a locale whose decimal
// separator is a comma, JSON, property lists, number texts and format texts still write and read
// a decimal point.
#include <gtest/gtest.h>

#include <px/base/Format.h>
#include <px/base/Json.h>
#include <px/base/KeyedArchive.h>
#include <px/base/PropertyList.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/testing/ScopedLocale.h>

using namespace px;

namespace {

class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        if (!locale_.ok())
            GTEST_SKIP() << "the locale " << px::testing::kDecimalCommaLocale
                         << " is not installed (scripts/bootstrap.sh makes it)";
        // The C library itself writes a comma now: what the code under test must not follow.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        ASSERT_STREQ(buf, "1,5");
    }
    px::testing::ScopedLocale locale_{px::testing::kDecimalCommaLocale};
};

TEST_F(DecimalCommaLocale, JsonWritesAndReadsADecimalPoint) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{1.5, R"({"amount":1.5})"}, Case{-0.25, R"({"amount":-0.25})"},
                          Case{1234.5678, R"({"amount":1234.5678})"}, Case{1e-07, R"({"amount":1e-07})"},
                          Case{120, R"({"amount":120})"}}) {
        Value v(Dictionary{{"amount", c.value}});
        EXPECT_EQ(JSONSerialization::stringWithJSONObject(v), c.text);
        ErrorRef error;
        Value back = JSONSerialization::JSONObjectWithString(c.text, 0, &error);
        EXPECT_EQ(error, nullptr) << c.text;
        EXPECT_EQ(back["amount"].doubleValue(), c.value) << c.text;
    }
}

TEST_F(DecimalCommaLocale, PropertyListRealsReadAndWriteADecimalPoint) {
    const char* xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>a</key><real>1.5</real><key>b</key><real>-2.25e3</real><key>c</key><real>+0.5</real>"
        "</dict></plist>";
    ErrorRef error;
    Value v = PropertyListSerialization::propertyListWithData(Data::fromString(xml), 0, nullptr, &error);
    ASSERT_EQ(error, nullptr);
    EXPECT_EQ(v["a"].doubleValue(), 1.5);
    EXPECT_EQ(v["b"].doubleValue(), -2250);
    EXPECT_EQ(v["c"].doubleValue(), 0.5);
    // A real is never read partly: "1,5" is not a number in a property list.
    Value bad = PropertyListSerialization::propertyListWithData(
        Data::fromString("<plist version=\"1.0\"><real>1,5</real></plist>"), 0, nullptr, &error);
    EXPECT_TRUE(bad.isNil());

    for (auto format : {PropertyListSerialization::XMLFormat, PropertyListSerialization::BinaryFormat}) {
        Data out = PropertyListSerialization::dataWithPropertyList(Value(Dictionary{{"r", 1.5}}), format);
        if (format == PropertyListSerialization::XMLFormat) {
            EXPECT_NE(out.toStdString().find(">1.5"), std::string::npos) << out.toStdString();
        }
        EXPECT_EQ(PropertyListSerialization::propertyListWithData(out)["r"].doubleValue(), 1.5);
    }
}

TEST_F(DecimalCommaLocale, NumberTextsAndFormatsUseADecimalPoint) {
    EXPECT_EQ(Value(1.5).stringValue(), "1.5");
    EXPECT_EQ(Value(0.1).stringValue(), "0.1");
    EXPECT_EQ(String("1.5").doubleValue(), 1.5);
    EXPECT_EQ(String("12.75元").doubleValue(), 12.75);
    EXPECT_EQ(format("%.2f|%g|%f", 1.5, 2.5, 0.25), "1.50|2.5|0.250000");
    EXPECT_EQ(format("%@", Value(3.25)), "3.25");
}

}  // namespace
