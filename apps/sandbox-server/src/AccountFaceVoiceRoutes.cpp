#include <sandbox/AccountFaceVoiceRoutes.h>

#include <cstdio>
#include <regex>
#include <string>

#include <openssl/evp.h>

#include <px/base/Base64.h>
#include <px/base/Data.h>
#include <px/base/Json.h>
#include <px/base/PropertyList.h>

#include <sandbox/AccountLoginRoutes.h>
#include <sandbox/Digests.h>

using namespace px;

namespace sandbox {

namespace {

using Account = AccountLoginRoutes::Account;

String settingText(const char* key) {
    static const Dictionary settings = [] {
        const std::string bytes = readFile(std::string(PX_SANDBOX_RESOURCES_DIR) + "/KIRUResource.bundle/kiru.plist");
        return PropertyListSerialization::propertyListWithData(Data::fromString(bytes)).dictionary();
    }();
    return settings[key].string();
}
String faceKey() { return settingText("faceAESKey"); }
String voiceKey() { return settingText("voiceAESKey"); }

Reply answer(const Dictionary& d) { return Reply::json(Value(d)); }
Reply failure(long code, const char* message) { return answer(Dictionary{{"errno", code}, {"errmsg", message}}); }
Reply success(Dictionary d = {}) {
    d.setObjectForKey(0, "errno");
    d.setObjectForKey("", "errmsg");
    return answer(d);
}

std::string aes128(const std::string& in, const String& key, bool encrypt) {
    const std::string k = key.utf8();
    return aes128CbcNoPadding(in, k, std::string(k.rbegin(), k.rend()), encrypt);
}

// A field as the client reads it: space-padded, encrypted, Base64.
String encryptField(const String& text, const String& key) {
    std::string plain = text.utf8();
    while (plain.empty() || plain.size() % 16 != 0) plain += ' ';
    return Base64::encode(Data::fromString(aes128(plain, key, true)));
}

// A field the client encrypted, its padding spaces removed; nil when it does not read.
String decryptField(const String& base64, const String& key) {
    if (base64.isNil()) return {};
    const Data c = Base64::decode(base64, Base64::IgnoreUnknownCharacters);
    if (c.isNil() || c.length() == 0 || c.length() % 16 != 0) return {};
    std::string plain = aes128(std::string(reinterpret_cast<const char*>(c.bytes()), c.length()), key, false);
    while (!plain.empty() && plain.back() == ' ') plain.pop_back();
    return plain.empty() ? String() : String(plain);
}

const Account* accountBySession(const String& qxuss) {
    for (const auto& a : AccountLoginRoutes::accounts())
        if (a.qxuss() == qxuss) return &a;
    return nullptr;
}

const Account* accountByUid(const String& uid) {
    for (const auto& a : AccountLoginRoutes::accounts())
        if (a.uid == uid) return &a;
    return nullptr;
}

// The account a look-up names: "isphone" "1" a phone number, "0" an account name, otherwise
// either ("merge").
const Account* accountByName(const Dictionary& form) {
    const String name = form["username"].string(), isphone = form["isphone"].string();
    for (const auto& a : AccountLoginRoutes::accounts()) {
        if (isphone == "1" ? a.phone == name : isphone == "0" ? a.uname == name : (a.uname == name || a.phone == name))
            return &a;
    }
    return nullptr;
}

// MD5 of each Base64 picture of a JSON list; empty when the text is not such a list.
std::vector<std::string> pictureDigests(const Value& field) {
    std::vector<std::string> out;
    const Value list = field.isString() ? JSONSerialization::JSONObjectWithString(field.string()) : Value();
    if (!list.isArray()) return out;
    for (const auto& p : list.array()) {
        if (!p.isString()) return {};
        const Data bytes = Base64::decode(p.string(), Base64::IgnoreUnknownCharacters);
        if (bytes.isNil() || bytes.length() == 0) return {};
        out.push_back(md5Hex(std::string(reinterpret_cast<const char*>(bytes.bytes()), bytes.length())));
    }
    return out;
}

}  // namespace

AccountFaceVoiceRoutes::AccountFaceVoiceRoutes() {
    voices_["2050001"] = VoiceState{{md5Hex(voiceSample("2050001").utf8())}, 20260, true, false};
    voices_["2050002"] = VoiceState{{md5Hex(voiceSample("2050002").utf8())}, 7, true, true};
}

String AccountFaceVoiceRoutes::voiceSample(const String& uid) {
    if (uid == "2050001") return "alice-voice-sample";
    if (uid == "2050002") return "bob-voice-sample";
    return {};
}

std::shared_ptr<AccountFaceVoiceRoutes> AccountFaceVoiceRoutes::install(Server& server) {
    std::shared_ptr<AccountFaceVoiceRoutes> routes(new AccountFaceVoiceRoutes());
    std::weak_ptr<AccountFaceVoiceRoutes> weak = routes;
    auto handler = [weak](const Request& r) {
        auto self = weak.lock();
        if (!self) return Reply::text("gone", 503);
        return self->handle(r);
    };
    for (const char* path : {"/v2/kiru/regface", "/v2/kiru/updateface", "/v2/kiru/delface", "/v2/kiru/getfaceid",
                             "/v2/kiru/facelogin", "/v2/kiru/getvoiceid", "/v2/kiru/regvoice", "/v2/kiru/voicelogin",
                             "/v2/kiru/updatevoicepassword", "/v2/kiru/updatevoiceloginswitch", "/v2/kiru/verifyvoice"})
        server.routeForHost(kPassportHost, "POST", path, handler);
    return routes;
}

std::vector<String> AccountFaceVoiceRoutes::log() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

Dictionary AccountFaceVoiceRoutes::lastForm(const String& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = lastForm_.find(path);
    return it == lastForm_.end() ? Dictionary() : it->second;
}

long AccountFaceVoiceRoutes::requestCount(const String& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

long long AccountFaceVoiceRoutes::luckNumber(const String& uid) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = voices_.find(uid);
    return it == voices_.end() ? 0 : it->second.luckNumber;
}

bool AccountFaceVoiceRoutes::voiceOpened(const String& uid) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = voices_.find(uid);
    return it != voices_.end() && it->second.opened;
}

size_t AccountFaceVoiceRoutes::enrolledFaceCount(const String& uid) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = faces_.find(uid);
    return it == faces_.end() ? 0 : it->second.size();
}

void AccountFaceVoiceRoutes::note(const String& line) {
    std::fprintf(stderr, "account: %s\n", line.c_str());
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back(line);
}

Reply AccountFaceVoiceRoutes::handle(const Request& r) {
    note(r.method + " " + r.host + " " + r.path);
    const Dictionary& form = r.form;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lastForm_[r.path] = form;
        ++counts_[r.path];
    }
    if (!AccountLoginRoutes::wireSignatureMatches(form)) return failure(10001, "签名错误");
    if (form["client"].string() != "ios") return failure(10002, "client参数错误");
    if (!form["di"].isString() || AccountLoginRoutes::wireOpenDeviceInfo(form["di"].string()).isNil())
        return failure(10003, "设备信息校验失败");
    const String tpl = form["tpl"].string();
    return r.path.rangeOfString("face").location != NotFound ? handleFace(r, tpl) : handleVoice(r, tpl);
}

Reply AccountFaceVoiceRoutes::handleFace(const Request& r, const String& tpl) {
    const Dictionary& form = r.form;
    const String path = r.path;
    const Account* bySession = accountBySession(form["qxuss"].string());
    std::lock_guard<std::mutex> lock(mutex_);
    if (path == "/v2/kiru/getfaceid") {
        const Account* a = form.contains("qxuss") ? bySession : accountByName(form);
        if (!a) return form.contains("qxuss") ? failure(400021, "登录态已失效") : failure(400005, "用户不存在");
        const String authsid = "FACE-" + a->uid + "-" + String(std::to_string(next_++));
        faceAuthsid_[a->uid] = authsid;
        const bool enrolled = faces_.count(a->uid) && !faces_[a->uid].empty();
        return success(Dictionary{{"faceid", encryptField(a->uid, faceKey())},
                                  {"hasface", enrolled ? 1 : 0},
                                  {"isTrusted", "1"},
                                  {"authsid", authsid},
                                  {"authtoken", "FACETOKEN-" + a->uid}});
    }
    if (path == "/v2/kiru/facelogin") {
        const Account* a = accountByUid(decryptField(form["faceid"].string(), faceKey()));
        if (!a) return failure(400705, "faceid无效");
        if (faceAuthsid_[a->uid].isNil() || faceAuthsid_[a->uid] != form["authsid"].string())
            return failure(400704, "authsid已失效");
        if (!faces_.count(a->uid) || faces_[a->uid].empty()) return failure(400702, "未录入人脸");
        const std::vector<std::string> sent = pictureDigests(form["facepic"]);
        bool matched = false;
        for (const auto& d : sent) matched = matched || faces_[a->uid].count(d) > 0;
        if (!matched) {
            std::fprintf(stderr, "account: face login of %s refused: unknown face\n", a->uid.c_str());
            return failure(400701, "人脸验证失败");
        }
        faceAuthsid_.erase(a->uid);
        recordLogin(r, a->uid, "face");
        const String line = "face login of " + a->uid;
        std::fprintf(stderr, "account: %s\n", line.c_str());
        log_.push_back(line);
        return success(AccountLoginRoutes::wireAccountFields(*a, tpl));
    }
    if (!bySession) return failure(400021, "登录态已失效");
    const String uid = bySession->uid;
    if (path == "/v2/kiru/delface") {
        if (!faces_.count(uid) || faces_[uid].empty()) return failure(400703, "未录入人脸");
        faces_.erase(uid);
        return success();
    }
    const std::vector<std::string> pictures = pictureDigests(form["facepics"]);
    if (pictures.empty()) return failure(400706, "图片格式错误");
    faces_[uid] = std::set<std::string>(pictures.begin(), pictures.end());
    const String line = String(path == "/v2/kiru/regface" ? "face enrolled for " : "face replaced for ") + uid;
    std::fprintf(stderr, "account: %s\n", line.c_str());
    log_.push_back(line);
    return success(Dictionary{{"uid", uid}});
}

Reply AccountFaceVoiceRoutes::handleVoice(const Request& r, const String& tpl) {
    const Dictionary& form = r.form;
    const String path = r.path;
    const Account* bySession = accountBySession(form["qxuss"].string());
    std::lock_guard<std::mutex> lock(mutex_);
    if (path == "/v2/kiru/getvoiceid") {
        const Account* a = form.contains("qxuss")    ? bySession
                           : form.contains("userid") ? accountByUid(form["userid"].string())
                                                     : accountByName(form);
        if (!a) return form.contains("qxuss") ? failure(400021, "登录态已失效") : failure(400005, "用户不存在");
        const VoiceState& v = voices_[a->uid];
        const String authsid = "VOICE-" + a->uid + "-" + String(std::to_string(next_++));
        voiceAuthsid_[authsid] = a->uid;
        Dictionary d{{"errno", v.needVerify ? 140001 : 0},
                     {"errmsg", v.needVerify ? "需要验证" : ""},
                     {"uid", a->uid},
                     {"id", encryptField(a->uid, voiceKey())},
                     {"password", encryptField(String(std::to_string(v.luckNumber)), voiceKey())},
                     {"lucknumber", v.luckNumber},
                     {"displayname", a->displayname},
                     {"authsid", authsid},
                     {"token", "VOICETOKEN-" + a->uid},
                     {"voice", v.prints.empty() ? 0 : 1},
                     {"loginswitch", v.opened ? 1 : 0},
                     {"needverify", v.needVerify ? 1 : 0}};
        return answer(d);
    }
    if (path == "/v2/kiru/regvoice") {
        const String print = form["voicemd5"].string();
        if (print.isEmpty()) return failure(400804, "voicemd5为空");
        const Account* a = bySession;
        if (!a && form["newuser"].string() == "1") {
            auto it = voiceAuthsid_.find(form["authsid"].string());
            a = it == voiceAuthsid_.end() ? nullptr : accountByUid(it->second);
            if (!a) return failure(400805, "authsid无效");
        }
        if (!a) return failure(400021, "登录态已失效");
        voices_[a->uid].prints.insert(print.utf8());
        const String line = "voice print enrolled for " + a->uid;
        std::fprintf(stderr, "account: %s\n", line.c_str());
        log_.push_back(line);
        return success(AccountLoginRoutes::wireAccountFields(*a, tpl));
    }
    if (path == "/v2/kiru/voicelogin") {
        const Account* a = accountByUid(decryptField(form["id"].string(), voiceKey()));
        if (!a) return failure(400806, "id无效");
        const VoiceState& v = voices_[a->uid];
        if (!v.opened || !v.prints.count(form["voicemd5"].string().utf8())) return failure(400802, "声纹验证失败");
        const String line = "voice login of " + a->uid;
        std::fprintf(stderr, "account: %s\n", line.c_str());
        log_.push_back(line);
        return success(AccountLoginRoutes::wireAccountFields(*a, tpl));
    }
    if (path == "/v2/kiru/verifyvoice") {
        for (const auto& [uid, v] : voices_)
            if (v.prints.count(form["md5"].string().utf8())) return success();
        return failure(400802, "声纹验证失败");
    }
    if (!bySession) return failure(400021, "登录态已失效");
    if (path == "/v2/kiru/updatevoicepassword") {
        static const std::regex digits("[0-9]+"), number("-?[0-9]{1,18}");
        const String luck = decryptField(form["password"].string(), voiceKey());
        if (!std::regex_match(form["time"].string().utf8(), digits) || luck.isNil() ||
            !std::regex_match(luck.utf8(), number))
            return failure(400803, "幸运数字无效");
        voices_[bySession->uid].luckNumber = luck.longLongValue();
        return success();
    }
    // The voice-login switch.
    const String status = form["status"].string();
    if (status != "0" && status != "1") return failure(400807, "status参数错误");
    voices_[bySession->uid].opened = status == "1";
    return success();
}

}  // namespace sandbox
