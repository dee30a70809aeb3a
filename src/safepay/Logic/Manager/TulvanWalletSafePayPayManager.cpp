#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"
#include <px/rt/Hooks.h>

#include <atomic>
#include <limits>

#include <px/base/Date.h>
#include <px/base/Format.h>
#include <px/base/Json.h>
#include <px/base/Log.h>
#include <px/dispatch/Queue.h>
#include <px/dispatch/Thread.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/CompositeCouponItem.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePaySecureSend.h"
#include "safepay/Logic/Models/QXWalletBSCPayInfo.h"
#include "safepay/Logic/Models/QXWalletCalculatingMoneyResult.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Models/QXWalletVcodeInfo.h"
#include "safepay/Logic/Models/QXWalletVcodeResultInfo.h"
#include "safepay/Logic/Models/QXWalletWithdrawInfo.h"
#include "safepay/Logic/Parser/TulvanWalletSafePayPayParser.h"
#include "safepay/Logic/Request/QXWalletBalanceWithdrawalsRequest.h"
#include "safepay/Logic/Request/TulvanWalletBSCPayBScanCRequest.h"
#include "safepay/Logic/Request/TulvanWalletCalculatingMoneyRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayCheckResultRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayDoPayRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayVerifiedSMSRequest.h"
#include "safepay/UI/Models/Result/QXWalletBSCPayResultInfo.h"
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

namespace qxw {

// One run of the result polling: its own flag, time limit and block.
struct TulvanWalletSafePayPayManager::Poll {
    std::atomic<bool> repeat{true};
    std::atomic<double> deadline{std::numeric_limits<double>::infinity()};
    std::mutex timerMutex;
    px::dispatch::TimerRef timer;
    std::shared_ptr<TulvanWalletPayCheckResultRequest> request;
    std::shared_ptr<QXWalletPayResultInfo> payResult;
    PayBlock block;
    bool answered = false;  // main thread only

    // The flag test: the flag is up and the time limit has not passed.
    bool mayGoOn() const { return repeat.load() && px::Date::now().timeIntervalSince1970() < deadline.load(); }
    void startTimer() {
        std::lock_guard<std::mutex> g(timerMutex);
        if (timer) timer->invalidate();
        deadline = px::Date::now().timeIntervalSince1970() + kTulvanWalletPayResultPollLimitSeconds;
        timer = nullptr;
    }
    void setTimer(px::dispatch::TimerRef t) {
        std::lock_guard<std::mutex> g(timerMutex);
        timer = std::move(t);
    }
    void stop() {
        repeat = false;
        px::dispatch::TimerRef t;
        {
            std::lock_guard<std::mutex> g(timerMutex);
            t = std::move(timer);
            timer = nullptr;
        }
        if (t) t->invalidate();
    }
    // Calls the block once.
    void answer(const std::shared_ptr<QXWalletPayResultInfo>& result) {
        if (answered) return;
        answered = true;
        stop();
        PayBlock b = std::move(block);
        block = nullptr;
        if (b) b(result);
    }
};

namespace {

using Client = TulvanWalletNetworkClient;
using securesend::refusalOf;
using securesend::submit;

// The failure of a request that the server or the network refused, or that never went out.
std::shared_ptr<QXWalletPayResultInfo> failedPayResult(const std::shared_ptr<TulvanWalletRequest>& request,
                                                       const px::String& reason) {
    auto result = QXWalletPayResultInfo::create();
    if (!reason.isNil()) {
        result->resultCode = kTulvanWalletResultFailure;
        result->ret = -1;
        result->retMsg = reason;
        return result;
    }
    result->resultCode = request->resultCode();
    result->resultDictionary = request->resultDictionary();
    result->retMsg = request->retMsg();
    result->ret = request->ret();
    return result;
}

px::ErrorRef refusalError(const px::String& reason) { return px::Error::create(reason, kTulvanWalletResultFailure); }

// A list of discount entries as JSON text on one line.
px::String oneLineJson(const px::Array& list) {
    px::String text =
        px::JSONSerialization::stringWithJSONObject(px::Value(list), px::JSONSerialization::PrettyPrinted);
    return text.isNil() ? text : text.stringByReplacingOccurrencesOfString("\n", "");
}

px::Dictionary discountEntry(const px::String& id, const px::String& selected) {
    return px::Dictionary{{"id", id.isNil() ? px::String::empty() : id}, {"selected", selected}};
}

}  // namespace

std::shared_ptr<TulvanWalletSafePayPayManager> TulvanWalletSafePayPayManager::create() {
    auto m = std::shared_ptr<TulvanWalletSafePayPayManager>(new TulvanWalletSafePayPayManager());
    m->init();
    return m;
}

void TulvanWalletSafePayPayManager::registerClass() {
    px::rt::ClassBuilder<TulvanWalletSafePayPayManager>("NSObject").hookPoint("payBlock:").registerClass();
}

void TulvanWalletSafePayPayManager::init() {}

// ---- operations -----------------------------------------------------------------------------------

void TulvanWalletSafePayPayManager::payBlock(const std::shared_ptr<QXWalletPayInfo>& payInfo, PayBlock block) {
    PX_HOOK_POINT(this, kClassName, "payBlock:", payInfo);
    auto request = TulvanWalletPayDoPayRequest::create();
    request->payInfo = payInfo ? payInfo : QXWalletPayInfo::create();
    auto self = this->self<TulvanWalletSafePayPayManager>();
    submit(
        request,
        [self, request, block](const px::Value& answer) {
            auto info = request->payInfo;
            auto result = TulvanWalletSafePayPayParser::parsePayResult(answer);
            px::Value payType = info->postInfoDic["pay_type"];
            const bool credit = payType.isString() && payType.string() == px::String("credit_pay");
            px::String query = resultQueryText(
                result->order_no, credit ? kTulvanWalletCreditPayResultQueryName : kTulvanWalletPayResultQueryName,
                result->bank_no);
            if (!query.isNil() && info->orderInfo && !info->orderInfo->deposit_amount.isNil())
                query = query + "&service=wireless_charge";
            info->postParamString = query;
            self->answerPay(info, info->isBalancePay, result, block);
        },
        [request, block](const px::ErrorRef& error) {
            auto result = failedPayResult(request, px::String());
            if (error && !error->userInfo().isEmpty()) {
                px::Value answer(error->userInfo());
                px::Value content = answer["errContent"];
                result->errContent = content.isDictionary() ? content : px::Value();
                result->orgAoumtItem = TulvanWalletSafePayPayParser::parserPayInfoErrorConten(answer);
            }
            TulvanWalletSafePayPayParser::parseUseVcodeToPayWithDic(result, request->resultDictionary());
            if (block) block(result);
        },
        [request, block](const px::String& reason) {
            if (block) block(failedPayResult(request, reason));
        });
}

void TulvanWalletSafePayPayManager::bscPayBlock(const std::shared_ptr<QXWalletBSCPayInfo>& payInfo, PayBlock block) {
    auto request = TulvanWalletBSCPayBScanCRequest::create();
    request->payInfo = payInfo ? payInfo : QXWalletBSCPayInfo::create();
    auto self = this->self<TulvanWalletSafePayPayManager>();
    submit(
        request,
        [self, request, block](const px::Value& answer) {
            auto bsc = request->payInfo;
            bsc->clearSecrets();
            auto result = TulvanWalletSafePayPayParser::parseBSCPayResult(answer);
            auto polling = QXWalletPayInfo::create();
            polling->postParamString =
                resultQueryText(result->bank_send_trans_no, kTulvanWalletPayResultQueryName, result->bank_no);
            self->answerPay(polling, bsc->isBalancePay, result, block);
        },
        [request, block](const px::ErrorRef&) {
            request->payInfo->clearSecrets();
            if (block) block(failedPayResult(request, px::String()));
        },
        [request, block](const px::String& reason) {
            request->payInfo->clearSecrets();
            if (block) block(failedPayResult(request, reason));
        });
}

void TulvanWalletSafePayPayManager::answerPay(const std::shared_ptr<QXWalletPayInfo>& payInfo, bool isBalancePay,
                                              const std::shared_ptr<QXWalletPayResultInfo>& result,
                                              const PayBlock& block) {
    if (isBalancePay) {
        if (block) block(result);
        return;
    }
    if (payInfo->postParamString.isNil()) {
        // Without a signing key the final state cannot be asked: the pay went through, its state
        // is unknown.
        px::log::error("pay manager: no result-query key configured; the pay's state stays unknown");
        result->score = px::String();
        result->resultCode = kTulvanWalletPayResultStillUnknown;
        if (block) block(result);
        return;
    }
    postForPayPayResultInfoBlock(payInfo, result, block);
}

void TulvanWalletSafePayPayManager::sendVcodeBlock(const std::shared_ptr<QXWalletVcodeInfo>& vcodeInfo,
                                                   VcodeBlock block) {
    auto request = TulvanWalletPayVerifiedSMSRequest::create();
    request->vcodeInfo = vcodeInfo ? vcodeInfo : QXWalletVcodeInfo::create();
    auto failed = [request](const px::String& reason) {
        auto result = QXWalletVcodeResultInfo::create();
        result->resultCode = reason.isNil() ? request->resultCode() : kTulvanWalletResultFailure;
        result->resultDictionary = reason.isNil() ? request->resultDictionary().dictionary() : px::Dictionary();
        result->retMsg = reason.isNil() ? request->retMsg() : reason;
        result->ret = reason.isNil() ? request->ret() : -1;
        return result;
    };
    submit(
        request,
        [block](const px::Value& answer) {
            if (block) block(TulvanWalletSafePayPayParser::parseSendVcodeResult(answer));
        },
        [failed, block](const px::ErrorRef&) {
            if (block) block(failed(px::String()));
        },
        [failed, block](const px::String& reason) {
            if (block) block(failed(reason));
        });
}

void TulvanWalletSafePayPayManager::calculatingMoneyBlock(const std::shared_ptr<QXWalletPayInfo>& payInfo,
                                                          CalculatingMoneyBlock block) {
    auto info = payInfo ? payInfo : QXWalletPayInfo::create();
    auto request = TulvanWalletCalculatingMoneyRequest::create();
    buildCalculatingMoneyRequestPayInfo(request, info);
    submit(
        request,
        [info, block](const px::Value& answer) {
            auto result = TulvanWalletSafePayPayParser::parseCalculatingMoneyResult(answer, info);
            if (block) block(result, nullptr);
        },
        [block](const px::ErrorRef& error) {
            if (block) block(nullptr, error);
        },
        [block](const px::String& reason) {
            if (block) block(nullptr, refusalError(reason));
        });
}

void TulvanWalletSafePayPayManager::doWithdrawBlock(const std::shared_ptr<QXWalletPayInfo>& payInfo,
                                                    WithdrawBlock block) {
    auto request = QXWalletBalanceWithdrawalsRequest::create();
    request->payInfo = payInfo ? payInfo : QXWalletPayInfo::create();
    submit(
        request,
        [block](const px::Value& answer) {
            auto result = TulvanWalletSafePayPayParser::parseWithdrawResult(answer);
            if (block) block(result, nullptr);
        },
        [block](const px::ErrorRef& error) {
            if (block) block(nullptr, error);
        },
        [block](const px::String& reason) {
            if (block) block(nullptr, refusalError(reason));
        });
}

void TulvanWalletSafePayPayManager::cancelCaluatingMoneyRequest() {
    // The client keys its records by address, so a new request of the class finds the running one.
    Client::shareNetworkClient()->cancelRequest(TulvanWalletCalculatingMoneyRequest::create());
}

// ---- result polling ---------------------------------------------------------------------------------

px::String TulvanWalletSafePayPayManager::resultQueryText(const px::String& orderNo, const px::String& name,
                                                          const px::String& bankNo) {
    px::String key = TulvanWalletPayCheckResultRequest::resultQueryKey();
    if (key.isEmpty()) return px::String();
    using P = QXWalletPaySDKPublic;
    px::String signed_ = px::format("order_no=%@&name=%@&bank_no=%@", orderNo, name, bankNo);
    px::String sign = P::safepayCapitalString(P::safePayMD5(signed_ + "&key=" + key));
    auto esc = [](const px::String& v) { return TulvanWalletRequest::encodeURL(v.isNil() ? px::String("(null)") : v); };
    return px::format("?order_no=%@&name=%@&bank_no=%@&sign=%@", esc(orderNo), esc(name), esc(bankNo), sign);
}

void TulvanWalletSafePayPayManager::postForPayPayResultInfoBlock(
    const std::shared_ptr<QXWalletPayInfo>& payInfo, const std::shared_ptr<QXWalletPayResultInfo>& payResultInfo,
    PayBlock block) {
    auto self = this->self<TulvanWalletSafePayPayManager>();
    if (!px::dispatch::isMainThread()) {
        px::dispatch::Queue::main()->async([self, payInfo, payResultInfo, block] {
            self->postForPayPayResultInfoBlock(payInfo, payResultInfo, block);
        });
        return;
    }
    auto poll = std::make_shared<Poll>();
    poll->request = TulvanWalletPayCheckResultRequest::create();
    poll->request->setProtocolType(1);
    poll->request->paramString = payInfo ? payInfo->postParamString : px::String();
    poll->payResult = payResultInfo ? payResultInfo : QXWalletPayResultInfo::create();
    poll->block = std::move(block);
    {
        std::lock_guard<std::mutex> g(pollMutex_);
        current_ = poll;
    }
    setRepeatFlag(true);
    createPostForPayRepeatTimer();
    pollOnce(poll);
}

void TulvanWalletSafePayPayManager::pollOnce(const std::shared_ptr<Poll>& poll) {
    if (poll->answered) return;
    if (!poll->mayGoOn()) {
        poll->payResult->score = px::String();
        poll->payResult->resultCode = kTulvanWalletPayResultStillUnknown;
        poll->answer(poll->payResult);
        return;
    }
    if (!refusalOf(poll->request).isNil()) {
        // The query would leave TLS: the pay's state stays unknown.
        poll->payResult->score = px::String();
        poll->payResult->resultCode = kTulvanWalletPayResultStillUnknown;
        poll->answer(poll->payResult);
        return;
    }
    auto self = this->self<TulvanWalletSafePayPayManager>();
    poll->request->captureSessionValues();
    px::dispatch::Queue::global()->async([self, poll] {
        poll->request->sendHttpSecretRequest();
        px::dispatch::Queue::main()->async([self, poll] {
            if (poll->answered) return;
            if (poll->request->resultCode() == kTulvanWalletResultSuccess) {
                // A settled answer counts even when it arrives after the time limit.
                poll->answer(TulvanWalletSafePayPayParser::parsePostPayResult(poll->request->resultDictionary()));
                return;
            }
            px::dispatch::Queue::main()->after(kTulvanWalletPayResultPollIntervalSeconds,
                                               [self, poll] { self->pollOnce(poll); });
        });
    });
}

std::shared_ptr<TulvanWalletSafePayPayManager::Poll> TulvanWalletSafePayPayManager::currentPoll() const {
    std::lock_guard<std::mutex> g(pollMutex_);
    return current_;
}

void TulvanWalletSafePayPayManager::createPostForPayRepeatTimer() {
    auto poll = currentPoll();
    if (!poll) return;
    auto schedule = [poll] {
        poll->startTimer();
        std::weak_ptr<Poll> weak = poll;
        poll->setTimer(px::dispatch::Timer::scheduled(kTulvanWalletPayResultPollLimitSeconds, false, weak,
                                                      [weak](const px::dispatch::TimerRef&) {
                                                          if (auto p = weak.lock()) p->stop();
                                                      }));
    };
    if (px::dispatch::isMainThread()) schedule();
    else px::dispatch::Queue::main()->async(schedule);
}

void TulvanWalletSafePayPayManager::resetPostFoPayRepeatFlag() {
    if (auto poll = currentPoll()) poll->stop();
}

bool TulvanWalletSafePayPayManager::repeatFlag() const {
    auto poll = currentPoll();
    return poll && poll->repeat.load();
}

void TulvanWalletSafePayPayManager::setRepeatFlag(bool flag) {
    if (auto poll = currentPoll()) poll->repeat = flag;
}

px::dispatch::TimerRef TulvanWalletSafePayPayManager::repeatTimer() const {
    auto poll = currentPoll();
    if (!poll) return nullptr;
    std::lock_guard<std::mutex> g(poll->timerMutex);
    return poll->timer;
}

// ---- parameter builders -----------------------------------------------------------------------------

px::Dictionary TulvanWalletSafePayPayManager::getActivityAndCouponToJson(
    const std::shared_ptr<QXWalletPayInfo>& payInfo) {
    px::Dictionary out;
    if (!payInfo) return out;
    px::Array activities, coupons;
    if (payInfo->composite) {
        for (std::size_t i = 0; i < payInfo->composite->count(); ++i) {
            auto item = payInfo->composite->objectAtIndex(i).as<CompositeCouponItem>();
            if (!item) continue;
            auto entry = discountEntry(item->id_, px::format("%d", item->selected ? 1 : 0));
            (item->compositeType == 1 ? activities : coupons).addObject(entry);
        }
    }
    const bool payByCard = payInfo->total_amount.longLongValue() > payInfo->balance_pay_amount.longLongValue();
    if (payByCard && payInfo->isBankChannel) {
        if (auto card = payInfo->cardInfo) {
            if (!card->channel_activity_id.isNil()) {
                activities.addObject(discountEntry(card->channel_activity_id, "1"));
                if (!card->bankCode.isEmpty()) out.set("easypay_channel", card->bankCode);
            }
        } else if (auto split = QXWalletPayMainManager::getInstance()->consumptionItem) {
            if (!split->channel_activity_id().isEmpty() && !split->bankCode.isEmpty()) {
                activities.addObject(discountEntry(split->channel_activity_id(), "1"));
                out.set("easypay_channel", split->bankCode);
            }
        }
    }
    px::String activityText = oneLineJson(activities), couponText = oneLineJson(coupons);
    if (activityText.length() >= 3) out.set("activity_list", activityText);
    if (couponText.length() >= 3) out.set("coupon_list", couponText);
    return out;
}

void TulvanWalletSafePayPayManager::buildCalculatingMoneyRequestPayInfo(
    const std::shared_ptr<TulvanWalletCalculatingMoneyRequest>& request,
    const std::shared_ptr<QXWalletPayInfo>& payInfo) {
    if (!request || !payInfo) return;
    request->source_flag = "3";
    request->first_sp_id_tpl = payInfo->first_sp_id_tpl;
    request->sp_uno = payInfo->sp_uno;
    request->trans_need_to_pay = payInfo->trans_need_to_pay;
    request->seller_user_id = payInfo->seller_user_id;
    request->total_amount = payInfo->total_amount;
    request->score_trans_amount = payInfo->score_trans_amount;
    request->score_pay_amount = payInfo->score_pay_amount;
    request->couponDictionary = getActivityAndCouponToJson(payInfo);
    auto user = QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
    if (user && user->balance_support_status) {
        request->pay_quota_balance = payInfo->pay_quota_balance;
        request->balance_amount = payInfo->balance_amount;
        request->need_calc_balance = payInfo->isSelectBalance ? "1" : "0";
    }
}

}  // namespace qxw
