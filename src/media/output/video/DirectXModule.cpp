/*
 * Shows BGRA pictures by copying an off-screen surface onto a primary surface that is clipped to a
 * child window. Each context of an initialized module gets a thread that makes the windows, device
 * and primary surface, signals that it is ready, pumps messages and finally releases everything. A
 * frame then passes through prepare, lockPixmap, unlockPixmap and display, in that order. The
 * context mutex keeps drawing, geometry changes and shutdown apart, and the stopping flag turns
 * late frames into skipped ones.
 */
#include "media/output/video/DirectXModule.h"

#include "media/output/video/DirectDrawX11.h"
#include "toolkit/core/Log.h"

#include <algorithm>
#include <cinttypes>
#include <system_error>

using namespace DirectDraw;

namespace
{

// Every failure of the display layer ends with the result code and its name.
#define DD_ERROR_FORMAT " (error 0x%08X: %s)"

// Context addresses in log lines, in hexadecimal digits after "0x".
uintptr_t address(const void *p)
{
    // The PRIXPTR conversions in the log calls expect exactly this integer type, whatever the
    // pointer size.
    return reinterpret_cast<uintptr_t>(p);
}

// The cast is unchecked, so the pointer must come from createContext. Null stays null, and callers
// test for it first.
DirectXModuleContext *directXContext(IVideoOutputModuleContext *context)
{
    return static_cast<DirectXModuleContext *>(context);
}

} // namespace

// --- Picture over a locked surface --------------------------------------------

PicturePixmapDirectX::PicturePixmapDirectX(int32_t width, int32_t height)
    : PicturePixmap(TkImage::PixmapFormat(TkImage::PixmapFormat::BGRA), width, height)
{
    // Until attach() supplies a real pitch, the stride is that of a line without padding.
    m_strides[0] = evenLineSize();
}

PicturePixmapDirectX::~PicturePixmapDirectX() = default;

// An odd width is rounded up to the next even one: 641 + (641 & 1) measures a line of 642 pixels,
// while 640 stays 640.
int32_t PicturePixmapDirectX::evenLineSize() const
{
    return m_format.planeLineSize(0, width() + (width() & 1));
}

// Only plane 0 lives in surface memory, so only its stride is replaced.
int32_t PicturePixmapDirectX::planeStride(int plane) const
{
    return plane == 0 ? m_strides[0] : PicturePixmap::planeStride(plane);
}

// Borrows the locked memory without copying or owning it. The pointer holds until the surface is
// unlocked, and the pitch is in bytes.
void PicturePixmapDirectX::attach(uint8_t *bits, int32_t pitch)
{
    m_planes[0] = bits;
    m_strides[0] = pitch;
}

// Drops the borrowed pointer, so that a pixmap kept for the next frame does not point at memory
// that is no longer locked.
void PicturePixmapDirectX::detach()
{
    m_planes[0] = nullptr;
    m_strides[0] = evenLineSize();
}

// --- Module ---------------------------------------------------------------------

DirectXModulePrivate::~DirectXModulePrivate() = default;

// The flag makes a signal sent before wait() count. Notifying under the lock keeps the waiter,
// which destroys the event soon after, inside wait() until notify_all() has finished.
void DirectXReadyEvent::set()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_set = true;
    m_condition.notify_all();
}

// Must run before the signalling thread starts; later it could wipe out a signal already given and
// leave wait() blocked.
void DirectXReadyEvent::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_set = false;
}

// The predicate covers both spurious wake-ups and a flag that is already set. Waiting does not
// clear the flag.
void DirectXReadyEvent::wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_condition.wait(lock, [this] { return m_set; });
}

DirectXModule::DirectXModule(TkThreading::IModuleThreading *threading)
    : DirectXModule(threading, DirectDrawX11::makePlatform())
{
}

DirectXModule::DirectXModule(TkThreading::IModuleThreading *threading, std::shared_ptr<Platform> platform)
    : IVideoOutputModule("directx", threading), m_platform(std::move(platform))
{
}

DirectXModule::~DirectXModule() = default;

int32_t DirectXModule::kind() const
{
    return DirectXOutput::Kind;
}

// The private data is handed over with setPrivate() only once the platform has loaded; on failure
// it is still owned here and deleted. A null platform counts as a failed load.
bool DirectXModule::onInitialize()
{
    auto *p = new DirectXModulePrivate(this, m_platform);
    std::string why;
    if (!p->platform || !p->platform->load(why)) {
        TkCore::logError("%s", DirectXOutput::LibraryLoadingFailedMessage);
        delete p;
        return false;
    }
    // Lets createContext start threads and tells onDispose that there is a load to undo.
    p->loaded = true;
    TkCore::logInfo("[VideoOutput::DirectX] Module has been correctly initialized");
    setPrivate(p);
    return true;
}

void DirectXModule::onDispose()
{
    TkCore::logInfo("[VideoOutput::DirectX] Disposing module");
    auto *p = static_cast<DirectXModulePrivate *>(modulePrivate());
    // Clearing the flag with the unload keeps one successful load matched by one unload.
    if (p && p->loaded) {
        p->platform->unload();
        p->loaded = false;
    }
    setPrivate(nullptr);
}

bool DirectXModule::supports() const
{
    return true;
}

// Blocks until the window thread has finished its set-up, well or badly. A context is returned
// even after a failure; it has no primary surface then, so prepare() answers false.
IVideoOutputModuleContext *DirectXModule::createContext(Window window, VideoOutputContextOptions *)
{
    auto *p = static_cast<DirectXModulePrivate *>(modulePrivate());
    auto *c = new DirectXModuleContext(this, p, window);
    TkCore::logInfo("[VideoOutput::DirectX] DirectX context created 0x%016" PRIXPTR, address(c));
    if (!p || !p->loaded) {
        // Only an initialized module makes contexts; this one stays without a thread.
        TkCore::logError("[VideoOutput::DirectX] Cannot create event thread");
        return c;
    }
    c->readyEvent = std::make_unique<DirectXReadyEvent>();
    c->readyEvent->reset();
    c->threadAborted = false;
    try {
        // The thread works on the bare context pointer, so the context must outlive it; the
        // destructor ensures this by joining.
        c->thread = std::thread(&directXWindowThread, c);
    } catch (const std::system_error &) {
        TkCore::logError("[VideoOutput::DirectX] Cannot create event thread");
        // The thread member stays non-joinable here, which makes stopWindowThread() return early
        // for this context.
        c->readyEvent.reset();
        return c;
    }
    // The thread fills in the window system, windows and surfaces without a lock during set-up.
    // Returning earlier would let frame calls read them half made.
    c->readyEvent->wait();
    TkCore::logDebug("[VideoOutput::DirectX] Received signal that event thread is ready for context (0x%016" PRIXPTR
                     ")",
                     address(c));
    if (c->threadAborted)
        TkCore::logError("%s", DirectXOutput::ThreadAbortedMessage);
    // The thread does not touch the event after set(), so it can go once the wait is over.
    c->readyEvent.reset();
    return c;
}

TkImage::PixmapFormat DirectXModule::preferredPixmapFormat(IVideoOutputModuleContext *context)
{
    return context ? TkImage::PixmapFormat(TkImage::PixmapFormat::BGRA) : TkImage::PixmapFormat();
}

// Returns a reference, hence the member for the null case: a temporary would be gone before the
// caller read it.
const TkCore::Size &DirectXModule::windowSize(IVideoOutputModuleContext *context)
{
    return context ? directXContext(context)->windowSize : m_noSize;
}

// Takes no foreign pixmap; pictures are written straight into the memory that lockPixmap() lends.
bool DirectXModule::showPixmap(IVideoOutputModuleContext *, TkImage::PicturePixmap *, int32_t)
{
    return false;
}

// --- Context ----------------------------------------------------------------------

DirectXModuleContext::DirectXModuleContext(IVideoOutputModule *module, DirectXModulePrivate *modulePrivate,
                                           IVideoOutputModule::Window window)
    : IVideoOutputModuleContext(module, window), modulePrivate(modulePrivate), parentWindow(window)
{
}

DirectXModuleContext::~DirectXModuleContext()
{
    // Comes first because the running thread still uses the members of this context.
    stopWindowThread();
    TkCore::logInfo("[VideoOutput::DirectX] DirectX context destroyed 0x%016" PRIXPTR, address(this));
    pixmap.reset();
}

void DirectXModuleContext::stopWindowThread()
{
    {
        // Taking the mutex waits for a display() or clear() in progress, and later ones see the
        // flag and skip. The lock must end before the join: the thread takes the same mutex on its
        // way out, and holding it here would deadlock.
        std::lock_guard<std::mutex> lock(contextMutex);
        stopping = true;
    }
    // True when no thread was ever started, and on a second call after the join.
    if (!thread.joinable())
        return;
    TkCore::logDebug("[VideoOutput::DirectX] Notify event thread stop");
    // Without a main window the thread has already ended its set-up and left.
    if (mainWindow.load() && windowSystem)
        windowSystem->postQuit();
    thread.join();
    TkCore::logDebug("[VideoOutput::DirectX] Notify event thread stop done");
    // Released only after the join, since the thread uses a plain pointer to it up to its last
    // step.
    windowSystem.reset();
}

// --- Window thread ------------------------------------------------------------------

bool directXOpenDirectDraw(DirectXModulePrivate *, DirectXModuleContext *context)
{
    WindowSystem *ws = context->windowSystem.get();
    // The device list is only logged, yet a failed enumeration ends the set-up.
    Result r = ws->enumerateDevices([](const char *driver, const char *description) {
        TkCore::logInfo("[VideoOutput::DirectDraw] Detected device '%s': %s", driver, description);
    });
    if (r != Ok) {
        TkCore::logError("[VideoOutput::DirectDraw] Cannot enumerate DirectDraw devices" DD_ERROR_FORMAT, r,
                         errorName(r));
        return false;
    }
    r = ws->createDevice(context->device);
    if (r != Ok || !context->device) {
        TkCore::logError("[VideoOutput::DirectDraw] Cannot create DirectDraw object" DD_ERROR_FORMAT, r, errorName(r));
        context->device.reset();
        return false;
    }
    // Both following steps run even if the first fails, so the log shows each failure; the device
    // is dropped afterwards.
    bool ok = true;
    r = context->device->setCooperativeLevel(0, CooperativeNormal);
    if (r != Ok) {
        TkCore::logError("[VideoOutput::DirectDraw] Cannot set DirectDraw cooperative level" DD_ERROR_FORMAT, r,
                         errorName(r));
        ok = false;
    }
    r = context->device->caps();
    if (r != Ok) {
        TkCore::logError("[VideoOutput::DirectDraw] Cannot get DirectDraw capacity" DD_ERROR_FORMAT, r, errorName(r));
        ok = false;
    }
    // Leaves a device in the context only when every step succeeded, which
    // directXOpenPrimarySurface() relies on.
    if (!ok)
        context->device.reset();
    return ok;
}

bool directXOpenPrimarySurface(DirectXModulePrivate *, DirectXModuleContext *context)
{
    // Runs on the window thread during set-up and again from prepare() when a surface must be made
    // anew. Only the primary surface decides the result; clipper failures are logged and the
    // surface is kept.
    if (!context->device)
        return false;
    Result r = context->device->createPrimarySurface(context->primarySurface);
    if (r != Ok || !context->primarySurface) {
        TkCore::logError("[VideoOutput::DirectDraw] Cannot create DirectDraw primary surface" DD_ERROR_FORMAT, r,
                         errorName(r));
        context->clipper.reset();
        context->primarySurface.reset();
        return false;
    }
    r = context->device->createClipper(context->clipper);
    if (r != Ok || !context->clipper) {
        TkCore::logError("[VideoOutput::DirectDraw] Cannot create DirectDraw clipper" DD_ERROR_FORMAT, r, errorName(r));
    } else {
        r = context->clipper->setWindow(context->videoWindow);
        if (r != Ok)
            TkCore::logError("[VideoOutput::DirectDraw] Cannot attach DirectDraw clipper to the window" DD_ERROR_FORMAT,
                             r, errorName(r));
        r = context->primarySurface->setClipper(context->clipper);
        if (r != Ok)
            TkCore::logError("[VideoOutput::DirectDraw] Cannot attach DirectDraw clipper to surface" DD_ERROR_FORMAT, r,
                             errorName(r));
    }
    // The surface keeps its own reference.
    context->clipper.reset();
    return true;
}

// Set-up, ready signal, message loop and release all run here, so the windows are destroyed by the
// thread that made them. Each failed step falls through to the signal, because createContext is
// waiting for it.
void directXWindowThread(DirectXModuleContext *c)
{
    TkCore::logDebug("[VideoOutput::DirectX] Starting window event thread for context 0x%016" PRIXPTR, address(c));
    DirectXModulePrivate *p = c->modulePrivate;
    c->windowSystem = p->platform->openWindowSystem();
    WindowSystem *ws = c->windowSystem.get();
    bool windowsMade = false;
    if (ws) {
        Rect rect;
        // If the query fails, parentRect keeps its earlier value and the windows take their size
        // from that.
        if (ws->windowRect(c->parentWindow, rect))
            c->parentRect = rect;
        const int32_t width = c->parentRect.width();
        const int32_t height = c->parentRect.height();
        c->mainWindow = ws->createWindow(c->parentWindow, 0, 0, width, height, WindowVisible | WindowBlackBackground);
        if (!c->mainWindow.load()) {
            TkCore::logError("[VideoOutput::DirectX] Error to create the main window");
        } else {
            // A child of the main window with the same size, made without the visible flag;
            // showVideoWindow() reveals it when a frame or a clear arrives.
            c->videoWindow = ws->createWindow(c->mainWindow, 0, 0, width, height, 0);
            c->windowSize = TkCore::Size(width, height);
            if (!c->videoWindow)
                TkCore::logError("[VideoOutput::DirectX] Error to create the video window");
            else
                windowsMade = true;
        }
    } else {
        TkCore::logError("[VideoOutput::DirectX] Error to create the main window");
    }

    bool ready = false;
    if (!windowsMade) {
        // Taking the id and zeroing it in one step means the release code below finds 0 and does
        // not destroy the window twice. stopWindowThread() also sees 0 and posts no quit.
        if (const WindowId main = c->mainWindow.exchange(0))
            ws->destroyWindow(main);
        std::lock_guard<std::mutex> lock(c->contextMutex);
        c->videoWindow = 0;
        TkCore::logError("[VideoOutput::DirectX] Initialization failed");
    } else {
        ws->showWindow(c->mainWindow);
        if (!directXOpenDirectDraw(p, c)) {
            TkCore::logError("[VideoOutput::DirectDraw] Initialization failed");
        } else if (!directXOpenPrimarySurface(p, c)) {
            TkCore::logError("[VideoOutput::DirectDraw] Open display failed");
            c->device.reset();
        } else {
            ready = true;
        }
    }

    // Must be written before the signal, as createContext reads it right after its wait.
    c->threadAborted = !ready;
    TkCore::logDebug("[VideoOutput::DirectX] Event thread is ready for context 0x%016" PRIXPTR, address(c));
    c->readyEvent->set();
    // An aborted set-up skips the loop and goes straight to the release, so the thread ends by
    // itself and the later join does not wait for a quit message.
    if (ready) {
        while (ws->pumpMessage()) {
        }
    }

    // After an aborted set-up frames may still ask; only what exists is written.
    if (c->videoSurface)
        c->videoSurface.reset();
    // Surfaces and clipper go before the device that made them, and the windows they draw into go
    // last.
    if (c->clipper)
        c->clipper.reset();
    if (c->primarySurface)
        c->primarySurface.reset();
    if (c->device)
        c->device.reset();
    if (const WindowId main = c->mainWindow.exchange(0))
        ws->destroyWindow(main);
    {
        // showVideoWindow() reads this id under the same mutex, so it sees either a usable id or
        // 0.
        std::lock_guard<std::mutex> lock(c->contextMutex);
        c->videoWindow = 0;
    }
    TkCore::logInfo("[VideoOutput::DirectX] Stopping window event thread");
}

// --- Frame presentation -------------------------------------------------------------

bool DirectXModule::prepare(IVideoOutputModuleContext *context, const TkCore::Size &size)
{
    // Readies the surfaces for a frame of the given size. It covers three cases: a lost primary
    // surface, an unchanged size, and a first or changed size that needs a new off-screen surface
    // and pixmap.
    if (!context)
        return false;
    DirectXModuleContext *c = directXContext(context);
    bool result = false;
    if (c->primarySurface) {
        result = true;
        if (c->primarySurface->isLost() == Err::SurfaceLost) {
            const Result r = c->primarySurface->restore();
            // A surface made in another display mode cannot be restored, so it is replaced, and
            // the new one gets its clipper in the same call.
            if (r == Err::WrongMode) {
                c->clipper.reset();
                c->primarySurface.reset();
                result = directXOpenPrimarySurface(c->modulePrivate, c);
            } else if (r != Ok) {
                TkCore::logError("[VideoOutput::DirectDraw] Cannot restore surface" DD_ERROR_FORMAT, r, errorName(r));
                result = false;
            }
        }
    }
    // The usual path: the same size reuses the surface. The result can still be false if the
    // primary surface could not be recovered.
    if (c->videoSurface && c->surfaceSize == size)
        return result;
    if (!result)
        return false;
    if (c->videoSurface) {
        TkCore::logInfo("[VideoOutput::DirectDraw] Destroying old video surface");
        // Released before its successor is requested, so the two never take up memory together.
        // The old pixmap may linger, but lockPixmap() tests the surface first.
        c->videoSurface.reset();
    }
    TkCore::logInfo("[VideoOutput::DirectDraw] Creating video surface of size (%dx%d)", size.width, size.height);

    PixelFormat format;
    Result r = c->primarySurface->pixelFormat(format);
    std::unique_ptr<Surface> surface;
    // The chain stops at the first failure. Its second condition is a comma expression that logs
    // the depth and then compares it; the third creates the surface and keeps its result code for
    // the log.
    if (r != Ok || !(format.flags & PixelFormatRGB)) {
        TkCore::logError("[VideoOutput::DirectDraw] Cannot get DirectDraw RGB" DD_ERROR_FORMAT, r, errorName(r));
    } else if (TkCore::logInfo("[VideoOutput::DirectDraw] Create video surface RGB Bit count is %d",
                               int(format.rgbBitCount)),
               format.rgbBitCount != DirectXOutput::RequiredBitCount) {
        // Pictures are written as BGRA whatever the display: a surface of
        // another depth would be overrun and show garbage.
        TkCore::logError("[VideoOutput::DirectDraw] Cannot use a display of %d bits per pixel, pictures have %d",
                         int(format.rgbBitCount), int(DirectXOutput::RequiredBitCount));
    } else if ((r = c->device->createOffscreenSurface(size.width, size.height, surface)) != Ok || !surface) {
        TkCore::logError("[VideoOutput::DirectDraw] Cannot create DirectDraw video surface" DD_ERROR_FORMAT, r,
                         errorName(r));
    } else {
        // Surface, size and pixmap change together; the size test above and the checks in
        // lockPixmap() depend on their agreeing.
        c->videoSurface = std::move(surface);
        c->surfaceSize = size;
        c->pixmap = std::make_unique<PicturePixmapDirectX>(size.width, size.height);
        return result;
    }
    // With no surface left, the next prepare() cannot take the unchanged-size path and tries the
    // creation again.
    c->videoSurface.reset();
    TkCore::logError("%s", DirectXOutput::UnableToCreateSurfaceMessage);
    return false;
}

// Lends the surface memory as a pixmap until unlockPixmap(). After a null return nothing is
// locked, so there is nothing to unlock.
TkImage::PicturePixmap *DirectXModule::lockPixmap(IVideoOutputModuleContext *context)
{
    if (!context)
        return nullptr;
    DirectXModuleContext *c = directXContext(context);
    if (!c->videoSurface || !c->pixmap)
        return nullptr;
    LockedMemory memory;
    Result r = c->videoSurface->lock(LockWait | LockNoSysLock, memory);
    // Retries without the no-system-lock flag for a surface that rejects it.
    if (r == Err::InvalidParams)
        r = c->videoSurface->lock(LockWait, memory);
    if (r == Err::SurfaceLost) {
        // The outcome of the restore is not examined, because the second lock reports whether the
        // surface is usable.
        c->videoSurface->restore();
        r = c->videoSurface->lock(LockWait, memory);
    }
    // Checks that the picture fits before anyone writes to it. A width of 641 needs 641 * 4 = 2564
    // bytes a line, so a pitch of 2624 passes and 2560 does not. The 64-bit product cannot
    // overflow.
    if (r == Ok && (!memory.bits || memory.width < c->pixmap->width() || memory.height < c->pixmap->height() ||
                    int64_t(memory.pitch) < int64_t(c->pixmap->width()) * 4)) {
        // The lock itself succeeded, and the caller, given null, has no reason to undo it.
        c->videoSurface->unlock();
        r = Err::InvalidRect;
    }
    if (r != Ok) {
        TkCore::logError("[VideoOutput::DirectDraw] Cannot lock DirectDraw video surface" DD_ERROR_FORMAT, r,
                         errorName(r));
        return nullptr;
    }
    // Lines are a pitch apart, which may be more than the picture's width.
    c->pixmap->attach(memory.bits, memory.pitch);
    return c->pixmap.get();
}

void DirectXModule::unlockPixmap(IVideoOutputModuleContext *context)
{
    if (!context)
        return;
    DirectXModuleContext *c = directXContext(context);
    if (c->videoSurface)
        c->videoSurface->unlock();
    if (c->pixmap)
        c->pixmap->detach();
}

namespace
{

// Callers hold the context mutex, which guards the window id. The flag is cleared even when there
// is no window to show.
void showVideoWindow(DirectXModuleContext *c)
{
    if (c->videoWindowHidden) {
        if (c->windowSystem && c->videoWindow)
            c->windowSystem->showWindow(c->videoWindow);
        c->videoWindowHidden = false;
    }
}

} // namespace

bool DirectXModule::display(IVideoOutputModuleContext *context, int32_t flags)
{
    if (!context)
        return false;
    DirectXModuleContext *c = directXContext(context);
    // Held through the blits, so the rectangle cannot change in mid-frame and shutdown waits for
    // the copy to end.
    std::lock_guard<std::mutex> lock(c->contextMutex);
    if (c->stopping) {
        TkCore::logWarning("%s", DirectXOutput::SkipFrameMessage);
        // A skipped frame is reported as success; so is one with no surface to draw, below.
        return true;
    }
    showVideoWindow(c);
    if (!c->primarySurface || !c->videoSurface || !c->pixmap)
        return true;
    const Rect &pr = c->parentRect;
    const int32_t W = pr.width(), H = pr.height();
    const int32_t pw = c->pixmap->width(), ph = c->pixmap->height();
    const Rect source{0, 0, pw, ph};
    // Without the Centered flag the margins stay 0: the picture goes to the top left corner and no
    // band is filled.
    int32_t mx = 0, my = 0, rm = 0, bm = 0;
    if (flags & VideoOutputDisplay::Centered) {
        // The right and bottom margins take the odd pixel: a window 801 wide and a picture of 800
        // give mx = 0 and rm = 1. A larger picture gives negative margins: 640 against 801 yields
        // -80 and -81.
        mx = (W - pw) / 2;
        my = (H - ph) / 2;
        rm = W - pw - mx;
        bm = H - ph - my;
    }
    // The picture's blit does not reach the bands around it, so they are painted once after a
    // geometry change, not with every frame.
    if (c->geometryChanged) {
        if (c->windowSize.height > c->surfaceSize.height || c->windowSize.width > c->surfaceSize.width) {
            auto fill = [c](const Rect &r) { c->primarySurface->blt(r, nullptr, nullptr, BltColorFill, 0, 0); };
            // Each band that has pixels: a picture one column narrower than the window (an odd
            // width scaled to the even one below it) leaves that column to the right band alone.
            const int32_t left = std::max(mx, 0), right = std::max(rm, 0);
            if (left > 0)
                fill({pr.left, pr.top, pr.left + left, pr.bottom});
            if (right > 0)
                fill({pr.right - right, pr.top, pr.right, pr.bottom});
            // Top and bottom bands run between the side bands, so no pixel is filled twice. A
            // picture of 800x450 in an 800x600 window has no side bands and two strips of 75 rows.
            if (my > 0)
                fill({pr.left + left, pr.top, pr.right - right, pr.top + my});
            if (bm > 0)
                fill({pr.left + left, pr.bottom - bm, pr.right - right, pr.bottom});
        }
        c->geometryChanged = false;
    }
    // Same size as the source, so nothing is scaled here. The parent's origin is added because the
    // primary surface is addressed in its coordinates: left 50, margin 100 and width 800 span 150
    // to 950.
    const Rect dest{pr.left + mx, pr.top + my, pr.left + mx + pw, pr.top + my + ph};
    const Result r = c->primarySurface->blt(dest, c->videoSurface.get(), &source, BltAsync, BltFxNoTearing, 0);
    if (r != Ok)
        TkCore::logError("[VideoOutput::DirectDraw] Cannot Blt" DD_ERROR_FORMAT, r, errorName(r));
    return true;
}

bool DirectXModule::clear(IVideoOutputModuleContext *context)
{
    if (!context)
        return false;
    DirectXModuleContext *c = directXContext(context);
    std::lock_guard<std::mutex> lock(c->contextMutex);
    if (c->stopping) {
        TkCore::logWarning("%s", DirectXOutput::SkipFrameMessage);
        return true;
    }
    showVideoWindow(c);
    // Covers the whole parent rectangle, picture area included, and leaves the off-screen surface
    // as it is.
    if (c->primarySurface)
        c->primarySurface->blt(c->parentRect, nullptr, nullptr, BltColorFill, 0, 0);
    return true;
}

void DirectXModule::updateGeometry(IVideoOutputModuleContext *context)
{
    if (!context)
        return;
    DirectXModuleContext *c = directXContext(context);
    if (!c->parentWindow)
        return;
    WindowSystem *ws = c->windowSystem.get();
    Rect rect;
    // The comparison includes the position, so a parent that merely moved also counts: display()
    // takes its target coordinates from this rectangle.
    if (ws && ws->windowRect(c->parentWindow, rect) && !(rect == c->parentRect)) {
        std::lock_guard<std::mutex> lock(c->contextMutex);
        c->parentRect = rect;
        if (const WindowId main = c->mainWindow.load()) {
            // Child positions are relative to the parent, hence 0, 0 even though parentRect has an
            // origin of its own.
            ws->moveWindow(main, 0, 0, rect.width(), rect.height(), true);
            Rect mainRect;
            // Reads back the size the window really has, and the video window then follows that
            // size, not the requested one.
            if (ws->windowRect(main, mainRect))
                c->windowSize = TkCore::Size(mainRect.width(), mainRect.height());
            if (c->videoWindow)
                ws->moveWindow(c->videoWindow, 0, 0, c->windowSize.width, c->windowSize.height, false);
        }
    }
    // The earlier lock ended with its block; std::mutex is not recursive, so nesting the two would
    // hang. The flag is set even for an unchanged rectangle, so each call that gets this far has
    // the next drawn frame reconsider its bands.
    std::lock_guard<std::mutex> lock(c->contextMutex);
    c->geometryChanged = true;
}
