#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Label.h>

namespace qxw {

// Gravity values of a toast.
inline constexpr int QXWalletToastGravityCenter = 1000003;
inline constexpr int QXWalletToastGravityBottom = 1000001;

// A short message shown on the key window for a while and then taken away.
class QXWalletToast : public px::Object {
    PX_CLASS("QXWalletToast")
    static std::shared_ptr<QXWalletToast> makeText(const px::String& text);

    void setGravity(int gravity) { gravity_ = gravity; }
    int gravity() const { return gravity_; }
    // Milliseconds.
    void setDuration(long ms) { duration_ = ms; }
    long duration() const { return duration_; }
    const px::String& text() const { return text_; }
    // Shows the text on the key window (nothing without one) and removes it after the duration.
    void show();
    px::ui::LabelRef label() const { return label_; }

protected:
    QXWalletToast() = default;

private:
    px::String text_;
    int gravity_ = QXWalletToastGravityBottom;
    long duration_ = 2000;
    px::ui::LabelRef label_;
};

}  // namespace qxw
