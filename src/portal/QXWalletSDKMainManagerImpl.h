#pragma once
// The main manager's own state and the steps its entries share: the part of the manager hosts do
// not see (<qxwallet/QXWalletSDKMainManager.h> shows them the API alone).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "commonlogic/Service/QXWalletPrivacyHostDelegateSource.h"
#include "foundation/Utils/QXWalletNavigationLook.h"
#include "portal/QXWalletSDKMainManager.h"

namespace qxw {

class QXWalletPayMainManager;

struct QXWalletSDKMainManager::Impl {
    explicit Impl(QXWalletSDKMainManager& manager) : m(manager) {}

    QXWalletSDKMainManager& m;

    // The host's wiring.
    std::weak_ptr<px::Object> delegate;
    std::weak_ptr<px::ui::ViewController> rootViewController;
    std::weak_ptr<px::Object> embeddedDelegate;
    std::weak_ptr<px::Object> qxwallethomeTabDelegate;
    std::weak_ptr<QXWalletSecurityCenterPrivacyService> privacyService;
    std::weak_ptr<px::ui::ViewController> showLoadingController;
    // Where the privacy service and the pay helpers find the host's delegate (they hold it weakly).
    std::shared_ptr<QXWalletPrivacyHostDelegateSource> hostDelegateSource;
    px::ObjectRef schemePayHandler;
    px::ObjectRef payingSchemePayHandler;
    // A pay handed over by the order-string or pre-order entry runs (until the SDK is left): an
    // expired login then leaves its screens on show.
    bool orderEntryPayRunning = false;

    // The host's look as set through the manager; unlike a fresh appearance it starts without a
    // navigation colour of its own.
    QXWalletNavigationLook look = [] {
        QXWalletNavigationLook l;
        l.qxWalletSDKNavColor = nullptr;
        return l;
    }();
    int64_t oldStatusBarStyle = 1;

    // The handler that answers the scheme pay's outcome: the one of the pay that runs (bound when
    // its pay started), else the request still waiting (for a login).
    px::ObjectRef answeringSchemePayHandler() const {
        return payingSchemePayHandler ? payingSchemePayHandler : schemePayHandler;
    }
    // Copies the host's look onto the appearance again before a pay, bind-card or verify-card
    // hand-over (another part of the SDK may have changed it).
    void copyLookToAppearance() const;
    void lookUpPrivacyService();
    // Points the pay logic and the user-info manager's login questions at the host's delegate.
    void wireFlowsToDelegate();
    // Pay and card hand-overs: the pay main manager's root (the delegate when no root is set).
    px::ui::ViewControllerRef payRootController() const;
    // The user-info manager's delegate when login is embedded, else the host's, told 5003.
    void reportLoginExpired();
    static void clearSchemePayStateOfPayManager();
    // A real-name entry's common steps.
    int startRealName(const px::ObjectRef& rootVC, const px::ObjectRef& vc, const px::Dictionary& params,
                      RNAuthBlockType block, std::optional<int> grade);
    void runRealName(const px::ui::ViewControllerRef& root);
    // Resumes a module entry waiting for a login through its selector, when the class has it.
    bool resumeBySelector(const char* selector, const std::vector<px::Value>& args);
    // An entry's body under the exception guard (an exception answers 5).
    static int guardedEntry(const std::function<int()>& body);
    // The pay entries' checks in order (network, set-up with the waiting value); the code to
    // answer when one fails.
    std::optional<int> payEntryChecks(const px::ObjectRef& vc, int comeInType);
    // Starts the login (the manager as its delegate) when the user is not logged in; YES then.
    bool loginStartedIfNeeded(const px::ObjectRef& controller = nullptr);
    // The pay main manager prepared for a card hand-over of the given into-type.
    std::shared_ptr<QXWalletPayMainManager> prepareCardHandOver(int32_t intoType);
};

}  // namespace qxw
