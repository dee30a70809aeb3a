#include <gtest/gtest.h>

#include <px/base/Exception.h>
#include <px/rt/KeyValueCoding.h>
#include <px/rt/Model.h>

#include "TestClasses.h"

using namespace px;
using namespace px::rt;
using namespace rttest;

class KeyValueCodingTest : public ::testing::Test {
protected:
    void SetUp() override { registerTestClasses(); }
    static Value item(const char* name, Value price) { return Value(Dictionary{{"name", name}, {"price", price}}); }
};

TEST_F(KeyValueCodingTest, ReadsFieldsSelectorsDictionariesAndPaths) {
    auto dog = Dog::create();
    dog->name = "Rex";
    EXPECT_EQ(valueForKey(Value(dog), "name"), Value("Rex"));
    EXPECT_EQ(valueForKey(Value(dog), "legCount"), Value(4));  // a selector without arguments
    EXPECT_EQ(valueForKey(Value(dog), "self").object(), dog);
    auto order = modelWithDictionary<Order>(Value(Dictionary{{"banner", Dictionary{{"imgUrl", "i"}}}}));
    EXPECT_EQ(valueForKeyPath(Value(order), "banner.imgUrl"), Value("i"));
    EXPECT_TRUE(valueForKeyPath(Value(order), "anything.deeper").isNil());  // stops at nil
    Value d(Dictionary{{"a", Dictionary{{"b", 3}}}});
    EXPECT_EQ(valueForKeyPath(d, "a.b"), Value(3));
    EXPECT_TRUE(valueForKeyPath(d, "a.missing").isNil());
    EXPECT_TRUE(valueForKeyPath(d, "missing.b").isNil());
    EXPECT_EQ(valueForKey(d, "@count"), Value(1));
    auto md = MutableDictionary::create(Dictionary{{"k", "v"}});
    EXPECT_EQ(valueForKey(Value(md), "k"), Value("v"));
    EXPECT_EQ(valueForKey(*md, "k"), Value("v"));  // also when reached as an object
    EXPECT_TRUE(valueForKey(*md, "absent").isNil());
    EXPECT_EQ(valueForKeyPath(*MutableArray::create(Array{md, md}), "k"), Value(Array{"v", "v"}));
    EXPECT_TRUE(valueForKey(Value(), "x").isNil());
}

TEST_F(KeyValueCodingTest, UnknownKeyOfAnObjectRaises) {
    auto dog = Dog::create();
    try {
        valueForKey(Value(dog), "wxAppId");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.name(), String(kUndefinedKeyException));
        EXPECT_TRUE(e.reason().containsString("not key value coding-compliant for the key wxAppId")) << e.reason();
    }
    dog->name = "Rex";
    EXPECT_THROW(valueForKeyPath(Value(dog), "name.length"), Exception);  // a text has no keys
    EXPECT_THROW(valueForKey(Value(5), "x"), Exception);
    EXPECT_EQ(valueForKey(Value(5), "self"), Value(5));
}

TEST_F(KeyValueCodingTest, ArraysMapOverElements) {
    Value items(Array{item("a", 1), item("b", 2), Value(Dictionary{{"other", 1}})});
    Value names = valueForKey(items, "name");
    ASSERT_EQ(names.count(), 3u);
    EXPECT_EQ(names[0], Value("a"));
    EXPECT_TRUE(names[2].isNull());  // nil becomes null
    Value nested(Dictionary{{"list", items}});
    EXPECT_EQ(valueForKeyPath(nested, "list.price")[1], Value(2));
}

TEST_F(KeyValueCodingTest, CollectionOperators) {
    Value items(Array{item("a", 1), item("b", 2), item("a", 3), item("c", Value("4.5")), item("d", Value())});
    Value ints(Array{item("a", 1), item("b", 2), item("c", 3)});
    Value empty{Array{}};
    struct Case {
        Value target;
        const char* path;
        Value expected;
    };
    std::vector<Case> cases = {
        {items, "@count", Value(5)},
        {ints, "@sum.price", Value(6)},
        {items, "@sum.price", Value(10.5)},
        {ints, "@avg.price", Value(2.0)},
        {items, "@avg.price", Value(2.1)},  // nil counts as 0 in the average
        {ints, "@max.price", Value(3)},
        {ints, "@min.price", Value(1)},
        {items, "@max.name", Value("d")},
        {empty, "@count", Value(0)},
        {empty, "@sum.price", Value(0)},
        {empty, "@avg.price", Value(0)},
        {empty, "@max.price", Value()},
        {Value(Array{1, 5, 2}), "@max.self", Value(5)},
        {Value(Array{1, 5, 2}), "@sum", Value(8)},
        {Value(Dictionary{{"list", ints}}), "list.@count", Value(3)},
        {Value(Dictionary{{"list", ints}}), "list.@sum.price", Value(6)},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(valueForKeyPath(c.target, c.path), c.expected) << valueForKeyPath(c.target, c.path).description();
    }
    Value distinct = valueForKeyPath(items, "@distinctUnionOfObjects.name");
    EXPECT_EQ(distinct, Value(Array{"a", "b", "c", "d"}));
    Value all = valueForKeyPath(items, "@unionOfObjects.name");
    EXPECT_EQ(all.count(), 5u);
    Value withNil = valueForKeyPath(Value(Array{item("a", 1), Value(Dictionary{})}), "@unionOfObjects.name");
    EXPECT_EQ(withNil, Value(Array{"a"}));
    EXPECT_THROW(valueForKeyPath(items, "@median.price"), Exception);
}

TEST_F(KeyValueCodingTest, OperatorsOverModelArrays) {
    auto order = modelWithDictionary<Order>(Value(Dictionary{
        {"banners", Array{Dictionary{{"imgUrl", "x"}}, Dictionary{{"imgUrl", "y"}}, Dictionary{{"imgUrl", "x"}}}}}));
    EXPECT_EQ(valueForKeyPath(Value(order), "banners.@count"), Value(3));
    EXPECT_EQ(valueForKeyPath(Value(order), "banners.@distinctUnionOfObjects.imgUrl"), Value(Array{"x", "y"}));
    auto m = MutableArray::create(Array{1, 2});
    EXPECT_EQ(valueForKeyPath(Value(m), "@sum.self"), Value(3));
}

TEST_F(KeyValueCodingTest, SettingFieldsSettersAndDictionaries) {
    auto dog = Dog::create();
    setValueForKey(Value(dog), Value("7"), "legs");  // converted like the mapper does
    EXPECT_EQ(dog->legs, 7);
    setValueForKey(Value(dog), Value("Rex"), "name");
    EXPECT_EQ(dog->name, String("Rex"));
    setValueForKey(Value(dog), Value(), "name");
    EXPECT_TRUE(dog->name.isNil());
    EXPECT_THROW(setValueForKey(Value(dog), Value(), "legs"), Exception);  // nil into a number
    setValueForKey(Value(dog), Value("Rex"), "nickname");                  // through setNickname:
    EXPECT_EQ(dog->name, String("Rex!"));
    try {
        setValueForKey(Value(dog), Value(1), "delegate");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.name(), String(kUndefinedKeyException));
    }
    auto md = MutableDictionary::create(Dictionary{{"a", 1}});
    setValueForKey(Value(md), Value(2), "b");
    setValueForKey(Value(md), Value(), "a");  // nil removes
    EXPECT_EQ(md->dictionary(), (Dictionary{{"b", 2}}));
    EXPECT_THROW(setValueForKey(Value(Dictionary{}), Value(1), "a"), Exception);
    // A key path through a model into a nested model.
    auto order = modelWithDictionary<Order>(Value(Dictionary{{"banner", Dictionary{}}}));
    setValueForKeyPath(Value(order), Value("u"), "banner.imgUrl");
    EXPECT_EQ(order->banner->imgUrl, String("u"));
    // An object field takes only objects it can hold.
    setValueForKey(Value(order), Value(Dog::create()), "banner");
    EXPECT_TRUE(order->banner);
    EXPECT_EQ(order->banner->imgUrl, String("u"));
    setValueForKey(Value(order), Value(Banner::create()), "banner");
    EXPECT_TRUE(order->banner->imgUrl.isNil());
}

// A key path from outside may be long: it is walked in a loop, and collection operators, which
// each go one level deeper, are bounded.
TEST_F(KeyValueCodingTest, LongKeyPathsAndManyOperators) {
    Value list(Array{item("a", 1), item("b", 2)});
    std::string selves;
    for (int i = 0; i < 100000; ++i) selves += "self.";
    EXPECT_EQ(valueForKeyPath(list, String(selves + "price")), Value(Array{1, 2}));
    std::string missing;
    for (int i = 0; i < 100000; ++i) missing += "x.";
    EXPECT_TRUE(valueForKeyPath(Value(Dictionary{{"y", 1}}), String(missing + "y")).isNil());  // stops at nil

    Value nested = list;
    for (int i = 0; i < 40; ++i) nested = Value(Array{nested});
    std::string unions;
    for (int i = 0; i < 32; ++i) unions += "@unionOfObjects.";
    EXPECT_TRUE(valueForKeyPath(nested, String(unions + "self")).isArray());
    try {
        valueForKeyPath(nested, String(unions + "@unionOfObjects.self"));
        ADD_FAILURE() << "33 operators were walked";
    } catch (const Exception& e) {
        EXPECT_EQ(e.name(), String(kInvalidArgumentException));
        EXPECT_TRUE(e.reason().containsString("more than 32 collection operators"));
    }
}
