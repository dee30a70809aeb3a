/*
 * Answers where the servers are, reading the source anew on each call. The payment hosts come from
 * the override file or the user defaults, as isExternalLoadHost says; the other hosts come from
 * the developer settings or a built-in value. As no host is cached, a changed flag or setting
 * counts from the next call, and callers must expect nil when the chosen source has no value.
 */
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "foundation/Utils/QXWalletStringAdditions+Checks.h"

#include <px/base/PropertyList.h>
#include <px/base/URL.h>
#include <px/storage/Bundle.h>
#include <px/storage/FileManager.h>
#include <px/storage/UserDefaults.h>
#include <px/system/Session.h>

namespace qxw {

namespace {

using QXWalletStringAdditions::nilIfEmpty;

}  // namespace

std::shared_ptr<TulvanWalletCommonLogicConstant> TulvanWalletCommonLogicConstant::create() {
    return std::shared_ptr<TulvanWalletCommonLogicConstant>(new TulvanWalletCommonLogicConstant());
}

std::shared_ptr<TulvanWalletCommonLogicConstant> TulvanWalletCommonLogicConstant::shareConstant() {
    return px::system::session().singleton<TulvanWalletCommonLogicConstant>();
}

px::Value TulvanWalletCommonLogicConstant::loadPayApiHost() const {
    const px::String documents = px::storage::FileManager::documentsPath();
    if (documents.isNil()) return px::Value();
    const px::Data data = px::storage::FileManager::defaultManager()->contentsAtPath(
        documents.stringByAppendingPathComponent(kQXWalletConfigFileName));
    if (data.isNil()) return px::Value();
    px::Value plist = px::PropertyListSerialization::propertyListWithData(data);
    // payApiHost looks its key up in this value, so a plist with a list or a text at the top is
    // answered as nil.
    return plist.isDictionary() ? plist : px::Value();
}

px::String TulvanWalletCommonLogicConstant::payApiHost(const char* key) const {
    // The flag picks one source for good: with it on, a missing file or an empty entry gives nil
    // and the user defaults are not tried.
    if (isExternalLoadHost()) {
        // The file holds roots without the trailing "/".
        const px::String root = nilIfEmpty(loadPayApiHost()[key].string());
        if (root.isNil()) return px::String();
        return root.hasSuffix("/") ? root : root + "/";
    }
    // Returned as stored: the "/" is added for the file's roots only, so whoever writes these
    // defaults must include it.
    return px::storage::UserDefaults::standardUserDefaults()->stringForKey(key);
}

px::String TulvanWalletCommonLogicConstant::payApiHttpsHost() const { return payApiHost(kQXWalletPayApiHttpsHostKey); }

px::String TulvanWalletCommonLogicConstant::payApiHttpHost() const { return payApiHost(kQXWalletPayApiHttpHostKey); }

px::String TulvanWalletCommonLogicConstant::developerHost(const char* key, const char* builtIn) const {
    // The developer settings apply when present, outside the release environment.
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    // A missing selection is not the release value either, so with the bundle present and nothing
    // selected the developer entry counts, and an empty entry gives nil rather than the built-in
    // site.
    if (isSettingsBundleExist() && defaults->stringForKey(kQXWalletServiceSelectedKey) != kQXWalletServiceRelease)
        return nilIfEmpty(defaults->stringForKey(key));
    return px::String(builtIn);
}

px::String TulvanWalletCommonLogicConstant::lifeApiHttpsHost() const {
    return developerHost("kLifePayApiHost", kQXWalletPublicLifeApiHttpsHost);
}

px::String TulvanWalletCommonLogicConstant::polymerPayApiHttpsHost() const {
    return developerHost("kPolymerPayApiHost", kQXWalletPublicPolymerPayApiHttpsHost);
}

px::String TulvanWalletCommonLogicConstant::scanBarcodeShortURLHost() const {
    return developerHost("kScanBarcodeShortURLHost", nullptr);
}

bool TulvanWalletCommonLogicConstant::isSettingsBundleExist() const {
    auto settings = px::storage::Bundle::settingsBundle();
    return settings && !settings->pathForResource("Root", "plist").isNil();
}

px::String TulvanWalletCommonLogicConstant::encodeURL(const px::String& text) {
    // Encodes "/", ":" and "&" too, so it suits a single parameter value and not a whole URL: "a
    // b/c" becomes "a%20b%2Fc".
    static const px::CharacterSet unreserved([](char32_t c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_';
    });
    px::String encoded = px::percentEncode(text, unreserved);
    return encoded.isNil() ? px::String::empty() : encoded;
}

px::ObjectRef TulvanWalletCommonLogicConstant::navDelegate() const {
    // Reading a weak_ptr while another thread assigns it is a data race, hence the mutex here and
    // in the setter. The result is null once the delegate is gone.
    std::lock_guard<std::mutex> g(delegateMutex_);
    return navDelegate_.lock();
}

void TulvanWalletCommonLogicConstant::setNavDelegate(const px::ObjectRef& delegate) {
    std::lock_guard<std::mutex> g(delegateMutex_);
    // Held weakly, so the host must keep the delegate alive itself.
    navDelegate_ = delegate;
}

}  // namespace qxw
