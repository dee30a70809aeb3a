#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// One line of a pay result: a description and its amount.
class QXWalletPayResultPayInfoItem : public px::Object {
    PX_CLASS("QXWalletPayResultPayInfoItem")
    static std::shared_ptr<QXWalletPayResultPayInfoItem> create();
    static void registerClass();

    px::String desc;
    px::String amount;

protected:
    QXWalletPayResultPayInfoItem() = default;
};

using QXWalletPayResultPayInfoItemRef = std::shared_ptr<QXWalletPayResultPayInfoItem>;

}  // namespace qxw
