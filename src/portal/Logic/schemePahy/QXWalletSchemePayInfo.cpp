#include "portal/Logic/schemePahy/QXWalletSchemePayInfo.h"

#include "appconnection/Logic/Connection/Base/QWAppConnectionConstants.h"
#include "appconnection/Logic/Connection/Base/QWConnectApplication.h"

namespace qxw {

std::shared_ptr<QXWalletSchemePayInfo> QXWalletSchemePayInfo::create() {
    return std::shared_ptr<QXWalletSchemePayInfo>(new QXWalletSchemePayInfo());
}

std::shared_ptr<QXWalletSchemePayInfo> QXWalletSchemePayInfo::createWithParameters(const px::Dictionary& params) {
    auto info = create();
    for (const auto& [key, value] : params) info->setValueForKey(value, key);
    return info;
}

void QXWalletSchemePayInfo::setValueForKey(const px::Value& value, const px::String& key) {
    if (key == kQWPayParams) {
        parmas = value;
    } else if (key == kQWPayInfoOrder) {
        ordreInfo = value.isString() ? value.string() : px::String();
    } else if (key == kQWPayBGImage) {
        bgImage = value.isData() ? px::ui::Image::imageWithData(value.data()) : nullptr;
    } else if (key == kQWPayOriginAppUserInfo) {
        if (!value.isDictionary()) return;
        auto user = QXWalletSchemeUserInfo::create();
        user->name = value[kQWSimpleUserInfoName].isString() ? value[kQWSimpleUserInfoName].string() : px::String();
        user->uid = value[kQWSimpleUserInfoUUID].isString() ? value[kQWSimpleUserInfoUUID].string() : px::String();
        originAppUserInfo = user;
    } else if (key == kQWOriginApp) {
        auto app = value.as<QWConnectApplication>();
        if (!app) return;
        auto appInfo = QXWalletSchemeAppInfo::create();
        appInfo->originSchemeAppName = app->name();
        originAppInfo = appInfo;
    }
}

px::Value QXWalletSchemePayInfo::valueForKey(const px::String& key) const {
    px::Value out;
    if (key == kQWPayParams) {
        out = parmas;
    } else if (key == kQWPayInfoOrder) {
        out = px::Value(ordreInfo);
    } else if (key == kQWPayBGImage) {
        if (bgImage) out = px::Value(px::ui::imagePNGRepresentation(bgImage));
    } else if (key == kQWPayOriginAppUserInfo && originAppUserInfo) {
        px::Dictionary user;
        if (!originAppUserInfo->name.isNil()) user.set(kQWSimpleUserInfoName, originAppUserInfo->name);
        if (!originAppUserInfo->uid.isNil()) user.set(kQWSimpleUserInfoUUID, originAppUserInfo->uid);
        out = px::Value(user);
    }
    return out.isNil() ? px::Value::null() : out;
}

}  // namespace qxw
