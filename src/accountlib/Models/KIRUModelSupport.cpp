#include "accountlib/Models/KIRUModelSupport.h"

#include <px/system/App.h>
#include <px/system/Session.h>

namespace qxw::kiru_model {

px::String stringFromValue(const px::Value& v) {
    if (v.isNil()) return {};
    if (v.isString()) return v.string();
    if (v.isBool()) return v.boolValue() ? "1" : "0";
    if (v.isNumber()) return v.stringValue();
    return v.description();
}

px::String appDisplayName() {
    auto session = px::system::Session::current();
    if (!session || !session->app()) return px::String::empty();
    const px::String name = session->app()->objectForInfoDictionaryKey("CFBundleDisplayName").string();
    return name.isNil() ? px::String::empty() : name;
}

}  // namespace qxw::kiru_model
