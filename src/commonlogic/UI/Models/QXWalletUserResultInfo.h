#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletMiscItem;
class QXWalletOrderInfo;
class QXWalletUserInfo;

// The outcome of one user-info fetch.
class QXWalletUserResultInfo : public px::Object {
    PX_CLASS("QXWalletUserResultInfo")
    // Starts with a fresh, empty user info.
    static std::shared_ptr<QXWalletUserResultInfo> create();
    static void registerClass();

    int32_t resultCode = 0;
    px::Value resultDictionary;  // the whole answer as read from JSON; nil without one
    px::String retMsg;
    std::shared_ptr<QXWalletUserInfo> userInfo;
    std::shared_ptr<QXWalletOrderInfo> orderInfo;
    std::shared_ptr<QXWalletMiscItem> miscItem;

protected:
    QXWalletUserResultInfo() = default;
    virtual void init();
};

using QXWalletUserResultInfoRef = std::shared_ptr<QXWalletUserResultInfo>;

}  // namespace qxw
