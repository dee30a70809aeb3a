/*
 * Models camera capture without touching hardware: frames are pushed in from outside and passed on
 * to whatever outputs a running session holds. A frame goes from pushFrameToRunningSessions to
 * each live session's pushFrame and then to each output's deliver, which hands it to a delegate on
 * its queue or keeps it for a still picture. Sessions must be started and have an input before
 * they accept frames. Shared lists are copied under their mutex and used after it is released, so
 * session and registry locks are never held together.
 */
#include <px/ui/Capture.h>

#include <algorithm>

#include <px/ui/Bitmap.h>
#include <px/ui/Make.h>

namespace px::ui {

namespace {

// The process-wide device list with its mutex. Callers share the same device objects, so a setting
// made through one reference shows through the others.
struct Cameras {
    std::mutex mu;
    std::vector<CaptureDeviceRef> devices;
};
Cameras& cameras() {
    static Cameras* c = new Cameras();  // lives for the process, as the cameras do
    return *c;
}

// Guards runningSessions. Never destroyed, so it stays usable for code that still runs while the
// process exits.
std::mutex& runningMutex() {
    static std::mutex* m = new std::mutex();
    return *m;
}
// Holds sessions weakly, so being registered as running does not keep a session alive after its
// owners let go.
std::vector<std::weak_ptr<CaptureSession>>& runningSessions() {
    static auto* v = new std::vector<std::weak_ptr<CaptureSession>>();
    return *v;
}

}  // namespace

// -- CaptureDevice

std::vector<CaptureDeviceRef> CaptureDevice::devicesWithMediaType(device::MediaType type) {
    if (type != device::MediaType::Video) return {};
    auto& c = cameras();
    std::lock_guard<std::mutex> lock(c.mu);
    // The two devices are made on the first request and kept, which gives callers the same objects
    // each time. Back goes in first, and defaultDeviceWithMediaType relies on that order by taking
    // the front of the list.
    if (c.devices.empty()) {
        for (auto pos : {CaptureDevicePosition::Back, CaptureDevicePosition::Front}) {
            auto d = std::shared_ptr<CaptureDevice>(new CaptureDevice());
            d->position_ = pos;
            d->uniqueID_ = pos == CaptureDevicePosition::Back ? "camera.back" : "camera.front";
            if (pos == CaptureDevicePosition::Front) d->hasTorch_ = d->hasFlash_ = false;
            c.devices.push_back(d);
        }
    }
    return c.devices;
}

CaptureDeviceRef CaptureDevice::defaultDeviceWithMediaType(device::MediaType type) {
    auto all = devicesWithMediaType(type);
    return all.empty() ? nullptr : all.front();
}

CaptureDeviceRef CaptureDevice::deviceWithPosition(CaptureDevicePosition position) {
    for (auto& d : devicesWithMediaType(device::MediaType::Video))
        if (d->position() == position) return d;
    return nullptr;
}

device::CaptureAuthorizationStatus CaptureDevice::authorizationStatusForMediaType(device::MediaType type) {
    return device::CaptureAuthorization::status(type);
}

void CaptureDevice::requestAccessForMediaTypeCompletionHandler(device::MediaType type,
                                                               std::function<void(bool)> handler) {
    device::CaptureAuthorization::requestAccess(type, [handler = std::move(handler)](bool granted) {
        // The answer may arrive on another thread, so the handler is posted to the main queue. An
        // empty handler is skipped, but the request itself is still made.
        if (handler) dispatch::Queue::main()->async([handler, granted] { handler(granted); });
    });
}

// Has to succeed before the setters below have any effect: while locked_ is false they return
// without a change and report nothing. On failure the lock flag is left as it was.
bool CaptureDevice::lockForConfiguration(ErrorRef* error) {
    if (lockFails_) {
        if (error) *error = Error::withDescription("AVFoundationErrorDomain", -11817, "Cannot lock the device");
        return false;
    }
    locked_ = true;
    return true;
}

void CaptureDevice::setTorchMode(CaptureTorchMode m) {
    if (locked_ && isTorchModeSupported(m)) torch_ = m;
}

void CaptureDevice::setFlashMode(CaptureFlashMode m) {
    if (locked_ && isFlashModeSupported(m)) flash_ = m;
}

void CaptureDevice::setVideoZoomFactor(double f) {
    // Out-of-range factors are pulled to the nearest limit rather than refused.
    if (locked_) zoom_ = std::clamp(f, minAvailableVideoZoomFactor(), maxZoom_);
}

void CaptureDevice::setActiveVideoMinFrameDuration(double seconds) {
    if (locked_) minFrameDuration_ = seconds < 0 ? 0 : seconds;
}

void CaptureDevice::setActiveVideoMaxFrameDuration(double seconds) {
    if (locked_) maxFrameDuration_ = seconds < 0 ? 0 : seconds;
}

void CaptureDevice::setFocusPointOfInterest(Point p) {
    if (!locked_) return;
    focusPoint_ = p;
    // Choosing a point starts a focus run whatever the focus mode is, while setFocusMode below
    // starts one for modes other than Locked.
    adjustingFocus_ = true;
}

void CaptureDevice::setFocusMode(CaptureFocusMode m) {
    if (!locked_) return;
    focusMode_ = m;
    if (m != CaptureFocusMode::Locked) adjustingFocus_ = true;
}

// -- inputs and frames

CaptureDeviceInputRef CaptureDeviceInput::deviceInputWithDeviceError(const CaptureDeviceRef& device, ErrorRef* error) {
    // A null device and missing camera permission end in the same error. Permission is checked at
    // creation, so access has to be granted before the input is made.
    if (!device || device::CaptureAuthorization::status(device::MediaType::Video) !=
                       device::CaptureAuthorizationStatus::Authorized) {
        if (error) *error = Error::withDescription("AVFoundationErrorDomain", -11852, "Cannot use the camera");
        return nullptr;
    }
    auto in = std::shared_ptr<CaptureDeviceInput>(new CaptureDeviceInput());
    in->device_ = device;
    return in;
}

SampleBufferRef SampleBuffer::create(long width, long height, long bytesPerRow, Data pixels) {
    auto s = std::shared_ptr<SampleBuffer>(new SampleBuffer());
    s->width_ = width;
    s->height_ = height;
    s->bytesPerRow_ = bytesPerRow;
    s->pixels_ = std::move(pixels);
    return s;
}

// Turns an image into a frame by swapping red and blue, since bitmaps hold RGBA and frames carry
// BGRA. Row length is kept, and the alpha byte and premultiplied colour pass through unchanged.
// Gives null for an image without a bitmap.
SampleBufferRef SampleBuffer::createWithImage(const ImageRef& image) {
    if (!image || !image->CGImage()) return nullptr;
    const auto& bm = image->CGImage();
    std::vector<uint8_t> bgra(bm->bytesPerRow() * std::size_t(bm->height()));
    const uint8_t* src = bm->data();
    for (std::size_t i = 0; i + 3 < bgra.size(); i += 4) {
        bgra[i] = src[i + 2];
        bgra[i + 1] = src[i + 1];
        bgra[i + 2] = src[i];
        bgra[i + 3] = src[i + 3];
    }
    return create(bm->width(), bm->height(), long(bm->bytesPerRow()), Data(std::move(bgra)));
}

// -- outputs

CaptureConnectionRef CaptureConnection::create() { return std::shared_ptr<CaptureConnection>(new CaptureConnection()); }

void CaptureConnection::setVideoScaleAndCropFactor(double f) { scale_ = std::clamp(f, 1.0, maxScale_); }

CaptureConnectionRef CaptureOutput::connectionWithMediaType(device::MediaType type) {
    if (type != device::MediaType::Video) return nullptr;
    std::lock_guard<std::mutex> lock(connectionMu_);
    // Made on first request and then kept, so settings on the connection last between calls.
    if (!connection_) connection_ = CaptureConnection::create();
    return connection_;
}

CaptureVideoDataOutputRef CaptureVideoDataOutput::create() {
    return std::shared_ptr<CaptureVideoDataOutput>(new CaptureVideoDataOutput());
}

void CaptureVideoDataOutput::setSampleBufferDelegateQueue(
    const std::shared_ptr<CaptureVideoDataOutputSampleBufferDelegate>& delegate, const dispatch::QueueRef& queue) {
    std::lock_guard<std::mutex> lock(mu_);
    // The delegate is held weakly, so the output does not keep its owner alive. deliver checks
    // whether it still exists.
    delegate_ = delegate;
    queue_ = queue;
}

// Hands a frame to the delegate on its own queue. busy_ is set here and cleared once the delegate
// returns, so with discardLate_ on, a frame that arrives while an earlier one is waiting or being
// handled is dropped. With it off, frames pile up on the queue in order of arrival.
void CaptureVideoDataOutput::deliver(const SampleBufferRef& frame) {
    std::shared_ptr<CaptureVideoDataOutputSampleBufferDelegate> delegate;
    dispatch::QueueRef queue;
    {
        std::lock_guard<std::mutex> lock(mu_);
        delegate = delegate_.lock();
        queue = queue_;
        // Leaving before busy_ is set matters: no block would run to clear it, and later frames
        // would be discarded.
        if (!delegate || !queue) return;
        if (discardLate_ && busy_) return;
        busy_ = true;
    }
    // The block holds strong references to the output, the delegate and the frame, so they outlive
    // the wait on the queue.
    auto self = std::static_pointer_cast<CaptureVideoDataOutput>(shared_from_this());
    queue->async([self, delegate, frame] {
        // Called without mu_ held, so the delegate may replace itself or its queue from inside the
        // callback without a deadlock.
        delegate->captureOutputDidOutputSampleBufferFromConnection(self, frame);
        std::lock_guard<std::mutex> lock(self->mu_);
        self->busy_ = false;
    });
}

CaptureStillImageOutputRef CaptureStillImageOutput::create() {
    return std::shared_ptr<CaptureStillImageOutput>(new CaptureStillImageOutput());
}

void CaptureStillImageOutput::deliver(const SampleBufferRef& frame) {
    std::lock_guard<std::mutex> lock(mu_);
    // Just the newest frame is kept. Stopping the session does not clear it, so a still can be
    // taken afterwards.
    last_ = frame;
}

// Picks the frame at the moment of the call, so frames delivered before the block runs do not
// change the picture. Conversion, JPEG encoding and the handler all run on the main queue, and
// failures reach the handler there too, never before this method has queued its work.
void CaptureStillImageOutput::captureStillImage(std::function<void(const Data&, const ErrorRef&)> handler) {
    SampleBufferRef frame;
    {
        std::lock_guard<std::mutex> lock(mu_);
        frame = last_;
    }
    dispatch::Queue::main()->async([frame, handler = std::move(handler)] {
        if (!handler) return;
        if (!frame || frame->width() <= 0 || frame->height() <= 0) {
            handler(Data(), Error::withDescription("AVFoundationErrorDomain", -11800, "No frame to capture"));
            return;
        }
        auto bm = Bitmap::create(int(frame->width()), int(frame->height()));
        // Bitmap::create refuses sides above 32768, which is reported like a missing frame.
        if (!bm) {
            handler(Data(), Error::withDescription("AVFoundationErrorDomain", -11800, "No frame to capture"));
            return;
        }
        const uint8_t* src = frame->pixels().bytes();
        uint8_t* dst = bm->mutableData();
        for (long y = 0; y < frame->height(); ++y)
            for (long x = 0; x < frame->width(); ++x) {
                // Source rows may be padded, bitmap rows are not. With width 2 and 12 bytes per
                // row, pixel (1, 1) is read at 12 + 4 = 16 and written at (2 + 1) * 4 = 12.
                std::size_t s = std::size_t(y * frame->bytesPerRow() + x * 4);
                // Stops this row when the data is shorter than the stated size. Pixels not reached
                // stay transparent, as Bitmap::create left them.
                if (s + 3 >= frame->pixels().length()) break;
                std::size_t d = std::size_t((y * frame->width() + x) * 4);
                // Frames carry BGRA and the bitmap wants RGBA, so bytes 0 and 2 trade places.
                dst[d] = src[s + 2];
                dst[d + 1] = src[s + 1];
                dst[d + 2] = src[s];
                dst[d + 3] = src[s + 3];
            }
        handler(imageJPEGRepresentation(Image::imageWithCGImage(bm), 0.9), nullptr);
    });
}

// -- session

CaptureSessionRef CaptureSession::create() { return std::shared_ptr<CaptureSession>(new CaptureSession()); }

bool CaptureSession::canAddInput(const CaptureInputRef& input) const {
    std::lock_guard<std::mutex> lock(mu_);
    return input && std::find(inputs_.begin(), inputs_.end(), input) == inputs_.end();
}

void CaptureSession::addInput(const CaptureInputRef& input) {
    // canAddInput locks mu_ itself, and a std::mutex cannot be locked twice by one thread, so the
    // check has to come before the lock here. addOutput follows the same order.
    if (!canAddInput(input)) return;
    std::lock_guard<std::mutex> lock(mu_);
    inputs_.push_back(input);
}

void CaptureSession::removeInput(const CaptureInputRef& input) {
    std::lock_guard<std::mutex> lock(mu_);
    inputs_.erase(std::remove(inputs_.begin(), inputs_.end(), input), inputs_.end());
}

bool CaptureSession::canAddOutput(const CaptureOutputRef& output) const {
    std::lock_guard<std::mutex> lock(mu_);
    return output && std::find(outputs_.begin(), outputs_.end(), output) == outputs_.end();
}

void CaptureSession::addOutput(const CaptureOutputRef& output) {
    if (!canAddOutput(output)) return;
    std::lock_guard<std::mutex> lock(mu_);
    outputs_.push_back(output);
}

void CaptureSession::removeOutput(const CaptureOutputRef& output) {
    std::lock_guard<std::mutex> lock(mu_);
    outputs_.erase(std::remove(outputs_.begin(), outputs_.end(), output), outputs_.end());
}

std::vector<CaptureInputRef> CaptureSession::inputs() const {
    std::lock_guard<std::mutex> lock(mu_);
    return inputs_;
}

std::vector<CaptureOutputRef> CaptureSession::outputs() const {
    std::lock_guard<std::mutex> lock(mu_);
    return outputs_;
}

void CaptureSession::startRunning() {
    {
        std::lock_guard<std::mutex> lock(mu_);
        // A second start returns here, which keeps a running session from being registered twice
        // and getting its frames doubled.
        if (running_) return;
        running_ = true;
    }
    std::lock_guard<std::mutex> lock(runningMutex());
    auto& all = runningSessions();
    // Entries of destroyed sessions are cleared out on each start, so the list does not grow
    // without end.
    all.erase(std::remove_if(all.begin(), all.end(), [](auto& w) { return w.expired(); }), all.end());
    all.push_back(std::static_pointer_cast<CaptureSession>(shared_from_this()));
}

void CaptureSession::stopRunning() {
    {
        std::lock_guard<std::mutex> lock(mu_);
        running_ = false;
    }
    std::lock_guard<std::mutex> lock(runningMutex());
    auto& all = runningSessions();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [this](auto& w) {
                                 auto s = w.lock();
                                 // Drops this session together with entries whose session is
                                 // already gone.
                                 return !s || s.get() == this;
                             }),
              all.end());
}

bool CaptureSession::isRunning() const {
    std::lock_guard<std::mutex> lock(mu_);
    return running_;
}

// Returns false when the frame is null, the session is stopped or it has no input. True means the
// session accepted the frame, even if it has no outputs or an output discards it.
bool CaptureSession::pushFrame(const SampleBufferRef& frame) {
    std::vector<CaptureOutputRef> outs;
    {
        std::lock_guard<std::mutex> lock(mu_);
        if (!frame || !running_ || inputs_.empty()) return false;
        outs = outputs_;
    }
    // Outputs are called on a copy of the list and without mu_, so adding or removing an output
    // meanwhile neither blocks nor disturbs this loop.
    for (auto& o : outs) o->deliver(frame);
    return true;
}

void CaptureSession::pushFrameToRunningSessions(const SampleBufferRef& frame) {
    std::vector<CaptureSessionRef> live;
    {
        std::lock_guard<std::mutex> lock(runningMutex());
        // Strong references keep the sessions alive through the loop below, and pushFrame checks
        // again whether a session is still running.
        for (auto& w : runningSessions())
            if (auto s = w.lock()) live.push_back(s);
    }
    for (auto& s : live) s->pushFrame(frame);
}

std::shared_ptr<CaptureVideoPreviewLayer> CaptureVideoPreviewLayer::layerWithSession(const CaptureSessionRef& session) {
    auto l = make<CaptureVideoPreviewLayer>();
    l->session_ = session;
    return l;
}

}  // namespace px::ui
