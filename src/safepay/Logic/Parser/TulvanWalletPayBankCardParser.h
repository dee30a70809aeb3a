#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletBankItem;
class QXWalletBindResult;
class QXWalletChannelBankListResult;
class QXWalletCheckCardInfoResult;
class QXWalletGetCardInfoResult;
class QXWalletOriginalAoumtItem;

// Turns the answers of the bank-card requests (payload under "content"; JSON null counts as
// absent) into result models. A "cashdesk" entry of an answer becomes the running order's
// cash-desk session; a card-info answer also sets the card-channel activity of the pay split.
class TulvanWalletPayBankCardParser : public px::Object {
    PX_CLASS("TulvanWalletPayBankCardParser")
    static void registerClass();

    static std::shared_ptr<QXWalletCheckCardInfoResult> parseCheckCardInfoResult(const px::Value& answer);
    // From a failure's user info: the order's amounts before the split; nil for a nil input.
    static std::shared_ptr<QXWalletCheckCardInfoResult> parseCheckCardInfoError(const px::Value& userInfo);
    static std::shared_ptr<QXWalletGetCardInfoResult> parseGetCardInfoResult(const px::Value& answer);
    static std::shared_ptr<QXWalletCheckCardInfoResult> parseGetFindPasswrodVerificationCode(const px::Value& answer);
    static std::shared_ptr<QXWalletCheckCardInfoResult> parserTradeSMS(const px::Value& answer);
    static std::shared_ptr<QXWalletBindResult> parseBindResult(const px::Value& answer);
    static std::shared_ptr<QXWalletBankItem> parseBankItemByResponse(const px::Value& answer);
    static std::shared_ptr<QXWalletChannelBankListResult> parseChannelBankListResult(const px::Value& answer);
    // QXWalletCardInfo objects (empty when nothing fits).
    static std::shared_ptr<px::MutableArray> parserFindPasswordBankCardList(const px::Value& answer);
    static px::String parseFindPasswordCheckVcode(const px::Value& answer);
    // The content dictionary, or nil.
    static px::Value parseCardSignResult(const px::Value& answer);

    // The amounts of an "errContent" dictionary (nil when it is not one); shared with the pay
    // parser.
    static std::shared_ptr<QXWalletOriginalAoumtItem> originalAmounts(const px::Value& errContent);

protected:
    TulvanWalletPayBankCardParser() = default;
};

}  // namespace qxw
