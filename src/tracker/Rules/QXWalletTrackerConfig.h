#pragma once
#include <memory>
#include <optional>
#include <vector>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "tracker/Rules/QXWalletTrackerCondition.h"

namespace qxw {

// A hook rule: the class and method to intercept, the event it records and how.
class QXWalletTrackerConfig : public px::Object {
    PX_CLASS("QXWalletTrackerConfig")
    static std::shared_ptr<QXWalletTrackerConfig> create() { return createWithDictionary({}); }
    static std::shared_ptr<QXWalletTrackerConfig> createWithDictionary(const px::Dictionary& d);
    // A class and a selector, and conditions (also none) or an event id.
    bool validEventConfig() const;
    bool hasConditions() const { return conditions && !conditions->empty(); }
    px::String description() const override;

    // The "Class" to intercept (className is every object's own class name).
    px::String targetClassName, selectorName, eventId, eventValue;
    std::optional<std::vector<QXWalletTrackerConditionRef>> conditions;
    bool relervant = false, unique = false, cancelWhenKeyNull = false, realTime = false, hookAfter = false;
    px::Value readContextValues;       // as given (rule files give an array of keys)
    px::Value readInstanceProperties;  // an array of key paths, or nil

protected:
    QXWalletTrackerConfig() = default;
};
using QXWalletTrackerConfigRef = std::shared_ptr<QXWalletTrackerConfig>;

}  // namespace qxw
