/*
 * Feeds the card list screen in step 2 of the real-name flow from authUserModel rather than from a
 * pay item. The header, the skip link and the rows are read from that model on each call, so it
 * has to be set before the list is drawn; without it there is no title text, no skip link and no
 * row for a bound card. A tap opens the form for a new card or starts
 * confirmSelectBankCardWithBlock, whose failures come back as text through the callback and whose
 * success goes to the real-name manager.
 */
#include "safepay/UI/Controllers/CardList/QXWalletCardListRealNameAuthViewModel.h"

#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "foundation/Utils/Network/QXWalletCheckNetwork.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthBankCardModel.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthStepConfig.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"
#include "safepay/RealNameAuth/Model/QXWalletPrePassInfo.h"
#include "safepay/RealNameAuth/Request/QXWalletRealNameConfirmBankCardRequest.h"
#include "safepay/RealNameAuth/ViewModel/QXWalletCardElementsViewModel_RealNameAuth.h"
#include "safepay/RealNameAuth/Views/QXWalletRealNameAuthHeaderView.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"

namespace qxw {

using px::String;

namespace {
constexpr const char* kCardLimitText = "银行卡数量已达上限，请先去我的银行卡解绑";
}  // namespace

std::shared_ptr<QXWalletCardListRealNameAuthViewModel> QXWalletCardListRealNameAuthViewModel::create() {
    auto vm = std::shared_ptr<QXWalletCardListRealNameAuthViewModel>(new QXWalletCardListRealNameAuthViewModel());
    // The type is handed on to the new-card form as its cardInfoRequestType. It differs from the
    // password-reset type 4, so inherited code that tests for that type takes its other branch.
    vm->cardInfoType = 12;
    return vm;
}

void QXWalletCardListRealNameAuthViewModel::registerClass() {
    using C = QXWalletCardListRealNameAuthViewModel;
    px::rt::ClassBuilder<C>("QXWalletPayCardListViewModel").field("authUserModel", &C::authUserModel).registerClass();
}

px::ui::ViewRef QXWalletCardListRealNameAuthViewModel::generateTableHeaderView() {
    String title = authUserModel && authUserModel->auth_result_words
                       ? authUserModel->auth_result_words->bankauth_1_title
                       : String();
    return QXWalletRealNameAuthHeaderView::makeWithTitleSubTitleStringCenterImageStyle(title, String(), false);
}

// Each link of the chain may be null, and a gap anywhere hides the skip link.
bool QXWalletCardListRealNameAuthViewModel::shouldShowSkip() {
    auto prePass = authUserModel ? authUserModel->pre_pass_info : nullptr;
    return prePass && prePass->step_cfg && QXWalletAuthStepConfig::skippable(prePass->step_cfg->step2);
}

// The 2 is this list's own step, the one whose step2 setting decides shouldShowSkip.
void QXWalletCardListRealNameAuthViewModel::handleSkip(const px::ObjectRef&) {
    QXWalletRealNameAuthManager::getInstance()->handleSkipFromStep(2);
}

unsigned long QXWalletCardListRealNameAuthViewModel::currentBindCardListCount() {
    return authUserModel ? static_cast<unsigned long>(authUserModel->bind_card_list.count()) : 0;
}

// Translates a bound card into the QXWalletCardInfo that the inherited row code reads. The count
// is 0 without a user model, so the range check also guards the dereference after it.
std::shared_ptr<QXWalletCardInfo> QXWalletCardListRealNameAuthViewModel::currentCardInfoItemByRow(unsigned long row) {
    if (row >= currentBindCardListCount()) return nullptr;
    auto bound = authUserModel->bind_card_list[row].as<QXWalletAuthBankCardModel>();
    auto card = QXWalletCardInfo::create();
    // An entry of another type still yields a card, a blank one, so row numbers keep matching
    // bind_card_list.
    if (!bound) return card;
    card->bankName = bound->bank_name;
    card->cardType = bound->card_type.intValue();
    card->card_no = bound->account_no;
    card->card_state = bound->card_available.boolValue();
    card->bank_card_msg = bound->disable_reason;
    card->bankImageUrl = bound->bank_url;
    return card;
}

bool QXWalletCardListRealNameAuthViewModel::isShowAddCardCell() {
    // Shown whenever the user model carries the flag, whatever its text.
    return authUserModel && !authUserModel->bank_card_detect_enabled.isNil();
}

bool QXWalletCardListRealNameAuthViewModel::addCardCellIsAvailable() {
    return authUserModel && authUserModel->can_bind_card_flag.boolValue();
}

void QXWalletCardListRealNameAuthViewModel::didSelectCardRowWithCallBackWithVC(unsigned long row, TextCallback callback,
                                                                               const px::ui::ViewControllerRef& vc) {
    // Holds callback by reference, so it may be used only until this method returns; the block
    // given to the request captures its own copy.
    auto say = [&callback](const String& text) {
        if (callback) callback(text);
    };
    if (currentCellIsAddCardCell(row)) {
        if (!addCardCellIsAvailable()) {
            say(kCardLimitText);
            return;
        }
        auto form = QXWalletCardElementsViewController::create();
        auto model = QXWalletCardElementsViewModel_RealNameAuth::create();
        model->cardInfoRequestType = cardInfoType;
        model->setUserModel(authUserModel);
        form->setViewModel(model);
        QXWalletRealNameAuthManager::getInstance()->pushWalletViewControllerWithRootVC(form, nullptr);
        return;
    }
    auto card = currentCardInfoItemByRow(row);
    // With no card the text is a nil String, which the card list controller does not show. An
    // unavailable card gives its disable_reason, copied into bank_card_msg.
    if (!card || !card->card_state) {
        say(card ? card->bank_card_msg : String());
        return;
    }
    auto hudView = vc ? vc->view() : nullptr;
    // The HUD goes up before the network check, so the early return below has to take it down
    // itself.
    if (hudView) QXWalletProgressHUD::showBlockHUDAddedToAnimated(hudView, true);
    if (!QXWalletCheckNetwork::checkNetWorkIsOk()) {
        if (hudView) QXWalletProgressHUD::hideAllHUDsForViewAnimated(hudView, true);
        say(kQXWalletNoNetworkText);
        return;
    }
    // Weak, so a pending request does not keep the view alive. A null hudView gives an empty
    // pointer and the hide is skipped.
    std::weak_ptr<px::ui::View> weakView = hudView;
    confirmSelectBankCardWithBlock([weakView, callback](const String& text) {
        if (auto v = weakView.lock()) QXWalletProgressHUD::hideAllHUDsForViewAnimated(v, true);
        if (callback) callback(text);
    });
}

// Runs completion on failure only: an answer that is no dictionary, a ret other than 0, or a
// request error. Empty texts are replaced, so ret 5 with an empty msg reports
// kTulvanWalletDefaultFailureMessage, while ret 5 with a msg reports that msg.
void QXWalletCardListRealNameAuthViewModel::confirmSelectBankCardWithBlock(TextCallback completion) {
    // Sent from the main thread; the network client queues it and answers on the main queue.
    auto request = QXWalletRealNameConfirmBankCardRequest::create();
    TulvanWalletNetworkClient::shareNetworkClient()->getDataWithRequestSuccessBlockFailureBlock(
        request,
        [completion](const px::Value& answer) {
            if (!answer.isDictionary()) {
                // An answer of another shape is a failure too: the screen takes its HUD down.
                if (completion) completion(kTulvanWalletDefaultFailureMessage);
                return;
            }
            if (answer["ret"].intValue() != 0) {
                String msg = answer["msg"].string();
                if (completion) completion(msg.isEmpty() ? String(kTulvanWalletDefaultFailureMessage) : msg);
                return;
            }
            // Reached only with ret 0: the manager carries the flow on and completion is not
            // called.
            QXWalletRealNameAuthManager::getInstance()->confirmBankCardFinished();
        },
        [completion](const px::ErrorRef& error) {
            // The error's domain serves as the message shown to the user.
            String text = error ? error->domain() : String();
            if (completion) completion(text.isEmpty() ? String(kTulvanWalletDefaultFailureMessage) : text);
        });
}

}  // namespace qxw
