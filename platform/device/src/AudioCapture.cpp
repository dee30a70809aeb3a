/*
 * Plays a WAV file named by the device profile as if it were live microphone input. start checks
 * the permission, parses the file and cuts the samples into frames of equal duration; a repeating
 * timer then calls deliverDue, which hands over the frames the clock says are due. The finish
 * handler runs only when the last frame has gone out, not on an early stop.
 */
#include <px/device/AudioCapture.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include <px/base/Date.h>
#include <px/device/CaptureAuthorization.h>
#include <px/device/Profile.h>

namespace px::device {

namespace {

constexpr std::size_t kMaximumWavBytes = 64u << 20;
constexpr const char* kProfileRecording = "microphoneRecording";

// Assembles the bytes by hand, low byte first, so neither alignment nor the host's byte order
// matters: 44 AC 00 00 in hex gives 44100.
uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

Data readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Data();
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // tellg gives -1 on failure, so the sign is tested before the cast to an unsigned size.
    if (size < 0 || std::size_t(size) > kMaximumWavBytes) return Data();
    in.seekg(0);
    std::ostringstream ss;
    ss << in.rdbuf();
    return Data::fromString(ss.str());
}

}  // namespace

std::optional<WavAudio> parseWav(const Data& bytes) {
    if (bytes.isNil() || bytes.length() < 12 || bytes.length() > kMaximumWavBytes) return std::nullopt;
    const uint8_t* p = bytes.bytes();
    const std::size_t n = bytes.length();
    if (std::string(reinterpret_cast<const char*>(p), 4) != "RIFF" ||
        std::string(reinterpret_cast<const char*>(p + 8), 4) != "WAVE")
        return std::nullopt;
    std::optional<PcmFormat> format;
    std::size_t pos = 12;
    while (pos + 8 <= n) {
        const std::string id(reinterpret_cast<const char*>(p + pos), 4);
        const std::size_t size = le32(p + pos + 4);
        const std::size_t body = pos + 8;
        // The loop condition guarantees body <= n, so the subtraction cannot wrap; adding size to
        // body instead could overflow where size_t has 32 bits.
        if (size > n - body) return std::nullopt;
        if (id == "fmt ") {
            if (size < 16 || le16(p + body) != 1) return std::nullopt;  // integer PCM only
            PcmFormat f;
            f.channels = le16(p + body + 2);
            f.sampleRate = int(le32(p + body + 4));
            const uint16_t blockAlign = le16(p + body + 12);
            f.bitsPerSample = le16(p + body + 14);
            if (f.channels < 1 || f.channels > 8 || f.sampleRate < 1 || f.sampleRate > 384000) return std::nullopt;
            if (f.bitsPerSample != 8 && f.bitsPerSample != 16 && f.bitsPerSample != 24 && f.bitsPerSample != 32)
                return std::nullopt;
            if (blockAlign != f.bytesPerFrame()) return std::nullopt;
            format = f;
        } else if (id == "data") {
            // The format must come before the data, since the length can only be checked against
            // whole sample frames once it is known. Parsing ends at the first data chunk.
            if (!format || size % std::size_t(format->bytesPerFrame()) != 0) return std::nullopt;
            return WavAudio{*format, Data(p + body, size)};
        }
        pos = body + size + (size & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}

std::shared_ptr<AudioRecorder> AudioRecorder::create(double frameDuration) {
    std::shared_ptr<AudioRecorder> r(new AudioRecorder());
    r->frameDuration_ = frameDuration > 0 ? frameDuration : 0.02;
    return r;
}

AudioRecorder::~AudioRecorder() {
    if (timer_) timer_->invalidate();
}

// Ends a running recording first, without its finish handler, so even a start that fails leaves
// the earlier one stopped.
bool AudioRecorder::start(FrameHandler onFrame, FinishHandler onFinish, ErrorRef* error) {
    stop();
    auto device = currentDevice();
    if (CaptureAuthorization::status(MediaType::Audio, device) != CaptureAuthorizationStatus::Authorized) {
        if (error) *error = Error::withDescription("AVFoundationErrorDomain", -11852, "Cannot use the microphone");
        return false;
    }
    String path = profileValue(device, kProfileRecording).string();
    // A relative path is taken from the device's folder; an absolute one is used as it stands.
    if (!path.isEmpty() && !path.hasPrefix("/") && device) path = device->directoryPath() + "/" + path;
    auto audio = path.isEmpty() ? std::nullopt : parseWav(readFile(path.utf8()));
    if (!audio) {
        if (error) *error = Error::withDescription("AVFoundationErrorDomain", -11800, "No recording to hear");
        return false;
    }
    audio_ = *audio;
    // At least one sample, so that frameBytes_ is not zero in the division below.
    const std::size_t samplesPerFrame =
        std::max<std::size_t>(1, std::size_t(std::llround(double(audio_.format.sampleRate) * frameDuration_)));
    frameBytes_ = samplesPerFrame * std::size_t(audio_.format.bytesPerFrame());
    // Rounds up so a short last frame counts. At 8000 Hz, 16-bit mono and 0.02 s, a frame is 320
    // bytes; 1000 bytes make 4 frames, the last of 40 bytes.
    framesTotal_ = long((audio_.samples.length() + frameBytes_ - 1) / frameBytes_);
    next_ = 0;
    onFrame_ = std::move(onFrame);
    onFinish_ = std::move(onFinish);
    startedAt_ = Date::now().timeIntervalSince1970();
    // The timer holds the recorder weakly, so a running recording does not keep it alive.
    std::weak_ptr<AudioRecorder> weak = self<AudioRecorder>();
    timer_ = dispatch::Timer::scheduled(frameDuration_, true, weak, [weak](const dispatch::TimerRef&) {
        if (auto r = weak.lock()) r->deliverDue();
    });
    return true;
}

void AudioRecorder::deliverDue() {
    const double elapsed = Date::now().timeIntervalSince1970() - startedAt_;
    // Slack for the clock's rounding (a date near 2026 in seconds has steps of about 0.2 µs):
    // a timer fired at k × duration is on time.
    const long due = std::min(framesTotal_, long(std::floor(elapsed / frameDuration_ + 1e-3)));
    // A late tick delivers several frames in a row to catch up. timer_ is tested again each time
    // because a handler that calls stop clears it.
    while (timer_ && next_ < due) {
        const std::size_t from = std::size_t(next_) * frameBytes_;
        const std::size_t length = std::min(frameBytes_, audio_.samples.length() - from);
        AudioFrame frame{Data(audio_.samples.bytes() + from, length), next_, double(next_) * frameDuration_};
        ++next_;
        FrameHandler handler = onFrame_;  // the handler may stop the recording
        if (handler) handler(frame);
    }
    if (timer_ && next_ >= framesTotal_) {
        // Moved out first because stop clears onFinish_. Calling it after stop lets the handler
        // start a new recording without having it torn down here.
        FinishHandler finish = std::move(onFinish_);
        stop();
        if (finish) finish();
    }
}

void AudioRecorder::stop() {
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
    onFrame_ = nullptr;
    onFinish_ = nullptr;
}

}  // namespace px::device
