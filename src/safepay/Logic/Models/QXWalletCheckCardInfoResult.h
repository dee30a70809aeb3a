#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletCardInfo;
class QXWalletOriginalAoumtItem;

// What a card check or an SMS send answered.
class QXWalletCheckCardInfoResult : public px::Object {
    PX_CLASS("QXWalletCheckCardInfoResult")
    static std::shared_ptr<QXWalletCheckCardInfoResult> create();
    static void registerClass();

    std::shared_ptr<QXWalletCardInfo> cardInfo;
    int64_t sms_length = 0;
    int64_t sms_type = -1;  // -1: the answer gave none
    px::String send_sms_phone;
    std::shared_ptr<QXWalletOriginalAoumtItem> orgAoumtItem;
    px::Value errContent;  // a dictionary or nil
    px::String retMsg;

protected:
    QXWalletCheckCardInfoResult() = default;
};

using QXWalletCheckCardInfoResultRef = std::shared_ptr<QXWalletCheckCardInfoResult>;

}  // namespace qxw
