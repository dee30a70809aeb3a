/*
 * Declares an alert that is a view controller and also implements the interface through which
 * presented alerts are read and tapped by index. The controller owns a list of shared action
 * objects, each with a title, a style, an enabled flag and a handler, and a button index is a
 * position in that list. The appearance overrides tie its time in the registry to its time on
 * screen. Text fields are plain records here, read and written by index.
 */
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <px/ui/PresentedAlerts.h>
#include <px/ui/ViewController.h>

namespace px::ui {

class AlertAction;
class AlertController;
using AlertActionRef = std::shared_ptr<AlertAction>;
using AlertControllerRef = std::shared_ptr<AlertController>;

enum class AlertActionStyle { Default = 0, Cancel = 1, Destructive = 2 };
enum class AlertControllerStyle { ActionSheet = 0, Alert = 1 };

class AlertAction : public Object {
public:
    using Handler = std::function<void(const AlertActionRef&)>;
    static AlertActionRef actionWithTitleStyleHandler(const String& title, AlertActionStyle style, Handler handler);
    const String& title() const { return title_; }
    AlertActionStyle style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    // May be an empty function, and calling an empty std::function throws, so test it first.
    const Handler& handler() const { return handler_; }
    String className() const override { return "UIAlertAction"; }

protected:
    AlertAction() = default;
    friend struct UiAccess;
    String title_;
    AlertActionStyle style_ = AlertActionStyle::Default;
    bool enabled_ = true;
    // Held strongly by the action, which the controller holds in turn. A handler that captures its
    // controller by shared pointer closes a cycle that lasts as long as the handler is kept;
    // capture a weak one instead.
    Handler handler_;
};

// An alert or action sheet shown by presenting it. Its buttons (registry
// indexes) are the actions in the order added. Tapping an enabled action
// dismisses the controller (animated) and runs the action's handler when the
// dismissal ends. It is in PresentedAlerts from viewWillAppear until it
// starts to go.
class AlertController : public ViewController, public PresentedAlert {
public:
    static AlertControllerRef alertControllerWithTitleMessagePreferredStyle(const String& title, const String& message,
                                                                            AlertControllerStyle style);
    const String& message() const { return message_; }
    void setMessage(const String& m) { message_ = m; }
    AlertControllerStyle preferredStyle() const { return style_; }
    void addAction(const AlertActionRef& a);
    // Refers to the controller's own vector, so adding an action can invalidate iterators taken
    // from it.
    const std::vector<AlertActionRef>& actions() const { return actions_; }
    AlertActionRef preferredAction() const { return preferred_; }
    // Kept apart from actions_ with no check that the action was added there; null clears the
    // preference.
    void setPreferredAction(const AlertActionRef& a) { preferred_ = a; }
    // Text fields (alert style only): their texts, set by the configuration
    // handler's caller or the UI driver.
    void addTextFieldWithPlaceholder(const String& placeholder, bool secure = false);
    std::size_t textFieldCount() const { return fields_.size(); }
    // An index past the end gives an empty string, the same answer as a field with nothing typed;
    // compare with textFieldCount to tell them apart.
    String textOfFieldAtIndex(std::size_t i) const { return i < fields_.size() ? fields_[i].text : String(); }
    void setTextOfFieldAtIndex(std::size_t i, const String& t) {
        // An index past the end is ignored: with two fields, setting index 2 changes nothing and
        // adds no field.
        if (i < fields_.size()) fields_[i].text = t;
    }
    String placeholderOfFieldAtIndex(std::size_t i) const {
        return i < fields_.size() ? fields_[i].placeholder : String();
    }
    bool isFieldSecureAtIndex(std::size_t i) const { return i < fields_.size() && fields_[i].secure; }

    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    String alertTitle() const override { return title(); }
    String alertMessage() const override { return message_; }
    std::vector<String> alertButtonTitles() const override;
    bool tapAlertButtonAtIndex(long index) override;

    String className() const override { return "UIAlertController"; }

protected:
    AlertController() = default;
    friend struct UiAccess;
    struct Field {
        String placeholder, text;
        bool secure = false;
    };
    String message_;
    // The default is Alert, whose value is 1, so a zero-initialised style means ActionSheet and
    // not this default.
    AlertControllerStyle style_ = AlertControllerStyle::Alert;
    std::vector<AlertActionRef> actions_;
    AlertActionRef preferred_;
    std::vector<Field> fields_;
    bool answered_ = false;
};

using UIAlertController = AlertController;

}  // namespace px::ui
