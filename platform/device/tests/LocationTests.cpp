#include <gtest/gtest.h>

#include <px/device/Location.h>
#include <px/device/Profile.h>
#include <px/dispatch/Queue.h>
#include <px/testing/TestSession.h>

using namespace px;
using namespace px::device;

namespace {

class Recorder : public Object,
                 public LocationManagerDidUpdateLocations,
                 public LocationManagerDidFailWithError,
                 public LocationManagerDidChangeAuthorizationStatus {
public:
    static std::shared_ptr<Recorder> create() { return std::shared_ptr<Recorder>(new Recorder()); }
    void locationManagerDidUpdateLocations(LocationManager& m, const std::vector<LocationRef>& l) override {
        onMain = onMain && dispatch::isMainThread();
        updates.push_back(l.back());
        if (stopOnUpdate) m.stopUpdatingLocation();
    }
    void locationManagerDidFailWithError(LocationManager&, const ErrorRef& e) override { errors.push_back(e); }
    void locationManagerDidChangeAuthorizationStatus(LocationManager&, LocationAuthorizationStatus s) override {
        statuses.push_back(s);
    }
    std::vector<LocationRef> updates;
    std::vector<ErrorRef> errors;
    std::vector<LocationAuthorizationStatus> statuses;
    bool stopOnUpdate = false;
    bool onMain = true;
};

}  // namespace

class LocationTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        recorder = Recorder::create();
        manager = LocationManager::create();
        manager->setDelegate(recorder);
    }
    std::shared_ptr<Recorder> recorder;
    LocationManagerRef manager;
};

TEST_F(LocationTest, RequestLocationDeliversTheProfileFixLaterOnMain) {
    device()->setProfileValue(kLatitude, 39.9);
    device()->setProfileValue(kLongitude, 116.4);
    device()->setProfileValue(kLocationAge, 10);
    manager->requestLocation();
    EXPECT_TRUE(recorder->updates.empty());  // never inside the call
    ASSERT_TRUE(runUntil([&] { return !recorder->updates.empty(); }));
    auto fix = recorder->updates.front();
    EXPECT_DOUBLE_EQ(fix->latitude(), 39.9);
    EXPECT_DOUBLE_EQ(fix->longitude(), 116.4);
    EXPECT_DOUBLE_EQ(fix->timestamp().timeIntervalSinceNow(), -10);
    EXPECT_TRUE(recorder->onMain);
    EXPECT_EQ(manager->location(), fix);
    fastForward(60);
    EXPECT_EQ(recorder->updates.size(), 1u);  // one answer only
    EXPECT_TRUE(recorder->errors.empty());
}

TEST_F(LocationTest, StopBeforeTheAnswerCancelsIt) {
    manager->startUpdatingLocation();
    EXPECT_TRUE(manager->isUpdatingLocation());
    manager->stopUpdatingLocation();
    fastForward(5);
    EXPECT_TRUE(recorder->updates.empty());
    EXPECT_FALSE(manager->isUpdatingLocation());
    recorder->stopOnUpdate = true;
    manager->startUpdatingLocation();
    ASSERT_TRUE(runUntil([&] { return recorder->updates.size() == 1; }));
    EXPECT_FALSE(manager->isUpdatingLocation());
}

TEST_F(LocationTest, FailuresFromAuthorisationServicesAndProfile) {
    struct Case {
        const char* key;
        Value v;
        long code;
    };
    for (auto c : std::vector<Case>{{kLocationAuthorization, Value(2), kLocationErrorDenied},
                                    {kLocationAuthorization, Value(1), kLocationErrorDenied},
                                    {kLocationServicesEnabled, Value(false), kLocationErrorDenied},
                                    {kLocationError, Value(0), kLocationErrorLocationUnknown},
                                    {kLocationError, Value(2), kLocationErrorNetwork}}) {
        SCOPED_TRACE(c.key);
        device()->setProfileValue(kLocationAuthorization, Value());
        device()->setProfileValue(kLocationServicesEnabled, Value());
        device()->setProfileValue(kLocationError, Value());
        device()->setProfileValue(c.key, c.v);
        recorder->errors.clear();
        auto m = LocationManager::create();
        m->setDelegate(recorder);
        m->requestLocation();
        ASSERT_TRUE(runUntil([&] { return !recorder->errors.empty(); }));
        EXPECT_EQ(recorder->errors[0]->domain(), String(kLocationErrorDomain));
        EXPECT_EQ(recorder->errors[0]->code(), c.code);
        EXPECT_TRUE(recorder->updates.empty());
    }
    device()->setProfileValue(kLocationError, Value());
    device()->setProfileValue(kLocationAuthorization, Value(2));
    EXPECT_FALSE(LocationManager::create()->location());
}

TEST_F(LocationTest, NotDeterminedWaitsForTheAuthorisationAnswer) {
    device()->setProfileValue(kLocationAuthorization, 0);
    EXPECT_EQ(LocationManager::authorizationStatus(), LocationAuthorizationStatus::NotDetermined);
    EXPECT_FALSE(manager->location());
    manager->startUpdatingLocation();
    fastForward(5);
    EXPECT_TRUE(recorder->updates.empty());
    EXPECT_TRUE(recorder->errors.empty());
    manager->requestWhenInUseAuthorization();
    ASSERT_TRUE(runUntil([&] { return !recorder->updates.empty(); }));
    ASSERT_EQ(recorder->statuses.size(), 1u);
    EXPECT_EQ(recorder->statuses[0], LocationAuthorizationStatus::AuthorizedWhenInUse);
    EXPECT_EQ(LocationManager::authorizationStatus(), LocationAuthorizationStatus::AuthorizedWhenInUse);
    manager->requestWhenInUseAuthorization();  // decided: no second answer
    fastForward(5);
    EXPECT_EQ(recorder->statuses.size(), 1u);
}

TEST_F(LocationTest, UserDeniesTheRequest) {
    device()->setProfileValue(kLocationAuthorization, 0);
    device()->setProfileValue(kLocationAuthorizationAnswer, 2);
    manager->requestLocation();
    manager->requestWhenInUseAuthorization();
    ASSERT_TRUE(runUntil([&] { return !recorder->errors.empty(); }));
    EXPECT_EQ(recorder->statuses.at(0), LocationAuthorizationStatus::Denied);
    EXPECT_EQ(recorder->errors[0]->code(), kLocationErrorDenied);
}

TEST_F(LocationTest, LastKnownLocationAndReleasedDelegate) {
    auto known = manager->location();
    ASSERT_TRUE(known);
    EXPECT_NEAR(known->latitude(), 31.230416, 1e-9);
    device()->setProfileValue(kLastKnownLocation, false);
    EXPECT_FALSE(LocationManager::create()->location());
    // A delegate released before the answer is simply not told.
    manager->requestLocation();
    recorder.reset();
    fastForward(1);
    EXPECT_TRUE(manager->location());
    EXPECT_TRUE(manager->location()->description().hasPrefix("<+31.23041600,+121.47370100> +/- 65.00m"));
}
