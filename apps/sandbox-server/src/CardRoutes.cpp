#include "CardRoutes.h"

namespace px::sandbox {

namespace {

struct Bank {
    const char* prefix;
    const char* code;
    const char* name;
    int cardType;  // 1 credit, 2 debit
};
constexpr Bank kBanks[] = {{"6217", "SBDB", "沙箱储蓄银行", 2}, {"6225", "SBCB", "沙箱信用卡银行", 1}};

const Bank* bankOf(const String& cardNo) {
    for (const Bank& b : kBanks)
        if (cardNo.hasPrefix(b.prefix)) return &b;
    return nullptr;
}

Dictionary bankEntry(const Bank& b) {
    return {{"bank_code", b.code}, {"bank_name", b.name}, {"bank_url", String("https://127.0.0.1/banks/") + b.code + ".png"}};
}

}  // namespace

void CardRoutes::install(Server& server, const std::shared_ptr<PaymentRoutes>& payment,
                         const std::shared_ptr<PasswordState>& passwords) {
    std::weak_ptr<PaymentRoutes> weak = payment;
    addWalletRoute(server, weak, "POST", "/_u/wireless/card_info", [](const WalletCall& c) {
        String card = c.decrypted("card_no");
        const Bank* bank = bankOf(card);
        if (!bank && c.request.param("card_no_bind").isEmpty()) return walletAnswer("5010", "暂不支持该银行卡");
        if (!bank) bank = &kBanks[0];
        return walletAnswer("0", "ok",
                            Dictionary{{"card_info", Dictionary{{"card_type", String(std::to_string(bank->cardType))},
                                                                {"bank_no", bank->code},
                                                                {"bank_name", bank->name},
                                                                {"desc", "沙箱银行卡"},
                                                                {"easypay_amount", c.request.param("pay_amount")}}},
                                       {"channel_info",
                                        Dictionary{{"channel_no", "sandbox-channel"},
                                                   {"card_item_required",
                                                    Dictionary{{"true_name", true}, {"mobile", true},
                                                               {"certificate_code", bank->cardType == 1},
                                                               {"certificate_type", false}, {"valid_code", bank->cardType == 1},
                                                               {"valid_date", bank->cardType == 1}}}}},
                                       {"bind_card_info", Dictionary{{"bind_card_desc", "绑定后可快捷支付"}}}});
    });
    addWalletRoute(server, weak, "POST", "/cashdesk/wireless/querycardbin", [](const WalletCall& c) {
        const Bank* bank = bankOf(c.decrypted("card_no"));
        if (!bank) return walletAnswer("5010", "暂不支持该银行卡");
        return walletAnswer("0", "ok",
                            Dictionary{{"card_info", Dictionary{{"front_bank_code", bank->code},
                                                                {"bank_name", bank->name},
                                                                {"card_no_length", 16},
                                                                {"card_type", bank->cardType}}}});
    });
    addWalletRoute(server, weak, "GET", "/wireless/0/pay_bank_query/0", [](const WalletCall& c) {
        if (c.request.queryValue("source_flag") != String("3") || c.request.queryValue("request_type").isNil())
            return walletAnswer("5011", "参数错误");
        Array credit, debit;
        for (const Bank& b : kBanks) (b.cardType == 1 ? credit : debit).addObject(bankEntry(b));
        if (c.request.queryValue("debit_only") == String("1")) credit = Array();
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
                            Dictionary{{"sign_result", "1"}, {"card_no_bind", String("bind-") + card.substringFromIndex(card.length() - 4)},
                                       {"session_id", c.request.param("session_id")}});
    });
    addWalletRoute(server, weak, "POST", "/cashdesk/wireless/find_pwd_card_check", [](const WalletCall& c) {
        Array cards;
        for (const Value& card : c.userEntry()["cards"].array())
            cards.addObject(Dictionary{{"card_type", card["card_type"]}, {"bank_code", card["bank_code"]},
                                       {"bank_name", card["bank_name"]}, {"bank_url", card["bank_url"]},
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
                            Dictionary{{"sms_length", 6}, {"sms_type", "2"}, {"retMsg", "短信已发送"},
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

}  // namespace px::sandbox
