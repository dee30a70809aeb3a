#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/AlertView.h>
#include <px/ui/Image.h>
#include <px/ui/ViewController.h>

#include "safepay/RealNameAuth/Controllers/IDScan/QXWalletRealNameIDScanViewControllerDelegate.h"

namespace qxw {

class QXWalletAuthUserModel;
class QXWalletRealNameIDScanViewController;

// Result codes of a real-name flow to the host.
inline constexpr int kQXWalletRealNameResultDone = 0;
inline constexpr int kQXWalletRealNameResultFailed = 1;
inline constexpr int kQXWalletRealNameResultLeft = 2;
inline constexpr int kQXWalletRealNameResultQueryFailed = 9999;

// Runs a real-name (identity) authentication from the host's entry to the host's result
// callback: fetches the user's real-name state, opens the step screens over the host's screen in
// the order the state and the server's step configuration give, decides after each step whether
// to go on, offer a skip, show the result page or end, and calls the host back exactly once.
// Every screen of the flow reports here; only this manager calls the host. Main thread only,
// except the shared state getters, which the pay logic's requests may read from its queue.
class QXWalletRealNameAuthManager : public px::Object,
                                    public QXWalletRealNameIDScanViewControllerDelegate,
                                    public px::ui::AlertViewDelegateDidDismiss {
    PX_CLASS("QXWalletRealNameAuthManager")
    static void registerClass();
    static std::shared_ptr<QXWalletRealNameAuthManager> create();
    static std::shared_ptr<QXWalletRealNameAuthManager> getInstance();

    // (code, error or nil, sender or nil).
    using FinishBlock = std::function<void(int code, const px::ErrorRef& error, const px::Value& sender)>;
    using QueryComplete =
        std::function<void(const std::shared_ptr<QXWalletAuthUserModel>& user, const px::ErrorRef& error)>;

    // ----- host entries -----
    // A pre-pass flow ("service_type" "9" unless given). A flow still running is first answered
    // with code 2.
    void doPrePasshWithRootVCParamsBlock(const px::ui::ViewControllerRef& root, const px::Dictionary& params,
                                         FinishBlock block);
    // A real-name flow ("service_type" "0" unless given); the grade plays no part.
    void doRNAuthWithRootVCAuthGradeParamsBlock(const px::ui::ViewControllerRef& root, int grade,
                                                const px::Dictionary& params, FinishBlock block);

    // ----- shared state -----
    // The flow's parameters (the host's plus "service_type"); empty when no flow runs.
    px::Dictionary authInParams() const;
    void setAuthInParams(px::Dictionary params);
    std::shared_ptr<QXWalletAuthUserModel> getCurAuthUserModel() const;
    void setCurAuthUserModel(std::shared_ptr<QXWalletAuthUserModel> user);
    px::ui::ViewControllerRef rootVC() const;
    int64_t nciicAuthErrorCode() const { return nciicAuthErrorCode_; }
    std::shared_ptr<QXWalletRealNameIDScanViewController> idScan() const { return idScan_; }
    bool isRunning() const;

    // ----- what the screens call -----
    // Ends the flow: resets the data, pops back to the root screen when isExitNav (never
    // animated) and answers the host's callback (once per flow).
    void leaveRealNameAuthErrorSenderIsExitNavPopAnimated(int code, const px::ErrorRef& error, const px::Value& sender,
                                                          bool isExitNav, bool popAnimated);
    void leaveRealNameAuthErrorSenderPopAnimated(int code, const px::ErrorRef& error, const px::Value& sender,
                                                 bool popAnimated);
    void successedLeaveRealNameAuth(const px::Value& sender);
    void cancelLeaveRealNameAuthIsExitNav(const px::Value& sender, bool isExitNav);
    // Resets the data and forgets the root screen and the callback (without answering it).
    void cleanRealNameData();
    // Step 2 is done.
    void confirmBankCardFinished();
    // The application was submitted: code 0.
    void authApplyFinished();
    // Skip of step 2 (an alert first) or step 3.
    void handleSkipFromStep(long step);
    // Opens the scan screen (both sides) over the screen or the root screen.
    void enterIDScanViewWithCurrenVCSender(const px::ui::ViewControllerRef& vc, const px::Value& sender);
    // The failed result page's retry: the user again, then the scan or the first step.
    void enterRealNameAuthWhenRealFailed();
    bool isPrePassProcess() const;
    bool shouldEnterResultPage() const;
    // Pushes a screen of the flow over the given root (nil: the flow's root), animated.
    void pushWalletViewControllerWithRootVC(const px::ui::ViewControllerRef& vc, const px::ui::ViewControllerRef& root);
    void popToRootVCWithAnimated(bool animated);

    // The scan screen's report.
    void idScanSuccessCompleteWithOpposite(const px::ui::ImageRef& positive, const px::ui::ImageRef& opposite) override;
    // The skip alert.
    void alertViewDidDismissWithButtonIndex(const px::ui::AlertViewRef& alertView, long buttonIndex) override;
    px::ui::AlertViewRef skipAlert() const { return skipAlert_.lock(); }

    // ----- steps (public for the screens and tests that drive the flow) -----
    void queryRealUserWithCompleteIsReGetUserShowHUD(QueryComplete complete, bool isReGetUser, bool showHUD);
    std::shared_ptr<QXWalletAuthUserModel> paserUserModelWithContent(const px::Value& content);
    void enterAuthLogic();
    void tryToEnterStep2();
    void tryToEnterStep3();
    void enterRealResultWithCurrentVCSender(const px::ui::ViewControllerRef& vc, const px::Value& sender);
    void enterManualAuditWithCurrentVCSender(const px::ui::ViewControllerRef& vc, const px::Value& sender);

    bool finishesAfterStep1() const;
    bool finishesAfterStep2() const;
    bool shouldEnterStep2() const;
    bool shouldEnterStep3() const;

protected:
    QXWalletRealNameAuthManager() = default;

private:
    std::shared_ptr<QXWalletRealNameAuthManager> self() {
        return std::static_pointer_cast<QXWalletRealNameAuthManager>(shared_from_this());
    }
    void startFlow(const px::ui::ViewControllerRef& root, const px::Dictionary& params, const char* serviceType,
                   FinishBlock block);
    void initData();
    void realNameFailedWithError(const px::ErrorRef& error);
    void enterCertificateCheck(const px::ui::ViewControllerRef& vc);
    void enterRealNameVerifyPasswordCurrentVCWithisSendSMS(const px::ui::ViewControllerRef& vc, bool sendSMS);
    void realNameCheckPassWithBlock(int32_t passwordType, std::function<void(bool)> block);
    void enterCardInfoCheck(const px::ui::ViewControllerRef& vc);
    void afterStep1();
    // Answers the host once: the callback is gone afterwards.
    void callHost(int code, const px::ErrorRef& error, const px::Value& sender);

    mutable std::mutex mutex_;  // guards the shared state read by the pay logic's requests
    std::weak_ptr<px::ui::ViewController> rootVC_;
    FinishBlock realNameBlock_;
    px::Dictionary authInParams_;
    std::shared_ptr<QXWalletAuthUserModel> curAuthUserModel_;
    std::shared_ptr<QXWalletRealNameIDScanViewController> idScan_;
    int64_t nciicAuthErrorCode_ = 0;
    uint64_t flowSerial_ = 0;  // which flow a pending answer belongs to
    std::weak_ptr<px::ui::AlertView> skipAlert_;
};

}  // namespace qxw
