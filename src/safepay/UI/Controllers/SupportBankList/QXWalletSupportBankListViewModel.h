#pragma once
#include <functional>
#include <memory>
#include <px/base/Error.h>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/IndexPath.h>

#include "safepay/Logic/Models/QXWalletBankItem.h"

namespace qxw {

// The banks whose cards the current flow accepts, split into credit and debit cards, fetched
// from the payment server; in pick mode a tapped bank's code goes back through the callback.
class QXWalletSupportBankListViewModel : public px::Object {
    PX_CLASS("QXWalletSupportBankListViewModel")
    static std::shared_ptr<QXWalletSupportBankListViewModel> create();

    int32_t cardInfoRequestType = 0;
    // 1 credit cards, 2 debit cards; 0 (no tab chosen yet) shows the debit list.
    int32_t selectedCardType = 0;
    std::function<void(const px::String& bankCode)> selectBankBlock;
    std::vector<std::shared_ptr<QXWalletBankItem>> creditCardBankList;
    std::vector<std::shared_ptr<QXWalletBankItem>> savingCardBankList;

    // Completion: nil, or an error with an empty domain and code -1 (failed or both lists empty).
    void queryBankList(std::function<void(const px::ErrorRef& error)> completion);
    void cancelBankListQuery();
    bool shouldSwitchToSavingCard() const;
    long numberOfRowsInSection() const;
    std::shared_ptr<QXWalletBankItem> bankItemAtIndexPath(const px::ui::IndexPath& ip) const;
    px::String bankImageUrlAtIndexPath(const px::ui::IndexPath& ip) const;
    px::String banknameAtIndexPath(const px::ui::IndexPath& ip) const;
    bool shouldPopViewController(const px::ui::IndexPath& ip);

protected:
    QXWalletSupportBankListViewModel() = default;

private:
    const std::vector<std::shared_ptr<QXWalletBankItem>>& shownList() const {
        return selectedCardType == 1 ? creditCardBankList : savingCardBankList;
    }
};

}  // namespace qxw
