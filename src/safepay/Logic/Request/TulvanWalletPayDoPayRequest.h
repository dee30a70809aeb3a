#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

class QXWalletPayInfo;

// Pays an order from the cash desk: by card, from the balance, with points, coupons and
// activities, or in credit instalments. Every card element and password digest is encrypted;
// each build of the parameters draws a fresh seed.
class TulvanWalletPayDoPayRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletPayDoPayRequest")
    static std::shared_ptr<TulvanWalletPayDoPayRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return request_type; }
    px::Value requestParams() override;

private:
    px::String path() const;
    // An amount text's leading whole number (0 without one).
    static int64_t amount(const px::String& text);
    void passwordParams(px::Dictionary& d) const;
    void splitParams(px::Dictionary& d, const std::shared_ptr<class QXWalletOriginalAoumtItem>& original) const;

public:
    std::shared_ptr<QXWalletPayInfo> payInfo;
    int32_t request_type = 0;

protected:
    TulvanWalletPayDoPayRequest() = default;
};

using TulvanWalletPayDoPayRequestRef = std::shared_ptr<TulvanWalletPayDoPayRequest>;

}  // namespace qxw
