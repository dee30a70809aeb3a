#include <sandbox/AccountNativeRoutes.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include <px/base/Format.h>

#include <sandbox/Digests.h>

using namespace px;

namespace sandbox {

namespace {

constexpr const char* kRegistrationSuffix = ",发送即可注册";

Reply answer(const Dictionary& d) { return Reply::json(Value(d)); }
Reply failure(long code, const char* message) { return answer(Dictionary{{"errno", code}, {"errmsg", message}}); }
Dictionary sdkMessage(const String& msg) { return Dictionary{{"action", "msg"}, {"msg", msg}}; }

// A refusal whose message travels inside the encrypted `userinfo`.
Reply encryptedRefusal(long code, const String& msg, const String& key, Dictionary info = {}) {
    info.setObjectForKey(sdkMessage(msg), "sdk");
    return answer(
        Dictionary{{"errno", code}, {"errmsg", msg}, {"userinfo", AccountLoginRoutes::wireEncryptAnswer(info, key)}});
}

bool isPhoneNumber(const String& s) {
    const std::string t = s.isNil() ? std::string() : s.utf8();
    if (t.size() != 11 || t[0] != '1') return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

String maskedPhone(const String& phone) {
    const std::string t = phone.utf8();
    return t.size() == 11 ? String(t.substr(0, 3) + "****" + t.substr(7)) : phone;
}

String activationCodeFor(const String& phone) {
    std::string t = phone.utf8();
    t = t.size() >= 6 ? t.substr(t.size() - 6) : t;
    return String(std::string(t.rbegin(), t.rend()));
}

// ---- Captchas.

struct CaptchaStore {
    std::mutex mutex;
    std::map<std::string, bool> issued;  // vcodestr → still valid
    long next = 1;
};
CaptchaStore& captchas() {
    static CaptchaStore store;
    return store;
}

// A 3×5 pixel font for the hexadecimal digits, one row of three bits per entry.
constexpr std::array<std::array<uint8_t, 5>, 16> kGlyphs{{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
    {2, 5, 7, 5, 5},
    {6, 5, 6, 5, 6},
    {7, 4, 4, 4, 7},
    {6, 5, 5, 5, 6},
    {7, 4, 7, 4, 7},
    {7, 4, 7, 4, 4},
}};

uint32_t crc32(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void putBE32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out += char((v >> s) & 0xFF);
}

void chunk(std::string& png, const char* type, const std::string& data) {
    putBE32(png, uint32_t(data.size()));
    const std::string body = std::string(type, 4) + data;
    png += body;
    putBE32(png, crc32(body));
}

// An RGB PNG of the rows (each width*3 bytes), zlib-wrapped in stored deflate blocks.
std::string encodePng(int width, int height, const std::vector<std::string>& rows) {
    std::string raw;
    for (const auto& row : rows) raw += char(0) + row;
    std::string z = "\x78\x01";
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        z += char(at + n >= raw.size() ? 1 : 0);
        z += char(n & 0xFF);
        z += char(n >> 8);
        z += char(~n & 0xFF);
        z += char((~n >> 8) & 0xFF);
        z += raw.substr(at, n);
        if (raw.empty()) break;
    }
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    putBE32(z, (b << 16) | a);
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    putBE32(ihdr, uint32_t(width));
    putBE32(ihdr, uint32_t(height));
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    return png;
}

}  // namespace

String AccountNativeRoutes::issueCaptcha() {
    auto& store = captchas();
    std::lock_guard<std::mutex> lock(store.mutex);
    std::string hex = md5Hex("sandbox-captcha-" + std::to_string(store.next++)).substr(0, 12);
    for (char& c : hex) c = char(std::toupper(static_cast<unsigned char>(c)));
    const std::string vcodestr = "VC" + hex;
    store.issued[vcodestr] = true;
    return String(vcodestr);
}

bool AccountNativeRoutes::captchaPasses(const String& vcodestr, const String& text) {
    if (vcodestr.isEmpty() || text.isEmpty()) return false;
    auto& store = captchas();
    std::lock_guard<std::mutex> lock(store.mutex);
    auto it = store.issued.find(vcodestr.utf8());
    if (it == store.issued.end() || !it->second) return false;
    const std::string v = vcodestr.utf8();
    return text.uppercaseString().utf8() == v.substr(v.size() - 4);
}

void AccountNativeRoutes::useCaptcha(const String& vcodestr) {
    auto& store = captchas();
    std::lock_guard<std::mutex> lock(store.mutex);
    auto it = store.issued.find(vcodestr.isNil() ? std::string() : vcodestr.utf8());
    if (it != store.issued.end()) it->second = false;
}

String AccountNativeRoutes::captchaSign(const String& vcodestr) {
    return String(md5Hex((vcodestr.isNil() ? std::string() : vcodestr.utf8()) + "-sandbox-sign").substr(0, 16));
}

Data AccountNativeRoutes::captchaImage(const String& vcodestr) {
    {
        auto& store = captchas();
        std::lock_guard<std::mutex> lock(store.mutex);
        if (vcodestr.isNil() || !store.issued.count(vcodestr.utf8())) return Data();
    }
    const int width = 120, height = 40, scale = 6;
    const std::string v = vcodestr.utf8(), text = v.substr(v.size() - 4), noise = md5Hex(v);
    std::vector<std::string> rows(size_t(height), std::string(size_t(width) * 3, char(0xF0)));
    // A few noise lines, then the four characters in dark blue.
    for (int line = 0; line < 4; ++line) {
        const int y = (static_cast<unsigned char>(noise[size_t(line)]) * 7) % height;
        for (int x = 0; x < width; ++x) rows[size_t(y)].replace(size_t(x) * 3, 3, "\xB4\xC8\xB4");
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const int g = c >= '0' && c <= '9' ? c - '0' : c - 'A' + 10;
        if (g < 0 || g > 15) continue;
        for (int gy = 0; gy < 5; ++gy)
            for (int gx = 0; gx < 3; ++gx) {
                if (!((kGlyphs[size_t(g)][size_t(gy)] >> (2 - gx)) & 1)) continue;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) {
                        const int x = 12 + int(i) * 27 + gx * scale + dx, y = 5 + gy * scale + dy;
                        rows[size_t(y)].replace(size_t(x) * 3, 3, "\x1E\x28\x8C");
                    }
            }
    }
    return Data::fromString(encodePng(width, height, rows));
}

// ---- Routes.

std::shared_ptr<AccountNativeRoutes> AccountNativeRoutes::install(Server& server) {
    std::shared_ptr<AccountNativeRoutes> routes(new AccountNativeRoutes());
    std::weak_ptr<AccountNativeRoutes> weak = routes;
    auto handler = [weak](const Request& r) {
        auto self = weak.lock();
        if (!self) return Reply::text("gone", 503);
        return self->handle(r);
    };
    for (const char* path :
         {"/v2/kiru/applyregcode", "/v2/kiru/phoneregverify", "/v2/kiru/reg/quick", "/v2/kiru/smsgetlogin"})
        server.routeForHost(kPassportHost, "POST", path, handler);
    server.routeForHost(kPassportHost, "GET", "/cgi-bin/genimage", [weak](const Request& r) {
        auto self = weak.lock();
        if (!self) return Reply::text("gone", 503);
        return self->captcha(r);
    });
    server.addCarrierListener([weak](const Server::TextMessage& m) {
        if (auto self = weak.lock()) self->receiveText(m);
    });
    return routes;
}

void AccountNativeRoutes::setNextSmsReply(const String& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    nextSmsReply_ = body;
}

void AccountNativeRoutes::dropConnections(int times) {
    std::lock_guard<std::mutex> lock(mutex_);
    drops_ = times;
}

bool AccountNativeRoutes::takeDrop() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (drops_ <= 0) return false;
    --drops_;
    return true;
}

std::vector<String> AccountNativeRoutes::log() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

Dictionary AccountNativeRoutes::lastForm(const String& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = lastForm_.find(path);
    return it == lastForm_.end() ? Dictionary() : it->second;
}

Value AccountNativeRoutes::lastUserInfo(const String& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = lastUserInfo_.find(path);
    return it == lastUserInfo_.end() ? Value() : it->second;
}

long AccountNativeRoutes::requestCount(const String& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

std::vector<AccountLoginRoutes::Account> AccountNativeRoutes::registeredAccounts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return registered_;
}

void AccountNativeRoutes::note(const String& line) {
    std::fprintf(stderr, "account: %s\n", line.c_str());
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back(line);
}

// Called with the lock held.
const AccountLoginRoutes::Account* AccountNativeRoutes::accountWhere(
    const std::function<bool(const AccountLoginRoutes::Account&)>& pred) const {
    for (const auto& a : AccountLoginRoutes::accounts())
        if (pred(a)) return &a;
    for (const auto& a : registered_)
        if (pred(a)) return &a;
    return nullptr;
}

// Called with the lock held.
AccountLoginRoutes::Account& AccountNativeRoutes::addAccount(long& next, const String& uname, const String& displayname,
                                                             const String& password, const String& phone) {
    AccountLoginRoutes::Account a;
    a.uid = String(std::to_string(next++));
    a.uname = uname;
    a.displayname = displayname;
    a.password = password;
    a.phone = phone;
    a.ptoken = "PTOKEN-" + uname + "-" + a.uid + "-sandbox";
    registered_.push_back(a);
    return registered_.back();
}

void AccountNativeRoutes::receiveText(const Server::TextMessage& m) {
    bool toService = false;
    for (const auto& to : m.recipients) toService = toService || to.hasPrefix("1069");
    note("uplink SMS from " + m.from + " to " + String::componentsJoinedByString(m.recipients, ",") + ": " + m.body);
    if (!toService || !m.body.hasSuffix(kRegistrationSuffix) || m.body.length() <= 8) return;
    String line;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const AccountLoginRoutes::Account* existing =
            accountWhere([&](const AccountLoginRoutes::Account& a) { return a.uname == "sms_" + m.from; });
        String uid;
        if (existing) {
            uid = existing->uid;
            line = "uplink SMS registration of " + m.from + ": existing account " + uid;
        } else {
            const auto& a = addAccount(nextSmsUid_, "sms_" + m.from, maskedPhone(m.from), String(), m.from);
            uid = a.uid;
            line = "registered " + a.uid + " " + a.uname + " by uplink SMS";
        }
        smsAccounts_[m.body] = uid;
    }
    note(line);
}

Reply AccountNativeRoutes::captcha(const Request& r) {
    note(r.method + " " + r.host + " " + r.path);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++counts_[r.path];
    }
    if (takeDrop()) {
        Reply dropped;
        dropped.dropConnection = true;
        return dropped;
    }
    const String vcodestr = r.query.empty() ? String() : r.query.front().first;
    const Data png = captchaImage(vcodestr);
    if (png.isNil()) return Reply::text("no such captcha", 404);
    Reply reply;
    reply.contentType = "image/png";
    reply.body = png;
    return reply;
}

Reply AccountNativeRoutes::handle(const Request& r) {
    note(r.method + " " + r.host + " " + r.path);
    const Dictionary& form = r.form;
    const Value userinfo =
        form["userinfo"].isString() ? AccountLoginRoutes::wireDecryptUserInfo(form["userinfo"].string()) : Value();
    String canned;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lastForm_[r.path] = form;
        lastUserInfo_[r.path] = userinfo;
        ++counts_[r.path];
        if (r.path == "/v2/kiru/smsgetlogin") std::swap(canned, nextSmsReply_);
    }
    if (!canned.isNil()) return Reply::text(canned, 200, "application/json");
    if (takeDrop()) {
        Reply dropped;
        dropped.dropConnection = true;
        return dropped;
    }
    const String path = r.path, tpl = form["tpl"].string(), key = userinfo["key"].string();
    const bool nativeClient = !form.contains("client") && form["sdk_version"].string() == "3";

    if (path == "/v2/kiru/smsgetlogin" && !nativeClient) {
        // The registration service signs its encoded body as it stands.
        const std::string body(reinterpret_cast<const char*>(r.body.bytes()), r.body.length());
        const size_t at = body.rfind("&sig=");
        if (at == std::string::npos ||
            md5Hex(body.substr(0, at) + "&sign_key=" + AccountLoginRoutes::kAppKey) != body.substr(at + 5))
            return failure(10001, "签名错误");
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = smsAccounts_.find(form["sms"].string());
        if (it == smsAccounts_.end()) return failure(2, "未注册");
        Dictionary d = AccountLoginRoutes::wireAccountFields(
            *accountWhere([&](const AccountLoginRoutes::Account& a) { return a.uid == it->second; }), tpl);
        recordLogin(r, it->second, "sms");
        d.setObjectForKey(0, "errno");
        d.setObjectForKey("", "errmsg");
        return answer(d);
    }
    if (!AccountLoginRoutes::wireSignatureMatches(form)) return failure(10001, "签名错误");
    if (!nativeClient) return failure(10002, "client参数错误");
    if (AccountLoginRoutes::wireOpenDeviceInfo(form["di"].string()).isNil()) return failure(10003, "设备信息校验失败");

    if (path == "/v2/kiru/smsgetlogin") {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = smsAccounts_.find(form["sms"].string());
        if (it == smsAccounts_.end())
            return answer(Dictionary{{"errno", 7}, {"errmsg", "短信尚未收到"}, {"sdk", sdkMessage("短信尚未收到")}});
        Dictionary d = AccountLoginRoutes::wireAccountFields(
            *accountWhere([&](const AccountLoginRoutes::Account& a) { return a.uid == it->second; }), tpl);
        d.setObjectForKey(0, "errno");
        d.setObjectForKey("", "errmsg");
        return answer(d);
    }
    if (path == "/v2/kiru/applyregcode") {
        const String phone = form["phonenum"].string();
        if (!isPhoneNumber(phone))
            return answer(
                Dictionary{{"errno", 400201}, {"errmsg", "手机号格式错误"}, {"sdk", sdkMessage("手机号格式错误")}});
        String code;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (accountWhere([&](const AccountLoginRoutes::Account& a) { return a.phone == phone; }))
                return answer(
                    Dictionary{{"errno", 400202}, {"errmsg", "该手机号已注册"}, {"sdk", sdkMessage("该手机号已注册")}});
            code = activationCodeFor(phone);
            activationCodes_[phone] = code;
        }
        note("activation code " + code + " sent to " + phone);
        return answer(Dictionary{{"errno", 0}, {"errmsg", ""}});
    }
    if (userinfo.isNil()) return failure(400003, "userinfo解密失败");

    if (path == "/v2/kiru/phoneregverify") {
        const String phone = userinfo["phonenum"].string(), password = userinfo["passwd"].string();
        String line;
        Dictionary fields;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (accountWhere([&](const AccountLoginRoutes::Account& a) { return a.phone == phone; }))
                return encryptedRefusal(400202, "该手机号已注册", key);
            auto code = activationCodes_.find(phone);
            if (code == activationCodes_.end() || code->second != form["smscode"].string())
                return encryptedRefusal(400203, "激活码错误", key);
            if (form["nopsw"].string() != "1" && password.isEmpty()) return encryptedRefusal(400204, "请设置密码", key);
            activationCodes_.erase(code);
            const auto& a = addAccount(nextPhoneUid_, "m_" + phone, maskedPhone(phone), password, phone);
            fields = AccountLoginRoutes::wireAccountFields(a, tpl);
            line = "registered " + a.uid + " " + a.uname + " by phone";
        }
        note(line);
        return answer(
            Dictionary{{"errno", 0}, {"errmsg", ""}, {"userinfo", AccountLoginRoutes::wireEncryptAnswer(fields, key)}});
    }
    if (path == "/v2/kiru/reg/quick") {
        const String name = userinfo["username"].string(), vcodestr = form["vcodestr"].string();
        const String verifycode = form["verifycode"].string();
        if (!captchaPasses(vcodestr, verifycode)) {
            const long code = verifycode.isEmpty() ? 257 : 258;
            return encryptedRefusal(code, code == 257 ? "请输入验证码" : "验证码错误", key,
                                    Dictionary{{"needvcode", true}, {"vcodestr", issueCaptcha()}});
        }
        String line;
        Dictionary fields;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto taken = [&](const String& n) {
                return accountWhere([&](const AccountLoginRoutes::Account& a) { return a.uname == n; }) != nullptr;
            };
            if (taken(name)) {
                Array suggestions;
                for (const String& s : {name + "_2027", name + "88"})
                    if (!taken(s)) suggestions.addObject(s);
                return encryptedRefusal(400301, "用户名已被占用", key, Dictionary{{"suggnames", suggestions}});
            }
            if (userinfo["loginpass"].string().isEmpty()) return encryptedRefusal(400204, "请设置密码", key);
            const auto& a = addAccount(nextQuickUid_, name, name, userinfo["loginpass"].string(), String());
            fields = AccountLoginRoutes::wireAccountFields(a, tpl);
            line = "registered " + a.uid + " " + a.uname + " by quick registration";
        }
        useCaptcha(vcodestr);
        note(line);
        return answer(
            Dictionary{{"errno", 0}, {"errmsg", ""}, {"userinfo", AccountLoginRoutes::wireEncryptAnswer(fields, key)}});
    }
    return failure(404, "unknown interface");
}

}  // namespace sandbox
