#include "tracker/Rules/QXWalletTrackerConfig.h"

#include <px/base/Format.h>

namespace qxw {

std::shared_ptr<QXWalletTrackerConfig> QXWalletTrackerConfig::createWithDictionary(const px::Dictionary& d) {
    auto c = std::shared_ptr<QXWalletTrackerConfig>(new QXWalletTrackerConfig());
    c->targetClassName = d["Class"].string();
    c->selectorName = d["Selector"].string();
    c->eventId = d["eventId"].string();
    c->eventValue = d["eventValue"].string();
    if (d["condition"].isArray()) {
        std::vector<QXWalletTrackerConditionRef> list;
        for (const auto& e : d["condition"].array())
            list.push_back(QXWalletTrackerCondition::createWithDictionary(e.dictionary()));
        c->conditions = std::move(list);
    }
    c->relervant = d["relervant"].boolValue();
    c->unique = d["unique"].boolValue();
    if (d.contains("readContextValues")) c->readContextValues = d["readContextValues"];
    if (d["readInstanceProperties"].isArray()) c->readInstanceProperties = d["readInstanceProperties"];
    c->cancelWhenKeyNull = d["cancelWhenKeyNull"].boolValue();
    c->realTime = d["realTime"].boolValue();
    c->hookAfter = d["after"].boolValue();
    return c;
}

bool QXWalletTrackerConfig::validEventConfig() const {
    if (targetClassName.isNil() || targetClassName.isEmpty() || selectorName.isNil() || selectorName.isEmpty())
        return false;
    return conditions.has_value() || (!eventId.isNil() && !eventId.isEmpty());
}

px::String QXWalletTrackerConfig::description() const {
    px::Array list;
    if (conditions)
        for (const auto& c : *conditions) list.addObject(c->description());
    return px::format("class :%@,sel:%@,event:%@,conditions:%@", targetClassName, selectorName, eventId,
                      px::Value(list));
}

}  // namespace qxw
