#include "loginpass/Utils/KIRU/Plugins/KIRURegisterPlugin.h"

#include <px/base/Date.h>
#include <px/base/Format.h>
#include <px/crypto/Random.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/ui/Color.h>
#include <px/ui/NavigationController.h>

#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Manager/KIRUMainManagerDelegate.h"
#include "accountlib/Models/KIRULoginModel.h"
#include "accountlib/NativeLogin/KIRURegisterService.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"

#ifndef QXW_LOGINPASS_REG_SMS_NUMBER
#define QXW_LOGINPASS_REG_SMS_NUMBER "1069000000002"
#endif

namespace qxw {

namespace {
constexpr long kPollingBudget = 30;
constexpr long kPollingStep = 5;
constexpr double kPollingInterval = 5.0;
constexpr long kNotRegisteredYet = 2;

void toast(const char* text) {
    if (auto t = QXWalletToast::makeText(text)) t->show();
}
}  // namespace

std::shared_ptr<KIRURegisterPlugin> KIRURegisterPlugin::create() {
    auto p = std::shared_ptr<KIRURegisterPlugin>(new KIRURegisterPlugin());
    p->init();
    return p;
}

void KIRURegisterPlugin::init() {
    addCommand("action_fast_reg", [this](const KIRUInvokeCommandRef& c) { action_fast_reg(c); });
}

px::String KIRURegisterPlugin::registrationSMSNumber() { return QXW_LOGINPASS_REG_SMS_NUMBER; }

px::String KIRURegisterPlugin::uuid() { return px::crypto::uuidString(); }

void KIRURegisterPlugin::action_fast_reg(const KIRUInvokeCommandRef&) {
    auto screen = webViewController();
    if (!screen) return;
    if (!px::ui::MessageComposeViewController::canSendText()) {
        toast(kKIRUFastRegUnsupportedText);
        return;
    }
    // A one-time text: a new UUID and the time in whole seconds.
    smsContent_ = px::format("%@-%ld,发送即可注册", uuid(), static_cast<long>(px::Date::now().timeIntervalSince1970()));
    auto composer = px::ui::MessageComposeViewController::create();
    composer->setMessageComposeDelegate(
        std::static_pointer_cast<px::ui::MessageComposeViewControllerDelegate>(self<KIRURegisterPlugin>()));
    composer->setBody(smsContent_);
    composer->setRecipients({registrationSMSNumber()});
    screen->presentViewControllerAnimatedCompletion(composer, true, nullptr);
}

void KIRURegisterPlugin::messageComposeViewControllerDidFinishWithResult(
    const std::shared_ptr<px::ui::MessageComposeViewController>& controller, px::ui::MessageComposeResult result) {
    if (result == px::ui::MessageComposeResult::Sent) startCheck();
    if (controller) controller->dismissViewControllerAnimatedCompletion(true, nullptr);
}

void KIRURegisterPlugin::startCheck() {
    toast(kKIRUFastRegWaitingText);
    repeatCount_ = kPollingBudget;
    if (checkTimer_) checkTimer_->invalidate();
    std::weak_ptr<KIRURegisterPlugin> weak = self<KIRURegisterPlugin>();
    checkTimer_ = px::dispatch::Timer::scheduled(kPollingInterval, true, weak, [weak](const px::dispatch::TimerRef&) {
        if (auto self = weak.lock()) self->checkRegister();
    });
}

void KIRURegisterPlugin::stopCheck() {
    if (checkTimer_) checkTimer_->invalidate();
}

void KIRURegisterPlugin::cancelAllRequest() { KIRUMainManager::sharedManager()->registerService()->cancelRequest(); }

bool KIRURegisterPlugin::screenStays() const {
    auto screen = webViewController();
    return screen && (screen->navigationController() || screen->presentingViewController());
}

void KIRURegisterPlugin::checkRegister() {
    // Nobody waits for the account once the screen has left.
    if (!screenStays()) {
        stopCheck();
        cancelAllRequest();
        return;
    }
    repeatCount_ -= kPollingStep;
    std::weak_ptr<KIRURegisterPlugin> weak = self<KIRURegisterPlugin>();
    KIRUMainManager::sharedManager()->registerService()->registerAtOnceWithSMSContentOnCompletionOnError(
        smsContent_,
        [weak](const px::Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->stopCheck();
            auto model = KIRULoginModel::initWithDictionary(reply);
            auto screen = self->webViewController();
            if (screen && screen->presentedViewController())
                screen->dismissViewControllerAnimatedCompletion(true, nullptr);
            px::dispatch::NotificationCenter::defaultCenter()->postNotification(kRegistVerifiedNotification, model, {});
            if (auto nav = screen ? screen->navigationController() : nullptr) nav->popViewControllerAnimated(true);
        },
        [weak](const px::Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            const long code = static_cast<long>(px::format("%@", reply["errno"]).intValue());
            if (code == kNotRegisteredYet && self->repeatCount_ >= 0) return;  // not yet: keep asking
            self->stopCheck();
        });
}

}  // namespace qxw
