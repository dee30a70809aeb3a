/*
 * Turns a pay answer and the pay main manager's state into the sections and rows of the result
 * table, and decides whether fingerprint payment may be offered. Set-up copies the entry kind and
 * order data, then configData fills payTypeInfoArr; the section, row and cell methods read that
 * list beside the answer's order rows and must agree on which section is which. The offer has its
 * own path: an eligibility check, a tick box, and the switch-on when the page is left, with
 * per-user counters limiting how often it returns.
 */
#include "safepay/UI/Controllers/Public/Result/QXWTResultViewModel.h"

#include <limits>
#include <px/base/Format.h>
#include <px/storage/UserDefaults.h>

#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "fingerprint/Utils/Fingerprint/QXWalletFPSettingUtil.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/QXWalletStringAdditions+Checks.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Models/QXWalletPayResultShowInfoItem.h"
#include "safepay/UI/Models/Result/QXWalletPayResultBusinessResultItem.h"
#include "safepay/UI/Models/Result/QXWalletPayResultPayInfoItem.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"
#include "security/Utils/SystemInfo/QXWalletSystemInfo.h"

namespace qxw {

namespace {

constexpr const char* kNeedPayPasswordKey = "need_pay_password";
constexpr const char* kTransferRefundNote = "对方15日内未收款，将自动退还";

// A nil user id counts as empty, so the key becomes "_" plus the name and sessions without an id
// share one counter.
px::String userCountKey(const char* name) {
    const px::String uid = QXWalletPaySDKPublic::getUid();
    return (uid.isNil() ? px::String::empty() : uid) + "_" + name;
}

long countOf(const std::shared_ptr<px::MutableArray>& list) { return list ? static_cast<long>(list->count()) : 0; }

// Gives null for a missing list or a row outside it, which cellDataAtIndexPath turns into a blank
// row.
std::shared_ptr<QXWalletPayResultPayInfoItem> itemAt(const std::shared_ptr<px::MutableArray>& list, long row) {
    if (!list || row < 0 || row >= countOf(list)) return nullptr;
    return list->objectAtIndex(static_cast<std::size_t>(row)).as<QXWalletPayResultPayInfoItem>();
}

using QXWalletStringAdditions::nonEmpty;

}  // namespace

int64_t QXWTResultUserCount(const char* name) {
    return px::storage::UserDefaults::standardUserDefaults()->integerForKey(userCountKey(name));
}

void QXWTResultAdvanceUserCount(const char* name, int64_t stop) {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    const px::String key = userCountKey(name);
    const int64_t count = defaults->integerForKey(key);
    // Tested first because the largest value is not below a normal stop and would otherwise stay
    // put. With stop 3, successive calls store 1, 2 and 3, and then nothing more is written.
    if (count == std::numeric_limits<int64_t>::max()) defaults->setIntegerForKey(1, key);
    else if (count < stop) defaults->setIntegerForKey(count + 1, key);
}

std::shared_ptr<QXWTResultViewModel> QXWTResultViewModel::createWithTypeShowInfosDesc(
    int32_t type, const std::shared_ptr<QXWalletPayResultShowInfoItem>& showInfos, const px::String& desc) {
    auto vm = std::shared_ptr<QXWTResultViewModel>(new QXWTResultViewModel());
    vm->initWithTypeShowInfosDesc(type, showInfos, desc);
    return vm;
}

void QXWTResultViewModel::initWithTypeShowInfosDesc(int32_t type,
                                                    const std::shared_ptr<QXWalletPayResultShowInfoItem>& showInfos,
                                                    const px::String& desc) {
    payResultType_ = type;
    showInfoItem_ = showInfos;
    desc_ = desc;
    isBSC = false;
    isOpenFingerprintPay = true;
    showFingerPrint = false;
    auto main = QXWalletPayMainManager::getInstance();
    // A copy taken now: if the manager's intoType changes later, this result keeps its own title
    // and rows.
    requestType_ = main->intoType;
    if (main->orderInfo) {
        cashierType = main->orderInfo->cashierType;
        goodsName = main->orderInfo->goodsName;
    }
    orderInfoType_ = main->intoType;
    // Must exist before configData, which empties the list without a null check.
    payTypeInfoArr = px::MutableArray::create();
    configData();
}

void QXWTResultViewModel::configData() {
    // Clearing first lets the rebuild be repeated without doubling rows. The answer's entries are
    // copied into this separate list, so the note added below does not end up in the answer's
    // paytype_info.
    payTypeInfoArr->removeAllObjects();
    if (showInfoItem_ && showInfoItem_->paytype_info)
        for (const px::Value& v : showInfoItem_->paytype_info->array()) payTypeInfoArr->addObject(v);

    auto business = showInfoItem_ ? showInfoItem_->businessItem : nullptr;
    const px::String expected = business ? business->expected_time : px::String();
    px::String note;
    switch (requestType_) {
    case kQXWTResultRequestTypeArrival:
    case kQXWTResultRequestTypeWithdraw:
        note = expected;
        break;
    case kQXWTResultRequestTypeTransfer: {
        auto main = QXWalletPayMainManager::getInstance();
        // The note about an automatic refund after 15 days uncollected applies only to a transfer
        // to an account that is not a Tulvan account; other transfers show the expected time.
        note = main->isTransferToAccount && !main->isTulvanAccount ? px::String(kTransferRefundNote) : expected;
        break;
    }
    case kQXWTResultRequestTypeDataRecharge:
        note = business ? business->stream_recharge_msg : px::String();
        break;
    default:
        break;
    }
    // Without a business item the note is nil and no row is added. A note row carries no amount,
    // so it is drawn as a title alone.
    if (nonEmpty(note)) {
        auto item = QXWalletPayResultPayInfoItem::create();
        item->desc = note;
        payTypeInfoArr->addObject(item);
    }
}

long QXWTResultViewModel::orderRowCount() const { return showInfoItem_ ? countOf(showInfoItem_->order_info) : 0; }

long QXWTResultViewModel::numberOfSections() const {
    // A section exists only if it has rows: two order rows and no pay-type rows give 1, both kinds
    // give 2.
    return (orderRowCount() > 0 ? 1 : 0) + (countOf(payTypeInfoArr) > 0 ? 1 : 0);
}

long QXWTResultViewModel::numberOfRowsAtSection(long section) const {
    // Without order rows the pay-type rows move up to section 0. cellDataAtIndexPath makes the
    // same test, and the two must change together.
    if (section == 0 && orderRowCount() > 0) return orderRowCount();
    return countOf(payTypeInfoArr);
}

std::shared_ptr<QXWTResultItemOTD> QXWTResultViewModel::cellDataAtIndexPath(const px::ui::IndexPath& indexPath) const {
    auto cell = QXWTResultItemOTD::create();
    if (indexPath.section == 0 && orderRowCount() > 0) {
        auto item = itemAt(showInfoItem_->order_info, indexPath.row);
        if (!item) return cell;
        cell->title = item->desc;
        // The second order row is the discount.
        if (indexPath.row == 1) {
            // The minus sign is added here, so an amount of 5.00 reads "-¥ 5.00".
            cell->detail = px::format("-¥ %@", item->amount);
            cell->textColor = CommonUI::colorWithStr("E94643");
        } else {
            cell->detail = px::format("¥ %@", item->amount);
            cell->textColor = CommonUI::colorWithStr("999999");
        }
        return cell;
    }
    auto item = itemAt(payTypeInfoArr, indexPath.row);
    if (!item) return cell;
    cell->title = item->desc;
    // A row without an amount keeps its detail and colour empty instead of showing a bare currency
    // sign.
    if (nonEmpty(item->amount)) {
        cell->detail = px::format("¥ %@", item->amount);
        cell->textColor = CommonUI::colorWithStr("999999");
    }
    return cell;
}

bool QXWTResultViewModel::willHideTopHeaderLine() const {
    const bool noCash = !showInfoItem_ || !nonEmpty(showInfoItem_->cash_amount);
    return noCash && orderRowCount() == 0 && countOf(payTypeInfoArr) == 0;
}

// Each test can only refuse. The offer needs fingerprint payment still off, a supporting device
// with status 0, the cached password mark equal to the string "1" (missing or of another type
// refuses), and fewer than 3 counted unticks by this user.
bool QXWTResultViewModel::isOpenFingerprintPayForUser() const {
    if (QXWalletFPSettingUtil::isOpenFingerPay()) return false;
    if (QXWalletSystemInfo::shareSystemInfo()->isBreak()) return false;
    if (!QXWalletFPSettingUtil::isDeviceSupportFingerprint()) return false;
    if (QXWalletFPSettingUtil::checkDeviceFingerprintContext()->fingerprintStatus() != 0) return false;
    const px::Value need = QXWalletMemoryCache::defaultCache()->objectForKey(kNeedPayPasswordKey);
    if (!need.isString() || need.string() != px::String("1")) return false;
    return fingerprintAgreementCount() < 3;
}

// Flips the box. Only the change from ticked to unticked is counted, so untick, tick, untick adds
// two.
void QXWTResultViewModel::logOpenFingerPrint() {
    if (!isOpenFingerprintPay) {
        isOpenFingerprintPay = true;
        return;
    }
    isOpenFingerprintPay = false;
    setFingerprintAgreementCount();
}

// Both flags are needed: isOpenFingerprintPay starts true even when no offer is shown, so testing
// it alone would switch the feature on for users who never saw the box.
void QXWTResultViewModel::checkFingerprintVailed() {
    // The token is asked for only now, with the user's consent standing.
    if (!showFingerPrint || !isOpenFingerprintPay) return;
    QXWalletFPSettingUtil::openFingerprintPayCallback(px::Value(), nullptr);
}

int64_t QXWTResultViewModel::fingerprintAgreementCount() {
    return QXWTResultUserCount(kQXWTFingerprintAgreementCountKey);
}

void QXWTResultViewModel::setFingerprintAgreementCount() {
    // The stop of 3 matches the limit in isOpenFingerprintPayForUser; a lower stop would keep the
    // offer coming back.
    QXWTResultAdvanceUserCount(kQXWTFingerprintAgreementCountKey, 3);
}

void QXWTResultViewModel::registerClass() { px::rt::ClassBuilder<QXWTResultViewModel>("NSObject").registerClass(); }

}  // namespace qxw
