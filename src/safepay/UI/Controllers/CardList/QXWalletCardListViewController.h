/*
 * Declares the card list screen as its own table data source, table delegate and alert delegate,
 * driven by one view model that is set during init. Instances come from create or
 * createWithViewModel, as the constructor is protected and a bare object would have no view model.
 * Several of its views are made only for some flows, so their accessors can return null.
 */
#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/AlertView.h>
#include <px/ui/Label.h>
#include <px/ui/TableView.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/Controllers/CardList/QXWalletPayCardListViewModel.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewControllerDelegate.h"

namespace qxw {

class QXWalletPayAmountHeadView;
class QXWalletProgressBarView;

// The list of the user's bound cards (and the row for a new card) from which a pay, add-card,
// password-reset, card-verification or real-name flow goes on. It draws what its view model
// answers and hands every tap to it; around the list: the real-name step bar, the prompt strip,
// the order's amount header with its discount button, the skip link and the log-out button.
class QXWalletCardListViewController : public QXWalletBaseViewController,
                                       public px::ui::TableViewDataSource,
                                       public px::ui::TableViewDelegateHeightForRow,
                                       public px::ui::TableViewDelegateHeightForHeader,
                                       public px::ui::TableViewDelegateViewForHeader,
                                       public px::ui::TableViewDelegateDidSelectRow,
                                       public px::ui::AlertViewDelegateDidDismiss,
                                       public QXWalletCompositePayViewControllerDelegate {
    PX_CLASS("QXWalletCardListViewController")
    static std::shared_ptr<QXWalletCardListViewController> create();
    // For flows that bring their own model, such as the real-name or verify-card list; create
    // falls back to the plain pay list.
    static std::shared_ptr<QXWalletCardListViewController> createWithViewModel(
        const std::shared_ptr<QXWalletPayCardListViewModel>& viewModel);
    static void registerClass();
    void init() override;
    // Has to run before the view is loaded, since loadView chooses its bars by asking the model.
    virtual void initWithViewModel(const std::shared_ptr<QXWalletPayCardListViewModel>& viewModel);

    // Marks the alert put up by goBack so that the dismiss handler reacts to that one only.
    static constexpr long kGiveUpAlertTag = 99999;

    // Returns the same object as viewModel().
    const std::shared_ptr<QXWalletPayCardListViewModel>& cardListViewModel() const { return viewModel_; }
    const std::shared_ptr<QXWalletPayCardListViewModel>& viewModel() const { return viewModel_; }
    px::ui::TableViewRef selectTableView() const { return selectTableView_; }
    // Null in the real-name and verify-card flows, which have no strip; the same holds for
    // propmtLabel().
    px::ui::ViewRef propmtView() const { return propmtView_; }
    px::ui::LabelRef propmtLabel() const { return propmtLabel_; }
    std::shared_ptr<QXWalletPayAmountHeadView> payAmountHeadView() const { return payAmountHeadView_; }
    std::shared_ptr<QXWalletProgressBarView> progressBarView() const { return progressBarView_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // Either leaves the screen or, when the model needs a tip, only puts up the alert and returns.
    void goBack(const px::Value& sender) override;
    void rightItemClick(const px::Value& sender) override;
    // Answers the sheet that rightItemClick shows.
    void actionSheetClickedButtonAtIndex(const px::ui::ActionSheetRef& sheet, long buttonIndex) override;
    void handleClose(const px::ObjectRef& sender);
    void handleCoupon(const px::ObjectRef& sender);
    void compositePayViewControllerSelectMethods(const std::shared_ptr<QXWalletCompositePayViewController>& controller,
                                                 const std::shared_ptr<QXWalletMethodsOfPayItem>& methods) override;
    void alertViewDidDismissWithButtonIndex(const px::ui::AlertViewRef& alertView, long buttonIndex) override;

    long tableViewNumberOfRowsInSection(const px::ui::TableViewRef& tv, long section) override;
    px::ui::TableViewCellRef tableViewCellForRowAtIndexPath(const px::ui::TableViewRef& tv,
                                                            const px::ui::IndexPath& ip) override;
    double tableViewHeightForRowAtIndexPath(const px::ui::TableViewRef& tv, const px::ui::IndexPath& ip) override;
    double tableViewHeightForHeaderInSection(const px::ui::TableViewRef& tv, long section) override;
    px::ui::ViewRef tableViewViewForHeaderInSection(const px::ui::TableViewRef& tv, long section) override;
    void tableViewDidSelectRowAtIndexPath(const px::ui::TableViewRef& tv, const px::ui::IndexPath& ip) override;

protected:
    QXWalletCardListViewController() = default;
    // Lets the px::ui creation helpers reach the protected constructor.
    friend struct px::ui::UiAccess;

private:
    // Needs an owning shared_ptr, so it must not be called from the constructor. The cast holds
    // because the object is at least of this class.
    std::shared_ptr<QXWalletCardListViewController> selfRef() {
        return std::static_pointer_cast<QXWalletCardListViewController>(shared_from_this());
    }

    // Shared because callbacks outlive single calls; not null once init has run.
    std::shared_ptr<QXWalletPayCardListViewModel> viewModel_;
    px::ui::TableViewRef selectTableView_;
    px::ui::ViewRef propmtView_;
    px::ui::LabelRef propmtLabel_;
    // The header most recently handed to the table, null until the table first asks for one with
    // amounts to show.
    std::shared_ptr<QXWalletPayAmountHeadView> payAmountHeadView_;
    // Set only when the model wants progress shown and the factory returns a bar.
    std::shared_ptr<QXWalletProgressBarView> progressBarView_;
};

}  // namespace qxw
