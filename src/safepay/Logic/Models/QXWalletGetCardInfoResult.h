#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletCardInfo;

// What the card-info request answered of a card.
class QXWalletGetCardInfoResult : public px::Object {
    PX_CLASS("QXWalletGetCardInfoResult")
    static std::shared_ptr<QXWalletGetCardInfoResult> create();
    static void registerClass();

    std::shared_ptr<QXWalletCardInfo> cardInfo;
    px::String desc;
    px::String easypay_amount;
    int64_t sms_length = 0;
    int64_t sms_type = -1;
    px::String initiativeBindCardDesp;

protected:
    QXWalletGetCardInfoResult() = default;
};

using QXWalletGetCardInfoResultRef = std::shared_ptr<QXWalletGetCardInfoResult>;

}  // namespace qxw
