/*
 * Plays the user's side of binding a bank card, finding views by text or class name and then
 * typing and tapping on them. The steps follow the screens in order: card form, SMS code page,
 * password page, result screen, with waits through the runner in between. The card-list route only
 * picks the new-card row and hands over to the bind in paying mode. A step that cannot go on
 * prints why and returns the name of the stage it stopped at; String() means the first screen
 * never came up.
 */
#include "BindCardUser.h"

#include <vector>

#include <px/testing/UiDriver.h>
#include <px/ui/Button.h>
#include <px/ui/TableView.h>
#include <px/ui/TableViewCell.h>
#include <px/ui/TextField.h>

#include "ScreenUser.h"

namespace demo {

using px::String;
using px::testing::UiDriver;

String bindNewCard(const px::ui::NavigationControllerRef&, const NewCard& card, const ScreenRunner& run, double seconds,
                   const std::function<void(const String&)>& say, bool paying) {
    if (!run([] { return onScreen("QXWalletCardElementsViewController"); }, seconds)) {
        say("no card form came up");
        return String();
    }
    say("card form: typing the card number on the secure pad");
    if (!run([] { return UiDriver::findByText("银行卡号") != nullptr; }, seconds) || !fill("银行卡号", card.number)) {
        say("the card form has no card-number field");
        return "card form";
    }
    // The card is identified first; the form then unfolds the rows the bank asks for.
    auto tapEnabled = [&](const char* title) {
        auto button = std::dynamic_pointer_cast<px::ui::Button>(UiDriver::findByText(title));
        // A missing button fails at once, while a disabled one gets time to become enabled. The
        // tap's own answer is ignored, so true means the button was found and enabled.
        if (!button || !run([&] { return button->isEnabled(); }, seconds)) return false;
        return UiDriver::tap(button) || true;
    };
    if (tapEnabled("验证卡号")) say("card form: tapped 验证卡号");
    const std::vector<std::pair<const char*, String>> rows{
        {"持卡人证件号", card.identity}, {"银行预留手机号", card.phone}, {"持卡人姓名", card.name}};
    run(
        [&] {
            // One row is enough to go on. The SMS page ends the wait too, for a card that needs no
            // further rows.
            for (const auto& row : rows)
                if (UiDriver::findByText(row.first)) return true;
            return onScreen("QXWalletSMSVerificationCodeViewController");
        },
        seconds);
    for (const auto& [placeholder, text] : rows) {
        auto field = std::dynamic_pointer_cast<px::ui::TextField>(UiDriver::findByText(placeholder));
        // Rows that are not shown are skipped, and a field that already holds text is left as it
        // is.
        if (!field || !field->text().isEmpty()) continue;
        const bool typed = typeInto(field, text);
        say(String(typed ? "card form: typed " : "card form: could not type ") + placeholder + " (" +
            field->className() + ")");
    }
    if (!onScreen("QXWalletSMSVerificationCodeViewController") && tapEnabled("下一步")) say("card form: tapped 下一步");
    if (!run([] { return onScreen("QXWalletSMSVerificationCodeViewController"); }, seconds)) {
        say("the card form did not go on to the SMS code page");
        return "card form";
    }

    say("SMS code page: typing the code and completing");
    run([] { return UiDriver::findByClassName("QXWalletProgressHUD") == nullptr; }, seconds);
    auto code = UiDriver::findByText("请输入验证码");
    if (!code || !typeInto(code, card.smsCode)) say("the SMS page has no code field");
    UiDriver::tapButton("下一步") || UiDriver::tapButton("确定");
    // An alert ends the wait early, so run can return true without the password page; the second
    // look for an alert sorts that case out.
    if (!run([] { return onScreen("QXWalletPaymentPasswordViewController") || UiDriver::isAlertShown(); }, seconds) ||
        UiDriver::isAlertShown()) {
        say("the SMS page did not go on to the password page");
        return "SMS code";
    }

    say("password page: typing the new password twice on the secure pad");
    for (int entry = 0; entry < 2; ++entry) {
        run([] { return securePadIsUp(); }, seconds);
        if (!typeOnPad(card.password)) {
            say("the password page has no pad up");
            return "password";
        }
        // The condition never holds, so this is a plain pause of 0.6 seconds.
        run([] { return false; }, 0.6);  // the next entry fades in
    }
    // A pay with the new card ends when the host hears of it (the caller waits for that), after
    // the result screen when the wallet shows one.
    if (paying) {
        say("password page: the new card pays the order");
        // When paying, a missing result screen is no failure: the wait runs out and the answer is
        // still "done".
        if (run([] { return UiDriver::findByText("完成") != nullptr; }, seconds) && UiDriver::tapButton("完成"))
            say("result screen: tapped 完成");
        return "done";
    }
    // A bind of the host's entry ends on the result screen; its complete button tells the host.
    if (!run([] { return onScreen("QXWalletPaymentResultViewController"); }, seconds)) {
        say("the password page did not go on to the result screen");
        return "password";
    }
    say(UiDriver::findByText("添卡成功") ? "result screen: 添卡成功" : "result screen: no 添卡成功 title");
    if (!run([] { return UiDriver::findByText("完成") != nullptr; }, seconds) || !UiDriver::tapButton("完成")) {
        say("the result screen has no 完成 button");
        return "result";
    }
    say("result screen: tapped 完成");
    return "done";
}

String payWithNewCardFromTheList(const px::ui::NavigationControllerRef& nav, const NewCard& card,
                                 const ScreenRunner& run, double seconds,
                                 const std::function<void(const String&)>& say) {
    if (!run([] { return onScreen("QXWalletCardListViewController") && UiDriver::findByText("使用新银行卡"); },
             seconds)) {
        say("no card list came up");
        return String();
    }
    // The row of the new card: a finger on the row's title selects the row.
    auto title = UiDriver::findByText("使用新银行卡");
    // Walking up from the title meets the cell first and the table around it later; the row's
    // index path needs both. Without a title the loop does not run and row gets no value.
    std::shared_ptr<px::ui::TableViewCell> cell;
    std::shared_ptr<px::ui::TableView> table;
    for (auto v = title; v; v = v->superview()) {
        if (!cell) cell = std::dynamic_pointer_cast<px::ui::TableViewCell>(v);
        else if ((table = std::dynamic_pointer_cast<px::ui::TableView>(v))) break;
    }
    auto row = cell && table ? table->indexPathForCell(cell) : std::nullopt;
    // row has a value only when the table was found, so testing it first also covers a null table.
    if (!row || !table->tapRowAtIndexPath(*row)) {
        say("the card list's new-card row could not be tapped");
        return "card list";
    }
    say("card list: tapped 使用新银行卡");
    return bindNewCard(nav, card, run, seconds, say, true);
}

}  // namespace demo
