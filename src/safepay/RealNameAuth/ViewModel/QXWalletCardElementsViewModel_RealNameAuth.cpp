#include "safepay/RealNameAuth/ViewModel/QXWalletCardElementsViewModel_RealNameAuth.h"

#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletIdentityTypeItem.h"
#include "safepay/Logic/Models/QXWalletGetCardInfoResult.h"
#include "safepay/Logic/Public/QXWalletCardRequestType.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/RealNameAuth/Views/QXWalletRealNameAuthHeaderView.h"

namespace qxw {

using px::String;

std::shared_ptr<QXWalletCardElementsViewModel_RealNameAuth> QXWalletCardElementsViewModel_RealNameAuth::create() {
    auto vm =
        std::shared_ptr<QXWalletCardElementsViewModel_RealNameAuth>(new QXWalletCardElementsViewModel_RealNameAuth());
    vm->init();
    return vm;
}

void QXWalletCardElementsViewModel_RealNameAuth::init() {
    QXWalletCardElementsViewModel::init();
    cardInfoRequestType = QXWalletCardRequestTypeRealNameAuth;
}

void QXWalletCardElementsViewModel_RealNameAuth::registerClass() {
    px::rt::ClassBuilder<QXWalletCardElementsViewModel_RealNameAuth>("QXWalletCardElementsViewModel").registerClass();
}

bool QXWalletCardElementsViewModel_RealNameAuth::detectIsTrueNameDisplayCellByIndexPath(const px::ui::IndexPath& ip) {
    return ip.section == 0 && ip.row == 0 && !trueNameFromUser().isEmpty();
}

bool QXWalletCardElementsViewModel_RealNameAuth::detectIsCardNoInputCellByIndexPath(const px::ui::IndexPath& ip) {
    return ip.section == 0 && ip.row == 1 && !trueNameFromUser().isEmpty();
}

String QXWalletCardElementsViewModel_RealNameAuth::naviTitle() {
    return cardInfoRequestType == QXWalletCardRequestTypeRealNameAuth ? String("添加银行卡")
                                                                      : QXWalletCardElementsViewModel::naviTitle();
}

px::ui::ViewRef QXWalletCardElementsViewModel_RealNameAuth::generateTableHeaderViewWithControlTarget(
    const px::ObjectRef&) {
    auto words = userModel_ ? userModel_->auth_result_words : nullptr;
    return QXWalletRealNameAuthHeaderView::makeWithTitleSubTitleStringCenterImageStyle(
        words ? words->bankauth_2_title : String(), words ? words->bankauth_2_subtitle : String(), false);
}

String QXWalletCardElementsViewModel_RealNameAuth::oneCentBindDescForSectionFooterView() {
    const String base = QXWalletCardElementsViewModel::oneCentBindDescForSectionFooterView();
    auto words = userModel_ ? userModel_->auth_result_words : nullptr;
    if (!base.isEmpty() && words && !words->bankauth_3_title.isEmpty()) return words->bankauth_3_title;
    return base;
}

bool QXWalletCardElementsViewModel_RealNameAuth::shouldShowSkip() {
    if (shouldCheckCardInfo()) return false;
    auto info = userModel_ ? userModel_->pre_pass_info : nullptr;
    return info && info->step_cfg && QXWalletAuthStepConfig::skippable(info->step_cfg->step2);
}

void QXWalletCardElementsViewModel_RealNameAuth::handleSkip(const px::ObjectRef&) {
    QXWalletRealNameAuthManager::getInstance()->handleSkipFromStep(2);
}

bool QXWalletCardElementsViewModel_RealNameAuth::supportBankCardDetetction() {
    return px::rt::ClassRegistry::shared().classExists("TulvanWallet_BankDetectionController") && userModel_ &&
           !userModel_->bank_card_detect_enabled.isNil();
}

bool QXWalletCardElementsViewModel_RealNameAuth::userHasPassword() {
    return userModel_ && userModel_->has_mobile_pwd.boolValue();
}

String QXWalletCardElementsViewModel_RealNameAuth::trueNameFromUser() {
    if (cardInfo && !cardInfo->trueName.isEmpty() && cardInfo->trueName.containsString("*")) return cardInfo->trueName;
    return userModel_ ? userModel_->true_name : String();
}

String QXWalletCardElementsViewModel_RealNameAuth::userDisplayName() {
    const String name = userModel_ ? userModel_->true_name : String();
    if (name.length() < 2) return name;
    return String("*") + name.substringFromIndex(1);
}

String QXWalletCardElementsViewModel_RealNameAuth::identityCodeForCard() {
    if (cardInfo && !cardInfo->identity_code.isEmpty()) return cardInfo->identity_code;
    return userModel_ ? userModel_->certificate_code_ec : String();
}

String QXWalletCardElementsViewModel_RealNameAuth::userDisplayIdentityCode() {
    const String code = userModel_ ? userModel_->certificate_code_ec : String();
    if (code.length() < 16) return String();
    return code.stringByReplacingCharactersInRange(px::Range(4, 10), "**********");
}

bool QXWalletCardElementsViewModel_RealNameAuth::cardTakesIdentityCard() {
    if (!cardInfo || cardInfo->identity_type != String("1") || !cardInfo->supportIdentityTypes) return false;
    for (const auto& v : cardInfo->supportIdentityTypes->array()) {
        auto item = std::dynamic_pointer_cast<QXWalletIdentityTypeItem>(v.object());
        if (item && item->typeId.stringValue() == String("1")) return true;
    }
    return false;
}

bool QXWalletCardElementsViewModel_RealNameAuth::shouldDisableInputIdentityCodeCell() {
    return cardTakesIdentityCard();
}

bool QXWalletCardElementsViewModel_RealNameAuth::shouldAutoInputIdentitiyCodeCell() {
    return cardTakesIdentityCard() && userModel_ && !userModel_->certificate_code_ec.isEmpty();
}

void QXWalletCardElementsViewModel_RealNameAuth::handleGetCardInfoResultCardNumberErrorBlock(
    const std::shared_ptr<QXWalletGetCardInfoResult>& result, const String& cardNumber, const px::ErrorRef& error,
    ErrorBlock block) {
    if (result && result->cardInfo) result->cardInfo->needCompleteName = false;
    QXWalletCardElementsViewModel::handleGetCardInfoResultCardNumberErrorBlock(result, cardNumber, error,
                                                                               std::move(block));
}

}  // namespace qxw
