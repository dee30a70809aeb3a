/*
 * Builds the card form's table, footer and bank strip and keeps them in step with the view model
 * while the form folds down to the card number or unfolds to the remaining fields. The view model
 * decides the sections, titles and request kind, so it has to change before the table is edited to
 * match. Work that must wait for a later turn goes through onNextTurn, which holds the screen
 * weakly. On the way out, editing ends as the screen starts to disappear, and requests and typed
 * secrets are dropped once it has left the stack. A running payment makes goBack ask the user
 * first.
 */
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"

#include <cmath>
#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Selector.h>
#include <px/ui/Animation.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/ImageNamed.h>
#include <px/ui/Screen.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletBankCardProtocolInfo.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIButton+CommonUI.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Models/QXWalletBankItem.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/UI/Views/CardView/QXWalletBankSectionFooterView.h"
#include "safepay/UI/Views/ProgressBar/QXWalletPayProgressFactory.h"
#include "safepay/UI/Views/ProgressBar/QXWalletProgressBarView.h"
#include "safepay/UI/Views/Public/QXWalletPayAmountHeadView.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

namespace qxw {

using namespace px::ui;
using px::String;

namespace {

bool systemAtLeast(double v) { return QXWalletUIStackManager::systemVersionAtLeast(v); }
}  // namespace

std::shared_ptr<QXWalletCardElementsViewController> QXWalletCardElementsViewController::create() {
    return ViewController::createAs<QXWalletCardElementsViewController>();
}

void QXWalletCardElementsViewController::initWithNibNameBundle(const String& nibName, const px::ObjectRef& bundle) {
    QXWalletBaseViewController::initWithNibNameBundle(nibName, bundle);
    // A view model that is already set stays; the default one is created just when there is none.
    if (!viewModel_) viewModel_ = QXWalletCardElementsViewModel::create();
    bankCardNumFromScan_ = String::empty();
}

QXWalletCardElementsViewController::~QXWalletCardElementsViewController() {
    // This covers a screen destroyed while its observer is still registered. After a normal
    // disappearance the member is already null and there is nothing to remove.
    if (backgroundObserver_) px::dispatch::NotificationCenter::defaultCenter()->removeObserver(backgroundObserver_);
}

void QXWalletCardElementsViewController::registerClass() {
    using C = QXWalletCardElementsViewController;
    // These methods can be reached by selector name, which callers need that do not know this
    // class at compile time, such as a screen created by name. A call without arguments is
    // accepted: the sender becomes null and the card number an empty default String.
    px::rt::ClassBuilder<C>("QXWalletBaseViewController")
        .method("clickBankCardDectecionButton:",
                [](C& self, const px::rt::Arguments& a) {
                    self.clickBankCardDectecionButton(a.empty() ? nullptr : a[0].object());
                })
        .method("bankCardDetecionSuccessComplete:",
                [](C& self, const px::rt::Arguments& a) {
                    self.bankCardDetecionSuccessComplete(a.empty() ? px::String() : a[0].string());
                })
        .method("clickSupportBanks:", [](C& self) { self.clickSupportBanks(nullptr); })
        .method("pressedOtherDiscountOrCoupon:",
                [](C& self, const px::rt::Arguments& a) {
                    self.pressedOtherDiscountOrCoupon(a.empty() ? nullptr : a[0].object());
                })
        .registerClass();
}

// The function runs on the main queue with the screen as its argument, or not at all if the screen
// has been destroyed by then. Without a delay it is still queued, not called at once, so the
// current call finishes first. Callers should use the reference passed in and not capture the
// screen, or the weak hold is lost.
void QXWalletCardElementsViewController::onNextTurn(std::function<void(QXWalletCardElementsViewController&)> fn,
                                                    double delay) {
    std::weak_ptr<QXWalletCardElementsViewController> weak = selfRef();
    auto run = [weak, fn = std::move(fn)]() {
        if (auto self = weak.lock()) fn(*self);
    };
    if (delay > 0) px::dispatch::Queue::main()->after(delay, run);
    else px::dispatch::Queue::main()->async(run);
}

// ---- set-up ---------------------------------------------------------------------------------

void QXWalletCardElementsViewController::loadView() {
    QXWalletBaseViewController::loadView();
    view()->setBackgroundColor(CommonUI::colorWithStr("fafafa"));
    Rect frame = view()->bounds();
    // Before system 7 the table is made 20 points shorter than the view: a height of 480 becomes
    // 460.
    if (!QXWalletSystemAtLeast7()) frame = Rect(frame.x(), frame.y(), frame.width(), frame.height() - 20);
    tableView_ = TableView::createWithFrameStyle(frame, TableViewStyle::Plain);
    tableView_->setAutoresizingMask(ViewAutoresizingFlexibleHeight);
    tableView_->setTableDelegate(selfRef());
    tableView_->setDataSource(selfRef());
    tableView_->setBackgroundColor(Color::clearColor());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView_);
    // The factory may have no bar for a request kind, so progressBar_ can stay null, and the code
    // that uses it tests it first.
    progressBar_ = QXWalletPayProgressFactory::shareInstance()->makeWithControllerCurrentCarInfoRequestType(
        selfRef(), viewModel_->cardInfoRequestType);
    if (progressBar_) view()->addSubview(progressBar_);
    // The strip takes its width from the view and its height from the view model, so it is made
    // once both exist. It is the same object the table later receives as the footer of section 0.
    createBankSectionFooterView();
}

void QXWalletCardElementsViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    QXWalletProgressHUD::hideAllHUDsForViewAnimated(view(), true);
    // A title the opener gave before the screen loaded (the card update's) stays.
    if (myTitleLabel()->text().isEmpty()) myTitleLabel()->setText(viewModel_->naviTitle());
    // The view model is configured before the header and footer are generated, because both are
    // built from its state.
    viewModel_->initConfig();
    tableView_->setTableHeaderView(viewModel_->generateTableHeaderViewWithControlTarget(selfRef()));
    tableView_->setTableFooterView(createTableViewFooterView());
    if (systemAtLeast(8.0))
        tableView_->setContentInset(EdgeInsets(viewModel_->isRealNameAuth() && progressBar_ ? 8 : 3, 0, 0, 0));
    // The right-hand button leads to log-out through rightItemClick, and it is uncovered here for
    // an embedded login.
    if (QXWalletUserInfoManager::shareUserInfoManager()->isEmbeddedLogin() && rightButton())
        rightButton()->setHidden(false);
}

void QXWalletCardElementsViewController::viewWillAppear(bool animated) {
    QXWalletBaseViewController::viewWillAppear(animated);
    auto center = px::dispatch::NotificationCenter::defaultCenter();
    // An observer left from an earlier appearance is removed first, so there is one registration
    // at a time and the keyboard is closed once when the app goes to the background.
    if (backgroundObserver_) center->removeObserver(backgroundObserver_);
    std::weak_ptr<QXWalletCardElementsViewController> weak = selfRef();
    backgroundObserver_ = center->addObserver(ApplicationDidEnterBackgroundNotification, nullptr,
                                              px::dispatch::Queue::main(), [weak](const px::dispatch::Notification&) {
                                                  if (auto self = weak.lock()) self->hideKeyBoard(px::ObjectRef());
                                              });
}

void QXWalletCardElementsViewController::viewWillDisappear(bool animated) {
    QXWalletBaseViewController::viewWillDisappear(animated);
    if (backgroundObserver_) {
        px::dispatch::NotificationCenter::defaultCenter()->removeObserver(backgroundObserver_);
        // With the member set to null, neither the next appearance nor the destructor removes the
        // same observer again.
        backgroundObserver_ = nullptr;
    }
    hideKeyBoard(px::ObjectRef());
}

void QXWalletCardElementsViewController::viewDidAppear(bool animated) {
    QXWalletBaseViewController::viewDidAppear(animated);
    // The swipe back would pop the screen without passing through goBack, so it is switched off
    // whenever goBack would ask a question.
    if (needTipsWhenGoback()) setInteractivePopGestureRecognizer_enabled(false);
    // The sizes are taken once the view is on screen with its real frame. A view 568 high gives a
    // content height of 568, and 784 for the time the keyboard is up. hideKeyBoard falls back on
    // the first of the two.
    tableViewContentSize_ = view()->frame().size;
    tableViewContentSizeKeyBoardAppear_ = Size(tableViewContentSize_.width, tableViewContentSize_.height + 216);
    reloadBankSectionFooter();
    // The first field still to be filled gets the focus on the next turn, after the appearance
    // callback has returned. If there is no such field, the keyboard stays closed.
    onNextTurn([](QXWalletCardElementsViewController& self) {
        if (auto next = self.findNextEditingCell()) next->focusTextField();
    });
}

void QXWalletCardElementsViewController::viewDidDisappear(bool animated) {
    QXWalletBaseViewController::viewDidDisappear(animated);
    // The SMS code screen pushed on top also brings the form here. A resend from that screen reads
    // the CVV and the date from the cells again, so they must not be cleared, nor the requests
    // cancelled, while the form is still on the stack.
    if (isExistInUIStack()) return;  // only covered
    viewModel_->cancelCheckCardRequest();
    viewModel_->cancelGetCardInfoRequest();
    // The answer is taken once, before the secrets are cleared, so the two steps that depend on it
    // below agree with each other.
    const bool activeBind = viewModel_->isActiveBindCard();
    // Closing a keyboard ends its field's input, which writes the field into the card: first.
    if (activeBind) hideKeyBoard(px::ObjectRef());
    viewModel_->clearTypedSecrets();
    // Clearing the view model does not empty the text fields, so the CVV and date cells are wiped
    // too. On a folded form these cells may not exist.
    for (const QXWalletInputCellRef& cell : {cvvCell_, dateCell_})
        if (cell) cell->clearTextField();
    if (activeBind) {
        // The block holds the view model, not the screen: the screen may well be destroyed within
        // the 0.6 seconds, and the bind result still has to be delivered.
        auto vm = viewModel_;
        px::dispatch::Queue::main()->after(0.6, [vm]() { vm->bindResult(); });
    }
}

// ---- table ----------------------------------------------------------------------------------

long QXWalletCardElementsViewController::numberOfSectionsInTableView(const TableViewRef& tv) {
    return viewModel_->numberOfSectionsInTableView(tv);
}

long QXWalletCardElementsViewController::tableViewNumberOfRowsInSection(const TableViewRef&, long section) {
    return viewModel_->numberOfRowsInSection(section);
}

double QXWalletCardElementsViewController::tableViewHeightForRowAtIndexPath(const TableViewRef&, const IndexPath&) {
    return QXWalletScaled(44);
}

double QXWalletCardElementsViewController::tableViewHeightForFooterInSection(const TableViewRef& tv, long section) {
    return viewModel_->tableViewHeightForFooterInSection(tv, section);
}

ViewRef QXWalletCardElementsViewController::tableViewViewForFooterInSection(const TableViewRef&, long section) {
    // Section 0 carries the bank strip under the card number. Other sections get an empty filler
    // in the page colour; it starts at 2 by 2, and its resizing mask lets it stretch to the space
    // the table gives it.
    if (section == 0) return bankSectionFooter_;
    auto v = View::createWithFrame(Rect(0, 0, 2, 2));
    v->setAutoresizingMask(ViewAutoresizingFlexibleLeftMargin | ViewAutoresizingFlexibleWidth |
                           ViewAutoresizingFlexibleRightMargin | ViewAutoresizingFlexibleHeight);
    v->setBackgroundColor(view()->backgroundColor());
    return v;
}

// ---- footer ---------------------------------------------------------------------------------

ViewRef QXWalletCardElementsViewController::createTableViewFooterView() {
    // The footer is built anew at load and each time the form folds or unfolds, since its title,
    // agreement and spacing depend on the card. The new views replace confirmButton_,
    // agreementTextView_ and tableFooterView_, so a reference kept to the old ones goes stale.
    const float w = QXWalletScreenWidth();
    auto footer = View::createWithFrame(Rect(0, 0, w, QXWalletScaled(86)));
    footer->setBackgroundColor(view()->backgroundColor());
    confirmButton_ = CommonUI::createCommonButtonFrame(Rect(15, 0, w - 30, QXWalletScaled(44)));
    // clickNextButton branches on the same shouldCheckCardInfo() test, so the title tells what the
    // tap will do: "下一步" submits the card check and "验证卡号" looks the number up. Changing one
    // without the other would mislabel the button.
    confirmButton_->setTitleForState(viewModel_->shouldCheckCardInfo() ? "下一步" : "验证卡号", ControlStateNormal);
    confirmButton_->setTitleColorForState(CommonUI::colorWithStr("ec6d6b"), ControlStateHighlighted);
    // The normal background is reused for the pressed state, so a press shows in the title colour
    // alone.
    confirmButton_->setBackgroundImageForState(confirmButton_->backgroundImageForState(ControlStateNormal),
                                               ControlStateHighlighted);
    // A fresh button starts disabled, and the enabled state of the one it replaces is not carried
    // over.
    confirmButton_->setEnabled(false);
    std::weak_ptr<QXWalletCardElementsViewController> weak = selfRef();
    confirmButton_->addTarget(
        weak, "clickNextButton:",
        [weak](const px::ObjectRef& sender, const EventRef&) {
            if (auto self = weak.lock()) self->clickNextButton(sender);
        },
        ControlEventTouchUpInside);
    footer->addSubview(confirmButton_);

    if (viewModel_->shouldShowSkip()) {
        auto skip = Button::buttonWithType(ButtonType::Custom);
        skip->setTitleForState("跳过", ControlStateNormal);
        skip->setTitleColorForState(Color::colorWithRedGreenBlueAlpha(10 / 255.0, 85 / 255.0, 188 / 255.0, 1),
                                    ControlStateNormal);
        skip->titleLabel()->setFont(Font::systemFontOfSize(12));
        // The link sits flush with the right edge, 20 points under the confirm button. On a footer
        // 375 wide it starts at x = 325.
        skip->setFrame(Rect(footer->frame().width() - 50, confirmButton_->frame().maxY() + 20, 50, 14));
        // The handler needs just the view model, so it captures that and leaves the screen out of
        // it.
        auto vm = viewModel_;
        skip->addAction([vm](const px::ObjectRef& sender, const EventRef&) { vm->handleSkip(sender); },
                        ControlEventTouchUpInside);
        footer->addSubview(skip);
    }

    // A rebuilt footer may have no agreement, and the view from the previous footer must not
    // linger in the member.
    agreementTextView_ = nullptr;
    if (viewModel_->shouldShowProtocolInfo()) {
        auto info = viewModel_->cardInfo->protocolInfo;
        agreementTextView_ = QXWalletOpenAgreementView::createWithFrame(Rect(0, 10, w, 20));
        agreementTextView_->setOpenText(info->prefix);
        agreementTextView_->setDelegate(selfRef());
        agreementTextView_->setOpenButtonLeftMargin(15);
        footer->addSubview(agreementTextView_);
        if (info->bankCardProtocolInfoItemArray)
            for (const auto& item : info->bankCardProtocolInfoItemArray->array())
                agreementTextView_->addProtocal(item.object());
        // The agreement's height depends on the items just added, and the button and footer below
        // are placed from its lower edge. Layout therefore has to run now, before its frame is
        // read.
        agreementTextView_->layoutIfNeeded();
        if (!systemAtLeast(9.0)) {
            Rect f = agreementTextView_->frame();
            // Before system 9 the text is moved down by half of what its height exceeds 12: a view
            // 20 high moves by 4, from y = 10 to y = 14.
            agreementTextView_->setFrame(Rect(f.x(), f.y() + (f.height() - 12) / 2, f.width(), f.height()));
        }
        Rect c = confirmButton_->frame();
        // The button goes 10 below the agreement, and the footer then grows to end 20 below the
        // button. If the agreement ends at y = 50 and the button is 44 high, the button starts at
        // 60 and the footer is 124 high.
        confirmButton_->setFrame(Rect(15, agreementTextView_->frame().maxY() + 10, c.width(), c.height()));
        Rect f = footer->frame();
        footer->setFrame(Rect(f.x(), f.y(), f.width(), confirmButton_->frame().maxY() + 20));
    } else {
        auto user = QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
        // Without an agreement above it, the button is moved down 15 points on these forms. For
        // completing a card to pay, this applies just when a user is known and has a password.
        if (viewModel_->isCardElementsOverdue() || (viewModel_->isCompleteCardPay() && user && user->hasPassword) ||
            viewModel_->isVerifyCardElement()) {
            Rect c = confirmButton_->frame();
            confirmButton_->setFrame(Rect(c.x(), c.y() + 15, c.width(), c.height()));
        }
    }
    tableFooterView_ = footer;
    return footer;
}

// ---- bank strip -----------------------------------------------------------------------------

void QXWalletCardElementsViewController::createBankSectionFooterView() {
    bankSectionFooter_ = QXWalletBankSectionFooterView::createWithFrame(
        Rect(0, 0, view()->frame().width(), viewModel_->heightOfBankSectionFooterView()));
    bankSectionFooter_->setNeedsLayout();
    bankSectionFooter_->layoutIfNeeded();  // empty until a bank is known
}

void QXWalletCardElementsViewController::fillBankStrip(const String& url, const String& bank, const String& oneCent,
                                                       bool showOneCent) {
    // The default bank icon is the placeholder, shown while the picture loads and kept if it can't
    // be fetched. The strip is marked for layout at the end, because the new texts may need a
    // different arrangement.
    sd_setImageWithURL(bankSectionFooter_->bankIconView(), url,
                       CommonUI::qxw_bundleImageNamed(String("qxwallet_new_defaultbank_icon@3x")));
    bankSectionFooter_->bankLabel()->setText(bank);
    bankSectionFooter_->onecentLabel()->setText(oneCent);
    bankSectionFooter_->setShouldShowOneCentBind(showOneCent);
    bankSectionFooter_->setNeedsLayout();
}

// This variant lets the view model choose which bank to show and is safe to call at a time when
// none is known, as it then leaves the strip untouched. The two variants below skip that test and
// fix the source: one takes the bank worked out from the input, the other the bank the server
// named.
void QXWalletCardElementsViewController::reloadBankSectionFooter() {
    if (!viewModel_->shouldShowBankSectionFooter()) return;
    fillBankStrip(viewModel_->bankImageUrlForSectionFooterView(), viewModel_->bankInfoForSectionFooterView(),
                  viewModel_->oneCentBindDescForSectionFooterView(), viewModel_->shouldShowOneCentBind());
}

// A bank derived from typing carries no one-cent offer, so that label is emptied and hidden here.
// This also removes an offer left in the strip by an earlier card.
void QXWalletCardElementsViewController::reloadBankSectionFooterWithInputBankInfo() {
    fillBankStrip(viewModel_->bankImageUrlForSectionFooterViewWithInputBankInfo(),
                  viewModel_->bankInfoForSectionFooterViewWithInputBankInfo(), String(), false);
}

void QXWalletCardElementsViewController::reloadBankSectionFooterWithServerBankInfo() {
    fillBankStrip(viewModel_->bankImageUrlForSectionFooterViewWithServerBankInfo(),
                  viewModel_->bankInfoForSectionFooterViewWithServerBankInfo(),
                  viewModel_->oneCentBindDescForSectionFooterView(), viewModel_->shouldShowOneCentBind());
}

// ---- fold and expand ------------------------------------------------------------------------

void QXWalletCardElementsViewController::keepContentOffsetAcrossNewFooter() {
    // Replacing the table's footer can move the scroll position, so it is saved and put back to
    // keep the page from jumping under the user.
    const Point offset = tableView_->contentOffset();
    tableView_->setTableFooterView(createTableViewFooterView());
    tableView_->setContentOffset(offset);
}

void QXWalletCardElementsViewController::expandCardElements() {
    // The form of an overdue card has a fixed layout: it takes part in neither unfolding nor
    // folding.
    if (viewModel_->isCardElementsOverdue()) return;
    myTitleLabel()->setText("填写卡信息");
    // The card-info answer is already in the view model, so this is the count the table should
    // reach, while the table itself still shows section 0 alone. With a count of 3, sections 1 and
    // 2 are inserted. The two counts have to agree when the updates end.
    const long n = viewModel_->numberOfSectionsInTableView(tableView_);
    if (n >= 2) {
        std::vector<long> sections;
        for (long s = 1; s < n; ++s) sections.push_back(s);
        std::weak_ptr<QXWalletCardElementsViewController> weak = selfRef();
        // The completion block is set before the table changes so that it belongs to them. The
        // focus moves a third of a second after they are done, when the inserted cells exist and
        // findNextEditingCell can return one of them.
        CATransaction::begin();
        CATransaction::setCompletionBlock([weak]() {
            px::dispatch::Queue::main()->after(0.33, [weak]() {
                if (auto self = weak.lock())
                    if (auto next = self->findNextEditingCell()) next->focusTextField();
            });
        });
        tableView_->beginUpdates();
        tableView_->insertSectionsWithRowAnimation(sections, TableViewRowAnimation::None);
        tableView_->endUpdates();
        CATransaction::commit();
        // For binding a card and for real-name checks, the strip switches from the bank guessed
        // while typing to the one the server named.
        if (viewModel_->isBindCardOrBindpay() || viewModel_->isRealNameAuth())
            reloadBankSectionFooterWithServerBankInfo();
        // The footer is made again because the known card changes the button's title and may bring
        // an agreement. The content size is recorded after that, with the new footer included,
        // since hideKeyBoard restores it later.
        keepContentOffsetAcrossNewFooter();
        tableviewOrigContentSize_ = tableView_->contentSize();
    }
    // The bar moves forward even if no section had to be inserted. foldCardElementsWithClear takes
    // the same step back under the same condition, so the two have to stay paired.
    if (!viewModel_->isRealNameAuth() && progressBar_) progressBar_->stepIncreaseCountWithAnimated(true);
    onNextTurn([](QXWalletCardElementsViewController& self) { self.completeInputByCell(self.cardNoInputCell_); });
}

void QXWalletCardElementsViewController::foldCardElementsWithClear(bool clear) {
    if (viewModel_->isCardElementsOverdue() || !viewModel_->isFolderCell() || viewModel_->doNotNeedFoldCardElements())
        return;
    // One section and an empty strip mean the form is already folded and has nothing to reset. One
    // section with a bank still showing goes on, so that the bank and the card data get cleared.
    if (tableView_->numberOfSections() == 1 && !bankSectionFooter_->hasCardBinInfo()) return;
    myTitleLabel()->setText(viewModel_->naviTitle());
    // A confirmation belongs to the number it was given for, so folding withdraws it and a changed
    // number is questioned afresh.
    viewModel_->userConfirmedCardBin = false;
    // The element fields are emptied while the rows still match the card they were built for.
    for (const QXWalletInputCellRef& cell :
         {QXWalletInputCellRef(identityCodeCell_), phoneCell_, trueNameCell_, dateCell_, cvvCell_})
        if (cell && cell->detailTextField()) cell->detailTextField()->setText(String::empty());
    // With clear set, the card is dropped altogether, and later steps create a new one when they
    // need it. Otherwise a new card takes over just the typed number, so the bank code and other
    // details of the old card do not stick to an edited number.
    if (clear) {
        viewModel_->cardInfo = nullptr;
    } else {
        auto card = QXWalletCardInfo::create();
        card->card_no = typedCardNumber();
        viewModel_->cardInfo = card;
    }
    viewModel_->tempBankItem = nullptr;
    // This time the count comes from the table, because the view model was reset above and may
    // already describe the folded form. A table with 3 sections loses 1 and 2 and keeps section 0.
    const long n = tableView_->numberOfSections();
    if (n >= 2) {
        std::vector<long> sections;
        for (long s = 1; s < n; ++s) sections.push_back(s);
        tableView_->beginUpdates();
        tableView_->deleteSectionsWithRowAnimation(sections, TableViewRowAnimation::None);
        tableView_->endUpdates();
        keepContentOffsetAcrossNewFooter();
        tableviewOrigContentSize_ = tableView_->contentSize();
        onNextTurn(
            [](QXWalletCardElementsViewController& self) {
                auto card = self.cardNoInputCell_;
                if (!card) return;
                // If the number field already has the keyboard, focusing it would not start a new
                // input, so the begin step is called directly. Otherwise the focus starts it.
                if (card->detailTextField() && card->detailTextField()->isFirstResponder()) self.beginInputByCell(card);
                else card->focusTextField();
            },
            0.33);
    }
    if (viewModel_->isUnSelectedCardInfoAndNoPassword()) bankSectionFooter_->clearBankInfo();
    if (!viewModel_->isRealNameAuth() && progressBar_) progressBar_->stepDecreaseCountWithAnimated(true);
}

// The number is read from the field, not from cardInfo, so it is what the user sees at that
// moment. Grouping spaces are removed: "6222 02" gives "622202". Without a cell or a text the
// result is empty, so callers can compare it without testing for null.
String QXWalletCardElementsViewController::typedCardNumber() const {
    if (!cardNoInputCell_ || !cardNoInputCell_->detailTextField()) return String::empty();
    const String text = cardNoInputCell_->detailTextField()->text();
    return text.isNil() ? String::empty() : text.stringByReplacingOccurrencesOfString(" ", "");
}

// ---- keyboards ------------------------------------------------------------------------------

void QXWalletCardElementsViewController::hideKeyBoard(const px::ObjectRef&) {
    // This can be called before loadView has made the table, and then there is nothing to restore.
    if (!tableView_) return;
    // The content returns to the taller of two sizes: the one recorded at the last fold or unfold,
    // and the visible one measured in viewDidAppear. With 700 against 568 it becomes 700, so a
    // long form can still be scrolled to its end.
    tableView_->setContentSize(tableviewOrigContentSize_.height > tableViewContentSize_.height
                                   ? tableviewOrigContentSize_
                                   : tableViewContentSize_);
    if (systemAtLeast(8.0)) {
        EdgeInsets inset = tableView_->contentInset();
        inset.top = viewModel_->isRealNameAuth() ? 8 : 3;
        tableView_->setContentInset(inset);
    }
    // Cells the form has not created are skipped. The identity cell has a type of its own and is
    // converted, because a braced list in a range loop needs one common element type.
    for (const QXWalletInputCellRef& cell :
         {cardNoInputCell_, trueNameCell_, phoneCell_, dateCell_, cvvCell_, QXWalletInputCellRef(identityCodeCell_)})
        if (cell) cell->hideKeyBoard();
}

void QXWalletCardElementsViewController::btnSetUserInteractionEnabled(const px::Value& sender) {
    if (auto button = sender.as<View>()) button->setUserInteractionEnabled(true);
}

void QXWalletCardElementsViewController::lockButton(const px::ObjectRef& sender) {
    auto button = std::dynamic_pointer_cast<Button>(sender);
    if (!button) return;
    // Touches are switched off instead of disabling the button, so its look and its enabled state
    // stay as the form set them. The half-second lock swallows the second tap of a double tap. A
    // sender that is not a button is left alone.
    button->setUserInteractionEnabled(false);
    // The footer may be rebuilt within that half second, so the button is held weakly and is not
    // kept alive just to be unlocked.
    std::weak_ptr<Button> weakButton = button;
    onNextTurn(
        [weakButton](QXWalletCardElementsViewController& self) {
            if (auto b = weakButton.lock())
                self.btnSetUserInteractionEnabled(px::Value(std::static_pointer_cast<px::Object>(b)));
        },
        0.5);
}

// ---- leaving --------------------------------------------------------------------------------

bool QXWalletCardElementsViewController::needTipsWhenGoback() {
    const auto kind = viewModel_->cardInfoRequestType;
    // viewDidAppear and goBack both ask this question, so the swipe is off in the same cases in
    // which the back button raises the alert.
    return (isLeaveTulVanWallet() && cardkind::paysOrder(kind)) || viewModel_->shouldShowGiveupPay();
}

void QXWalletCardElementsViewController::goBack(const px::Value& sender) {
    // Nothing is closed in this branch. The alert's dismissal handler decides, and its index 0
    // cancels the payment. The button is locked for the same half second the alert is delayed, so
    // a second tap can't queue a second alert.
    if (needTipsWhenGoback()) {
        lockButton(sender.object());
        onNextTurn(
            [](QXWalletCardElementsViewController& self) {
                auto alert = AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
                    QXWalletPaySDKPublic::getCancelDoPayAlertTitle(), String(), self.selfRef(), "确定", {"取消"});
                alert->setTag(kGiveUpAlertTag);
                alert->show();
            },
            0.5);
        return;
    }
    if (viewModel_->isRealNameAuth())
        QXWalletRealNameAuthManager::getInstance()->leaveRealNameAuthErrorSenderIsExitNavPopAnimated(
            2, nullptr, px::Value(), false, true);
    if (viewModel_->isBlockCancel()) {
        auto main = QXWalletPayMainManager::getInstance();
        // The block is taken out before resetData() runs, so it is at hand whatever the reset does
        // to the manager.
        auto block = main->verifyCardElementBlock;
        main->resetData();
        if (block) {
            // The member is emptied before the call, so a block that leads back into this code
            // finds nothing left to call.
            main->verifyCardElementBlock = nullptr;  // the host hears once
            block(2, px::Value());
        }
    }
    // The base class leaves the screen last, after the managers and the host have been told.
    QXWalletBaseViewController::goBack(sender);
}

void QXWalletCardElementsViewController::reloadPayAmountHeadViewWithConsumptionInfoItem(
    const std::shared_ptr<QXWalletPayAmountHeadView>& header,
    const std::shared_ptr<UserConsumptionInfoItem>& consumption) {
    // The view model's static helper does the drawing. The consumption item may be null, as it is
    // when a payment choice comes back empty.
    QXWalletCardElementsViewModel::reloadPayAmountHeadViewWithConsumptionInfoItemViewModel(header, consumption,
                                                                                           nullptr);
}

}  // namespace qxw
