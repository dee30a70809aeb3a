// The pages the host opens directly: a payment result, the SMS code pages and the mobile
// recharge result.
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"

#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/UI/Controllers/MobileRechargeResult/QXWalletMobileRechargePayResultViewController.h"
#include "safepay/UI/Controllers/Public/Result/QXWTResultViewModel.h"
#include "safepay/UI/Controllers/Public/VerificationCode/QXWalletSMSVerificationCodeViewController.h"

namespace qxw {

// ---- pages the host opens ----------------------------------------------------------------------

void QXWalletPayMainManager::externalEnterPaymentResultVCWithRootVCResultTypePayDesc(
    const px::ui::ViewControllerRef& root, int resultType, const px::String& payDesc) {
    if (root) setSdkRootController(root);
    showResultViewControllerWithVMWithRootVC(
        QXWTResultViewModel::createWithTypeShowInfosDesc(resultType, nullptr, payDesc), root);
}

std::shared_ptr<QXWalletSMSVerificationCodeViewController> QXWalletPayMainManager::makeSMSPage(
    const px::String& token, const std::shared_ptr<QXWalletCardInfo>& selectedCard, int32_t kind, ResultBlock block) {
    auto page = QXWalletSMSVerificationCodeViewController::create();
    auto vm = page->verficationCodeViewModel();
    vm->sms_token = token;
    vm->verifyicationVCIntoType = kind;
    vm->payItem = getPayItem();
    vm->payItem->selectedBandCard = selectedCard;
    vm->unBindCardBlock = [block](const px::Value& result) {
        if (block) block(result);
    };
    return page;
}

void QXWalletPayMainManager::
    externalEnterSMSVerificationVcodeVCWithRootVCTokenTransdDiRecvCardNumRecvPhoneNumberWithBlock(
        const px::ui::ViewControllerRef& root, const px::String& token, const px::String& transdDi,
        const px::String& recvCardNum, const px::String& recvPhoneNumber, ResultBlock block) {
    if (root) setSdkRootController(root);
    auto card = QXWalletCardInfo::create();
    card->phone_number = recvPhoneNumber;
    auto page = makeSMSPage(token, card, kQXWalletSMSIntoTypeHostPage, std::move(block));
    page->verficationCodeViewModel()->recv_card_num = recvCardNum;
    page->verficationCodeViewModel()->trans_di = transdDi;
    pushWalletViewControllerWithRootVC(page, root);
}

void QXWalletPayMainManager::getSMSWithCardInfoWithTokenWithBlockWithRootVC(
    const std::shared_ptr<QXWalletCardInfo>& card, const px::String& token, ResultBlock block,
    const px::ui::ViewControllerRef& root) {
    if (root) setSdkRootController(root);
    pushWalletViewControllerWithRootVC(makeSMSPage(token, card, kQXWalletSMSIntoTypeHostCard, std::move(block)), root);
}

void QXWalletPayMainManager::showMobileRechargeResultViewControllerWithPayDescChargeTypeOrderNo(
    const px::String& payDesc, int chargeType, const px::String& orderNo) {
    if (auto nav = configedRootNavigationControllerWithController(sdkRootController())) {
        nav->pushViewControllerAnimated(
            QXWalletMobileRechargePayResultViewController::createWithPayDescChargeTypeOrderNo(payDesc, chargeType,
                                                                                              orderNo),
            true);
    }
}

}  // namespace qxw
