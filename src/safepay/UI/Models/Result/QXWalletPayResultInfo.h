#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletOriginalAoumtItem;
class QXWalletPayResultShowInfoItem;

// The result of a pay, as the result screens show it. A new one carries an empty show-info item.
class QXWalletPayResultInfo : public px::Object {
    PX_CLASS("QXWalletPayResultInfo")
    static std::shared_ptr<QXWalletPayResultInfo> create();
    static void registerClass();

    int32_t resultCode = 0;
    px::Value resultDictionary;
    int64_t ret = 0;
    px::String retMsg;
    px::String score;
    px::String order_no;
    px::String bank_no;
    px::String payTypeDesc;
    px::String notify;
    px::String redirect_sp_succpage_remain_time;
    px::Value errContent;  // a dictionary or nil
    std::shared_ptr<QXWalletOriginalAoumtItem> orgAoumtItem;
    std::shared_ptr<QXWalletPayResultShowInfoItem> payResultShowInfoItem;
    bool use_vcode_to_pay = false;

protected:
    QXWalletPayResultInfo() = default;
};

using QXWalletPayResultInfoRef = std::shared_ptr<QXWalletPayResultInfo>;

}  // namespace qxw
