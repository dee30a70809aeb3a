#include <gtest/gtest.h>

#include <px/base/KeyedArchive.h>
#include <px/base/PropertyList.h>

using namespace px;

namespace {
Value sample() {
    return Dictionary{{"zeta", "中文 <&>"},
                      {"alpha", -5},
                      {"big", int64_t(1) << 40},
                      {"real", 0.25},
                      {"yes", true},
                      {"no", false},
                      {"when", Date::dateWithTimeIntervalSince1970(1700000000.0)},
                      {"blob", Data::fromString(std::string("\0\1\2", 3))},
                      {"list", Array{"a", Dictionary{{"k", 1}}, Array{}}},
                      {"empty", Dictionary{}}};
}
Value roundTrip(const Value& v, PropertyListSerialization::Format f, unsigned options = 0) {
    ErrorRef e;
    Data d = PropertyListSerialization::dataWithPropertyList(v, f, &e);
    EXPECT_FALSE(e);
    PropertyListSerialization::Format seen{};
    Value back = PropertyListSerialization::propertyListWithData(d, options, &seen, &e);
    EXPECT_FALSE(e) << (e ? e->description().utf8() : "");
    EXPECT_EQ(seen, f);
    return back;
}
}  // namespace

TEST(PropertyList, XmlAndBinaryRoundTripKeepKindsAndOrder) {
    for (auto f : {PropertyListSerialization::XMLFormat, PropertyListSerialization::BinaryFormat}) {
        Value back = roundTrip(sample(), f);
        EXPECT_EQ(back, sample()) << f;
        ASSERT_TRUE(back.isDictionary());
        EXPECT_EQ(back.dictionary().allKeys()[0], String("zeta"));
        EXPECT_EQ(back.dictionary().allKeys()[1], String("alpha"));
        EXPECT_TRUE(back["alpha"].isInteger());
        EXPECT_TRUE(back["real"].isDouble());
        EXPECT_TRUE(back["yes"].isBool());
        EXPECT_TRUE(back["when"].isDate());
        EXPECT_TRUE(back["blob"].isData());
    }
}

TEST(PropertyList, ReadsXmlWrittenByHand) {
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>PreferenceSpecifiers</key>
	<array>
		<dict>
			<key>Key</key><string>kServiceSelected</string>
			<key>DefaultValue</key><string>线上</string>
		</dict>
	</array>
	<key>Count</key><integer>3</integer>
	<key>Stamp</key><date>2001-01-02T00:00:00Z</date>
	<key>Bytes</key><data>AAEC</data>
	<key>On</key><true/>
</dict>
</plist>)";
    ErrorRef e;
    Value v = PropertyListSerialization::propertyListWithData(
        Data::fromString(xml), PropertyListSerialization::MutableContainers, nullptr, &e);
    ASSERT_FALSE(e);
    ASSERT_TRUE(v.mutableDictionary());
    EXPECT_EQ(v["PreferenceSpecifiers"][0]["DefaultValue"].string(), String("线上"));
    EXPECT_TRUE(v["PreferenceSpecifiers"].mutableArray());
    EXPECT_EQ(v["Count"].intValue(), 3);
    EXPECT_DOUBLE_EQ(v["Stamp"].date()->timeIntervalSinceReferenceDate(), 86400);
    EXPECT_EQ(v["Bytes"].data().length(), 3u);
    EXPECT_TRUE(v["On"].boolValue());
}

TEST(PropertyList, MalformedInputGivesError) {
    std::string bin = PropertyListSerialization::dataWithPropertyList(sample(), PropertyListSerialization::BinaryFormat)
                          .toStdString();
    const std::string bad[] = {"",
                               "   ",
                               "not a plist",
                               "{a = b;}",
                               "<plist><dict><key>a</key>",
                               "<<<",
                               "bplist00",
                               bin.substr(0, bin.size() / 2),
                               std::string("bplist00\xff\xff\xff", 11)};
    for (const auto& b : bad) {
        ErrorRef e;
        EXPECT_TRUE(PropertyListSerialization::propertyListWithData(Data::fromString(b), 0, nullptr, &e).isNil()) << b;
        ASSERT_TRUE(e) << b;
        EXPECT_EQ(e->domain(), String("NSCocoaErrorDomain"));
        EXPECT_EQ(e->code(), 3840);
    }
}

TEST(PropertyList, DataLongerThanTheCapIsRefusedBeforeReading) {
    // One data value filling the cap exactly (binary: header, a data marker, a length, the
    // bytes, the offset table and the trailer are added around it), then the same a byte longer.
    const std::size_t cap = PropertyListSerialization::kMaxReadLength;
    Data big = PropertyListSerialization::dataWithPropertyList(Array{Data(std::vector<uint8_t>(cap - 100, 'x'))},
                                                               PropertyListSerialization::BinaryFormat);
    ASSERT_LE(big.length(), cap);
    EXPECT_FALSE(PropertyListSerialization::propertyListWithData(big).isNil());
    std::string padded = "<?xml version=\"1.0\"?><plist><array/></plist>";
    padded.append(cap + 1 - padded.size(), ' ');
    ErrorRef e;
    EXPECT_TRUE(PropertyListSerialization::propertyListWithData(Data::fromString(padded), 0, nullptr, &e).isNil());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3840);
    ErrorRef archiveError;
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithData(Data::fromString(padded), &archiveError).isNil());
    EXPECT_TRUE(archiveError);
}

TEST(PropertyList, ValuesAPropertyListCannotHoldGiveError) {
    for (const Value& v : {Value(), Value::null(), Value(Array{Value::null()}),
                           Value(Dictionary{{"e", Value(Error::create("d", 1))}})}) {
        ErrorRef e;
        EXPECT_FALSE(PropertyListSerialization::propertyListIsValidForFormat(v, PropertyListSerialization::XMLFormat));
        EXPECT_TRUE(
            PropertyListSerialization::dataWithPropertyList(v, PropertyListSerialization::BinaryFormat, &e).isNil());
        ASSERT_TRUE(e);
        EXPECT_EQ(e->code(), 3851);
    }
    // Shared mutable containers are written like plain ones.
    Value m = MutableDictionary::create(Dictionary{{"a", MutableArray::create(Array{1})}});
    EXPECT_EQ(roundTrip(m, PropertyListSerialization::XMLFormat), Value(Dictionary{{"a", Array{1}}}));
}

namespace {
// A binary property list from raw objects (1-byte offsets and references).
Data binaryPlist(const std::vector<std::string>& objects, uint8_t top = 0) {
    std::string out = "bplist00";
    std::string table;
    for (const auto& o : objects) {
        table += char(out.size());
        out += o;
    }
    std::size_t tableAt = out.size();
    out += table;
    std::string trailer(32, '\0');
    trailer[6] = 1;
    trailer[7] = 1;
    trailer[15] = char(objects.size());
    trailer[23] = char(top);
    trailer[31] = char(tableAt);
    return Data::fromString(out + trailer);
}
}  // namespace

TEST(PropertyList, BinaryReaderChecksEveryReference) {
    // UTF-16 text and a shared object.
    Value v = PropertyListSerialization::propertyListWithData(
        binaryPlist({std::string("\xA2\x01\x01", 3), std::string("\x62\x4E\x2D\x65\x87", 5)}));
    EXPECT_EQ(v, Value(Array{"中文", "中文"}));

    // Fan-out of shared arrays (14^12 leaves if expanded) is read once per object.
    std::vector<std::string> objs;
    for (int i = 0; i < 12; ++i) objs.push_back("\xAE" + std::string(14, char(i + 1)));
    objs.push_back("\x10\x07");
    Value wide = PropertyListSerialization::propertyListWithData(binaryPlist(objs));
    EXPECT_EQ(wide.count(), 14u);
    EXPECT_EQ(wide[13][13][0][0][0][0][0][0][0][0][0][0].intValue(), 7);

    const std::vector<Data> bad = {
        binaryPlist({std::string("\xA1\x00", 2)}),                              // an array holding itself
        binaryPlist({std::string("\xA1\x05", 2)}),                              // reference out of range
        binaryPlist({std::string("\xD1\x01\x02", 3), "\x10\x01", "\x10\x02"}),  // key not a string
        binaryPlist({"\x5F\x10\x7F"
                     "abc"}),          // length past the end
        binaryPlist({"\x10\x01"}, 3),  // top out of range
        binaryPlist({"\xF0"}),         // unknown marker
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        ErrorRef e;
        EXPECT_TRUE(PropertyListSerialization::propertyListWithData(bad[i], 0, nullptr, &e).isNil()) << i;
        EXPECT_TRUE(e) << i;
    }
}
