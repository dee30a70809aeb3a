#pragma once
#include <memory>
#include <vector>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/Label.h>
#include <px/ui/ScrollView.h>
#include <px/ui/TableView.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/Controllers/SchemePay/QXInfoModelLayout.h"

namespace qxw {

// The page of an order's information: a title block (the subclass's), the rows in a table, one
// action button 20 points below them and a product label at the bottom, in a scroll view that
// always bounces vertically. Subclasses build their views in customeViews and set their layout
// values in customLayoutValues (each calls the base first), then give the rows to
// reloadWithContentLayouts.
class QXInfoBaseViewoController : public QXWalletBaseViewController,
                                  public px::ui::TableViewDataSource,
                                  public px::ui::TableViewDelegateHeightForRow,
                                  public px::ui::TableViewDelegateHeightForHeader,
                                  public px::ui::TableViewDelegateHeightForFooter,
                                  public px::ui::TableViewDelegateViewForHeader,
                                  public px::ui::TableViewDelegateViewForFooter {
    PX_CLASS("QXInfoBaseViewoController")
    static void registerClass();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    // Subclass hooks, run from viewDidLoad in this order.
    virtual void customeViews();
    virtual void customLayoutValues();
    // Takes the rows, works the content height out, lays out and reloads the table.
    void reloadWithContentLayouts(const std::vector<QXInfoModelLayoutRef>& layouts);
    void reloadWithContentLayouts(const px::Array& layouts);
    // Places the title block, the table, its top line, the button and the product label.
    virtual void layoutContent();

    px::ui::ScrollViewRef contentView() const { return contentView_; }
    px::ui::ViewRef titleView() const { return titleView_; }
    void setTitleView(const px::ui::ViewRef& v) { titleView_ = v; }
    px::ui::TableViewRef contentTable() const { return contentTable_; }
    px::ui::ButtonRef actionButton() const { return actionButton_; }
    px::ui::LabelRef productLabel() const { return productLabel_; }
    px::ui::ViewRef tableLine() const { return tableLine_; }
    const std::vector<QXInfoModelLayoutRef>& allLayouts() const { return allLayouts_; }

    double titleHeight = 0;
    double contentHeight = 0;
    double bottomHeight = 0;
    double buttonHeight = 0;
    double sectionHeaderHeight = 0;
    double sectionFooterHeight = 0;

    // The table's data source and delegate.
    long tableViewNumberOfRowsInSection(const px::ui::TableViewRef& tv, long section) override;
    px::ui::TableViewCellRef tableViewCellForRowAtIndexPath(const px::ui::TableViewRef& tv,
                                                            const px::ui::IndexPath& ip) override;
    double tableViewHeightForRowAtIndexPath(const px::ui::TableViewRef& tv, const px::ui::IndexPath& ip) override;
    double tableViewHeightForHeaderInSection(const px::ui::TableViewRef& tv, long section) override;
    double tableViewHeightForFooterInSection(const px::ui::TableViewRef& tv, long section) override;
    px::ui::ViewRef tableViewViewForHeaderInSection(const px::ui::TableViewRef& tv, long section) override;
    px::ui::ViewRef tableViewViewForFooterInSection(const px::ui::TableViewRef& tv, long section) override;

protected:
    QXInfoBaseViewoController() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::ScrollViewRef contentView_;
    px::ui::ViewRef titleView_;
    px::ui::TableViewRef contentTable_;
    px::ui::ButtonRef actionButton_;
    px::ui::LabelRef productLabel_;
    px::ui::ViewRef tableLine_;
    std::vector<QXInfoModelLayoutRef> allLayouts_;
};

}  // namespace qxw
