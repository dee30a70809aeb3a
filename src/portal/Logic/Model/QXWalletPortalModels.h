#pragma once
#include <cstdint>
#include <memory>

#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/String.h>

namespace qxw {

// Plain item and answer models the portal offers to the wallet's modules (the SDK itself makes
// none of them).

// A focus (banner) item of a home screen.
class QXWalletFocusItemObj : public px::Object {
    PX_CLASS("QXWalletFocusItemObj")
    static std::shared_ptr<QXWalletFocusItemObj> create() {
        return std::shared_ptr<QXWalletFocusItemObj>(new QXWalletFocusItemObj());
    }
    px::String ID;
    uint64_t order = 0;
    px::String name, desc, imageName;
    int actionType = 0;
    px::String actionData;

protected:
    QXWalletFocusItemObj() = default;
};

// An item of a home screen's root list.
class QXWalletRootListItemObj : public px::Object {
    PX_CLASS("QXWalletRootListItemObj")
    static std::shared_ptr<QXWalletRootListItemObj> create() {
        return std::shared_ptr<QXWalletRootListItemObj>(new QXWalletRootListItemObj());
    }
    px::String ID;
    uint64_t order = 0;
    px::String name, desc;
    px::String s_icon, l_icon;  // small and large icon
    int64_t hot_type = 0;
    px::String hot_msg, hot_image;
    int64_t type = 0;
    px::String pkg, url;

protected:
    QXWalletRootListItemObj() = default;
};

// The bank a transfer's card number belongs to.
class TulvanWalletTransferIdentifyCardResponse : public px::Object {
    PX_CLASS("TulvanWalletTransferIdentifyCardResponse")
    static std::shared_ptr<TulvanWalletTransferIdentifyCardResponse> create() {
        return std::shared_ptr<TulvanWalletTransferIdentifyCardResponse>(
            new TulvanWalletTransferIdentifyCardResponse());
    }
    px::String cardtype, bank_code, bank_name, big_logourl, small_logourl;

protected:
    TulvanWalletTransferIdentifyCardResponse() = default;
};

// The answer to a transfer order.
class TulvanWalletTransferOrderResponse : public px::Object {
    PX_CLASS("TulvanWalletTransferOrderResponse")
    static std::shared_ptr<TulvanWalletTransferOrderResponse> create() {
        return std::shared_ptr<TulvanWalletTransferOrderResponse>(new TulvanWalletTransferOrderResponse());
    }
    px::String jump_url, err_field;

protected:
    TulvanWalletTransferOrderResponse() = default;
};

}  // namespace qxw
