#pragma once
#include <memory>
#include <optional>
#include <vector>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "tracker/Rules/QXWalletTrackerCondition.h"

namespace qxw {

// A context rule: the method whose calls capture a value under a context key.
class QXWalletTrackerContextConfig : public px::Object {
    PX_CLASS("QXWalletTrackerContextConfig")
    static std::shared_ptr<QXWalletTrackerContextConfig> create() { return createWithDictionary({}); }
    static std::shared_ptr<QXWalletTrackerContextConfig> createWithDictionary(const px::Dictionary& d);
    bool validContextConfig() const;

    // The "Class" to intercept (className is every object's own class name).
    px::String targetClassName, selectorName, contextKey;
    std::vector<QXWalletTrackerConditionRef> conditions;
    bool relervant = false, unique = false;
    px::Value contextDefaultValue;

protected:
    QXWalletTrackerContextConfig() = default;
};
using QXWalletTrackerContextConfigRef = std::shared_ptr<QXWalletTrackerContextConfig>;

}  // namespace qxw
