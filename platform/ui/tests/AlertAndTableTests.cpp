#include <gtest/gtest.h>

#include <px/testing/TestSession.h>
#include <px/ui/ActionSheet.h>
#include <px/ui/AlertController.h>
#include <px/ui/AlertView.h>
#include <px/ui/PickerView.h>
#include <px/ui/TableView.h>
#include <px/ui/Window.h>

using namespace px;
using namespace px::ui;

namespace {

class AlertTest : public px::testing::SessionTest {};

class AlertDelegate : public Object,
                      public AlertViewDelegateClickedButton,
                      public AlertViewDelegateWillDismiss,
                      public AlertViewDelegateDidDismiss,
                      public ActionSheetDelegateClickedButton,
                      public ActionSheetDelegateDidDismiss {
public:
    std::vector<std::string> log;
    void alertViewClickedButtonAtIndex(const AlertViewRef&, long i) override {
        log.push_back("clicked " + std::to_string(i));
    }
    void alertViewWillDismissWithButtonIndex(const AlertViewRef&, long i) override {
        log.push_back("will " + std::to_string(i));
    }
    void alertViewDidDismissWithButtonIndex(const AlertViewRef&, long i) override {
        log.push_back("did " + std::to_string(i));
    }
    void actionSheetClickedButtonAtIndex(const ActionSheetRef&, long i) override {
        log.push_back("sheet " + std::to_string(i));
    }
    void actionSheetDidDismissWithButtonIndex(const ActionSheetRef&, long i) override {
        log.push_back("sheet did " + std::to_string(i));
    }
};

TEST_F(AlertTest, AlertIndexesAndCallbackOrder) {
    auto d = std::make_shared<AlertDelegate>();
    auto a = AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles("提示", "开启相机", d, "取消",
                                                                                         {"开启", "更多"});
    EXPECT_EQ(a->cancelButtonIndex(), 0);
    EXPECT_EQ(a->firstOtherButtonIndex(), 1);
    EXPECT_EQ(a->addButtonWithTitle("最后"), 3);
    // Without a cancel title the others start at 0.
    auto b = AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles("t", "m", d, String(), {"OK"});
    EXPECT_EQ(b->cancelButtonIndex(), -1);
    EXPECT_EQ(b->buttonTitleAtIndex(0), String("OK"));

    long blockIndex = -1;
    a->setClickAction([&](const AlertViewRef&, long i) {
        blockIndex = i;
        d->log.push_back("block");
    });
    a->show();
    auto alerts = PresentedAlerts::shared();
    ASSERT_EQ(alerts->front(), a);
    EXPECT_EQ(alerts->describeFront(), String("提示 | 开启相机 | [取消] [开启] [更多] [最后]"));
    EXPECT_FALSE(alerts->answerWithButtonTitle("不存在"));
    EXPECT_TRUE(alerts->answerWithButtonTitle("开启"));
    EXPECT_EQ(alerts->count(), 0u);
    EXPECT_EQ(d->log, (std::vector<std::string>{"clicked 1", "block", "will 1"}));
    ASSERT_TRUE(ts().runUntil([&] { return d->log.size() == 4; }));
    EXPECT_EQ(d->log.back(), "did 1");
    EXPECT_EQ(blockIndex, 1);

    // A programmatic dismissal sends no click.
    d->log.clear();
    b->show();
    b->dismissWithClickedButtonIndexAnimated(0, false);
    ts().drain();
    EXPECT_EQ(d->log, (std::vector<std::string>{"will 0", "did 0"}));
}

TEST_F(AlertTest, ActionSheetIndexes) {
    auto d = std::make_shared<AlertDelegate>();
    auto s = ActionSheet::createWithTitleDelegateCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
        String(), d, "取消", "退出账号", {"A", "B"});
    EXPECT_EQ(s->destructiveButtonIndex(), 0);
    EXPECT_EQ(s->firstOtherButtonIndex(), 1);
    EXPECT_EQ(s->cancelButtonIndex(), 3);
    auto plain = ActionSheet::createWithTitleDelegateCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
        "t", d, "取消", String(), {"A"});
    EXPECT_EQ(plain->destructiveButtonIndex(), -1);
    EXPECT_EQ(plain->cancelButtonIndex(), 1);
    s->showInView(View::create());
    EXPECT_TRUE(PresentedAlerts::shared()->answerWithButtonIndex(0));
    ts().drain();
    EXPECT_EQ(d->log, (std::vector<std::string>{"sheet 0", "sheet did 0"}));
}

TEST_F(AlertTest, AlertControllerRunsTheHandlerAfterDismissal) {
    auto window = Window::create();
    window->makeKeyAndVisible();
    auto root = ViewController::create();
    window->setRootViewController(root);
    auto ac = AlertController::alertControllerWithTitleMessagePreferredStyle("T", "M", AlertControllerStyle::Alert);
    std::vector<std::string> log;
    ac->addAction(AlertAction::actionWithTitleStyleHandler("取消", AlertActionStyle::Cancel,
                                                           [&](const AlertActionRef&) { log.push_back("cancel"); }));
    ac->addAction(
        AlertAction::actionWithTitleStyleHandler("删除", AlertActionStyle::Destructive, [&](const AlertActionRef&) {
            log.push_back("delete");
            log.push_back(root->presentedViewController() ? "up" : "gone");
        }));
    root->presentViewControllerAnimatedCompletion(ac, true, nullptr);
    ASSERT_EQ(PresentedAlerts::shared()->front(), ac);
    EXPECT_TRUE(PresentedAlerts::shared()->answerWithButtonTitle("删除"));
    EXPECT_FALSE(ac->tapAlertButtonAtIndex(0));  // answered once only
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(ts().runUntil([&] { return !log.empty(); }));
    EXPECT_EQ(log, (std::vector<std::string>{"delete", "gone"}));
    window->setRootViewController(nullptr);
    window->setHidden(true);
    ts().drain();
}

// A table whose cells record how often they were made; rows may be 44 or given.
class Rows : public Object,
             public TableViewDataSource,
             public TableViewDataSourceNumberOfSections,
             public TableViewDelegateHeightForRow,
             public TableViewDelegateDidSelectRow {
public:
    std::vector<long> rows{30};
    int made = 0;
    std::vector<IndexPath> selectedRows;
    long numberOfSectionsInTableView(const TableViewRef&) override { return static_cast<long>(rows.size()); }
    long tableViewNumberOfRowsInSection(const TableViewRef&, long s) override {
        return rows[static_cast<std::size_t>(s)];
    }
    TableViewCellRef tableViewCellForRowAtIndexPath(const TableViewRef& tv, const IndexPath&) override {
        auto c = tv->dequeueReusableCellWithIdentifier("cell");
        if (!c) {
            c = TableViewCell::createWithStyleReuseIdentifier(TableViewCellStyle::Default, "cell");
            c->setTag(++made);
        }
        return c;
    }
    double tableViewHeightForRowAtIndexPath(const TableViewRef&, const IndexPath& ip) override {
        return ip.row == 0 ? 100 : 44;
    }
    void tableViewDidSelectRowAtIndexPath(const TableViewRef&, const IndexPath& ip) override {
        selectedRows.push_back(ip);
    }
};

class TableTest : public px::testing::SessionTest {};

TEST_F(TableTest, OnlyVisibleRowsHaveCellsAndReusedCellsKeepTheirState) {
    auto rows = std::make_shared<Rows>();
    auto tv = TableView::createWithFrameStyle(Rect(0, 0, 320, 200), TableViewStyle::Plain);
    tv->setDataSource(rows);
    tv->setTableDelegate(rows);
    EXPECT_EQ(TableViewCell::createWithStyleReuseIdentifier(TableViewCellStyle::Value1, "x")->bounds(),
              Rect(0, 0, 320, 44));
    EXPECT_EQ(tv->rectForRowAtIndexPath({0, 0}), Rect(0, 0, 320, 100));
    EXPECT_EQ(tv->rectForRowAtIndexPath({0, 2}), Rect(0, 144, 320, 44));
    EXPECT_EQ(tv->contentSize().height, 100 + 29 * 44);
    // Rows 0..3 intersect 0..200.
    EXPECT_EQ(tv->visibleCells().size(), 4u);
    EXPECT_EQ(rows->made, 4);
    EXPECT_TRUE(tv->cellForRowAtIndexPath({0, 3}));
    EXPECT_FALSE(tv->cellForRowAtIndexPath({0, 4}));
    auto first = tv->cellForRowAtIndexPath({0, 0});
    first->setAccessoryType(TableViewCellAccessoryType::Checkmark);
    first->setAlpha(0.5);
    // Scrolling far down reuses the cells that left, as they were.
    tv->setContentOffset(Point(0, 100 + 20 * 44));
    EXPECT_FALSE(tv->cellForRowAtIndexPath({0, 0}));
    auto cells = tv->visibleCells();
    EXPECT_EQ(rows->made, 5);  // four back from the pool, one more needed
    bool found = false;
    for (auto& c : cells)
        if (c == first) {
            found = true;
            EXPECT_EQ(c->accessoryType(), TableViewCellAccessoryType::Checkmark);
            EXPECT_EQ(c->alpha(), 0.5);
        }
    EXPECT_TRUE(found);
    auto ip = tv->indexPathForRowAtPoint(Point(10, 100 + 20 * 44 + 1));
    ASSERT_TRUE(ip);
    EXPECT_EQ(*ip, (IndexPath{0, 21}));  // row r > 0 starts at 100 + (r - 1) * 44
    EXPECT_TRUE(tv->tapRowAtIndexPath({0, 21}));
    EXPECT_EQ(rows->selectedRows, (std::vector<IndexPath>{{0, 21}}));
    EXPECT_TRUE(tv->cellForRowAtIndexPath({0, 21})->isSelected());
    tv->deselectRowAtIndexPathAnimated({0, 21}, true);
    EXPECT_FALSE(tv->indexPathForSelectedRow());
}

TEST_F(TableTest, UpdatesAreCheckedAgainstTheDataSource) {
    auto rows = std::make_shared<Rows>();
    rows->rows = {2, 3};
    auto tv = TableView::createWithFrameStyle(Rect(0, 0, 320, 480), TableViewStyle::Grouped);
    tv->setDataSource(rows);
    EXPECT_EQ(tv->rectForSection(1), Rect(0, 18 + 88 + 18, 320, 18 + 132 + 18));
    rows->rows = {2, 3, 1};
    tv->beginUpdates();
    tv->insertSectionsWithRowAnimation({2}, TableViewRowAnimation::Fade);
    tv->endUpdates();
    EXPECT_EQ(tv->numberOfSections(), 3);
    EXPECT_TRUE(tv->cellForRowAtIndexPath({2, 0}));
    rows->rows = {2, 2, 1};
    tv->deleteRowsAtIndexPathsWithRowAnimation({{1, 0}}, TableViewRowAnimation::None);
    EXPECT_EQ(tv->numberOfRowsInSection(1), 2);
    rows->rows = {5, 2, 1};  // claimed nothing
    EXPECT_THROW(tv->deleteSectionsWithRowAnimation({}, TableViewRowAnimation::None), Exception);
}

class ScrollProbe : public Object,
                    public ScrollViewDelegateDidScroll,
                    public ScrollViewDelegateDidEndScrollingAnimation,
                    public ScrollViewDelegateDidEndDecelerating {
public:
    int scrolled = 0, ended = 0, decelerated = 0;
    void scrollViewDidScroll(const ScrollViewRef&) override { ++scrolled; }
    void scrollViewDidEndScrollingAnimation(const ScrollViewRef&) override { ++ended; }
    void scrollViewDidEndDecelerating(const ScrollViewRef&) override { ++decelerated; }
};

TEST_F(TableTest, ScrollAnimationsEndOnTheClock) {
    auto sv = ScrollView::createWithFrame(Rect(0, 0, 100, 100));
    auto p = std::make_shared<ScrollProbe>();
    sv->setDelegate(p);
    sv->setContentSize(Size(300, 100));
    sv->setContentOffsetAnimated(Point(100, 0), true);
    EXPECT_EQ(sv->contentOffset(), Point(100, 0));
    EXPECT_EQ(p->scrolled, 1);
    ts().fastForward(kScrollAnimationDuration / 2);
    sv->setContentOffsetAnimated(Point(200, 0), true);  // the first end is dropped
    ASSERT_TRUE(ts().runUntil([&] { return p->ended == 1; }));
    ts().fastForward(1);
    EXPECT_EQ(p->ended, 1);
    // A paging drag snaps to a page and ends after decelerating.
    sv->setPagingEnabled(true);
    sv->setBounces(false);
    sv->dragByTranslation(Point(140, 0), true);
    ASSERT_TRUE(ts().runUntil([&] { return p->decelerated == 1; }));
    EXPECT_EQ(sv->contentOffset(), Point(100, 0));
}

}  // namespace

namespace {

class Picks : public px::Object,
              public PickerViewDataSource,
              public PickerViewDelegateTitleForRow,
              public PickerViewDelegateDidSelectRow {
public:
    std::vector<long> rows{3, 2};
    std::vector<std::pair<long, long>> picked;
    long numberOfComponentsInPickerView(const PickerViewRef&) override { return static_cast<long>(rows.size()); }
    long pickerViewNumberOfRowsInComponent(const PickerViewRef&, long c) override {
        return rows[static_cast<std::size_t>(c)];
    }
    String pickerViewTitleForRowForComponent(const PickerViewRef&, long r, long c) override {
        return String(std::to_string(c) + "/" + std::to_string(r));
    }
    void pickerViewDidSelectRowInComponent(const PickerViewRef&, long r, long c) override { picked.push_back({r, c}); }
};

TEST(PickerViewTest, SelectionTitlesAndCallbacks) {
    auto picks = std::make_shared<Picks>();
    auto pv = PickerView::create();
    pv->setPickerDelegate(picks);
    pv->setDataSource(picks);
    EXPECT_EQ(pv->numberOfComponents(), 2);
    EXPECT_EQ(pv->titleForRowForComponent(2, 0), String("0/2"));
    pv->selectRowInComponentAnimated(2, 0, true);  // no callback
    EXPECT_TRUE(picks->picked.empty());
    EXPECT_EQ(pv->selectedRowInComponent(0), 2);
    picks->rows = {1, 0};
    pv->reloadAllComponents();
    EXPECT_EQ(pv->selectedRowInComponent(0), 0);   // clamped
    EXPECT_EQ(pv->selectedRowInComponent(1), -1);  // no rows
    EXPECT_FALSE(pv->pickRowInComponent(0, 1));
    EXPECT_TRUE(pv->pickRowInComponent(0, 0));
    EXPECT_EQ(picks->picked, (std::vector<std::pair<long, long>>{{0, 0}}));
}

TEST(TableViewCellTest, StylesHaveTheirLabels) {
    auto plain = TableViewCell::createWithStyleReuseIdentifier(TableViewCellStyle::Default, "a");
    EXPECT_TRUE(plain->textLabel());
    EXPECT_FALSE(plain->detailTextLabel());
    EXPECT_EQ(plain->textLabel()->superview(), plain->contentView());
    auto sub = TableViewCell::createWithStyleReuseIdentifier(TableViewCellStyle::Subtitle, "b");
    sub->textLabel()->setText("招商银行");
    sub->detailTextLabel()->setText("尾号 1234");
    sub->layoutIfNeeded();
    EXPECT_LT(sub->textLabel()->frame().origin.y, sub->detailTextLabel()->frame().origin.y);
    EXPECT_EQ(sub->reuseIdentifier(), String("b"));
}

}  // namespace
