#pragma once
// The drawing layer in memory: a BGRA screen, windows as rectangles in a tree,
// surfaces as byte arrays, and switches that make each step fail the way a
// real display can (lost surfaces, a display mode change, a window or a
// device that cannot be made). Tests read the screen back pixel by pixel.

#include "media/output/video/DirectDraw.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace DirectDrawMemory
{

struct WindowInfo {
    DirectDraw::WindowId parent = 0;
    // Relative to the parent (to the screen for a top window).
    DirectDraw::Rect rect;
    uint32_t style = 0;
    bool visible = false;
};

class Display : public DirectDraw::Platform, public std::enable_shared_from_this<Display>
{
public:
    Display(int32_t screenWidth, int32_t screenHeight);
    ~Display() override;

    // --- Platform
    bool load(std::string &why) override;
    void unload() override;
    std::unique_ptr<DirectDraw::WindowSystem> openWindowSystem() override;

    // --- What a test does
    // A visible window standing in for a stream cell's widget.
    DirectDraw::WindowId createTopWindow(const DirectDraw::Rect &screenRect);
    void moveWindow(DirectDraw::WindowId window, const DirectDraw::Rect &rect);
    // Destroys a window and its descendants (a parent re-created by its toolkit).
    void destroyWindow(DirectDraw::WindowId window);
    // Every existing surface reports itself lost; with modeChanged the
    // primary ones can no longer be restored, only made again.
    void loseSurfaces(bool modeChanged);
    void fillScreen(uint32_t bgra);

    // --- What a test reads
    uint32_t pixel(int32_t x, int32_t y) const;
    std::optional<WindowInfo> window(DirectDraw::WindowId window) const;
    std::vector<DirectDraw::WindowId> children(DirectDraw::WindowId parent) const;
    bool screenRectOf(DirectDraw::WindowId window, DirectDraw::Rect &rect) const;
    int windowCount() const;

    // --- Switches and counters; set before use, read after.
    struct Faults {
        bool loads = true;
        bool windowSystem = true;
        // 1 fails the first window of a thread (the main one), 2 the second.
        int failWindowNumber = 0;
        DirectDraw::Result enumerate = DirectDraw::Ok;
        DirectDraw::Result createDevice = DirectDraw::Ok;
        DirectDraw::Result cooperativeLevel = DirectDraw::Ok;
        DirectDraw::Result caps = DirectDraw::Ok;
        DirectDraw::Result primary = DirectDraw::Ok;
        DirectDraw::Result clipper = DirectDraw::Ok;
        DirectDraw::Result offscreen = DirectDraw::Ok;
        DirectDraw::Result pictureBlit = DirectDraw::Ok;
        // Locks asking for LockNoSysLock are refused with InvalidParams.
        bool refuseNoSysLock = false;
        uint32_t bitCount = 32;
        uint32_t pixelFlags = DirectDraw::PixelFormatRGB;
        // Bytes added at the end of every off-screen line.
        int32_t pitchPadding = 48;
    };
    Faults faults;

    struct Counters {
        int primaries = 0;
        int offscreens = 0;
        int pictureBlits = 0;
        int fills = 0;
        int restores = 0;
        int messageLoops = 0;
        std::vector<uint32_t> lockFlags;
    };
    Counters counters() const;
    // Runs inside every picture blit, after the copy, without the display's lock.
    void setBlitHook(std::function<void()> hook);

    // --- For the layer's own objects
    struct SurfaceState;
    std::mutex &mutex() const { return m_mutex; }

private:
    friend class MemoryWindowSystem;
    friend class MemoryDevice;
    friend class MemoryPrimary;
    friend class MemoryOffscreen;

    bool screenRectLocked(DirectDraw::WindowId window, DirectDraw::Rect &rect) const;
    bool visibleRectLocked(DirectDraw::WindowId window, DirectDraw::Rect &rect) const;
    void destroyLocked(DirectDraw::WindowId window);
    DirectDraw::WindowId addWindowLocked(const WindowInfo &info);

    mutable std::mutex m_mutex;
    int32_t m_width, m_height;
    std::vector<uint32_t> m_screen;
    std::map<DirectDraw::WindowId, WindowInfo> m_windows;
    DirectDraw::WindowId m_nextWindow = 0x1000;
    std::vector<std::weak_ptr<SurfaceState>> m_surfaces;
    int m_modeGeneration = 0;
    Counters m_counters;
    std::function<void()> m_blitHook;
};

} // namespace DirectDrawMemory
