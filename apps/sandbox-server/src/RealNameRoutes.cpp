#include <sandbox/RealNameRoutes.h>

#include <px/base/Base64.h>

#include <sandbox/RouteSupport.h>

using namespace px;

namespace sandbox {

namespace {

// The JPEG's pixel size from its start-of-frame marker; false when none is found.
bool jpegSize(const Data& jpeg, long& width, long& height) {
    const auto& b = jpeg.vec();
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    std::size_t i = 2;
    while (i + 9 < b.size()) {
        if (b[i] != 0xFF) return false;
        const unsigned marker = b[i + 1];
        const std::size_t length = (std::size_t(b[i + 2]) << 8) | b[i + 3];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            height = long((b[i + 5] << 8) | b[i + 6]);
            width = long((b[i + 7] << 8) | b[i + 8]);
            return true;
        }
        i += 2 + length;
    }
    return false;
}

// The user's content with its encrypted fields as the server sends them.
Dictionary answerContent(const WalletCall& c, Dictionary content, bool applied) {
    if (!content["certificate_code_ec"].string().isEmpty())
        content.setObjectForKey(c.localEncrypted(content["certificate_code_ec"].string()), "certificate_code_ec");
    Dictionary repair = content["repair_data"].dictionary();
    if (!repair["mobile_num_ec"].string().isEmpty()) {
        repair.setObjectForKey(c.localEncrypted(repair["mobile_num_ec"].string()), "mobile_num_ec");
        content.setObjectForKey(repair, "repair_data");
    }
    if (applied) content.setObjectForKey(String("2"), "auth_idcard_state");
    return content;
}

std::string key(const String& token, long side) { return token.utf8() + "|" + std::to_string(side); }

}  // namespace

bool RealNameRoutes::isValidIdentityNumber(const String& number) {
    static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static const char checks[] = "10X98765432";
    const std::string n = number.isNil() ? std::string() : number.utf8();
    if (n.size() != 18) return false;
    int sum = 0;
    for (int i = 0; i < 17; ++i) {
        if (n[i] < '0' || n[i] > '9') return false;
        sum += (n[i] - '0') * weights[i];
    }
    const char last = n[17] == 'x' ? 'X' : n[17];
    return last == checks[sum % 11];
}

Data RealNameRoutes::storedPhoto(const String& loginToken, long side) const {
    std::lock_guard<std::mutex> g(mutex_);
    auto it = photos_.find(key(loginToken, side));
    return it == photos_.end() ? Data() : it->second;
}

long RealNameRoutes::uploadCount() const {
    std::lock_guard<std::mutex> g(mutex_);
    return uploads_;
}

long RealNameRoutes::applyCount() const {
    std::lock_guard<std::mutex> g(mutex_);
    return applies_;
}

void RealNameRoutes::timeOutNextUploadOfSide(long side) {
    std::lock_guard<std::mutex> g(mutex_);
    timeOutSide_ = side;
}

std::shared_ptr<RealNameRoutes> RealNameRoutes::install(Server& server, std::shared_ptr<PaymentRoutes> payment) {
    if (!payment) return nullptr;
    std::shared_ptr<RealNameRoutes> routes(new RealNameRoutes());
    std::weak_ptr<PaymentRoutes> weak = payment;
    std::weak_ptr<RealNameRoutes> self = routes;
    auto record = [](const WalletCall& c) { return c.userEntry()["realname"].dictionary(); };
    auto applied = [self](const WalletCall& c) {
        auto r = self.lock();
        if (!r) return false;
        std::lock_guard<std::mutex> g(r->mutex_);
        return r->applied_[c.common.loginToken.utf8()];
    };
    auto inFlow = [](const WalletCall& c) { return !c.request.param("service_type").isEmpty(); };

    addWalletRoute(server, weak, "GET", "/auth/0/wireless_auth", [=](const WalletCall& c) {
        if (!inFlow(c) || record(c).count() == 0) return walletAnswer("5014", "实名认证已失效");
        return walletAnswer("0", "ok", answerContent(c, record(c)["content"].dictionary(), applied(c)));
    });
    addWalletRoute(server, weak, "POST", "/_u/auth/wireless_reauth", [=](const WalletCall& c) {
        const Dictionary r = record(c);
        if (!inFlow(c) || r.count() == 0) return walletAnswer("5014", "实名认证已失效");
        const Dictionary content =
            r.contains("reauth_content") ? r["reauth_content"].dictionary() : r["content"].dictionary();
        return walletAnswer("0", "ok", answerContent(c, content, false));
    });
    addWalletRoute(server, weak, "POST", "/_u/user/check_certinfo_sms", [=](const WalletCall& c) {
        if (!inFlow(c)) return walletAnswer("5014", "实名认证已失效");
        const String name = c.request.param("true_name");
        const String number = c.decrypted("cert_code");
        if (!isValidIdentityNumber(number)) return walletAnswer("5111", "身份证号码有误，请核对后重新输入");
        const Dictionary identity = record(c)["identity"].dictionary();
        if (name == identity["true_name"].string() && number.uppercaseString() == identity["cert_code"].string())
            return walletAnswer("0", "ok");
        return walletAnswer("5126", "您输入的身份信息与公安系统登记的信息不一致");
    });
    addWalletRoute(server, weak, "POST", "/_u/auth/id_img_upload", [=](const WalletCall& c) {
        auto r = self.lock();
        if (!r) return walletAnswer("-1", "gone");
        const long side = c.request.queryValue("front_or_back").intValue();
        {
            std::lock_guard<std::mutex> g(r->mutex_);
            if (r->timeOutSide_ != 0 && r->timeOutSide_ == side) {
                r->timeOutSide_ = 0;
                return Reply::text("Gateway Time-out", 504, "text/html");
            }
        }
        if (!inFlow(c)) return walletAnswer("5014", "实名认证已失效");
        const String name = c.request.param("name");
        const char* suffix = side == 1 ? "front.jpeg" : "back.jpeg";
        const Data jpeg = Base64::decode(c.request.param("upload_base64"));
        long width = 0, height = 0;
        if ((side != 1 && side != 2) || !name.hasSuffix(suffix) || c.request.param("type") != String("image/jpeg") ||
            c.request.param("size").longLongValue() != static_cast<long long>(jpeg.length()) ||
            !jpegSize(jpeg, width, height))
            return walletAnswer("5140", "照片上传失败，请重新上传");
        if (width < kMinPhotoWidth || height < kMinPhotoHeight) return walletAnswer("5141", "照片不清晰，请重新拍摄");
        std::lock_guard<std::mutex> g(r->mutex_);
        r->photos_[key(c.common.loginToken, side)] = jpeg;
        ++r->uploads_;
        return walletAnswer("0", "ok");
    });
    addWalletRoute(server, weak, "POST", "/_u/auth/wap_id_auth_apply", [=](const WalletCall& c) {
        auto r = self.lock();
        if (!r) return walletAnswer("-1", "gone");
        if (!inFlow(c)) return walletAnswer("5014", "实名认证已失效");
        std::lock_guard<std::mutex> g(r->mutex_);
        const String token = c.common.loginToken;
        if (!r->photos_.count(key(token, 1)) || !r->photos_.count(key(token, 2)))
            return walletAnswer("5142", "请先上传身份证照片");
        r->applied_[token.utf8()] = true;
        ++r->applies_;
        recordCall(c, "realname", "apply");
        return walletAnswer("0", "ok",
                            Dictionary{{"finish_title", "提交成功"}, {"finish_msg", "我们将在1-3个工作日内完成审核"}});
    });
    addWalletRoute(server, weak, "POST", "/_u/auth/wap_fast_pay_auth_confirm", [=](const WalletCall& c) {
        if (!inFlow(c)) return walletAnswer("5014", "实名认证已失效");
        return walletAnswer("0", "ok");
    });
    return routes;
}

}  // namespace sandbox
