#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel_VerifyCard.h"

#include <px/base/Json.h>

#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletSessionItem.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayBankCardManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Public/QXWalletCardRequestType.h"
#include "safepay/Logic/Request/TulvanWalletCardSignRequest.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

namespace qxw {

std::shared_ptr<QXWalletSMSVerificationCodeViewModel_VerifyCard>
QXWalletSMSVerificationCodeViewModel_VerifyCard::create() {
    auto vm = std::shared_ptr<QXWalletSMSVerificationCodeViewModel_VerifyCard>(
        new QXWalletSMSVerificationCodeViewModel_VerifyCard());
    vm->init();
    return vm;
}

void QXWalletSMSVerificationCodeViewModel_VerifyCard::init() {
    QXWalletSMSVerificationCodeViewModel::init();
    cardInfoType = kQXWalletCardRequestTypeVerifyCard;
}

void QXWalletSMSVerificationCodeViewModel_VerifyCard::registerClass() {
    px::rt::ClassBuilder<QXWalletSMSVerificationCodeViewModel_VerifyCard>("QXWalletSMSVerificationCodeViewModel")
        .registerClass();
}

void QXWalletSMSVerificationCodeViewModel_VerifyCard::clickCompeletButtonWithVC(Completion completion,
                                                                                const px::ui::ViewControllerRef&) {
    auto done = once(std::move(completion));
    auto card = selectedCard() ? selectedCard() : QXWalletCardInfo::create();
    auto mm = QXWalletPayMainManager::getInstance();
    auto order = mm->orderInfo ? mm->orderInfo : QXWalletOrderInfo::create();
    auto enc = [](const px::String& text) { return TulvanWalletEncrypt::safePayEncrypt(text); };

    auto r = TulvanWalletCardSignRequest::create();
    r->request_type = px::String(std::to_string(cardInfoType));
    r->card_no = enc(card->card_no.isNil() ? px::String::empty() : card->card_no);
    r->card_no_bind = card->cardNoBind;
    r->sp_voice_info = order->sp_voice_info;
    r->verify_type = order->verify_type;
    if (auto session = order->sessionItem) {
        if (!session->session_id.isNil()) r->session_id = session->session_id;
        if (!session->session_content.isEmpty())
            r->session_content =
                px::String(px::JSONSerialization::stringWithJSONObject(px::Value(session->session_content)));
        if (!session->service.isNil()) r->service = session->service;
    }
    r->front_bank_code = card->sub_bank_code;
    r->sms_vcode = vertifyCode;
    r->true_name = card->trueName.stringByReplacingOccurrencesOfString("\u2022", "\u00B7");
    if (card->needCompleteIdentifyType && !card->identity_type.isEmpty()) r->certificate_type = card->identity_type;
    if (!card->identity_code.isNil() && card->needCompleteIdentify) r->certificate_code = enc(card->identity_code);
    if (!card->phone_number.isNil() && card->needCompletePhone) r->mobile = enc(card->phone_number);
    r->valid_date = card->valid_date.isEmpty() ? px::String::empty() : enc(card->valid_date);
    if (!card->cvv2.isEmpty()) r->verify_code = enc(card->cvv2);

    auto me = std::static_pointer_cast<QXWalletSMSVerificationCodeViewModel_VerifyCard>(shared_from_this());
    TulvanWalletSafePayLogic::sharedLogic()->bankCardManager()->cardSignWithRequestWithBlock(
        r, [me, done](const px::ErrorRef& error, const px::Value& content) {
            if (error) {
                done(me->getErrorWithErrorType(error->domain(), kQXWalletSMSErrorServer), false);
                return;
            }
            done(nullptr, true);
            me->clearSecrets();
            auto mm = QXWalletPayMainManager::getInstance();
            auto answer =
                px::MutableDictionary::create(content.isDictionary() ? content.dictionary() : px::Dictionary());
            if (auto block = mm->verifyCardElementBlock) {
                block(0, px::Value(std::static_pointer_cast<px::Object>(answer)));
            }
            mm->leaveQXWalletPaySDKWithSDKRootController(mm->sdkRootController());
        });
}

}  // namespace qxw
