#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletMethodsOfPayItem;

// Why the SMS code page is shown (verifyicationVCIntoType).
inline constexpr int32_t kQXWalletSMSIntoTypeHostCard = 3;  // the host asks an SMS code for a card
inline constexpr int32_t kQXWalletSMSIntoTypeHostPage = 4;  // a page the host opened

// The SMS code page's view model: the transfer and card the code is for, the SMS token and
// the block that gets the page's result.
class QXWalletSMSVerificationCodeViewModel : public px::Object {
    PX_CLASS("QXWalletSMSVerificationCodeViewModel")
    using UnBindCardBlock = std::function<void(const px::Value&)>;
    static std::shared_ptr<QXWalletSMSVerificationCodeViewModel> create();
    static void registerClass();

    px::String recv_card_num;
    px::String trans_di;
    px::String sms_token;
    int32_t verifyicationVCIntoType = 0;
    std::shared_ptr<QXWalletMethodsOfPayItem> payItem;
    UnBindCardBlock unBindCardBlock;

protected:
    QXWalletSMSVerificationCodeViewModel() = default;
};

using QXWalletSMSVerificationCodeViewModelRef = std::shared_ptr<QXWalletSMSVerificationCodeViewModel>;

}  // namespace qxw
