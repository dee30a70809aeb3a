/*
 * Exercises JSON reading and writing through two small wrappers, parse and write, that supply
 * default options and an optional error. Reading tests cover value kinds, key order, mutable
 * containers, top-level fragments, malformed bytes and nesting depth. Writing tests compare exact
 * text, so they depend on dictionaries keeping insertion order unless sorting is asked for. The
 * last test joins both directions. Failures are expected to show up twice, as a nil result and as
 * an error with code 3840.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <px/base/Json.h>

using namespace px;

namespace {
// Takes a C string, so the text ends at its first NUL; the test with embedded NUL bytes calls
// JSONObjectWithData instead.
Value parse(const char* text, unsigned options = 0, ErrorRef* e = nullptr) {
    return JSONSerialization::JSONObjectWithString(text, options, e);
}
// Returns a nil String when the value can't be written, which the invalid-object test relies on.
String write(const Value& v, unsigned options = 0, ErrorRef* e = nullptr) {
    return JSONSerialization::stringWithJSONObject(v, options, e);
}
}  // namespace

// Siblings of different sizes (the builder sizes each container from the one before it) and a
// wide object whose repeated key is found through its lookup table.
TEST(Json, SiblingsOfAnyShapeAndWideObjects) {
    // Builds 42 members for 40 distinct keys: w0 to w39, then w7 and w0 again. The count must stay
    // 40, w0 must keep index 0 while taking the value "last", and w7 must turn from 7 into null.
    std::string wide = "{";
    for (int i = 0; i < 40; ++i) wide += "\"w" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    wide += "\"w7\":null,\"w0\":\"last\"}";
    std::string text = "[" + wide + R"(,{"a":1},{},[1,2,3,4,5,6,7,8,9],{"b":{"c":[]}},[]])";
    Value v = JSONSerialization::JSONObjectWithString(String(text));
    ASSERT_EQ(v.count(), 6u);
    Dictionary w = v[0].dictionary();
    ASSERT_EQ(w.count(), 40u);
    EXPECT_EQ(w.entries()[0].first, String("w0"));
    EXPECT_EQ(w["w0"].string(), String("last"));
    EXPECT_TRUE(w["w7"].isNull());  // null stays a value, not an absent key
    EXPECT_EQ(w.entries()[39].first, String("w39"));
    EXPECT_EQ(w["w39"].integerValue(), 39);
    EXPECT_EQ(v[1].count(), 1u);
    EXPECT_EQ(v[1]["a"].integerValue(), 1);
    EXPECT_TRUE(v[2].isDictionary());
    EXPECT_EQ(v[2].count(), 0u);
    EXPECT_EQ(v[3].count(), 9u);
    EXPECT_EQ(v[3][8].integerValue(), 9);
    EXPECT_TRUE(v[4]["b"]["c"].isArray());
    EXPECT_TRUE(v[5].isArray());
    EXPECT_EQ(v[5].count(), 0u);
}

// One object holds a sample of each kind, so a change in how numbers, booleans or null are
// classified shows up here.
TEST(Json, ReadsKindsAndKeepsKeyOrder) {
    ErrorRef e;
    Value v = parse(R"({"z":1,"a":-2,"big":18446744073709551615,"r":1.5,"t":true,"f":false,"n":null,
                       "s":"\u4e2d\/x","arr":[1,"2",[]],"z":3})",
                    0, &e);
    ASSERT_FALSE(e);
    ASSERT_TRUE(v.isDictionary());
    Dictionary d = v.dictionary();
    EXPECT_EQ(d.allKeys()[0], String("z"));
    EXPECT_EQ(d.allKeys()[1], String("a"));
    EXPECT_EQ(d["z"].integerValue(), 3);  // a repeated key keeps the last value, first position
    EXPECT_TRUE(d["a"].isInteger());
    EXPECT_EQ(d["a"].integerValue(), -2);
    // 18446744073709551615 is 2^64 - 1, too large for a signed 64-bit integer, so it is read as a
    // double instead of wrapping or failing.
    EXPECT_TRUE(d["big"].isDouble());
    EXPECT_DOUBLE_EQ(d["big"].doubleValue(), 18446744073709551615.0);
    EXPECT_TRUE(d["r"].isDouble());
    EXPECT_TRUE(d["t"].isBool());
    EXPECT_TRUE(d["t"].boolValue());
    EXPECT_TRUE(d["n"].isNull());
    EXPECT_EQ(d["s"].string(), String("\u4e2d/x"));
    EXPECT_EQ(d["arr"].count(), 3u);
    EXPECT_TRUE(d["arr"][2].isArray());
    EXPECT_FALSE(d["arr"][0].isObject());
}

// The option must reach nested levels too: the top dictionary, the list and the dictionary inside
// the list are each checked for a mutable form.
TEST(Json, MutableContainersAreSharedObjects) {
    Value v = parse(R"({"list":[{"k":"v"}]})", JSONSerialization::MutableContainers);
    auto top = v.mutableDictionary();
    ASSERT_TRUE(top);
    auto list = top->objectForKey("list").mutableArray();
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->objectAtIndex(0).mutableDictionary());
    // The list starts with one element. Adding through this pointer must be visible through v, so
    // the accessor has to hand out the shared container and not a copy.
    list->addObject(5);
    EXPECT_EQ(v["list"].count(), 2u);  // changed in place
}

// Without the option a top-level string is an error even though its text is well formed. With it,
// strings, numbers and null are accepted, and blanks around them are skipped.
TEST(Json, FragmentsOnlyWhenAllowed) {
    ErrorRef e;
    EXPECT_TRUE(parse("\"text\"", 0, &e).isNil());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->domain(), String("NSCocoaErrorDomain"));
    EXPECT_EQ(e->code(), 3840);
    EXPECT_EQ(parse(" \"text\" ", JSONSerialization::FragmentsAllowed).string(), String("text"));
    EXPECT_EQ(parse("12", JSONSerialization::FragmentsAllowed).integerValue(), 12);
    EXPECT_TRUE(parse("null", JSONSerialization::FragmentsAllowed).isNull());
}

TEST(Json, MalformedInputGivesErrorNotCrash) {
    // The list mixes broken structure with subtler cases: a byte that is not UTF-8, a raw newline
    // inside a string, a leading zero, a lone byte order mark, an unpaired surrogate and 1e400,
    // which exceeds the range of a double.
    const char* bad[] = {
        "",           "   ",         "{",    "[1,]", "{\"a\" 1}",    "{'a':1}",       "[1] x", "[\"\xff\"]",
        "[\"a\nb\"]", "{\"a\":tru}", "[01]", "[1e]", "\xEF\xBB\xBF", "[\"\\ud800\"]", "[nan]", "[1e400]"};
    for (const char* text : bad) {
        // A fresh error for each text keeps one failure from satisfying the check of the next.
        // Fragments are allowed, so a text is not rejected merely for having no container at the
        // top.
        ErrorRef e;
        EXPECT_TRUE(parse(text, JSONSerialization::FragmentsAllowed, &e).isNil()) << text;
        ASSERT_TRUE(e) << text;
        EXPECT_EQ(e->code(), 3840);
        EXPECT_FALSE(e->userInfo()["NSDebugDescription"].string().isEmpty()) << text;
    }
    ErrorRef e;
    EXPECT_TRUE(JSONSerialization::JSONObjectWithData(Data(), 0, &e).isNil());
    EXPECT_TRUE(e);
}

TEST(Json, ANulByteIsNeverTheEndOfTheText) {
    // The text before a NUL is valid JSON; the whole is not.
    const std::string bad[] = {std::string("[1]\0xyz", 7), std::string("[1]\0", 4), std::string("{\"a\":1}\0{}", 10),
                               std::string("[\"a\0b\"]", 7), std::string("\0[1]", 4)};
    // The lengths given to the strings above count the NUL, as in "[1]" + NUL + "xyz" = 7 bytes;
    // without them construction would stop at the NUL and leave valid JSON. The data form carries
    // that length into the reader.
    for (const std::string& text : bad) {
        ErrorRef e;
        EXPECT_TRUE(JSONSerialization::JSONObjectWithData(Data::fromString(text), 0, &e).isNil()) << text.size();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->code(), 3840);
    }
    // Trailing blanks and a newline are still fine, so only a NUL or other stray bytes after the
    // value make it fail.
    EXPECT_EQ(JSONSerialization::JSONObjectWithData(Data::fromString("[1] \n")), Value(Array{1}));
}

TEST(Json, NestingIsBounded) {
    // A reader that recursed once per bracket without a limit could exhaust the stack on 100000
    // levels. The limit must still leave room for the 500 balanced levels below.
    std::string deep(100000, '[');
    ErrorRef e;
    EXPECT_TRUE(parse(deep.c_str(), 0, &e).isNil());
    ASSERT_TRUE(e);
    std::string ok = std::string(500, '[') + std::string(500, ']');
    EXPECT_TRUE(parse(ok.c_str()).isArray());
}

TEST(Json, CompactWritingEscapesLikeThePlatform) {
    Dictionary d{{"url", "http://a/b"}, {"q", "say \"hi\"\\\n\t\x01"}, {"n", 3},         {"r", 0.1},    {"neg", -2.5},
                 {"b", true},           {"nul", Value::null()},        {"cn", "\u4e2d"}, {"e", Array{}}};
    EXPECT_EQ(write(d), String(R"({"url":"http:\/\/a\/b","q":"say \"hi\"\\\n\t\u0001","n":3,"r":0.1,)"
                               R"("neg":-2.5,"b":true,"nul":null,"cn":"中","e":[]})"));
    EXPECT_EQ(write(Array{"a/b"}, JSONSerialization::WithoutEscapingSlashes), String(R"(["a/b"])"));
    // Doubles with a whole value lose their fraction, so 3.0 is written as 3, while 1e20 uses an
    // exponent.
    EXPECT_EQ(write(Array{1e20, 3.0, 1.0 / 3}), String("[1e+20,3,0.3333333333333333]"));
}

TEST(Json, PrettyWritingUsesTwoSpacesAndSpacedColons) {
    Dictionary d{{"a", 1}, {"list", Array{"x", Dictionary{{"k", false}}}}, {"empty", Dictionary{}}};
    // The expected text fixes the layout byte for byte: two spaces for each level, a space on both
    // sides of the colon, no newline at the end, and an empty dictionary that still spans three
    // lines with a blank one in the middle.
    EXPECT_EQ(write(d, JSONSerialization::PrettyPrinted), String("{\n"
                                                                 "  \"a\" : 1,\n"
                                                                 "  \"list\" : [\n"
                                                                 "    \"x\",\n"
                                                                 "    {\n"
                                                                 "      \"k\" : false\n"
                                                                 "    }\n"
                                                                 "  ],\n"
                                                                 "  \"empty\" : {\n"
                                                                 "\n"
                                                                 "  }\n"
                                                                 "}"));
    EXPECT_EQ(write(Dictionary{{"b", 1}, {"a", 2}}, JSONSerialization::SortedKeys), String(R"({"a":2,"b":1})"));
}

TEST(Json, InvalidObjectsGiveErrors) {
    struct Case {
        Value v;
        unsigned options;
    } cases[] = {
        {Value("fragment"), 0},
        {Value(), JSONSerialization::FragmentsAllowedWriting},
        {Array{std::nan("")}, 0},
        {Array{INFINITY}, 0},
        {Array{Data::fromString("x")}, 0},
        {Dictionary{{"d", Date()}}, 0},
        {Array{Value(Error::create("d", 1))}, 0},
    };
    // A bare string fails here only because its options are 0; it is written below once fragments
    // are allowed. Nil fails even with that option. The others are containers holding something
    // JSON can't express: NaN, infinity, data, a date or an error object.
    for (auto& c : cases) {
        ErrorRef e;
        EXPECT_FALSE(JSONSerialization::isValidJSONObject(c.v));
        EXPECT_TRUE(write(c.v, c.options, &e).isNil()) << c.v.description();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->code(), 3840);
    }
    EXPECT_EQ(write("x", JSONSerialization::FragmentsAllowedWriting), String("\"x\""));
    EXPECT_TRUE(JSONSerialization::isValidJSONObject(Value(MutableArray::create({Value::null(), 1, "s"}))));
}

TEST(Json, RoundTripKeepsValues) {
    const char* text =
        R"({"ret":0,"msg":"成功","content":{"list":[{"id":"1","amount":1234,"rate":0.05}],"flag":false}})";
    Value v = parse(text);
    // Equal text requires kept key order, unescaped Chinese characters, integers without a
    // fraction and 0.05 written back in its short form.
    EXPECT_EQ(write(v), String(text));
    EXPECT_EQ(parse(write(v, JSONSerialization::PrettyPrinted).c_str()), v);
}
