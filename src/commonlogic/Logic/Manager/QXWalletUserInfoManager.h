#pragma once
#include <functional>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManagerDelegate.h"

namespace qxw {

class QXWalletCardInfo;
class QXWalletOrderInfo;
class QXWalletUserInfo;
class QXWalletUserResultInfo;
class TulvanWalletUserInfoRequest;

// Memory-cache entries of the current user info and the login id it belongs to.
inline constexpr const char* kQXWalletCacheUserInfo = "kQXWalletCache_userInfo";
inline constexpr const char* kQXWalletCacheUserInfoUid = "kQXWalletCache_userInfo_uid";
// The product lines sent with login questions and the session cookie.
inline constexpr const char* kQXWalletTPLWalletApp = "tulvanwalletapp";
inline constexpr const char* kQXWalletTPLSDK = "qxwalletsdk";

// Who the user is: login questions go to the login delegate at every call (the
// manager keeps no login state); the user info of an order is fetched, parsed
// and kept in the memory cache tied to the privacy service's login id.
// Everything but synFetchUserInfo runs on the main queue.
class QXWalletUserInfoManager : public px::Object {
    PX_CLASS("QXWalletUserInfoManager")
    using Completion = std::function<void(const std::shared_ptr<QXWalletUserResultInfo>&)>;

    static std::shared_ptr<QXWalletUserInfoManager> create();
    // The launch's manager.
    static std::shared_ptr<QXWalletUserInfoManager> shareUserInfoManager();
    static void registerClass();

    std::shared_ptr<px::Object> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<px::Object>& delegate) { delegate_ = delegate; }
    bool isEmbeddedLogin() const { return isEmbeddedLogin_; }
    void setIsEmbeddedLogin(bool embedded) { isEmbeddedLogin_ = embedded; }
    std::shared_ptr<TulvanWalletUserInfoRequest> currentRequest() const { return currentRequest_; }

    bool isLogin();
    px::String loginToken();
    px::String sToken();
    bool isQXWalletUserLogin() { return !loginToken().isNil(); }
    void loginWithDelegateWithController(const px::ObjectRef& loginDelegate, const px::ObjectRef& controller);
    void logout(const px::Value& sender);
    void onLoginChanaged(const px::Value& sender);

    px::String getTPL();
    px::String getQxWalletUA();

    void fetchUserInfoBlock(const std::shared_ptr<QXWalletOrderInfo>& order, Completion block);
    void fetchVifyCardUserInfoBlock(const std::shared_ptr<QXWalletOrderInfo>& order, Completion block);
    void fetchUserInfoWithPramsBlock(const px::Value& params, Completion block);
    // Blocks the calling thread for the whole request; touches neither the cache nor currentRequest.
    std::shared_ptr<QXWalletUserResultInfo> synFetchUserInfo(const std::shared_ptr<QXWalletOrderInfo>& order);

    std::shared_ptr<QXWalletUserInfo> currentUserInfo();
    void updateCurrentUserInfo(const std::shared_ptr<QXWalletUserInfo>& userInfo);
    void cancelUserInfoRequest();
    // Puts the session cookie "QXUSS" (the login token) into the shared cookie storage before a
    // wallet web page opens: Secure, for the https pay host (QXWTStoreSessionCookie); nothing
    // without a login token.
    void updateCookies();
    // The first bound card that needs no completion (credit cards only when allowed).
    std::shared_ptr<QXWalletCardInfo> firstAvailableCards(bool includeCredit);

protected:
    QXWalletUserInfoManager() = default;

private:
    enum class Fetch { Cashier, VerifyCard, WithParams };
    void fetch(Fetch kind, const std::shared_ptr<QXWalletOrderInfo>& order, const px::Value& params, Completion block);
    void forgetRequestInFlight(const std::shared_ptr<QXWalletOrderInfo>& order);
    // Clears currentRequest when it is still the fetch that ended.
    void fetchEnded(const std::shared_ptr<TulvanWalletUserInfoRequest>& request);
    px::String loginID();
    // The channel file's version and channel id, written to the user defaults.
    void loadChannelFile(px::String& version, px::String& channelId);

    std::weak_ptr<px::Object> delegate_;
    bool isEmbeddedLogin_ = false;
    std::shared_ptr<TulvanWalletUserInfoRequest> currentRequest_;
};

using QXWalletUserInfoManagerRef = std::shared_ptr<QXWalletUserInfoManager>;

}  // namespace qxw
