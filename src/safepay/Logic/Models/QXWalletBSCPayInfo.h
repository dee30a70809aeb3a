#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// Payload of the merchant-scans-user pay request. mobile_pwd and seed are the
// encrypted salted digest and seed; they stay out of descriptions and archives.
class QXWalletBSCPayInfo : public px::Object {
    PX_CLASS("QXWalletBSCPayInfo")
    static std::shared_ptr<QXWalletBSCPayInfo> create();
    static void registerClass();

    // Forgets the password digest and seed once the request is built.
    void clearSecrets();

    px::String sp_no;
    px::String order_no;
    px::String pay_code;
    px::String mobile_pwd;
    px::String seed;
    px::String imei;
    bool isBalancePay = false;

protected:
    QXWalletBSCPayInfo() = default;
};

using QXWalletBSCPayInfoRef = std::shared_ptr<QXWalletBSCPayInfo>;

}  // namespace qxw
