#include "tracker/Rules/QXWalletTrackerContextConfig.h"

namespace qxw {

std::shared_ptr<QXWalletTrackerContextConfig> QXWalletTrackerContextConfig::createWithDictionary(
    const px::Dictionary& d) {
    auto c = std::shared_ptr<QXWalletTrackerContextConfig>(new QXWalletTrackerContextConfig());
    c->targetClassName = d["Class"].string();
    c->selectorName = d["Selector"].string();
    if (d["condition"].isArray())
        for (const auto& e : d["condition"].array())
            c->conditions.push_back(QXWalletTrackerCondition::createWithDictionary(e.dictionary()));
    c->relervant = d["relervant"].boolValue();
    c->unique = d["unique"].boolValue();
    c->contextKey = d["contextKey"].string();
    c->contextDefaultValue = d["contextDefaultValue"];
    return c;
}

bool QXWalletTrackerContextConfig::validContextConfig() const {
    return !targetClassName.isNil() && !targetClassName.isEmpty() && !selectorName.isNil() && !selectorName.isEmpty() &&
           !contextKey.isNil();
}

}  // namespace qxw
