#include "safepay/RealNameAuth/Controllers/IDAuth/QXWalletIDAuthViewController.h"

#include <px/base/Format.h>
#include <cmath>
#include <px/ui/ApplicationServices.h>
#include <px/ui/Application.h>
#include <px/ui/Label.h>
#include <px/ui/Screen.h>
#include <px/ui/Window.h>

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "commonui/UI/Controllers/WebVC/QXWalletWebViewController.h"
#include "commonui/UI/Views/QXWalletDisplayCell/QXWalletDisplayCell.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIButton+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/RealNameAuth/Views/QXWalletRealNameAuthHeaderView.h"
#include "safepay/UI/Views/ProgressBar/QXWalletPayProgressFactory.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw {

using namespace px::ui;
using px::String;

namespace {

void centreToast(const String& text) {
    auto t = QXWalletToast::makeText(text.isEmpty() ? String("网络不给力，请稍后重试") : text);
    t->setGravity(QXWalletToastGravityCenter);
    t->show();
}

ViewRef keyWindow() {
    auto app = Application::sharedApplication();
    return app ? ViewRef(app->keyWindow()) : nullptr;
}

String textOf(const QXWalletInputCellRef& cell) {
    return cell && cell->detailTextField() ? cell->detailTextField()->text() : String();
}

// A number the service desk can be called at: digits, "+", "-" and spaces only.
bool isDialable(const String& text) {
    if (text.isEmpty()) return false;
    bool digit = false;
    for (char c : text.utf8()) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c != '+' && c != '-' && c != ' ') return false;
    }
    return digit;
}

}  // namespace

std::shared_ptr<QXWalletIDAuthViewController> QXWalletIDAuthViewController::createWithUserModelFinishedBlock(
    const QXWalletAuthUserModelRef& user, FinishedBlock block) {
    auto vc = ViewController::createAs<QXWalletIDAuthViewController>();
    vc->initWithUserModelFinishedBlock(user, std::move(block));
    return vc;
}

void QXWalletIDAuthViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletIDAuthViewController>("QXWalletBaseViewController").registerClass();
}

void QXWalletIDAuthViewController::initWithUserModelFinishedBlock(const QXWalletAuthUserModelRef& user,
                                                                  FinishedBlock block) {
    viewModel_ = QXWalletIDAuthViewModel::create();
    viewModel_->userModel = user;
    block_ = std::move(block);
}

// ---- set-up ---------------------------------------------------------------------------------

void QXWalletIDAuthViewController::loadView() {
    QXWalletBaseViewController::loadView();
    view()->setBackgroundColor(CommonUI::colorWithStr("#fafafa"));
    tableView_ = TableView::createWithFrameStyle(view()->bounds(), TableViewStyle::Plain);
    tableView_->setAutoresizingMask(ViewAutoresizingFlexibleHeight);
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(Color::clearColor());
    tableView_->setTableDelegate(selfRef());
    tableView_->setDataSource(selfRef());
    view()->addSubview(tableView_);
}

void QXWalletIDAuthViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    myTitleLabel()->setText("实名认证");
    progress_ = QXWalletPayProgressFactory::shareInstance()->makeBarForRealNameAuthWithControllerProgressNeedAnimated(
        selfRef(), 1, true);
    if (progress_) view()->addSubview(progress_);
    tableView_->setContentInset(EdgeInsets(progress_ ? 8 : 3, 0, 0, 0));
    auto words = viewModel_->userModel ? viewModel_->userModel->auth_result_words : nullptr;
    auto header = QXWalletRealNameAuthHeaderView::makeWithTitleSubTitleStringCenterImageStyle(
        words ? words->nciicauth_title : String(), words ? words->nciicauth_subtitle : String(), false);
    header->mainBgView()->setImage(CommonUI::qxw_bundleImageNamed("tulvan_wallet_realname_attestation@3x"));
    tableView_->setTableHeaderView(header);
    const float w = QXWalletScreenWidth();
    auto footer = View::createWithFrame(Rect(0, 0, w, QXWalletScaled(65)));
    confirmButton_ = CommonUI::createCommonButtonMutalbleFrame(Rect(15, 20, w - 30, QXWalletScaled(44)));
    confirmButton_->setTitleForState("开始验证", ControlStateNormal);
    confirmButton_->setBackgroundImageForState(confirmButton_->backgroundImageForState(ControlStateNormal),
                                               ControlStateDisabled);
    confirmButton_->setTitleColorForState(CommonUI::colorWithStr("#ec6d6b"), ControlStateDisabled);
    confirmButton_->addTargetActionForControlEvents(selfRef(), &QXWalletIDAuthViewController::clickNextButton,
                                                    ControlEventTouchUpInside);
    confirmButton_->setEnabled(false);
    footer->addSubview(confirmButton_);
    tableView_->setTableFooterView(footer);
    tableView_->reloadData();
}

void QXWalletIDAuthViewController::viewDidAppear(bool animated) {
    QXWalletBaseViewController::viewDidAppear(animated);
    viewContentSize_ = view()->frame().size;
    keyboardContentSize_ = Size(viewContentSize_.width, viewContentSize_.height + 216);
    if (viewModel_->shouldAutoInputTrueNameCell() || viewModel_->shouldAutoInputIdentitiyCodeCell()) refreshButton();
    if (!viewModel_->shouldDisableInputTrueNameCell() && nameCell_) nameCell_->focusTextField();
    else if (!viewModel_->shouldDisableInputIdentityCodeCell() && identityCell_) identityCell_->focusTextField();
}

// ---- table ----------------------------------------------------------------------------------

long QXWalletIDAuthViewController::numberOfSectionsInTableView(const TableViewRef&) {
    return viewModel_->numberOfSectionsInTableView();
}

long QXWalletIDAuthViewController::tableViewNumberOfRowsInSection(const TableViewRef&, long section) {
    return viewModel_->numberOfRowsInSection(section);
}

double QXWalletIDAuthViewController::tableViewHeightForRowAtIndexPath(const TableViewRef&, const IndexPath&) {
    return QXWalletScaled(44);
}

TableViewCellRef QXWalletIDAuthViewController::tableViewCellForRowAtIndexPath(const TableViewRef& tv,
                                                                              const IndexPath& ip) {
    const bool nameLocked = viewModel_->shouldDisableInputTrueNameCell();
    const bool idLocked = viewModel_->shouldDisableInputIdentityCodeCell();
    auto setUp = [&](const QXWalletInputCellRef& cell) {
        cell->setDelegate(selfRef());
        cell->detailTextField()->setClearButtonMode(TextFieldViewMode::Never);
        cell->setTextFieldMenuVisible(!nameLocked);
    };
    if (viewModel_->detectIsTrueNameInputCellByIndexPath(ip)) {
        auto cell =
            std::dynamic_pointer_cast<QXWalletInputCell>(tv->dequeueReusableCellWithIdentifier("name_identifier"));
        if (!cell) {
            cell = QXWalletInputCell::createWithStyleReuseIdentifier(TableViewCellStyle::Default, "name_identifier");
            cell->setTitleText("姓名");
            cell->setPlaceHolderText("本人姓名");
            cell->setMinLength(2);
            cell->setMaxLength(40);
            cell->setMode(QXWalletInputCellModeName);
            if (viewModel_->shouldAutoInputTrueNameCell())
                cell->detailTextField()->setText(viewModel_->displayUserName());
            cell->detailTextField()->setEnabled(!nameLocked);
            cell->detailTextField()->setTextColor(CommonUI::colorWithStr(nameLocked ? "#999999" : "#111111"));
        }
        setUp(cell);
        cell->showTopLineToEdge(true);
        nameCell_ = cell;
        return cell;
    }
    if (viewModel_->detectIsIdentityCodeInputCellByIndexPath(ip)) {
        auto cell =
            std::dynamic_pointer_cast<QXWalletInputCell>(tv->dequeueReusableCellWithIdentifier("identity_identifier"));
        if (!cell) {
            cell =
                QXWalletInputCell::createWithStyleReuseIdentifier(TableViewCellStyle::Default, "identity_identifier");
            cell->setTitleText("身份证");
            cell->setMinLength(15);
            cell->setMaxLength(18);
            cell->setType(KeyboardType::ASCIICapable);
            cell->setX_TextField();
            cell->setPlaceHolderText("本人身份证号");
            cell->setMode(QXWalletInputCellModeIdentityNumber);
            cell->detailTextField()->setFont(Font::systemFontOfSize(16));
            auto repair = viewModel_->userModel ? viewModel_->userModel->repair_data : nullptr;
            if (idLocked && repair && !repair->cert_code.isEmpty()) {
                cell->detailTextField()->setText(repair->cert_code);
                cell->detailTextField()->setEnabled(false);
                cell->detailTextField()->setTextColor(CommonUI::colorWithStr("#999999"));
            } else {
                cell->detailTextField()->setEnabled(true);
                cell->detailTextField()->setTextColor(CommonUI::colorWithStr("#111111"));
            }
        }
        setUp(cell);
        cell->showTopLineToEdge(false);
        cell->showBottomLine();
        identityCell_ = cell;
        return cell;
    }
    auto cell =
        QXWalletDisplayCell::createWithStyleReuseIdentifier(TableViewCellStyle::Default, "wrong_debug_identifier");
    cell->titleLabel()->setText("错误的入参，请检查!!");
    cell->titleLabel()->setTextColor(CommonUI::colorWithStr("#e94643"));
    cell->setBackgroundColor(Color::whiteColor());
    return cell;
}

double QXWalletIDAuthViewController::tableViewHeightForFooterInSection(const TableViewRef&, long) {
    auto words = viewModel_->userModel ? viewModel_->userModel->auth_result_words : nullptr;
    return words && !words->nciicauth_tips.isNil() ? 18 : 0;
}

ViewRef QXWalletIDAuthViewController::tableViewViewForFooterInSection(const TableViewRef&, long) {
    auto words = viewModel_->userModel ? viewModel_->userModel->auth_result_words : nullptr;
    if (!words || words->nciicauth_tips.isNil()) return nullptr;
    auto footer = View::createWithFrame(Rect(0, 0, view()->frame().width(), 18));
    auto label = Label::createWithFrame(Rect(15, 6, view()->frame().width() - 30, 12));
    label->setFont(Font::systemFontOfSize(12));
    label->setMinimumScaleFactor(0.6);
    label->setTextColor(CommonUI::colorWithStr("#666666"));
    label->setBackgroundColor(Color::clearColor());
    label->setText(words->nciicauth_tips);
    footer->addSubview(label);
    return footer;
}

// ---- input ----------------------------------------------------------------------------------

bool QXWalletIDAuthViewController::nameComplete() const {
    if (!nameCell_) return false;
    if (viewModel_->shouldAutoInputTrueNameCell() && !textOf(nameCell_).isEmpty()) return true;
    return nameCell_->completeInput();
}

bool QXWalletIDAuthViewController::identityComplete() const {
    // Only typed or prefilled text counts: an empty field never completes the form.
    return identityCell_ && !textOf(identityCell_).isEmpty() && identityCell_->completeInput();
}

void QXWalletIDAuthViewController::refreshButton() {
    if (confirmButton_) confirmButton_->setEnabled(nameComplete() && identityComplete());
}

void QXWalletIDAuthViewController::refreshAccessory(const QXWalletInputCellRef& cell) {
    if (!cell) return;
    auto field = cell->detailTextField();
    if (field && field->isEditing() && !field->text().isEmpty()) {
        if (cell->accessoryView()) return;
        auto clear = Button::buttonWithType(ButtonType::Custom);
        clear->setFrame(Rect(0, 0, 42, 42));
        clear->setImageForState(CommonUI::qxw_bundleImageNamed("tulvan_wallet_icon_clear@2x"), ControlStateNormal);
        clear->setContentMode(ContentMode::ScaleAspectFit);
        std::weak_ptr<QXWalletIDAuthViewController> weak = selfRef();
        std::weak_ptr<QXWalletInputCell> weakCell = cell;
        clear->addTarget(
            weak, "clearInput:",
            [weak, weakCell](const px::ObjectRef&, const std::shared_ptr<Event>&) {
                auto me = weak.lock();
                auto c = weakCell.lock();
                if (!me || !c) return;
                c->clearTextField();
                c->setAccessoryView(nullptr);
                me->confirmButton_->setEnabled(false);
            },
            ControlEventTouchUpInside);
        cell->setAccessoryView(clear);
    } else {
        cell->setAccessoryView(nullptr);
    }
}

void QXWalletIDAuthViewController::completeInputByCell(const QXWalletInputCellRef&) { refreshButton(); }

void QXWalletIDAuthViewController::inCompleteInputByCell(const QXWalletInputCellRef&) {
    confirmButton_->setEnabled(false);
}

void QXWalletIDAuthViewController::beginInputByCell(const QXWalletInputCellRef& cell) {
    refreshAccessory(cell);
    const float h = static_cast<float>(Screen::mainScreen()->bounds().height());
    float extra = 16;
    if (h == 568) extra += 80;
    else if (h < 568) extra += 120;
    tableView_->setContentSize(Size(viewContentSize_.width, view()->frame().height() + extra));
    const float rowY = cell == identityCell_ ? QXWalletScaled(44) : 0;
    const float headerH = tableView_->tableHeaderView() ? float(tableView_->tableHeaderView()->frame().height()) : 0;
    float offset = headerH + rowY + float(tableView_->frame().y()) + QXWalletScaled(44) - (h - 252) + 140;
    if (h < 568) offset -= 20;
    if (offset > 0) tableView_->setContentOffsetAnimated(Point(0, offset), true);
}

void QXWalletIDAuthViewController::endInputByCell(const QXWalletInputCellRef& cell) {
    refreshAccessory(cell);
    if (cell == nameCell_) viewModel_->inputTrueName = textOf(cell);
    if (cell == identityCell_) viewModel_->inputCertificateCode = textOf(cell);
}

void QXWalletIDAuthViewController::clearInputByCell(const QXWalletInputCellRef& cell) {
    refreshAccessory(cell);
    confirmButton_->setEnabled(false);
}

void QXWalletIDAuthViewController::textDidChangedOldNew(const QXWalletInputCellRef& cell, const String&,
                                                        const String&) {
    refreshAccessory(cell);
}

bool QXWalletIDAuthViewController::textFieldShouldReturn(const QXWalletInputCellRef& cell) {
    if (cell == nameCell_ && identityCell_ && !viewModel_->shouldDisableInputIdentityCodeCell() &&
        textOf(identityCell_).isEmpty())
        identityCell_->focusTextField();
    return true;
}

void QXWalletIDAuthViewController::hideKeyBoard() {
    if (nameCell_) nameCell_->hideKeyBoard();
    if (identityCell_) identityCell_->hideKeyBoard();
    if (viewContentSize_.width > 0) tableView_->setContentSize(viewContentSize_);
}

// ---- the check ------------------------------------------------------------------------------

void QXWalletIDAuthViewController::clickNextButton(const px::ObjectRef& sender) {
    hideKeyBoard();
    if (auto b = std::dynamic_pointer_cast<Button>(sender)) {
        b->setUserInteractionEnabled(false);
        std::weak_ptr<Button> weakButton = b;
        px::dispatch::Queue::main()->after(0.5, [weakButton] {
            if (auto btn = weakButton.lock()) btn->setUserInteractionEnabled(true);
        });
    }
    auto user = viewModel_->userModel;
    auto repair = user ? user->repair_data : nullptr;
    const bool nameLocked = viewModel_->shouldDisableInputTrueNameCell();
    const bool idLocked = viewModel_->shouldDisableInputIdentityCodeCell();
    viewModel_->inputTrueName = nameLocked && user ? user->true_name : textOf(nameCell_);
    viewModel_->inputCertificateCode =
        idLocked && repair && !repair->cert_code.isEmpty() && user ? user->certificate_code_ec : textOf(identityCell_);
    if (nameLocked && idLocked) {
        if (auto current = QXWalletRealNameAuthManager::getInstance()->getCurAuthUserModel()) {
            current->certificate_code_ec = viewModel_->inputCertificateCode;
            current->true_name = viewModel_->inputTrueName;
        }
        if (block_) block_(true, nullptr);
        return;
    }
    if (!viewModel_->shouldCheckIdentityInfo()) return;
    if (auto w = keyWindow()) QXWalletProgressHUD::showBlockHUDAddedToAnimated(w, true);
    std::weak_ptr<QXWalletIDAuthViewController> weak = selfRef();
    viewModel_->startCheckIdentityInfoWithFinishedBlock(
        [weak](long long code, const String& msg, const px::ErrorRef& error) {
            if (auto me = weak.lock()) me->handleCheckResult(code, msg, error);
        });
}

void QXWalletIDAuthViewController::writeBackInput() {
    auto current = QXWalletRealNameAuthManager::getInstance()->getCurAuthUserModel();
    if (!current) return;
    if (!viewModel_->shouldDisableInputIdentityCodeCell())
        current->certificate_code_ec = viewModel_->inputCertificateCode;
    if (!viewModel_->shouldDisableInputTrueNameCell()) current->true_name = viewModel_->inputTrueName;
}

void QXWalletIDAuthViewController::handleCheckResult(long long code, const String& msg, const px::ErrorRef& error) {
    if (auto w = keyWindow()) QXWalletProgressHUD::hideAllHUDsForViewAnimated(w, true);
    if (code == 0 && !error) {
        writeBackInput();
        if (block_) block_(true, nullptr);
        return;
    }
    retMsg_ = error ? error->domain() : msg;
    switch (code) {
    case 2435:
    case 5111:
    case 5124:
    case 5125:
    case 5132:
        return showAlert(kQXWalletIDAuthInfoAlertTag, String(), retMsg_, "我知道了", String());
    case 5126:
        return showAlert(kQXWalletIDAuthConfirmAlertTag, viewModel_->checkAlertMsg(), String(), "修改信息", "确认无误");
    case 5131:
        return showAlert(kQXWalletIDAuthMoreAlertTag, retMsg_, String(), "修改信息", "了解更多");
    case 5133:
    case 5135:
    case 5137:
        return showAlert(kQXWalletIDAuthMoreAlertTag, retMsg_, String(), "取消", "了解更多");
    case 5136: {
        String title = retMsg_.isNil() ? String::empty() : retMsg_;
        title = title.stringByReplacingOccurrencesOfString("[", "").stringByReplacingOccurrencesOfString("]", "");
        return showAlert(kQXWalletIDAuthServiceAlertTag, title, String(), "取消", "联系客服");
    }
    default:
        centreToast(retMsg_);
    }
}

void QXWalletIDAuthViewController::showAlert(long tag, const String& title, const String& message, const String& cancel,
                                             const String& other) {
    std::vector<String> others;
    if (!other.isNil()) others.push_back(other);
    auto alert = AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(title, message, selfRef(),
                                                                                             cancel, others);
    alert->setTag(tag);
    lastAlert_ = alert;
    alert->show();
}

void QXWalletIDAuthViewController::focusAgain() {
    if (!viewModel_->shouldDisableInputIdentityCodeCell() && identityCell_) identityCell_->focusTextField();
    else if (!viewModel_->shouldDisableInputTrueNameCell() && nameCell_) nameCell_->focusTextField();
}

void QXWalletIDAuthViewController::alertViewClickedButtonAtIndex(const AlertViewRef& alertView, long buttonIndex) {
    if (!alertView) return;
    if (buttonIndex == alertView->cancelButtonIndex()) return focusAgain();
    switch (alertView->tag()) {
    case kQXWalletIDAuthConfirmAlertTag:
        writeBackInput();
        if (block_) block_(false, px::Error::create(retMsg_.isNil() ? String::empty() : retMsg_, 5126));
        return;
    case kQXWalletIDAuthMoreAlertTag:
        return openKnowMore();
    case kQXWalletIDAuthServiceAlertTag:
        return callServiceDesk();
    default:
        return;
    }
}

void QXWalletIDAuthViewController::openKnowMore() {
    auto web = QXWalletWebViewController::create();
    web->setUrlStr(TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "hd/financial/");
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(web, true);
}

void QXWalletIDAuthViewController::callServiceDesk() {
    String number;
    const String msg = retMsg_.isNil() ? String::empty() : retMsg_;
    const px::Range open = msg.rangeOfString("[", px::BackwardsSearch);
    if (open.location != px::NotFound) {
        const String rest = msg.substringFromIndex(open.location + 1);
        const px::Range close = rest.rangeOfString("]");
        if (close.location != px::NotFound) number = rest.substringToIndex(close.location);
    }
    // Only a plain phone number is dialled; anything else in the brackets is not a number to call.
    if (!isDialable(number)) {
        auto t = QXWalletToast::makeText("拨打失败，请您手动接通客服");
        t->setGravity(QXWalletToastGravityCenter);
        t->show();
        return;
    }
    ApplicationServices::shared()->openURL(
        px::format("tel://%@", number.stringByReplacingOccurrencesOfString(" ", "")));
}

void QXWalletIDAuthViewController::goBack(const px::Value& sender) {
    QXWalletRealNameAuthManager::getInstance()->leaveRealNameAuthErrorSenderIsExitNavPopAnimated(
        2, nullptr, px::Value(), true, true);
    (void)sender;
}

}  // namespace qxw
