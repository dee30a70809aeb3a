// Every reader of outside text bounds how deeply its input may nest: a deep input is a parse
// error with a message, never a run out of stack.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <px/base/Json.h>
#include <px/base/KeyedArchive.h>
#include <px/base/PropertyList.h>
#include <px/base/XmlDictionary.h>

using namespace px;

namespace {

std::string repeat(const std::string& s, std::size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

// A binary property list of `depth` arrays, each holding the next, around a false.
Data binaryPlistOfNestedArrays(std::size_t depth) {
    std::string b = "bplist00";
    // Collects where each object starts, for the offset table. The header takes 8 bytes and an
    // array 3, so array i starts at 8 + 3 * i.
    std::vector<uint32_t> offsets;
    for (std::size_t i = 0; i < depth; ++i) {
        offsets.push_back(uint32_t(b.size()));
        b += char(0xA1);  // an array of one reference (two bytes)
        // Array i refers to object i + 1, high byte first; the last array thus refers to the
        // false. With depth 5000 that is 5000, stored as 13 88. Two bytes limit depth to 65535.
        b += char((i + 1) >> 8);
        b += char((i + 1) & 0xff);
    }
    offsets.push_back(uint32_t(b.size()));
    b += char(0x08);  // false
    // Taken before the table is appended, since the trailer must point at its first byte.
    const uint64_t tableAt = b.size();
    for (uint32_t o : offsets)
        for (int k = 3; k >= 0; --k) b += char((o >> (8 * k)) & 0xff);
    // The trailer must come to 32 bytes: six zeros, two sizes and three eight-byte numbers.
    // Readers find it by counting back from the end of the data.
    std::string trailer(6, '\0');
    trailer += char(4);  // offset size
    trailer += char(2);  // reference size
    auto be64 = [&](uint64_t v) {
        for (int k = 7; k >= 0; --k) trailer += char((v >> (8 * k)) & 0xff);
    };
    // The order is fixed by the format: object count, index of the top object, position of the
    // offset table. The count is depth + 1 because of the false.
    be64(offsets.size());
    be64(0);
    be64(tableAt);
    return Data::fromString(b + trailer);
}

TEST(DeepInput, EveryReaderRefusesNestingBeyondItsBound) {
    struct Case {
        const char* what;
        // Returns true if the reader gave back nil or, for XMLDictionary, an empty Dictionary.
        std::function<bool(ErrorRef*)> readsNothing;
    };
    const std::string xmlArrays = "<plist version=\"1.0\">" + repeat("<array>", 100000) + "</plist>";
    const std::string xmlDicts = "<plist version=\"1.0\">" + repeat("<dict><key>k</key>", 5000) + "<true/>" +
                                 repeat("</dict>", 5000) + "</plist>";
    const std::string json = repeat("[", 100000) + repeat("]", 100000);
    const std::string jsonObjects = repeat("{\"a\":", 100000) + "1" + repeat("}", 100000);
    const std::string xml = repeat("<a>", 100000) + repeat("</a>", 100000);
    // The lambdas capture the input strings by reference, so those strings must outlive cases.
    const std::vector<Case> cases = {
        {"JSON arrays",
         [&](ErrorRef* e) { return JSONSerialization::JSONObjectWithString(String(json), 0, e).isNil(); }},
        {"JSON objects",
         [&](ErrorRef* e) { return JSONSerialization::JSONObjectWithString(String(jsonObjects), 0, e).isNil(); }},
        {"XML property list arrays",
         [&](ErrorRef* e) {
             return PropertyListSerialization::propertyListWithData(Data::fromString(xmlArrays), 0, nullptr, e).isNil();
         }},
        {"XML property list dictionaries",
         [&](ErrorRef* e) {
             return PropertyListSerialization::propertyListWithData(Data::fromString(xmlDicts), 0, nullptr, e).isNil();
         }},
        {"binary property list arrays",
         [&](ErrorRef* e) {
             // 5000 levels still fit the two-byte references, so the nesting is encoded without
             // wrapping round.
             return PropertyListSerialization::propertyListWithData(binaryPlistOfNestedArrays(5000), 0, nullptr, e)
                 .isNil();
         }},
        {"XML to dictionary",
         [&](ErrorRef* e) { return XMLDictionary::dictionaryWithXMLString(String(xml), e).isEmpty(); }},
        {"keyed archive of nested property lists",
         [&](ErrorRef* e) {
             return KeyedUnarchiver::unarchiveObjectWithData(binaryPlistOfNestedArrays(5000), e).isNil();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each case, so an error left by an earlier reader cannot satisfy the check.
        ErrorRef error;
        EXPECT_TRUE(c.readsNothing(&error));
        // Must stop the test when unset, because the next line dereferences error.
        ASSERT_TRUE(error);
        EXPECT_FALSE(error->localizedDescription().isEmpty());
    }
    // Within the bounds the same shapes read.
    ErrorRef error;
    // Guards the other side: a bound lowered below 100 levels would make these ordinary reads
    // fail. Property lists are thus held between 100 and 5000 levels, JSON arrays between 100 and
    // 100000.
    EXPECT_FALSE(
        PropertyListSerialization::propertyListWithData(binaryPlistOfNestedArrays(100), 0, nullptr, &error).isNil());
    EXPECT_EQ(error, nullptr);
    EXPECT_FALSE(JSONSerialization::JSONObjectWithString(String(repeat("[", 100) + repeat("]", 100))).isNil());
}

}  // namespace
