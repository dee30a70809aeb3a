#pragma once
#include <memory>
#include <vector>

#include <px/device/Profile.h>
#include <px/ui/Capture.h>

#include <sandbox/PayRoutes.h>
#include <sandbox/RealNameRoutes.h>
#include "SMSAndPasswordScreenTestSupport.h"

#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackLoader.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackNavigationController.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackRootViewController.h"
#include "safepay/RealNameAuth/Controllers/IDAuth/QXWalletIDAuthViewController.h"
#include "safepay/RealNameAuth/Controllers/IDPhoto/QXWalletRealNameIDPhotoViewController.h"
#include "safepay/RealNameAuth/Controllers/IDScan/QXWalletRealNameIDScanViewController.h"
#include "safepay/RealNameAuth/Controllers/Result/QXWalletRealNameResultViewController.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"
#include "safepay/RealNameAuth/RealNameAuthClasses.h"

namespace qxw::testsupport {

// A real-name flow over the host's screen against the sandbox: the host's callback records
// every answer, the camera is authorised and ID-card frames are pushed as the camera's picture.
class RealNameFlowTest : public SandboxScreenTest {
protected:
    static constexpr const char* kDaveToken = "sandbox-login-dave";
    static constexpr const char* kFayToken = "sandbox-login-fay";

    void SetUp() override {
        SandboxScreenTest::SetUp();
        registerRealNameAuthClasses();
        device()->setProfileValue(px::device::kCameraAuthorization,
                                  px::Value(long(px::device::CaptureAuthorizationStatus::Authorized)));
    }
    void TearDown() override {
        manager()->cleanRealNameData();
        SandboxScreenTest::TearDown();
    }
    static std::shared_ptr<QXWalletRealNameAuthManager> manager() { return QXWalletRealNameAuthManager::getInstance(); }
    std::shared_ptr<sandbox::RealNameRoutes> realName() const { return pay_->realName(); }

    // Starts a real-name flow as the user of the token.
    void start(const char* token, const px::Dictionary& params = px::Dictionary()) {
        login_->setToken(token);
        manager()->doRNAuthWithRootVCAuthGradeParamsBlock(
            screens.root, 1, params, [this](int code, const px::ErrorRef& error, const px::Value&) {
                codes.push_back(code);
                errors.push_back(error);
            });
    }
    // The screen in front (the flow's screens sit in the wallet's own stack over the host's).
    px::ui::ViewControllerRef top() const {
        auto root = QXWalletUIStackManager::shareInstance()->topSDKRootViewController();
        if (root && root->loader() && root->loader()->navigationController())
            return root->loader()->navigationController()->topViewController();
        return screens.nav->topViewController();
    }
    template <class T>
    std::shared_ptr<T> topAs() const {
        return std::dynamic_pointer_cast<T>(top());
    }
    // Waits until the screen of that class is on top and settled.
    template <class T>
    std::shared_ptr<T> waitFor(double seconds = 30) {
        runUntil([&] { return topAs<T>() != nullptr && !hudShown(); }, seconds);
        ts().drain();
        return topAs<T>();
    }
    int32_t topResultType() const {
        auto page = topAs<QXWalletRealNameResultViewController>();
        return page ? page->resultType() : -1;
    }

    // An ID-card picture as the camera sees it (the scan base turns it upright).
    static px::ui::ImageRef card(double width = 640, double height = 400) {
        return TulvanWalletCommonUIConstant::imageWithColorSize(px::ui::Color::whiteColor(),
                                                                px::ui::Size(width, height));
    }
    // The shutter, then camera frames until the side's photo is stored ("完成" enabled).
    bool shoot(const std::shared_ptr<QXWalletRealNameIDScanViewController>& scan,
               const px::ui::ImageRef& picture = card()) {
        fastForward(1);  // the camera starts
        if (!scan) return false;
        if (!UiDriver::tap(scan->shutterButton())) return false;
        return runUntil(
            [&] {
                scan->captureSession()->pushImage(picture);
                scan->captureQueue()->sync([] {});
                return scan->completButton()->isEnabled();
            },
            30);
    }

    std::vector<int> codes;
    std::vector<px::ErrorRef> errors;
};

}  // namespace qxw::testsupport
