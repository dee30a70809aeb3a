#include <gtest/gtest.h>

#include <px/rt/ClassRegistry.h>

#include "commonlogic/Utils/NSDictionary+ClassType.h"
#include "qxwallet/QXWallet.h"

using px::Dictionary;
using px::Value;
using namespace qxw::ClassType;

namespace {

Dictionary answer() {
    return Dictionary{{"text", "abc"},
                      {"empty", ""},
                      {"zero", 0},
                      {"flag", false},
                      {"null", Value::null()},
                      {"dict", Dictionary{{"a", 1}}},
                      {"list", px::Array{1}},
                      {"shared", px::MutableDictionary::create()}};
}

TEST(ClassType, SafeObjectForKeyDropsNullAndEmptyText) {
    const Value d = answer();
    EXPECT_TRUE(safeObjectForKey(d, "null").isNil());
    EXPECT_TRUE(safeObjectForKey(d, "empty").isNil());
    EXPECT_TRUE(safeObjectForKey(d, "missing").isNil());
    EXPECT_TRUE(safeObjectForKey(d, px::String()).isNil());
    EXPECT_EQ(safeObjectForKey(d, "zero"), Value(0));
    EXPECT_EQ(safeObjectForKey(d, "flag"), Value(false));
    EXPECT_EQ(safeObjectForKey(d, "text"), Value("abc"));
    EXPECT_TRUE(safeObjectForKey(d, "dict").isDictionary());
    // A receiver that is no dictionary holds nothing; a shared one is read.
    EXPECT_TRUE(safeObjectForKey(Value::null(), "text").isNil());
    EXPECT_TRUE(safeObjectForKey(px::Array{"text"}, "text").isNil());
    EXPECT_EQ(safeObjectForKey(px::MutableDictionary::create(answer()), "text"), Value("abc"));
}

TEST(ClassType, SafeObjectForKeyWithClassFiltersByKind) {
    struct Case {
        const char* key;
        const char* cls;
        bool found;
    };
    const Case cases[] = {
        {"zero", "NSString", false},   // a number asked as text
        {"empty", "NSString", false},  // empty text
        {"empty", "NSObject", false},
        {"text", "NSString", true},
        {"text", "NSNumber", false},
        {"zero", "NSNumber", true},
        {"flag", "NSNumber", true},
        {"null", "NSDictionary", false},  // a null container is absent
        {"null", "NSNull", true},
        {"list", "NSDictionary", false},  // a container of the wrong kind is absent
        {"dict", "NSDictionary", true},
        {"dict", "NSMutableDictionary", false},
        {"shared", "NSDictionary", true},
        {"shared", "NSMutableDictionary", true},
        {"list", "NSArray", true},
        {"missing", "NSObject", false},
        {"text", "QXWalletUserInfo", false},
    };
    const Value d = answer();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " as " + c.cls);
        EXPECT_EQ(!safeObjectForKeyWithClass(d, c.key, c.cls).isNil(), c.found);
    }
    EXPECT_TRUE(safeObjectForKeyWithClass(d, "text", px::String()).isNil());
    EXPECT_TRUE(safeObjectForKeyWithClass(d, px::String(), "NSString").isNil());
}

TEST(ClassType, RegisteredClassesMatchTheirSubclasses) {
    qxw::registerAll();
    auto map = px::MutableDictionary::create();
    Dictionary d{{"map", map}};
    EXPECT_TRUE(isValueOfClass(d["map"], "NSObject"));
    EXPECT_FALSE(isValueOfClass(d["map"], "QXWalletContext"));
    auto registry = px::rt::createInstance("QXWalletServiceManager");
    ASSERT_TRUE(registry);
    d.set("registry", registry);
    EXPECT_FALSE(safeObjectForKeyWithClass(d, "registry", "QXWalletServiceManager").isNil());
    EXPECT_FALSE(safeObjectForKeyWithClass(d, "registry", "NSObject").isNil());
    EXPECT_TRUE(safeObjectForKeyWithClass(d, "registry", "QXWalletContext").isNil());
}

}  // namespace
