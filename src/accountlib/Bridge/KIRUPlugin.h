#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/ui/View.h>

#include "accountlib/Bridge/KIRUInvokeCommand.h"

namespace qxw {

// Base class of every bridge plugin. A plugin answers only the commands of its own table, which
// a subclass fills with addCommand() while it is set up; the page's text never names a method.
// Replies are scripts evaluated in the web view on the main queue, from whatever thread.
class KIRUPlugin : public px::Object {
public:
    using CommandHandler = std::function<void(const KIRUInvokeCommandRef& command)>;

    static std::shared_ptr<KIRUPlugin> create();
    virtual void init() {}

    // The web view the plugin answers into (weak; set by the web view when it is added).
    px::ui::ViewRef webView() const { return webView_.lock(); }
    void setWebView(const px::ui::ViewRef& webView) { webView_ = webView; }
    bool runInBackground() const { return runInBackground_; }
    void setRunInBackground(bool on) { runInBackground_ = on; }

    // Whether the command table holds the command's name.
    bool respondsToCommand(const px::String& name) const;
    // Runs the handler of the command's name; false when the table has none.
    bool performCommand(const KIRUInvokeCommandRef& command);

    // "window.kiru_bridge.callbackSuccess(<id>, <json>)"; a nil dictionary is "{}", a nil id "0".
    void toCallBackSuccessCallBackId(const px::Value& dictionary, const px::String& callBackId);
    void toCallBackErrorCallBackId(const px::Value& dictionary, const px::String& callBackId);
    // {"errno": "0", "errmsg": "Callback Success..."} to the command's callback id.
    void toCallBackSuccessWithCommand(const KIRUInvokeCommandRef& command);
    // {"errno": "-1", "errmsg": "<command> : No such method in native code..."}.
    void toCallBackErrorWithCommand(const KIRUInvokeCommandRef& command);
    void defaultCommand(const KIRUInvokeCommandRef& command);
    // Evaluates the script in the web view when it is still there and is a web view.
    void evalJS(const px::String& script);

    // The reply script's JSON text: "</", U+2028 and U+2029 escaped so the text cannot end the
    // page's script element or break the script's line.
    static px::String scriptSafeJSON(const px::Value& dictionary);
    // The same escapes on any JSON text that goes into a script (a quoted string, say).
    static px::String scriptSafe(const px::String& json);

    px::String className() const override { return "KIRUPlugin"; }

protected:
    KIRUPlugin() = default;
    void addCommand(const px::String& name, CommandHandler handler);

private:
    std::weak_ptr<px::ui::View> webView_;
    bool runInBackground_ = false;
    std::map<std::string, CommandHandler> commands_;
};
using KIRUPluginRef = std::shared_ptr<KIRUPlugin>;

inline constexpr const char* kKIRUCallbackSuccessMessage = "Callback Success...";
inline constexpr const char* kKIRUNoSuchMethodFormat = "%@ : No such method in native code...";

}  // namespace qxw
