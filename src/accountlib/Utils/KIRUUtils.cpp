#include "accountlib/Utils/KIRUUtils.h"

#include <px/base/Base64.h>
#include <px/device/DeviceInfo.h>
#include <px/storage/FileManager.h>

#include "accountlib/Encrypt/NSData+KIRUAESAdditions.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"

namespace qxw {

using namespace KIRUStringAdditions;

px::String KIRUUtils::defaultKIRUPath() { return px::storage::FileManager::libraryPath() + "/kiru"; }

px::String KIRUUtils::appendHtmlIfNeeded(const px::String& text) {
    if (text.length() < 5) return text;
    if (text.lowercaseString().hasSuffix(".html")) return text;
    return text + ".html";
}

bool KIRUUtils::isSafeModuleId(const px::String& moduleId) {
    if (moduleId.isNil() || moduleId.isEmpty()) return false;
    const std::string& u = moduleId.utf8();
    if (u[0] == '/') return false;
    if (u.find('\\') != std::string::npos || u.find('\0') != std::string::npos) return false;
    for (const px::String& part : moduleId.componentsSeparatedByString("/"))
        if (part == ".." || part == ".") return false;
    return u.find("..") == std::string::npos;
}

px::String KIRUUtils::pathForModuleId(const px::String& moduleId) {
    if (moduleId.isNil() || !isSafeModuleId(moduleId)) return {};
    return defaultKIRUPath() + "/" + appendHtmlIfNeeded(moduleId);
}

namespace {
px::String hostAndPort(const px::URLRef& url) {
    px::String s = url->host();
    if (auto port = url->port()) s += ":" + px::String(std::to_string(*port));
    return s;
}
}  // namespace

px::String KIRUUtils::moduleIdForURL(const px::URLRef& url) {
    if (!url || url->host().isEmpty()) return {};
    const px::String path = url->path();
    return appendHtmlIfNeeded(hostAndPort(url) + (path.isNil() ? px::String::empty() : path));
}

px::String KIRUUtils::pathForURL(const px::URLRef& url) {
    if (!url || url->host().isEmpty()) return {};
    const px::String path = url->path().isNil() ? px::String::empty() : url->path();
    px::String p = (defaultKIRUPath() + "/" + hostAndPort(url)).stringByAppendingPathComponent(path);
    if (!p.hasSuffix(".html")) p += ".html";
    if (!isSafeModuleId(hostAndPort(url) + path)) return {};
    return p;
}

px::String KIRUUtils::bundleModuleNameForModuleId(const px::String& moduleId) {
    if (moduleId.isNil()) return {};
    std::vector<px::String> parts = moduleId.componentsSeparatedByString("/");
    if (!parts.empty() && parts.back().hasSuffix(".html"))
        parts.back() = parts.back().substringToIndex(parts.back().length() - 5);
    return px::String::componentsJoinedByString(parts, "_");
}

px::String KIRUUtils::bundleModuleNameForURL(const px::URLRef& url) {
    if (!url) return {};
    const px::String last = url->path().lastPathComponent();
    if (last.length() < 5) return last;
    if (last.lowercaseString().hasSuffix(".html")) return last.substringToIndex(last.length() - 5);
    return last;
}

px::String KIRUUtils::purifyURL(const px::URLRef& url) {
    if (!url || url->scheme().isEmpty() || url->host().isEmpty() || url->path().isNil()) return {};
    return url->scheme() + "://" + hostAndPort(url) + url->path();
}

KIRUTOLoginModelRef KIRUUtils::transferLoginModelFromAPIModel(const KIRULoginModelRef& model) {
    if (!model) return nullptr;
    auto t = KIRUTOLoginModel::create();
    t->setQxuss(model->qxuss());
    t->setDisplayname(model->displayname());
    t->setUid(model->uid());
    t->setUname(model->uname());
    t->setApp(model->app());
    t->setOauthType(model->oauthType());
    t->setOs_headImgURLString(model->os_headImgURLString());
    return t;
}

KIRULoginModelRef KIRUUtils::apiModelFromTransferLoginModel(const KIRUTOLoginModelRef& model) {
    if (!model) return nullptr;
    auto a = KIRULoginModel::create();
    a->setQxuss(model->qxuss());
    a->setDisplayname(model->displayname());
    a->setUid(model->uid());
    a->setUname(model->uname());
    a->setApp(model->app());
    a->setOauthType(model->oauthType());
    a->setOs_headImgURLString(model->os_headImgURLString());
    return a;
}

px::String KIRUUtils::deviceInfo() {
    const px::device::DeviceInfo info;
    return "os_version=" + kiru_urlEncode(info.systemVersion()) + "&os_type=" + kiru_urlEncode(info.systemName()) +
           "&brand_model=" + kiru_urlEncode(info.model());
}

px::Data KIRUUtils::paddingBlock(const px::Data& data) {
    px::Data out = data.isNil() ? px::Data::empty() : data;
    const std::size_t rem = out.length() % 16;
    if (rem != 0) out.vec().resize(out.length() + (16 - rem), 0);
    return out;
}

px::String KIRUUtils::encryptDeviceIdWithSecretKey(const px::String& deviceId, const px::String& secretKey) {
    if (deviceId.isNil()) return {};
    const px::String secret = secretKey.isNil() ? px::String::empty() : secretKey;
    const px::String b = px::Base64::encode(px::Data::fromUtf8(deviceId));
    const px::String m = kiru_md5Encrypt(b + secret);
    const px::Data plain = paddingBlock(px::Data::fromUtf8(b + "." + m));
    const px::String key = kiru_md5Encrypt(secret).substringToIndex(16);
    const px::String iv = kiru_reverse(key);
    const px::Data out = KIRUAESAdditions::kiru_AES128EncryptWithKey(plain, key, iv);
    if (out.isNil()) return {};
    return out.utf8String();
}

}  // namespace qxw
