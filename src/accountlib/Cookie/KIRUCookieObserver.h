#pragma once
#include <memory>
#include <mutex>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/dispatch/NotificationCenter.h>

#include "accountlib/Models/KIRULoginModel.h"

namespace qxw {

// Keeps the native login of the library and the web pages' session cookie (QXUSS) in step, in
// the direction the main manager's sync strategy gives, and repairs a PTOKEN cookie that is too
// short. Cookie changes are handled on the main queue whatever thread changed the storage.
class KIRUCookieObserver : public px::Object {
public:
    static std::shared_ptr<KIRUCookieObserver> create();
    static std::shared_ptr<KIRUCookieObserver> sharedInstance();

    // The observer acts only while YES (the default) and no account web view lives: a save or
    // removal of the account that switches it on leaves it off while a view is still open.
    bool internalObserverEnabled() const;
    void setInternalObserverEnabled(bool enabled);
    // Every account web view counts from its set-up to its release; the last one to go switches
    // the observer on again.
    void accountWebViewOpened();
    void accountWebViewClosed();
    long liveAccountWebViews() const;
    // The cookie session seen at the last check.
    px::String lastCookieQxuss() const;

    // Repairs the PTOKEN cookie, then observes the cookie storage's changes.
    void addCookieChangedObserver();
    void removeCookieChangedObserver();
    // One check now, as if the cookies had changed.
    void manualSync();
    void cookieDidChanged(const px::dispatch::Notification* notification);
    // Takes over a login the web page made.
    void web2NativeLoginWithLoginModelPtoken(const KIRULoginModelRef& model, const px::String& ptoken);
    // A PTOKEN cookie of at most the minimum length gets the stored ptoken of the cookie session.
    void handleInvalidCookiePtoken();

    px::String className() const override { return "KIRUCookieObserver"; }
    ~KIRUCookieObserver() override;

protected:
    KIRUCookieObserver() = default;

private:
    void setLastCookieQxuss(const px::String& v);

    mutable std::mutex mutex_;
    bool internalObserverEnabled_ = true;
    long liveAccountWebViews_ = 0;
    px::String lastCookieQxuss_;
    px::ObjectRef observation_;
};

inline constexpr const char* kKIRULoginExtraInfoSourceKey = "kiru_login_extra_info_source_key";
inline constexpr const char* kKIRULoginExtraInfoFromH5 = "kiru_login_extra_info_login_from_h5";

}  // namespace qxw
