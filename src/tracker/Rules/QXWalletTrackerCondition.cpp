#include "tracker/Rules/QXWalletTrackerCondition.h"

#include <px/base/Format.h>

namespace qxw {

std::shared_ptr<QXWalletTrackerCondition> QXWalletTrackerCondition::createWithDictionary(const px::Dictionary& d) {
    auto c = std::shared_ptr<QXWalletTrackerCondition>(new QXWalletTrackerCondition());
    c->type = d["type"].string();
    c->propertyName = d["propertyName"].string();
    c->conditionValue = d["conditionValue"];
    c->index = d["index"].integerValue();
    c->eventId = d["eventId"].string();
    c->eventIdQuery = d["eventIdQuery"].string();
    c->eventValue = d["eventValue"];
    c->filter = d["filter"].string();
    if (d["readConditionProperties"].isArray()) c->readConditionObjectProperties = d["readConditionProperties"];
    return c;
}

px::String QXWalletTrackerCondition::description() const {
    return px::format("type :%@,conditionValue:%@,property:%@,index:%ld,event:%@", type, conditionValue, propertyName,
                      static_cast<long>(index), eventId);
}

}  // namespace qxw
