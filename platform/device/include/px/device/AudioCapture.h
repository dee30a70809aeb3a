#pragma once
#include <functional>
#include <memory>
#include <optional>

#include <px/base/Data.h>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/dispatch/Timer.h>
#include <px/system/Device.h>

namespace px::device {

// Linear PCM as a WAV file holds it (little-endian samples, channels interleaved).
struct PcmFormat {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    int bytesPerFrame() const { return channels * (bitsPerSample / 8); }  // one sample of every channel
};

struct WavAudio {
    PcmFormat format;
    Data samples;  // the data chunk
};

// Reads a RIFF/WAVE file of integer PCM (format 1; 8, 16, 24 or 32 bits; 1 to 8 channels;
// at most 64 MiB); nullopt for anything else or a damaged file.
std::optional<WavAudio> parseWav(const Data& bytes);

// One piece of a recording.
struct AudioFrame {
    Data pcm;              // whole sample frames, in the recording's format
    long index = 0;        // 0, 1, 2, ...
    double startTime = 0;  // seconds from the start of the recording
};

// The microphone. The sound it hears is the WAV file the device profile names
// ("microphoneRecording": an absolute path, or one relative to the device folder). Recording
// needs the microphone permission (CaptureAuthorization, MediaType::Audio) and delivers the
// file's samples in frames of `frameDuration` seconds on the main queue as the clock passes
// (mock time in tests): frame k when (k + 1) × duration has passed, so a one-second file takes
// one second. Frames a late run loop missed come together, none is dropped. After the last
// frame, `onFinish` runs once; stop() ends early without it.
class AudioRecorder : public Object {
public:
    using FrameHandler = std::function<void(const AudioFrame& frame)>;
    using FinishHandler = std::function<void()>;

    static std::shared_ptr<AudioRecorder> create(double frameDuration = 0.02);

    // False with an error ("AVFoundationErrorDomain" -11852 without the permission, -11800
    // when no readable recording is named) and nothing delivered; true when recording.
    bool start(FrameHandler onFrame, FinishHandler onFinish, ErrorRef* error = nullptr);
    void stop();
    bool isRecording() const { return timer_ != nullptr; }
    // The format of the recording being made (zero before a start).
    const PcmFormat& format() const { return audio_.format; }
    double frameDuration() const { return frameDuration_; }

    String className() const override { return "AVAudioRecorder"; }
    ~AudioRecorder() override;

protected:
    AudioRecorder() = default;

private:
    void deliverDue();
    double frameDuration_ = 0.02;
    WavAudio audio_;
    std::size_t frameBytes_ = 0;
    long framesTotal_ = 0;
    long next_ = 0;
    double startedAt_ = 0;
    FrameHandler onFrame_;
    FinishHandler onFinish_;
    dispatch::TimerRef timer_;
};

}  // namespace px::device
