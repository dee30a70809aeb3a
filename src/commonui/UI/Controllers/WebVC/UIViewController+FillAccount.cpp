#include "commonui/UI/Controllers/WebVC/UIViewController+FillAccount.h"

#include <px/ui/NavigationController.h>

#include "commonui/UI/Controllers/WebVC/QXKIRUFillAccountWebViewController.h"
#include "commonui/UI/Controllers/WebVC/QXThreePassVerificationWebViewController.h"

namespace qxw::FillAccount {

namespace {

template <class Page>
void pushPage(const px::ui::ViewControllerRef& vc, const px::String& url, int backNum) {
    auto nav = vc ? vc->navigationController() : nullptr;
    if (!nav) return;
    auto page = Page::createWithUrl(url);
    page->setBackNum(backNum);
    nav->pushViewControllerAnimated(page, true);
}

}  // namespace

void normalizeAccountWithBackNum(const px::ui::ViewControllerRef& vc, const px::String& url, int backNum) {
    pushPage<QXKIRUFillAccountWebViewController>(vc, url, backNum);
}

void threePassVerWithBackNum(const px::ui::ViewControllerRef& vc, const px::String& url, int backNum) {
    pushPage<QXThreePassVerificationWebViewController>(vc, url, backNum);
}

void normalizeAccount(const px::ui::ViewControllerRef& vc, const px::String& url) {
    normalizeAccountWithBackNum(vc, url, 2);
}

void threePassVer(const px::ui::ViewControllerRef& vc, const px::String& url) { threePassVerWithBackNum(vc, url, 2); }

}  // namespace qxw::FillAccount
