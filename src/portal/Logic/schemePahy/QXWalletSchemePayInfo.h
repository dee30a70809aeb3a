#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Image.h>

#include "safepay/Logic/Models/QXWalletSchemeUserInfo.h"

namespace qxw {

inline constexpr const char* kQWPayParams = "kQWPayParams";
inline constexpr const char* kQWPayInfoOrder = "kQWPayInfoOrder";
inline constexpr const char* kQWPayBGImage = "kQWPayBGImage";
inline constexpr const char* kQWPayOriginAppUserInfo = "kQWPayOriginAppUserInfo";
inline constexpr const char* kQWSimpleUserInfoName = "kQWSimpleUserInfoName";
inline constexpr const char* kQWSimpleUserInfoUUID = "kQWSimpleUserInfoUUID";

// The order another application asked us to pay, filled by key from its request.
class QXWalletSchemePayInfo : public px::Object {
    PX_CLASS("QXWalletSchemePayInfo")
    static std::shared_ptr<QXWalletSchemePayInfo> create();
    // Fills every known key of the request's parameters.
    static std::shared_ptr<QXWalletSchemePayInfo> createWithParameters(const px::Dictionary& params);

    px::String ordreInfo;
    px::Value parmas;
    px::ui::ImageRef bgImage;
    QXWalletSchemeUserInfoRef originAppUserInfo;
    QXWalletSchemeAppInfoRef originAppInfo;

    // Known keys only; other keys are ignored.
    void setValueForKey(const px::Value& value, const px::String& key);
    // The five keys (the image as PNG data); a missing value or another key answers a null marker.
    px::Value valueForKey(const px::String& key) const override;
    bool isValidInfo() const { return !ordreInfo.isNil(); }

protected:
    QXWalletSchemePayInfo() = default;
};

using QXWalletSchemePayInfoRef = std::shared_ptr<QXWalletSchemePayInfo>;

}  // namespace qxw
