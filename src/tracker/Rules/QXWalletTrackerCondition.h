#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// One step of a rule: a value of the intercepted instance ("property") or of an argument
// ("argument"), the value it must equal, and the event it names when it decides.
class QXWalletTrackerCondition : public px::Object {
    PX_CLASS("QXWalletTrackerCondition")
    static std::shared_ptr<QXWalletTrackerCondition> create() { return createWithDictionary({}); }
    static std::shared_ptr<QXWalletTrackerCondition> createWithDictionary(const px::Dictionary& d);
    px::String description() const override;

    px::String type, propertyName, eventId, eventIdQuery, filter;
    px::Value conditionValue, eventValue;
    int64_t index = 0;
    px::Value readConditionObjectProperties;  // an array of key paths, or nil

protected:
    QXWalletTrackerCondition() = default;
};
using QXWalletTrackerConditionRef = std::shared_ptr<QXWalletTrackerCondition>;

}  // namespace qxw
