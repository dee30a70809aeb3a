#pragma once
#include <memory>
#include <vector>

#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Image.h>
#include <px/ui/ImageView.h>
#include <px/ui/TableView.h>
#include <px/ui/View.h>

#include "commonui/UI/Views/QXPopoverView/QXPopoverCellInfo.h"

namespace qxw {

class QXPopoverView;
using QXPopoverViewRef = std::shared_ptr<QXPopoverView>;

// The popover's delegate: every question is optional.
class QXPopoverViewDelegate_numberOfRowsInPopoverView {
public:
    virtual ~QXPopoverViewDelegate_numberOfRowsInPopoverView() = default;
    virtual long numberOfRowsInPopoverView(const QXPopoverViewRef& popoverView) = 0;
};
class QXPopoverViewDelegate_popoverViewCellInfoForRowAtIndex {
public:
    virtual ~QXPopoverViewDelegate_popoverViewCellInfoForRowAtIndex() = default;
    virtual QXPopoverCellInfoRef popoverViewCellInfoForRowAtIndex(const QXPopoverViewRef& popoverView, long index) = 0;
};
class QXPopoverViewDelegate_popoverViewDidSelectRowAtIndex {
public:
    virtual ~QXPopoverViewDelegate_popoverViewDidSelectRowAtIndex() = default;
    virtual void popoverViewDidSelectRowAtIndex(const QXPopoverViewRef& popoverView, long index) = 0;
};

// Icon styles of the popover's rows.
enum QXPopoverViewStyle : unsigned long {
    QXPopoverViewStyleBundleIcon = 0,  // the bundle image named by iconName
    QXPopoverViewStyleNoIcon = 1,
    QXPopoverViewStyleUrlIcon = 2,  // downloaded from iconUrl (http and https only)
};

// A drop-down menu growing out of its top-right corner, as under a navigation-bar button: a
// stretched bubble image behind a table of 45-point rows. At most four rows show; from five
// rows on the table scrolls. Starts hidden; show and hide animate alpha and scale, and hiding
// takes the view out of its superview.
class QXPopoverView : public px::ui::View,
                      public px::ui::TableViewDataSource,
                      public px::ui::TableViewDelegateHeightForRow,
                      public px::ui::TableViewDelegateDidSelectRow,
                      public px::ui::TableViewDelegateWillDisplayCell {
    PX_CLASS("QXPopoverView")
    static QXPopoverViewRef createWithFrameStyle(const px::ui::Rect& frame, unsigned long style);
    static QXPopoverViewRef createWithFrame(const px::ui::Rect& frame);  // style 0
    static QXPopoverViewRef createWithStyle(unsigned long style);        // an empty frame
    virtual void initWithFrameStyle(const px::ui::Rect& frame, unsigned long style);
    ~QXPopoverView() override;

    // Asks the delegate again and resizes to the rows (at most four shown).
    void reloadData();
    void showWithAnimationDuartion(double seconds);
    void hideWithAnimationDuartion(double seconds);

    std::shared_ptr<px::Object> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<px::Object>& d) { delegate_ = d; }
    unsigned long viewStyle() const { return viewStyle_; }
    void setViewStyle(unsigned long s) { viewStyle_ = s; }
    bool isHidden() const { return isHidden_; }
    const std::vector<QXPopoverCellInfoRef>& items() const { return items_; }
    px::ui::ImageRef backgroundImage() const { return backgroundImage_; }
    px::ui::ImageViewRef backgroundImageView() const { return backgroundImageView_; }
    px::ui::TableViewRef tableView() const { return tableView_; }

    // The table's data source and delegate.
    long tableViewNumberOfRowsInSection(const px::ui::TableViewRef& tv, long section) override;
    px::ui::TableViewCellRef tableViewCellForRowAtIndexPath(const px::ui::TableViewRef& tv,
                                                            const px::ui::IndexPath& ip) override;
    double tableViewHeightForRowAtIndexPath(const px::ui::TableViewRef& tv, const px::ui::IndexPath& ip) override;
    void tableViewDidSelectRowAtIndexPath(const px::ui::TableViewRef& tv, const px::ui::IndexPath& ip) override;
    void tableViewWillDisplayCellForRowAtIndexPath(const px::ui::TableViewRef& tv, const px::ui::TableViewCellRef& cell,
                                                   const px::ui::IndexPath& ip) override;

protected:
    QXPopoverView() = default;
    friend struct px::ui::UiAccess;
    virtual void initView();

private:
    std::weak_ptr<px::Object> delegate_;
    unsigned long viewStyle_ = QXPopoverViewStyleBundleIcon;
    bool isHidden_ = true;
    std::vector<QXPopoverCellInfoRef> items_;
    px::ui::ImageRef backgroundImage_;
    px::ui::ImageViewRef backgroundImageView_;
    px::ui::TableViewRef tableView_;
};

}  // namespace qxw
