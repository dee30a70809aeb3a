#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <px/base/Date.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/base/Value.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/Geometry.h>
#include <px/ui/Image.h>
#include <px/ui/ViewController.h>

#include <qxwallet/QXWalletEntryCodes.h>
#include <qxwallet/QXWalletPayMainManagerDelegate.h>
#include <qxwallet/QXWalletPayResult.h>
#include <qxwallet/QXWalletSDKLoginDelegate.h>
#include <qxwallet/QXWalletSDKMainManagerDelegate.h>

namespace qxw {

// Types the SDK hands the host only as opaque references.
class QWConnectApplication;  // another application's identity (URL schemes)
using QWConnectApplicationRef = std::shared_ptr<QWConnectApplication>;
class QXWalletSchemePayInfo;  // the order of a pay another application asked for
using QXWalletSchemePayInfoRef = std::shared_ptr<QXWalletSchemePayInfo>;
class QXWalletSecurityCenterPrivacyService;  // the privacy password service

// The one object through which the host drives the SDK: wiring (root view
// controller, delegates, look), the entries (pay, cards, real-name, modules,
// pages), login events, leaving, application events and URL forwarding.
// Everything runs on the main thread. The manager receives the pay flow's results
// (QXWalletPayMainManagerDelegate) and the login's events (QXWalletSDKLoginDelegate).
class QXWalletSDKMainManager : public px::Object,
                               public QXWalletSDKLoginDelegate,
                               public QXWalletPayMainManagerDelegate_QXWalletPaySuccessed,
                               public QXWalletPayMainManagerDelegate_QXWalletPayFailed,
                               public QXWalletPayMainManagerDelegate_QXWalletPayWithdrawComplete,
                               public QXWalletPayMainManagerDelegate_QXWalletPayCancel,
                               public QXWalletPayMainManagerDelegate_QXWalletBindSuccessed,
                               public QXWalletPayMainManagerDelegate_QXWalletBindFailed,
                               public QXWalletPayMainManagerDelegate_QXWalletResetPasswordSuccessed,
                               public QXWalletPayMainManagerDelegate_QXWalletResetPasswordFailed,
                               public QXWalletPayMainManagerDelegate_passwordVerificationSuccessed {
    PX_CLASS("QXWalletSDKMainManager")

    // ----- creation and wiring -----------------------------------------------------------
    // The launch's one manager, made (and set up) on first use.
    static std::shared_ptr<QXWalletSDKMainManager> getInstance();
    // Allocating another manager gives nothing: the host reaches it through getInstance only.
    static std::shared_ptr<QXWalletSDKMainManager> alloc();
    // A copy is the manager itself.
    std::shared_ptr<QXWalletSDKMainManager> copy() { return self<QXWalletSDKMainManager>(); }
    static px::String version() { return kQXWalletSDKVersion; }

    px::ObjectRef delegate() const;
    void setDelegate(const px::ObjectRef& d);
    px::ui::ViewControllerRef rootViewController() const;
    void setRootViewController(const px::ui::ViewControllerRef& vc);
    px::ObjectRef embeddedDelegate() const;
    void setEmbeddedDelegate(const px::ObjectRef& d);
    px::ObjectRef qxwallethomeTabDelegate() const;
    void setQxwallethomeTabDelegate(const px::ObjectRef& d);
    std::shared_ptr<QXWalletSecurityCenterPrivacyService> privacyService() const;
    px::ui::ViewControllerRef showLoadingController() const;
    void setShowLoadingController(const px::ui::ViewControllerRef& vc);
    // The handler of the latest scheme-pay request: each request has its own, with its own answer
    // and caller (kept until the SDK is left).
    px::ObjectRef schemePayHandler() const;
    void setSchemePayHandler(const px::ObjectRef& h);

    // Flow state (kept entry arguments).
    int curComeInType = -1;  // the entry waiting for a login; -1 none
    bool leaveQXWalletSDKAnimate = false;
    bool showErrorNetMsgBeforeInSDK = true;
    bool useKwelAppShare = false;
    bool reloadNewVC_MyTrade = false;
    bool isSchemePaying = false;
    QXWalletSchemePayInfoRef schemPayInfo;  // the scheme pay's order
    px::String money, orderInfo, o2oBarcode, doPayOrderInfo;
    px::Dictionary bindOrderInfo, speaRecogInfo, parametersMind;
    px::Dictionary authParams;
    int authGrade = 0;
    px::ObjectRef myTradeSender;
    std::optional<px::Date> privacyBackDate, privacyActiveDate;  // none until first set
    px::String qxWalletUid;
    // Declared for the host; nothing in the SDK reads them.
    px::ObjectRef navRoot, verPasswordDelegate;
    bool isHomePresentModel = false;

    // Common set-up run by every entry with the host's delegate argument; NO when no usable
    // view controller is given and none is set.
    bool sdkPublicInit(const px::ObjectRef& vc);
    // Root and delegate refresh for a host home tab ("currentVC": the screen shown).
    void updateSDKMainManagerInfo(const px::Dictionary& info);
    void resetApsRootVC();

    // Leaving: reports the result (a result dictionary) to the host, closes the module's
    // screens and clears the flow's cache keys.
    void leaveQXWalletSDKWithNotify(const px::Value& data, bool notify);
    void leaveQXWalletSDK(const px::Value& data);
    void leaveQXWalletSDKMainManagerClearAllData(const px::dispatch::Notification& n);

    // Application events.
    void didEnterBackground(const px::dispatch::Notification& n);
    void didBecomeActive(const px::dispatch::Notification& n);

    // URL schemes: the pay handler for other applications, and the host's URL forwarding.
    void registerURLHandlerAppSchemeDelete(const QWConnectApplicationRef& app, const px::String& scheme,
                                           const px::ObjectRef& sdkDelegate);
    bool applicationOpenURLSourceApplicationAnnotation(const px::ObjectRef& application, const px::URLRef& url,
                                                       const px::String& sourceApplication,
                                                       const px::Value& annotation);

    // Analytics pass-through to the tracker service, when there is one.
    void eventWithNameEventValues(const px::Value& name, const px::Value& values);

    // ----- module entries ----------------------------------------------------------------
    // Each opens one of the wallet's feature modules (applications started by name through the
    // runtime context) and answers an entry code: 0 started or handed on, 1 no network, 3 set-up
    // refused the host object, 4 login started, 5 an exception while starting, 6 bad argument.
    // An entry that needs a login and finds none remembers itself in curComeInType; the login
    // events start it again.
    using ScanBarcodeResultBlock = std::function<void(const px::Value& result)>;
    using SpeakerRecognitionBlock = std::function<void(const px::Value& result)>;
    using PrivacyBlock = std::function<void(bool asked, bool passed)>;
    int accessWalletPhoneChargeWithDelegate(const px::ObjectRef& vc);
    int accessWalletDataStreamRechargeWithDelegate(const px::ObjectRef& vc);
    int accessWalletSuperTransferWithDelegate(const px::ObjectRef& vc);
    int accessScanDelegateWithBlock(const px::ObjectRef& vc, ScanBarcodeResultBlock block);
    int accessSpeakerRecognitionDelegateTypeParmasCompletionBlock(const px::ObjectRef& vc, int type,
                                                                  const px::Dictionary& params,
                                                                  SpeakerRecognitionBlock block);
    int accessBScanCDelegate(const px::ObjectRef& vc);
    int accessBScanCDelegateNeedCallBack(const px::ObjectRef& vc, bool needCallBack);
    int accessWalletMyBindCardWithDelegate(const px::ObjectRef& vc);
    int accessWalletSecurityCenterDelegate(const px::ObjectRef& vc);
    int accessWalletMyTradeDelegate(const px::ObjectRef& vc);
    int accessWalletMyTradeDelegateSender(const px::ObjectRef& vc, const px::Value& sender);
    int couponManagementDelegateWithParameters(const px::ObjectRef& vc, const px::Dictionary& params);
    int accessWalletPointsDelegate(const px::ObjectRef& vc);
    int accessWalletWithBalanceDelegate(const px::ObjectRef& vc);
    int accessWalletWithDrawDelegate(const px::ObjectRef& vc);
    int startWalletWithDelegate(const px::ObjectRef& vc);
    int accessKwelAppTitleStore_noExistShareDelegate(const px::String& url, const px::String& title,
                                                     const px::String& storeNo, bool existShare,
                                                     const px::ObjectRef& vc);
    int parseO2OBarcodeWithDelegate(const px::String& barcode, const px::ObjectRef& vc);
    int accessWalletPasswordWithDelegate(const px::ObjectRef& vc);
    int accessFingerprintSettingWithDelegate(const px::ObjectRef& vc);
    int accessFreePasswordSettingWithDelegate(const px::ObjectRef& vc);
    // A navigation controller over the host's tab home screen, or nil.
    px::ui::ViewControllerRef walletTabHomePageWithDelegateParams(const px::ObjectRef& vc, const px::Value& params);
    void verPasswordSucessBlock(const px::ObjectRef& vc, std::function<void()> block);
    // The privacy password in front of the trade list, points and balance.
    void privacyWithPassword(PrivacyBlock block);
    // Synchronous questions (they wait for the network: never call them on the main thread).
    // -1 when there is no answer.
    int hasWalletBindCard(const px::ObjectRef& vc);
    int hasWalletWaitRecv(const px::ObjectRef& vc);
    void clearBSCTimeRecode();
    bool hasHomePage() const { return true; }
    // Jumps asked by the pay flow and the modules.
    void safeCenterWithController(const px::ObjectRef& controller);
    void jumpToMyTrade(const px::Value& flag);
    void jumpToMyBalance(const px::Value& data);
    void leaveBalanceToMyBank(const px::Value& data);
    void gotoMyTradeVC(const px::Value& data);
    // The entry requests kept over a login.
    ScanBarcodeResultBlock scanBarcodeResultBlock;
    SpeakerRecognitionBlock speaRecogBlock;

    // ----- web and interface entries ---------------------------------------------------------
    using InterfaceBlock = std::function<void(int code, const px::String& message, const px::Dictionary& data)>;
    // The cached interface data at once (nil without any); fresh data later through the block.
    px::Value walletInterfaceWithDelegateBlock(const px::ObjectRef& vc, InterfaceBlock block);
    px::Value walletDefaultInterfaceData();
    px::Value loadLocalFileData();
    int accessWalletServiceWithDelegateItemDicRootVCSender(const px::ObjectRef& vc, const px::Value& item,
                                                           const px::ObjectRef& rootVC, const px::Value& sender);
    int accessWalletServiceWithDelegateTypeLinkAddrRootVCSender(const px::ObjectRef& vc, const px::String& type,
                                                                const px::String& link, const px::ObjectRef& rootVC,
                                                                const px::Value& sender);
    int accessWalletServiceWithDelegateTypeLinkAddrRootVCWalletVCSender(const px::ObjectRef& vc, const px::String& type,
                                                                        const px::String& link,
                                                                        const px::ObjectRef& rootVC,
                                                                        const px::ObjectRef& walletVC,
                                                                        const px::Value& sender);
    int enterWebItemWithLinkAddr(const px::String& link);
    void enterOutWebItemWithLinkAddrWalletVC(const px::String& link, const px::ObjectRef& walletVC);
    void enterNAItemWithTypeSender(int type, const px::Value& sender);
    void enterOutNAItemWithType(int type);
    int openWebPageByWalletSDKWithDelegateUrlRootVCSender(const px::ObjectRef& vc, const px::String& url,
                                                          const px::ObjectRef& rootVC, const px::Value& sender);
    // The link with the login (atbc) and session key (key) parameters; links outside the wallet
    // and payment hosts come back unchanged.
    px::String urlPublicParametersWithLinkAddr(const px::String& link);
    void updataCookiesAndOpenUrl(const px::Dictionary& params);
    void callShare(const px::dispatch::Notification& n);
    px::String getDeviceIdentifier();
    px::String macaddress();
    px::String walletUserAgent();
    static px::String encodeURL(const px::String& text);
    static px::String decodeURL(const px::String& text);

    // ----- the look (forwarded to the appearance) -----------------------------------------
    int64_t statusBarStyle() const;
    void setStatusBarStyle(int64_t v);
    int64_t oldStatusBarStyle() const;
    void setOldStatusBarStyle(int64_t v);
    const px::ui::ColorRef& qxWalletSDKNavColor() const;
    void setQxWalletSDKNavColor(const px::ui::ColorRef& v);
    const px::ui::FontRef& qxWalletNavTitleFont() const;
    void setQxWalletNavTitleFont(const px::ui::FontRef& v);
    const px::ui::ColorRef& qxWalletNavTitleColor() const;
    void setQxWalletNavTitleColor(const px::ui::ColorRef& v);
    const px::ui::ColorRef& qxWalletNavBottomTitleColor() const;
    void setQxWalletNavBottomTitleColor(const px::ui::ColorRef& v);
    const px::ui::ImageRef& qxWalletNavBackNormalImage() const;
    void setQxWalletNavBackNormalImage(const px::ui::ImageRef& v);
    const px::ui::ImageRef& qxWalletNavBackHighlightImage() const;
    void setQxWalletNavBackHighlightImage(const px::ui::ImageRef& v);
    const px::ui::ImageRef& qxWalletNavBgImage() const;
    void setQxWalletNavBgImage(const px::ui::ImageRef& v);
    const px::String& qxWalletNavGobackTitle() const;
    void setQxWalletNavGobackTitle(const px::String& v);
    const px::ui::FontRef& qxWalletNavGobackFont() const;
    void setQxWalletNavGobackFont(const px::ui::FontRef& v);
    const px::ui::ColorRef& qxWalletNavGobackColor() const;
    void setQxWalletNavGobackColor(const px::ui::ColorRef& v);
    const px::ui::ColorRef& qxWalletNavGobackHighlightedColor() const;
    void setQxWalletNavGobackHighlightedColor(const px::ui::ColorRef& v);
    px::ui::EdgeInsets qxWalletNavBacktitleEdgeInset() const;
    void setQxWalletNavBacktitleEdgeInset(px::ui::EdgeInsets v);
    px::ui::EdgeInsets qxWalletNavBackimageEdgeInset() const;
    void setQxWalletNavBackimageEdgeInset(px::ui::EdgeInsets v);
    double negativeSpace() const;
    void setNegativeSpace(double v);
    // These two go to the UI kit's constants; each answers the colour given.
    px::ui::ColorRef setQXWalletBaseTitleColor(const px::ui::ColorRef& c);
    px::ui::ColorRef setQXWalletBaseBgColor(const px::ui::ColorRef& c);

    // ----- pay entries and results ---------------------------------------------------------
    // Pays an order string (key=value pairs joined by "&"); answers an entry code. `params` is
    // not used. The result comes back through the host's QXWalletPayResultWithCodePayDesc.
    int doPayWithOrderInfoParamsDelegate(const px::String& order, const px::Value& params, const px::ObjectRef& vc);
    // Pays with a user-info answer the host has already fetched (the answer's dictionary).
    int doPayWithPreOrderInfoParamsDelegate(const px::String& order, const px::Value& params, const px::ObjectRef& vc);
    // Hands the order to the pay main manager with the look and wiring.
    bool qxWalletMainEnterWithOrderInfo(const px::String& order);
    // Another application's order (scheme pay): always answers 6.
    int mainEnterPayWithSchemePayInfo(const QXWalletSchemePayInfoRef& info);
    int appPayDelegate(const QXWalletSchemePayInfoRef& info, const px::ObjectRef& d);
    // Whether there is a network; without one, shows the network toast when asked.
    bool publicCheckNetWorkIsOkWithShowToast(bool show);
    void showToastOnMain();
    // "1" or "0".
    px::String isLogin();
    void closeCashierDesk();
    // The pay flow's results.
    void QXWalletPaySuccessed(const px::Value& data) override;
    void QXWalletPayFailed(const px::Value& data) override;
    void QXWalletPayWithdrawComplete() override;
    void QXWalletPayCancel(const px::Value& data) override;
    void QXWalletBindSuccessed(const px::Value& data) override;
    void QXWalletBindFailed(const px::Value& data) override;
    void QXWalletResetPasswordSuccessed(const px::Value& data) override;
    void QXWalletResetPasswordFailed(const px::Value& data) override;

    // ----- login events --------------------------------------------------------------------
    // The login token ("qxuss") of the host's login answer; nil without one.
    px::String getLoginToken();
    void QXWalletSDKLoginSuccessedWithLoginTypeToken(int loginType, const px::String& token) override;
    void QXWalletSDKLoginFailedWithErrorCodeErrorMsg(int errorCode, const px::String& errorMsg) override;
    void QXWalletSDKLoginSuccessedAfterLoginViewDidDisappearWithLoginTypeToken(int loginType,
                                                                               const px::String& token) override;
    void QXWalletSDKLoginFailedAfterLoginViewDidDisappearWithErrorCodeErrorMsg(int errorCode,
                                                                               const px::String& errorMsg) override;
    // Nil forgets the event owner; the argument goes on to the host.
    void onLoginChanaged(const px::Value& info);
    // Login starters of the modules (the host's login on the given screen).
    void gotoLoginFromMyTradeVC(const px::ObjectRef& vc);
    void gotoLoginFromBScanCVC(const px::ObjectRef& vc);
    void gotoLoginFromRechargeVC(const px::ObjectRef& vc);
    void gotoLoginFromMyBankCardVC(const px::ObjectRef& vc);
    void gotoLoginFromHomgpageVC(const px::ObjectRef& vc);
    using LoginBlock = std::function<void(bool success, const px::Value& unused)>;
    void gotoLoginWithCurrentVCBlock(const px::ObjectRef& vc, LoginBlock block);
    LoginBlock loginBlock;

    // ----- card and real-name entries ------------------------------------------------------
    using VerifyCardBlock = std::function<void(int code, const px::Value& info)>;
    using RNAuthBlockType = std::function<void(int code, const px::ErrorRef& error, const px::Value& sender)>;
    // Binds a card; the result goes to the host's QXWalletDidBindCardResultCodeInfo.
    int doBindCardDelegate(const px::Value& params, const px::ObjectRef& vc);
    void enterBindCard(const px::Value& params);
    int doVerifyCardElementDelegateWithBlock(const px::Value& params, const px::ObjectRef& vc, VerifyCardBlock block);
    void enterVerifyCardWithBlock(const px::Value& params, VerifyCardBlock block);
    int doPrePassWithRootVCDelegateParamsFinishBlock(const px::ObjectRef& rootVC, const px::ObjectRef& vc,
                                                     const px::Dictionary& params, RNAuthBlockType block);
    int doRNAuthWithRootVCAuthGradeDelegateParamsRNAuthBlock(const px::ObjectRef& rootVC, int grade,
                                                             const px::ObjectRef& vc, const px::Dictionary& params,
                                                             RNAuthBlockType block);
    bool checkDeviceIsBreak();
    bool isDeviceSupportFingerprint();
    // Runs verPassWordBlcok (kept by the password entry) when set.
    void passwordVerificationSuccessed(const px::Value& data) override;
    void eventLogUnLoginWhenPay() {}
    void eventLogLoginSuccessWhenPay() {}
    void eventLogLoginFaildWhenPay() {}
    // The fixed no-network result text of a card set-up failure.
    px::String resultDic();
    RNAuthBlockType RNAuthBlock;
    std::function<void()> verPassWordBlcok;

    // Made once per launch by the session (getInstance).
    static std::shared_ptr<QXWalletSDKMainManager> create();
    ~QXWalletSDKMainManager() override;

protected:
    QXWalletSDKMainManager();
    // The class initialisation: defaults, look, privacy service, context delegate, observers.
    virtual void init();

private:
    // The manager's own state and the steps its entries share (the SDK's sources only).
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

using QXWalletSDKMainManagerRef = std::shared_ptr<QXWalletSDKMainManager>;

}  // namespace qxw
