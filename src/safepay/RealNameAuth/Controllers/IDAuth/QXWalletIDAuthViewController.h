#pragma once
#include <functional>
#include <memory>
#include <px/base/Error.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/AlertView.h>
#include <px/ui/Button.h>
#include <px/ui/TableView.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "commonui/UI/Views/QXWalletInputCell/QXWalletInputCell.h"
#include "safepay/RealNameAuth/Controllers/IDAuth/QXWalletIDAuthViewModel.h"
#include "safepay/UI/Views/ProgressBar/QXWalletProgressBarView.h"

namespace qxw {

// Alert tags of the identity check's outcomes.
inline constexpr long kQXWalletIDAuthInfoAlertTag = 81041;     // one button
inline constexpr long kQXWalletIDAuthConfirmAlertTag = 81042;  // 5126: keep the number anyway
inline constexpr long kQXWalletIDAuthMoreAlertTag = 81043;     // 5131, 5133, 5135, 5137: know more
inline constexpr long kQXWalletIDAuthServiceAlertTag = 81044;  // 5136: call the service desk

// Step 1 of the real-name flow: the user confirms or enters their name and ID number and the
// server checks the pair; the repair data decides what is prefilled and locked. The outcome goes
// to the finished callback: (YES, nil) passed, (NO, error 5126) the user keeps a number the
// server could not confirm.
class QXWalletIDAuthViewController : public QXWalletBaseViewController,
                                     public px::ui::TableViewDataSource,
                                     public px::ui::TableViewDataSourceNumberOfSections,
                                     public px::ui::TableViewDelegateHeightForRow,
                                     public px::ui::TableViewDelegateHeightForFooter,
                                     public px::ui::TableViewDelegateViewForFooter,
                                     public QXWalletInputCellDelegate,
                                     public QXWalletInputCellDelegate_beginInputByCell,
                                     public QXWalletInputCellDelegate_endInputByCell,
                                     public QXWalletInputCellDelegate_clearInputByCell,
                                     public QXWalletInputCellDelegate_textFieldShouldReturn,
                                     public QXWalletInputCellDelegate_textDidChangedOldNew,
                                     public px::ui::AlertViewDelegateClickedButton {
    PX_CLASS("QXWalletIDAuthViewController")
    using FinishedBlock = std::function<void(bool passed, const px::ErrorRef& error)>;
    static std::shared_ptr<QXWalletIDAuthViewController> createWithUserModelFinishedBlock(
        const QXWalletAuthUserModelRef& user, FinishedBlock block);
    static void registerClass();
    virtual void initWithUserModelFinishedBlock(const QXWalletAuthUserModelRef& user, FinishedBlock block);

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void goBack(const px::Value& sender) override;

    QXWalletIDAuthViewModelRef viewModel() const { return viewModel_; }
    px::ui::TableViewRef tableView() const { return tableView_; }
    px::ui::ButtonRef confirmButton() const { return confirmButton_; }
    QXWalletProgressBarViewRef progress() const { return progress_; }
    QXWalletInputCellRef nameCell() const { return nameCell_; }
    QXWalletInputCellRef identityCell() const { return identityCell_; }
    const px::String& retMsg() const { return retMsg_; }

    void clickNextButton(const px::ObjectRef& sender);
    void hideKeyBoard();

    // Table.
    long numberOfSectionsInTableView(const px::ui::TableViewRef& tv) override;
    long tableViewNumberOfRowsInSection(const px::ui::TableViewRef& tv, long section) override;
    px::ui::TableViewCellRef tableViewCellForRowAtIndexPath(const px::ui::TableViewRef& tv,
                                                            const px::ui::IndexPath& ip) override;
    double tableViewHeightForRowAtIndexPath(const px::ui::TableViewRef& tv, const px::ui::IndexPath& ip) override;
    double tableViewHeightForFooterInSection(const px::ui::TableViewRef& tv, long section) override;
    px::ui::ViewRef tableViewViewForFooterInSection(const px::ui::TableViewRef& tv, long section) override;
    // Cells.
    void completeInputByCell(const QXWalletInputCellRef& cell) override;
    void inCompleteInputByCell(const QXWalletInputCellRef& cell) override;
    void beginInputByCell(const QXWalletInputCellRef& cell) override;
    void endInputByCell(const QXWalletInputCellRef& cell) override;
    void clearInputByCell(const QXWalletInputCellRef& cell) override;
    bool textFieldShouldReturn(const QXWalletInputCellRef& cell) override;
    void textDidChangedOldNew(const QXWalletInputCellRef& cell, const px::String& oldText,
                              const px::String& newText) override;
    void alertViewClickedButtonAtIndex(const px::ui::AlertViewRef& alertView, long buttonIndex) override;

protected:
    QXWalletIDAuthViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::shared_ptr<QXWalletIDAuthViewController> selfRef() {
        return std::static_pointer_cast<QXWalletIDAuthViewController>(shared_from_this());
    }
    bool nameComplete() const;
    bool identityComplete() const;
    void refreshButton();
    void refreshAccessory(const QXWalletInputCellRef& cell);
    void focusAgain();
    void handleCheckResult(long long code, const px::String& msg, const px::ErrorRef& error);
    void showAlert(long tag, const px::String& title, const px::String& message, const px::String& cancel,
                   const px::String& other);
    void writeBackInput();
    void openKnowMore();
    void callServiceDesk();

    QXWalletIDAuthViewModelRef viewModel_;
    FinishedBlock block_;
    px::ui::TableViewRef tableView_;
    px::ui::ButtonRef confirmButton_;
    QXWalletProgressBarViewRef progress_;
    QXWalletInputCellRef nameCell_, identityCell_;
    px::String retMsg_;
    px::ui::Size viewContentSize_, keyboardContentSize_;
    std::weak_ptr<px::ui::AlertView> lastAlert_;
};

}  // namespace qxw
