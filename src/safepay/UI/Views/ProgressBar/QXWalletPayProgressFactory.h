#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/ViewController.h>

#include "safepay/Logic/Public/QXWalletCardRequestType.h"
#include "safepay/UI/Views/ProgressBar/QXWalletProgressBarView.h"

namespace qxw {

// Decides from a screen's class and the card request type of its flow whether the screen shows a
// step bar, and makes it. The caller adds the bar to its view.
class QXWalletPayProgressFactory : public px::Object {
    PX_CLASS("QXWalletPayProgressFactory")
    static std::shared_ptr<QXWalletPayProgressFactory> create();
    // The launch's factory.
    static std::shared_ptr<QXWalletPayProgressFactory> shareInstance();
    static void registerClass();

    // The screens of the card flow, in step order (the card form takes two steps).
    const px::Array& vcArray() const { return vcArray_; }
    const px::Array& realNameAuthVCNames() const { return realNameAuthVCNames_; }
    unsigned currentPayProgressCount() const { return currentPayProgressCount_; }

    QXWalletProgressBarViewRef makeWithControllerCurrentCarInfoRequestType(const px::ObjectRef& controller,
                                                                           int32_t type);
    // The card flows (2, 11) show 4 steps, or 3 when the user already has a payment password, and
    // step the bar on 0.6 s later. Any other type gives nil.
    // The card flows (2, 11): see above. The real-name flow (12): a bar of `needStep` steps on
    // the password, card form and SMS screens when the flow has at least 3 steps.
    QXWalletProgressBarViewRef makeWithControllerCurrentCarInfoRequestTypeNeedAnimated(const px::ObjectRef& controller,
                                                                                       int32_t type, bool animated);
    // A real-name bar at step `progress` (animated: filled up to progress - 1, the last step
    // 0.6 s later); nil unless the flow has at least 3 steps.
    QXWalletProgressBarViewRef makeBarForRealNameAuthWithControllerProgressNeedAnimated(const px::ObjectRef& controller,
                                                                                        unsigned progress,
                                                                                        bool animated);

protected:
    QXWalletPayProgressFactory() = default;

private:
    px::Array vcArray_{"QXWalletCardElementsViewController", "QXWalletCardElementsViewController",
                       "QXWalletSMSVerificationCodeViewController", "QXWalletPaymentPasswordViewController"};
    px::Array realNameAuthVCNames_{"QXWalletPaymentPasswordViewController", "QXWalletCardElementsViewController",
                                   "QXWalletSMSVerificationCodeViewController"};
    unsigned currentPayProgressCount_ = 1;
    static QXWalletProgressBarViewRef makeBar(const px::ui::ViewControllerRef& vc, unsigned sections);
};

}  // namespace qxw
