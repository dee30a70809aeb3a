/*
 * Holds what a cash-back dialog shows: a title, two amounts with their descriptions, a background
 * picture and a switch.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// The cash-back dialog of a pay result page.
class QXWalletCashBackDialogDetailItem : public px::Object {
    PX_CLASS("QXWalletCashBackDialogDetailItem")
    static std::shared_ptr<QXWalletCashBackDialogDetailItem> create();
    static void registerClass();

    // Off in a new item, so the dialog has to be asked for explicitly.
    bool showCashBackDialog = false;
    px::String title_desc;
    // The amounts are texts, and no arithmetic is done on them here.
    px::String amount;
    px::String amount_desc;
    px::String total_amount;
    px::String total_amount_desc;
    px::String background_pic_url;

protected:
    QXWalletCashBackDialogDetailItem() = default;
};

using QXWalletCashBackDialogDetailItemRef = std::shared_ptr<QXWalletCashBackDialogDetailItem>;

}  // namespace qxw
