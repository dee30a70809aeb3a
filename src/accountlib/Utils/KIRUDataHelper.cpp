#include "accountlib/Utils/KIRUDataHelper.h"

#include <string>

namespace qxw {

void KIRUDataHelper::parseStokenList(px::Dictionary& info) {
    const px::Value list = info["stoken_list"];
    if (!list.isDictionary()) return;
    px::Value items = list["stoken"];
    if (items.isString()) items = px::Value(px::Array{items});
    if (!items.isArray()) return;
    px::Dictionary pairs;
    for (std::size_t i = 0; i < items.count(); ++i) {
        if (!items[i].isString()) continue;
        const std::string text = items[i].string().utf8();
        const auto hash = text.find('#');
        if (hash == std::string::npos || text.find('#', hash + 1) != std::string::npos) continue;
        pairs.set(px::String(text.substr(0, hash)), px::String(text.substr(hash + 1)));
    }
    info.set("stoken_list", pairs);
}

}  // namespace qxw
