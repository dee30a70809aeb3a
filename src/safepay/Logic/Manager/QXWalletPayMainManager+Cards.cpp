// The card flows: binding and verifying a card for the host, adding a card (with or without a
// pay), completing a card's missing data and updating a card before a pay.
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"

#include <px/base/Error.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "safepay/Logic/Manager/QXWalletPayMainManagerDelegate.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"

namespace qxw {

namespace {

using Cards = QXWalletPayLogicPulic;

constexpr double kCardUpdateDelay = 0.5;
constexpr int32_t kBindFailureCode = 2;
constexpr int32_t kBindRiskCode = 5003;

// The order of a bind or verify flow, with the fields the held order carries over.
std::shared_ptr<QXWalletOrderInfo> answeredOrder(const std::shared_ptr<QXWalletUserResultInfo>& result) {
    return result->orderInfo ? result->orderInfo : QXWalletOrderInfo::create();
}

}  // namespace

// ---- binding and verifying a card for the host ------------------------------------------------

QXWalletPayMainManager::UserInfoCompletion QXWalletPayMainManager::cardFlowCompletion(CardFlowStep succeeded,
                                                                                      CardFlowStep failed) {
    std::weak_ptr<QXWalletPayMainManager> weakSelf = self<QXWalletPayMainManager>();
    return [weakSelf, succeeded, failed](const std::shared_ptr<QXWalletUserResultInfo>& result) {
        auto me = weakSelf.lock();
        if (!me || !result) return;
        me->hideProgressWithAnimated(true);
        if (result->resultCode == 0) {
            succeeded(*me, result);
        } else if (!me->pushAccountPageIfAsked(result, false)) {
            failed(*me, result);
        }
    };
}

void QXWalletPayMainManager::doBindCardWithBlock(const px::Value& params, BindResultBlock block) {
    resetData();
    showProgressWithAnimated(true);
    intoType = kQXWalletIntoTypeBindCard;
    externBindResultBlock = std::move(block);
    auto order = QXWalletOrderInfo::create();
    if (auto shared = std::dynamic_pointer_cast<px::MutableDictionary>(params.object())) {
        order->bindParamInfo = shared;
    } else if (params.isDictionary()) {
        order->bindParamInfo = px::MutableDictionary::create(params.dictionary());
    }
    order->order_type = kQXWalletIntoTypeBindCard;
    orderInfo = order;
    QXWalletUserInfoManager::shareUserInfoManager()->fetchUserInfoBlock(
        order, cardFlowCompletion(
                   [order](QXWalletPayMainManager& me, const std::shared_ptr<QXWalletUserResultInfo>& result) {
                       auto answered = answeredOrder(result);
                       answered->bindParamInfo = order->bindParamInfo;
                       answered->order_type = order->order_type;
                       me.orderInfo = answered;
                       Cards::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
                           kQXWalletCardRequestTypeAddCardWithoutPay, nullptr, nullptr, nullptr);
                   },
                   [](QXWalletPayMainManager& me, const std::shared_ptr<QXWalletUserResultInfo>& result) {
                       showCenterToast(result->retMsg);
                       if (!me.externBindResultBlock) return;
                       const int32_t code = result->resultCode == kBindRiskCode ? kBindRiskCode : kBindFailureCode;
                       auto error =
                           px::Error::create(result->retMsg.isNil() ? px::String::empty() : result->retMsg, code);
                       me.externBindResultBlock(
                           error, px::Dictionary{{"content", px::Dictionary{{"stateCode", result->resultCode}}}});
                   }));
}

void QXWalletPayMainManager::doVerifyCardElementWithBlock(const px::Value& params, VerifyCardElementBlock block) {
    resetData();
    showProgressWithAnimated(true);
    intoType = kQXWalletIntoTypeVerifyCard;
    verifyCardElementBlock = std::move(block);
    auto order = QXWalletOrderInfo::create();
    order->order_type = kQXWalletIntoTypeVerifyCard;
    if (params.isDictionary()) {
        order->sp_voice_info = params["sp_voice_info"].string();
        order->verify_type = params["verify_type"].string();
    }
    orderInfo = order;
    QXWalletUserInfoManager::shareUserInfoManager()->fetchVifyCardUserInfoBlock(
        order,
        cardFlowCompletion(
            [order](QXWalletPayMainManager& me, const std::shared_ptr<QXWalletUserResultInfo>& result) {
                auto answered = answeredOrder(result);
                answered->order_type = order->order_type;
                answered->sp_voice_info = order->sp_voice_info;
                answered->verify_type = order->verify_type;
                me.orderInfo = answered;
                if (userHasBoundCards(result->userInfo)) {
                    Cards::enterCardListByCardRequestTypeCardInfoWithRootVC(kQXWalletCardRequestTypeVerifyCard,
                                                                            me.getPayItem(), nullptr);
                } else {
                    Cards::enterVerifyCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
                        kQXWalletCardRequestTypeVerifyCard, nullptr, nullptr, nullptr);
                }
            },
            [](QXWalletPayMainManager& me, const std::shared_ptr<QXWalletUserResultInfo>& result) {
                showCenterToast(result->retMsg, "网络错误，请稍后再试");
                if (me.verifyCardElementBlock) {
                    me.verifyCardElementBlock(result->resultCode, px::Dictionary{{"stateCode", result->resultCode}});
                }
            }));
}

// ---- adding a card -----------------------------------------------------------------------------

void QXWalletPayMainManager::addCard() {
    Cards::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
        kQXWalletCardRequestTypeAddCardWithoutPay, nullptr, nullptr, nullptr);
}

void QXWalletPayMainManager::addcardWithRootVC(const px::ui::ViewControllerRef& root) {
    resetData();
    if (root) setSdkRootController(root);
    if (currentUser()) {
        Cards::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
            kQXWalletCardRequestTypeAddCardWithoutPay, nullptr, root, nullptr);
        return;
    }
    auto view = viewOf(root);
    if (view) QXWalletProgressHUD::showBlockHUDAddedToAnimated(view, true);
    std::weak_ptr<QXWalletPayMainManager> weakSelf = self<QXWalletPayMainManager>();
    QXWalletUserInfoManager::shareUserInfoManager()->fetchUserInfoBlock(
        nullptr, [weakSelf, view, root](const std::shared_ptr<QXWalletUserResultInfo>& result) {
            if (view) QXWalletProgressHUD::hideAllHUDsForViewAnimated(view, true);
            if (result && result->resultCode == 0) {
                Cards::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
                    kQXWalletCardRequestTypeAddCardWithoutPay, nullptr, root, nullptr);
                return;
            }
            showCenterToast(result ? result->retMsg : px::String());
            // The host hears of the card it asked to add as of a failed bind.
            auto me = weakSelf.lock();
            if (!me) return;
            if (auto d = px::rt::responds<QXWalletPayMainManagerDelegate_QXWalletBindFailed>(me->delegate())) {
                d->QXWalletBindFailed(px::Value(me->payResultDictionary(result ? result->resultCode : -1)));
            }
        });
}

void QXWalletPayMainManager::addCardPayFromVCWithPayItem(const px::ui::ViewControllerRef& vc,
                                                         const std::shared_ptr<QXWalletMethodsOfPayItem>& item) {
    checkPasswordWithPasswordTypeBlockWithRootVC(
        0,
        [vc, item](const px::String&) {
            Cards::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
                kQXWalletCardRequestTypeAddCardAndPay, nullptr, vc, item);
        },
        vc);
}

void QXWalletPayMainManager::completePayWithVCWithCardInfoWithPayItem(
    const px::ui::ViewControllerRef& vc, const std::shared_ptr<QXWalletCardInfo>& card,
    const std::shared_ptr<QXWalletMethodsOfPayItem>& item) {
    constexpr int kCompletePayVerification = 3;
    checkPasswordWithPasswordTypeBlockWithRootVC(
        kCompletePayVerification,
        [vc, card, item](const px::String&) {
            Cards::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
                kQXWalletCardRequestTypePayWithCard, card, vc, item);
        },
        vc);
}

void QXWalletPayMainManager::activeCompleteWithVCCardInfo(const px::ui::ViewControllerRef& vc,
                                                          const std::shared_ptr<QXWalletCardInfo>& card) {
    Cards::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
        kQXWalletCardRequestTypeCompleteCard, card, vc, getPayItem());
}

// ---- updating a card's data --------------------------------------------------------------------

void QXWalletPayMainManager::enterCardInfoUpdateVCPayPwdNeedCompleteWithPayItemExtendParamWithRootVC(
    const std::shared_ptr<QXWalletCardInfo>& card, const px::String& payPwd, const px::Value& needComplete,
    const std::shared_ptr<QXWalletMethodsOfPayItem>& item, const px::Value& extendParam,
    const px::ui::ViewControllerRef& root) {
    px::Dictionary args;
    args.set("bankCardItem", px::ObjectRef(card));
    args.set("paypwd", payPwd);
    args.set("needComplete", needComplete);
    args.set("payItem", px::ObjectRef(item));
    args.set("rootVC", px::ObjectRef(root));
    args.set("extendParam", extendParam);
    std::weak_ptr<QXWalletPayMainManager> weakSelf = self<QXWalletPayMainManager>();
    px::dispatch::Queue::main()->after(kCardUpdateDelay, [weakSelf, args] {
        if (auto me = weakSelf.lock()) me->openCardInfoUpdate(args);
    });
}

void QXWalletPayMainManager::openCardInfoUpdate(const px::Dictionary& args) {
    const px::String payPwd = args["paypwd"].string();
    if (!payPwd.isNil() && verifiedPayPassword.isEmpty()) verifiedPayPassword = payPwd;

    auto card = args["bankCardItem"].as<QXWalletCardInfo>();
    if (card && card->bankName.isEmpty()) {
        std::shared_ptr<QXWalletCardInfo> bound;
        auto user = currentUser();
        if (user && user->bandCardArray) {
            for (const auto& v : user->bandCardArray->array()) {
                auto c = v.as<QXWalletCardInfo>();
                if (c && c->card_no == card->card_no) {
                    bound = c;
                    break;
                }
            }
        }
        if (bound) {
            auto fill = [](px::String& field, const px::String& from) {
                if (field.isEmpty()) field = from;
            };
            fill(card->bankName, bound->bankName);
            fill(card->cvv2, bound->cvv2);
            fill(card->valid_date, bound->valid_date);
            fill(card->phone_number, bound->phone_number);
            fill(card->identity_code, bound->identity_code);
            fill(card->trueName, bound->trueName);
        } else {
            card = nullptr;
        }
    }

    const px::Value needComplete = args["needComplete"];
    auto vc = QXWalletCardElementsViewController::create();
    auto vm = vc->viewModel();
    vm->cardElementsOverdueContent = needComplete;
    vm->payItem = args["payItem"].as<QXWalletMethodsOfPayItem>();
    if (card) {
        card->needCompleteDate = needComplete["need_valid_date"].boolValue();
        card->needCompleteCvv = needComplete["need_cvv2"].boolValue();
        card->needCompletePhone = needComplete["need_phone_num"].boolValue();
        card->needCompleteIdentify = needComplete["need_identity_code"].boolValue();
        card->needCompleteIdentifyType = needComplete["need_identity_type"].boolValue();
        card->needCompleteName = needComplete["need_true_name"].boolValue();
    }
    vm->selectedCardInfo = card;
    if (vm->payItem) vm->payItem->selectedBandCard = card;
    vm->extendParam = args["extendParam"];
    vm->cardInfoRequestType = kQXWalletCardRequestTypePayWithCard;
    if (auto title = vc->myTitleLabel()) title->setText("更新卡信息");
    pushWalletViewControllerWithRootVC(vc, args["rootVC"].as<px::ui::ViewController>());
}

bool QXWalletPayMainManager::getWithoutPayWithBindCard(int cardRequestType,
                                                       const std::shared_ptr<QXWalletCardInfo>& card) {
    switch (cardRequestType) {
    case kQXWalletCardRequestTypeAddCardWithoutPay:
        return true;
    case kQXWalletCardRequestTypeFindPassword:
        return card == nullptr;
    case kQXWalletCardRequestTypeAddCardAndPay:
        return !userHasPassword();
    default:
        return false;
    }
}

void QXWalletPayMainManager::fetchOnceUserInfoWithHUDViewBlock(const px::ui::ViewRef& view, BoolBlock block) {
    fetchUserInfoOnce(view, [block](const std::shared_ptr<QXWalletUserResultInfo>& failure) {
        if (block) block(failure == nullptr);
    });
}

}  // namespace qxw
