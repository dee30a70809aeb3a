#include <gtest/gtest.h>

#include <px/rt/KeyValueCoding.h>
#include <px/rt/Model.h>

#include "TestClasses.h"

using namespace px;
using namespace px::rt;
using namespace rttest;

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { registerTestClasses(); }
    std::shared_ptr<Order> map(const Dictionary& d) { return modelWithDictionary<Order>(Value(d)); }
};

TEST_F(ModelTest, NumbersAndTextsConvertTheMapperWay) {
    struct Case {
        const char* key;
        Value json;
        std::function<void(const Order&)> check;
    };
    std::vector<Case> cases = {
        {"ret", Value("12"), [](const Order& o) { EXPECT_EQ(o.ret, 12); }},
        {"ret", Value(7), [](const Order& o) { EXPECT_EQ(o.ret, 7); }},
        {"ret", Value("abc"), [](const Order& o) { EXPECT_EQ(o.ret, 0); }},
        {"ret", Value(" -5x"), [](const Order& o) { EXPECT_EQ(o.ret, -5); }},
        {"ret", Value(3.9), [](const Order& o) { EXPECT_EQ(o.ret, 3); }},
        {"ret", Value("3.7"), [](const Order& o) { EXPECT_EQ(o.ret, 3); }},
        {"ret", Value("99999999999"), [](const Order& o) { EXPECT_EQ(o.ret, 2147483647); }},
        {"ret", Value::null(), [](const Order& o) { EXPECT_EQ(o.ret, -1); }},    // left as it was
        {"ret", Value(Array{1}), [](const Order& o) { EXPECT_EQ(o.ret, -1); }},  // wrong kind
        {"amount", Value("9007199254740993"), [](const Order& o) { EXPECT_EQ(o.amount, 9007199254740993LL); }},
        {"small", Value(70000), [](const Order& o) { EXPECT_EQ(o.small, 65535); }},
        {"rate", Value("2.5"), [](const Order& o) { EXPECT_DOUBLE_EQ(o.rate, 2.5); }},
        {"paid", Value("true"), [](const Order& o) { EXPECT_TRUE(o.paid); }},
        {"paid", Value("YES"), [](const Order& o) { EXPECT_TRUE(o.paid); }},
        {"paid", Value("1"), [](const Order& o) { EXPECT_TRUE(o.paid); }},
        {"paid", Value(true), [](const Order& o) { EXPECT_TRUE(o.paid); }},
        {"paid", Value(2), [](const Order& o) { EXPECT_TRUE(o.paid); }},
        {"paid", Value("false"), [](const Order& o) { EXPECT_FALSE(o.paid); }},
        {"paid", Value("0"), [](const Order& o) { EXPECT_FALSE(o.paid); }},
        {"level", Value(2), [](const Order& o) { EXPECT_EQ(o.level, Level::High); }},
        {"msg", Value(42), [](const Order& o) { EXPECT_EQ(o.msg, String("42")); }},
        {"msg", Value(2.5), [](const Order& o) { EXPECT_EQ(o.msg, String("2.5")); }},
        {"msg", Value(true), [](const Order& o) { EXPECT_EQ(o.msg, String("1")); }},
        {"msg", Value(""), [](const Order& o) { EXPECT_EQ(o.msg, String("")); }},
        {"msg", Value(Dictionary{{"a", 1}}), [](const Order& o) { EXPECT_EQ(o.msg, String("before")); }},
        {"msg", Value::null(), [](const Order& o) { EXPECT_TRUE(o.msg.isNil()); }},
        {"blob", Value(Data::fromString("ab")), [](const Order& o) { EXPECT_EQ(o.blob.length(), 2u); }},
        {"blob", Value("ab"), [](const Order& o) { EXPECT_TRUE(o.blob.isNil()); }},
        {"when", Value(Date::dateWithTimeIntervalSince1970(5)),
         [](const Order& o) { EXPECT_EQ(o.when->timeIntervalSince1970(), 5); }},
        {"anything", Value(Array{1, "x"}), [](const Order& o) { EXPECT_EQ(o.anything.count(), 2u); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " <- " + c.json.description().utf8());
        auto o = Order::create();
        o->msg = "before";
        ASSERT_TRUE(setModelValues(*o, Value(Dictionary{{c.key, c.json}})));
        c.check(*o);
    }
}

TEST_F(ModelTest, RenamedKeysKeyPathsMissingAndUnknownKeys) {
    auto o = map({{"order_no", "N1"},
                  {"orderNo", "ignored: the field reads its renamed key"},
                  {"address", Dictionary{{"city", Dictionary{{"name", "Shanghai"}}}}},
                  {"unknownKey", 5}});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->orderNo, String("N1"));
    EXPECT_EQ(o->cityName, String("Shanghai"));
    EXPECT_EQ(o->ret, -1);  // missing keeps the default
    EXPECT_TRUE(o->msg.isNil());
    auto partial = map({{"address", Dictionary{{"city", "flat"}}}});
    EXPECT_TRUE(partial->cityName.isNil());  // the path runs into a text
    EXPECT_FALSE(modelWithDictionary("RTOrder", Value("not a dictionary")));
    EXPECT_FALSE(modelWithDictionary("RTNoSuchModel", Value(Dictionary{})));
    // A mutable dictionary maps like a plain one.
    auto m = MutableDictionary::create(Dictionary{{"ret", "4"}});
    EXPECT_EQ(modelWithDictionary<Order>(Value(m))->ret, 4);
}

TEST_F(ModelTest, ContainerElementClasses) {
    Dictionary b1{{"imgUrl", "i1"}, {"linkUrl", "l1"}};
    Dictionary b2{{"imgUrl", "i2"}};
    auto o = map({{"banners", Array{b1, "junk", b2}},
                  {"bannerMap", Dictionary{{"a", b1}, {"b", 3}}},
                  {"banner", b2},
                  {"typedBanners", Array{b1, 5}},
                  {"tags", Array{"x", 1}},
                  {"history", Array{1, 2}},
                  {"extra", Dictionary{{"k", b1}}}});
    ASSERT_TRUE(o);
    ASSERT_EQ(o->banners.count(), 2u);  // "junk" dropped
    EXPECT_EQ(o->banners[0].as<Banner>()->imgUrl, String("i1"));
    EXPECT_EQ(o->banners[1].as<Banner>()->imgUrl, String("i2"));
    ASSERT_EQ(o->bannerMap.count(), 1u);
    EXPECT_EQ(o->bannerMap["a"].as<Banner>()->linkUrl, String("l1"));
    ASSERT_TRUE(o->banner);
    EXPECT_EQ(o->banner->imgUrl, String("i2"));
    ASSERT_EQ(o->typedBanners.size(), 1u);
    EXPECT_EQ(o->typedBanners[0]->imgUrl, String("i1"));
    EXPECT_EQ(o->tags.count(), 2u);  // no element class: as is
    EXPECT_TRUE(o->extra["k"].isDictionary());
    ASSERT_TRUE(o->history);
    EXPECT_EQ(o->history->count(), 2u);
    // null clears an object field.
    setModelValues(*o, Value(Dictionary{{"banner", Value::null()}}));
    EXPECT_FALSE(o->banner);
}

TEST_F(ModelTest, ContainerHookOfARuntimeSubclassWins) {
    auto& reg = ClassRegistry::shared();
    reg.unregisterClass("QXWTPrefixRTOrderTags");
    ASSERT_TRUE(reg.registerSubclass("QXWTPrefixRTOrderTags", "RTOrder"));
    reg.setContainerPropertyGenericClass("QXWTPrefixRTOrderTags", Dictionary{{"tags", "RTBanner"}});
    reg.setCustomPropertyMapper("QXWTPrefixRTOrderTags", Dictionary{{"msg", "message"}});
    auto o = std::dynamic_pointer_cast<Order>(
        modelWithDictionary("QXWTPrefixRTOrderTags", Value(Dictionary{{"tags", Array{Dictionary{{"imgUrl", "t"}}}},
                                                                      {"banners", Array{Dictionary{{"imgUrl", "b"}}}},
                                                                      {"message", "m"},
                                                                      {"order_no", "N"}})));
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->tags[0].as<Banner>());
    EXPECT_TRUE(o->banners[0].isDictionary());  // the subclass's hook replaced the superclass's
    EXPECT_EQ(o->msg, String("m"));
    EXPECT_TRUE(o->orderNo.isNil());  // its key mapper is not merged with the superclass's
}

TEST_F(ModelTest, BackToDictionary) {
    auto o = map({{"ret", "0"},
                  {"order_no", "N1"},
                  {"address", Dictionary{{"city", Dictionary{{"name", "SH"}}}}},
                  {"banners", Array{Dictionary{{"imgUrl", "i"}}}},
                  {"banner", Dictionary{{"linkUrl", "l"}}}});
    Dictionary d = modelToDictionary(*o);
    EXPECT_EQ(d["ret"], Value(0));
    EXPECT_EQ(d["order_no"], Value("N1"));
    EXPECT_FALSE(d.contains("orderNo"));
    EXPECT_EQ(Value(d)["address"]["city"]["name"], Value("SH"));
    EXPECT_FALSE(d.contains("msg"));  // nil left out
    EXPECT_EQ(Value(d)["banners"][0]["imgUrl"], Value("i"));
    EXPECT_EQ(Value(d)["banner"]["linkUrl"], Value("l"));
    // And round trip.
    auto again = modelWithDictionary<Order>(Value(d));
    EXPECT_TRUE(again->isEqual(*o));
}

TEST_F(ModelTest, CopyIsDeepForModelsAndMutableContainers) {
    auto o = map({{"ret", 1},
                  {"msg", "m"},
                  {"banner", Dictionary{{"imgUrl", "i"}}},
                  {"banners", Array{Dictionary{{"imgUrl", "x"}}}},
                  {"history", Array{1}}});
    auto c = modelCopy(o);
    ASSERT_TRUE(c);
    EXPECT_NE(c.get(), o.get());
    EXPECT_TRUE(c->isEqual(*o));
    EXPECT_EQ(c->hash(), o->hash());
    EXPECT_NE(c->banner.get(), o->banner.get());
    EXPECT_EQ(c->banner->imgUrl, String("i"));
    EXPECT_NE(c->banners[0].object().get(), o->banners[0].object().get());
    ASSERT_TRUE(c->history);
    EXPECT_NE(c->history.get(), o->history.get());
    c->history->addObject(2);
    EXPECT_EQ(o->history->count(), 1u);
    c->banner->imgUrl = "changed";
    EXPECT_EQ(o->banner->imgUrl, String("i"));
    EXPECT_FALSE(c->isEqual(*o));
}

TEST_F(ModelTest, EqualityHashAndDescriptionOverFields) {
    auto a = map({{"ret", 1}, {"msg", "m"}});
    auto b = map({{"ret", "1"}, {"msg", "m"}});
    auto c = map({{"ret", 2}, {"msg", "m"}});
    EXPECT_TRUE(a->isEqual(*b));
    EXPECT_EQ(a->hash(), b->hash());
    EXPECT_FALSE(a->isEqual(*c));
    auto banner = Banner::create();
    EXPECT_FALSE(a->isEqual(*banner));
    EXPECT_TRUE(Value(a) == Value(b));
    String desc = a->description();
    EXPECT_TRUE(desc.hasPrefix("<RTOrder: 0x")) << desc;
    EXPECT_TRUE(desc.containsString("\n    ret = 1;\n")) << desc;
    EXPECT_TRUE(desc.containsString("\n    msg = m;\n")) << desc;
    EXPECT_TRUE(desc.hasSuffix("}"));
}

TEST_F(ModelTest, GetterSetterFields) {
    class Temp : public Model {
    public:
        static std::shared_ptr<Temp> create() { return std::shared_ptr<Temp>(new Temp()); }
        String className() const override { return "RTTemp"; }
        int celsius = 0;
    };
    ClassBuilder<Temp>("RTTemp", "NSObject")
        .field(fieldOf<Temp, double>(
            "fahrenheit", [](const Temp& t) { return t.celsius * 9.0 / 5 + 32; },
            [](Temp& t, double f) { t.celsius = int((f - 32) * 5 / 9); }))
        .field(fieldOf<Temp, int>("readOnly", [](const Temp&) { return 7; }))
        .registerClass();
    auto t = std::dynamic_pointer_cast<Temp>(
        modelWithDictionary("RTTemp", Value(Dictionary{{"fahrenheit", "212"}, {"readOnly", 1}})));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->celsius, 100);
    EXPECT_EQ(t->valueForKey("readOnly"), Value(7));
    EXPECT_DOUBLE_EQ(t->valueForKey("fahrenheit").doubleValue(), 212);
    EXPECT_TRUE(t->valueForKey("nope").isNil());
}

TEST_F(ModelTest, ReregisteringChangesTheFieldTable) {
    auto o = map({{"ret", 3}, {"msg", "m"}});
    EXPECT_TRUE(modelToDictionary(*o).contains("ret"));
    ClassBuilder<Order>("NSObject").field("msg", &Order::msg).registerClass();
    EXPECT_EQ(modelToDictionary(*o), (Dictionary{{"msg", "m"}}));
    EXPECT_EQ(map({{"ret", 9}})->ret, -1);  // no such field any more
    registerTestClasses();
    EXPECT_EQ(map({{"ret", 9}})->ret, 9);
}
