#include "BindCardUser.h"

#include <vector>

#include <px/testing/UiDriver.h>
#include <px/ui/Button.h>
#include <px/ui/TableView.h>
#include <px/ui/TableViewCell.h>
#include <px/ui/TextField.h>

#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeboardTextField.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackLoader.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackNavigationController.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackRootViewController.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardNumberButton.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardNumberPad.h"

namespace demo {

using px::String;
using px::testing::UiDriver;

namespace {

// Whether a screen of that class is the top of a navigation stack under vc (the host's stack,
// the wallet's own stack over it, presented screens).
bool topUnder(const px::ui::ViewControllerRef& vc, const String& className) {
    if (!vc) return false;
    std::vector<px::ui::ViewControllerRef> next = vc->childViewControllers();
    if (auto nav = std::dynamic_pointer_cast<px::ui::NavigationController>(vc)) {
        auto top = nav->topViewController();
        if (top && top->className() == className && !top->presentedViewController()) return true;
        next.insert(next.end(), nav->viewControllers().begin(), nav->viewControllers().end());
    }
    next.push_back(vc->presentedViewController());
    if (auto root = std::dynamic_pointer_cast<qxw::QXWalletUIStackRootViewController>(vc); root && root->loader())
        next.push_back(root->loader()->navigationController());
    for (const auto& c : next)
        if (topUnder(c, className)) return true;
    return false;
}

// The screen in front is of that class.
bool onScreen(const char* className) {
    auto window = UiDriver::window();
    return window && topUnder(window->rootViewController(), className);
}

// Types into a field as a finger does: a tap on the field, then digits on the keys of the secure
// pad that comes up when the field has one, else through the keyboard.
bool typeInto(const px::ui::ViewRef& view, const String& text) {
    auto field = std::dynamic_pointer_cast<px::ui::TextField>(view);
    if (!field) return false;
    if (!field->isFirstResponder() && !field->becomeFirstResponder()) return false;
    auto secure = std::dynamic_pointer_cast<qxw::QXWalletSecurityKeboardTextField>(field);
    if (!secure) return UiDriver::typeText(text);
    auto pad = secure->numberPad();
    if (pad->textInput() != field) return false;
    for (char d : text.utf8()) {
        std::shared_ptr<qxw::QXWalletSecurityKeyboardNumberButton> key;
        // By what the key shows: a pad may shuffle its keys.
        for (auto& k : pad->numberButtons())
            if (k->currentTitle() == String(std::string(1, d))) key = k;
        if (!key) return false;
        key->sendActionsForControlEvents(px::ui::ControlEventTouchUpInside);
    }
    return true;
}

// The field showing that placeholder, typed into when there is one.
bool fill(const char* placeholder, const String& text) {
    auto field = UiDriver::findByText(placeholder);
    return field && typeInto(field, text);
}

// The first responder's secure pad, typed on.
bool typeOnPad(const String& digits) {
    return typeInto(std::dynamic_pointer_cast<px::ui::View>(UiDriver::firstResponder()), digits);
}

}  // namespace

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
        if (!button || !run([&] { return button->isEnabled(); }, seconds)) return false;
        return UiDriver::tap(button) || true;
    };
    if (tapEnabled("验证卡号")) say("card form: tapped 验证卡号");
    const std::vector<std::pair<const char*, String>> rows{
        {"持卡人证件号", card.identity}, {"银行预留手机号", card.phone}, {"持卡人姓名", card.name}};
    run(
        [&] {
            for (const auto& row : rows)
                if (UiDriver::findByText(row.first)) return true;
            return onScreen("QXWalletSMSVerificationCodeViewController");
        },
        seconds);
    for (const auto& [placeholder, text] : rows) {
        auto field = std::dynamic_pointer_cast<px::ui::TextField>(UiDriver::findByText(placeholder));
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
    if (!run([] { return onScreen("QXWalletPaymentPasswordViewController") || UiDriver::isAlertShown(); }, seconds) ||
        UiDriver::isAlertShown()) {
        say("the SMS page did not go on to the password page");
        return "SMS code";
    }

    say("password page: typing the new password twice on the secure pad");
    for (int entry = 0; entry < 2; ++entry) {
        run(
            [] {
                return std::dynamic_pointer_cast<qxw::QXWalletSecurityKeboardTextField>(UiDriver::firstResponder()) !=
                       nullptr;
            },
            seconds);
        if (!typeOnPad(card.password)) {
            say("the password page has no pad up");
            return "password";
        }
        run([] { return false; }, 0.6);  // the next entry fades in
    }
    // A pay with the new card ends when the host hears of it (the caller waits for that), after
    // the result screen when the wallet shows one.
    if (paying) {
        say("password page: the new card pays the order");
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
    std::shared_ptr<px::ui::TableViewCell> cell;
    std::shared_ptr<px::ui::TableView> table;
    for (auto v = title; v; v = v->superview()) {
        if (!cell) cell = std::dynamic_pointer_cast<px::ui::TableViewCell>(v);
        else if ((table = std::dynamic_pointer_cast<px::ui::TableView>(v))) break;
    }
    auto row = cell && table ? table->indexPathForCell(cell) : std::nullopt;
    if (!row || !table->tapRowAtIndexPath(*row)) {
        say("the card list's new-card row could not be tapped");
        return "card list";
    }
    say("card list: tapped 使用新银行卡");
    return bindNewCard(nav, card, run, seconds, say, true);
}

}  // namespace demo
