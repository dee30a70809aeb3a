/*
 * Supplies the value objects for text positions, ranges and rectangles, and runs the on-screen
 * keyboard as shared state plus a window that hosts the input views. Keyboard::show() and hide()
 * update the state, fill or hide the window, post the "will" notification at once and queue the
 * "did" one for 0.25 seconds later. A serial raised by each of them lets a queued notification
 * notice that a later change has overtaken it.
 */
#include <px/ui/TextInput.h>

#include <px/base/Format.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>
#include <px/system/Session.h>
#include <px/ui/Screen.h>
#include <px/ui/View.h>
#include <px/ui/Window.h>

namespace px::ui {

TextPositionRef TextPosition::create(Index offset) {
    auto p = make<TextPosition>();
    p->offset_ = offset;
    return p;
}

bool TextPosition::isEqual(const Object& o) const {
    // An object of another type makes the cast null, so the comparison gives false.
    auto p = dynamic_cast<const TextPosition*>(&o);
    return p && p->offset_ == offset_;
}

// The ends are sorted, so start_ <= end_ holds: create(5, 2) gives 2 to 5.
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
// After hide() the frame keeps its last shown value; Keyboard::frame() checks `visible` and
// returns an empty rect instead.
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
// Lies just under the bottom edge: on a screen 800 high the top is at y = 800. It serves as the
// start of a slide in and the end of a slide out.
Rect hiddenFrame(double h) {
    Rect sb = Screen::mainScreen()->bounds();
    return Rect(0, sb.size.height, sb.size.width, h);
}
}  // namespace

namespace {

class KeyboardWindow : public Window {
public:
    static std::shared_ptr<KeyboardWindow> create() {
        auto w = make<KeyboardWindow>();
        w->initWithFrame(hiddenFrame(Keyboard::kHeight));
        w->setWindowLevel(Keyboard::kWindowLevel);
        return w;
    }
    String className() const override { return "UIKeyboardWindow"; }
    void empty() {
        // Loops over a copy because each removal changes the subview list.
        for (auto& v : std::vector<ViewRef>(subviews())) v->removeFromSuperview();
    }
};

// The session's keyboard window; made on first use when `make`.
std::shared_ptr<KeyboardWindow> keyboardWindow(bool make) {
    if (system::Session::isRunning()) {
        // Asking for the singleton would create it, so a caller that only wants an existing window
        // is answered first.
        if (!make && !system::session().hasSingleton<KeyboardWindow>()) return nullptr;
        return system::session().singleton<KeyboardWindow>();
    }
    static std::shared_ptr<KeyboardWindow> processWide;
    if (!processWide && make) processWide = KeyboardWindow::create();
    return processWide;
}

// Shows the input and accessory views in the keyboard window at `frame`, or hides the window.
void showInWindow(const std::shared_ptr<View>& inputView, const std::shared_ptr<View>& accessoryView, Rect frame) {
    // A window is created only when there is a view to show, so hiding a keyboard that had no
    // window doesn't make one.
    auto w = keyboardWindow(inputView || accessoryView);
    if (!w) return;
    w->empty();
    if (!inputView && !accessoryView) {
        w->setHidden(true);
        return;
    }
    w->setFrame(frame);
    double y = 0;
    // The accessory view comes first and so lies on top. With heights of 44 and 216, the accessory
    // is at y = 0 and the input view at y = 44; both get the full width and keep their own height.
    for (auto& v : {accessoryView, inputView}) {
        if (!v) continue;
        double h = v->frame().size.height;
        v->setFrame(Rect(0, y, frame.size.width, h));
        w->addSubview(v);
        y += h;
    }
    w->setHidden(false);
}

}  // namespace

std::shared_ptr<Window> Keyboard::window() { return keyboardWindow(false); }

bool Keyboard::isVisible() { return kb().visible; }
Rect Keyboard::frame() { return kb().visible ? kb().frame : Rect(); }

void Keyboard::show(const std::shared_ptr<View>& inputView, const std::shared_ptr<View>& accessoryView) {
    // Without an input view the keyboard counts as kHeight high. On a screen 800 high, an input
    // view of 216 and an accessory of 44 give h = 260 and a top edge at y = 540.
    double h = inputView ? inputView->frame().size.height : kHeight;
    if (accessoryView) h += accessoryView->frame().size.height;
    Rect sb = Screen::mainScreen()->bounds();
    Rect end(0, sb.size.height - h, sb.size.width, h);
    // Read before the state is overwritten: a visible keyboard moves from its present frame, a
    // hidden one from below the screen.
    Rect begin = kb().visible ? kb().frame : hiddenFrame(h);
    kb().visible = true;
    kb().frame = end;
    showInWindow(inputView, accessoryView, end);
    unsigned long serial = ++kb().serial;
    Dictionary info{{kKeyboardFrameBeginUserInfoKey, Value(RectValue::valueWithCGRect(begin))},
                    {kKeyboardFrameEndUserInfoKey, Value(RectValue::valueWithCGRect(end))},
                    {kKeyboardAnimationDurationUserInfoKey, 0.25},
                    {kKeyboardAnimationCurveUserInfoKey, 7}};
    auto center = dispatch::NotificationCenter::defaultCenter();
    center->postNotification(kKeyboardWillShowNotification, nullptr, info);
    dispatch::Queue::main()->after(0.25, [info, serial] {
        // Another show() or hide() within the delay raised the serial, so this announcement no
        // longer matches what is on screen.
        if (kb().serial != serial) return;
        dispatch::NotificationCenter::defaultCenter()->postNotification(kKeyboardDidShowNotification, nullptr, info);
    });
}

void Keyboard::hide() {
    // A Handover blocks hiding completely: no state change and no notifications.
    if (!kb().visible || kb().handover > 0) return;
    Rect begin = kb().frame;
    Rect end = hiddenFrame(begin.size.height);
    // State and window are updated before the notification, so an observer asking isVisible() gets
    // the new answer.
    kb().visible = false;
    showInWindow(nullptr, nullptr, end);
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

// A count instead of a flag lets handovers nest; hiding works again once the outermost one is
// destroyed.
Keyboard::Handover::Handover() { ++kb().handover; }
Keyboard::Handover::~Handover() { --kb().handover; }
bool Keyboard::inHandover() { return kb().handover > 0; }
// Returns to the initial state and hides the window without posting notifications.
void Keyboard::reset() {
    kb() = KeyboardState();
    showInWindow(nullptr, nullptr, Rect());
}

}  // namespace px::ui
