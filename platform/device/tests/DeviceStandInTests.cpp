// The phone's interfaces, link address and framework version, the carrier behind outgoing text
// messages, and the microphone playing a WAV file, all from the device profile.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include <px/device/AudioCapture.h>
#include <px/device/DeviceInfo.h>
#include <px/device/Profile.h>
#include <px/device/TextMessageCarrier.h>
#include <px/testing/TestSession.h>

using namespace px;
using namespace px::device;

namespace {

class StandInTest : public px::testing::SessionTest {};

std::vector<std::string> describe(const std::vector<InterfaceAddress>& list) {
    std::vector<std::string> out;
    for (auto& a : list)
        out.push_back(a.name.utf8() + "/" + std::to_string(a.family) + "/" + a.address.utf8() + (a.up ? "" : " down"));
    return out;
}

}  // namespace

TEST_F(StandInTest, InterfacesFollowWiFiAndCellularUnlessTheProfileListsThem) {
    DeviceInfo info;
    const std::vector<std::string> loopback{"lo0/2/127.0.0.1", "lo0/30/::1"};
    const std::string wifi4 = "en0/2/192.168.1.23", wifi6 = "en0/30/fe80::1c8e:4bff:fe2a:9d01",
                      cell = "pdp_ip0/2/10.64.12.34";
    struct Case {
        bool onWiFi;
        Value radio;  // nil: the default (LTE)
        bool sim;
        std::vector<std::string> extra;
    } cases[] = {
        {true, Value(), true, {wifi6, wifi4, cell}},
        {true, Value(""), true, {wifi6, wifi4}},
        {false, Value(), true, {cell}},
        {false, Value(), false, {}},
    };
    for (const Case& c : cases) {
        device()->setProfileValue(kOnWiFi, c.onWiFi);
        device()->setProfileValue(kRadioAccessTechnology, c.radio);
        device()->setProfileValue(kHasSIM, c.sim);
        std::vector<std::string> expected = loopback;
        expected.insert(expected.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(describe(info.interfaceAddresses()), expected) << c.onWiFi << c.sim;
    }
    for (auto& a : info.interfaceAddresses()) EXPECT_EQ(a.loopback, a.name == "lo0");

    device()->setProfileValue(kNetworkInterfaces,
                              Array{Dictionary{{"name", "utun0"}, {"family", 2}, {"address", "10.8.0.2"}},
                                    Dictionary{{"name", "en0"}, {"family", 30}, {"address", "fe80::1"}, {"up", false}},
                                    Dictionary{{"name", "en1"}, {"family", 4}, {"address", "1.2.3.4"}},  // not 2 or 30
                                    Dictionary{{"name", "en2"}, {"family", 2}}});                        // no address
    EXPECT_EQ(describe(info.interfaceAddresses()),
              (std::vector<std::string>{"utun0/2/10.8.0.2", "en0/30/fe80::1 down"}));
}

TEST_F(StandInTest, LinkAddressIsThePhonesPlaceholderUnlessTheProfileGivesOne) {
    DeviceInfo info;
    const uint8_t placeholder[] = {0x02, 0, 0, 0, 0, 0};
    EXPECT_EQ(info.linkAddress("en0"), Data(placeholder, 6));
    EXPECT_TRUE(info.linkAddress("pdp_ip0").isNil());
    device()->setProfileValue(kLinkAddresses, Dictionary{{"en0", "A4:5E:60:c1:02:ff"}, {"pdp_ip0", "a4:5e:60"}});
    const uint8_t given[] = {0xA4, 0x5E, 0x60, 0xC1, 0x02, 0xFF};
    EXPECT_EQ(info.linkAddress("en0"), Data(given, 6));
    EXPECT_TRUE(info.linkAddress("pdp_ip0").isNil());  // malformed
}

TEST_F(StandInTest, FoundationVersionNumberFollowsTheSystemVersion) {
    DeviceInfo info;
    // The platform's published numbers, and where the thresholds 993.0, 1047.25 and 1144.17 fall.
    struct Case {
        const char* system;
        double number;
    } cases[] = {{"6.1.3", 993.00}, {"7.0", 1047.20},   {"7.1.2", 1047.25}, {"8.0", 1140.11},
                 {"8.3", 1144.17},  {"8.4.1", 1144.17}, {"9.0", 1240.1},    {"9.3.2", 1242.12},
                 {"10.0", 1300.0},  {"11.2", 1400.0},   {"5.1.1", 890.10}};
    for (const Case& c : cases) {
        device()->setProfileValue("systemVersion", c.system);
        EXPECT_DOUBLE_EQ(info.foundationVersionNumber(), c.number) << c.system;
    }
    device()->setProfileValue("systemVersion", "6.1");
    EXPECT_FALSE(std::floor(info.foundationVersionNumber()) > 993.0);
    device()->setProfileValue("systemVersion", "8.4");
    EXPECT_TRUE(std::floor(info.foundationVersionNumber()) > 1047.25);
    EXPECT_FALSE(std::floor(info.foundationVersionNumber()) > 1144.17);
    device()->setProfileValue(kFoundationVersionNumber, 1145.0);
    EXPECT_DOUBLE_EQ(info.foundationVersionNumber(), 1145.0);
}

TEST_F(StandInTest, TheCarrierTakesAMessageOnlyWithASimAndASink) {
    std::vector<Dictionary> delivered;
    EXPECT_FALSE(TextMessageCarrier::send({"10690000"}, "no sink yet"));
    TextMessageCarrier::setSink([&](const OutgoingTextMessage& m) { delivered.push_back(m.dictionary()); });
    EXPECT_TRUE(TextMessageCarrier::hasSink());
    device()->setProfileValue(kPhoneNumber, "13912345678");
    EXPECT_TRUE(TextMessageCarrier::send({"10690000", "10691111"}, "REG 1"));
    device()->setProfileValue(kHasSIM, false);
    EXPECT_FALSE(TextMessageCarrier::send({"10690000"}, "REG 2"));
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0]["from"].string(), "13912345678");
    EXPECT_EQ(delivered[0]["recipients"].array().count(), 2u);
    EXPECT_EQ(delivered[0]["recipients"].array()[1].string(), "10691111");
    EXPECT_EQ(delivered[0]["body"].string(), "REG 1");
    relaunch();  // the sink lives for one launch
    EXPECT_FALSE(TextMessageCarrier::hasSink());
}

namespace {

// A WAV file written field by field: 16-bit mono PCM at the given rate.
Data wavFile(const std::vector<int16_t>& samples, int rate, int channels = 1) {
    auto u32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [](std::string& s, uint16_t v) {
        s += char(v & 0xFF);
        s += char(v >> 8);
    };
    std::string data;
    for (int16_t v : samples) u16(data, uint16_t(v));
    std::string out = "RIFF";
    u32(out, uint32_t(4 + 8 + 16 + 8 + 6 + 8 + data.size()));
    out += "WAVE";
    out += "LIST";  // a chunk to skip, odd-sized (one pad byte)
    u32(out, 5);
    out += std::string("INFOx") + '\0';
    out += "fmt ";
    u32(out, 16);
    u16(out, 1);
    u16(out, uint16_t(channels));
    u32(out, uint32_t(rate));
    u32(out, uint32_t(rate * 2 * channels));
    u16(out, uint16_t(2 * channels));
    u16(out, 16);
    out += "data";
    u32(out, uint32_t(data.size()));
    out += data;
    return Data::fromString(out);
}

}  // namespace

TEST(Wav, ReadsIntegerPcmAndRefusesTheRest) {
    std::vector<int16_t> samples{0, 1, -1, 32767, -32768, 258};
    auto wav = parseWav(wavFile(samples, 8000));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->format.sampleRate, 8000);
    EXPECT_EQ(wav->format.channels, 1);
    EXPECT_EQ(wav->format.bitsPerSample, 16);
    const uint8_t expected[] = {0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x80, 0x02, 0x01};
    EXPECT_EQ(wav->samples, Data(expected, sizeof expected));

    std::string good = wavFile(samples, 8000).toStdString();
    const std::size_t fmt = good.find("fmt ");
    auto bent = [&](std::size_t at, char c) {
        std::string s = good;
        s[at] = c;
        return Data::fromString(s);
    };
    for (const Data& bad : {Data(), Data::fromString("RIFF"), Data::fromString(good.substr(0, good.size() - 1)),
                            bent(0, 'X'), bent(8, 'X'), bent(fmt + 8, 3),  // floating-point samples
                            bent(fmt + 10, 0),                             // no channel
                            bent(fmt + 20, 3),                             // block size that does not fit
                            bent(fmt + 22, 12),                            // 12-bit samples
                            bent(good.find("data") + 4, char(0xFF))})      // data longer than the file
        EXPECT_FALSE(parseWav(bad));
}

TEST_F(StandInTest, TheMicrophonePlaysTheProfilesRecordingOnTheClock) {
    std::vector<int16_t> samples;
    for (int i = 0; i < 8000 + 50; ++i) samples.push_back(int16_t(i * 7));  // 1.00625 s at 8 kHz
    Data file = wavFile(samples, 8000);
    {
        std::ofstream out(ts().path("voice.wav").utf8(), std::ios::binary);
        out << file.toStdString();
    }
    auto recorder = AudioRecorder::create(0.02);  // 160 samples a frame
    device()->setProfileValue("microphoneRecording", ts().path("voice.wav"));

    // Without the permission nothing is heard.
    ErrorRef error;
    EXPECT_FALSE(recorder->start([](const AudioFrame&) { FAIL(); }, nullptr, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), -11852);

    device()->setProfileValue(kMicrophoneAuthorization, 3);
    std::vector<AudioFrame> frames;
    std::vector<double> heardAt;
    int finished = 0;
    const double start = Date::now().timeIntervalSince1970();
    ASSERT_TRUE(recorder->start(
        [&](const AudioFrame& f) {
            frames.push_back(f);
            heardAt.push_back(Date::now().timeIntervalSince1970() - start);
        },
        [&] { ++finished; }, &error));
    EXPECT_EQ(recorder->format().sampleRate, 8000);
    fastForward(0.5);
    EXPECT_EQ(frames.size(), 25u);  // half a second: 25 frames of 20 ms
    EXPECT_EQ(finished, 0);
    fastForward(1);
    ASSERT_EQ(frames.size(), 51u);  // 50 whole frames and one of 50 samples
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(recorder->isRecording());
    Data heard;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        EXPECT_EQ(frames[k].index, long(k));
        EXPECT_NEAR(frames[k].startTime, 0.02 * double(k), 1e-9);
        EXPECT_NEAR(heardAt[k], 0.02 * double(k + 1), 1e-4);  // each frame once it has been heard
        heard.appendData(frames[k].pcm);
    }
    EXPECT_EQ(frames.back().pcm.length(), 100u);
    EXPECT_EQ(heard, parseWav(file)->samples);

    // A stop ends it early, without the finish.
    ASSERT_TRUE(recorder->start([&](const AudioFrame& f) { frames.push_back(f); }, [&] { ++finished; }));
    fastForward(0.1);
    recorder->stop();
    fastForward(2);
    EXPECT_EQ(frames.size(), 51u + 5u);
    EXPECT_EQ(finished, 1);

    device()->setProfileValue("microphoneRecording", "missing.wav");
    EXPECT_FALSE(recorder->start([](const AudioFrame&) {}, nullptr, &error));
    EXPECT_EQ(error->code(), -11800);
}
