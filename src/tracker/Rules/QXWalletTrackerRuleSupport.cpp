#include "tracker/Rules/QXWalletTrackerRuleSupport.h"

#include <px/base/Exception.h>
#include <px/base/Log.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/KeyValueCoding.h>
#include <px/rt/Predicate.h>
#include <px/rt/Selector.h>
#include <px/storage/Bundle.h>
#include <px/system/Session.h>
#include <px/ui/TextField.h>

#include "tracker/Rules/QXWalletTrackerContextConfig.h"
#include "tracker/Utils/QXWalletTrackerSupport.h"

namespace qxw::trackerrules {

namespace {

bool isSecureField(const px::Value& v) {
    auto field = v.as<px::ui::TextField>();
    return field && field->isSecureTextEntry();
}

std::vector<px::String> words(const px::String& key) {
    std::vector<px::String> out;
    std::string current;
    const std::string& s = key.utf8();
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const bool upper = c >= 'A' && c <= 'Z';
        const bool prevLower = i > 0 && s[i - 1] >= 'a' && s[i - 1] <= 'z';
        if (c == '_' || c == '-' || c == '.' || (upper && prevLower)) {
            if (!current.empty()) out.emplace_back(current);
            current.clear();
            if (c == '_' || c == '-' || c == '.') continue;
        }
        current.push_back(c);
    }
    if (!current.empty()) out.emplace_back(current);
    return out;
}

}  // namespace

bool isDeniedKey(const px::String& key) {
    if (key.isNil()) return false;
    // Keys are ASCII in practice; other bytes are kept as they are.
    std::string lower = key.utf8();
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const char* part : {"password", "passwd", "pwd", "cvv", "cvn", "token", "secret", "pincode", "passcode"})
        if (lower.find(part) != std::string::npos) return true;
    if (lower.find("pin") == std::string::npos) return false;
    for (const auto& w : words(key)) {
        std::string lw = w.utf8();
        for (char& c : lw)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (lw == "pin" || lw == "pins") return true;
    }
    return false;
}

px::Value guarded(const px::Value& v) { return isSecureField(v) ? px::Value(px::String::empty()) : v; }

px::Value readKey(const px::Value& target, const px::String& key) {
    if (isSecureField(target) || isDeniedKey(key)) return px::String::empty();
    return guarded(px::rt::valueForKey(target, key));
}

px::Value readKeyPath(const px::Value& target, const px::String& keyPath) {
    if (keyPath.isNil()) return px::Value();
    const auto parts = keyPath.componentsSeparatedByString(".");
    for (const auto& p : parts)
        if (isDeniedKey(p)) return px::String::empty();
    px::Value current = target;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (current.isNil()) return px::Value();
        if (isSecureField(current)) return px::String::empty();
        if (parts[i].hasPrefix("@")) {
            std::vector<px::String> rest(parts.begin() + static_cast<long>(i), parts.end());
            return guarded(px::rt::valueForKeyPath(current, px::String::componentsJoinedByString(rest, ".")));
        }
        current = px::rt::valueForKey(current, parts[i]);
    }
    return guarded(current);
}

void logException(const px::String& reason) { px::log::warning("! catche exception,%@", reason); }

px::Value listValue(const px::Value& v, bool* missing) {
    if (v.isNil() || v.isNull()) {
        if (missing) *missing = true;
        return px::String::empty();
    }
    if (v.isString() || v.isNumber()) return v;
    return v.description();
}

namespace {

// Reads with the exception logged and turned into nil.
px::Value tryRead(const px::Value& target, const px::String& path, bool keyPath) {
    try {
        return keyPath ? readKeyPath(target, path) : readKey(target, path);
    } catch (const px::Exception& e) {
        logException(e.reason());
        return px::Value();
    }
}

bool respondsTo(const px::Value& v, const px::String& name) {
    auto o = v.object();
    return o && !v.isArray() && !v.isDictionary() && px::rt::respondsToSelector(o, name);
}

}  // namespace

px::Value conditionProcessProperty(const px::rt::Invocation& aspect, const QXWalletTrackerConditionRef& condition,
                                   const RecordBuilder& build) {
    const px::Value receiver(aspect.instance());
    px::Value value = tryRead(receiver, condition->propertyName, true);
    if (value.isNil()) value = tryRead(receiver, condition->propertyName, false);
    if (value.isNil()) return px::Value();
    if (!condition->conditionValue.isNil()) {
        if (!(value == condition->conditionValue)) return px::Value();
        return build(condition, px::Value(), px::Value());
    }
    return build(condition, value, px::Value());
}

px::Value conditionProcessArguments(const px::rt::Invocation& aspect, const QXWalletTrackerConditionRef& condition,
                                    Generation generation, const RecordBuilder& build) {
    const auto& args = aspect.arguments();
    if (condition->index < 0 || static_cast<std::size_t>(condition->index) >= args.size()) return px::Value();
    px::Value arg = args[static_cast<std::size_t>(condition->index)];
    const bool hasFilter = !condition->filter.isNil();
    if (hasFilter && arg.isArray()) {
        px::ErrorRef error;
        auto predicate = px::rt::Predicate::create(condition->filter, {}, &error);
        if (!predicate) {
            px::log::warning("tracker: condition filter skipped: %@", condition->filter);
            return px::Value();
        }
        try {
            arg = px::Value(px::rt::filteredArray(arg, *predicate));
        } catch (const px::Exception& e) {
            logException(e.reason());
            return px::Value();
        }
    }
    const px::String& name = condition->propertyName;
    if (!name.isNil()) {
        const bool keyPathMode = hasFilter && name.hasPrefix("@");
        bool resolvable = respondsTo(arg, name);
        if (!resolvable) resolvable = !tryRead(arg, name, true).isNil();
        if (!resolvable) return px::Value();
        if (condition->conditionValue.isNil()) {
            const px::Value value = tryRead(arg, name, keyPathMode);
            if (value.isArray()) {
                if (generation == Generation::First) {
                    const px::String text = trackersupport::prettyJSON(value);
                    if (text.isNil() || text.isEmpty()) return px::Value();
                    return build(condition, text, arg);
                }
                return build(condition, value.description(), arg);
            }
            if (value.isString()) return build(condition, value, arg);
            if (generation == Generation::Second && !value.isNil()) return build(condition, value.description(), arg);
            return px::Value();
        }
        px::Value value;
        try {
            value = readKeyPath(arg, name);
        } catch (const px::Exception& e) {
            logException(e.reason());
            return px::Value();
        }
        if (value == condition->conditionValue) return build(condition, px::Value(), arg);
        return px::Value();
    }
    if (condition->conditionValue.isNil()) {
        return build(condition, generation == Generation::First ? guarded(arg) : px::Value(), arg);
    }
    if (arg == condition->conditionValue) return build(condition, px::Value(), arg);
    return px::Value();
}

px::Value evaluate(const px::rt::Invocation& aspect, const QXWalletTrackerConfig& rule, Generation generation,
                   const RecordBuilder& build) {
    if (rule.hasConditions()) {
        for (const auto& c : *rule.conditions) {
            px::Value record;
            if (c->type == px::String("property")) record = conditionProcessProperty(aspect, c, build);
            else if (c->type == px::String("argument"))
                record = conditionProcessArguments(aspect, c, generation, build);
            else continue;
            if (!record.isNil()) return record;
        }
    }
    return build(nullptr, px::Value(), px::Value());
}

px::Value findConfigForRequestUrlPath(const px::Array& rules, const px::String& path, const px::String& endPath) {
    for (const auto& r : rules) {
        if (!(r["path"].string() == path) || path.isNil()) continue;
        if (!endPath.isNil() && !(r["endPath"].string() == endPath)) continue;
        return r;
    }
    return px::Value();
}

px::Value findConfigForRequestFields(const px::Array& rules, const px::String& path, const px::Value& postData,
                                     const px::String& endPath) {
    for (const auto& r : rules) {
        if (path.isNil() || !(r["path"].string() == path)) continue;
        if (!endPath.isNil()) {
            if (r["endPath"].string() == endPath) return r;
            continue;
        }
        const px::String format = r["requestValue"].string();
        if (format.isNil()) return r;
        px::ErrorRef error;
        auto predicate = px::rt::Predicate::create(format, {}, &error);
        if (!predicate) {
            logException(error ? error->localizedDescription() : format);
            continue;
        }
        try {
            // Secret fields never take part in a rule's match.
            px::Array fields;
            for (const auto& f : postData.array())
                if (!isDeniedKey(f["key"].stringValue())) fields.addObject(f);
            if (!px::rt::filteredArray(px::Value(fields), *predicate).isEmpty()) return r;
        } catch (const px::Exception& e) {
            logException(e.reason());
        }
    }
    return px::Value();
}

px::Value findConfigForRequest(const px::Array& rules, const QXWalletHttpRequestRef& request,
                               const px::String& endPath) {
    if (!request || !request->url()) return px::Value();
    return findConfigForRequestFields(rules, request->url()->path(), request->valueForKey("postData"), endPath);
}

px::Value readRuleFile() {
    // The SDK's resource bundle as the platform finds it (the app's own copy first).
    auto bundle = px::storage::Bundle::resourceBundle();
    if (!bundle) return px::Value();
    const px::Value root = bundle->propertyListNamed("eventConfig");
    return root.isDictionary() ? root : px::Value();
}

std::vector<px::String> validateRuleFile(const px::Value& ruleFile) {
    std::vector<px::String> problems;
    if (!ruleFile.isDictionary()) {
        problems.emplace_back("the rule file is not a dictionary");
        return problems;
    }
    auto checkTarget = [&](const px::String& cls, const px::String& sel, const px::String& what) {
        if (!px::rt::classExists(cls)) problems.push_back(px::format("%@: class %@ is not registered", what, cls));
        else if (!px::rt::HookRegistry::shared().hasHookPoint(cls, sel))
            problems.push_back(px::format("%@: %@ %@ has no hook point", what, cls, sel));
    };
    auto checkPredicate = [&](const px::Value& format, const px::String& what) {
        if (format.isNil()) return;
        if (!format.isString() || !px::rt::Predicate::create(format.string()))
            problems.push_back(px::format("%@: predicate %@ cannot be parsed", what, format));
    };
    long i = 0;
    const px::Value config = ruleFile["Config"];
    if (!config.isNil() && !config.isArray()) problems.emplace_back("Config is not an array");
    for (const auto& e : config.array()) {
        const px::String what = px::format("Config[%ld]", i++);
        if (!e.isDictionary()) {
            problems.push_back(what + " is not a dictionary");
            continue;
        }
        auto rule = QXWalletTrackerConfig::createWithDictionary(e.dictionary());
        if (!rule->validEventConfig()) {
            problems.push_back(what + " is not a valid hook rule");
            continue;
        }
        checkTarget(rule->targetClassName, rule->selectorName, what);
        for (const auto& c : e["condition"].array()) checkPredicate(c["filter"], what);
    }
    i = 0;
    const px::Value context = ruleFile["Context"];
    if (!context.isNil() && !context.isArray()) problems.emplace_back("Context is not an array");
    for (const auto& e : context.array()) {
        const px::String what = px::format("Context[%ld]", i++);
        if (!e.isDictionary()) {
            problems.push_back(what + " is not a dictionary");
            continue;
        }
        auto rule = QXWalletTrackerContextConfig::createWithDictionary(e.dictionary());
        if (rule->validContextConfig()) checkTarget(rule->targetClassName, rule->selectorName, what);
        else if (rule->contextKey.isNil() || rule->contextDefaultValue.isNil())
            problems.push_back(what + " is not a valid context rule");
    }
    i = 0;
    const px::Value requests = ruleFile["Request"];
    if (!requests.isNil() && !requests.isArray()) problems.emplace_back("Request is not an array");
    for (const auto& e : requests.array()) {
        const px::String what = px::format("Request[%ld]", i++);
        if (!e.isDictionary() || e["path"].string().isNil()) {
            problems.push_back(what + " is not a valid request rule");
            continue;
        }
        checkPredicate(e["requestValue"], what);
    }
    if (!ruleFile["Host"].isNil() && trackersupport::httpsURLText(ruleFile["Host"]).isNil())
        problems.emplace_back("Host is not an https URL");
    return problems;
}

bool HookSet::install(const px::String& className, const px::String& selector, px::rt::HookPosition position,
                      px::rt::Hook hook, const px::String& what) {
    px::ErrorRef error;
    const auto token = px::rt::installHook(className, selector, position, std::move(hook), &error);
    if (token == 0) {
        px::log::warning("tracker: rule skipped (%@): %@ %@", what, className, selector);
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    tokens_.push_back(token);
    return true;
}

void HookSet::removeAll() {
    std::vector<px::rt::HookToken> tokens;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tokens.swap(tokens_);
    }
    for (auto t : tokens) px::rt::removeHook(t);
}

std::size_t HookSet::count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tokens_.size();
}

LaunchGuard::LaunchGuard() {
    if (auto s = px::system::Session::current()) {
        session_ = s.get();
        launch_ = s->launchCount();
    }
}

bool LaunchGuard::current() const {
    auto s = px::system::Session::current();
    return s && s.get() == session_ && s->launchCount() == launch_;
}

}  // namespace qxw::trackerrules
