#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/ViewController.h>

namespace qxw {

class QXWalletAuthUserModel;

// The real-name authentication flow's session: the parameters every card, SMS, bind and
// info-repair request of that flow carries.
class QXWalletRealNameAuthManager : public px::Object {
    PX_CLASS("QXWalletRealNameAuthManager")
    static void registerClass();
    static std::shared_ptr<QXWalletRealNameAuthManager> create();
    static std::shared_ptr<QXWalletRealNameAuthManager> getInstance();

    // Called once when the flow is left: (0, nil, nil) on success.
    using FinishBlock = std::function<void(int code, const px::ErrorRef& error, const px::Value& sender)>;
    // Starts a real-name pre-check ("service_type" "9" unless given) over the root screen: the
    // current user info and the pay session are cleared and the session's parameters set.
    void doPrePasshWithRootVCParamsBlock(const px::ui::ViewControllerRef& root, const px::Dictionary& params,
                                         FinishBlock block);
    // The same for an authentication ("service_type" "0" unless given); the grade is not used.
    void doRNAuthWithRootVCAuthGradeParamsBlock(const px::ui::ViewControllerRef& root, int grade,
                                                const px::Dictionary& params, FinishBlock block);
    // Ends the running flow: its block is called once with the outcome.
    void leaveFlowWithCodeErrorSender(int code, const px::ErrorRef& error, const px::Value& sender);
    // The bank card of the flow's card step is confirmed: with no later step here, the flow ends
    // as a success.
    void confirmBankCardFinished();
    // The screen the flow runs over (nil when none runs).
    px::ui::ViewControllerRef rootController() const;

    // The running session's parameters (the host's parameters plus "service_type"); empty when no
    // real-name session runs.
    px::Dictionary authInParams() const;
    void setAuthInParams(px::Dictionary params);
    // The user of the running authentication (nil when none).
    std::shared_ptr<QXWalletAuthUserModel> getCurAuthUserModel() const;
    void setCurAuthUserModel(std::shared_ptr<QXWalletAuthUserModel> user);

protected:
    QXWalletRealNameAuthManager() = default;

private:
    void startFlow(const px::ui::ViewControllerRef& root, const px::Dictionary& params, const char* serviceType,
                   FinishBlock block);
    mutable std::mutex mutex_;
    std::weak_ptr<px::ui::ViewController> root_;
    FinishBlock finishBlock_;
    px::Dictionary authInParams_;
    std::shared_ptr<QXWalletAuthUserModel> curAuthUserModel_;
};

}  // namespace qxw
