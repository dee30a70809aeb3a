#include "commonlogic/UI/Models/QXWalletModelValues.h"

namespace qxw::models {

px::String text(const px::Value& v) {
    if (v.isString()) return v.string();
    if (v.isNumber()) return v.stringValue();
    return px::String();
}

std::shared_ptr<px::MutableArray> arrayCopy(const std::shared_ptr<px::MutableArray>& source) {
    return source ? px::MutableArray::create(source->array()) : nullptr;
}

}  // namespace qxw::models
