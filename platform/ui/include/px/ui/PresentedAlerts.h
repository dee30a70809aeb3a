#pragma once
#include <memory>
#include <vector>

#include <px/base/Object.h>
#include <px/base/String.h>

namespace px::ui {

// What every alert, action sheet and alert controller answers while it is up.
class PresentedAlert {
public:
    virtual ~PresentedAlert() = default;
    virtual String alertTitle() const = 0;
    virtual String alertMessage() const = 0;
    // Button titles in index order.
    virtual std::vector<String> alertButtonTitles() const = 0;
    // Taps the button at the index as the user would; false when out of range.
    virtual bool tapAlertButtonAtIndex(long index) = 0;
};

// The alerts, sheets and alert controllers that are up in this session, in
// the order shown (the last one is in front). Each is held here while shown.
class PresentedAlerts : public Object {
public:
    static std::shared_ptr<PresentedAlerts> shared();
    static std::shared_ptr<PresentedAlerts> create();

    std::vector<ObjectRef> all() const { return shown_; }
    ObjectRef front() const { return shown_.empty() ? nullptr : shown_.back(); }
    std::size_t count() const { return shown_.size(); }
    // Answers the front one by button title (the first button with that
    // title) or index; false when nothing is up or no such button.
    bool answerWithButtonTitle(const String& title);
    bool answerWithButtonIndex(long index);
    // "Title | Message | [b0] [b1]…" of the front one ("" when none).
    String describeFront() const;

    // Used by the alert classes.
    void add(const ObjectRef& alert);
    void remove(const Object* alert);

    String className() const override { return "PXPresentedAlerts"; }

protected:
    PresentedAlerts() = default;
    friend struct UiAccess;
    std::vector<ObjectRef> shown_;
};

}  // namespace px::ui
