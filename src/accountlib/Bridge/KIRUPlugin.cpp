#include "accountlib/Bridge/KIRUPlugin.h"

#include <px/base/Format.h>
#include <px/dispatch/Queue.h>
#include <px/ui/WebView.h>

#include "accountlib/Utils/KIRUJSONUtility.h"

namespace qxw {

std::shared_ptr<KIRUPlugin> KIRUPlugin::create() {
    auto p = std::shared_ptr<KIRUPlugin>(new KIRUPlugin());
    p->init();
    return p;
}

void KIRUPlugin::addCommand(const px::String& name, CommandHandler handler) {
    if (name.isEmpty() || !handler) return;
    commands_[name.utf8()] = std::move(handler);
}

bool KIRUPlugin::respondsToCommand(const px::String& name) const { return commands_.count(name.utf8()) > 0; }

bool KIRUPlugin::performCommand(const KIRUInvokeCommandRef& command) {
    if (!command) return false;
    auto it = commands_.find(command->command.utf8());
    if (it == commands_.end()) return false;
    auto handler = it->second;  // a handler may change the table
    handler(command);
    return true;
}

px::String KIRUPlugin::scriptSafeJSON(const px::Value& dictionary) {
    px::String json = dictionary.isNil() ? px::String() : KIRUJSONUtility::stringFromJSONObject(dictionary);
    if (json.isNil() || json.isEmpty()) json = "{}";
    return scriptSafe(json);
}

px::String KIRUPlugin::scriptSafe(const px::String& json) {
    if (json.isNil()) return json;
    std::string out;
    const std::string& in = json.utf8();
    out.reserve(in.size() + 8);
    for (std::size_t i = 0; i < in.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        if (c == '<' && i + 1 < in.size() && in[i + 1] == '/') {
            out += "<\\/";
            ++i;
        } else if (c == 0xE2 && i + 2 < in.size() && static_cast<unsigned char>(in[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(in[i + 2]) == 0xA8 || static_cast<unsigned char>(in[i + 2]) == 0xA9)) {
            out += static_cast<unsigned char>(in[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            out += char(c);
        }
    }
    return px::String(out);
}

namespace {
px::String replyScript(const char* function, const px::Value& dictionary, const px::String& callBackId) {
    const px::String id = callBackId.isNil() ? px::String("0") : callBackId;
    return px::format("window.kiru_bridge.%@(%@, %@)", px::String(function), id,
                      KIRUPlugin::scriptSafeJSON(dictionary));
}
}  // namespace

void KIRUPlugin::toCallBackSuccessCallBackId(const px::Value& dictionary, const px::String& callBackId) {
    const px::String script = replyScript("callbackSuccess", dictionary, callBackId);
    std::weak_ptr<KIRUPlugin> weak = self<KIRUPlugin>();
    px::dispatch::Queue::main()->async([weak, script] {
        if (auto p = weak.lock()) p->evalJS(script);
    });
}

void KIRUPlugin::toCallBackErrorCallBackId(const px::Value& dictionary, const px::String& callBackId) {
    const px::String script = replyScript("callbackError", dictionary, callBackId);
    std::weak_ptr<KIRUPlugin> weak = self<KIRUPlugin>();
    px::dispatch::Queue::main()->async([weak, script] {
        if (auto p = weak.lock()) p->evalJS(script);
    });
}

void KIRUPlugin::toCallBackSuccessWithCommand(const KIRUInvokeCommandRef& command) {
    px::Dictionary d;
    d.setObjectForKey("0", "errno");
    d.setObjectForKey(kKIRUCallbackSuccessMessage, "errmsg");
    toCallBackSuccessCallBackId(d, command ? command->callBackId : px::String());
}

void KIRUPlugin::toCallBackErrorWithCommand(const KIRUInvokeCommandRef& command) {
    px::Dictionary d;
    d.setObjectForKey("-1", "errno");
    d.setObjectForKey(px::format(kKIRUNoSuchMethodFormat, command ? command->command : px::String()), "errmsg");
    toCallBackErrorCallBackId(d, command ? command->callBackId : px::String());
}

void KIRUPlugin::defaultCommand(const KIRUInvokeCommandRef& command) { toCallBackErrorWithCommand(command); }

void KIRUPlugin::evalJS(const px::String& script) {
    auto web = std::dynamic_pointer_cast<px::ui::WebView>(webView());
    if (web) web->stringByEvaluatingJavaScriptFromString(script);
}

}  // namespace qxw
