#include "appconnection/Logic/Connection/Base/QWConnectApplication.h"
#include "foundation/Utils/QXWalletStringAdditions+Checks.h"

#include <px/base/Format.h>
#include <px/system/Session.h>

namespace qxw {

std::shared_ptr<QWConnectApplication> QWConnectApplication::create() {
    return std::shared_ptr<QWConnectApplication>(new QWConnectApplication());
}

namespace {
// Holds the local identity so the launch makes it once, with its defaults.
struct LocalApplication {
    static std::shared_ptr<LocalApplication> create() {
        auto holder = std::make_shared<LocalApplication>();
        holder->app = QWConnectApplication::create();
        holder->app->setName("unnkow application");
        holder->app->setSdkVersion("0.0.1");
        holder->app->setType("thirdApp");
        holder->app->setAppId("invalid");
        return holder;
    }
    QWConnectApplicationRef app;
};
}  // namespace

std::shared_ptr<QWConnectApplication> QWConnectApplication::shareApplication() {
    return px::system::session().singleton<LocalApplication>()->app;
}

#define QW_FIELD(Getter, Setter, member)                     \
    px::String QWConnectApplication::Getter() const {        \
        std::lock_guard lock(mutex_);                        \
        return member;                                       \
    }                                                        \
    void QWConnectApplication::Setter(const px::String& v) { \
        std::lock_guard lock(mutex_);                        \
        member = v;                                          \
    }
QW_FIELD(name, setName, name_)
QW_FIELD(urlScheme, setUrlScheme, urlScheme_)
QW_FIELD(sdkVersion, setSdkVersion, sdkVersion_)
QW_FIELD(type, setType, type_)
QW_FIELD(appId, setAppId, appId_)
#undef QW_FIELD

namespace {
using QXWalletStringAdditions::textOf;
}  // namespace

void QWConnectApplication::setValueForKey(const px::Value& value, const px::String& key) {
    if (key == "name") setName(textOf(value));
    else if (key == "urlScheme") setUrlScheme(textOf(value));
    else if (key == "appId") setAppId(textOf(value));
    else if (key == "type") setType(textOf(value));
    else if (key == "sdkVersion") setSdkVersion(value.isNumber() ? value.stringValue() : textOf(value));
}

px::Value QWConnectApplication::valueForKey(const px::String& key) const {
    px::String v;
    if (key == "name") v = name();
    else if (key == "urlScheme") v = urlScheme();
    else if (key == "sdkVersion") v = sdkVersion();
    else if (key == "type") v = type();
    else if (key == "appId") v = appId();
    else return px::Value::null();
    return v.isNil() ? px::Value() : px::Value(v);
}

px::Dictionary QWConnectApplication::dictionaryWithAllValues() const {
    px::Dictionary d;
    auto put = [&](const char* key, const px::String& v) { d.set(key, v.isNil() ? px::Value::null() : px::Value(v)); };
    put("urlScheme", urlScheme());
    put("sdkVersion", sdkVersion());
    put("name", name());
    put("appId", appId());
    return d;
}

px::String QWConnectApplication::urlSchemePrefix() const { return px::format("%@://", urlScheme()); }

}  // namespace qxw
