#include "accountlib/Models/KIRUTOLoginModel.h"

#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Models/KIRUModelSupport.h"

namespace qxw {

std::shared_ptr<KIRUTOLoginModel> KIRUTOLoginModel::create() {
    return std::shared_ptr<KIRUTOLoginModel>(new KIRUTOLoginModel());
}

px::String KIRUTOLoginModel::stringFromObject(const px::Value& v) {
    if (v.isString()) return v.string();
    return kiru_model::stringFromValue(v);
}

std::shared_ptr<KIRUTOLoginModel> KIRUTOLoginModel::initWithDictionary(const px::Value& dictionary) {
    if (!dictionary.isDictionary()) return nullptr;
    auto m = create();
    const px::Dictionary d = dictionary.dictionary();
    auto read = [&](const char* key, px::String& field) {
        if (d.contains(key)) field = stringFromObject(d[key]);
    };
    read("qxuss", m->qxuss_);
    read("displayname", m->displayname_);
    read("portrait", m->portrait_);
    read("uid", m->uid_);
    read("uname", m->uname_);
    read("app", m->app_);
    read("os_type", m->oauthType_);
    read("email", m->email_);
    read("phonenum", m->phonenum_);
    read("os_headimgurl", m->os_headImgURLString_);
    read("source_tpl", m->sourceTPL_);
    return m;
}

px::String KIRUTOLoginModel::app() {
    if (app_.isNil()) app_ = kiru_model::appDisplayName();
    return app_;
}

px::String KIRUTOLoginModel::sourceTPL() {
    if (sourceTPL_.isNil()) sourceTPL_ = KIRUMainManager::sharedManager()->tpl();
    return sourceTPL_;
}

px::Dictionary KIRUTOLoginModel::toDictionary() {
    px::Dictionary d;
    auto put = [&](const char* key, const px::String& v) {
        if (!v.isNil()) d.setObjectForKey(v, key);
    };
    put("uname", uname());
    put("portrait", portrait());
    put("qxuss", qxuss());
    put("ptoken", ptoken());
    put("stoken", stoken());
    put("uid", uid());
    put("displayname", displayname());
    put("app", app());
    put("os_type", oauthType());
    put("phonenum", phonenum());
    put("email", email());
    put("os_headimgurl", os_headImgURLString());
    put("source_tpl", sourceTPL());
    return d;
}

std::shared_ptr<KIRUTOLoginModel> KIRUTOLoginModel::copy() {
    auto c = create();
    c->setUname(uname());
    c->setEmail(email());
    c->setPortrait(portrait());
    c->setPhonenum(phonenum());
    c->setQxuss(qxuss());
    c->setUid(uid());
    c->setDisplayname(displayname());
    c->setOauthType(oauthType());
    c->setApp(app());
    c->setOs_headImgURLString(os_headImgURLString());
    c->setSourceTPL(sourceTPL());
    return c;
}

bool KIRUTOLoginModel::isValid() const { return !uid_.isEmpty() && !displayname_.isEmpty() && !qxuss_.isEmpty(); }

px::String KIRUTOLoginModel::description() const {
    return px::Value(const_cast<KIRUTOLoginModel*>(this)->toDictionary()).description();
}

}  // namespace qxw
