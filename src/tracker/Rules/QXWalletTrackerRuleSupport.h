#pragma once
#include <functional>
#include <memory>
#include <vector>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/Hooks.h>

#include "foundation/Utils/Network/QXWalletHttpRequest.h"
#include "tracker/Rules/QXWalletTrackerConfig.h"

namespace qxw::trackerrules {

// Key-value reads the rules make. They raise what key-value coding raises (callers log and
// treat the value as missing), but never read a secure-entry text field or a key of the
// deny-list (passwords, PINs, CVV2, tokens): those read as "".
px::Value readKeyPath(const px::Value& target, const px::String& keyPath);
px::Value readKey(const px::Value& target, const px::String& key);
bool isDeniedKey(const px::String& key);
// A value readable by rules: nil and "" stay; a secure-entry text field reads as "".
px::Value guarded(const px::Value& v);
// Logs "! catche exception,%@" with the reason.
void logException(const px::String& reason);

// The first generation and the second differ in two argument-condition details.
enum class Generation { First, Second };

// Builds the record of a matched rule (nil when the builder yields nothing): the chosen
// condition or nil, the captured value or nil, the condition object or nil.
using RecordBuilder = std::function<px::Value(const QXWalletTrackerConditionRef& condition,
                                              const px::Value& capturedValue, const px::Value& conditionObject)>;

px::Value conditionProcessProperty(const px::rt::Invocation& aspect, const QXWalletTrackerConditionRef& condition,
                                   const RecordBuilder& build);
px::Value conditionProcessArguments(const px::rt::Invocation& aspect, const QXWalletTrackerConditionRef& condition,
                                    Generation generation, const RecordBuilder& build);
// Runs a rule against one intercepted call: conditions in order, else the rule alone.
px::Value evaluate(const px::rt::Invocation& aspect, const QXWalletTrackerConfig& rule, Generation generation,
                   const RecordBuilder& build);

// A value taken into an event's list: texts and numbers unchanged, others by description,
// nil as "" (with *missing set).
px::Value listValue(const px::Value& v, bool* missing = nullptr);

// Request rules ("Request" of the rule file).
px::Value findConfigForRequestUrlPath(const px::Array& rules, const px::String& path, const px::String& endPath);
px::Value findConfigForRequest(const px::Array& rules, const QXWalletHttpRequestRef& request,
                               const px::String& endPath);
// The same over a path and the posted fields ({"key", "value"} dictionaries).
px::Value findConfigForRequestFields(const px::Array& rules, const px::String& path, const px::Value& postData,
                                     const px::String& endPath);

// The rule file "eventConfig.plist" of the resource bundle (nil when missing or not a dictionary).
px::Value readRuleFile();
// What is wrong with a rule file: one line per rule that is not valid, names a class or method
// without a hook point, or holds a predicate that cannot be parsed. Empty when all is well.
std::vector<px::String> validateRuleFile(const px::Value& ruleFile);

// Hooks a generation installs, removed together (at the end of a launch, or by the owner).
class HookSet {
public:
    HookSet() = default;
    HookSet(const HookSet&) = delete;
    HookSet& operator=(const HookSet&) = delete;
    ~HookSet() { removeAll(); }
    // Installs the hook, or logs one line and answers false.
    bool install(const px::String& className, const px::String& selector, px::rt::HookPosition position,
                 px::rt::Hook hook, const px::String& what);
    void removeAll();
    std::size_t count() const;

private:
    mutable std::mutex mutex_;
    std::vector<px::rt::HookToken> tokens_;
};

// The launch a hook was installed in: a hook left from an earlier launch does nothing.
class LaunchGuard {
public:
    LaunchGuard();
    bool current() const;

private:
    const void* session_ = nullptr;
    int launch_ = 0;
};

}  // namespace qxw::trackerrules
