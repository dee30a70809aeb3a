#pragma once
#include <memory>
#include <mutex>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// The identity of an application taking part in an app-to-app exchange. The
// shared instance describes this application.
class QWConnectApplication : public px::Object {
    PX_CLASS("QWConnectApplication")
    // An identity with nothing set (a peer's, filled from its payload).
    static std::shared_ptr<QWConnectApplication> create();
    // This application's identity (one per launch): "unnkow application", no
    // scheme, version "0.0.1", type "thirdApp", app id "invalid" until registered.
    static std::shared_ptr<QWConnectApplication> shareApplication();

    px::String name() const;
    void setName(const px::String& v);
    px::String urlScheme() const;
    void setUrlScheme(const px::String& v);
    px::String sdkVersion() const;
    void setSdkVersion(const px::String& v);
    px::String type() const;
    void setType(const px::String& v);
    px::String appId() const;
    void setAppId(const px::String& v);

    // Keyed access over "name", "urlScheme", "sdkVersion" (a number becomes its
    // decimal text), "type" and "appId"; other keys are ignored on write and
    // read as a null marker.
    void setValueForKey(const px::Value& value, const px::String& key);
    px::Value valueForKey(const px::String& key) const override;

    // "urlScheme", "sdkVersion", "name" and "appId"; unset ones as null markers.
    px::Dictionary dictionaryWithAllValues() const;
    // The scheme followed by "://".
    px::String urlSchemePrefix() const;

protected:
    QWConnectApplication() = default;

private:
    mutable std::mutex mutex_;
    px::String name_;
    px::String urlScheme_;
    px::String sdkVersion_;
    px::String type_;
    px::String appId_;
};

using QWConnectApplicationRef = std::shared_ptr<QWConnectApplication>;

}  // namespace qxw
