#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/ui/Touch.h>

namespace px::ui {

class Responder;
class View;
using ResponderRef = std::shared_ptr<Responder>;

// The responder chain. A view's next responder is the view controller that
// owns it (when one is set), else its superview; a window's is the
// application. There is one first responder per window: becoming it asks
// canBecomeFirstResponder first, needs a window (views), and makes the
// window's current first responder resign (which it may refuse).
class Responder : public Object {
public:
    virtual ResponderRef nextResponder() const { return nullptr; }
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    virtual bool isFirstResponder() const;

    // The edit menu asks this for "copy:", "paste:", "select:", "selectAll:",
    // "cut:"...; the default passes the question along the chain (NO at its end).
    virtual bool canPerformActionWithSender(const String& action, const ObjectRef& sender) const;

    // Input views shown while this responder is first (nil: the system keyboard).
    virtual std::shared_ptr<View> inputView() const { return nullptr; }
    virtual std::shared_ptr<View> inputAccessoryView() const { return nullptr; }
    virtual void reloadInputViews() {}

    // Touches: the defaults pass them to the next responder.
    virtual void touchesBeganWithEvent(const TouchSet& touches, const EventRef& event);
    virtual void touchesMovedWithEvent(const TouchSet& touches, const EventRef& event);
    virtual void touchesEndedWithEvent(const TouchSet& touches, const EventRef& event);
    virtual void touchesCancelledWithEvent(const TouchSet& touches, const EventRef& event);

    String className() const override { return "UIResponder"; }

protected:
    Responder() = default;
    friend struct UiAccess;
    // The window whose first-responder slot this responder uses (views: their window).
    virtual std::shared_ptr<class Window> responderWindow() const { return nullptr; }
    // Takes the window's first-responder slot (the current first responder
    // resigns first) without asking canBecomeFirstResponder again: for
    // subclasses that asked it themselves, so it is asked once per request.
    bool takeFirstResponderSlot();
    // Called after the slot changed.
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}
};

}  // namespace px::ui
