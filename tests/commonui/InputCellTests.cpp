#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <px/testing/UiDriver.h>
#include <px/ui/MenuController.h>
#include <px/ui/TextField.h>
#include <px/ui/Window.h>

#include "CommonUITestSupport.h"
#include "commonui/UI/Views/QXWalletBaseCell/QXWalletBaseCell.h"
#include "commonui/UI/Views/QXWalletInputCell/QXWalletInputCell.h"
#include "commonui/UI/Views/QXWalletTextField/QXWalletTextField.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeboardTextField.h"

using namespace qxw;
using namespace px::ui;
using px::testing::UiDriver;

namespace {

// Records every message of the cell's delegate as a line.
class Recorder : public px::Object,
                 public QXWalletInputCellDelegate,
                 public QXWalletInputCellDelegate_beginInputByCell,
                 public QXWalletInputCellDelegate_endInputByCell,
                 public QXWalletInputCellDelegate_clearInputByCell,
                 public QXWalletInputCellDelegate_textFieldShouldReturn,
                 public QXWalletInputCellDelegate_textDidChangedOldNew {
public:
    static std::shared_ptr<Recorder> create() { return std::shared_ptr<Recorder>(new Recorder()); }
    void completeInputByCell(const QXWalletInputCellRef&) override { log.push_back("complete"); }
    void inCompleteInputByCell(const QXWalletInputCellRef&) override { log.push_back("incomplete"); }
    void beginInputByCell(const QXWalletInputCellRef&) override { log.push_back("begin"); }
    void endInputByCell(const QXWalletInputCellRef&) override { log.push_back("end"); }
    void clearInputByCell(const QXWalletInputCellRef&) override { log.push_back("clear"); }
    bool textFieldShouldReturn(const QXWalletInputCellRef&) override {
        log.push_back("return");
        return false;
    }
    void textDidChangedOldNew(const QXWalletInputCellRef&, const px::String& o, const px::String& n) override {
        log.push_back("changed " + (o.isNil() ? std::string("nil") : "'" + o.utf8() + "'") + " '" + n.utf8() + "'");
    }
    // The completeness reports only.
    std::vector<std::string> reports() const {
        std::vector<std::string> out;
        for (auto& l : log)
            if (l == "complete" || l == "incomplete") out.push_back(l);
        return out;
    }
    std::vector<std::string> log;
};

// A delegate that only closes the keyboard itself.
class Hider : public px::Object, public QXWalletInputCellDelegate, public QXWalletInputCellDelegate_hideKeyBoard {
public:
    static std::shared_ptr<Hider> create() { return std::shared_ptr<Hider>(new Hider()); }
    void completeInputByCell(const QXWalletInputCellRef&) override {}
    void inCompleteInputByCell(const QXWalletInputCellRef&) override {}
    void hideKeyBoard(const QXWalletInputCellRef& cell) override { hidden = cell; }
    QXWalletInputCellRef hidden;
};

class InputCellTest : public CommonUITest {
protected:
    void SetUp() override {
        CommonUITest::SetUp();
        Keyboard::reset();
    }
    void TearDown() override {
        cell.reset();
        window.reset();
        Keyboard::reset();
        drain();
        CommonUITest::TearDown();
    }
    // A cell in a window, set up as a form row, with a recording delegate.
    void makeCell(std::int32_t mode, long minLength, long maxLength, bool securePad) {
        window = Window::create();
        window->makeKeyAndVisible();
        cell = QXWalletInputCell::createWithStyleReuseIdentifier(TableViewCellStyle::Default, "input");
        cell->setFrame(Rect(0, 100, window->bounds().width(), 44));
        window->addSubview(cell);
        recorder = Recorder::create();
        cell->setDelegate(recorder);
        cell->setMode(mode);
        cell->setMinLength(minLength);
        cell->setMaxLength(maxLength);
        if (securePad) cell->setType(KeyboardType::NumberPad);
    }
    std::shared_ptr<QXWalletSecurityKeboardTextField> secureField() const {
        return std::dynamic_pointer_cast<QXWalletSecurityKeboardTextField>(cell->detailTextField());
    }
    // Digits through the secure pad's keys, as a finger types them.
    void typeOnPad(const std::string& keys) {
        auto field = secureField();
        ASSERT_TRUE(field);
        if (!field->isFirstResponder()) {
            ASSERT_TRUE(field->becomeFirstResponder());
        }
        auto pad = field->numberPad();
        for (char c : keys) {
            if (c == 'X') {
                pad->leftButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
                continue;
            }
            for (auto& k : pad->numberButtons())
                if (k->tag() == 100 + (c - '0')) k->sendActionsForControlEvents(ControlEventTouchUpInside);
        }
    }
    px::String text() const { return cell->detailTextField()->text(); }
    WindowRef window;
    std::shared_ptr<QXWalletInputCell> cell;
    std::shared_ptr<Recorder> recorder;
};

class BaseCellTest : public CommonUITest {};

struct CellFrames {
    double width;
    Rect title, field, detail;
};

}  // namespace

// The field's width scales a length already in points, so it outgrows wide screens.
TEST_F(InputCellTest, ConstructionFramesScaleWithTheScreenWidth) {
    const CellFrames cases[] = {
        {320, Rect(15, 2, 75, 40), Rect(90, 2, 197, 40), Rect(90, 2, 197, 40)},
        {375, Rect(15, 3, 88, 47), Rect(103, 3, 281, 47), Rect(103, 3, 330, 47)},
        {414, Rect(15, 3, 98, 52), Rect(113, 3, 347, 52), Rect(113, 3, 449, 52)},
    };
    for (const auto& c : cases) {
        useScreen(c.width, 736);
        auto row = QXWalletInputCell::createWithStyleReuseIdentifier(TableViewCellStyle::Default, "input");
        EXPECT_EQ(row->titleLabel()->frame(), c.title) << c.width;
        EXPECT_EQ(row->detailTextField()->frame(), c.field) << c.width;
        EXPECT_EQ(row->detailLabel()->frame(), c.detail) << c.width;
        EXPECT_TRUE(row->titleLabel()->font()->isBold());
        EXPECT_EQ(row->titleLabel()->font()->pointSize(), 15);
        EXPECT_TRUE(row->detailLabel()->isHidden());
        EXPECT_EQ(row->detailTextField()->className(), px::String("QXWalletTextField"));
        EXPECT_EQ(row->detailTextField()->delegate(), row);
        EXPECT_EQ(row->selectionStyle(), TableViewCellSelectionStyle::None);
        EXPECT_EQ(row->mode(), 0);
    }
}

TEST_F(InputCellTest, CardNumberGroupsOfFourAndCompleteFromTheTenthDigit) {
    makeCell(QXWalletInputCellModeCardNumber, 10, 20, true);
    const std::string digits = "123456789012345678901";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        recorder->log.clear();
        typeOnPad(digits.substr(i, 1));
        ASSERT_EQ(recorder->reports().size(), 1u) << i;
        // Nine digits format to eleven characters; the spaces do not count towards the ten.
        EXPECT_EQ(recorder->reports()[0], i + 1 >= 10 ? "complete" : "incomplete") << "digit " << i + 1;
    }
    EXPECT_EQ(text(), px::String("1234 5678 9012 3456 7890"));
    EXPECT_TRUE(cell->completeInput());
    EXPECT_EQ(cell->resultText(), px::String("1234 5678 9012 3456 7890"));
    EXPECT_EQ(cell->detailTextField()->clearButtonMode(), TextFieldViewMode::WhileEditing);
}

TEST_F(InputCellTest, ExpiryDateGetsItsSlashAndTheResultDropsIt) {
    makeCell(QXWalletInputCellModeExpiryDate, 4, 4, true);
    typeOnPad("08");
    EXPECT_EQ(text(), px::String("08/"));
    EXPECT_FALSE(cell->completeInput());
    typeOnPad("16");
    EXPECT_EQ(text(), px::String("08/16"));
    EXPECT_EQ(cell->resultText(), px::String("0816"));
    EXPECT_TRUE(cell->completeInput());
    // A month that cannot be is refused.
    cell->clearTextField();
    typeOnPad("13");
    EXPECT_EQ(text(), px::String("1"));
}

TEST_F(InputCellTest, APastedMobileNumberLosesItsCountryCode) {
    makeCell(QXWalletInputCellModeMobileNumber, 11, 11, true);
    ASSERT_TRUE(cell->detailTextField()->becomeFirstResponder());
    cell->detailTextField()->keyboardInsertText("8613812345678");  // a paste at the start
    EXPECT_EQ(text(), px::String("138 1234 5678"));
    EXPECT_EQ(recorder->reports(), (std::vector<std::string>{"complete"}));
    EXPECT_EQ(cell->resultText(), px::String("138 1234 5678"));
    EXPECT_TRUE(cell->completeInput());
}

TEST_F(InputCellTest, IdentityNumberTakesXAndStopsAtEighteen) {
    makeCell(QXWalletInputCellModeIdentityNumber, 15, 18, false);
    // On a plain field the change is taken as typed.
    ASSERT_TRUE(UiDriver::typeTextInto(cell->detailTextField(), "11a"));
    EXPECT_EQ(text(), px::String("11a"));
    cell->setX_TextField();
    ASSERT_TRUE(secureField());
    EXPECT_EQ(text(), px::String("11a"));
    cell->clearTextField();
    typeOnPad("11010519491231002X");
    EXPECT_EQ(text(), px::String("11010519491231002X"));
    EXPECT_EQ(recorder->reports().back(), "complete");
    typeOnPad("5");
    EXPECT_EQ(text(), px::String("11010519491231002X"));
}

TEST_F(InputCellTest, NameTypedPastTheMaximumIsCutBack) {
    makeCell(QXWalletInputCellModeName, 2, 4, false);
    ASSERT_TRUE(UiDriver::typeTextInto(cell->detailTextField(), "张三丰李四"));
    EXPECT_EQ(text(), px::String("张三丰李"));
    EXPECT_EQ(recorder->reports().front(), "incomplete");
    EXPECT_EQ(recorder->reports().back(), "complete");
    // The names mode accepts the change as typed, so putting text in changes nothing.
    cell->setTextFieldText("王五");
    EXPECT_EQ(text(), px::String("张三丰李"));
}

TEST_F(InputCellTest, ObservedChangesAreReportedByMode) {
    makeCell(QXWalletInputCellModeName, 0, 40, false);
    ASSERT_TRUE(cell->detailTextField()->becomeFirstResponder());
    recorder->log.clear();
    cell->detailTextField()->keyboardInsertText("a");
    // The text observation (old nil: nothing), then the typed change.
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"changed nil 'a'", "complete"}));
    recorder->log.clear();
    cell->detailTextField()->keyboardInsertText("b");
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"changed 'a' 'ab'", "changed nil 'ab'", "complete"}));

    // Card numbers and dates report only when the digits change.
    cell->setMode(QXWalletInputCellModeCardNumber);
    cell->detailTextField()->setText("1234 5");
    recorder->log.clear();
    cell->detailTextField()->setText("12345");
    EXPECT_TRUE(recorder->log.empty());
    cell->detailTextField()->setText("123456");
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"changed '12345' '123456'"}));
    cell->setMode(QXWalletInputCellModeExpiryDate);
    cell->detailTextField()->setText("08/1");
    recorder->log.clear();
    cell->detailTextField()->setText("081");
    EXPECT_TRUE(recorder->log.empty());
}

TEST_F(InputCellTest, FieldEventsReachTheDelegate) {
    makeCell(QXWalletInputCellModeName, 2, 40, false);
    auto field = cell->detailTextField();
    ASSERT_TRUE(field->becomeFirstResponder());
    field->keyboardReturn();
    field->setText("x");
    field->tapClearButton();
    field->resignFirstResponder();
    std::vector<std::string> events;
    for (auto& l : recorder->log)
        if (l == "begin" || l == "end" || l == "clear" || l == "return") events.push_back(l);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "return", "clear", "end"}));
    EXPECT_EQ(field->text(), px::String(""));

    cell->focusTextField();
    EXPECT_TRUE(field->isFirstResponder());
    cell->hideKeyBoard();
    EXPECT_FALSE(field->isFirstResponder());
    field->setEnabled(false);
    cell->focusTextField();
    EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(InputCellTest, WithoutADelegateTheFilterStillFormats) {
    makeCell(QXWalletInputCellModeCVV, 3, 3, true);
    cell->setDelegate({});
    typeOnPad("1234");
    EXPECT_EQ(text(), px::String("123"));
    EXPECT_FALSE(
        cell->textFieldShouldChangeCharactersInRangeReplacementString(cell->detailTextField(), px::Range(3, 0), "4"));
    EXPECT_EQ(text(), px::String("123"));
}

TEST_F(InputCellTest, SwitchingToTheSecurePadKeepsTextAndObservesOnlyTheNewField) {
    makeCell(QXWalletInputCellModeCardNumber, 10, 19, false);
    cell->setPlaceHolderText("银行卡号");
    cell->setTextFieldText("6222021234");
    EXPECT_EQ(text(), px::String("6222 0212 34"));
    auto plain = cell->detailTextField();
    cell->setType(KeyboardType::NumberPad);
    auto secure = secureField();
    ASSERT_TRUE(secure);
    EXPECT_EQ(secure->text(), px::String("6222 0212 34"));
    EXPECT_EQ(secure->placeholder(), px::String("银行卡号"));
    EXPECT_EQ(secure->keyboardType(), KeyboardType::NumberPad);
    EXPECT_EQ(secure->frame(), plain->frame());
    EXPECT_EQ(secure->superview(), cell->contentView());
    EXPECT_EQ(plain->superview(), nullptr);
    EXPECT_EQ(secure->delegate(), cell);

    recorder->log.clear();
    plain->setText("0000");
    EXPECT_TRUE(recorder->log.empty());
    typeOnPad("5");
    EXPECT_EQ(secure->text(), px::String("6222 0212 345"));
    EXPECT_NE(std::find(recorder->log.begin(), recorder->log.end(), "changed '6222 0212 34' '6222 0212 345'"),
              recorder->log.end());

    // Asking again changes nothing; back to a plain field starts empty.
    cell->changeTextFieldToSecurityTextField();
    EXPECT_EQ(cell->detailTextField(), secure);
    cell->setNormalTextField();
    auto fresh = cell->detailTextField();
    EXPECT_EQ(fresh->className(), px::String("QXWalletTextField"));
    EXPECT_EQ(fresh->frame(), plain->frame());
    EXPECT_TRUE(fresh->text().isNil());
    EXPECT_TRUE(fresh->placeholder().isNil() || fresh->placeholder().length() == 0);
    EXPECT_EQ(secure->superview(), nullptr);
    recorder->log.clear();
    secure->setText("1");
    EXPECT_TRUE(recorder->log.empty());
    cell->setNormalTextField();
    EXPECT_EQ(cell->detailTextField(), fresh);
}

TEST_F(InputCellTest, TheTitleBarTapAsksTheDelegateToHideTheKeyboard) {
    makeCell(QXWalletInputCellModeCVV, 3, 3, true);
    auto hider = Hider::create();
    cell->setDelegate(hider);
    auto field = secureField();
    ASSERT_TRUE(field->becomeFirstResponder());
    field->accessoryView()->accessoryBtn()->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(hider->hidden, cell);
    EXPECT_FALSE(field->isFirstResponder());  // the field's own action closes it too

    // Without a delegate that hides it, the cell closes the keyboard itself.
    cell->setDelegate(recorder);
    ASSERT_TRUE(field->becomeFirstResponder());
    cell->needHideKeyBoard();
    EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(InputCellTest, TheEditMenuSettingGoesWithTheField) {
    makeCell(QXWalletInputCellModeName, 0, 40, false);
    auto field = cell->detailTextField();
    field->setText("abc");
    EXPECT_TRUE(field->showEditMenu().empty());
    EXPECT_FALSE(MenuController::sharedMenuController()->isMenuVisible());
    cell->setTextFieldMenuVisible(true);
    EXPECT_FALSE(field->showEditMenu().empty());
    cell->setType(KeyboardType::NumberPad);
    ASSERT_TRUE(secureField());
    EXPECT_TRUE(secureField()->textFieldMenuVisible());
    cell->setTextFieldMenuVisible(false);
    EXPECT_TRUE(cell->detailTextField()->showEditMenu().empty());
}

TEST_F(InputCellTest, DetailTextMakesAReadOnlyRow) {
    makeCell(QXWalletInputCellModeName, 0, 40, false);
    cell->setTitleText("姓名");
    cell->setDetailText("张三");
    EXPECT_TRUE(cell->detailTextField()->isHidden());
    EXPECT_FALSE(cell->detailLabel()->isHidden());
    EXPECT_EQ(UiDriver::findByText("张三"), cell->detailLabel());
    EXPECT_EQ(UiDriver::findByText("姓名"), cell->titleLabel());
}

TEST_F(InputCellTest, LayoutMovesTheAccessoryAndSetsThePlaceholderFont) {
    useScreen(375, 667);
    makeCell(QXWalletInputCellModeName, 0, 40, false);
    auto accessory = View::createWithFrame(Rect(0, 0, 10, 18));
    cell->setAccessoryView(accessory);
    cell->setPlaceHolderText("持卡人姓名");
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    // The platform puts it 15 points from the right; the cell moves it by ceil(12 S) = 15.
    EXPECT_EQ(accessory->frame(), Rect(375 - 15 - 10 + 15, 13, 10, 18));
    auto placeholder = cell->detailTextField()->attributedPlaceholder();
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->string(), px::String("持卡人姓名"));
    auto font =
        std::dynamic_pointer_cast<Font>(placeholder->attributeAtIndexEffectiveRange(kFontAttributeName, 0).object());
    ASSERT_TRUE(font);
    EXPECT_EQ(font->pointSize(), 15);
    EXPECT_FALSE(font->isBold());
}

TEST_F(InputCellTest, SeparatorsAreMadeOnceAndPutBackWhenMissing) {
    struct Case {
        double width, height, thickness, bottomY;
    } cases[] = {{320, 568, 0.5, 43.5}, {375, 667, 0.5, 51.5}, {414, 736, 0.25, 56.75}};
    for (auto c : cases) {
        useScreen(c.width, c.height);
        auto row = QXWalletInputCell::createWithStyleReuseIdentifier(TableViewCellStyle::Default, "input");
        row->showTopLineToEdge(false);
        row->showBottomLine();
        ASSERT_TRUE(row->topLine() && row->bottomLine());
        EXPECT_EQ(row->topLine()->frame(), Rect(15, 0, c.width, c.thickness)) << c.width;
        EXPECT_EQ(row->bottomLine()->frame(), Rect(0, c.bottomY, c.width, c.thickness)) << c.width;
        auto top = row->topLine();
        const auto count = row->subviews().size();
        row->showTopLineToEdge(true);
        EXPECT_EQ(row->subviews().size(), count);
        EXPECT_EQ(row->topLine(), top);
        top->removeFromSuperview();
        row->showTopLineToEdge(true);
        EXPECT_EQ(top->superview(), row);
    }
    auto edge = QXWalletInputCell::createWithStyleReuseIdentifier(TableViewCellStyle::Default, "input");
    edge->showTopLineToEdge(true);
    EXPECT_EQ(edge->topLine()->frame().minX(), 0);
}

TEST_F(BaseCellTest, AnswersNoHeightAndShowsNothing) {
    EXPECT_EQ(QXWalletBaseCell::cellHeight(nullptr), 0.0f);
    auto cell = QXWalletBaseCell::createWithStyleReuseIdentifier(TableViewCellStyle::Default, "base");
    const auto views = cell->contentView()->subviews().size();
    cell->setModel(cell);
    EXPECT_EQ(cell->contentView()->subviews().size(), views);
    EXPECT_EQ(cell->className(), px::String("QXWalletBaseCell"));
}
