/*
 * A plain data holder with two texts and no logic of its own; the runtime learns its fields
 * through registerClass().
 */
#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// Business texts of a pay result (expected arrival, recharge message).
class QXWalletPayResultBusinessResultItem : public px::Object {
    PX_CLASS("QXWalletPayResultBusinessResultItem")
    static std::shared_ptr<QXWalletPayResultBusinessResultItem> create();
    static void registerClass();

    // Kept as text, not as a time value, so it cannot be compared or sorted as one.
    px::String expected_time;
    px::String stream_recharge_msg;

protected:
    QXWalletPayResultBusinessResultItem() = default;
};

using QXWalletPayResultBusinessResultItemRef = std::shared_ptr<QXWalletPayResultBusinessResultItem>;

}  // namespace qxw
