/*
 * Manages which object in a window has the input focus and passes unhandled actions and touches up
 * the responder chain. The focus is one slot in the window, so a responder checks its own status
 * by comparing itself with that slot. Taking the slot requires the current holder to give it up
 * first.
 */
#include <px/ui/Responder.h>

#include <px/ui/Window.h>

namespace px::ui {

bool Responder::isFirstResponder() const {
    auto w = responderWindow();
    // Without a window there is no slot, so the answer is false.
    return w && w->firstResponder_.lock().get() == this;
}

bool Responder::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    return takeFirstResponderSlot();
}

// Takes the slot without asking canBecomeFirstResponder; becomeFirstResponder makes that check
// beforehand.
bool Responder::takeFirstResponderSlot() {
    if (isFirstResponder()) return true;
    auto w = responderWindow();
    if (!w) return false;
    if (auto current = w->firstResponder_.lock()) {
        // A holder that refuses to resign keeps the focus, and the takeover fails.
        if (!current->resignFirstResponder()) return false;
    }
    w->firstResponder_ = self<Responder>();
    // Called after the slot is set, so the hook already sees this object as first responder.
    didBecomeFirstResponder();
    return true;
}

bool Responder::resignFirstResponder() {
    // Nothing to give up counts as success.
    if (!isFirstResponder()) return true;
    if (!canResignFirstResponder()) return false;
    // Keeps this object alive through the hook, which may release the last other reference to it.
    auto keep = self<Responder>();
    if (auto w = responderWindow()) w->firstResponder_.reset();
    didResignFirstResponder();
    return true;
}

// By default the question moves up the chain; at its end the answer is false.
bool Responder::canPerformActionWithSender(const String& action, const ObjectRef& sender) const {
    auto next = nextResponder();
    return next ? next->canPerformActionWithSender(action, sender) : false;
}

// The four touch methods hand the event to the next responder, and it is dropped at the chain's
// end. An override that does not call this version stops the event there.
void Responder::touchesBeganWithEvent(const TouchSet& t, const EventRef& e) {
    if (auto n = nextResponder()) n->touchesBeganWithEvent(t, e);
}
void Responder::touchesMovedWithEvent(const TouchSet& t, const EventRef& e) {
    if (auto n = nextResponder()) n->touchesMovedWithEvent(t, e);
}
void Responder::touchesEndedWithEvent(const TouchSet& t, const EventRef& e) {
    if (auto n = nextResponder()) n->touchesEndedWithEvent(t, e);
}
void Responder::touchesCancelledWithEvent(const TouchSet& t, const EventRef& e) {
    if (auto n = nextResponder()) n->touchesCancelledWithEvent(t, e);
}

}  // namespace px::ui
