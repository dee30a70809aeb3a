// Hook rules, their conditions, request rules and context rules, as the tracker evaluates them.
#include <gtest/gtest.h>

#include <px/base/Json.h>
#include <px/base/Log.h>
#include <px/ui/Make.h>
#include <px/ui/TextField.h>

#include "TrackerTestSupport.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "tracker/Rules/QXWalletTrackerContext.h"
#include "tracker/Rules/QXWalletTrackerRuleSupport.h"

namespace qxw::testsupport {
namespace {

using trackerrules::Generation;

class TrackerRulesTest : public TrackerTest {
protected:
    // An empty context section: the context exists, so its lookups reach the memory cache.
    px::Value ruleFile() const override { return px::Dictionary{{"Context", px::Array{}}}; }
    void SetUp() override {
        TrackerTest::SetUp();
        v1_ = registeredTracker<QXWalletTrackerImpl>();
        ASSERT_TRUE(v1_);
        ASSERT_TRUE(runUntil([&] { return v1_->context() != nullptr; }));
        probe_ = TrackerProbe::create();
        probe_->items = px::Array{px::Dictionary{{"n", 1}}, px::Dictionary{{"n", 2}}, px::Dictionary{{"n", 3}}};
        px::log::setSink([this](px::log::Level, const px::String& line) {
            std::lock_guard<std::mutex> lock(logMutex_);
            log_.push_back(line);
        });
    }
    void TearDown() override {
        px::log::resetSink();
        TrackerTest::TearDown();
    }
    // The record the first generation makes of one call under the rule (empty: none).
    px::Dictionary first(const px::Dictionary& ruleDic, const char* selector, const px::rt::Arguments& args) {
        auto rule = QXWalletTrackerConfig::createWithDictionary(ruleDic);
        px::rt::Invocation call(probe_.get(), "TrackerProbe", selector, &args);
        const px::Value record = trackerrules::evaluate(
            call, *rule, Generation::First,
            [&](const QXWalletTrackerConditionRef& c, const px::Value& captured, const px::Value& object) {
                px::Dictionary d = v1_->dictionaryForConfig(*rule, c, captured, call, object);
                return d.isEmpty() ? px::Value() : px::Value(d);
            });
        return record.dictionary();
    }
    QXWalletTrackerNewEventRef second(const px::Dictionary& ruleDic, const char* selector,
                                      const px::rt::Arguments& args) {
        auto rule = QXWalletTrackerConfig::createWithDictionary(ruleDic);
        auto v2 = QXWalletTrackerImplV2::sharedManager();
        px::rt::Invocation call(probe_.get(), "TrackerProbe", selector, &args);
        return trackerrules::evaluate(
                   call, *rule, Generation::Second,
                   [&](const QXWalletTrackerConditionRef& c, const px::Value& captured, const px::Value& object) {
                       return px::Value(v2->dictionaryForConfig(*rule, c, captured, call, object));
                   })
            .as<QXWalletTrackerNewEvent>();
    }
    long logged(const char* text) {
        std::lock_guard<std::mutex> lock(logMutex_);
        long n = 0;
        for (const auto& l : log_) n += l.containsString(text) ? 1 : 0;
        return n;
    }

    std::shared_ptr<QXWalletTrackerImpl> v1_;
    std::shared_ptr<TrackerProbe> probe_;
    std::mutex logMutex_;
    std::vector<px::String> log_;
};

px::Dictionary rule(px::Dictionary extra) {
    px::Dictionary d{{"Class", "TrackerProbe"}, {"Selector", "choose:count:"}};
    for (const auto& [k, v] : extra) d.set(k, v);
    return d;
}
px::Value cond(px::Dictionary d) { return px::Value(px::Array{px::Value(d)}); }

TEST_F(TrackerRulesTest, HookRuleTable) {
    QXWalletMemoryCache::defaultCache()->setObjectForKey(px::String("v1"), "k1");
    QXWalletMemoryCache::defaultCache()->setObjectForKey(px::String("v2"), "k2");
    probe_->secretField = px::ui::make<px::ui::TextField>();
    probe_->secretField->setSecureTextEntry(true);
    probe_->secretField->setText("246810");
    const px::rt::Arguments args{px::Value(probe_->items), px::Value(3)};
    struct Case {
        const char* what;
        px::Dictionary rule;
        const char* name;  // nil: no record
        px::Value value;   // the record's "dim_event_value" (JSON texts compared as values)
    } cases[] = {
        {"a rule's own event id records also when its condition does not match",
         rule(
             {{"eventId", "ruleEvent"},
              {"condition",
               cond(
                   {{"type", "property"}, {"propertyName", "title"}, {"conditionValue", "other"}, {"eventId", "c"}})}}),
         "ruleEvent", px::Value()},
        {"without one only a matching condition names the event",
         rule({{"condition", cond({{"type", "property"},
                                   {"propertyName", "title"},
                                   {"conditionValue", "probe"},
                                   {"eventId", "condEvent"}})}}),
         "condEvent", px::Value()},
        {"and a condition that does not match records nothing",
         rule(
             {{"condition",
               cond(
                   {{"type", "property"}, {"propertyName", "title"}, {"conditionValue", "other"}, {"eventId", "c"}})}}),
         nullptr, px::Value()},
        {"an argument index beyond the call's arguments yields nothing",
         rule({{"condition", cond({{"type", "argument"}, {"index", 2}, {"eventId", "c"}})}}), nullptr, px::Value()},
        {"index 1 is the second argument, taken as the value",
         rule({{"condition", cond({{"type", "argument"}, {"index", 1}, {"eventId", "second"}})}}), "second",
         px::Value(3)},
        {"a filtered count is a number, not a text: nothing",
         rule({{"condition", cond({{"type", "argument"},
                                   {"index", 0},
                                   {"filter", "n > 1"},
                                   {"propertyName", "@count"},
                                   {"eventId", "c"}})}}),
         nullptr, px::Value()},
        {"a union of the filtered objects is written as JSON",
         rule({{"condition", cond({{"type", "argument"},
                                   {"index", 0},
                                   {"filter", "n > 1"},
                                   {"propertyName", "@unionOfObjects.n"},
                                   {"eventId", "union"}})}}),
         "union", px::Value(px::Array{2, 3})},
        {"a filter that cannot be parsed skips its condition",
         rule({{"condition", cond({{"type", "argument"},
                                   {"index", 0},
                                   {"filter", "n >"},
                                   {"propertyName", "@count"},
                                   {"eventId", "c"}})}}),
         nullptr, px::Value()},
        {"context values come before the rule's value",
         rule({{"eventId", "ctx"}, {"eventValue", "ev"}, {"readContextValues", px::Array{"k1", "k2"}}}), "ctx",
         px::Value(px::Array{"v1", "v2", "ev"})},
        {"a missing context value cancels when asked",
         rule({{"eventId", "ctx"}, {"readContextValues", px::Array{"k1", "k3"}}, {"cancelWhenKeyNull", true}}), nullptr,
         px::Value()},
        {"secure text fields and secret keys read as empty",
         rule({{"eventId", "inst"}, {"readInstanceProperties", px::Array{"secretField.text", "payPassword", "title"}}}),
         "inst", px::Value(px::Array{"", "", "probe"})},
        {"an event name read from the instance",
         rule({{"condition", cond({{"type", "property"}, {"propertyName", "title"}, {"eventIdQuery", "title"}})}}),
         "probe", px::Value(px::String("probe"))},
    };
    for (const auto& c : cases) {
        const px::Dictionary d = first(c.rule, "choose:count:", args);
        if (!c.name) {
            EXPECT_TRUE(d.isEmpty()) << c.what << ": " << d["dim_event_name"].description().utf8();
            continue;
        }
        EXPECT_EQ(d["dim_event_name"].string(), c.name) << c.what;
        px::Value value = d["dim_event_value"];
        if (value.isString() && (c.value.isArray()))
            value = px::JSONSerialization::JSONObjectWithString(value.string());
        EXPECT_EQ(value, c.value) << c.what;
    }
    EXPECT_EQ(logged("tracker: condition filter skipped"), 1);
    // The secret typed into the secure field never reached a record or the log.
    std::lock_guard<std::mutex> lock(logMutex_);
    for (const auto& l : log_) EXPECT_FALSE(l.containsString("246810"));
}

TEST_F(TrackerRulesTest, AKeyPathThatRaisesIsLoggedAndFallsBackToThePlainKey) {
    const px::rt::Arguments args{px::Value(), px::Value(0)};
    const px::Dictionary d =
        first(rule({{"condition", cond({{"type", "property"}, {"propertyName", "nope.deeper"}, {"eventId", "c"}})}}),
              "choose:count:", args);
    EXPECT_TRUE(d.isEmpty());
    EXPECT_EQ(logged("! catche exception,"), 2);
}

TEST_F(TrackerRulesTest, TheSecondGenerationTakesDescriptionsAndNoArgumentAsValue) {
    const px::rt::Arguments args{px::Value(probe_->items), px::Value(3)};
    auto counted = second(rule({{"condition", cond({{"type", "argument"},
                                                    {"index", 0},
                                                    {"filter", "n > 1"},
                                                    {"propertyName", "@count"},
                                                    {"eventId", "count"}})}}),
                          "choose:count:", args);
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->eventValues(), (px::Array{px::String("2")}));
    EXPECT_TRUE(first(rule({{"condition", cond({{"type", "argument"},
                                                {"index", 0},
                                                {"filter", "n > 1"},
                                                {"propertyName", "@count"},
                                                {"eventId", "count"}})}}),
                      "choose:count:", args)
                    .isEmpty());
    auto plain = second(rule({{"condition", cond({{"type", "argument"}, {"index", 1}, {"eventId", "plain"}})}}),
                        "choose:count:", args);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->eventValues().isEmpty());
    EXPECT_EQ(plain->eventKey(), "plain");
}

TEST_F(TrackerRulesTest, RequestRulesMatchPathsAndPostedFieldsAndSkipBadPredicates) {
    const px::Array rules{
        px::Dictionary{{"path", "/p"}, {"requestValue", "value == 'other'"}, {"eventId", "no"}},
        px::Dictionary{{"path", "/p"}, {"requestValue", "value =="}, {"eventId", "bad"}},
        px::Dictionary{{"path", "/p"}, {"requestValue", "key == 'mobile_pwd'"}, {"eventId", "secret"}},
        px::Dictionary{{"path", "/p"}, {"requestValue", "key == 'type' AND value == 'pay'"}, {"eventId", "hit"}},
        px::Dictionary{{"path", "/p"}, {"endPath", "/q"}, {"eventId", "pair"}},
    };
    const px::Value fields = px::Array{px::Dictionary{{"key", "mobile_pwd"}, {"value", "x"}},
                                       px::Dictionary{{"key", "type"}, {"value", "pay"}}};
    EXPECT_EQ(trackerrules::findConfigForRequestFields(rules, "/p", fields, px::String())["eventId"].string(), "hit");
    EXPECT_EQ(logged("! catche exception,"), 1);
    EXPECT_TRUE(trackerrules::findConfigForRequestFields(rules, "/other", fields, px::String()).isNil());
    EXPECT_EQ(trackerrules::findConfigForRequestFields(rules, "/p", fields, "/q")["eventId"].string(), "pair");
    EXPECT_EQ(trackerrules::findConfigForRequestUrlPath(rules, "/p", px::String())["eventId"].string(), "no");
}

TEST_F(TrackerRulesTest, ContextRulesPublishDefaultsCaptureValuesAndReset) {
    auto cache = QXWalletMemoryCache::defaultCache();
    // A value set before the context is built stays: the constant goes only where none is.
    cache->setObjectForKey(px::String("owner-digest"), "dim_event_owner");
    auto context = QXWalletTrackerContext::createWithContextConfig(px::Array{
        px::Dictionary{{"contextKey", "pageType"}, {"contextDefaultValue", "cashier"}},
        px::Dictionary{{"contextKey", "dim_event_owner"}, {"contextDefaultValue", "wallet_sdk"}},
        px::Dictionary{{"Class", "TrackerProbe"},
                       {"Selector", "tap:"},
                       {"contextKey", "shopOwner"},
                       {"contextDefaultValue", "none"},
                       {"condition", cond({{"type", "argument"}, {"index", 0}, {"propertyName", "name"}})}},
        px::Dictionary{{"Class", "TrackerProbe"},
                       {"Selector", "choose:count:"},
                       {"contextKey", "chosen"},
                       {"condition", px::Array{px::Dictionary{{"type", "argument"}, {"index", 1}},
                                               px::Dictionary{{"conditionValue", 2}, {"eventValue", "two"}}}}},
        px::Value(px::String("wrong type")),
    });
    EXPECT_EQ(context->hookCount(), 2u);
    EXPECT_EQ(cache->objectForKey("pageType").string(), "cashier");
    EXPECT_EQ(cache->objectForKey("dim_event_owner").string(), "owner-digest");
    cache->setObjectForKey(px::String("bindCard"), "pageType");
    EXPECT_EQ(context->findContextValueByKey("pageType").string(), "bindCard");
    EXPECT_EQ(context->findContextValueByKey("shopOwner").string(), "none");
    probe_->tap(px::Value(px::Dictionary{{"name", "shop"}}));
    EXPECT_EQ(context->findContextValueByKey("shopOwner").string(), "shop");
    probe_->chooseCount(px::Value(), 2);
    EXPECT_EQ(context->findContextValueByKey("chosen").string(), "two");
    probe_->chooseCount(px::Value(), 5);
    EXPECT_EQ(context->findContextValueByKey("chosen").integerValue(), 5);
    // A reset restores the defaults kept by the context, but the memory cache's value wins.
    context->clearKeyAndValues();
    EXPECT_EQ(context->internalDic()["shopOwner"].string(), "none");
    EXPECT_EQ(context->findContextValueByKey("shopOwner").string(), "shop");
    // A captured secure field reads as empty.
    auto field = px::ui::make<px::ui::TextField>();
    field->setSecureTextEntry(true);
    probe_->tap(px::Value(px::Dictionary{{"name", px::Value(px::ObjectRef(field))}}));
    EXPECT_EQ(context->findContextValueByKey("shopOwner").string(), "");
    // Its hooks go with it.
    const auto hooks = px::rt::HookRegistry::shared().hookCount();
    context.reset();
    EXPECT_EQ(px::rt::HookRegistry::shared().hookCount(), hooks - 2);
}

}  // namespace
}  // namespace qxw::testsupport
