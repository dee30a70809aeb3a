#include <sandbox/AccountLoginRoutes.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <px/base/Base64.h>
#include <px/base/Data.h>
#include <px/base/Json.h>
#include <px/base/PropertyList.h>

#include <sandbox/AccountNativeRoutes.h>
#include <sandbox/Digests.h>

using namespace px;

namespace sandbox {

namespace {

constexpr const char* kPassport = kPassportHost;

// The account library's settings file: the device-information key, check word and IV code that
// client and server share.
Dictionary kiruSettings() {
    static const Dictionary settings = [] {
        const std::string bytes = readFile(std::string(PX_SANDBOX_RESOURCES_DIR) + "/KIRUResource.bundle/kiru.plist");
        return PropertyListSerialization::propertyListWithData(Data::fromString(bytes)).dictionary();
    }();
    return settings;
}

Reply answer(const Dictionary& d) { return Reply::json(Value(d)); }
Reply failure(long code, const char* message) { return answer(Dictionary{{"errno", code}, {"errmsg", message}}); }

bool signatureMatches(const Dictionary& form) {
    std::vector<std::pair<std::string, std::string>> fields;
    String sig;
    for (const auto& [k, v] : form) {
        if (k == "sig") {
            sig = v.string();
            continue;
        }
        fields.emplace_back(k.utf8(), v.isString() ? v.string().utf8() : v.stringValue().utf8());
    }
    std::sort(fields.begin(), fields.end());
    std::string text;
    for (const auto& [k, v] : fields) text += k + "=" + v + "&";
    text += std::string("sign_key=") + AccountLoginRoutes::kAppKey;
    return !sig.isNil() && md5Hex(text) == sig.utf8();
}

std::string rsaDecrypt(const std::string& block) {
    static EVP_PKEY* key = [] {
        const std::string pem = readFile(Server::loginPrivateKeyPath().utf8());
        BIO* bio = BIO_new_mem_buf(pem.data(), int(pem.size()));
        EVP_PKEY* k = bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
        if (bio) BIO_free(bio);
        return k;
    }();
    if (!key) return {};
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
    std::string out(512, '\0');
    size_t n = out.size();
    const bool ok = ctx && EVP_PKEY_decrypt_init(ctx) == 1 &&
                    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
                    EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                                     reinterpret_cast<const unsigned char*>(block.data()), block.size()) == 1;
    if (ctx) EVP_PKEY_CTX_free(ctx);
    if (!ok) return {};
    out.resize(n);
    return out;
}

// A `userinfo` block: Base64 of a JSON array of Base64 RSA pieces; nil when it does not read.
Value decryptUserInfo(const String& block) {
    const Data outer = Base64::decode(block, Base64::IgnoreUnknownCharacters);
    const Value pieces = JSONSerialization::JSONObjectWithData(outer);
    if (!pieces.isArray() || pieces.count() == 0) return {};
    std::string plain;
    for (const auto& p : pieces.array()) {
        if (!p.isString()) return {};
        const Data c = Base64::decode(p.string(), Base64::IgnoreUnknownCharacters);
        const std::string part = rsaDecrypt(std::string(reinterpret_cast<const char*>(c.bytes()), c.length()));
        if (part.empty()) return {};
        plain += part;
    }
    const Value v = JSONSerialization::JSONObjectWithString(String(plain));
    return v.isDictionary() ? v : Value();
}

// The answer's `userinfo`: the JSON under the client's key (IV: the key reversed), space-padded.
String encryptAnswer(const Dictionary& info, const String& key) {
    std::string plain = JSONSerialization::stringWithJSONObject(Value(info)).utf8();
    while (plain.size() % 16 != 0) plain += ' ';
    std::string k = key.utf8(), iv(k.rbegin(), k.rend());
    const std::string c = aes128CbcNoPadding(plain, k, iv, true);
    return c.empty() ? String() : Base64::encode(Data::fromString(c));
}

// The plain fields of a `di`, nil when its check or its cipher does not read.
String openDeviceInfo(const String& di) {
    const Dictionary s = kiruSettings();
    const std::string text = di.isNil() ? std::string() : di.utf8();
    const size_t last = text.rfind('_');
    if (last == std::string::npos) return {};
    const std::string body = text.substr(0, last), check = text.substr(last + 1);
    if (md5Hex(body + "_" + s["deviceInfoCheckWord"].string().utf8()).substr(0, 6) != check) return {};
    const size_t first = body.find('_');
    if (first == std::string::npos) return {};
    const std::string iv = body.substr(0, first);
    const Data c = Base64::decode(String(body.substr(first + 1)));
    if (c.isNil()) return {};
    std::string plain = aes128CbcNoPadding(std::string(reinterpret_cast<const char*>(c.bytes()), c.length()),
                                           s["deviceInfoKey"].string().utf8(), iv, false);
    while (!plain.empty() && plain.back() == ' ') plain.pop_back();
    return plain.empty() ? String() : String(plain);
}

const AccountLoginRoutes::Account* findBy(const std::function<bool(const AccountLoginRoutes::Account&)>& pred) {
    for (const auto& a : AccountLoginRoutes::accounts())
        if (pred(a)) return &a;
    return nullptr;
}

Dictionary accountFields(const AccountLoginRoutes::Account& a, const String& tpl) {
    return Dictionary{
        {"uid", a.uid},
        {"uname", a.uname},
        {"displayname", a.displayname},
        {"qxuss", a.qxuss()},
        {"ptoken", a.ptoken},
        {"stoken_list", Dictionary{{tpl.isNil() ? String("qxwalletsdk") : tpl, "ST-" + a.uname + "-" + tpl}}}};
}

}  // namespace

const std::vector<AccountLoginRoutes::Account>& AccountLoginRoutes::accounts() {
    static const std::vector<Account> list = {
        {"2050001", "alice_sbx", "Alice", "alice-pass-2026", "13800138000", "246810", "PTOKEN-alice-2050001-sandbox"},
        {"2050002", "bob_sbx", "Bob", "bob-pass-2026", "13900139000", "135791", "PTOKEN-bob-2050002-sandbox"},
        {"2050003", "carol_sbx", "Carol", "carol-pass-2026", "13600136000", "112233", "PTOKEN-carol-2050003-sandbox",
         true},
    };
    return list;
}

std::shared_ptr<AccountLoginRoutes> AccountLoginRoutes::install(Server& server) {
    std::shared_ptr<AccountLoginRoutes> routes(new AccountLoginRoutes());
    routes->server_ = &server;
    std::weak_ptr<AccountLoginRoutes> weak = routes;
    auto handler = [weak](const Request& r) {
        auto self = weak.lock();
        if (!self) return Reply::text("gone", 503);
        return self->handle(r);
    };
    for (const char* path :
         {"/v2/kiru/getdpass", "/v2/kiru/login", "/v5/login/kiru/relogin", "/v3/login/api/auth/", "/v2/kiru/qrlogin",
          "/v2/kiru/center/getuinfo", "/v2/kiru/center/filluname", "/v2/kiru/center/getportrait",
          "/v2/kiru/center/setportrait", "/v2/kiru/setssochannelinfo"})
        server.routeForHost(kPassport, "POST", path, handler);
    for (const char* path : {"/sys/history", "/sys/portrait/hotitemlist", "/sys/sethotitem"})
        server.routeForHost(kPortraitHost, "POST", path, handler);
    return routes;
}

void AccountLoginRoutes::setFault(Fault fault, int times) {
    std::lock_guard<std::mutex> lock(mutex_);
    fault_ = fault;
    faultTimes_ = times;
}

AccountLoginRoutes::Fault AccountLoginRoutes::nextFault() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (fault_ == Fault::None || faultTimes_ == 0) return Fault::None;
    const Fault f = fault_;
    if (--faultTimes_ == 0) fault_ = Fault::None;
    return f;
}

AccountLoginRoutes::PcSession AccountLoginRoutes::startPcSession() {
    std::lock_guard<std::mutex> lock(mutex_);
    PcSession s;
    s.cmd = "pc-" + String(std::to_string(nextPc_++)) + "-qrlogin";
    s.sign = String(md5Hex(s.cmd.utf8() + "sandbox-pc")).substringToIndex(16);
    s.text = "qxlogin://qrlogin?cmd=" + s.cmd + "&sign=" + s.sign;
    s.started = server_ ? server_->now() : 0;
    pcSessions_.push_back(s);
    std::fprintf(stderr, "account: PC session %s started, QR text %s\n", s.cmd.c_str(), s.text.c_str());
    return s;
}

AccountLoginRoutes::PcSession AccountLoginRoutes::pcSession(const String& cmd) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& s : pcSessions_)
        if (s.cmd == cmd) return s;
    return {};
}

std::vector<String> AccountLoginRoutes::log() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

Dictionary AccountLoginRoutes::lastForm(const String& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = lastForm_.find(path);
    return it == lastForm_.end() ? Dictionary() : it->second;
}

long AccountLoginRoutes::requestCount(const String& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

Value AccountLoginRoutes::lastUserInfo(const String& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = lastUserInfo_.find(path);
    return it == lastUserInfo_.end() ? Value() : it->second;
}

String AccountLoginRoutes::lastDeviceInfo(const String& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = lastDeviceInfo_.find(path);
    return it == lastDeviceInfo_.end() ? String() : it->second;
}

void AccountLoginRoutes::note(const String& line) {
    std::fprintf(stderr, "account: %s\n", line.c_str());
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back(line);
}

Reply AccountLoginRoutes::handle(const Request& r) {
    note(r.method + " " + r.host + " " + r.path);
    const Dictionary& form = r.form;
    const Value userinfo = form["userinfo"].isString() ? decryptUserInfo(form["userinfo"].string()) : Value();
    const String di = form["di"].isString() ? openDeviceInfo(form["di"].string()) : String();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lastForm_[r.path] = form;
        lastUserInfo_[r.path] = userinfo;
        lastDeviceInfo_[r.path] = di;
        ++counts_[r.path];
    }
    switch (nextFault()) {
    case Fault::ServerError:
        return Reply::text("<html><body>502 Bad Gateway</body></html>", 502, "text/html");
    case Fault::Truncated:
        return Reply::text("{\"errno\":0,\"qxuss\":\"QXU", 200, "application/json");
    case Fault::Pending: {
        Dictionary d = accountFields(accounts()[1], form["tpl"].string());
        d.setObjectForKey(110000, "errno");
        return answer(d);
    }
    case Fault::None:
        break;
    }
    if (!signatureMatches(form)) return failure(10001, "签名错误");
    // The native login manager signs without "client"; it names its own SDK version instead.
    const bool nativeClient = !form.contains("client") && form["sdk_version"].string() == "3";
    if (form["client"].string() != "ios" && !nativeClient) return failure(10002, "client参数错误");
    if (form.contains("di") && di.isNil()) return failure(10003, "设备信息校验失败");
    const String path = r.path, tpl = form["tpl"].string(), qxuss = form["qxuss"].string();
    const Account* bySession = findBy([&](const Account& a) { return a.qxuss() == qxuss; });

    if (path == "/v2/kiru/getdpass") {
        const Account* a = findBy([&](const Account& x) { return x.phone == form["username"].string(); });
        if (!a) return failure(400005, "手机号未注册");
        if (a->needsCaptcha) {
            // A code for this account is sent only with a passing captcha and its signature.
            const String vcodestr = form["vcodestr"].string(), verifycode = form["verifycode"].string();
            const bool passes = AccountNativeRoutes::captchaPasses(vcodestr, verifycode) &&
                                form["vcodesign"].string() == AccountNativeRoutes::captchaSign(vcodestr);
            if (!passes) {
                const long code = verifycode.isEmpty() ? 5 : 6;
                const char* msg = code == 5 ? "请输入验证码" : "验证码错误";
                const String fresh = AccountNativeRoutes::issueCaptcha();
                return answer(Dictionary{{"errno", code},
                                         {"errmsg", msg},
                                         {"sdk", Dictionary{{"action", "msg"},
                                                            {"msg", msg},
                                                            {"vcodestr", fresh},
                                                            {"vcodesign", AccountNativeRoutes::captchaSign(fresh)}}}});
            }
            AccountNativeRoutes::useCaptcha(vcodestr);
        }
        note("dynamic password " + a->dynamicPassword + " sent to " + a->phone);
        return answer(Dictionary{{"errno", 0}, {"errmsg", ""}});
    }
    if (path == "/v2/kiru/login") {
        if (form["isdpass"].string() == "1") {
            if (userinfo.isNil()) return failure(400003, "userinfo解密失败");
            const Account* a = findBy([&](const Account& x) { return x.phone == userinfo["username"].string(); });
            if (!a || a->dynamicPassword != userinfo["password"].string()) return failure(3, "动态密码不存在或已过期");
            note("dynamic-password login of " + a->uid);
            recordLogin(r, a->uid, "dpass");
            Dictionary fields = accountFields(*a, tpl);
            fields.setObjectForKey("1", "accounttype");
            fields.setObjectForKey(a->ubi(), "ubi");
            return answer(Dictionary{
                {"errno", 0}, {"errmsg", ""}, {"userinfo", encryptAnswer(fields, userinfo["key"].string())}});
        }
        if (nativeClient && !form.contains("UBI")) {
            // The native password login: account and password inside `userinfo`; refusals carry
            // their message encrypted as the native client reads it.
            if (userinfo.isNil()) return failure(400003, "userinfo解密失败");
            const String key = userinfo["key"].string(), name = userinfo["username"].string();
            const Account* a = findBy([&](const Account& x) { return x.uname == name || x.phone == name; });
            if (a && a->needsCaptcha) {
                // A login of this account passes only with the text of a captcha it was given.
                const String vcodestr = form["vcodestr"].string(), verifycode = form["verifycode"].string();
                const bool passes = AccountNativeRoutes::captchaPasses(vcodestr, verifycode);
                const bool wrongPassword = a->password != userinfo["password"].string();
                if (!passes || wrongPassword) {
                    const long code = !passes ? (verifycode.isEmpty() ? 257 : 258) : 4;
                    const char* msg = code == 257 ? "请输入验证码" : code == 258 ? "验证码错误" : "帐号或密码错误";
                    const Dictionary info{{"needvcode", true},
                                          {"vcodestr", AccountNativeRoutes::issueCaptcha()},
                                          {"sdk", Dictionary{{"action", "msg"}, {"msg", msg}}}};
                    return answer(Dictionary{{"errno", code}, {"errmsg", msg}, {"userinfo", encryptAnswer(info, key)}});
                }
                AccountNativeRoutes::useCaptcha(vcodestr);
            }
            if (!a || a->password != userinfo["password"].string()) {
                const Dictionary sdk{{"action", "msg"}, {"msg", "帐号或密码错误"}};
                return answer(Dictionary{{"errno", 4},
                                         {"errmsg", "帐号或密码错误"},
                                         {"userinfo", encryptAnswer(Dictionary{{"sdk", sdk}}, key)}});
            }
            note("native password login of " + a->uid);
            recordLogin(r, a->uid, "password");
            // With what the client's login record needs: the account type and the UBI.
            Dictionary fields = accountFields(*a, tpl);
            fields.setObjectForKey(a->phone == name ? "1" : "2", "accounttype");
            fields.setObjectForKey(a->ubi(), "ubi");
            return answer(Dictionary{{"errno", 0}, {"errmsg", ""}, {"userinfo", encryptAnswer(fields, key)}});
        }
        const Account* a = findBy([&](const Account& x) { return x.ubi() == form["UBI"].string(); });
        if (!a || (a->uname != form["username"].string() && a->phone != form["username"].string()))
            return failure(400301, "重登录信息无效");
        if (form["password"].string() != a->password) return failure(400302, "密码错误");
        Dictionary d = accountFields(*a, tpl);
        d.setObjectForKey(0, "errno");
        d.setObjectForKey("", "errmsg");
        return answer(d);
    }
    if (path == "/v5/login/kiru/relogin") {
        if (!bySession) return failure(400021, "登录态已失效");
        if (userinfo.isNil() || userinfo["password"].string() != bySession->password)
            return failure(400302, "密码错误");
        return answer(
            Dictionary{{"errno", 0},
                       {"errmsg", ""},
                       {"userinfo", encryptAnswer(accountFields(*bySession, tpl), userinfo["key"].string())}});
    }
    if (path == "/v3/login/api/auth/") {
        if (!bySession) return failure(400021, "登录态已失效");
        const std::string sign = md5Hex(form["appid"].string().utf8() + tpl.utf8() + qxuss.utf8() + kAppKey);
        if (form["sign"].string().utf8() != sign) return failure(10001, "签名错误");
        if (form.contains("ptoken") && form["ptoken"].string() != bySession->ptoken) return failure(8, "need relogin");
        Dictionary list;
        for (const auto& t : form["tpl_list"].string().componentsSeparatedByString("|"))
            if (!t.isEmpty()) list.setObjectForKey("ST-" + bySession->uname + "-" + t, t);
        return answer(Dictionary{{"errno", 0}, {"errmsg", ""}, {"stoken_list", list}});
    }
    if (path == "/v2/kiru/qrlogin") {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& s : pcSessions_) {
            if (s.cmd != form["cmd"].string() || s.sign != form["sign"].string()) continue;
            const bool expired = server_ && server_->now() > s.started + kQrCodeSeconds;
            if (r.queryValue("lp") == "app") {
                if (s.loggedInUid.isEmpty()) return failure(400411, "PC尚未登录");
                const Account* a = findBy([&](const Account& x) { return x.uid == s.loggedInUid; });
                Dictionary d = accountFields(*a, tpl);
                d.setObjectForKey(0, "errno");
                return answer(d);
            }
            if (expired) return failure(400410, "二维码已失效");
            if (!s.loggedInUid.isEmpty()) return failure(400413, "二维码已使用");
            if (!form.contains("qxuss")) {
                s.scanned = true;
                return answer(Dictionary{{"errno", 0}, {"errmsg", ""}});
            }
            if (!s.scanned) return failure(400412, "请先扫描二维码");
            if (!bySession) return failure(400021, "登录态已失效");
            s.loggedInUid = bySession->uid;
            recordLogin(r, bySession->uid, "qrcode");
            const String line = "QR session " + s.cmd + " logged in as " + bySession->uid;
            std::fprintf(stderr, "account: %s\n", line.c_str());
            log_.push_back(line);
            return answer(Dictionary{{"errno", 0}, {"errmsg", ""}});
        }
        return failure(400410, "二维码已失效");
    }
    if (path == "/v2/kiru/center/getuinfo") {
        if (!bySession) return failure(400021, "登录态已失效");
        return answer(Dictionary{{"errno", 0},
                                 {"errmsg", ""},
                                 {"userid", bySession->uid},
                                 {"username", bySession->uname},
                                 {"displayname", bySession->displayname},
                                 {"incomplete_user", false}});
    }
    if (!bySession) return failure(400021, "登录态已失效");
    if (path == "/v2/kiru/center/filluname") {
        Dictionary d = accountFields(*bySession, tpl);
        d.setObjectForKey(form["username"], "uname");
        d.setObjectForKey(110000, "errno");
        return answer(d);
    }
    if (path == "/v2/kiru/center/setportrait") {
        if (r.files.empty() || r.files.front().name != "file") return failure(400501, "缺少图片");
        return answer(Dictionary{
            {"errno", 0}, {"errmsg", ""}, {"portrait", "https://portrait.acct.sandbox.test/p/" + bySession->uid}});
    }
    if (path == "/sys/sethotitem" && form["serie"].string().isEmpty()) return failure(400601, "serie参数错误");
    return answer(Dictionary{{"errno", 0}, {"errmsg", ""}});
}

bool AccountLoginRoutes::wireSignatureMatches(const Dictionary& form) { return signatureMatches(form); }
Value AccountLoginRoutes::wireDecryptUserInfo(const String& block) { return decryptUserInfo(block); }
String AccountLoginRoutes::wireEncryptAnswer(const Dictionary& info, const String& key) {
    return encryptAnswer(info, key);
}
String AccountLoginRoutes::wireOpenDeviceInfo(const String& di) { return openDeviceInfo(di); }
Dictionary AccountLoginRoutes::wireAccountFields(const Account& account, const String& tpl) {
    return accountFields(account, tpl);
}

}  // namespace sandbox
