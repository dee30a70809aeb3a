#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// The build's configuration values of the account library: server hosts per environment and the
// built-in keys. They live in "kiru.plist" of the resource bundle "KIRUResource" (a host ships its
// own copy in its main bundle, which is found first) and are read once per launch.
class KIRUSettings : public px::Object {
public:
    static std::shared_ptr<KIRUSettings> create();
    // The launch's settings.
    static std::shared_ptr<KIRUSettings> shared();

    px::Value valueForSetting(const px::String& key) const { return values_[key]; }
    // A text setting; nil when missing or not a text.
    px::String stringForSetting(const px::String& key) const { return values_[key].string(); }

    px::String className() const override { return "KIRUSettings"; }

protected:
    KIRUSettings() = default;
    virtual void init();

private:
    px::Dictionary values_;
};

inline constexpr const char* kKIRUResourceBundleName = "KIRUResource";
inline constexpr const char* kKIRUSettingsName = "kiru";

}  // namespace qxw
