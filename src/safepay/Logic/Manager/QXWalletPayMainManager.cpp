// The manager itself: construction, registration, the state of the running pay and the helpers
// its flows share.
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"

#include <px/rt/Selector.h>
#include <px/system/Session.h>
#include <px/ui/Application.h>
#include <px/ui/Window.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletMiscItem.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/SpItem.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "commonui/UI/Controllers/WebVC/QXKIRUFillAccountWebViewController.h"
#include "commonui/UI/Controllers/WebVC/QXThreePassVerificationWebViewController.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "safepay/UI/Controllers/SchemePay/QXWalletMiniStartpageViewController.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

namespace qxw {

namespace {
// The current user's bound cards (empty without a user).
std::vector<std::shared_ptr<QXWalletCardInfo>> currentCards() {
    std::vector<std::shared_ptr<QXWalletCardInfo>> cards;
    auto user = QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
    if (!user || !user->bandCardArray) return cards;
    for (const auto& v : user->bandCardArray->array()) {
        if (auto card = v.as<QXWalletCardInfo>()) cards.push_back(card);
    }
    return cards;
}

// The class name of the scheme pay's confirm page.
constexpr const char* kConfirmPayClassName = "QXConfirmPayViewController";
}  // namespace

std::shared_ptr<QXWalletPayMainManager> QXWalletPayMainManager::create() {
    auto m = std::shared_ptr<QXWalletPayMainManager>(new QXWalletPayMainManager());
    m->init();
    return m;
}

std::shared_ptr<QXWalletPayMainManager> QXWalletPayMainManager::getInstance() {
    return px::system::session().singleton<QXWalletPayMainManager>();
}

void QXWalletPayMainManager::init() { registerObservers(); }

void QXWalletPayMainManager::registerClass() {
    px::rt::ClassBuilder<QXWalletPayMainManager>("NSObject")
        .hookPoint("qxWalletPayMainEnterWithOrderInfo:")
        .hookPoint("qxWalletPayMainEnterWithPreOrderInfo:userResultInfo:")
        .hookPoint("qxWalletRechargeEnterWithOrderInfo:")
        .hookPoint("qxWalletBSCPayMainEnterWithBigAmountItem:")
        .hookPoint("qxWalletBSCPayMainEnterSuccessWithSmallAmountItem:")
        .registerClass();
}

px::ui::ViewControllerRef QXWalletPayMainManager::sdkRootController() const {
    auto root = sdkRootController_.lock();
    if (isSchemePaying && root) {
        if (auto nav = root->navigationController()) {
            auto top = nav->topViewController();
            if (top && top->className() == px::String(kConfirmPayClassName)) return top;
        }
    }
    return root;
}

void QXWalletPayMainManager::setMoney(const px::String& money) {
    money_ = money;
    QXWalletPaySDKPublic::sharePublic()->setMoney(money);
}

void QXWalletPayMainManager::resetData() {
    orderInfo = nullptr;
    deposit_amount = px::String();
    postInfoDic = px::Dictionary();
    isExternalSetPassword = false;
    consumptionItem = nullptr;
    payPostInfoItem = nullptr;
    externalVerPassword = false;
    orgAoumtItem = nullptr;
    requestType = 0;
    miscItem = nullptr;
    // The typed password and the cached password digest never outlive the flow.
    verifiedPayPassword = px::String();
    QXWalletPaySDKPublic::clearCachedPwdSeed();

    auto users = QXWalletUserInfoManager::shareUserInfoManager();
    auto user = users->currentUserInfo();
    if ((user && user->isBindCardUser) || intoType == kQXWalletIntoTypeVerifyCard) {
        users->updateCurrentUserInfo(nullptr);
    }
    auto cache = QXWalletMemoryCache::defaultCache();
    cache->removeObjectForKey(kQXWalletPageTransIdKey);
    cache->removeObjectForKey(kQXWalletPageSpNoKey);
}

std::shared_ptr<QXWalletMethodsOfPayItem> QXWalletPayMainManager::getPayItem() {
    auto item = QXWalletMethodsOfPayItem::create();
    item->userConsumptionItem = consumptionItem;
    item->payPostInfoItem = payPostInfoItem;
    auto user = QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
    item->bindCardArray = user ? user->bandCardArray : nullptr;
    item->compositeArr = user ? user->composite : nullptr;
    return item;
}

px::ui::ViewRef QXWalletPayMainManager::progressHostView() const {
    if (auto app = px::ui::Application::sharedApplication()) {
        if (auto key = app->keyWindow()) return key;
    }
    auto root = sdkRootController();
    if (!root) return nullptr;
    if (auto nav = root->navigationController()) return nav->view();
    if (isSchemePaying && startpage) {
        if (auto nav = startpage->navigationController()) return nav->view();
    }
    return root->view();
}

void QXWalletPayMainManager::showProgressWithAnimated(bool animated) {
    if (auto view = progressHostView()) QXWalletProgressHUD::showBlockHUDAddedToAnimated(view, animated);
}

void QXWalletPayMainManager::hideProgressWithAnimated(bool animated) {
    if (auto view = progressHostView()) QXWalletProgressHUD::hideAllHUDsForViewAnimated(view, animated);
}

bool QXWalletPayMainManager::isSupportFingerprintPay() {
    constexpr const char* kSettings = "QXWalletFPSettingUtil";
    constexpr const char* kIsOpen = "isOpenFingerPay";
    if (!px::rt::classRespondsToSelector(kSettings, kIsOpen)) return false;
    return px::rt::performClassSelector(kSettings, kIsOpen).boolValue();
}

bool QXWalletPayMainManager::isHaveAvailableCard() {
    for (const auto& card : currentCards()) {
        if (card->card_state) return true;
    }
    return false;
}

bool QXWalletPayMainManager::hasSavingCard() {
    for (const auto& card : currentCards()) {
        if (card->cardType == 2) return true;
    }
    return false;
}

std::shared_ptr<px::MutableArray> QXWalletPayMainManager::deleteCreditCard() {
    auto savings = px::MutableArray::create();
    for (const auto& card : currentCards()) {
        if (card->cardType == 2) savings->addObject(card);
    }
    return savings;
}

void QXWalletPayMainManager::trackerPayEventMark() {
    auto tracker = QXWalletContextGet()->findServiceByName(kQXWalletTrackerServiceName);
    if (px::rt::respondsToSelector(tracker, "enterTrackerPayEvent")) px::rt::perform(tracker, "enterTrackerPayEvent");
}

void QXWalletPayMainManager::cashierPageMark() {
    QXWalletMemoryCache::defaultCache()->setObjectForKey(px::String(kQXWalletPageTypeCashier), kQXWalletPageTypeKey);
}

void QXWalletPayMainManager::ensureRootController() {
    if (sdkRootController_.lock()) return;
    if (auto screen = std::dynamic_pointer_cast<px::ui::ViewController>(delegate())) sdkRootController_ = screen;
}

// ---- helpers the flows share -------------------------------------------------------------------

std::shared_ptr<QXWalletUserInfo> QXWalletPayMainManager::currentUser() {
    return QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
}

bool QXWalletPayMainManager::userHasPassword() {
    auto user = currentUser();
    return user && user->hasPassword;
}

bool QXWalletPayMainManager::userHasBoundCards(const std::shared_ptr<QXWalletUserInfo>& user) {
    return user && user->bandCardArray && user->bandCardArray->count() > 0;
}

px::ui::ViewRef QXWalletPayMainManager::viewOf(const px::ui::ViewControllerRef& vc) {
    return vc ? vc->view() : nullptr;
}

void QXWalletPayMainManager::fetchUserInfoOnce(const px::ui::ViewRef& view, UserInfoCompletion done) {
    if (currentUser()) {
        done(nullptr);
        return;
    }
    if (view) QXWalletProgressHUD::showHUDAddedToAnimated(view, true);
    QXWalletUserInfoManager::shareUserInfoManager()->fetchUserInfoBlock(
        nullptr, [view, done](const std::shared_ptr<QXWalletUserResultInfo>& result) {
            if (view) QXWalletProgressHUD::hideAllHUDsForViewAnimated(view, true);
            if (result && result->resultCode == 0) {
                done(nullptr);
                return;
            }
            if (result) {
                done(result);
                return;
            }
            auto failed = QXWalletUserResultInfo::create();
            failed->resultCode = -1;
            done(failed);
        });
}

void QXWalletPayMainManager::showCenterToast(const px::String& text, const char* fallback) {
    auto toast = QXWalletToast::makeText(text.isEmpty() ? px::String(fallback) : text);
    toast->setGravity(QXWalletToastGravityCenter);
    toast->show();
}

bool QXWalletPayMainManager::pushAccountPageIfAsked(const std::shared_ptr<QXWalletUserResultInfo>& result,
                                                    bool goToPay) {
    constexpr int32_t kFillAccount = 100035;
    constexpr int32_t kThreePassVerification = 100036;
    constexpr int32_t kBackNum = 2;
    px::ui::ViewControllerRef page;
    if (result->resultCode == kFillAccount) {
        auto fill = QXKIRUFillAccountWebViewController::createWithUrlIsGoToPay(result->retMsg, goToPay);
        fill->setBackNum(kBackNum);
        page = fill;
    } else if (result->resultCode == kThreePassVerification) {
        auto verify = QXThreePassVerificationWebViewController::createWithUrlIsGoToPay(result->retMsg, goToPay);
        verify->setBackNum(kBackNum);
        page = verify;
    } else {
        return false;
    }
    pushWalletViewController(page);
    return true;
}

}  // namespace qxw
