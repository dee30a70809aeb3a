#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// The user of the calling application in a scheme pay (shown by the pay screens).
// Keyed reading answers "name" and "uid".
class QXWalletSchemeUserInfo : public px::Object {
    PX_CLASS("QXWalletSchemeUserInfo")
    static std::shared_ptr<QXWalletSchemeUserInfo> create();
    px::String name;
    px::String uid;
    px::Value valueForKey(const px::String& key) const override;

protected:
    QXWalletSchemeUserInfo() = default;
};

// The calling application of a scheme pay. Keyed reading answers "originSchemeAppName".
class QXWalletSchemeAppInfo : public px::Object {
    PX_CLASS("QXWalletSchemeAppInfo")
    static std::shared_ptr<QXWalletSchemeAppInfo> create();
    px::String originSchemeAppName;
    px::Value valueForKey(const px::String& key) const override;

protected:
    QXWalletSchemeAppInfo() = default;
};

using QXWalletSchemeUserInfoRef = std::shared_ptr<QXWalletSchemeUserInfo>;
using QXWalletSchemeAppInfoRef = std::shared_ptr<QXWalletSchemeAppInfo>;

}  // namespace qxw
