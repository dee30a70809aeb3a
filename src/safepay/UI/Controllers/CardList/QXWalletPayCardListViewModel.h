#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Color.h>
#include <px/ui/View.h>
#include <px/ui/ViewController.h>

#include "safepay/UI/ViewModel/QXWalletPayBaseViewModel.h"

namespace qxw {

class QXWalletCardInfo;
class QXWalletMethodsOfPayItem;

// The card list of a pay, add-card or password flow: one row per card of the pay item's
// bindCardArray, then, when shown, the row for a new card. It answers every text, colour and
// flag the list screen shows, and decides what a tapped row leads to. Main thread only; every
// answer is computed afresh from the pay item, the current user info and the pay main manager.
class QXWalletPayCardListViewModel : public QXWalletPayBaseViewModel {
    PX_CLASS("QXWalletPayCardListViewModel")
    using TextCallback = std::function<void(const px::String& text)>;
    static std::shared_ptr<QXWalletPayCardListViewModel> create();
    static void registerClass();

    int32_t cardInfoType = 0;
    std::shared_ptr<QXWalletMethodsOfPayItem> payItem;

    // ---- the whole list ---------------------------------------------------------------------------
    virtual px::String getTitleText();
    virtual px::String getPropmtText();
    virtual px::ui::ViewRef generateTableHeaderView() { return nullptr; }
    bool isShowRightButton();
    bool isShowCloseButton() { return cardInfoType != 4; }
    bool isShowPayAmountView() { return cardInfoType == 2 || cardInfoType == 3; }
    bool isNeedTip() { return isShowPayAmountView(); }
    virtual bool shouldShowProgress() { return false; }
    virtual bool isRealNameAuth() { return false; }
    virtual bool isVerifyCardElement() { return false; }
    virtual bool isBlockCancel() { return false; }
    virtual bool shouldShowSkip() { return false; }
    virtual void handleSkip(const px::ObjectRef& sender) { (void)sender; }
    virtual unsigned long numberOfRowsInSection(long section);

    // ---- rows ---------------------------------------------------------------------------------------
    virtual unsigned long currentBindCardListCount();
    virtual std::shared_ptr<QXWalletCardInfo> currentCardInfoItemByRow(unsigned long row);
    bool currentCellIsAddCardCell(unsigned long row) { return row >= currentBindCardListCount(); }
    virtual bool isShowAddCardCell();
    virtual bool addCardCellIsAvailable();
    // Some card of the current user info (not of the pay item) can serve the flow.
    bool isHaveAvailableCard();
    bool currentCellIsAvailable(unsigned long row);
    px::String getCellTitleText(unsigned long row);
    px::String getDescriptionText(unsigned long row);
    px::String getTailImageName(unsigned long) { return "tulvan_wallet_new_more@3x"; }
    px::String getHeaderImageName(unsigned long) { return "tulvan_wallet_new_addCard@3x"; }
    px::String getHeaderImageUrl(unsigned long row);
    bool getHeadIsGray(unsigned long row) { return !currentCellIsAvailable(row); }
    px::ui::ColorRef getTitleColor(unsigned long row);
    px::ui::ColorRef getDescriptionColor(unsigned long row);
    bool showFullScreenLine(unsigned long row);

    // ---- actions ------------------------------------------------------------------------------------
    // What a tapped row leads to; callback (required) gets a text to show, or nothing is called
    // when a screen opens.
    virtual void didSelectCardRowWithCallBackWithVC(unsigned long row, TextCallback callback,
                                                    const px::ui::ViewControllerRef& vc);
    // Kind 4: reloads the cards that can reset the password; callback gets nil or a text.
    void updateBankCardArrayForFindPwdWithCallBack(TextCallback callback);
    void cancelFindPwdBankListRequest();
    void setDataPayItem(const std::shared_ptr<QXWalletMethodsOfPayItem>& item) { payItem = item; }

protected:
    QXWalletPayCardListViewModel() = default;
    // The kind part of a card's title: the bank name and the card type.
    virtual px::String cardKindText(const std::shared_ptr<QXWalletCardInfo>& card);
};

using QXWalletPayCardListViewModelRef = std::shared_ptr<QXWalletPayCardListViewModel>;

// The card list from which the host's verify-card flow picks the card to verify.
class QXWalletPayCardListViewModelVerifyCard : public QXWalletPayCardListViewModel {
    PX_CLASS("QXWalletPayCardListViewModelVerifyCard")
    static std::shared_ptr<QXWalletPayCardListViewModelVerifyCard> create();
    static void registerClass();

    px::String getTitleText() override { return "校验银行卡"; }
    px::String getPropmtText() override { return px::String(); }
    px::ui::ViewRef generateTableHeaderView() override;
    bool isVerifyCardElement() override { return true; }
    bool isBlockCancel() override { return true; }
    unsigned long numberOfRowsInSection(long section) override;
    void didSelectCardRowWithCallBackWithVC(unsigned long row, TextCallback callback,
                                            const px::ui::ViewControllerRef& vc) override;

protected:
    QXWalletPayCardListViewModelVerifyCard() = default;
    px::String cardKindText(const std::shared_ptr<QXWalletCardInfo>& card) override;
};

}  // namespace qxw
