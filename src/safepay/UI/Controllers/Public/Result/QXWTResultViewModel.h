#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/IndexPath.h>

#include "safepay/UI/Controllers/Public/Result/QXWTResultItemOTD.h"

namespace qxw {

class QXWalletPayResultShowInfoItem;

// Result types of the result page: 1 paid, 2 accepted but not yet settled; 3 (from the host's own
// entry) opens the trade list when the page is left.
inline constexpr int32_t kQXWTResultTypeSuccess = 1;
inline constexpr int32_t kQXWTResultTypeInProgress = 2;
inline constexpr int32_t kQXWTResultTypeOpenTrades = 3;

// Entry kinds the result page tells apart (the pay main manager's intoType).
inline constexpr int32_t kQXWTResultRequestTypeArrival = 1;
inline constexpr int32_t kQXWTResultRequestTypeTransfer = 2;
inline constexpr int32_t kQXWTResultRequestTypeRecharge = 3;
inline constexpr int32_t kQXWTResultRequestTypeWithdraw = 4;
inline constexpr int32_t kQXWTResultRequestTypeDataRecharge = 7;
inline constexpr int32_t kQXWTResultRequestTypeBindCard = 8;

// Per-user counters in the user defaults: "<uid>_<name>".
inline constexpr const char* kQXWTFingerprintAgreementCountKey = "qxwallet_closefp_agreement_count";
inline constexpr const char* kQXWTFingerprintAlertCountKey = "qxwallet_closefp_message_alert_count";

// The result page's model: the result type, what the page shows and the text that goes back to
// the host; the table's sections and rows; and the offer to switch on fingerprint payment.
class QXWTResultViewModel : public px::Object {
    PX_CLASS("QXWTResultViewModel")
    static std::shared_ptr<QXWTResultViewModel> createWithTypeShowInfosDesc(
        int32_t type, const std::shared_ptr<QXWalletPayResultShowInfoItem>& showInfos, const px::String& desc);
    static void registerClass();
    virtual void initWithTypeShowInfosDesc(int32_t type,
                                           const std::shared_ptr<QXWalletPayResultShowInfoItem>& showInfos,
                                           const px::String& desc);

    int32_t payResultType() const { return payResultType_; }
    std::shared_ptr<QXWalletPayResultShowInfoItem> showInfoItem() const { return showInfoItem_; }
    int32_t type() const { return payResultType_; }
    std::shared_ptr<QXWalletPayResultShowInfoItem> showInfos() const { return showInfoItem_; }
    const px::String& desc() const { return desc_; }
    // The pay main manager's entry kind when the result was made; the page takes its title from
    // orderInfoType.
    int32_t requestType() const { return requestType_; }
    int32_t orderInfoType() const { return orderInfoType_; }

    // Rebuilds the pay-type rows: the result's own, then the arrival, refund or recharge note.
    void configData();
    long numberOfSections() const;
    long numberOfRowsAtSection(long section) const;
    std::shared_ptr<QXWTResultItemOTD> cellDataAtIndexPath(const px::ui::IndexPath& indexPath) const;
    // Nothing to show below the header.
    bool willHideTopHeaderLine() const;

    // Whether the page offers switching on fingerprint payment.
    bool isOpenFingerprintPayForUser() const;
    // The offer's check box was tapped: an untick counts once.
    void logOpenFingerPrint();
    // The page is being left: with the offer shown and still ticked, fingerprint payment is
    // switched on now (the user agreed); otherwise nothing was asked of the server.
    void checkFingerprintVailed();
    static int64_t fingerprintAgreementCount();
    static void setFingerprintAgreementCount();

    bool isBSC = false;                // the result of a B-scan-C pay
    bool showFingerPrint = false;      // the footer shows the fingerprint offer
    bool isOpenFingerprintPay = true;  // the offer's box is ticked
    std::shared_ptr<px::MutableArray> payTypeInfoArr;
    px::String goodsName;
    px::String cashierType;

protected:
    QXWTResultViewModel() = default;

private:
    long orderRowCount() const;
    int32_t payResultType_ = 0;
    std::shared_ptr<QXWalletPayResultShowInfoItem> showInfoItem_;
    px::String desc_;
    int32_t requestType_ = 0;
    int32_t orderInfoType_ = 0;
};

using QXWTResultViewModelRef = std::shared_ptr<QXWTResultViewModel>;

// A per-user counter of the user defaults ("<uid>_<name>"; a missing value reads 0) and its
// advance: 1 after the largest 64-bit value, one more while below `stop`, else unchanged.
int64_t QXWTResultUserCount(const char* name);
void QXWTResultAdvanceUserCount(const char* name, int64_t stop);

}  // namespace qxw
