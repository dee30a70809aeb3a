// The analytics tracker's rule file ("eventConfig.plist", or the same in JSON) interpreted against
// a recorded call: the file checked, its context rules capturing from the call, each hook rule's
// conditions (properties, arguments, filter predicates, key paths) evaluated in both generations
// with the record built from what the rule reads (context values, instance and condition-object
// key paths), and the request rules matched against the recorded request's path and posted
// fields. The call is the input's "Recorded" entry: "instance" (the receiver's properties),
// "arguments", "context" (values already captured), "path" and "postData"; without one, a
// recorded pay call stands in. No input may crash it, and a key path through a secret key never
// reads anything but "".
#include <cstddef>
#include <cstdint>

#include <px/base/Data.h>
#include <px/base/Exception.h>
#include <px/base/Json.h>
#include <px/base/Log.h>
#include <px/base/PropertyList.h>
#include <px/rt/Hooks.h>

#include "FuzzSession.h"
#include "FuzzSupport.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "tracker/Rules/QXWalletTrackerConfig.h"
#include "tracker/Rules/QXWalletTrackerContext.h"
#include "tracker/Rules/QXWalletTrackerContextConfig.h"
#include "tracker/Rules/QXWalletTrackerRuleSupport.h"
#include "tracker/Utils/QXWalletTrackerSupport.h"

using namespace px;
using namespace qxw;
namespace rules = qxw::trackerrules;

namespace {

// The pay call the SDK's own rules are written for, as a recording keeps it.
Dictionary recordedPayCall() {
    const Array items{Dictionary{{"n", 1}, {"bank", "SBDB"}}, Dictionary{{"n", 2}, {"bank", "SBCB"}}};
    return Dictionary{
        {"instance",
         Dictionary{{"title", "probe"}, {"payPassword", "135790"}, {"items", items}, {"order_no", "SB20261231"}}},
        {"arguments", Array{items, 3}},
        {"context", Dictionary{{"dim_page_order_no", "SB20261231"}, {"pageType", "cashdesk"}}},
        {"path", "/_u/cashdesk/wireless_pay"},
        {"postData",
         Array{Dictionary{{"key", "type"}, {"value", "pay"}}, Dictionary{{"key", "mobile_pwd"}, {"value", "135790"}}}},
    };
}

// A read through a key path, exceptions logged as the tracker logs them.
Value read(const Value& target, const String& path) {
    try {
        return rules::readKeyPath(target, path);
    } catch (const Exception& e) {
        rules::logException(e.reason());
        return Value();
    }
}

// What the record of a matched rule carries: its name, its values (captured or the rule's, the
// context values it names, the key paths it reads), as the tracker builds it.
Value record(const QXWalletTrackerConfig& rule, const QXWalletTrackerConditionRef& condition, const Value& captured,
             const Value& object, const Value& instance, const QXWalletTrackerContextRef& context) {
    Value name;
    Array values;
    if (condition && rule.hasConditions()) {
        if (!condition->eventId.isNil()) name = condition->eventId;
        else if (!condition->eventIdQuery.isNil())
            name = read(object.isNil() ? instance : object, condition->eventIdQuery);
        else name = rule.eventId;
        values.addObject(rules::listValue(!captured.isNil()                ? captured
                                          : !condition->eventValue.isNil() ? condition->eventValue
                                                                           : Value(rule.eventValue)));
    } else {
        if (rule.eventId.isNil()) return Value();
        name = rule.eventId;
        values.addObject(rules::listValue(captured.isNil() ? Value(rule.eventValue) : captured));
    }
    if (!name.isString() || name.string().isEmpty()) return Value();
    bool missing = false;
    for (const auto& key : rule.readContextValues.array())
        values.addObject(rules::listValue(context->findContextValueByKey(key.stringValue()), &missing));
    if (missing && rule.cancelWhenKeyNull) return Value();
    auto readAll = [&](const Value& target, const Value& paths) {
        for (const auto& p : paths.array()) {
            const String path = p.stringValue();
            const Value v = read(target, path);
            // A path through a secret key reads nothing.
            if (!path.isNil())
                for (const auto& part : path.componentsSeparatedByString("."))
                    if (rules::isDeniedKey(part) && !(v.isString() && v.string().isEmpty())) std::abort();
            values.addObject(rules::listValue(v));
        }
    };
    if (!object.isNil() && condition) readAll(object, condition->readConditionObjectProperties);
    readAll(instance, rule.readInstanceProperties);
    return Value(Dictionary{{"dim_event_name", name}, {"dim_event_value", trackersupport::prettyJSON(Value(values))}});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    px::log::setLevel(px::log::Level::Off);
    // The context shares its values with the launch's memory cache.
    fuzz::startSession();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size > 16384) return 0;
    const Data data(bytes, size);
    Value file = JSONSerialization::JSONObjectWithData(data);
    if (!file.isDictionary()) file = PropertyListSerialization::propertyListWithData(data, 0, nullptr, nullptr);
    if (!file.isDictionary()) return 0;
    long budget = 5000;
    if (!fuzz::small(file, budget)) return 0;
    (void)rules::validateRuleFile(file);

    const Value recorded = file["Recorded"].isDictionary() ? file["Recorded"] : Value(recordedPayCall());
    auto instance = MutableDictionary::create(recorded["instance"].dictionary());
    const Value receiver(std::static_pointer_cast<Object>(instance));
    Array arguments = recorded["arguments"].array();
    const rt::Arguments args(arguments.begin(), arguments.end());

    // The context: the file's rules, then what the recording had captured already.
    Array contextRules = file["Context"].array();
    for (const auto& [key, value] : recorded["context"].dictionary())
        contextRules.addObject(Dictionary{{"contextKey", key}, {"contextDefaultValue", value}});
    auto context = QXWalletTrackerContext::createWithContextConfig(contextRules);
    for (const auto& c : context->configs()) {
        rt::Invocation call(instance.get(), c->targetClassName, c->selectorName, &args);
        context->capture(*c, call);
    }

    for (const auto& e : file["Config"].array()) {
        if (!e.isDictionary()) continue;
        auto rule = QXWalletTrackerConfig::createWithDictionary(e.dictionary());
        if (!rule->validEventConfig()) continue;
        rt::Invocation call(instance.get(), rule->targetClassName, rule->selectorName, &args);
        for (auto generation : {rules::Generation::First, rules::Generation::Second}) {
            const Value made =
                rules::evaluate(call, *rule, generation,
                                [&](const QXWalletTrackerConditionRef& c, const Value& captured, const Value& object) {
                                    return record(*rule, c, captured, object, receiver, context);
                                });
            if (!made.isNil() && !made.isDictionary()) std::abort();
        }
    }

    const Array requests = file["Request"].array();
    const String path = recorded["path"].stringValue();
    (void)rules::findConfigForRequestUrlPath(requests, path, String());
    (void)rules::findConfigForRequestFields(requests, path, recorded["postData"], String());
    (void)rules::findConfigForRequestFields(requests, path, recorded["postData"], recorded["endPath"].stringValue());

    // The launch's shared cache keeps nothing of this input.
    if (auto cache = QXWalletMemoryCache::defaultCache())
        for (const auto& c : context->configs())
            if (!c->contextKey.isNil()) cache->removeObjectForKey(c->contextKey);
    return 0;
}
