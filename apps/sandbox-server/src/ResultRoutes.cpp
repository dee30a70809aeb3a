#include <sandbox/ResultRoutes.h>

#include <cstdint>

using namespace px;

namespace sandbox {

namespace {
// A 4 x 2 RGB PNG, every pixel #D73532.
constexpr uint8_t kPicture[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xf0, 0xca, 0xea, 0x34, 0x00, 0x00, 0x00, 0x10, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xb8, 0x6e, 0x6a, 0x04, 0x47, 0x0c, 0xc8, 0x1c, 0x00, 0x86, 0x72, 0x09, 0xf1,
    0x7c, 0x8e, 0xe4, 0xc4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
}  // namespace

Data cashBackPicture() { return Data(kPicture, sizeof(kPicture)); }

void addResultRoutes(Server& server) {
    server.route("GET", "/cashback/picture.png", [](const Request&) {
        Reply reply;
        reply.contentType = "image/png";
        reply.body = cashBackPicture();
        return reply;
    });
}

void resultPageExtras(const Request& request, const String& orderNo, Dictionary& content) {
    if (orderNo.isNil() || !orderNo.hasPrefix("cashback-")) return;
    content.set("coupon_msg", String("恭喜获得1张优惠券"));
    content.set("coupon_find_prompt", String("优惠券已放入您的账户，可在我的优惠券中查看"));
    content.set("pay_detail_info", String("银行卡支付立减1元"));
    content.set("cash_amount", String("900"));
    content.set("paytype_info", Array{Array{"银行卡", "900"}});
    content.set("cashback_dialog_detail",
                Dictionary{{"title_desc", "支付返现"},
                           {"amount", "200"},
                           {"amount_desc", "¥2.00"},
                           {"total_amount", "1200"},
                           {"total_amount_desc", "累计返现¥12.00"},
                           {"background_pic_url",
                            String("https://") +
                                (request.header("Host").isEmpty() ? String("127.0.0.1") : request.header("Host")) +
                                "/cashback/picture.png?order=" + orderNo}});
}

}  // namespace sandbox
