#include "KitScreen.h"

#include <px/ui/View.h>
#include <px/ui/Window.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "commonui/UI/Views/QXWalletInputCell/QXWalletInputCell.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardNumberPad.h"

namespace demo {

namespace {

// The demo's own card number, a test value of the sandbox's debit bank.
constexpr const char* kCardDigits = "6217000011112222";
constexpr int kCellTag = 7001;

}  // namespace

px::ui::ViewControllerRef makeKitScreen() {
    auto screen = qxw::QXWalletBaseViewController::create();
    screen->setTitle("添加银行卡");
    screen->myTitleLabel()->setText("添加银行卡");  // the bar shows the screen's title label
    px::ui::ViewRef view = screen->view();
    double width = view->bounds().width();

    auto cell = qxw::QXWalletInputCell::createWithStyleReuseIdentifier(px::ui::TableViewCellStyle::Default, "card");
    cell->setTag(kCellTag);
    cell->setFrame(px::ui::Rect(0, 84, width, 50));
    cell->setTitleText("卡号");
    cell->setPlaceHolderText("请输入银行卡号");
    cell->setMode(qxw::QXWalletInputCellModeCardNumber);
    cell->setMaxLength(19);
    view->addSubview(cell);
    cell->setTextFieldText(kCardDigits);

    // Where the keyboard goes: at the bottom of the screen.
    auto pad = qxw::QXWalletSecurityKeyboardNumberPad::createWithDelegate(std::weak_ptr<px::Object>());
    px::ui::Rect f = pad->frame();
    pad->setFrame(px::ui::Rect(0, view->bounds().height() - f.height(), f.width(), f.height()));
    view->addSubview(pad);
    return screen;
}

bool kitScreenIsShown(const px::ui::ViewControllerRef& screen) {
    if (!screen || !screen->isViewLoaded() || !screen->view()->window()) return false;
    screen->view()->layoutIfNeeded();
    return screen->view()->viewWithTag(kCellTag) != nullptr;
}

}  // namespace demo
