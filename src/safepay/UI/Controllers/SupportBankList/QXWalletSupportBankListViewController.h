/*
 * Declares a page that is data source and delegate of its own table and leaves the choice of what
 * to list to a view model. init() makes the view model, loadView() the buttons and the table, and
 * viewDidLoad() starts the query whose answer opens a tab. Callers set up the view model between
 * the first two steps.
 */
#pragma once
#include <memory>
#include <px/ui/Button.h>
#include <px/ui/TableView.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/Controllers/SupportBankList/QXWalletSupportBankListViewModel.h"

namespace qxw {

// The supported bank list on two tabs, credit and debit cards. Browse mode ("支持银行") only
// lists; pick mode ("所属银行", the view model has a pick callback) hands a tapped bank's code
// back and closes.
class QXWalletSupportBankListViewController : public QXWalletBaseViewController,
                                              public px::ui::TableViewDataSource,
                                              public px::ui::TableViewDelegateHeightForRow,
                                              public px::ui::TableViewDelegateDidSelectRow {
    PX_CLASS("QXWalletSupportBankListViewController")
    static std::shared_ptr<QXWalletSupportBankListViewController> create();
    static void registerClass();
    void init() override;

    // Available once init() has run; callers put the request type and the pick callback here.
    const std::shared_ptr<QXWalletSupportBankListViewModel>& viewModel() const { return viewModel_; }
    // This and the two buttons below are null until loadView() has run.
    px::ui::TableViewRef tableView() const { return tableView_; }
    px::ui::ButtonRef creditButton() const { return creditButton_; }
    px::ui::ButtonRef savingButton() const { return savingButton_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    // Needs a loaded view, as its answer touches both tabs.
    void queryBankList();
    void reloadAllViews();
    // The sender is ignored, so these two can also be called from code, as the query's answer
    // does.
    void clickSwitchToCredit(const px::ObjectRef& sender);
    void clickSwitchToSavingCard(const px::ObjectRef& sender);
    void configCellAtIndexPath(const std::shared_ptr<px::ui::TableViewCell>& cell, const px::ui::IndexPath& ip);

    long tableViewNumberOfRowsInSection(const px::ui::TableViewRef& tv, long section) override;
    px::ui::TableViewCellRef tableViewCellForRowAtIndexPath(const px::ui::TableViewRef& tv,
                                                            const px::ui::IndexPath& ip) override;
    double tableViewHeightForRowAtIndexPath(const px::ui::TableViewRef& tv, const px::ui::IndexPath& ip) override;
    void tableViewDidSelectRowAtIndexPath(const px::ui::TableViewRef& tv, const px::ui::IndexPath& ip) override;

protected:
    QXWalletSupportBankListViewController() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::ButtonRef makeTab(const px::String& title, const px::ui::Rect& frame);
    // Takes 1 for credit; every other value means debit.
    void chooseTab(int32_t type);

    std::shared_ptr<QXWalletSupportBankListViewModel> viewModel_;
    px::ui::TableViewRef tableView_;
    px::ui::ButtonRef creditButton_, savingButton_;
};

}  // namespace qxw
