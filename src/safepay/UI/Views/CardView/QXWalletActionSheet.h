#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Color.h>
#include <px/ui/PickerView.h>
#include <px/ui/View.h>
#include <px/ui/ViewController.h>

namespace qxw {

// The sheet's owner; it is also the picker's data source and delegate. Each message is sent only
// to a delegate that has it.
class QXWalletActionSheetDelegate_didPressedCancle {
public:
    virtual ~QXWalletActionSheetDelegate_didPressedCancle() = default;
    virtual void didPressedCancle() = 0;
};
class QXWalletActionSheetDelegate_didPressedDone {
public:
    virtual ~QXWalletActionSheetDelegate_didPressedDone() = default;
    virtual void didPressedDone() = 0;
};

// A bottom sheet over the whole window: a bar with "取消" and "确定" above a picker, sliding up
// while what lies beneath is dimmed. It knows nothing of what it offers: the delegate supplies
// the rows, decides what the buttons mean and closes the sheet.
class QXWalletActionSheet : public px::ui::View {
    PX_CLASS("QXWalletActionSheet")
    // A sheet as large as the screen.
    static std::shared_ptr<QXWalletActionSheet> makeByDefaultStyle();
    void initWithFrame(const px::ui::Rect& frame) override;

    px::ui::ViewRef toolBar() const { return toolBar_; }
    px::ui::PickerViewRef pickerView() const { return pickerView_; }
    px::ObjectRef delegate() const { return delegate_.lock(); }
    // Also the picker's data source and delegate.
    void setDelegate(const std::weak_ptr<px::Object>& d);

    px::ui::ViewRef actionToolBar();
    px::ui::PickerViewRef actionPicker();
    void selectRowInComponentAnimated(long row, long component, bool animated);
    long selectedRowInComponent(long component) const;
    void showInViewController(const px::ui::ViewControllerRef& vc);
    void dismissFromViewController(const px::ui::ViewControllerRef& vc);
    void setupInitPostion(const px::ui::ViewControllerRef& vc);
    void actionCancle();
    void actionDone();

protected:
    QXWalletActionSheet() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::ViewRef toolBar_;
    px::ui::PickerViewRef pickerView_;
    std::weak_ptr<px::Object> delegate_;
    px::ui::ColorRef toolBarColor_, textColorNormal_, textColorPressed_, pickerBgColor_;
};

using QXWalletActionSheetRef = std::shared_ptr<QXWalletActionSheet>;

}  // namespace qxw
