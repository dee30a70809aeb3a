// WAV files named by a profile (the microphone's recording): chunk walking and format checks.
#include <cstdint>
#include <cstdlib>

#include <px/device/AudioCapture.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto wav = px::device::parseWav(px::Data(data, size));
    if (wav) {
        if (wav->samples.length() > size) std::abort();
        if (wav->format.bytesPerFrame() <= 0 || wav->samples.length() % std::size_t(wav->format.bytesPerFrame()) != 0)
            std::abort();
    }
    return 0;
}
