#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/AlertView.h>
#include <px/ui/Button.h>
#include <px/ui/Label.h>
#include <px/ui/TableView.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewControllerDelegate.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewModel.h"

namespace qxw {

class QXWalletCompositeTableViewCell;

// The screen "选择支付方式": the user combines bound cards, a new card, the balance, the credit
// product and the order's discounts, sees the amount still to pay and confirms. The rules are
// the view model's; the screen builds the views, turns taps into view-model calls, shows
// toasts and the give-up alert and starts the server's amount calculation.
class QXWalletCompositePayViewController
    : public QXWalletBaseViewController,
      public QXWalletCompositePayViewModelDelegate_compositePayViewControllerWithSelectMethods,
      public px::ui::TableViewDataSource,
      public px::ui::TableViewDataSourceNumberOfSections,
      public px::ui::TableViewDelegateHeightForRow,
      public px::ui::TableViewDelegateHeightForHeader,
      public px::ui::TableViewDelegateViewForHeader,
      public px::ui::TableViewDelegateDidSelectRow,
      public px::ui::AlertViewDelegateClickedButton {
    PX_CLASS("QXWalletCompositePayViewController")
    static std::shared_ptr<QXWalletCompositePayViewController> create();
    static void registerClass();
    void init() override;

    // The opener told of the confirmed choice (QXWalletCompositePayViewControllerDelegate, sent
    // only when it answers it).
    px::ObjectRef delegate() const { return delegate_.lock(); }
    void setDelegate(const px::ObjectRef& d) { delegate_ = d; }
    const std::shared_ptr<QXWalletCompositePayViewModel>& viewModel() const { return viewModel_; }
    px::ui::TableViewRef selectTableView() const { return selectTableView_; }
    px::ui::ButtonRef sureButton() const { return sureButton_; }
    px::ui::LabelRef paymentAmountLabel() const { return paymentAmountLabel_; }
    px::ui::ViewRef bottomView() const { return bottomView_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void goBack(const px::Value& sender) override;
    void rightItemClick(const px::Value& sender) override;
    void actionSheetClickedButtonAtIndex(const px::ui::ActionSheetRef& actionSheet, long buttonIndex) override;
    void alertViewClickedButtonAtIndex(const px::ui::AlertViewRef& alertView, long buttonIndex) override;

    void initView();
    void createBottomView();
    void setPaymentAmountLabelText();
    void resetbottomButtonStatus();
    void sureHandle(const px::ObjectRef& sender);
    void doCalMoneyRequest();

    // The view model's confirmed choice, handed to this screen's delegate.
    void compositePayViewControllerWithSelectMethods(const std::shared_ptr<QXWalletMethodsOfPayItem>& item) override;

    long numberOfSectionsInTableView(const px::ui::TableViewRef& tv) override;
    long tableViewNumberOfRowsInSection(const px::ui::TableViewRef& tv, long section) override;
    px::ui::TableViewCellRef tableViewCellForRowAtIndexPath(const px::ui::TableViewRef& tv,
                                                            const px::ui::IndexPath& ip) override;
    double tableViewHeightForRowAtIndexPath(const px::ui::TableViewRef& tv, const px::ui::IndexPath& ip) override;
    double tableViewHeightForHeaderInSection(const px::ui::TableViewRef& tv, long section) override;
    px::ui::ViewRef tableViewViewForHeaderInSection(const px::ui::TableViewRef& tv, long section) override;
    void tableViewDidSelectRowAtIndexPath(const px::ui::TableViewRef& tv, const px::ui::IndexPath& ip) override;

    void createCardTableViewCell(const std::shared_ptr<QXWalletCompositeTableViewCell>& cell,
                                 const px::ui::IndexPath& ip);
    void createBalanceTableViewCell(const std::shared_ptr<QXWalletCompositeTableViewCell>& cell,
                                    const px::ui::IndexPath& ip);
    void createDiscountTableViewCell(const std::shared_ptr<QXWalletCompositeTableViewCell>& cell,
                                     const px::ui::IndexPath& ip);
    void cardTableViewDidSelectRowAtIndexPath(const px::ui::IndexPath& ip);
    void balanceAndLunaroTableViewDidSelectRowAtIndexPath(const px::ui::IndexPath& ip);
    void couponTableViewDidSelectRowAtIndexPath(const px::ui::IndexPath& ip);

    // The tag of the give-up alert.
    static constexpr long kGiveUpAlertTag = 9999;

protected:
    QXWalletCompositePayViewController() = default;
    friend struct px::ui::UiAccess;

private:
    void reloadTable();
    // The rows lie between the navigation bar and the bottom panel.
    void layoutRowsBelowTheBar();
    px::ui::ViewRef hudHostView();

    std::weak_ptr<px::Object> delegate_;
    std::shared_ptr<QXWalletCompositePayViewModel> viewModel_;
    px::ui::TableViewRef selectTableView_;
    px::ui::ButtonRef sureButton_;
    px::ui::LabelRef paymentAmountLabel_;
    px::ui::ViewRef bottomView_, overflowLine_;
    std::weak_ptr<px::ui::AlertView> alert_;
};

}  // namespace qxw
