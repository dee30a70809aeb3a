#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/TableView.h>
#include <px/ui/View.h>

namespace qxw {

// The passed page and the step-3 introduction: the real-name header over a read-only table of
// the masked name and ID number; the page may set a footer (its buttons).
class QXWalletRealNameResultSuccessedView : public px::ui::View,
                                            public px::ui::TableViewDataSource,
                                            public px::ui::TableViewDelegateHeightForRow {
    PX_CLASS("QXWalletRealNameResultSuccessedView")
    static void registerClass();
    static std::shared_ptr<QXWalletRealNameResultSuccessedView> createWithFrame(const px::ui::Rect& frame);
    static std::shared_ptr<QXWalletRealNameResultSuccessedView> createWithFrameTitleSubTitle(
        const px::ui::Rect& frame, const px::String& title, const px::String& subTitle);
    void initSubViews();
    void setTabviewFooterView(const px::ui::ViewRef& view);

    // The name with its first character as "*"; "" for an empty name.
    static px::String maskedName(const px::String& name);
    // The first and last 4 characters around "*"; "" for fewer than 9 characters.
    static px::String maskedIdentity(const px::String& code);

    px::ui::TableViewRef tableView() const { return tableView_; }
    px::String result_title, result_subTitle;

    long tableViewNumberOfRowsInSection(const px::ui::TableViewRef& tv, long section) override;
    px::ui::TableViewCellRef tableViewCellForRowAtIndexPath(const px::ui::TableViewRef& tv,
                                                            const px::ui::IndexPath& ip) override;
    double tableViewHeightForRowAtIndexPath(const px::ui::TableViewRef& tv, const px::ui::IndexPath& ip) override;

protected:
    QXWalletRealNameResultSuccessedView() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::TableViewRef tableView_;
};

}  // namespace qxw
