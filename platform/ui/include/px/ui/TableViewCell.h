#pragma once
#include <memory>

#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace px::ui {

class TableViewCell;
using TableViewCellRef = std::shared_ptr<TableViewCell>;

enum class TableViewCellStyle { Default = 0, Value1 = 1, Value2 = 2, Subtitle = 3 };
enum class TableViewCellAccessoryType {
    None = 0,
    DisclosureIndicator = 1,
    DetailDisclosureButton = 2,
    Checkmark = 3,
    DetailButton = 4
};
enum class TableViewCellSelectionStyle { None = 0, Blue = 1, Gray = 2, Default = 3 };
enum class TableViewCellSeparatorStyle { None = 0, SingleLine = 1, SingleLineEtched = 2 };

// A table row's view: 320x44 at creation, a content view filling it (less
// the accessory), an accessory, a selection style and selected/highlighted
// states whose setters subclasses override. A cell taken from the reuse
// pool keeps whatever state it had (prepareForReuse does nothing by default).
class TableViewCell : public View {
public:
    static TableViewCellRef createWithStyleReuseIdentifier(TableViewCellStyle style, const String& reuseIdentifier);
    template <class T, class... A>
    static std::shared_ptr<T> createAs(TableViewCellStyle style, const String& reuseIdentifier, A&&... a) {
        auto c = make<T>(std::forward<A>(a)...);
        c->initWithStyleReuseIdentifier(style, reuseIdentifier);
        return c;
    }
    virtual void initWithStyleReuseIdentifier(TableViewCellStyle style, const String& reuseIdentifier);

    TableViewCellStyle style() const { return style_; }
    const String& reuseIdentifier() const { return reuseIdentifier_; }
    ViewRef contentView() const { return contentView_; }
    // The style's labels and image view, made on first use inside the content
    // view. The default style has no detail label (nil).
    LabelRef textLabel();
    LabelRef detailTextLabel();
    ImageViewRef imageView();
    ViewRef backgroundView() const { return backgroundView_; }
    void setBackgroundView(const ViewRef& v);
    ViewRef selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(const ViewRef& v) { selectedBackgroundView_ = v; }
    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType t) {
        accessoryType_ = t;
        setNeedsLayout();
    }
    ViewRef accessoryView() const { return accessoryView_; }
    void setAccessoryView(const ViewRef& v);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle s) { selectionStyle_ = s; }
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& i) { separatorInset_ = i; }

    bool isSelected() const { return selected_; }
    void setSelected(bool s) { setSelectedAnimated(s, false); }
    virtual void setSelectedAnimated(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h) { setHighlightedAnimated(h, false); }
    virtual void setHighlightedAnimated(bool highlighted, bool animated);
    bool isEditing() const { return editing_; }
    virtual void setEditingAnimated(bool editing, bool animated) {
        (void)animated;
        editing_ = editing;
    }

    // Called when the table hands the cell out again from its pool.
    virtual void prepareForReuse() {}

    void layoutSubviews() override;
    // A touch highlights the cell (unless its selection style is None); lifting
    // it inside selects the row through the table.
    void touchesBeganWithEvent(const TouchSet& touches, const EventRef& event) override;
    void touchesEndedWithEvent(const TouchSet& touches, const EventRef& event) override;
    void touchesCancelledWithEvent(const TouchSet& touches, const EventRef& event) override;
    String className() const override { return "UITableViewCell"; }

protected:
    TableViewCell() = default;
    friend struct UiAccess;
    TableViewCellStyle style_ = TableViewCellStyle::Default;
    String reuseIdentifier_;
    LabelRef textLabel_, detailTextLabel_;
    ImageViewRef imageView_;
    ViewRef contentView_, backgroundView_, selectedBackgroundView_, accessoryView_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    EdgeInsets separatorInset_{0, 15, 0, 0};
    bool selected_ = false, highlighted_ = false, editing_ = false;
};

using UITableViewCell = TableViewCell;

}  // namespace px::ui
