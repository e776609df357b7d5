#pragma once
// The native video output ("directx", kind 2): every context owns a window
// thread that places a black main window and a hidden video window inside
// the stream cell's native window and opens a display device with a primary
// surface clipped to the video window. Frames are written by the renderer
// into a locked off-screen surface the size of the picture and blitted
// unscaled onto the primary surface, centred with black borders on request.
// The drawing layer is DirectDraw.h: X11 in the program, memory in tests.

#include "media/modules/IVideoOutputModule.h"
#include "media/output/video/DirectDraw.h"
#include "media/types/PicturePixmap.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace DirectXOutput
{
// Module-level and device-level log tags.
inline constexpr const char *LibraryLoadingFailedMessage = "[VideoOutput::DirectDraw] Library loading failed";
inline constexpr const char *ThreadAbortedMessage = "[VideoOutput::DirectX] The event thread have been aborted";
inline constexpr const char *SkipFrameMessage =
    "[VideoOutput::DirectX] Skip frame because the thread is going to shutdown";
inline constexpr const char *UnableToCreateSurfaceMessage = "[VideoOutput::DirectDraw] Unable to create video surface";
// Pictures are always written in four bytes per pixel.
constexpr uint32_t RequiredBitCount = 32;
// Kind compared with the preferred kind of a lookup.
constexpr int32_t Kind = 2;
} // namespace DirectXOutput

// A BGRA picture over the memory of a locked surface; no plane memory of its own.
class PicturePixmapDirectX : public TkImage::PicturePixmap
{
public:
    PicturePixmapDirectX(int32_t width, int32_t height);
    ~PicturePixmapDirectX() override;

    const uint8_t *const *planes() const override { return m_planes; }
    uint8_t **planes() override { return m_planes; }
    const int32_t *strides() const override { return m_strides; }
    int32_t planeStride(int plane) const override;

    // Lines of the locked memory are pitch bytes apart.
    void attach(uint8_t *bits, int32_t pitch);
    void detach();

private:
    int32_t evenLineSize() const;

    uint8_t *m_planes[4] = {};
    int32_t m_strides[4] = {};
};

class DirectXModulePrivate : public IModulePrivate
{
public:
    DirectXModulePrivate(IModule *module, std::shared_ptr<DirectDraw::Platform> platform)
        : IModulePrivate(module), platform(std::move(platform))
    {
    }
    ~DirectXModulePrivate() override;

    std::shared_ptr<DirectDraw::Platform> platform;
    bool loaded = false;
};

// Set once by the window thread when its set-up is over, successful or not.
class DirectXReadyEvent
{
public:
    void set();
    void reset();
    void wait();

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_set = false;
};

class DirectXModuleContext : public IVideoOutputModuleContext
{
public:
    DirectXModuleContext(IVideoOutputModule *module, DirectXModulePrivate *modulePrivate,
                         IVideoOutputModule::Window window);
    ~DirectXModuleContext() override;

    // Sets stopping under contextMutex, ends the window thread and waits for it.
    void stopWindowThread();

    DirectXModulePrivate *modulePrivate;
    TkCore::Size windowSize;
    TkCore::Size surfaceSize;
    bool stopping = false;
    DirectDraw::WindowId parentWindow;
    DirectDraw::Rect parentRect;
    std::atomic<DirectDraw::WindowId> mainWindow{0};
    DirectDraw::WindowId videoWindow = 0;
    bool videoWindowHidden = true;
    bool geometryChanged = true;
    bool threadAborted = false;
    std::thread thread;
    std::unique_ptr<DirectXReadyEvent> readyEvent;
    std::mutex contextMutex;
    // Made by the window thread; kept until the thread has been joined, so
    // that a quit request never reaches a freed window system.
    std::unique_ptr<DirectDraw::WindowSystem> windowSystem;
    std::unique_ptr<DirectDraw::Device> device;
    std::shared_ptr<DirectDraw::Clipper> clipper;
    std::unique_ptr<DirectDraw::Surface> primarySurface;
    std::unique_ptr<DirectDraw::Surface> videoSurface;
    std::unique_ptr<PicturePixmapDirectX> pixmap;
};

class DirectXModule : public IVideoOutputModule
{
public:
    // The X11 display system.
    explicit DirectXModule(TkThreading::IModuleThreading *threading);
    // Another display system (the memory one in tests).
    DirectXModule(TkThreading::IModuleThreading *threading, std::shared_ptr<DirectDraw::Platform> platform);
    ~DirectXModule() override;

    int32_t kind() const override;
    bool onInitialize() override;
    void onDispose() override;
    bool supports() const override;
    IVideoOutputModuleContext *createContext(Window window, VideoOutputContextOptions *options) override;
    TkImage::PixmapFormat preferredPixmapFormat(IVideoOutputModuleContext *context) override;
    const TkCore::Size &windowSize(IVideoOutputModuleContext *context) override;
    void updateGeometry(IVideoOutputModuleContext *context) override;
    bool prepare(IVideoOutputModuleContext *context, const TkCore::Size &size) override;
    TkImage::PicturePixmap *lockPixmap(IVideoOutputModuleContext *context) override;
    void unlockPixmap(IVideoOutputModuleContext *context) override;
    bool display(IVideoOutputModuleContext *context, int32_t flags) override;
    bool showPixmap(IVideoOutputModuleContext *context, TkImage::PicturePixmap *pixmap, int32_t flags) override;
    bool clear(IVideoOutputModuleContext *context) override;

private:
    std::shared_ptr<DirectDraw::Platform> m_platform;
    const TkCore::Size m_noSize;
};

// The window thread's steps, shared with the frame operations.
void directXWindowThread(DirectXModuleContext *context);
bool directXOpenDirectDraw(DirectXModulePrivate *modulePrivate, DirectXModuleContext *context);
bool directXOpenPrimarySurface(DirectXModulePrivate *modulePrivate, DirectXModuleContext *context);
