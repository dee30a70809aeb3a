// A small screen built the way the SDK's screens are (a form, a table, an
// alert, navigation), driven end to end through the UI driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <px/testing/TestSession.h>
#include <px/testing/UiDriver.h>
#include <px/ui/AlertView.h>
#include <px/ui/Button.h>
#include <px/ui/Label.h>
#include <px/ui/NavigationController.h>
#include <px/ui/TableView.h>
#include <px/ui/TextField.h>
#include <px/ui/Window.h>

using namespace px;
using namespace px::ui;
using px::testing::UiDriver;

namespace {

class DetailController : public ViewController {
public:
    void viewDidLoad() override {
        auto l = Label::createWithFrame(Rect(20, 80, 300, 20));
        l->setText("详情：" + title().utf8());
        view()->addSubview(l);
    }
    String className() const override { return "SampleDetailController"; }
};

class FormController : public ViewController,
                       public TextFieldDelegateShouldChangeCharacters,
                       public TableViewDataSource,
                       public TableViewDelegateDidSelectRow,
                       public AlertViewDelegateClickedButton {
public:
    static constexpr long kRows = 20;
    TextFieldRef name, phone;
    ButtonRef submit;
    LabelRef result;
    TableViewRef table;
    int cellsMade = 0;
    std::vector<long> alertAnswers;

    void viewDidLoad() override {
        setTitle("表单");
        auto me = std::dynamic_pointer_cast<FormController>(self<ViewController>());
        name = TextField::createWithFrame(Rect(20, 80, 335, 30));
        name->setPlaceholder("姓名");
        phone = TextField::createWithFrame(Rect(20, 120, 335, 30));
        phone->setPlaceholder("手机号");
        phone->setKeyboardType(KeyboardType::NumberPad);
        phone->setDelegate(me);
        submit = Button::buttonWithType(ButtonType::System);
        submit->setFrame(Rect(20, 160, 335, 44));
        submit->setTitleForState("提交", ControlStateNormal);
        submit->addAction([this](const ObjectRef&, const EventRef&) { onSubmit(); }, ControlEventTouchUpInside);
        result = Label::createWithFrame(Rect(20, 210, 335, 20));
        table = TableView::createWithFrameStyle(Rect(0, 240, 375, 176), TableViewStyle::Plain);  // four rows
        table->setDataSource(me);
        table->setTableDelegate(me);
        for (auto& v : std::vector<ViewRef>{name, phone, submit, result, table}) view()->addSubview(v);
    }

    // Digits only in the phone field.
    bool textFieldShouldChangeCharactersInRangeReplacementString(const TextFieldRef&, Range, const String& s) override {
        for (char c : s.utf8())
            if (c < '0' || c > '9') return false;
        return true;
    }

    long tableViewNumberOfRowsInSection(const TableViewRef&, long) override { return kRows; }
    TableViewCellRef tableViewCellForRowAtIndexPath(const TableViewRef& tv, const IndexPath& ip) override {
        auto cell = tv->dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = TableViewCell::createWithStyleReuseIdentifier(TableViewCellStyle::Default, "row");
            ++cellsMade;
        }
        cell->textLabel()->setText("订单" + std::to_string(ip.row + 1));
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(const TableViewRef& tv, const IndexPath& ip) override {
        tv->deselectRowAtIndexPathAnimated(ip, true);
        auto detail = ViewController::createAs<DetailController>();
        detail->setTitle("订单" + std::to_string(ip.row + 1));
        navigationController()->pushViewControllerAnimated(detail, true);
    }

    void onSubmit() {
        if (name->text().length() == 0 || phone->text().length() == 0) {
            auto me = std::dynamic_pointer_cast<FormController>(self<ViewController>());
            AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles("提示", "请填写姓名和手机号",
                                                                                        me, "取消", {"确定"})
                ->show();
            return;
        }
        view()->endEditing(true);
        result->setText("已提交：" + name->text().utf8() + " " + phone->text().utf8());
    }
    // 确定 takes the user to the first empty field.
    void alertViewClickedButtonAtIndex(const AlertViewRef&, long index) override {
        alertAnswers.push_back(index);
        if (index != 1) return;
        (name->text().length() == 0 ? name : phone)->becomeFirstResponder();
    }

    String className() const override { return "SampleFormController"; }
};

class SampleScreenTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_TRUE(ts().isMockClock());
        form = ViewController::createAs<FormController>();
        nav = NavigationController::createWithRootViewController(form);
        window = Window::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        drain();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        window->setHidden(true);
        window.reset();
        nav.reset();
        form.reset();
        drain();
        SessionTest::TearDown();
    }
    bool settle() {
        return runUntil([&] { return !nav->isTransitioning(); });
    }
    std::shared_ptr<FormController> form;
    NavigationControllerRef nav;
    WindowRef window;
};

TEST_F(SampleScreenTest, FormAlertAndSubmit) {
    std::string screen = UiDriver::screenText().utf8();
    EXPECT_NE(screen.find("UITextField (20 80; 335 30) placeholder=\"姓名\"\n"), std::string::npos) << screen;
    // The bar's title: two wide characters of bold 17 are 34 points, centred on 375.
    EXPECT_NE(screen.find("UINavigationBar (0 20; 375 44)\n      UILabel (170.5 0; 34 44) \"表单\"\n"),
              std::string::npos)
        << screen;

    // An empty field: the alert comes up and the screen under it takes no taps.
    ASSERT_TRUE(UiDriver::tapButton("提交"));
    ASSERT_TRUE(UiDriver::isAlertShown());
    EXPECT_EQ(UiDriver::alertButtonTitles(), (std::vector<String>{"取消", "确定"}));
    EXPECT_FALSE(UiDriver::tapText("姓名"));
    EXPECT_NE(UiDriver::screenText().utf8().find(
                  "UIAlertView title=\"提示\" message=\"请填写姓名和手机号\"\n  [0] \"取消\"\n  [1] \"确定\"\n"),
              std::string::npos);
    ASSERT_TRUE(UiDriver::answerAlert("确定"));
    drain();
    EXPECT_FALSE(UiDriver::isAlertShown());
    EXPECT_EQ(form->alertAnswers, std::vector<long>{1});
    // 确定 focused the empty name field: typing goes there.
    EXPECT_EQ(UiDriver::firstResponder(), form->name);
    ASSERT_TRUE(UiDriver::typeText("张三"));

    // The phone field keeps digits only; a delete takes the last one.
    ASSERT_TRUE(UiDriver::typeTextInto(UiDriver::findByText("手机号"), "138-0013 8000"));
    EXPECT_EQ(form->phone->text(), String("13800138000"));
    EXPECT_EQ(UiDriver::firstResponder(), form->phone);
    ASSERT_TRUE(UiDriver::deleteBackward());
    EXPECT_EQ(form->phone->text(), String("1380013800"));
    screen = UiDriver::screenText().utf8();
    EXPECT_NE(screen.find("text=\"1380013800\" placeholder=\"手机号\" [first-responder]\n"), std::string::npos)
        << screen;

    // Complete: no alert, the result shows and editing ended.
    ASSERT_TRUE(UiDriver::tapButton("提交"));
    EXPECT_FALSE(UiDriver::isAlertShown());
    EXPECT_TRUE(UiDriver::runUntilVisible("已提交：张三 1380013800", 1));
    EXPECT_EQ(UiDriver::firstResponder(), nullptr);

    // 取消 leaves the focus alone.
    form->name->setText("");
    ASSERT_TRUE(UiDriver::tapButton("提交"));
    ASSERT_TRUE(UiDriver::answerAlertAtIndex(0));
    drain();
    EXPECT_EQ(form->alertAnswers, (std::vector<long>{1, 0}));
    EXPECT_EQ(UiDriver::firstResponder(), nullptr);
}

TEST_F(SampleScreenTest, TableReusesCellsAndPushesTheDetail) {
    // Only the rows in view have cells.
    EXPECT_NE(UiDriver::findByText("订单4"), nullptr);
    EXPECT_EQ(UiDriver::findByText("订单5"), nullptr);
    EXPECT_EQ(form->cellsMade, 4);
    // Scrolling hands the cells that left out again.
    form->table->setContentOffset(Point(0, 44 * 10));
    window->layoutIfNeeded();
    EXPECT_EQ(UiDriver::findByText("订单1"), nullptr);
    EXPECT_NE(UiDriver::findByText("订单11"), nullptr);
    EXPECT_LE(form->cellsMade, 5);

    // A tap on a row pushes its detail.
    ASSERT_TRUE(UiDriver::tapText("订单12"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(UiDriver::navigationTitles(), (std::vector<String>{"表单", "订单12"}));
    EXPECT_EQ(UiDriver::navigationClasses(), (std::vector<String>{"SampleFormController", "SampleDetailController"}));
    EXPECT_TRUE(UiDriver::runUntilVisible("详情：订单12", 1));
    // The form is off screen now.
    EXPECT_EQ(UiDriver::findByText("提交"), nullptr);
    std::string screen = UiDriver::screenText().utf8();
    // The back button names the form (2 wide characters of system 15 and the room of its arrow,
    // 30 + 24); the title "订单12" is 17 + 17 + 8.5 + 8.5 = 51 points.
    EXPECT_NE(screen.find("UINavigationBar (0 20; 375 44)\n"
                          "      UINavigationBackButton (8 0; 54 44) \"表单\"\n"
                          "      UILabel (162 0; 51 44) \"订单12\"\n"),
              std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("SampleFormController"), std::string::npos);

    // Back as a person goes: the bar's back button.
    ASSERT_TRUE(UiDriver::tapButton("表单"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(UiDriver::navigationTitles(), std::vector<String>{"表单"});
    EXPECT_TRUE(UiDriver::runUntilVisible("提交", 1));
    // The row was deselected on the way.
    EXPECT_FALSE(form->table->indexPathForSelectedRow().has_value());
}

}  // namespace
