#pragma once
#include <cstdint>
#include <memory>

#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace qxw {

// A yellow banner with a red-orange message, 30 points high for a short text and growing with
// longer ones up to maxNumberLine lines; a clear button over the whole banner makes it one control.
class QXWalletNoticeView : public px::ui::View {
    PX_CLASS("QXWalletNoticeView")
    static std::shared_ptr<QXWalletNoticeView> createWithFrameWithMsg(const px::ui::Rect& frame, const px::String& msg);
    virtual void initWithFrameWithMsg(const px::ui::Rect& frame, const px::String& msg);

    // Shows the text and lays the banner out again for it.
    void updateSubViewWithNotice(const px::String& msg);

    // Target-action on the banner (its covering button).
    void addTargetActionForControlEvents(const px::ObjectRef& target, const px::String& selector, unsigned events);
    template <class T>
    void addTargetActionForControlEvents(const std::shared_ptr<T>& target, void (T::*m)(const px::ObjectRef&),
                                         unsigned events, const px::String& actionName = px::String()) {
        btnBg_->addTargetActionForControlEvents(target, m, events, actionName);
    }

    px::ui::LabelRef labelMsg() const { return labelMsg_; }
    px::ui::ButtonRef btnBg() const { return btnBg_; }
    int32_t maxNumberLine() const { return maxNumberLine_; }
    void setMaxNumberLine(int32_t n) { maxNumberLine_ = n; }

protected:
    QXWalletNoticeView() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::LabelRef labelMsg_;
    px::ui::ButtonRef btnBg_;
    int32_t maxNumberLine_ = 5;
};

}  // namespace qxw
