/*
 * Tracks the alerts on screen and lets outside code read or answer the front one. Alerts register
 * and unregister themselves as plain objects, and the answering methods cast the front object to
 * PresentedAlert and forward a button tap to it.
 */
#include <px/ui/PresentedAlerts.h>

#include <algorithm>

#include <px/system/Session.h>
#include <px/ui/Make.h>

namespace px::ui {

std::shared_ptr<PresentedAlerts> PresentedAlerts::create() { return make<PresentedAlerts>(); }

// A running session has its own list; otherwise one list lasts for the whole process. Alerts added
// to one are not visible in the other.
std::shared_ptr<PresentedAlerts> PresentedAlerts::shared() {
    if (system::Session::isRunning()) return system::session().singleton<PresentedAlerts>();
    static auto processWide = create();
    return processWide;
}

void PresentedAlerts::add(const ObjectRef& alert) {
    // Removing first means an alert added twice has a single entry, placed at the end.
    remove(alert.get());
    shown_.push_back(alert);
}

// Matches by object identity, and an unknown alert leaves the list unchanged.
void PresentedAlerts::remove(const Object* alert) {
    shown_.erase(std::remove_if(shown_.begin(), shown_.end(), [&](const ObjectRef& o) { return o.get() == alert; }),
                 shown_.end());
}

// False if there is no front alert, if it is not a PresentedAlert, or if the alert rejects the
// index.
bool PresentedAlerts::answerWithButtonIndex(long index) {
    auto f = front();
    auto a = std::dynamic_pointer_cast<PresentedAlert>(f);
    return a && a->tapAlertButtonAtIndex(index);
}

bool PresentedAlerts::answerWithButtonTitle(const String& title) {
    auto a = std::dynamic_pointer_cast<PresentedAlert>(front());
    if (!a) return false;
    auto titles = a->alertButtonTitles();
    for (std::size_t i = 0; i < titles.size(); ++i)
        if (titles[i].isEqualToString(title)) return a->tapAlertButtonAtIndex(static_cast<long>(i));
    return false;
}

// An alert titled Delete? with message No undo and two buttons gives: Delete? | No undo | [Cancel]
// [OK]. Without a front alert the text is empty.
String PresentedAlerts::describeFront() const {
    auto a = std::dynamic_pointer_cast<PresentedAlert>(front());
    if (!a) return "";
    std::string s = a->alertTitle().utf8() + " | " + a->alertMessage().utf8() + " |";
    for (auto& b : a->alertButtonTitles()) s += " [" + b.utf8() + "]";
    return String(s);
}

}  // namespace px::ui
