#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletBSCPayResultInfo;
class QXWalletCalculatingMoneyResult;
class QXWalletOriginalAoumtItem;
class QXWalletPayInfo;
class QXWalletPayResultInfo;
class QXWalletVcodeResultInfo;
class QXWalletWithdrawInfo;
class UserConsumptionInfoItem;

// Turns the answers of the pay requests (payload under "content"; JSON null counts as absent)
// into result models. Every result it makes is a success: failures are decided before.
class TulvanWalletSafePayPayParser : public px::Object {
    PX_CLASS("TulvanWalletSafePayPayParser")
    static void registerClass();

    static std::shared_ptr<QXWalletVcodeResultInfo> parseSendVcodeResult(const px::Value& answer);
    static std::shared_ptr<QXWalletPayResultInfo> parsePayResult(const px::Value& answer);
    // The answer of the pay-state query.
    static std::shared_ptr<QXWalletPayResultInfo> parsePostPayResult(const px::Value& answer);
    static std::shared_ptr<QXWalletBSCPayResultInfo> parseBSCPayResult(const px::Value& answer);
    // Updates the pay info's own split and coupon items in place.
    static std::shared_ptr<QXWalletCalculatingMoneyResult> parseCalculatingMoneyResult(
        const px::Value& answer, const std::shared_ptr<QXWalletPayInfo>& payInfo);
    static std::shared_ptr<QXWalletWithdrawInfo> parseWithdrawResult(const px::Value& answer);
    // The amounts before the split of an answer's "errContent"; nil when that is not a dictionary.
    static std::shared_ptr<QXWalletOriginalAoumtItem> parserPayInfoErrorConten(const px::Value& answer);
    // Whether the server asks for the SMS code instead of the password; the same result.
    static std::shared_ptr<QXWalletPayResultInfo> parseUseVcodeToPayWithDic(
        const std::shared_ptr<QXWalletPayResultInfo>& result, const px::Value& answer);
    // The item updated from a calculation answer; nil (item untouched) for no answer or a null content.
    static std::shared_ptr<UserConsumptionInfoItem> userConsumptionInfoDicWithIsChannel(
        const std::shared_ptr<UserConsumptionInfoItem>& item, const px::Value& answer, bool isChannel);
    // The same array of CompositeCouponItem objects, matching items updated.
    static std::shared_ptr<px::MutableArray> compositeDic(const std::shared_ptr<px::MutableArray>& items,
                                                          const px::Value& answer);

protected:
    TulvanWalletSafePayPayParser() = default;
};

}  // namespace qxw
