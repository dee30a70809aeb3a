#include "commonlogic/UI/Models/TulvanWalletTransQueryInfoItem.h"

namespace qxw {

std::shared_ptr<TulvanWalletTransQueryInfoItem> TulvanWalletTransQueryInfoItem::create() {
    return std::shared_ptr<TulvanWalletTransQueryInfoItem>(new TulvanWalletTransQueryInfoItem());
}

void TulvanWalletTransQueryInfoItem::registerClass() {
    px::rt::ClassBuilder<TulvanWalletTransQueryInfoItem>("NSObject")
        .field("create_time", &TulvanWalletTransQueryInfoItem::create_time)
        .field("biz_type", &TulvanWalletTransQueryInfoItem::biz_type)
        .field("payment_mode", &TulvanWalletTransQueryInfoItem::payment_mode)
        .field("trans_type", &TulvanWalletTransQueryInfoItem::trans_type)
        .field("trans_type_name", &TulvanWalletTransQueryInfoItem::trans_type_name)
        .field("pay_time", &TulvanWalletTransQueryInfoItem::pay_time)
        .field("trans_di", &TulvanWalletTransQueryInfoItem::trans_di)
        .field("order_no", &TulvanWalletTransQueryInfoItem::order_no)
        .field("behave", &TulvanWalletTransQueryInfoItem::behave)
        .field("sp_name", &TulvanWalletTransQueryInfoItem::sp_name)
        .field("sp_url", &TulvanWalletTransQueryInfoItem::sp_url)
        .field("goods_name", &TulvanWalletTransQueryInfoItem::goods_name)
        .field("goods_url", &TulvanWalletTransQueryInfoItem::goods_url)
        .field("cash_amount", &TulvanWalletTransQueryInfoItem::cash_amount)
        .field("pay_solution_amount", &TulvanWalletTransQueryInfoItem::pay_solution_amount)
        .field("goods_amount", &TulvanWalletTransQueryInfoItem::goods_amount)
        .field("state", &TulvanWalletTransQueryInfoItem::state)
        .field("state_name", &TulvanWalletTransQueryInfoItem::state_name)
        .field("remark_k", &TulvanWalletTransQueryInfoItem::remark_k)
        .field("remark_v", &TulvanWalletTransQueryInfoItem::remark_v)
        .field("save_amount", &TulvanWalletTransQueryInfoItem::save_amount)
        .field("service_tel", &TulvanWalletTransQueryInfoItem::service_tel)
        .field("pay_url", &TulvanWalletTransQueryInfoItem::pay_url)
        .field("balance_pay_amount", &TulvanWalletTransQueryInfoItem::balance_pay_amount)
        .field("bank_pay_amount", &TulvanWalletTransQueryInfoItem::bank_pay_amount)
        .field("pay_bank_name", &TulvanWalletTransQueryInfoItem::pay_bank_name)
        .field("recv_name", &TulvanWalletTransQueryInfoItem::recv_name)
        .field("recv_bank_name", &TulvanWalletTransQueryInfoItem::recv_bank_name)
        .field("recv_card_num", &TulvanWalletTransQueryInfoItem::recv_card_num)
        .field("fee_amount", &TulvanWalletTransQueryInfoItem::fee_amount)
        .field("failed_reason", &TulvanWalletTransQueryInfoItem::failed_reason)
        .field("not_pay_time", &TulvanWalletTransQueryInfoItem::not_pay_time)
        .field("expected_time", &TulvanWalletTransQueryInfoItem::expected_time)
        .field("end_time", &TulvanWalletTransQueryInfoItem::end_time)
        .field("bounce_time", &TulvanWalletTransQueryInfoItem::bounce_time)
        .field("mobile_number", &TulvanWalletTransQueryInfoItem::mobile_number)
        .field("mobile_price", &TulvanWalletTransQueryInfoItem::mobile_price)
        .field("pdc_company", &TulvanWalletTransQueryInfoItem::pdc_company)
        .field("pay_info", &TulvanWalletTransQueryInfoItem::pay_info)
        .field("goods_desc", &TulvanWalletTransQueryInfoItem::goods_desc)
        .field("received_flag", &TulvanWalletTransQueryInfoItem::received_flag)
        .field("recv_mobile", &TulvanWalletTransQueryInfoItem::recv_mobile)
        .field("redirect_sp_succpage_remain_time", &TulvanWalletTransQueryInfoItem::redirect_sp_succpage_remain_time)
        .field("pay_desc", &TulvanWalletTransQueryInfoItem::pay_desc)
        .field("off_msg", &TulvanWalletTransQueryInfoItem::off_msg)
        .field("payee_recv_type", &TulvanWalletTransQueryInfoItem::payee_recv_type)
        .field("annotation_url", &TulvanWalletTransQueryInfoItem::annotation_url)
        .registerClass();
}

}  // namespace qxw
