#pragma once
#include <functional>

#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/ui/ViewController.h>

#include <qxwallet/QXWalletUserInfoManagerDelegate.h>

namespace qxw {

// The host's delegate of the main manager. The required operations are one
// abstract class; each optional operation is a capability of its own,
// sent only when the delegate answers it (px::rt::responds). The login
// questions are those of the user-info manager, so the host's delegate can
// serve as its login delegate.
class QXWalletSDKMainManagerDelegate : public QXWalletUserInfoManagerDelegate_isLogin,
                                       public QXWalletUserInfoManagerDelegate_loginWithDelegateWithController,
                                       public QXWalletUserInfoManagerDelegate_onLoginChanaged,
                                       public QXWalletUserInfoManagerDelegate_QXWalletLoginInfo,
                                       public QXWalletUserInfoManagerDelegate_QXWalletLoginSToken,
                                       public QXWalletUserInfoManagerDelegate_getLoginType,
                                       public QXWalletUserInfoManagerDelegate_handleWalletErrorWithCode {};

#define QXW_SDK_DELEGATE_CAPABILITY(Name, Signature)                \
    class QXWalletSDKMainManagerDelegate_##Name {                   \
    public:                                                         \
        virtual ~QXWalletSDKMainManagerDelegate_##Name() = default; \
        virtual Signature = 0;                                      \
    };

QXW_SDK_DELEGATE_CAPABILITY(QXWalletSDKEnterO2OSweep, void QXWalletSDKEnterO2OSweep(const px::Value& sender))
QXW_SDK_DELEGATE_CAPABILITY(QXWalletSDKEnterFeedBack, void QXWalletSDKEnterFeedBack(const px::Value& sender))
QXW_SDK_DELEGATE_CAPABILITY(QXWalletSDKScanCallBack, bool QXWalletSDKScanCallBack(const px::String& text))
QXW_SDK_DELEGATE_CAPABILITY(QXWalletBScanCSuccessCallback, void QXWalletBScanCSuccessCallback(const px::String& text))
QXW_SDK_DELEGATE_CAPABILITY(QXWalletBScanCCancelCallback, void QXWalletBScanCCancelCallback())
QXW_SDK_DELEGATE_CAPABILITY(getDeviceIdentifier, px::String getDeviceIdentifier())
QXW_SDK_DELEGATE_CAPABILITY(getAppVersion, px::String getAppVersion())
QXW_SDK_DELEGATE_CAPABILITY(QXWalletPayResultWithCodePayDesc,
                            void QXWalletPayResultWithCodePayDesc(int code, const px::String& payDesc))
QXW_SDK_DELEGATE_CAPABILITY(QXWalletAsynCLLocation, px::Value QXWalletAsynCLLocation())
QXW_SDK_DELEGATE_CAPABILITY(
    QXWalletAsynCLLocationBlock,
    void QXWalletAsynCLLocation(std::function<void(const px::ErrorRef&, const px::Dictionary&)> block))
QXW_SDK_DELEGATE_CAPABILITY(QXWalletViewTheBusinessWithController,
                            void QXWalletViewTheBusinessWithController(const px::String& text,
                                                                       const px::ui::ViewControllerRef& controller))
QXW_SDK_DELEGATE_CAPABILITY(QXWalletViewTheCoupons, void QXWalletViewTheCoupons(const px::String& text))
QXW_SDK_DELEGATE_CAPABILITY(shareContentLinkUrlImageUrlSuccessBlockFailBlock,
                            void shareContentLinkUrlImageUrlSuccessBlockFailBlock(
                                const px::String& share, const px::String& content, const px::String& linkUrl,
                                const px::String& imageUrl, std::function<void(const px::Value&)> successBlock,
                                std::function<void(const px::Value&)> failBlock))
QXW_SDK_DELEGATE_CAPABILITY(QXWalletOpenUrlWithController,
                            void QXWalletOpenUrlWithController(const px::String& url,
                                                               const px::ui::ViewControllerRef& controller))
QXW_SDK_DELEGATE_CAPABILITY(schemePayDidExit, void schemePayDidExit())
QXW_SDK_DELEGATE_CAPABILITY(QXWalletDidBindCardResultCodeInfo,
                            void QXWalletDidBindCardResultCodeInfo(int code, const px::String& info))
QXW_SDK_DELEGATE_CAPABILITY(schemePayHandleRootViewController,
                            px::ui::ViewControllerRef schemePayHandleRootViewController())

#undef QXW_SDK_DELEGATE_CAPABILITY

}  // namespace qxw
