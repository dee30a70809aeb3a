#include "safepay/Logic/Models/QXWalletSchemeUserInfo.h"

namespace qxw {

std::shared_ptr<QXWalletSchemeUserInfo> QXWalletSchemeUserInfo::create() {
    return std::shared_ptr<QXWalletSchemeUserInfo>(new QXWalletSchemeUserInfo());
}

px::Value QXWalletSchemeUserInfo::valueForKey(const px::String& key) const {
    if (key == "name") return px::Value(name);
    if (key == "uid") return px::Value(uid);
    return px::Object::valueForKey(key);
}

std::shared_ptr<QXWalletSchemeAppInfo> QXWalletSchemeAppInfo::create() {
    return std::shared_ptr<QXWalletSchemeAppInfo>(new QXWalletSchemeAppInfo());
}

px::Value QXWalletSchemeAppInfo::valueForKey(const px::String& key) const {
    if (key == "originSchemeAppName") return px::Value(originSchemeAppName);
    return px::Object::valueForKey(key);
}

}  // namespace qxw
