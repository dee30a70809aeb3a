#pragma once
#include <sandbox/Server.h>

namespace sandbox {

// Test data of the payment result page.
//
//   GET /cashback/picture.png[?...]   the cash-back pop-up's picture: a 4 x 2 PNG, all #D73532
//                                     (the query only makes distinct addresses)
//
// A pay and its result query whose order number begins "cashback-" are answered, besides their
// usual content, with the result page's offers (resultPageExtras): coupon_msg "恭喜获得1张优惠券", coupon_find_prompt
// "优惠券已放入您的账户，可在我的优惠券中查看", pay_detail_info "银行卡支付立减1元", cash_amount "900",
// paytype_info [["银行卡", "900"]],
// and cashback_dialog_detail {title_desc "支付返现", amount "200", amount_desc "¥2.00",
// total_amount "1200", total_amount_desc "累计返现¥12.00", background_pic_url
// "https://<the request's Host>/cashback/picture.png?order=<order number>"}.
void addResultRoutes(Server& server);

// The bytes the picture route answers.
Data cashBackPicture();

// Adds the result page's offers to a pay answer's content for an order that asks for them.
void resultPageExtras(const Request& request, const String& orderNo, Dictionary& content);

}  // namespace sandbox
