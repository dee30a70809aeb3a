#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/base/Value.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>

#include "accountlib/Models/KIRULoginModel.h"
#include "accountlib/Models/KIRUTOLoginModel.h"

namespace qxw {

class KIRUMainManagerDelegate;
class KIRULoginService;
class KIRULoginShareService;
class KIRURegisterService;

#define KIRU_PROPERTY(Type, name, Setter, initial) \
public:                                            \
    Type name() const { return name##_; }          \
    void Setter(const Type& v) { name##_ = v; }    \
                                                   \
private:                                           \
    Type name##_ = initial;

// The account library's configuration and its one point of contact with the host: the host's
// identity towards the account server, the options of the account pages, the services it owns
// and the delegate told of account events. One instance per launch (`sharedManager`).
class KIRUMainManager : public px::Object {
public:
    static std::shared_ptr<KIRUMainManager> create();
    static std::shared_ptr<KIRUMainManager> sharedManager();

    // Host identity. The environment and the tpl are each set once per launch.
    int environmentType() const { return environmentType_.load(); }
    void setEnvironmentType(int environmentType);
    px::String tpl() const;
    void setTpl(const px::String& tpl);

    KIRU_PROPERTY(px::String, appid, setAppid, {})
    KIRU_PROPERTY(px::String, appkey, setAppkey, {})
    KIRU_PROPERTY(px::String, imei, setImei, {})
public:
    // The app's display name when it has one, else the value set, else the empty text.
    px::String appName() const;
    void setAppName(const px::String& v) { appName_ = v; }
    // The value set, else the build's default key.
    px::String deviceIdEncryptKey() const;
    void setDeviceIdEncryptKey(const px::String& v) { deviceIdEncryptKey_ = v; }
    // The value set, else the build's placeholder.
    px::String packageSign() const;
    void setPackageSign(const px::String& v) { packageSign_ = v; }
    px::String version() const { return "6.15.10"; }
    px::String voiceProductId() const { return "2048"; }
    // The device id shared by the apps of the keychain group.
    px::String KIRUCUID() const;

    // Any object; it receives the protocol's messages when it derives from KIRUMainManagerDelegate
    // and each optional one it answers. Held weakly.
    std::shared_ptr<px::Object> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<px::Object>& d) { delegate_ = d; }

    // Page and behaviour options.
    KIRU_PROPERTY(bool, webNavigationBarHidden, setWebNavigationBarHidden, false)
public:
    // The stored server status decides ("kiru_cache_status" → "cache" → "enabled"); YES without
    // one. Setting it does not change what is read.
    bool cacheEnabled() const;
    void setCacheEnabled(bool v) { cacheEnabled_ = v; }
    KIRU_PROPERTY(bool, loginOptionHidden, setLoginOptionHidden, false)
    KIRU_PROPERTY(bool, showFastRegLink, setShowFastRegLink, false)
    KIRU_PROPERTY(bool, quickUserLogin, setQuickUserLogin, false)
    KIRU_PROPERTY(bool, quickUserSignUp, setQuickUserSignUp, false)
    KIRU_PROPERTY(bool, showQuickLogin, setShowQuickLogin, false)
    KIRU_PROPERTY(px::String, quickLoginUserName, setQuickLoginUserName, {})
    KIRU_PROPERTY(bool, voicePrintLogining, setVoicePrintLogining, false)
public:
    // The stored value when, trimmed, it is a mainland mobile number (^1\d{10}$); else nil.
    px::String inputPlaceholderPhoneNumber() const;
    void setInputPlaceholderPhoneNumber(const px::String& v) { inputPlaceholderPhoneNumber_ = v; }
    KIRU_PROPERTY(px::String, fastRegText, setFastRegText, {})
    KIRU_PROPERTY(bool, showRegLink, setShowRegLink, true)
    KIRU_PROPERTY(bool, showIPlayout, setShowIPlayout, false)
public:
    // Social-platform login options of the login page; made empty on first read.
    std::shared_ptr<px::MutableArray> optionList();
    // The eleven option identifiers, by index.
    std::shared_ptr<px::MutableArray> optionTypeList();
    KIRU_PROPERTY(px::String, skinUrl, setSkinUrl, {})
    KIRU_PROPERTY(bool, showLoginLink, setShowLoginLink, false)
    KIRU_PROPERTY(bool, showSMSLoginLink, setShowSMSLoginLink, false)
    KIRU_PROPERTY(bool, simplifyAccountNomailization, setSimplifyAccountNomailization, false)
    KIRU_PROPERTY(bool, isOauthForceLogin, setIsOauthForceLogin, true)
    KIRU_PROPERTY(bool, connect, setConnect, false)
    KIRU_PROPERTY(bool, quickCallbackAfterExecuteBind, setQuickCallbackAfterExecuteBind, true)
    KIRU_PROPERTY(bool, showTazeriLogin, setShowTazeriLogin, false)
    KIRU_PROPERTY(bool, showTazeriRegTip, setShowTazeriRegTip, false)
public:
    bool silentShareOnUpgrade() const { return silentShareOnUpgrade_; }
    // Stores the option and, once per app version, asks for the shared accounts to be read again.
    void setSilentShareOnUpgrade(bool v);
    KIRU_PROPERTY(bool, supportNoPwdRegister, setSupportNoPwdRegister, false)
public:
    // The value set; else the stored "kiru_fast_reg_sms_num"; else the build's gateway number.
    px::String fastRegSMSChannel();
    void setFastRegSMSChannel(const px::String& v);
    KIRU_PROPERTY(bool, showThirdLoginOnSMSLogin, setShowThirdLoginOnSMSLogin, false)
    KIRU_PROPERTY(bool, handleBindMobileConflict, setHandleBindMobileConflict, false)
    KIRU_PROPERTY(bool, onePasswordEnabled, setOnePasswordEnabled, true)
    KIRU_PROPERTY(bool, supportForeignMobile, setSupportForeignMobile, false)
    KIRU_PROPERTY(bool, supportVoiceVerifyOnSMSLogin, setSupportVoiceVerifyOnSMSLogin, false)
public:
    bool enabledHTTPSOffline() const { return enabledHTTPSOffline_; }
    // Stores the option and rebuilds the host tables (https stays on either way).
    void setEnabledHTTPSOffline(bool v);
    bool enableSyncH5LoginStatus() const { return enableSyncH5LoginStatus_; }
    void setEnableSyncH5LoginStatus(bool v);
    KIRU_PROPERTY(unsigned long, naH5SyncStrategy, setNaH5SyncStrategy, 0)
    KIRU_PROPERTY(int, shareBindMode, setShareBindMode, 0)
    KIRU_PROPERTY(int, loginShareMode, setLoginShareMode, 2)

public:
    bool tplOrEnvironmentTypeSetted() const { return tplOrEnvironmentTypeSetted_; }
    const std::shared_ptr<px::dispatch::Queue>& syncPageQueue() const { return syncPageQueue_; }

    void clearLoginOptions();
    // Appends optionTypeList[index]; an index outside 0-10 is ignored.
    void addLoginOption(int index);
    // The cookie domains last pushed by the server ("kiru_cookies_authorized_domains").
    px::Value getCookiesAuthorizedDomainList() const;
    void resetSilentShareLogin();

    // ---- login notifications ------------------------------------------------------------
    void loginSucceed(const px::dispatch::Notification& n);
    void unsharedLoginSucceed(const px::dispatch::Notification& n);
    void loginFail(const px::dispatch::Notification& n);
    void fillUnameSucceed(const px::dispatch::Notification& n);
    void oauthLoginSucceed(const px::dispatch::Notification& n);
    void registVerifiedSucceed(const px::dispatch::Notification& n);
    void logoutSucceed(const px::dispatch::Notification& n);
    // Runs at once on the main thread, else synchronously on the main queue.
    static void safeExecuteOnMainQueue(const std::function<void()>& fn);
    // Stores a valid account as current, in the local list and (when sharing) in the shared list.
    void persistentModel(const KIRUTOLoginModelRef& model);
    static px::Dictionary extraInfoFromUserInfo(const px::Value& userInfo);
    // The current account in public form.
    KIRULoginModelRef currentLoginModel();

    // The library's login service, made on first read and kept.
    std::shared_ptr<KIRULoginService> loginService();
    // The SMS-content register service, made on first read and kept.
    std::shared_ptr<KIRURegisterService> registerService();
    std::shared_ptr<KIRULoginShareService> loginShareService();

    // This app's accounts, in public form.
    std::vector<KIRULoginModelRef> localLoginModelList();
    // The accounts other apps of the group logged in with; none (not empty) when sharing is off.
    std::optional<std::vector<KIRULoginModelRef>> sharedLoginModelList();
    void clearAllSharedLoginModels();
    void loginWithLoginModel(const KIRULoginModelRef& model);
    void clearAllRequest();
    void clearCachePage();
    // Answers through exactly one of the blocks (either may be empty), on the main queue, when
    // the scheduled configuration sync ends; with none scheduled or running, a sync runs now.
    void syncCacheOnCompletionError(std::function<void()> completion, std::function<void()> error);
    // The published SDK version of a test environment (2, 3); an alert when it is newer.
    void checkVersionWithEnvironmentType(int environmentType);
    // True when the published version text is newer than ours (first two components).
    static bool isPublishedVersionNewer(const px::String& published, const px::String& ours);

    // The session cookie of the stored current account (every launch), then the
    // once-per-installation upgrades.
    void handleCookieUpgrade();
    void handleStokenUpgraded();
    void transPtokenIfNeeded();

    // ---- account web page URLs --------------------------------------------------------------
    // Built from the options at the moment of the call.
    px::String baseLoginUrl();
    px::URLRef mainLoginUrl();
    px::URLRef smsLoginUrl();
    px::URLRef loginURLWithLoginTypeExtraParams(long loginType, const px::Value& extraParams);
    px::URLRef enhancedShareLoginURL();
    px::URLRef mainRegistUrl();
    px::String forgetPwdUrl();
    px::URLRef bindMobileUrl();
    px::URLRef bindEmailUrl();
    px::URLRef rebindMobileUrl();
    px::URLRef rebindEmailUrl();
    px::URLRef unbindMobileUrl();
    px::URLRef unbindEmailUrl();
    px::URLRef normalizeAccountUrl();
    px::URLRef accountRecordIndexUrl();
    px::URLRef changePasswordUrl();
    px::URLRef enforceBindingURLWithTokenAdtextAdhrefReturnURL(const px::String& token, const px::String& adtext,
                                                               const px::String& adhref, const px::String& returnURL);
    px::URLRef accountBindingURLWithTokenAdtextAdhrefReturnURL(const px::String& token, const px::String& adtext,
                                                               const px::String& adhref, const px::String& returnURL);
    px::URLRef getAuthWidgetUrlWithTokenReturnURL(const px::String& token, const px::String& returnURL);
    px::String getOauthUrl(int32_t type);
    px::String sinaLoginUrl() { return getOauthUrl(2); }
    px::String qqLoginUrl() { return getOauthUrl(15); }
    px::String qqWeiboLoginUrl() { return getOauthUrl(4); }
    px::String ffanOauthLoginURLString() { return getOauthUrl(46); }
    px::String sinaSSOLoginUrl();
    px::String weixinLoginURLString();
    px::String qrcodeLoginApp2PcUrl();
    px::String qrcodeLoginPc2AppUrl();
    void addBaseInfoQuery(px::String& url);
    void addBaseQuery(px::String& url);
    void addLoginAnchorToLoginUrl(px::String& url);
    void addSmsAnchorTologinUrl(px::String& url);
    void addAnchorLoginUrl(const px::String& anchor, px::String& url);
    void checkQuickCallbackAfterExecuteBind(px::String& url);
    void handleMobileBindConflictIfNeeded(px::String& url);

    px::String className() const override { return "KIRUMainManager"; }
    ~KIRUMainManager() override;

protected:
    KIRUMainManager() = default;
    virtual void init();

private:
    // Runs for whichever of setTpl/setEnvironmentType comes second.
    void tplAndEnvironmentTypeKnown();
    void scheduledSyncEnded(bool succeeded);

    std::atomic<int> environmentType_{1};
    mutable std::mutex tplMutex_;
    px::String tpl_;
    std::once_flag tplOnce_, environmentOnce_;
    std::atomic<bool> tplOrEnvironmentTypeSetted_{false};
    std::mutex settedMutex_;

    px::String appName_, deviceIdEncryptKey_, packageSign_;
    std::weak_ptr<px::Object> delegate_;
    bool cacheEnabled_ = true;
    px::String inputPlaceholderPhoneNumber_;
    std::shared_ptr<px::MutableArray> optionList_, optionTypeList_;
    bool silentShareOnUpgrade_ = false;
    px::String fastRegSMSChannel_;
    bool enabledHTTPSOffline_ = false;
    bool enableSyncH5LoginStatus_ = false;
    std::shared_ptr<px::dispatch::Queue> syncPageQueue_;
    std::mutex servicesMutex_;
    std::shared_ptr<KIRULoginService> loginService_;
    // The host's blocks waiting for the scheduled sync, while it is scheduled or running.
    std::mutex syncWaitersMutex_;
    bool scheduledSyncPending_ = false;
    std::vector<std::pair<std::function<void()>, std::function<void()>>> syncWaiters_;
    std::shared_ptr<KIRURegisterService> registerService_;
    std::shared_ptr<KIRULoginShareService> loginShareService_;
};

#undef KIRU_PROPERTY

}  // namespace qxw
