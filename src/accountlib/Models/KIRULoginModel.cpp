#include "accountlib/Models/KIRULoginModel.h"

#include <px/system/App.h>
#include <px/system/Session.h>

#include "accountlib/Models/KIRUModelSupport.h"

namespace qxw {

std::shared_ptr<KIRULoginModel> KIRULoginModel::create() {
    return std::shared_ptr<KIRULoginModel>(new KIRULoginModel());
}

px::String KIRULoginModel::stringFromObject(const px::Value& v) {
    if (v.isString()) {
        const px::String s = v.string();
        if (s.lowercaseString() == "(null)") return {};
        return s;
    }
    return kiru_model::stringFromValue(v);
}

std::shared_ptr<KIRULoginModel> KIRULoginModel::initWithDictionary(const px::Value& dictionary) {
    if (!dictionary.isDictionary()) return nullptr;
    auto m = create();
    const px::Dictionary d = dictionary.dictionary();
    auto read = [&](const char* key, px::String& field) {
        if (d.contains(key)) field = stringFromObject(d[key]);
    };
    read("qxuss", m->qxuss_);
    read("displayname", m->displayname_);
    read("uid", m->uid_);
    read("uname", m->uname_);
    read("app", m->app_);
    read("os_type", m->oauthType_);
    read("os_headimgurl", m->os_headImgURLString_);
    return m;
}

px::String KIRULoginModel::app() {
    if (app_.isNil()) app_ = kiru_model::appDisplayName();
    return app_;
}

px::Dictionary KIRULoginModel::toDictionary() {
    px::Dictionary d;
    auto put = [&](const char* key, const px::String& v) {
        if (!v.isNil()) d.setObjectForKey(v, key);
    };
    put("uname", uname());
    put("qxuss", qxuss());
    put("ptoken", ptoken());
    put("stoken", stoken());
    put("uid", uid());
    put("displayname", displayname());
    put("app", app());
    put("os_type", oauthType());
    put("os_headimgurl", os_headImgURLString());
    return d;
}

std::shared_ptr<KIRULoginModel> KIRULoginModel::copy() {
    auto c = create();
    c->setUname(uname());
    c->setQxuss(qxuss());
    c->setUid(uid());
    c->setDisplayname(displayname());
    c->setOauthType(oauthType());
    c->setApp(app());
    c->setOs_headImgURLString(os_headImgURLString());
    return c;
}

bool KIRULoginModel::isValid() const { return !uid_.isEmpty() && !displayname_.isEmpty() && !qxuss_.isEmpty(); }

px::String KIRULoginModel::description() const {
    return px::Value(const_cast<KIRULoginModel*>(this)->toDictionary()).description();
}

}  // namespace qxw
