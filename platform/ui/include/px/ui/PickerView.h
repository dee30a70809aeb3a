#pragma once
#include <memory>
#include <vector>

#include <px/ui/AttributedString.h>
#include <px/ui/View.h>

namespace px::ui {

class PickerView;
using PickerViewRef = std::shared_ptr<PickerView>;

// The data source (required) and the delegate's capabilities.
class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual long numberOfComponentsInPickerView(const PickerViewRef& pv) = 0;
    virtual long pickerViewNumberOfRowsInComponent(const PickerViewRef& pv, long component) = 0;
};
class PickerViewDelegateTitleForRow {
public:
    virtual ~PickerViewDelegateTitleForRow() = default;
    virtual String pickerViewTitleForRowForComponent(const PickerViewRef& pv, long row, long component) = 0;
};
class PickerViewDelegateAttributedTitleForRow {
public:
    virtual ~PickerViewDelegateAttributedTitleForRow() = default;
    virtual AttributedStringRef pickerViewAttributedTitleForRowForComponent(const PickerViewRef& pv, long row,
                                                                            long component) = 0;
};
class PickerViewDelegateViewForRow {
public:
    virtual ~PickerViewDelegateViewForRow() = default;
    // `reusing` is the view shown for that row before (nil the first time).
    virtual ViewRef pickerViewViewForRowForComponentReusingView(const PickerViewRef& pv, long row, long component,
                                                                const ViewRef& reusing) = 0;
};
class PickerViewDelegateRowHeight {
public:
    virtual ~PickerViewDelegateRowHeight() = default;
    virtual double pickerViewRowHeightForComponent(const PickerViewRef& pv, long component) = 0;
};
class PickerViewDelegateDidSelectRow {
public:
    virtual ~PickerViewDelegateDidSelectRow() = default;
    virtual void pickerViewDidSelectRowInComponent(const PickerViewRef& pv, long row, long component) = 0;
};

// A spinning list per component. selectRowInComponentAnimated sends no
// delegate message; the user's pick (pickRowInComponent, the UI driver's)
// selects and sends didSelectRow. Selections are clamped to the rows at
// reload; a component without rows answers -1.
class PickerView : public View {
public:
    static PickerViewRef create();
    static PickerViewRef createWithFrame(const Rect& frame);

    ObjectRef dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::weak_ptr<Object>& ds) {
        dataSource_ = ds;
        reloadAllComponents();
    }
    ObjectRef pickerDelegate() const { return delegate_.lock(); }
    void setPickerDelegate(const std::weak_ptr<Object>& d) { delegate_ = d; }
    bool showsSelectionIndicator() const { return showsIndicator_; }
    void setShowsSelectionIndicator(bool s) { showsIndicator_ = s; }

    long numberOfComponents();
    long numberOfRowsInComponent(long component);
    void reloadAllComponents();
    void reloadComponent(long component);
    void selectRowInComponentAnimated(long row, long component, bool animated);
    long selectedRowInComponent(long component) const;
    // The title the delegate gives (the attributed title's text when that is what it answers; nil when neither).
    String titleForRowForComponent(long row, long component);
    ViewRef viewForRowForComponent(long row, long component);
    double rowHeightForComponent(long component);
    bool pickRowInComponent(long row, long component);

    String className() const override { return "UIPickerView"; }

protected:
    PickerView() = default;
    friend struct UiAccess;
    std::weak_ptr<Object> dataSource_, delegate_;
    bool showsIndicator_ = false;
    std::vector<long> rows_, selected_;
    std::vector<std::vector<ViewRef>> views_;
};

using UIPickerView = PickerView;

}  // namespace px::ui
