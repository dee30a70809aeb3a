#pragma once
#include <memory>
#include <px/dispatch/Timer.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/AlertView.h>
#include <px/ui/Button.h>
#include <px/ui/Label.h>
#include <px/ui/TableView.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/Controllers/Public/Result/QXWTResultViewModel.h"
#include "safepay/UI/Views/Result/QXWalletPaymentResultFooterView.h"
#include "safepay/UI/Views/Result/QXWalletPaymentResultHeaderView.h"
#include "safepay/UI/Views/Result/TulvanWalletCashBackDialogView.h"

namespace qxw {

// User defaults: the file name (in Documents) of the cached cash-back picture.
inline constexpr const char* kQXWalletCashBackImageNameKey = "cashBackDialogHeaderImageName";
// The tag of the Touch ID hint alert.
inline constexpr long kQXWalletFingerprintHintAlertTag = 8003;

// The closing page of a payment, withdrawal, recharge, transfer, B-scan-C payment or card binding:
// icon, title, amount and amount rows, an optional fingerprint offer and coupon strip, and a
// cash-back pop-up. Its one way out is the complete button, which hands the result back to the
// pay logic and the host.
class QXWalletPaymentResultViewController
    : public QXWalletBaseViewController,
      public px::ui::TableViewDataSource,
      public px::ui::TableViewDataSourceNumberOfSections,
      public px::ui::TableViewDelegateHeightForRow,
      public px::ui::TableViewDelegateHeightForHeader,
      public px::ui::TableViewDelegateViewForHeader,
      public QXWalletPaymentResultFooterViewDelegate_didClickedOpenFingerPrintOpenButton,
      public QXWalletPaymentResultFooterViewDelegate_didClickedOpenFingerPrintAgreement,
      public QXWalletPaymentResultFooterViewDelegate_didClickedCompleteButton,
      public TulvanWalletCashBackDialogViewDelegate_didSaveBalance,
      public px::ui::AlertViewDelegateDidDismiss {
    PX_CLASS("QXWalletPaymentResultViewController")
    static std::shared_ptr<QXWalletPaymentResultViewController> createWithVM(
        const std::shared_ptr<QXWTResultViewModel>& viewModel);
    static void registerClass();
    virtual void initWithVM(const std::shared_ptr<QXWTResultViewModel>& viewModel);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Leaves the page: B-scan-C host callback, fingerprint consent, then goBack.
    void didClickedCompleteButton(const px::ObjectRef& sender) override;
    // Hands the result on: withdraw notification, trade list, pay success or the binder's callback.
    void goBack(const px::Value& sender) override;

    // Table.
    long numberOfSectionsInTableView(const px::ui::TableViewRef& tv) override;
    long tableViewNumberOfRowsInSection(const px::ui::TableViewRef& tv, long section) override;
    px::ui::TableViewCellRef tableViewCellForRowAtIndexPath(const px::ui::TableViewRef& tv,
                                                            const px::ui::IndexPath& ip) override;
    double tableViewHeightForRowAtIndexPath(const px::ui::TableViewRef& tv, const px::ui::IndexPath& ip) override;
    double tableViewHeightForHeaderInSection(const px::ui::TableViewRef& tv, long section) override;
    px::ui::ViewRef tableViewViewForHeaderInSection(const px::ui::TableViewRef& tv, long section) override;

    // Footer and pop-up.
    void didClickedOpenFingerPrintOpenButton(const px::Value& sender) override;
    void didClickedOpenFingerPrintAgreement(const px::Value& sender) override;
    void didSaveBalance(const px::ObjectRef& sender) override;
    void alertViewDidDismissWithButtonIndex(const px::ui::AlertViewRef& alertView, long buttonIndex) override;
    void autoDismissFingerprintAlert(const px::dispatch::TimerRef& timer);

    std::shared_ptr<QXWTResultViewModel> viewModel() const { return viewModel_; }
    px::ui::TableViewRef mainTableView() const { return mainTableView_; }
    std::shared_ptr<QXWalletPaymentResultHeaderView> headerView() const { return headerView_; }
    std::shared_ptr<QXWalletPaymentResultFooterView> footerView() const { return footerView_; }
    std::shared_ptr<TulvanWalletCashBackDialogView> cashBackDialogView() const { return cashBackDialogView_; }
    px::ui::LabelRef resultTitleLabel() const { return headerView_ ? headerView_->resultTitleLabel() : nullptr; }
    px::ui::ButtonRef completeButton() const { return footerView_ ? footerView_->completeButton() : nullptr; }
    bool bscHasNotified() const { return bscHasNotified_; }

protected:
    QXWalletPaymentResultViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::shared_ptr<QXWalletPaymentResultFooterView> makeFooterView();
    void offerFingerprintOrHint();
    void showFingerprintHint();
    void countFingerprintHint(const px::ui::AlertViewRef& alert);
    void prepareCashBackDialog();
    void downloadCashBackImage(const px::String& url);

    std::shared_ptr<QXWTResultViewModel> viewModel_;
    px::ui::TableViewRef mainTableView_;
    std::shared_ptr<QXWalletPaymentResultHeaderView> headerView_;
    std::shared_ptr<QXWalletPaymentResultFooterView> footerView_;
    std::shared_ptr<TulvanWalletCashBackDialogView> cashBackDialogView_;
    bool cashBackShown_ = false;
    bool bscHasNotified_ = false;
    bool reportedPaySuccess_ = false;
    px::dispatch::TimerRef fingerprintAlertTimer_;
    std::weak_ptr<px::ui::AlertView> fingerprintAlert_;  // the hint not yet counted
};

}  // namespace qxw
