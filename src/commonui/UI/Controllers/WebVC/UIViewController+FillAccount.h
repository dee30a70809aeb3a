#pragma once
#include <px/base/String.h>
#include <px/ui/ViewController.h>

namespace qxw::FillAccount {

// Push the complete-account page or the password verification page on the screen's navigation
// controller (nothing without one), animated; `backNum` says how many screens its back button
// goes back (2 when not given).
void normalizeAccountWithBackNum(const px::ui::ViewControllerRef& vc, const px::String& url, int backNum);
void threePassVerWithBackNum(const px::ui::ViewControllerRef& vc, const px::String& url, int backNum);
void normalizeAccount(const px::ui::ViewControllerRef& vc, const px::String& url);
void threePassVer(const px::ui::ViewControllerRef& vc, const px::String& url);

}  // namespace qxw::FillAccount
