#include <sandbox/CardRoutes.h>

#include <string>

#include <px/base/Json.h>

using namespace px;

namespace sandbox {

namespace {

#ifndef PX_SANDBOX_DATA_DIR
#error "PX_SANDBOX_DATA_DIR must name the sandbox's data folder"
#endif

// The banks of the data file, read once.
const Array& banks() {
    static const Array list = [] {
        Value data = JSONSerialization::JSONObjectWithString(String(readFile(PX_SANDBOX_DATA_DIR "/card-bins.json")));
        return data["banks"].array();
    }();
    return list;
}

// The refusals of the data file, read once.
const Array& refusals() {
    static const Array list = [] {
        Value data = JSONSerialization::JSONObjectWithString(String(readFile(PX_SANDBOX_DATA_DIR "/card-bins.json")));
        return data["refusals"].array();
    }();
    return list;
}

// The refusal whose prefix begins the number; nil when none.
Value refusalOf(const String& cardNo) {
    if (cardNo.isEmpty()) return Value();
    for (const Value& r : refusals())
        if (cardNo.hasPrefix(r["prefix"].string())) return r;
    return Value();
}

// The bank of a bank code; nil when none.
Value bankWithCode(const String& code) {
    for (const Value& b : banks())
        if (!code.isEmpty() && b["bank_code"].string() == code) return b;
    return Value();
}

// The bank whose prefix begins the number; nil when none.
Value bankOf(const String& cardNo) {
    if (cardNo.isEmpty()) return Value();
    for (const Value& b : banks())
        if (cardNo.hasPrefix(b["prefix"].string())) return b;
    return Value();
}

bool allDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// 16 to 19 digits.
bool wellFormedNumber(const String& cardNo) {
    const std::string& s = cardNo.utf8();
    return allDigits(s) && s.size() >= 16 && s.size() <= 19;
}

// The Luhn check digit test.
bool luhnValid(const std::string& digits) {
    int sum = 0;
    bool twice = false;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        int d = *it - '0';
        if (twice && (d *= 2) > 9) d -= 9;
        sum += d;
        twice = !twice;
    }
    return sum % 10 == 0;
}

Dictionary bankEntry(const Value& b) {
    return {{"bank_code", b["bank_code"]}, {"bank_name", b["bank_name"]}, {"bank_url", CardRoutes::logoOf(b)}};
}

}  // namespace

String CardRoutes::logoOf(const Value& bank) {
    return String("https://127.0.0.1/banks/") + bank["bank_code"].string() + ".png";
}

Reply CardRoutes::cardInfoAnswer(const WalletCall& c) {
    String card = c.decrypted("card_no");
    Value bank = bankOf(card);
    const bool bound = !c.request.param("card_no_bind").isEmpty();
    if (Value refusal = refusalOf(card); !bound && !refusal.isNil()) {
        // A bank the user picked answers for a number that needs one.
        Value picked = bankWithCode(c.request.param("sub_bank_code"));
        if (refusal["ret"].string() != String("100010") || picked.isNil())
            return walletAnswer(refusal["ret"].string().utf8().c_str(), refusal["msg"].string());
        bank = picked;
    }
    if (bank.isNil() && !bound) return walletAnswer("5010", "暂不支持该银行卡");
    if (!bound && !wellFormedNumber(card)) return walletAnswer("5002", "卡号无效");
    if (bank.isNil()) bank = banks()[0];
    const int cardType = bank["card_type"].intValue();
    Dictionary content{
        {"card_info", Dictionary{{"card_type", String(std::to_string(cardType))},
                                 {"bank_no", bank["bank_code"]},
                                 {"bank_name", bank["bank_name"]},
                                 {"bank_logourl", logoOf(bank)},
                                 {"desc", "沙箱银行卡"},
                                 {"easypay_amount", c.request.param("pay_amount")}}},
        {"channel_info", Dictionary{{"channel_no", "sandbox-channel"}, {"card_item_required", bank["required"]}}},
        {"certificate_type_info", bank["certificate_types"]}};
    if (bank["protocol"].isDictionary()) content.set("protocol_info", bank["protocol"]);
    if (!bank["one_cent_desc"].string().isEmpty()) {
        content.set("need_pay_one_cent", 1);
        content.set("need_pay_one_cent_desc", bank["one_cent_desc"]);
    }
    if (!bank["bind_card_desc"].string().isEmpty())
        content.set("bind_card_info", Dictionary{{"bind_card_desc", bank["bind_card_desc"]}});
    // A number with a wrong check digit is doubted until the client says the user confirmed it.
    if (!bound && !luhnValid(card.utf8()) && c.request.param("use_check_algo") != String("0"))
        content.set("algorithm_check_info", Dictionary{{"code", "100027"}, {"msg", "卡号可能有误，请核对后再试"}});
    return walletAnswer("0", "ok", content);
}

Reply CardRoutes::cardCheckAnswer(const WalletCall& c) {
    const Request& r = c.request;
    String card = c.decrypted("card_no");
    if (card.isNil()) return walletAnswer("5002", "卡号无效");
    const bool bound = !r.param("card_no_bind").isEmpty();
    if (!bound && !card.isEmpty() && bankOf(card).isNil()) return walletAnswer("5010", "暂不支持该银行卡");
    // What a bank would refuse: a phone that is no mobile number, a CVV2 that is not three
    // digits, an expiry that is a month and year in neither order (the card form sends "YYMM",
    // a stored card "MMYY").
    String phone = c.decrypted("phone_number"), cvv2 = c.decrypted("cvv2"), validDate = c.decrypted("valid_date");
    if (!phone.isEmpty() && (phone.length() != 11 || !phone.hasPrefix("1") || !allDigits(phone.utf8())))
        return walletAnswer("5014", "银行预留手机号有误");
    if (!cvv2.isEmpty() && (cvv2.length() != 3 || !allDigits(cvv2.utf8()))) return walletAnswer("5015", "安全码有误");
    if (!validDate.isEmpty()) {
        const std::string d = validDate.utf8();
        auto isMonth = [&](std::size_t at) {
            const int m = std::stoi(d.substr(at, 2));
            return m >= 1 && m <= 12;
        };
        if (!allDigits(d) || d.size() != 4 || !(isMonth(0) || isMonth(2))) return walletAnswer("5016", "有效期有误");
    }
    // A card of the ended discount (number ending in 8032): refused while the check asks for the
    // discounted amount, with the full price to pay instead.
    if (card.hasSuffix("8032") && r.param("pay_amount") != String("1000"))
        return Reply::json(Dictionary{
            {"ret", "80320"},
            {"msg", "优惠活动已结束，是否按原价支付"},
            {"content", Dictionary()},
            {"errContent",
             Dictionary{{"order_amount", "1000"}, {"mkt_solution", Dictionary{{"easypay_amount", "1000"}}}}}});
    if (card.hasSuffix("0000"))
        return Reply::json(Dictionary{
            {"ret", "5001"},
            {"msg", "卡片校验失败"},
            {"content", Dictionary()},
            {"errContent",
             Dictionary{{"order_amount", "1000"},
                        {"mkt_solution",
                         Dictionary{{"easypay_amount", "900"},
                                    {"activity_list", Array{Dictionary{{"id", "act1"}, {"selected", 1}}}}}}}}});
    return walletAnswer("0", "ok", Dictionary{{"send_sms_by_vrp", true}, {"sms_length", 6}, {"sms_type", "1"}});
}

void CardRoutes::install(Server& server, const std::shared_ptr<PaymentRoutes>& payment,
                         const std::shared_ptr<PasswordState>& passwords) {
    std::weak_ptr<PaymentRoutes> weak = payment;
    addWalletRoute(server, weak, "POST", "/_u/wireless/card_info",
                   [](const WalletCall& c) { return cardInfoAnswer(c); });
    addWalletRoute(server, weak, "POST", "/cashdesk/wireless/querycardbin", [](const WalletCall& c) {
        Value bank = bankOf(c.decrypted("card_no"));
        if (bank.isNil()) return walletAnswer("5010", "暂不支持该银行卡");
        return walletAnswer("0", "ok",
                            Dictionary{{"card_info", Dictionary{{"front_bank_code", bank["bank_code"]},
                                                                {"bank_name", bank["bank_name"]},
                                                                {"bank_logourl", logoOf(bank)},
                                                                {"card_no_length", 16},
                                                                {"card_type", bank["card_type"]}}}});
    });
    addWalletRoute(server, weak, "GET", "/wireless/0/pay_bank_query/0", [](const WalletCall& c) {
        if (c.request.queryValue("source_flag") != String("3") || c.request.queryValue("request_type").isNil())
            return walletAnswer("5011", "参数错误");
        Array credit, debit;
        for (const Value& b : banks()) (b["card_type"].intValue() == 1 ? credit : debit).addObject(bankEntry(b));
        if (c.request.queryValue("debit_only") == String("1")) credit = Array();
        // The documented merchant that accepts no bank card at all.
        if (c.request.queryValue("sp_no") == String(kMerchantWithoutBanks)) credit = debit = Array();
        // And the one that takes debit cards only.
        if (c.request.queryValue("sp_no") == String(kMerchantDebitOnly)) credit = Array();
        return walletAnswer("0", "ok", Dictionary{{"arr_credit", credit}, {"arr_debit", debit}});
    });
    addWalletRoute(server, weak, "POST", "/_u/wireless/card_repair", [passwords](const WalletCall& c) {
        if (c.decrypted("card_no").isEmpty() || c.request.param("vcode") != String(kSmsCode))
            return walletAnswer("5004", "验证码错误");
        if (!c.request.param("mobile_pass").isNil()) {
            String digest = PasswordRoutes::newPassword(c, "mobile_pass", "mobile_pass_confirm");
            if (digest.isNil()) return walletAnswer("65211", "两次输入的密码不一致");
            passwords->set(digest);
        }
        return walletAnswer("0", "ok");
    });
    addWalletRoute(server, weak, "POST", "/cashdesk/cobaltpay/voice/cardsign", [](const WalletCall& c) {
        String card = c.decrypted("card_no");
        if (card.isEmpty() || !bankOf(card)) return walletAnswer("5010", "暂不支持该银行卡");
        if (c.request.param("sms_vcode") != String(kSmsCode)) return walletAnswer("5005", "验证码错误");
        return walletAnswer("0", "ok",
                            Dictionary{{"sign_result", "1"},
                                       {"card_no_bind", String("bind-") + card.substringFromIndex(card.length() - 4)},
                                       {"session_id", c.request.param("session_id")}});
    });
    addWalletRoute(server, weak, "POST", "/cashdesk/wireless/find_pwd_card_check", [](const WalletCall& c) {
        Array cards;
        for (const Value& card : c.userEntry()["cards"].array())
            cards.addObject(Dictionary{{"card_type", card["card_type"]},
                                       {"bank_code", card["bank_code"]},
                                       {"bank_name", card["bank_name"]},
                                       {"bank_url", card["bank_url"]},
                                       {"account_no", card["account_no"]},
                                       {"mobile_ec", c.localEncrypted(card["mobile_ec"].string())},
                                       {"find_pwd_by_sms", card["find_pwd_by_sms"].string() == String("1")}});
        if (cards.count() == 0) return walletAnswer("5012", "没有可用于找回密码的银行卡");
        return walletAnswer("0", "ok", Dictionary{{"bind_card_arr", cards}});
    });
    addWalletRoute(server, weak, "POST", "/cashdesk/wireless/find_pwd_send_sms", [](const WalletCall& c) {
        if (c.decrypted("card_no").isEmpty() || c.request.param("account_bank_code").isEmpty())
            return walletAnswer("5003", "短信发送失败");
        return walletAnswer("0", "ok",
                            Dictionary{{"sms_length", 6},
                                       {"sms_type", "2"},
                                       {"retMsg", "短信已发送"},
                                       {"mobile_ec", c.localEncrypted("13800000001")}});
    });
    addWalletRoute(server, weak, "POST", "/cashdesk/wireless/find_pwd_check_sms", [](const WalletCall& c) {
        if (c.decrypted("card_no").isEmpty() || c.request.param("sms_vcode") != String(kSmsCode))
            return walletAnswer("5005", "验证码错误");
        return walletAnswer("0", "ok", Dictionary{{"sms_token", kFindPasswordSmsToken}});
    });
    addWalletRoute(server, weak, "POST", "/_u/transfer/sendsms", [](const WalletCall& c) {
        if (c.request.param("idt").isEmpty() || c.request.param("recv_card_num").isEmpty())
            return walletAnswer("5003", "短信发送失败");
        return walletAnswer("0", "ok", Dictionary{{"sms_length", 6}, {"sms_type", "1"}, {"retMsg", "短信已发送"}});
    });
}

}  // namespace sandbox
