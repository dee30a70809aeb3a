#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include <px/base/Date.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Model.h>

namespace qxw {

// One record of a transaction query.
class TulvanWalletTransQueryInfoItem : public px::rt::Model {
    PX_CLASS("TulvanWalletTransQueryInfoItem")
    static std::shared_ptr<TulvanWalletTransQueryInfoItem> create();
    static void registerClass();

    std::optional<px::Date> create_time;
    int32_t biz_type = 0;
    px::String payment_mode;
    px::String trans_type;
    px::String trans_type_name;
    std::optional<px::Date> pay_time;
    px::String trans_di;
    px::String order_no;
    int32_t behave = 0;
    px::String sp_name;
    px::String sp_url;
    px::String goods_name;
    px::String goods_url;
    px::String cash_amount;
    px::String pay_solution_amount;
    px::String goods_amount;
    int32_t state = 0;
    px::String state_name;
    px::String remark_k;
    px::String remark_v;
    px::String save_amount;
    px::String service_tel;
    px::String pay_url;
    px::String balance_pay_amount;
    px::String bank_pay_amount;
    px::String pay_bank_name;
    px::String recv_name;
    px::String recv_bank_name;
    px::String recv_card_num;
    px::String fee_amount;
    px::String failed_reason;
    std::optional<px::Date> not_pay_time;
    px::String expected_time;
    std::optional<px::Date> end_time;
    std::optional<px::Date> bounce_time;
    px::String mobile_number;
    px::String mobile_price;
    px::String pdc_company;
    px::String pay_info;
    px::String goods_desc;
    px::String received_flag;
    px::String recv_mobile;
    px::String redirect_sp_succpage_remain_time;
    px::String pay_desc;
    px::String off_msg;
    int32_t payee_recv_type = 0;
    px::String annotation_url;

protected:
    TulvanWalletTransQueryInfoItem() = default;
};

using TulvanWalletTransQueryInfoItemRef = std::shared_ptr<TulvanWalletTransQueryInfoItem>;

}  // namespace qxw
