#pragma once
#include <functional>
#include <memory>

#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/base/Value.h>
#include <px/ui/ViewController.h>

#include "commonlogic/Logic/Manager/QXWalletSDKLoginDelegate.h"
#include "portal/QXWalletSDKMainManagerDelegate.h"

namespace qxw {

// The plug-in interface of the maker's main application, as the wallet plug-in implements it.
class KPXRazPluginDelegate {
public:
    virtual ~KPXRazPluginDelegate() = default;
    virtual px::ui::ViewControllerRef
    rootPluginViewControllerWithOpenURLSourceApplicationSourceObjcectCallFromOutterSdkParams(
        const px::URLRef& url, const px::String& sourceApplication, const px::Value& sourceObject, bool callFromOutter,
        const px::Value& sdkParams) = 0;
    virtual bool applicationOpenURLSourceApplicationSourceObjcectCallFromOutterSdkParams(
        const px::ObjectRef& application, const px::URLRef& url, const px::String& sourceApplication,
        const px::Value& sourceObject, bool callFromOutter, const px::Value& sdkParams) = 0;
    virtual bool pluginHandleWithParameters(const px::Dictionary& parameters) = 0;
};

// Runs the SDK as a plug-in of the main application ("KPXRazApplication", found by name): the main
// application drives it through the plug-in interface, and it answers the SDK's host and login
// questions with the main application's services. Results go to the callback the main
// application gave last ("payresult" of an action's "userinfo").
//
// The main application's operations are sent by selector; its callbacks are QXWalletBlockObject
// arguments called with the callback's value (two values come as a two-element array).
class QXWalletSDKPluginProtocol
    : public px::Object,
      public KPXRazPluginDelegate,
      public QXWalletSDKMainManagerDelegate,
      public QXWalletSDKMainManagerDelegate_QXWalletPayResultWithCodePayDesc,
      public QXWalletSDKMainManagerDelegate_QXWalletDidBindCardResultCodeInfo,
      public QXWalletSDKMainManagerDelegate_schemePayDidExit,
      public QXWalletSDKMainManagerDelegate_QXWalletOpenUrlWithController,
      public QXWalletSDKMainManagerDelegate_QXWalletViewTheBusinessWithController,
      public QXWalletSDKMainManagerDelegate_QXWalletSDKEnterFeedBack,
      public QXWalletSDKMainManagerDelegate_QXWalletSDKEnterO2OSweep,
      public QXWalletSDKMainManagerDelegate_shareContentLinkUrlImageUrlSuccessBlockFailBlock,
      public QXWalletSDKMainManagerDelegate_QXWalletAsynCLLocation {
    PX_CLASS("QXWalletSDKPluginProtocol")
    using ApsCallback = std::function<void(int code, const px::Value& result)>;

    static std::shared_ptr<QXWalletSDKPluginProtocol> create();
    static std::shared_ptr<QXWalletSDKPluginProtocol> sharedInstance();
    // The main application's navigation controller (nil without the main application).
    static px::ui::ViewControllerRef mainNavigationViewController();

    // The result callback (kept as given by the main application).
    ApsCallback apsCallback;

    // ----- plug-in interface ---------------------------------------------------------------------
    px::ui::ViewControllerRef rootPluginViewControllerWithOpenURLSourceApplicationSourceObjcectCallFromOutterSdkParams(
        const px::URLRef& url, const px::String& sourceApplication, const px::Value& sourceObject, bool callFromOutter,
        const px::Value& sdkParams) override;
    bool applicationOpenURLSourceApplicationSourceObjcectCallFromOutterSdkParams(
        const px::ObjectRef& application, const px::URLRef& url, const px::String& sourceApplication,
        const px::Value& sourceObject, bool callFromOutter, const px::Value& sdkParams) override;
    // Always NO; performs the action ("safepay", "dobindcard", "schemepay").
    bool pluginHandleWithParameters(const px::Dictionary& parameters) override;

    // ----- entries ------------------------------------------------------------------------------
    // 6 without an action; 0 for an unknown one; otherwise the main manager's answer.
    int startQXWalletSDKWillStartLaunchWithOptions(const px::String& action, const px::Value& options);
    int apsEnterTulvanWalletPortal(const px::Value& item);
    int doPay(const px::String& order);
    int dobindCard(const px::Value& params);

    // ----- texts ----------------------------------------------------------------------------------
    static px::Value parseJSONStringToNSDictionary(const px::String& text);
    static px::String DicToJsonString(const px::Value& object);
    static px::String DicTOjsonString(const px::Value& object) { return DicToJsonString(object); }
    static px::String encodeURL(const px::String& text);
    // "+" becomes a space, then the escapes are decoded as UTF-8; nil for an invalid escape.
    static px::String decodeFromPercentEscapeString(const px::String& text);
    // An action text "name?param=value": the leading run of ASCII letters and the value; false
    // without "?param=".
    static bool splitAction(const px::String& action, px::String& name, px::String& value);

    // ----- host delegate answers ---------------------------------------------------------------
    bool isLogin() override;
    void loginWithDelegateWithController(const px::ObjectRef& loginDelegate, const px::ObjectRef& controller) override;
    void onLoginChanaged(const px::Value&) override {}
    px::Value QXWalletLoginInfo(const px::String& tpl) override;
    px::String QXWalletLoginSToken(const px::String&) override { return px::String(); }
    int getLoginType() override { return 0; }
    void handleWalletErrorWithCode(int) override {}
    void QXWalletPayResultWithCodePayDesc(int code, const px::String& payDesc) override;
    void QXPolymerWalletPayResultWithCodePayDesc(int code, const px::String& payDesc);
    void QXWalletDidBindCardResultCodeInfo(int code, const px::String& info) override;
    void schemePayDidExit() override;
    void QXWalletOpenUrlWithController(const px::String& json, const px::ui::ViewControllerRef& controller) override;
    void QXWalletViewTheBusinessWithController(const px::String& json,
                                               const px::ui::ViewControllerRef& controller) override;
    void QXWalletSDKEnterFeedBack(const px::Value& sender) override;
    void QXWalletSDKEnterO2OSweep(const px::Value& sender) override;
    void shareContentLinkUrlImageUrlSuccessBlockFailBlock(const px::String& title, const px::String& content,
                                                          const px::String& linkUrl, const px::String& imageUrl,
                                                          std::function<void(const px::Value&)> successBlock,
                                                          std::function<void(const px::Value&)> failBlock) override;
    // The main application's current location: {"latitude", "longitude"} as doubles, nil without one.
    px::Value QXWalletAsynCLLocation() override;
    // Asks the main application for a fresh location; the callback gets 0 and it on success.
    void QXWalletAsynCLLocationCallback(std::function<void(int status, const px::Value& location)> callback);

protected:
    QXWalletSDKPluginProtocol() = default;

private:
    void report(int code, const px::Value& result);
};

}  // namespace qxw
