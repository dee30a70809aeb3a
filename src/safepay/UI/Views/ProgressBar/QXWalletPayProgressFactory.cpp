/*
 * Chooses whether a screen gets a step bar, builds it, and starts the delayed step that makes
 * progress visible. The request type selects the real-name rules or the card rules, and the
 * controller's class name gives the screen's place in that flow. Both routes build the bar in
 * makeBar, set the sections already filled, record that number in currentPayProgressCount_, and
 * may queue one more step. A null result means that no bar belongs on the screen.
 */
#include "safepay/UI/Views/ProgressBar/QXWalletPayProgressFactory.h"

#include <px/dispatch/Queue.h>
#include <px/system/Session.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"

namespace qxw {

namespace {
constexpr double kStepDelay = 0.6;

// The first position of the name in the list, or -1.
int indexOfName(const px::Array& names, const px::String& name) {
    for (std::size_t i = 0; i < names.count(); ++i) {
        if (names[i].string() == name) return int(i);
    }
    return -1;
}

// The number of steps of the running real-name flow (0 when unknown).
long realNameSteps() {
    auto user = QXWalletRealNameAuthManager::getInstance()->getCurAuthUserModel();
    // With no user model or no pre_pass_info the result is 0, which fails the callers' minimum of
    // 3 steps, so no bar is made.
    if (!user || !user->pre_pass_info) return 0;
    return long(user->pre_pass_info->needStep());
}

void stepLater(const QXWalletProgressBarViewRef& bar) {
    // The queued block holds the bar weakly, so a screen closed within the 0.6 s does not have its
    // bar kept alive, and the step is then dropped.
    std::weak_ptr<QXWalletProgressBarView> weakBar = bar;
    px::dispatch::Queue::main()->after(kStepDelay, [weakBar]() {
        if (auto b = weakBar.lock()) b->stepIncreaseCountWithAnimated(true);
    });
}
}  // namespace

std::shared_ptr<QXWalletPayProgressFactory> QXWalletPayProgressFactory::create() {
    // The constructor is protected, so make_shared could not call it. A factory made here has its
    // own progress count, apart from the shared one.
    return std::shared_ptr<QXWalletPayProgressFactory>(new QXWalletPayProgressFactory());
}

std::shared_ptr<QXWalletPayProgressFactory> QXWalletPayProgressFactory::shareInstance() {
    return px::system::session().singleton<QXWalletPayProgressFactory>();
}

QXWalletProgressBarViewRef QXWalletPayProgressFactory::makeWithControllerCurrentCarInfoRequestType(
    const px::ObjectRef& controller, int32_t type) {
    return makeWithControllerCurrentCarInfoRequestTypeNeedAnimated(controller, type, false);
}

// The last argument is not read: the type and the screen's position decide whether the bar steps,
// so the overload passing false gives the same result.
QXWalletProgressBarViewRef QXWalletPayProgressFactory::makeWithControllerCurrentCarInfoRequestTypeNeedAnimated(
    const px::ObjectRef& controller, int32_t type, bool /*animated*/) {
    auto vc = std::dynamic_pointer_cast<px::ui::ViewController>(controller);
    if (!vc) return nullptr;
    if (type == kQXWalletCardRequestTypeRealName) {
        const int position = indexOfName(realNameAuthVCNames_, vc->className());
        if (realNameSteps() < 3 || position < 0) return nullptr;
        // Progress is 2 on all three screens. Positions 0 and 1 start with one section filled and
        // gain the second after the delay; position 2 shows both at once.
        return makeBarForRealNameAuthWithControllerProgressNeedAnimated(controller, 2, position < 2);
    }
    if (type != kQXWalletCardRequestTypeAddCardAndPay && type != kQXWalletCardRequestTypeAddCardWithoutPay) {
        return nullptr;
    }
    // The first match wins, so the card form, listed at 0 and 1, gives 0. The SMS screen gives 2
    // and the password screen 3.
    const int index = indexOfName(vcArray_, vc->className());
    if (index < 0) return nullptr;
    auto user = QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
    // A missing user counts as having no password and gets 4 sections.
    const unsigned sections = (user && user->hasPassword) ? 3 : 4;
    auto bar = makeBar(vc, sections);
    bar->setCurrentSection(unsigned(index));
    // Holds the count before the delayed step: the SMS screen stores 2 while its bar goes on to 3.
    // Returns without a bar leave the previous count in place.
    currentPayProgressCount_ = unsigned(index);
    stepLater(bar);
    return bar;
}

QXWalletProgressBarViewRef QXWalletPayProgressFactory::makeBarForRealNameAuthWithControllerProgressNeedAnimated(
    const px::ObjectRef& controller, unsigned progress, bool animated) {
    auto vc = std::dynamic_pointer_cast<px::ui::ViewController>(controller);
    const long steps = realNameSteps();
    if (!vc || steps < 3) return nullptr;
    auto bar = makeBar(vc, unsigned(steps));
    // The step before the first has nothing to fill.
    const unsigned current = animated ? (progress > 0 ? progress - 1 : 0) : progress;
    bar->setCurrentSection(current);
    currentPayProgressCount_ = current;
    if (animated) stepLater(bar);
    return bar;
}

QXWalletProgressBarViewRef QXWalletPayProgressFactory::makeBar(const px::ui::ViewControllerRef& vc, unsigned sections) {
    auto bar = QXWalletProgressBarView::createWithFrameSections(
        px::ui::Rect{0, 0, vc->view()->bounds().size.width, QXWalletProgressBarView::defaultHeight()}, sections);
    bar->setAutoresizingMask(px::ui::ViewAutoresizingFlexibleWidth);
    return bar;
}

void QXWalletPayProgressFactory::registerClass() {
    px::rt::ClassBuilder<QXWalletPayProgressFactory>("NSObject").registerClass();
}

}  // namespace qxw
