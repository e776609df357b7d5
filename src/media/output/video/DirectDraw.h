#pragma once
// The small drawing and window layer the "directx" video output is written
// against: a display device with a primary surface clipped to a window,
// off-screen surfaces locked with a pitch, unscaled blits and black fills,
// lost surfaces and display mode changes, and per context a window system with
// child windows and a message loop that another thread can end. Two back ends:
// X11 (xcb, MIT-SHM or a plain put) and memory (tests).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace DirectDraw
{

// Result codes keep the values of the classic display API so that log lines
// and support tickets read the same; 0 is success.
using Result = uint32_t;
constexpr Result Ok = 0;
constexpr Result code(uint32_t value)
{
    return 0x88760000u | value;
}
namespace Err
{
constexpr Result Generic = 0x80004005u;
constexpr Result Unsupported = 0x80004001u;
constexpr Result InvalidParams = 0x80070057u;
constexpr Result OutOfMemory = 0x8007000Eu;
constexpr Result NotInitialized = 0x800401F0u;
constexpr Result InvalidObject = code(130);
constexpr Result InvalidRect = code(150);
constexpr Result NoStretchHW = code(310);
constexpr Result SurfaceBusy = code(430);
constexpr Result SurfaceLost = code(450);
constexpr Result WasStillDrawing = code(540);
constexpr Result NoDirectDrawHW = code(563);
constexpr Result NoClipperAttached = code(568);
constexpr Result NoHwnd = code(569);
constexpr Result NotLocked = code(584);
constexpr Result WrongMode = code(587);
constexpr Result UnsupportedMode = code(590);
} // namespace Err

// Symbol name of a result code; empty for success and unknown codes.
const char *errorName(Result result);
// Number of names known (for tests).
int errorNameCount();

using WindowId = uintptr_t;

// Screen or window rectangle, right and bottom excluded.
struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool operator==(const Rect &other) const = default;
};

constexpr uint32_t PixelFormatRGB = 0x40;
struct PixelFormat {
    uint32_t flags = 0;
    uint32_t rgbBitCount = 0;
    uint32_t redMask = 0, greenMask = 0, blueMask = 0;
};

// Lock flags.
constexpr uint32_t LockWait = 0x1;
constexpr uint32_t LockNoSysLock = 0x800;
// Blit flags and effects.
constexpr uint32_t BltAsync = 0x200;
constexpr uint32_t BltColorFill = 0x400;
constexpr uint32_t BltFxNoTearing = 0x8;
// Cooperative level of a windowed output.
constexpr uint32_t CooperativeNormal = 0x8;
// Enumeration of every attached display.
constexpr uint32_t EnumAttachedSecondaryDevices = 0x1;

struct LockedMemory {
    uint8_t *bits = nullptr;
    int32_t pitch = 0;
    int32_t width = 0;
    int32_t height = 0;
};

class Clipper
{
public:
    virtual ~Clipper();
    virtual Result setWindow(WindowId window) = 0;
    virtual WindowId window() const = 0;
};

class Surface
{
public:
    virtual ~Surface();
    // SurfaceLost when the memory or the window behind it is gone.
    virtual Result isLost() = 0;
    virtual Result restore() = 0;
    virtual Result pixelFormat(PixelFormat &format) = 0;
    virtual Result lock(uint32_t flags, LockedMemory &memory) = 0;
    virtual Result unlock() = 0;
    // Copies sourceRect of source unscaled to dest (screen coordinates on a
    // primary surface), or with BltColorFill and no source fills dest.
    virtual Result blt(const Rect &dest, Surface *source, const Rect *sourceRect, uint32_t flags, uint32_t fxFlags,
                       uint32_t fillColour) = 0;
    virtual Result setClipper(const std::shared_ptr<Clipper> &clipper) = 0;
};

class Device
{
public:
    virtual ~Device();
    virtual Result setCooperativeLevel(WindowId window, uint32_t flags) = 0;
    virtual Result caps() = 0;
    virtual Result createPrimarySurface(std::unique_ptr<Surface> &surface) = 0;
    // A plain surface in system memory in the display's pixel format.
    virtual Result createOffscreenSurface(int32_t width, int32_t height, std::unique_ptr<Surface> &surface) = 0;
    virtual Result createClipper(std::shared_ptr<Clipper> &clipper) = 0;
};

// Window style bits of createWindow.
constexpr uint32_t WindowVisible = 0x1;
constexpr uint32_t WindowBlackBackground = 0x2;

// The windows and messages of one window thread, made in that thread.
class WindowSystem
{
public:
    virtual ~WindowSystem();
    // Screen rectangle of a window; false when it does not exist.
    virtual bool windowRect(WindowId window, Rect &rect) = 0;
    // A child at x, y of parent; 0 on failure. Child windows take no input:
    // pointer and key events go on to the parent's owner.
    virtual WindowId createWindow(WindowId parent, int32_t x, int32_t y, int32_t width, int32_t height,
                                  uint32_t style) = 0;
    virtual void showWindow(WindowId window) = 0;
    // wait: the call returns once the window has its new geometry.
    virtual void moveWindow(WindowId window, int32_t x, int32_t y, int32_t width, int32_t height, bool wait) = 0;
    virtual void destroyWindow(WindowId window) = 0;
    // Handles the next message of the thread's windows; false once the quit
    // request has arrived or the window system is gone.
    virtual bool pumpMessage() = 0;
    // Any thread: ends the message loop, whether or not the windows still exist.
    virtual void postQuit() = 0;

    // Reports every display through report(driver, description); false when none can be listed.
    virtual Result enumerateDevices(const std::function<void(const char *, const char *)> &report) = 0;
    virtual Result createDevice(std::unique_ptr<Device> &device) = 0;
};

// What the module loads at initialisation.
class Platform
{
public:
    virtual ~Platform();
    // False (why tells the reason) when this display system is not there.
    virtual bool load(std::string &why) = 0;
    virtual void unload() = 0;
    // Made in the window thread; null when the thread cannot reach the display.
    virtual std::unique_ptr<WindowSystem> openWindowSystem() = 0;
};

} // namespace DirectDraw
