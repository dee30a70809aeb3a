#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"

namespace qxw {

// The result of a pay the merchant started by scanning the user's pay code.
class QXWalletBSCPayResultInfo : public QXWalletPayResultInfo {
    PX_CLASS("QXWalletBSCPayResultInfo")
    static std::shared_ptr<QXWalletBSCPayResultInfo> create();
    static void registerClass();

    px::String score_tip;
    px::String bank_send_trans_no;  // the order number of the pay-state query

protected:
    QXWalletBSCPayResultInfo() = default;
};

using QXWalletBSCPayResultInfoRef = std::shared_ptr<QXWalletBSCPayResultInfo>;

}  // namespace qxw
