// The card form's rows: which cell each index path gets and how it is set up, the separator
// lines and accessory buttons, the input cells' events, the next cell to fill, scrolling above the
// keyboard, the identity-type picker and the help pop-ups.
#include <cmath>
#include <px/dispatch/Queue.h>
#include <px/rt/Selector.h>
#include <px/storage/Bundle.h>
#include <px/ui/ImageNamed.h>
#include <px/ui/PopupPresenter.h>
#include <px/ui/Screen.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletIdentityTypeItem.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonui/UI/Views/QXWalletDisplayCell/QXWalletDisplayCell.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "safepay/Logic/Models/QXWalletBankItem.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"
#include "safepay/UI/Views/CardView/QXWalletBankSectionFooterView.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw {

using namespace px::ui;
using px::String;

namespace {

float screenHeight() { return static_cast<float>(Screen::mainScreen()->bounds().height()); }

std::shared_ptr<QXWalletUserInfo> user() { return QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo(); }

String typeIdText(const px::Value& v) { return v.isString() ? v.string() : v.stringValue(); }

std::vector<std::shared_ptr<QXWalletIdentityTypeItem>> typesOf(const std::shared_ptr<QXWalletCardInfo>& card) {
    std::vector<std::shared_ptr<QXWalletIdentityTypeItem>> out;
    if (card && card->supportIdentityTypes)
        for (const auto& v : card->supportIdentityTypes->array())
            if (auto t = v.as<QXWalletIdentityTypeItem>()) out.push_back(t);
    return out;
}

// A PNG of the resource bundle, read from its file.
ImageRef bundleFile(const char* name) {
    auto bundle = px::storage::Bundle::resourceBundle(px::storage::kPortalResourceBundleName);
    return bundle ? imageWithContentsOfFile(bundle->pathForResource(name, "png")) : nullptr;
}

// The input rows' settings: reuse identifier, title, placeholder, keyboard, lengths, mode, menu.
struct RowSetup {
    const char* identifier;
    const char* title;
    const char* placeholder;
    bool numberPad;
    long minLength, maxLength;
    int32_t mode;
    bool menu;  // the copy menu is allowed
};
constexpr RowSetup kCardRow{"carno_identifier", "卡号", "银行卡号", true, 10, 20, 1, true};
constexpr RowSetup kCvvRow{"cvv2_identifier", "安全码", "卡背末三位数", true, 3, 3, 5, false};
constexpr RowSetup kDateRow{"date_identifier", "有效期", "月/年（如08/16输入0816）", true, 4, 4, 6, false};
constexpr RowSetup kNameRow{"name_identifier", "姓名", "持卡人姓名", false, 2, 40, 2, true};
constexpr RowSetup kPhoneRow{"phone_identifier", "手机号", "银行预留手机号", true, 11, 11, 4, true};
constexpr RowSetup kIdentityRow{"identity_identifier", "证件号", "持卡人证件号", false, 1, 40, 3, true};

void setUp(const QXWalletInputCellRef& cell, const RowSetup& row) {
    cell->setTitleText(row.title);
    cell->setPlaceHolderText(row.placeholder);
    if (row.numberPad) cell->setType(KeyboardType::NumberPad);
    cell->setMinLength(row.minLength);
    cell->setMaxLength(row.maxLength);
    cell->setMode(row.mode);
    if (row.menu) cell->setTextFieldMenuVisible(true);
}

}  // namespace

// ---- the row builder ---------------------------------------------------------------------------

TableViewCellRef QXWalletCardElementsViewController::tableViewCellForRowAtIndexPath(const TableViewRef& tv,
                                                                                    const IndexPath& ip) {
    auto& vm = *viewModel_;
    auto self = selfRef();
    auto displayCell = [&](const char* identifier) {
        auto cell = std::dynamic_pointer_cast<QXWalletDisplayCell>(tv->dequeueReusableCellWithIdentifier(identifier));
        if (!cell) cell = QXWalletDisplayCell::createWithStyleReuseIdentifier(TableViewCellStyle::Default, identifier);
        return cell;
    };
    auto inputCell = [&](const RowSetup& row) {
        auto cell = std::dynamic_pointer_cast<QXWalletInputCell>(tv->dequeueReusableCellWithIdentifier(row.identifier));
        if (!cell)
            cell = QXWalletInputCell::createWithStyleReuseIdentifier(TableViewCellStyle::Default, row.identifier);
        setUp(cell, row);
        cell->setDelegate(self);
        return cell;
    };
    auto prefillAllowed = !vm.isCompleteCardPay() && !vm.isCardElementsOverdue() && vm.cardInfo;

    if (vm.detectIsTrueNameDisplayCellByIndexPath(ip)) {
        auto cell = displayCell("displayName_Identifier");
        cell->setTitleText("姓名");
        if (!vm.userDisplayName().isEmpty()) cell->setDetailText(vm.userDisplayName());
        if (vm.shouldDisableName()) cell->detailLabel()->setTextColor(CommonUI::colorWithStr("999999"));
        auto help = Button::buttonWithType(ButtonType::Custom);
        help->setFrame(Rect(0, 0, 42, 42));
        help->setImageForState(bundleFile("tulvan_wallet_icon_info@2x"), ControlStateNormal);
        help->setContentMode(ContentMode::ScaleAspectFill);
        help->addTargetActionForControlEvents(self, &QXWalletCardElementsViewController::clickHelpTrueNameButton,
                                              ControlEventTouchUpInside, "clickHelpTrueNameButton:");
        cell->setAccessoryView(help);
        configCellLineViewWithIndexPath(cell, ip);
        return cell;
    }
    if (vm.detectIsCardNoDisplayCellByIndexPath(ip)) {
        auto cell = displayCell("displayCardNo_Identifier");
        cell->setTitleText("卡号");
        cell->setDetailText(vm.cardNumStringForCell());
        configCellLineViewWithIndexPath(cell, ip);
        return cell;
    }

    QXWalletInputCellRef cell;
    if (vm.detectIsCardNoInputCellByIndexPath(ip)) {
        cell = inputCell(kCardRow);
        if (vm.shouldCoverPlaceHolder()) {
            if (vm.isCompleteOrCompletepay()) cell->setPlaceHolderText(vm.placeHolderTextForCell());
            if (vm.cardInfo) cell->setTextFieldText(vm.cardInfo->card_no);
        } else if (vm.onlyShowPlaceHolder()) {
            cell->setPlaceHolderText(vm.placeHolderTextForCell());
        } else {
            cell->detailTextField()->setText(String::empty());
        }
        cardNoInputCell_ = cell;
        configCellAccessorViewByCell(cell);
        cell->detailTextField()->setFont(Font::systemFontOfSize(16));
    } else if (vm.detectIsCVV2InputCellByIndexPath(ip)) {
        cell = inputCell(kCvvRow);
        if (prefillAllowed && !vm.cardInfo->cvv2.isEmpty()) cell->setTextFieldText(vm.cardInfo->cvv2);
        cvvCell_ = cell;
        configCellAccessorViewByCell(cell);
        cell->detailTextField()->setFont(Font::systemFontOfSize(16));
    } else if (vm.detectIsDateInputCellByIndexPath(ip)) {
        cell = inputCell(kDateRow);
        if (prefillAllowed && !vm.cardInfo->valid_date.isEmpty()) cell->setTextFieldText(vm.cardInfo->valid_date);
        dateCell_ = cell;
        configCellAccessorViewByCell(cell);
        cell->detailTextField()->setFont(Font::systemFontOfSize(16));
    } else if (vm.detectIsTrueNameInputCellByIndexPath(ip)) {
        cell = inputCell(kNameRow);
        trueNameCell_ = cell;
        configCellAccessorViewByCell(cell);
    } else if (vm.detectIsPhoneInputCellByIndexPath(ip)) {
        cell = inputCell(kPhoneRow);
        if (prefillAllowed && !vm.cardInfo->phone_number.isEmpty())
            cell->detailTextField()->setText(vm.cardInfo->phone_number);
        auto u = user();
        if (u && !u->mobileNumber.isEmpty() && vm.shouldAutoInputPhoneCell()) {
            cell->setTextFieldText(u->mobileNumber);
            if (u->phoneDisPlayType == 2) {
                cell->detailTextField()->setEnabled(false);
                cell->detailTextField()->setTextColor(CommonUI::colorWithStr("999999"));
            }
        }
        phoneCell_ = cell;
        configCellAccessorViewByCell(cell);
        cell->detailTextField()->setFont(Font::systemFontOfSize(16));
    } else if (vm.detectIsIdentityCodeInputCellByIndexPath(ip)) {
        auto identity = std::dynamic_pointer_cast<QXWalletIdentityCodeCell>(
            tv->dequeueReusableCellWithIdentifier(kIdentityRow.identifier));
        if (!identity)
            identity = QXWalletIdentityCodeCell::createWithStyleReuseIdentifierIdentityTypes(
                TableViewCellStyle::Default, kIdentityRow.identifier,
                vm.cardInfo ? vm.cardInfo->supportIdentityTypes : nullptr);
        setUp(identity, kIdentityRow);
        identity->setTextFieldMenuVisible(!vm.shouldDisableInputIdentityCodeCell());
        identity->setDelegate(self);
        identity->setIdentitityDelegate(self);
        const auto types = typesOf(vm.cardInfo);
        if (types.empty()) {
            if (vm.cardInfo) vm.cardInfo->identity_type = String::empty();
        } else {
            auto chosen = types.front();
            for (const auto& t : types)
                if (typeIdText(t->typeId) == vm.identityType()) {
                    chosen = t;
                    break;
                }
            identity->setTitleText(chosen->typeName);
            vm.cardInfo->identity_type = typeIdText(chosen->typeId);
        }
        const String placeholder = identity->detailTextField()->placeholder();
        if (vm.cardInfo && vm.cardInfo->identity_type == String("1")) {
            identity->setX_TextField();
        } else {
            identity->setNormalTextField();
            identity->setPlaceHolderText(placeholder);
            identity->detailTextField()->setKeyboardType(KeyboardType::ASCIICapable);
        }
        if (!vm.identityCodeForCard().isEmpty() && vm.shouldAutoInputIdentitiyCodeCell())
            identity->detailTextField()->setText(vm.userDisplayIdentityCode());
        if (vm.shouldDisableInputIdentityCodeCell()) {
            if (identity->multiIdentityTypesView()) identity->multiIdentityTypesView()->setHidden(true);
            identity->detailTextField()->setEnabled(false);
            identity->detailTextField()->setTextColor(CommonUI::colorWithStr("999999"));
        } else {
            if (identity->multiIdentityTypesView()) identity->multiIdentityTypesView()->setHidden(types.size() < 2);
            identity->detailTextField()->setEnabled(true);
            identity->detailTextField()->setTextColor(
                Color::colorWithRedGreenBlueAlpha(17 / 255.0, 17 / 255.0, 17 / 255.0, 1));
        }
        identity->detailTextField()->setFont(Font::systemFontOfSize(16));
        identityCodeCell_ = identity;
        cell = identity;
    }
    if (cell) {
        cell->detailTextField()->setClearButtonMode(TextFieldViewMode::Never);
        configCellLineViewWithIndexPath(cell, ip);
        return cell;
    }
    auto wrong = displayCell("wrong_debug_identifier");
    wrong->setDetailText("错误的入参，请检查!!");
    wrong->detailLabel()->setTextColor(CommonUI::colorWithStr("e94643"));
    wrong->setBackgroundColor(Color::whiteColor());
    return wrong;
}

void QXWalletCardElementsViewController::configCellLineViewWithIndexPath(const TableViewCellRef& cell,
                                                                         const IndexPath& ip) {
    long last = -1;
    if (ip.section == 0) last = viewModel_->numberOfRowsInSectionOne() - 1;
    else if (ip.section == 1) last = viewModel_->numberOfRowsInSectionTwo() - 1;
    else if (ip.section == 2) last = viewModel_->numberOfRowsInSectionThree() - 1;
    if (auto input = std::dynamic_pointer_cast<QXWalletInputCell>(cell)) {
        input->showTopLineToEdge(ip.row == 0);
        if (ip.row == last) input->showBottomLine();
    } else if (auto display = std::dynamic_pointer_cast<QXWalletDisplayCell>(cell)) {
        display->showTopLineToEdge(ip.row == 0);
        if (ip.row == last) display->showBottomLine();
    }
}

void QXWalletCardElementsViewController::configCellAccessorViewByCell(const QXWalletInputCellRef& cell) {
    if (!cell) return;
    auto self = selfRef();
    auto button = [&](const char* image, ContentMode mode) {
        auto b = Button::buttonWithType(ButtonType::Custom);
        b->setFrame(Rect(0, 0, 42, 42));
        b->setImageForState(bundleFile(image), ControlStateNormal);
        b->setContentMode(mode);
        return b;
    };
    auto field = cell->detailTextField();
    if (field && field->isEditing() && !cell->resultText().isEmpty()) {
        auto clear = button("tulvan_wallet_icon_clear@2x", ContentMode::ScaleAspectFit);
        clear->addTargetActionForControlEvents(self, &QXWalletCardElementsViewController::clickClearCellBtn,
                                               ControlEventTouchUpInside, "clickClearCellBtn:");
        cell->setAccessoryView(clear);
        return;
    }
    ViewRef accessory;
    if (cell->mode() == 1 && viewModel_->supportBankCardDetetction()) {
        auto detect = button("tulvan_wallet_bankcard_dection@2x", ContentMode::ScaleAspectFill);
        std::weak_ptr<QXWalletCardElementsViewController> weak = self;
        detect->addTarget(
            weak, "clickBankCardDectecionButton:",
            [weak](const px::ObjectRef& sender, const EventRef&) {
                auto s = weak.lock();
                if (s && px::rt::respondsToSelector(s, "clickBankCardDectecionButton:"))
                    px::rt::perform(s, "clickBankCardDectecionButton:", {px::Value(sender)});
            },
            ControlEventTouchUpInside);
        accessory = detect;
    }
    auto help = button("tulvan_wallet_icon_info@2x", ContentMode::ScaleAspectFill);
    void (QXWalletCardElementsViewController::*action)(const px::ObjectRef&) = nullptr;
    const char* name = nullptr;
    if (cell == trueNameCell_)
        action = &QXWalletCardElementsViewController::clickHelpTrueNameButton, name = "clickHelpTrueNameButton:";
    else if (cell == phoneCell_)
        action = &QXWalletCardElementsViewController::clickHelpPhoneButton, name = "clickHelpPhoneButton:";
    else if (cell == dateCell_)
        action = &QXWalletCardElementsViewController::clickHelpDateButton, name = "clickHelpDateButton:";
    else if (cell == cvvCell_)
        action = &QXWalletCardElementsViewController::clickHelpCVVButton, name = "clickHelpCVVButton:";
    if (action) {
        help->addTargetActionForControlEvents(self, action, ControlEventTouchUpInside, name);
        accessory = help;
    }
    cell->setAccessoryView(accessory);
}

// ---- next cell ----------------------------------------------------------------------------------

QXWalletInputCellRef QXWalletCardElementsViewController::findNextEditingCell() {
    if (cardNoInputCell_ && tableView_->numberOfSections() == 1) return cardNoInputCell_;
    if (viewModel_->isBindCardVerifyCardElement() && cardNoInputCell_ && !cardNoInputCell_->completeInput())
        return cardNoInputCell_;
    const auto visible = tableView_->indexPathsForVisibleRows();
    bool started = false;
    for (const IndexPath& ip : visible) {
        if (!started) {
            if (ip.section < 1) continue;
            if (!(ip.section == 1 && ip.row == 0)) return nullptr;  // row 0 of section 1 is not visible
            started = true;
        }
        auto cell = std::dynamic_pointer_cast<QXWalletInputCell>(tableView_->cellForRowAtIndexPath(ip));
        if (cell && cell->detailTextField() && cell->detailTextField()->isEnabled() && !cell->completeInput())
            return cell;
    }
    return nullptr;
}

// ---- input events -------------------------------------------------------------------------------

void QXWalletCardElementsViewController::completeInputByCell(const QXWalletInputCellRef& cell) {
    if (!confirmButton_) return;
    auto& vm = *viewModel_;
    auto complete = [&](const QXWalletInputCellRef& c) { return c && (c == cell || c->completeInput()); };
    if (vm.shouldCheckCardInfo()) {
        bool ok = true;
        auto card = vm.cardInfo;
        if (card->needCompleteCvv) ok = ok && complete(cvvCell_);
        if (card->needCompleteDate) ok = ok && complete(dateCell_);
        if (vm.shouldShowIdentitiyCodeCell()) ok = ok && complete(identityCodeCell_);
        if (card->needCompleteName) ok = ok && complete(trueNameCell_);
        if (vm.shouldShowPhoneCell()) ok = ok && complete(phoneCell_);
        if (card->protocolInfo)
            confirmButton_->setEnabled(ok && agreementTextView_ && agreementTextView_->getOpenButtonChecked());
        else confirmButton_->setEnabled(ok);
        if (vm.isVerifyCardElement() && typedCardNumber().isEmpty()) confirmButton_->setEnabled(false);
    } else {
        confirmButton_->setEnabled(true);
    }
    if (cell && (cell == dateCell_ || cell == cvvCell_))
        if (auto next = findNextEditingCell()) next->focusTextField();
}

void QXWalletCardElementsViewController::inCompleteInputByCell(const QXWalletInputCellRef&) {
    if (confirmButton_) confirmButton_->setEnabled(false);
}

void QXWalletCardElementsViewController::endInputByCell(const QXWalletInputCellRef& cell) {
    if (!cell) return;
    auto& vm = *viewModel_;
    if (!vm.cardInfo) vm.cardInfo = QXWalletCardInfo::create();
    const String text = cell->detailTextField() ? cell->detailTextField()->text() : String();
    auto without = [&](const char* s) {
        return text.isNil() ? text : text.stringByReplacingOccurrencesOfString(s, "");
    };
    switch (cell->mode()) {
    case 1:
        vm.cardInfo->card_no = without(" ");
        break;
    case 2:
        vm.cardInfo->trueName = text;
        break;
    case 3:
        vm.cardInfo->identity_code = text;
        break;
    case 4:
        vm.cardInfo->phone_number = without(" ");
        break;
    case 5:
        vm.cardInfo->cvv2 = text;
        break;
    case 6:
        vm.cardInfo->valid_date = without("/");
        break;
    default:
        break;
    }
    configCellAccessorViewByCell(cell);
}

void QXWalletCardElementsViewController::clearInputByCell(const QXWalletInputCellRef& cell) {
    if (cell && cell == cardNoInputCell_) foldCardElementsWithClear(true);
    if (confirmButton_) confirmButton_->setEnabled(false);
}

void QXWalletCardElementsViewController::hideKeyBoard(const QXWalletInputCellRef&) { hideKeyBoard(px::ObjectRef()); }

void QXWalletCardElementsViewController::textDidChangedOldNew(const QXWalletInputCellRef& cell, const String& oldText,
                                                              const String& newText) {
    configCellAccessorViewByCell(cell);
    // The cell reports a typed change twice, the second time without the old text: only the
    // first one counts as a change of the number.
    if (!cell || cell != cardNoInputCell_ || oldText.isNil()) return;
    auto bare = [](const String& s) {
        return s.isNil() ? String::empty() : s.stringByReplacingOccurrencesOfString(" ", "");
    };
    if (bare(oldText) == bare(newText)) return;
    if (viewModel_->needFoldCardElements() && viewModel_->shouldCheckCardInfo()) foldCardElementsWithClear(false);
    queryCardBin();
}

bool QXWalletCardElementsViewController::textFieldShouldReturn(const QXWalletInputCellRef& cell) {
    if (!cell || cell != trueNameCell_) return true;
    auto ip = tableView_->indexPathForCell(cell);
    if (!ip) return true;
    const auto visible = tableView_->indexPathsForVisibleRows();
    for (std::size_t i = 0; i + 1 < visible.size(); ++i) {
        if (!(visible[i] == *ip)) continue;
        auto next = std::dynamic_pointer_cast<QXWalletInputCell>(tableView_->cellForRowAtIndexPath(visible[i + 1]));
        if (next && next->detailTextField() && next->detailTextField()->text().isEmpty()) next->focusTextField();
        break;
    }
    return true;
}

void QXWalletCardElementsViewController::clickClearCellBtn(const px::ObjectRef& sender) {
    auto button = std::dynamic_pointer_cast<View>(sender);
    if (button) {
        for (auto v = button->superview(); v; v = v->superview()) {
            if (auto cell = std::dynamic_pointer_cast<QXWalletInputCell>(v)) {
                cell->clearTextField();
                if (cell == cardNoInputCell_) clearInputByCell(cell);
                break;
            }
        }
    }
    if (confirmButton_) confirmButton_->setEnabled(false);
}

void QXWalletCardElementsViewController::beginInputByCell(const QXWalletInputCellRef& cell) {
    if (!cell) return;
    auto ip = tableView_->indexPathForCell(cell);
    const float S = screenHeight(), W = QXWalletScreenWidth();
    if (ip) {
        const Rect row = tableView_->rectForRowAtIndexPath(*ip);
        double offset = row.y() + tableView_->frame().y() + row.height() - (S - 252) + 150;
        if (S >= 568 && ip->section >= 1) offset += std::ceil(W / 320.0f * 70.0f);
        double height = tableViewContentSizeKeyBoardAppear_.height;
        if (tableviewOrigContentSize_.height > tableViewContentSize_.height)
            height += tableviewOrigContentSize_.height - tableViewContentSize_.height + 5;
        if (tableView_->numberOfSections() == 1) {
            height -= 200;
            if (S < 568) {
                height += 120;
                offset -= 20;
            } else if (S == 568) {
                height += 80;
            }
        } else if (S < 568) {
            offset += 20;
        }
        tableView_->setContentSize(Size(tableViewContentSizeKeyBoardAppear_.width, height));
        if (offset > 0) tableView_->setContentOffsetAnimated(Point(0, offset), true);
    }
    configCellAccessorViewByCell(cell);
}

// ---- card BIN while typing -----------------------------------------------------------------------

void QXWalletCardElementsViewController::queryCardBin() {
    if (!cardNoInputCell_ || !viewModel_->needQueryCardBin(cardNoInputCell_->resultText())) return;
    std::weak_ptr<QXWalletCardElementsViewController> weak = selfRef();
    viewModel_->queryCardBinCardNoWithBlock(typedCardNumber(), [weak](const px::ErrorRef& error) {
        auto self = weak.lock();
        if (!self || error) return;
        if (!self->viewModel_->shouldReloadBankSectionFooterWithInputBankInfo()) return;
        self->reloadBankSectionFooterWithInputBankInfo();
        self->onNextTurn([](QXWalletCardElementsViewController& s) {
            auto card = s.cardNoInputCell_;
            if (card && s.tableView_->numberOfSections() == 1) {
                card->focusTextField();
            } else if (card && s.viewModel_->isBindCardVerifyCardElement() && !card->completeInput()) {
                card->focusTextField();
            }
            s.completeInputByCell(card);
        });
    });
}

// ---- help pop-ups --------------------------------------------------------------------------------

void QXWalletCardElementsViewController::showHelpPopup(int mode) {
    hideKeyBoard(px::ObjectRef());
    auto pop = QXWalletCommonPopViewController::create();
    pop->setMode(mode);
    pop->setDelegate(selfRef());
    presentPopupViewControllerAnimatedPopupOffsetCompletion(selfRef(), pop, false, 0, nullptr);
}

void QXWalletCardElementsViewController::clickHelpPhoneButton(const px::ObjectRef&) { showHelpPopup(1); }
void QXWalletCardElementsViewController::clickHelpCVVButton(const px::ObjectRef&) { showHelpPopup(2); }
void QXWalletCardElementsViewController::clickHelpDateButton(const px::ObjectRef&) { showHelpPopup(3); }
void QXWalletCardElementsViewController::clickHelpTrueNameButton(const px::ObjectRef&) {
    showHelpPopup(viewModel_->isVerifyCardElement() ? 10 : 8);
}

void QXWalletCardElementsViewController::dismissQXWalletCommonPopViewController(
    const std::shared_ptr<QXWalletCommonPopViewController>&) {
    std::weak_ptr<QXWalletCardElementsViewController> weak = selfRef();
    dismissPopupViewControllerAnimatedCompletion(selfRef(), false, [weak]() {
        if (auto self = weak.lock())
            self->onNextTurn([](QXWalletCardElementsViewController& s) {
                if (auto next = s.findNextEditingCell()) next->focusTextField();
            });
    });
}

void QXWalletCardElementsViewController::didClickedOpenButton(const px::ObjectRef&) { completeInputByCell(nullptr); }

// ---- identity type --------------------------------------------------------------------------------

void QXWalletCardElementsViewController::didPressedChooseIdentityType() {
    auto u = user();
    if (u && u->identityCodePlayType == 2) return;
    hideKeyBoard(px::ObjectRef());
    actionSheet_ = QXWalletActionSheet::makeByDefaultStyle();
    actionSheet_->setDelegate(selfRef());
    const auto types = typesOf(viewModel_->cardInfo);
    for (std::size_t i = 0; i < types.size(); ++i)
        if (viewModel_->cardInfo && typeIdText(types[i]->typeId) == viewModel_->cardInfo->identity_type)
            actionSheet_->selectRowInComponentAnimated(static_cast<long>(i), 0, false);
    actionSheet_->showInViewController(selfRef());
}

void QXWalletCardElementsViewController::didPressedDone() {
    if (!actionSheet_) return;
    const long r = actionSheet_->selectedRowInComponent(0);
    const auto types = typesOf(viewModel_->cardInfo);
    if (r >= 0 && r < static_cast<long>(types.size()) && identityCodeCell_) {
        auto type = types[static_cast<std::size_t>(r)];
        viewModel_->cardInfo->identity_type = typeIdText(type->typeId);
        identityCodeCell_->setTitleText(type->typeName);
        auto u = user();
        auto field = identityCodeCell_->detailTextField();
        String kept;
        if (u && u->identityCodePlayType == 3 && field && !field->text().isEmpty()) kept = field->text();
        const String placeholder = field ? field->placeholder() : String();
        if (viewModel_->cardInfo->identity_type == String("1")) {
            identityCodeCell_->setX_TextField();
        } else {
            identityCodeCell_->setNormalTextField();
            identityCodeCell_->detailTextField()->setKeyboardType(KeyboardType::ASCIICapable);
        }
        identityCodeCell_->setPlaceHolderText(placeholder);
        identityCodeCell_->setTextFieldMenuVisible(true);
        identityCodeCell_->setNeedsLayout();
        identityCodeCell_->layoutIfNeeded();
        if (!kept.isNil()) {
            std::weak_ptr<QXWalletIdentityCodeCell> cell = identityCodeCell_;
            onNextTurn([cell, kept](QXWalletCardElementsViewController&) {
                if (auto c = cell.lock())
                    if (c->detailTextField()) c->detailTextField()->setText(kept);
            });
        }
    }
    actionSheet_->dismissFromViewController(selfRef());
}

void QXWalletCardElementsViewController::didPressedCancle() {
    if (actionSheet_) actionSheet_->dismissFromViewController(selfRef());
}

long QXWalletCardElementsViewController::numberOfComponentsInPickerView(const PickerViewRef&) { return 1; }

long QXWalletCardElementsViewController::pickerViewNumberOfRowsInComponent(const PickerViewRef&, long) {
    return static_cast<long>(typesOf(viewModel_->cardInfo).size());
}

String QXWalletCardElementsViewController::pickerViewTitleForRowForComponent(const PickerViewRef&, long row, long) {
    const auto types = typesOf(viewModel_->cardInfo);
    if (row < 0 || row >= static_cast<long>(types.size())) return String::empty();
    return types[static_cast<std::size_t>(row)]->typeName;
}

}  // namespace qxw
