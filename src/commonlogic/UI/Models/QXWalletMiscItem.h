#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// The miscellaneous texts of a user-info answer.
class QXWalletMiscItem : public px::Object {
    PX_CLASS("QXWalletMiscItem")
    static std::shared_ptr<QXWalletMiscItem> create();
    static void registerClass();

    // Carries nopass_msg only.
    std::shared_ptr<QXWalletMiscItem> copy() const;

    px::String nopass_msg;
    px::String cashback_desc;

protected:
    QXWalletMiscItem() = default;
};

using QXWalletMiscItemRef = std::shared_ptr<QXWalletMiscItem>;

}  // namespace qxw
