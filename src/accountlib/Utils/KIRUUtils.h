#pragma once
#include <memory>

#include <px/base/Data.h>
#include <px/base/String.h>
#include <px/base/URL.h>

#include "accountlib/Models/KIRULoginModel.h"
#include "accountlib/Models/KIRUTOLoginModel.h"

namespace qxw {

// File locations, offline-module ids, model conversion and device-id encryption.
class KIRUUtils {
public:
    // "<home>/Library/kiru".
    static px::String defaultKIRUPath();
    // The data folder, "/" and the id with ".html" appended by the module-id rule; nil for nil and
    // for an id that could leave the folder ("..", "\", NUL, a leading "/").
    static px::String pathForModuleId(const px::String& moduleId);
    // Host, ":" port when there is one, the path, ".html" appended by the module-id rule; nil
    // without a URL or host.
    static px::String moduleIdForURL(const px::URLRef& url);
    // Data folder, "/", host (":" port), the path as a path component, ".html" appended unless it
    // already ends so (with case); nil for nil or a path that could leave the folder.
    static px::String pathForURL(const px::URLRef& url);
    static px::String bundleModuleNameForModuleId(const px::String& moduleId);
    static px::String bundleModuleNameForURL(const px::URLRef& url);
    // "scheme://" + host + (":" port) + path; nil when a part is missing.
    static px::String purifyURL(const px::URLRef& url);
    static KIRUTOLoginModelRef transferLoginModelFromAPIModel(const KIRULoginModelRef& model);
    static KIRULoginModelRef apiModelFromTransferLoginModel(const KIRUTOLoginModelRef& model);
    static px::String deviceInfo();
    static px::String encryptDeviceIdWithSecretKey(const px::String& deviceId, const px::String& secretKey);
    // Zero bytes up to the next multiple of 16 (unchanged when already one, also when empty).
    static px::Data paddingBlock(const px::Data& data);
    static bool checkPhoneNumberValib(const px::String&) { return true; }

    // The module-id rule: ".html" appended unless the text ends in ".html" (any case); texts of
    // fewer than 5 characters get nothing.
    static px::String appendHtmlIfNeeded(const px::String& text);
    // True for a module id that stays inside the data folder.
    static bool isSafeModuleId(const px::String& moduleId);
};

}  // namespace qxw
