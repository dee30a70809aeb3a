#include <px/ui/TextInput.h>

#include <px/base/Format.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>
#include <px/ui/Screen.h>
#include <px/ui/View.h>

namespace px::ui {

TextPositionRef TextPosition::create(Index offset) {
    auto p = make<TextPosition>();
    p->offset_ = offset;
    return p;
}

bool TextPosition::isEqual(const Object& o) const {
    auto p = dynamic_cast<const TextPosition*>(&o);
    return p && p->offset_ == offset_;
}

TextRangeRef TextRange::create(Index start, Index end) {
    auto r = make<TextRange>();
    r->start_ = std::min(start, end);
    r->end_ = std::max(start, end);
    return r;
}

std::shared_ptr<RectValue> RectValue::valueWithCGRect(const Rect& r) {
    auto v = make<RectValue>();
    v->rect_ = r;
    return v;
}

String RectValue::description() const { return "NSRect: " + px::ui::description(rect_); }

bool RectValue::isEqual(const Object& o) const {
    auto v = dynamic_cast<const RectValue*>(&o);
    return v && v->rect_ == rect_;
}

namespace {
struct KeyboardState {
    bool visible = false;
    Rect frame;
    int handover = 0;
    unsigned long serial = 0;
};
KeyboardState& kb() {
    static KeyboardState s;
    return s;
}
Rect hiddenFrame(double h) {
    Rect sb = Screen::mainScreen()->bounds();
    return Rect(0, sb.size.height, sb.size.width, h);
}
}  // namespace

bool Keyboard::isVisible() { return kb().visible; }
Rect Keyboard::frame() { return kb().visible ? kb().frame : Rect(); }

void Keyboard::show(const std::shared_ptr<View>& inputView, const std::shared_ptr<View>& accessoryView) {
    double h = inputView ? inputView->frame().size.height : kHeight;
    if (accessoryView) h += accessoryView->frame().size.height;
    Rect sb = Screen::mainScreen()->bounds();
    Rect end(0, sb.size.height - h, sb.size.width, h);
    Rect begin = kb().visible ? kb().frame : hiddenFrame(h);
    kb().visible = true;
    kb().frame = end;
    unsigned long serial = ++kb().serial;
    Dictionary info{{kKeyboardFrameBeginUserInfoKey, Value(RectValue::valueWithCGRect(begin))},
                    {kKeyboardFrameEndUserInfoKey, Value(RectValue::valueWithCGRect(end))},
                    {kKeyboardAnimationDurationUserInfoKey, 0.25},
                    {kKeyboardAnimationCurveUserInfoKey, 7}};
    auto center = dispatch::NotificationCenter::defaultCenter();
    center->postNotification(kKeyboardWillShowNotification, nullptr, info);
    dispatch::Queue::main()->after(0.25, [info, serial] {
        if (kb().serial != serial) return;
        dispatch::NotificationCenter::defaultCenter()->postNotification(kKeyboardDidShowNotification, nullptr, info);
    });
}

void Keyboard::hide() {
    if (!kb().visible || kb().handover > 0) return;
    Rect begin = kb().frame;
    Rect end = hiddenFrame(begin.size.height);
    kb().visible = false;
    unsigned long serial = ++kb().serial;
    Dictionary info{{kKeyboardFrameBeginUserInfoKey, Value(RectValue::valueWithCGRect(begin))},
                    {kKeyboardFrameEndUserInfoKey, Value(RectValue::valueWithCGRect(end))},
                    {kKeyboardAnimationDurationUserInfoKey, 0.25},
                    {kKeyboardAnimationCurveUserInfoKey, 7}};
    dispatch::NotificationCenter::defaultCenter()->postNotification(kKeyboardWillHideNotification, nullptr, info);
    dispatch::Queue::main()->after(0.25, [info, serial] {
        if (kb().serial != serial) return;
        dispatch::NotificationCenter::defaultCenter()->postNotification(kKeyboardDidHideNotification, nullptr, info);
    });
}

Keyboard::Handover::Handover() { ++kb().handover; }
Keyboard::Handover::~Handover() { --kb().handover; }
bool Keyboard::inHandover() { return kb().handover > 0; }
void Keyboard::reset() { kb() = KeyboardState(); }

}  // namespace px::ui
