/*
 * Checks the common parameters of wallet requests and answers the user-info scenes from the test
 * data and the ledger. A request goes through guarded, where check unwraps the session key,
 * decrypts with it and compares the parameters with each other; it is then either answered with
 * the list of problems or passed to its handler. The scene handlers lead to userInfo, which finds
 * the user by login token, consults the ledger and encrypts the marked fields of its answer. One
 * mutex guards the last check, the request count and the session ids, and an id given out by the
 * cashdesk scene is what later checks accept.
 */
#include <sandbox/Server.h>
#include <sandbox/PaymentRoutes.h>

#include <algorithm>
#include <sstream>

#include <px/base/Base64.h>
#include <px/base/Format.h>
#include <px/base/Json.h>
#include <px/base/URL.h>

#include <sandbox/CompositeRoutes.h>
#include <sandbox/Digests.h>
#include <sandbox/WebCashierRoutes.h>

using namespace px;

#ifndef PX_SANDBOX_DATA_DIR
#error "PX_SANDBOX_DATA_DIR must name the sandbox's data folder"
#endif

namespace sandbox {

namespace {

// The device block's keys; the last four are always there, the others only when their value
// encrypts to something.
const std::vector<std::string> kDeviceBlockKeys = {"cuid_1", "cuid_2",   "wmip",    "wmipv6", "nettype", "operator",
                                                   "bundle", "termtype", "appname", "wloc",   "wibk",    "fpie"};
// The keys check insists on; the others may be missing. The decrypted cuid_1 also has a second
// use, as the source of the expected imei.
const std::vector<std::string> kRequiredDeviceBlockKeys = {"cuid_1", "wloc", "wibk", "fpie"};

// Answer codes of the sandbox (texts, as the payment server sends them).
constexpr const char* kRetOK = "0";
// Sent by guarded when check found at least one problem; the problems themselves travel in "msg".
constexpr const char* kRetBadCommonParameters = "40001";
// Sent when the parameters are well formed but the login token belongs to no user of the test
// data.
constexpr const char* kRetNotLoggedIn = "1001";
// Covers both a missing order or merchant number and a charge request without its amount.
constexpr const char* kRetOrderIncomplete = "2001";
// The same code the pay route gives when the ledger reports a repeated pay.
constexpr const char* kRetOrderPaid = "5139";

// Upper-case digits are refused, which lets the imei be compared directly with a lower-case MD5
// text.
bool isLowerHex(const String& s, std::size_t length) {
    if (s.utf8().size() != length) return false;
    for (char c : s.utf8())
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// An empty text is not a number here, so an empty width or height in the ua is reported.
bool isDigits(const String& s) {
    if (s.isNil() || s.isEmpty()) return false;
    for (char c : s.utf8())
        if (c < '0' || c > '9') return false;
    return true;
}

// "TulvanWallet-<version>-IOS-<channel>_<width>_<height>_<model>_<system>_<system>_<app>_<build>";
// nil when the text has that form, else what is wrong.
String userAgentProblem(const String& ua) {
    if (ua.isNil() || ua.isEmpty()) return "ua missing";
    const std::string& s = ua.utf8();
    const std::string prefix = "TulvanWallet-";
    if (s.rfind(prefix, 0) != 0) return "ua does not start with TulvanWallet-";
    // The search starts behind the prefix, and whatever stands between the two is taken as the
    // version without further checks.
    std::size_t ios = s.find("-IOS-", prefix.size());
    if (ios == std::string::npos) return "ua has no -IOS- part";
    std::vector<std::string> fields;
    std::stringstream rest(s.substr(ios + 5));
    for (std::string f; std::getline(rest, f, '_');) fields.push_back(f);
    // std::getline yields no field after a final "_". Adding the empty one keeps the positions
    // counted from the end right when the build is empty.
    if (!s.empty() && s.back() == '_') fields.push_back("");
    // Eight is one channel field plus the seven fixed ones behind it.
    if (fields.size() < 8) return "ua has fewer than eight fields after -IOS-";
    // The channel id may itself hold "_": the seven fields after it are counted from the end.
    const std::size_t w = fields.size() - 7;
    // For "ch_1_750_1334_iPhone_12.0_12.0_app_100" there are nine fields, so w is 2: width 750,
    // height 1334, model "iPhone" and the two system versions follow from there, and "ch_1"
    // remains the channel.
    if (!isDigits(String(fields[w])) || !isDigits(String(fields[w + 1]))) return "ua screen size is not numeric";
    if (fields[w + 2].empty() || fields[w + 2].find(' ') != std::string::npos)
        return "ua device model is empty or spaced";
    if (fields[w + 3] != fields[w + 4]) return "ua does not carry the system version twice";
    return String();
}

Value envelopeValue(const String& ret, const String& msg, const Value& content) {
    Dictionary d;
    d.set("ret", ret);
    d.set("msg", msg);
    // A nil content becomes an empty object, so the "content" key is sent with something in it in
    // every case.
    d.set("content", content.isNil() ? Value(Dictionary()) : content);
    return Value(d);
}

String joined(const std::vector<String>& parts, const char* sep) {
    return String::componentsJoinedByString(parts, sep);
}

}  // namespace

String PaymentRoutes::testDataPath() { return String(PX_SANDBOX_DATA_DIR "/payment-users.json"); }

// A file that yields no text gives an empty dictionary, which install turns into a nullptr result.
Dictionary PaymentRoutes::loadTestData() {
    std::string text = readFile(testDataPath().utf8());
    if (text.empty()) return {};
    return JSONSerialization::JSONObjectWithData(Data::fromString(text)).dictionary();
}

std::shared_ptr<PaymentRoutes> PaymentRoutes::install(Server& server) {
    return install(server, WalletCrypto::loadTestKeys(), loadTestData());
}

std::shared_ptr<PaymentRoutes> PaymentRoutes::install(Server& server, std::shared_ptr<WalletCrypto> crypto,
                                                      Dictionary data) {
    // Without keys or test data no route is registered and the caller gets nullptr.
    if (!crypto || data.isEmpty()) return nullptr;
    std::shared_ptr<PaymentRoutes> routes(new PaymentRoutes());
    routes->crypto_ = std::move(crypto);
    routes->data_ = std::move(data);
    // Built from routes->data_ because the parameter `data` was moved from on the line before.
    routes->ledger_ = std::make_shared<Ledger>(routes->data_);
    routes->server_ = &server;
    // The server keeps the handlers, and they hold the routes weakly, so the caller's shared
    // pointer decides how long the routes live.
    std::weak_ptr<PaymentRoutes> weak = routes;
    // Wraps a handler so that it runs only after guarded accepted the request. Locking the weak
    // pointer keeps the object alive for the length of one request; once it is gone, the route
    // answers 503.
    auto add = [&server, weak](const String& method, const String& path,
                               std::function<Reply(PaymentRoutes&, const Request&, const CommonParameters&)> answer) {
        server.route(method, path, [weak, answer](const Request& r) {
            auto self = weak.lock();
            if (!self) return Reply::envelope(-1, "payment routes gone", {}, 503);
            return self->guarded(r, [&](const CommonParameters& p) { return answer(*self, r, p); });
        });
    };
    // Echoes what check decrypted, so a client can compare it with what it meant to send. It takes
    // any method, but check reads form values differently for GET and for the others.
    add("*", "/sandbox/common_params", [](PaymentRoutes&, const Request&, const CommonParameters& p) {
        Dictionary content{{"login_token", p.loginToken},   {"stoken", p.sToken}, {"tpl", p.tpl},
                           {"device_block", p.deviceBlock}, {"imei", p.imei},     {"ua", p.userAgent},
                           {"session_id", p.sessionId}};
        return Reply::json(envelopeValue(kRetOK, "ok", content));
    });
    // Maps each path to the scene name userInfo branches on; several paths differ only in whether
    // they need an order and in which extra fields they return.
    const std::vector<std::pair<const char*, const char*>> scenes = {
        {"/_u/wireless/user_info/", "user_info"},
        {"/api/0/pay/0/wireless/0/direct", "direct"},
        {"/api/0/pay/0/wireless/0/reservable/0/", "reservable"},
        {"/api/0/pay/0/wireless/0/transfer2card/0/", "transfer2card"},
        {"/api/0/pay/0/wireless/0/charge_request/0", "charge_request"},
        {"/api/0/pay/0/wireless/0/cashdesk/0", "cashdesk"},
        {"/wireless/0/card_add/0", "card_add"},
        {"/cashdesk/cobaltpay/voice/userinfo", "verify_card"},
    };
    for (const auto& [path, scene] : scenes) {
        const String method = String(scene) == "user_info" ? "POST" : "GET";
        // The handler outlives this loop, so it captures a string of its own by value.
        const String sceneName = scene;
        add(method, path, [sceneName](PaymentRoutes& self, const Request& r, const CommonParameters& p) {
            return self.userInfo(r, p, sceneName);
        });
    }
    return routes;
}

// Returns a copy taken under the lock, so the caller can read it while other requests replace the
// stored one.
CommonParameters PaymentRoutes::lastCheck() const {
    std::lock_guard<std::mutex> g(mutex_);
    return last_;
}

long PaymentRoutes::requestCount() const {
    std::lock_guard<std::mutex> g(mutex_);
    return requests_;
}

// check runs before the lock is taken because it locks the same mutex for the session id, and
// std::mutex cannot be locked twice by one thread. The inner block releases it again before the
// answer, since the cashdesk scene locks it too.
Reply PaymentRoutes::guarded(const Request& request, const std::function<Reply(const CommonParameters&)>& answer) {
    CommonParameters p = check(request);
    {
        std::lock_guard<std::mutex> g(mutex_);
        last_ = p;
        // Refused requests are stored and counted as well.
        ++requests_;
    }
    if (!p.valid) return Reply::json(envelopeValue(kRetBadCommonParameters, joined(p.problems, "; "), Dictionary()));
    return answer(p);
}

// Collects every problem instead of stopping at the first. Values that could not be obtained stay
// nil, and the later steps test for that before they use them.
CommonParameters PaymentRoutes::check(const Request& r) const {
    CommonParameters p;
    auto problem = [&p](const String& s) { p.problems.push_back(s); };
    const bool isGet = r.method == "GET";
    // A POST form value arrives escaped once more than a query value (the SDK escapes the
    // device block and the session id before the form encoding escapes every value).
    auto unescapeFormValue = [isGet](const String& v) { return isGet ? v : stringByRemovingPercentEncoding(v); };

    // Applies to forms only; a GET is not asked for a charset.
    if (!isGet && r.charset.caseInsensitiveCompare("GB18030") != ComparisonResult::Same)
        problem("the form is not GB18030");

    const String key = r.param("key");
    if (key.isNil() || key.isEmpty()) {
        problem("key missing");
    } else {
        // A nil key switches off the atbc decryption below, so that failure is not reported a
        // second time there.
        p.sessionKey = crypto_->unwrapSessionKey(key);
        if (p.sessionKey.isNil()) problem("key does not unwrap to a session key");
    }

    const String atbc = r.param("atbc");
    if (atbc.isNil() || atbc.isEmpty()) {
        problem("atbc missing");
    } else if (!p.sessionKey.isNil()) {
        p.cookieText = WalletCrypto::decrypt(atbc, p.sessionKey);
        if (p.cookieText.isNil()) {
            problem("atbc does not decrypt with the session key");
        } else if (!p.cookieText.hasPrefix("QXUSS=")) {
            problem("atbc is not a QXUSS cookie text");
        } else {
            std::vector<String> parts = p.cookieText.componentsSeparatedByString(";");
            // "QXUSS=abc;stoken=s1;tpl=t1" gives login token "abc", stoken "s1" and tpl "t1"; 6, 7
            // and 4 are the lengths of the prefixes cut off. Parts are not trimmed, so a space
            // after ";" makes a part unknown.
            p.loginToken = parts[0].substringFromIndex(6);
            // A client without a login token prints the missing value.
            if (p.loginToken == "(null)") p.loginToken = String::empty();
            for (std::size_t i = 1; i < parts.size(); ++i) {
                if (parts[i].hasPrefix("stoken=")) p.sToken = parts[i].substringFromIndex(7);
                else if (parts[i].hasPrefix("tpl=")) p.tpl = parts[i].substringFromIndex(4);
                else problem("atbc carries an unknown part");
            }
            // The two belong together: both present or both absent is accepted.
            if (p.sToken.isNil() != p.tpl.isNil()) problem("atbc carries stoken without tpl or tpl without stoken");
        }
    }

    p.sessionCookie = r.cookies["QXUSS"].string();
    // Compared only for a client with a login token; one that is not logged in, including the
    // "(null)" case above, passes here.
    if (!p.loginToken.isNil() && !p.loginToken.isEmpty() && p.sessionCookie != p.loginToken)
        problem("the QXUSS cookie does not carry the login token of atbc");

    const String wcp = r.param("wcp");
    if (wcp.isNil() || wcp.isEmpty()) {
        problem("wcp missing");
    } else {
        // The escaping has to come off before the Base64 is decoded, and only then can the text be
        // parsed as JSON.
        Data json = Base64::decode(unescapeFormValue(wcp));
        Value block = json.isNil() ? Value() : JSONSerialization::JSONObjectWithData(json);
        if (!block.isDictionary()) {
            problem("wcp is not the Base64 of a JSON object");
        } else {
            for (const auto& [k, v] : block.dictionary()) {
                if (std::find(kDeviceBlockKeys.begin(), kDeviceBlockKeys.end(), k.utf8()) == kDeviceBlockKeys.end()) {
                    // An unknown key is reported, and its value is neither decrypted nor kept in
                    // the device block.
                    problem(format("wcp carries the unknown key %@", k));
                    continue;
                }
                // Without a session key nothing can be decrypted, so each known entry is reported
                // in addition to the key problem.
                String plain = p.sessionKey.isNil() ? String() : WalletCrypto::decrypt(v.string(), p.sessionKey);
                if (plain.isNil()) problem(format("wcp %@ does not decrypt with the session key", k));
                else p.deviceBlock.set(k, plain);
            }
            // Looks into the block as sent, not into the decrypted one, so a key that is present
            // but does not decrypt is not also reported as lacking.
            for (const auto& k : kRequiredDeviceBlockKeys)
                if (!block.dictionary().contains(k)) problem(format("wcp lacks %s", k.c_str()));
            for (const char* flag : {"wibk", "fpie"}) {
                // A flag that is missing or did not decrypt reads as nil here and is skipped,
                // since it was already reported above.
                String v = p.deviceBlock[flag].string();
                if (!v.isNil() && v != "true" && v != "false")
                    problem(format("wcp %s is neither true nor false", flag));
            }
        }
    }

    p.imei = r.param("imei");
    // Has to follow the wcp step, which fills in cuid_1. The MD5 is compared only when the form of
    // the imei is right and the device id decrypted.
    if (!isLowerHex(p.imei, 32)) problem("imei is not 32 lower-case hexadecimal digits");
    else if (!p.deviceBlock["cuid_1"].string().isNil() &&
             p.imei != String(md5Hex(p.deviceBlock["cuid_1"].string().utf8())))
        problem("imei is not the MD5 of the device id");

    const String sessionId = r.param("session_id");
    if (!sessionId.isNil()) {
        p.sessionId = unescapeFormValue(sessionId);
        // The cashdesk scene inserts ids under the same mutex, possibly while this check runs. A
        // request without "session_id" is accepted; one that sends it must name a known id.
        std::lock_guard<std::mutex> g(mutex_);
        if (p.sessionId.isNil() || !sessions_.count(p.sessionId.utf8()))
            problem("session_id is not one the server gave out");
    }

    p.userAgent = r.param("ua");
    if (String why = userAgentProblem(p.userAgent); !why.isNil()) problem(why);
    const String header = r.header("User-Agent");
    // A GET's header is escaped; the HTTP library may already have decoded it.
    p.userAgentHeader = header;
    // Decoded only when it differs from the ua, so a header that already matches is not unescaped
    // a second time. If decoding fails, the raw header is kept and the comparison below reports
    // it.
    if (isGet && !header.isNil() && header != p.userAgent) {
        String decoded = stringByRemovingPercentEncoding(header);
        if (!decoded.isNil()) p.userAgentHeader = decoded;
    }
    if (p.userAgentHeader != p.userAgent) problem("the User-Agent header is not the ua parameter");

    // Set last, because each step above may still have added a problem.
    p.valid = p.problems.empty();
    return p;
}

// The first user with the token wins. A missing or empty token is turned away up front, so it
// cannot match a test user that has no token; the caller recognises a failed search by the empty
// dictionary.
Dictionary PaymentRoutes::userFor(const String& loginToken) const {
    if (loginToken.isNil() || loginToken.isEmpty()) return {};
    for (const Value& u : data_["users"].array())
        if (u["login_token"].string() == loginToken) return u.dictionary();
    return {};
}

// Builds a new value and leaves the input alone. {"name_ec": "x", "n": 1} comes back with only
// "name_ec" encrypted. A non-string under an "_ec" key is walked through like any other value, so
// strings directly inside an array stay plain.
Value PaymentRoutes::encryptMarkedFields(const Value& v) const {
    if (v.isArray()) {
        Array out;
        for (const Value& e : v.array()) out.addObject(encryptMarkedFields(e));
        return out;
    }
    if (!v.isDictionary()) return v;
    Dictionary out;
    for (const auto& [k, e] : v.dictionary()) {
        if (k.hasSuffix("_ec") && e.isString()) out.set(k, crypto_->encryptWithLocalKey(e.string()));
        else out.set(k, encryptMarkedFields(e));
    }
    return out;
}

// The order of the steps decides which answer wins: unknown user, incomplete order, paid order,
// web cashier, and only then the full answer.
Reply PaymentRoutes::userInfo(const Request& r, const CommonParameters& p, const String& scene) {
    Dictionary user = userFor(p.loginToken);
    if (user.isEmpty()) return Reply::json(envelopeValue(kRetNotLoggedIn, "用户未登录", Dictionary()));

    const bool needsOrder =
        scene == "direct" || scene == "reservable" || scene == "transfer2card" || scene == "cashdesk";
    if (needsOrder && (r.queryValue("order_no").isNil() || r.queryValue("sp_no").isNil())) {
        // Here the details sit beside "content", under "errContent", so they are added after the
        // envelope is built.
        Dictionary answer = envelopeValue(kRetOrderIncomplete, "订单信息不完整", Dictionary()).dictionary();
        answer.set("errContent", Dictionary{{"order_url", format("https://127.0.0.1/cashier?scene=%@", scene)}});
        return Reply::json(answer);
    }
    if (scene == "charge_request" && r.queryValue("total_amount").isNil())
        return Reply::json(envelopeValue(kRetOrderIncomplete, "缺少充值金额", Dictionary()));
    const String orderNo = r.queryValue("order_no"), spNo = r.queryValue("sp_no");
    if (needsOrder) {
        // The ledger is told of the order, with merchant, amount and login token, before anything
        // else about it is answered.
        const Ledger::Order order =
            ledger_->seeOrder(orderNo, spNo, r.queryValue("total_amount").longLongValue(), p.loginToken);
        if (order.paid) return Reply::json(envelopeValue(kRetOrderPaid, "该订单已支付，请勿重复支付", Dictionary()));
        // Comes after the paid test, so an order that is already paid is answered 5139 for these
        // merchants too.
        if (WebCashierRoutes::merchantPaysOnWebCashier(data_, spNo))
            return Reply::json(WebCashierRoutes::webCashierUserInfoAnswer(r));
    }

    // The user's balance as the ledger keeps it.
    Dictionary userFields = user["user"].dictionary();
    // The test data holds only a starting figure; each changed level is put back into the one
    // above it, account into user fields and those into the user, so that the answer carries the
    // ledger's amount.
    Dictionary account = userFields["account"].dictionary();
    account.set("can_amount", String(std::to_string(ledger_->balance(p.loginToken))));
    userFields.set("account", account);
    user.set("user", userFields);
    // What the pay sends back: the order it pays.
    Dictionary orderPost;
    // Values the query did not carry are left out instead of being sent back empty.
    if (!orderNo.isNil()) orderPost.set("order_no", orderNo);
    if (!spNo.isNil()) orderPost.set("sp_no", spNo);
    if (!r.queryValue("total_amount").isNil()) orderPost.set("total_amount", r.queryValue("total_amount"));
    // The pay route reads these back: "1" puts an order without a named split on the balance, any
    // other value on the card.
    Dictionary easypayPost{{"pay_type", "2"}}, balancePost{{"pay_type", "1"}};
    easypayPost.addEntriesFromDictionary(orderPost);
    balancePost.addEntriesFromDictionary(orderPost);
    Array cards;
    for (const Value& c : ledger_->cards(p.loginToken)) {
        if (scene != "verify_card") {
            cards.addObject(c);
            continue;
        }
        // The verify-card answer names the items to complete and the card state differently.
        Dictionary card = c.dictionary();
        card.set("status", c["card_state"]);
        card.set("type_name", String(c["card_type"].string() == "1" ? "信用卡" : "储蓄卡"));
        // The answer's names are not the ledger's: "need_cvv2", for example, is sent as
        // "valid_code" and "need_phone_num" as "mobile".
        card.set("required_card_items", Dictionary{{"certificate_code", c["need_identity_code"]},
                                                   {"certificate_type", c["need_identity_type"]},
                                                   {"true_name", c["need_true_name"]},
                                                   {"mobile", c["need_phone_num"]},
                                                   {"valid_code", c["need_cvv2"]},
                                                   {"valid_date", c["need_valid_date"]}});
        cards.addObject(card);
    }

    Dictionary easypay{{"bind_card_arr", cards}, {"post_info", easypayPost}};
    Dictionary content{{"user", user["user"]}};
    Dictionary answerExtras;
    if (scene == "verify_card") {
        // For this scene the two flags go inside "easypay"; for the others they stand directly in
        // "content".
        easypay.set("can_bind_card_flag", "1");
        easypay.set("bank_card_detect_enabled", "1");
        content.set("pay", Dictionary{{"easypay", easypay}});
        content.set("cashdesk", Dictionary{{"service", "verify_card"}, {"session_id", ""}, {"session_content", ""}});
    } else {
        content.set("can_bind_card_flag", "1");
        content.set("bank_card_detect_enabled", "1");
        // The card is offered first when the user has at least one, else the balance, which also
        // shows the ledger's amount.
        content.set("pay", Dictionary{{"easypay", easypay},
                                      {"balance", Dictionary{{"post_info", balancePost},
                                                             {"balance_trans_amount", account["can_amount"]}}},
                                      {"default_pay_type_display", cards.isEmpty() ? "balance" : "easypay"}});
        CompositeRoutes::addPayExtras(p.loginToken, content);
        // A request without a merchant number does no lookup, and the merchant fields below are
        // then read from a nil value.
        const Value merchant = spNo.isNil() ? Value() : data_["merchants"][spNo];
        content.set("sp", Dictionary{{"goods_name", r.queryValue("goods_name")},
                                     {"sp_company", merchant["sp_company"]},
                                     {"seller_user_id", merchant["seller_user_id"]}});
        content.set("misc", data_["misc"]);
        if (scene == "card_add")
            content.set("spinfo", Dictionary{{"sp_no", r.queryValue("sp_no")}, {"order_no", r.queryValue("order_no")}});
        if (scene == "cashdesk") {
            std::lock_guard<std::mutex> g(mutex_);
            // The counter and the set change under one lock, so no two answers share an id. With
            // the counter at 3 the id is "sandbox-session-3", and a later request that sends it
            // back passes check.
            const String id = format("sandbox-session-%ld", nextSession_++);
            sessions_.insert(id.utf8());
            answerExtras.set("cashdesk", Dictionary{{"session_id", id},
                                                    {"session_uri", Array{String("api/0/pay/0/wireless/0/")}},
                                                    {"delete_flag", "0"}});
        }
    }
    // Only "content" goes through the encryption. The session block is merged in afterwards, at
    // the top level beside "ret", where it stays plain.
    Dictionary answer = envelopeValue(kRetOK, "", encryptMarkedFields(content)).dictionary();
    answer.addEntriesFromDictionary(answerExtras);
    return Reply::json(answer);
}

}  // namespace sandbox
