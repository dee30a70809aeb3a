#include "safepay/RealNameAuth/Views/QXWalletRealNameResultSuccessedView.h"

#include <cmath>
#include <px/ui/Make.h>
#include <px/ui/Screen.h>

#include "commonui/UI/Views/QXWalletInputCell/QXWalletInputCell.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "foundation/Utils/QXWalletStringAdditions+Checks.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"
#include "safepay/RealNameAuth/Views/QXWalletRealNameAuthHeaderView.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw {

using namespace px::ui;
using px::String;

namespace {
using QXWalletStringAdditions::orEmpty;
}  // namespace

void QXWalletRealNameResultSuccessedView::registerClass() {
    px::rt::ClassBuilder<QXWalletRealNameResultSuccessedView>("UIView").registerClass();
}

std::shared_ptr<QXWalletRealNameResultSuccessedView> QXWalletRealNameResultSuccessedView::createWithFrame(
    const Rect& frame) {
    return createWithFrameTitleSubTitle(frame, String(), String());
}

std::shared_ptr<QXWalletRealNameResultSuccessedView> QXWalletRealNameResultSuccessedView::createWithFrameTitleSubTitle(
    const Rect& frame, const String& title, const String& subTitle) {
    auto v = make<QXWalletRealNameResultSuccessedView>();
    v->initWithFrame(frame);
    v->result_title = title;
    v->result_subTitle = subTitle;
    v->initSubViews();
    return v;
}

String QXWalletRealNameResultSuccessedView::maskedName(const String& name) {
    if (name.isEmpty()) return String::empty();
    return String("*") + name.substringFromIndex(1);
}

String QXWalletRealNameResultSuccessedView::maskedIdentity(const String& code) {
    if (code.length() < 9) return String::empty();
    String stars;
    for (px::Index i = 4; i + 4 < code.length(); ++i) stars = stars + "*";
    return code.stringByReplacingCharactersInRange(px::Range(4, code.length() - 8), stars);
}

void QXWalletRealNameResultSuccessedView::initSubViews() {
    setBackgroundColor(CommonUI::colorWithStr("fafafa"));
    tableView_ = TableView::createWithFrameStyle(
        Rect(0, 0, QXWalletScreenWidth(), Screen::mainScreen()->bounds().height()), TableViewStyle::Plain);
    tableView_->setAutoresizingMask(ViewAutoresizingFlexibleHeight);
    tableView_->setBackgroundColor(Color::clearColor());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView_->setScrollEnabled(false);
    auto me = std::static_pointer_cast<QXWalletRealNameResultSuccessedView>(shared_from_this());
    tableView_->setDataSource(me);
    tableView_->setTableDelegate(me);
    auto header = QXWalletRealNameAuthHeaderView::makeWithTitleSubTitleStringCenterImageStyle(
        orEmpty(result_title), orEmpty(result_subTitle), false);
    header->mainBgView()->setImage(CommonUI::qxw_bundleImageNamed("tulvan_wallet_realname_attestation@3x"));
    tableView_->setTableHeaderView(header);
    addSubview(tableView_);
    tableView_->reloadData();
}

void QXWalletRealNameResultSuccessedView::setTabviewFooterView(const ViewRef& view) {
    tableView_->setTableFooterView(view);
    tableView_->reloadData();
}

long QXWalletRealNameResultSuccessedView::tableViewNumberOfRowsInSection(const TableViewRef&, long) { return 2; }

double QXWalletRealNameResultSuccessedView::tableViewHeightForRowAtIndexPath(const TableViewRef&, const IndexPath&) {
    return QXWalletScaled(44);
}

TableViewCellRef QXWalletRealNameResultSuccessedView::tableViewCellForRowAtIndexPath(const TableViewRef& tv,
                                                                                     const IndexPath& ip) {
    auto user = QXWalletRealNameAuthManager::getInstance()->getCurAuthUserModel();
    const bool first = ip.row == 0;
    const String identifier = first ? "name_identifier" : "identity_identifier";
    auto cell = std::dynamic_pointer_cast<QXWalletInputCell>(tv->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = QXWalletInputCell::createWithStyleReuseIdentifier(TableViewCellStyle::Default, identifier);
        if (first) {
            cell->setTitleText("姓名");
            cell->setPlaceHolderText("本人姓名");
            cell->setMinLength(2);
            cell->setMaxLength(40);
            cell->setMode(QXWalletInputCellModeName);
        } else {
            cell->setTitleText("身份证");
            cell->setPlaceHolderText("本人身份证号");
            cell->setMinLength(16);
            cell->setMaxLength(18);
            cell->setType(KeyboardType::ASCIICapable);
            cell->setX_TextField();
            cell->setMode(QXWalletInputCellModeIdentityNumber);
            cell->detailTextField()->setFont(Font::systemFontOfSize(16));
        }
    }
    auto field = cell->detailTextField();
    field->setEnabled(false);
    field->setTextColor(CommonUI::colorWithStr("999999"));
    field->setClearButtonMode(TextFieldViewMode::Never);
    if (first) {
        field->setText(maskedName(user ? user->true_name : String()));
        cell->showTopLineToEdge(true);
    } else {
        field->setText(maskedIdentity(user ? user->certificate_code_ec : String()));
        cell->showTopLineToEdge(false);
        cell->showBottomLine();
    }
    return cell;
}

}  // namespace qxw
