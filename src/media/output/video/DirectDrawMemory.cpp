/*
 * Simulates a display in memory: a pixel array for the screen, a map of windows and weak
 * references to the state of the surfaces. A window system opened from the Display makes a device,
 * the device makes surfaces and clippers, and a blit to the primary surface copies pixels from an
 * off-screen one into the screen array, cut to the clipper's window. One mutex of the Display
 * guards the screen, windows, surface states and counters; it is not recursive, so methods with
 * Locked in their name expect the caller to hold it. The fault switches are plain fields, some
 * read without the lock, so set them before other threads use the display.
 */
#include "media/output/video/DirectDrawMemory.h"

#include <algorithm>
#include <cstring>

using namespace DirectDraw;

namespace DirectDrawMemory
{

// Owned by the surface object and referred to weakly by the Display, so loseSurfaces can mark a
// surface as lost without keeping it alive. Read and written under the Display's mutex.
struct Display::SurfaceState {
    bool lost = false;
    bool primary = false;
    // The display mode a primary surface was made in. Off-screen surfaces leave it at 0 and do not
    // compare it.
    int modeGeneration = 0;
};

namespace
{

// An empty overlap collapses to zero size instead of a negative one: 0..10 and 20..30 give left 20
// and right 10, which is raised to 20. Callers can then loop or fill over the result without a
// check of their own.
Rect intersect(const Rect &a, const Rect &b)
{
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

} // namespace

class MemoryClipper : public Clipper
{
public:
    // Takes any id, 0 included. With 0 the primary surface does not count as lost, but no window
    // matches it, so a blit succeeds and draws nothing.
    Result setWindow(WindowId window) override
    {
        m_window = window;
        return Ok;
    }
    WindowId window() const override { return m_window; }

private:
    WindowId m_window = 0;
};

class MemoryOffscreen : public Surface
{
public:
    // The pitch may be larger than width * 4. The byte array is sized once from it and not resized
    // later, so the pointer given out by lock stays valid as long as the surface.
    MemoryOffscreen(std::shared_ptr<Display> display, std::shared_ptr<Display::SurfaceState> state, int32_t width,
                    int32_t height, int32_t pitch)
        : m_display(std::move(display)), m_state(std::move(state)), m_width(width), m_height(height), m_pitch(pitch),
          m_bits(size_t(pitch) * size_t(height), 0)
    {
    }
    Result isLost() override
    {
        std::lock_guard<std::mutex> lock(m_display->mutex());
        return m_state->lost ? Err::SurfaceLost : Ok;
    }
    // Succeeds after a mode change too, unlike on the primary surface, and leaves the pixels as
    // they were.
    Result restore() override
    {
        std::lock_guard<std::mutex> lock(m_display->mutex());
        ++m_display->m_counters.restores;
        m_state->lost = false;
        return Ok;
    }
    Result pixelFormat(PixelFormat &) override { return Err::Unsupported; }
    Result lock(uint32_t flags, LockedMemory &memory) override
    {
        std::lock_guard<std::mutex> lock(m_display->mutex());
        // Noted before any check, so a test also sees the flags of refused attempts, such as a
        // lock with LockNoSysLock followed by a retry without it.
        m_display->m_counters.lockFlags.push_back(flags);
        if (m_display->faults.refuseNoSysLock && (flags & LockNoSysLock))
            return Err::InvalidParams;
        if (m_state->lost)
            return Err::SurfaceLost;
        // A second lock fails at once, even with LockWait; nothing here waits for the unlock.
        if (m_locked)
            return Err::SurfaceBusy;
        m_locked = true;
        memory = LockedMemory{m_bits.data(), m_pitch, m_width, m_height};
        return Ok;
    }
    Result unlock() override
    {
        std::lock_guard<std::mutex> lock(m_display->mutex());
        if (!m_locked)
            return Err::NotLocked;
        m_locked = false;
        return Ok;
    }
    Result blt(const Rect &, Surface *, const Rect *, uint32_t, uint32_t, uint32_t) override
    {
        return Err::Unsupported;
    }
    Result setClipper(const std::shared_ptr<Clipper> &) override { return Err::Unsupported; }

    // Checks no bounds and takes no lock: blt has validated the source rectangle and holds the
    // mutex. With a pitch of 448, pixel 2, 1 is at byte 448 + 8 = 456. The memcpy keeps the read
    // valid for any padding, also one that is not a multiple of 4.
    uint32_t pixel(int32_t x, int32_t y) const
    {
        uint32_t value;
        std::memcpy(&value, m_bits.data() + size_t(y) * m_pitch + size_t(x) * 4, 4);
        return value;
    }
    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }

private:
    std::shared_ptr<Display> m_display;
    std::shared_ptr<Display::SurfaceState> m_state;
    int32_t m_width, m_height, m_pitch;
    std::vector<uint8_t> m_bits;
    bool m_locked = false;
};

class MemoryPrimary : public Surface
{
public:
    MemoryPrimary(std::shared_ptr<Display> display, std::shared_ptr<Display::SurfaceState> state)
        : m_display(std::move(display)), m_state(std::move(state))
    {
    }
    // Lost either by the flag loseSurfaces sets or because the clipper's window has left the
    // window map; the second needs no flag and is found on each call.
    Result isLost() override
    {
        std::lock_guard<std::mutex> lock(m_display->mutex());
        return m_state->lost || clipWindowGoneLocked() ? Err::SurfaceLost : Ok;
    }
    Result restore() override
    {
        std::lock_guard<std::mutex> lock(m_display->mutex());
        ++m_display->m_counters.restores;
        // Tested before the mode, so a surface with both problems reports the missing window.
        // Neither failure clears the lost flag.
        if (clipWindowGoneLocked())
            return Err::NoHwnd;
        // A surface made at generation 0 fails here for good once loseSurfaces(true) has raised
        // the display to 1; a primary surface made afterwards starts at 1 and can be restored.
        if (m_state->modeGeneration != m_display->m_modeGeneration)
            return Err::WrongMode;
        m_state->lost = false;
        return Ok;
    }
    // The flags and bit count come from the switches, so a test can present a format the caller
    // has to refuse. The screen array holds 32-bit pixels whatever is reported.
    Result pixelFormat(PixelFormat &format) override
    {
        std::lock_guard<std::mutex> lock(m_display->mutex());
        format = PixelFormat();
        format.flags = m_display->faults.pixelFlags;
        format.rgbBitCount = m_display->faults.bitCount;
        format.redMask = 0xFF0000;
        format.greenMask = 0xFF00;
        format.blueMask = 0xFF;
        return Ok;
    }
    Result lock(uint32_t, LockedMemory &) override { return Err::Unsupported; }
    Result unlock() override { return Err::NotLocked; }
    Result blt(const Rect &dest, Surface *source, const Rect *sourceRect, uint32_t flags, uint32_t,
               uint32_t fillColour) override
    {
        {
            std::lock_guard<std::mutex> lock(m_display->mutex());
            if (m_state->lost || clipWindowGoneLocked())
                return Err::SurfaceLost;
            // Starting from the whole screen keeps the writes below inside m_screen, however far
            // dest reaches outside it.
            Rect clip{0, 0, m_display->m_width, m_display->m_height};
            if (m_clipper) {
                Rect visible;
                // A hidden or unknown window gives an empty clip: the call still counts and
                // returns Ok, but no pixel changes.
                if (!m_display->visibleRectLocked(m_clipper->window(), visible))
                    visible = Rect();
                clip = intersect(clip, visible);
            }
            if (flags & BltColorFill) {
                ++m_display->m_counters.fills;
                // Fills return from inside this block, so the blit hook does not run for them.
                const Rect r = intersect(dest, clip);
                for (int32_t y = r.top; y < r.bottom; ++y)
                    std::fill_n(m_display->m_screen.begin() + size_t(y) * m_display->m_width + r.left, r.width(),
                                fillColour);
                return Ok;
            }
            auto *offscreen = dynamic_cast<MemoryOffscreen *>(source);
            if (!offscreen || !sourceRect)
                return Err::InvalidParams;
            // Compares the rectangles as passed, before clipping, so a picture partly outside the
            // window is not mistaken for a stretched one.
            if (sourceRect->width() != dest.width() || sourceRect->height() != dest.height())
                return Err::NoStretchHW;
            if (sourceRect->left < 0 || sourceRect->top < 0 || sourceRect->right > offscreen->width() ||
                sourceRect->bottom > offscreen->height())
                return Err::InvalidRect;
            // Counted after the argument checks but before the switched-on failure, so a refused
            // picture is in the count and a malformed call is not.
            ++m_display->m_counters.pictureBlits;
            if (m_display->faults.pictureBlit != Ok)
                return m_display->faults.pictureBlit;
            // Clipping cuts the destination alone, and the offset into the source follows from it.
            // With dest.left 100, a clip starting at 120 and sourceRect.left 10, the first pixel
            // drawn comes from source column 10 + 120 - 100 = 30.
            const Rect r = intersect(dest, clip);
            for (int32_t y = r.top; y < r.bottom; ++y)
                for (int32_t x = r.left; x < r.right; ++x)
                    m_display->m_screen[size_t(y) * m_display->m_width + x] =
                        offscreen->pixel(sourceRect->left + x - dest.left, sourceRect->top + y - dest.top);
        }
        std::function<void()> hook;
        {
            // The hook is copied under the lock and called after its release, so it may call the
            // Display's public methods or replace itself without a deadlock.
            std::lock_guard<std::mutex> lock(m_display->mutex());
            hook = m_display->m_blitHook;
        }
        if (hook)
            hook();
        return Ok;
    }
    Result setClipper(const std::shared_ptr<Clipper> &clipper) override
    {
        m_clipper = clipper;
        return Ok;
    }

private:
    // No clipper, or a clipper without a window, does not count as gone; only a non-zero id
    // missing from the map does.
    bool clipWindowGoneLocked() const
    {
        return m_clipper && m_clipper->window() && !m_display->m_windows.count(m_clipper->window());
    }

    std::shared_ptr<Display> m_display;
    std::shared_ptr<Display::SurfaceState> m_state;
    std::shared_ptr<Clipper> m_clipper;
};

class MemoryDevice : public Device
{
public:
    explicit MemoryDevice(std::shared_ptr<Display> display) : m_display(std::move(display)) {}
    Result setCooperativeLevel(WindowId, uint32_t) override { return m_display->faults.cooperativeLevel; }
    Result caps() override { return m_display->faults.caps; }
    Result createPrimarySurface(std::unique_ptr<Surface> &surface) override
    {
        std::lock_guard<std::mutex> lock(m_display->mutex());
        if (m_display->faults.primary != Ok)
            return m_display->faults.primary;
        auto state = std::make_shared<Display::SurfaceState>();
        state->primary = true;
        // Ties the surface to the present mode; restore compares this number later.
        state->modeGeneration = m_display->m_modeGeneration;
        m_display->m_surfaces.push_back(state);
        ++m_display->m_counters.primaries;
        surface = std::make_unique<MemoryPrimary>(m_display, state);
        return Ok;
    }
    Result createOffscreenSurface(int32_t width, int32_t height, std::unique_ptr<Surface> &surface) override
    {
        std::lock_guard<std::mutex> lock(m_display->mutex());
        if (m_display->faults.offscreen != Ok)
            return m_display->faults.offscreen;
        // The upper limit also keeps width * 4 plus a moderate padding well inside 32 bits.
        if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
            return Err::InvalidParams;
        auto state = std::make_shared<Display::SurfaceState>();
        m_display->m_surfaces.push_back(state);
        ++m_display->m_counters.offscreens;
        // With the default padding of 48, a surface 100 pixels wide gets a pitch of 448, so code
        // that steps by width * 4 instead of the pitch produces a visibly skewed picture.
        surface = std::make_unique<MemoryOffscreen>(m_display, state, width, height,
                                                    width * 4 + m_display->faults.pitchPadding);
        return Ok;
    }
    Result createClipper(std::shared_ptr<Clipper> &clipper) override
    {
        if (m_display->faults.clipper != Ok)
            return m_display->faults.clipper;
        clipper = std::make_shared<MemoryClipper>();
        return Ok;
    }

private:
    std::shared_ptr<Display> m_display;
};

class MemoryWindowSystem : public WindowSystem
{
public:
    explicit MemoryWindowSystem(std::shared_ptr<Display> display) : m_display(std::move(display)) {}

    bool windowRect(WindowId window, Rect &rect) override { return m_display->screenRectOf(window, rect); }
    WindowId createWindow(WindowId parent, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t style) override
    {
        std::lock_guard<std::mutex> lock(m_display->mutex());
        // Counts attempts, failed ones included, from 1 for each window system. The default
        // failWindowNumber of 0 therefore matches none.
        ++m_made;
        if (m_display->faults.failWindowNumber == m_made || !m_display->m_windows.count(parent))
            return 0;
        WindowInfo info;
        info.parent = parent;
        info.rect = Rect{x, y, x + width, y + height};
        info.style = style;
        info.visible = (style & WindowVisible) != 0;
        return m_display->addWindowLocked(info);
    }
    void showWindow(WindowId window) override
    {
        std::lock_guard<std::mutex> lock(m_display->mutex());
        auto it = m_display->m_windows.find(window);
        if (it != m_display->m_windows.end())
            it->second.visible = true;
    }
    // The wait argument needs no handling, since the new rectangle is in place when the call
    // returns.
    void moveWindow(WindowId window, int32_t x, int32_t y, int32_t width, int32_t height, bool) override
    {
        m_display->moveWindow(window, Rect{x, y, x + width, y + height});
    }
    void destroyWindow(WindowId window) override { m_display->destroyWindow(window); }
    // Handles no messages: it blocks until postQuit and then returns false. The first call adds
    // one to messageLoops, which lets a test see that the thread has reached its loop.
    bool pumpMessage() override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_counted) {
            m_counted = true;
            // The display's mutex is taken while m_mutex is held. Code that ever needs both must
            // keep this order or risk a deadlock.
            std::lock_guard<std::mutex> displayLock(m_display->mutex());
            ++m_display->m_counters.messageLoops;
        }
        // The condition is tested before sleeping, so a quit posted before the loop began is not
        // missed. The flag is not reset, and later calls return false at once.
        m_condition.wait(lock, [this] { return m_quit; });
        return false;
    }
    void postQuit() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        m_condition.notify_all();
    }
    Result enumerateDevices(const std::function<void(const char *, const char *)> &report) override
    {
        if (m_display->faults.enumerate != Ok)
            return m_display->faults.enumerate;
        report("memory", "screen in memory");
        return Ok;
    }
    Result createDevice(std::unique_ptr<Device> &device) override
    {
        if (m_display->faults.createDevice != Ok)
            return m_display->faults.createDevice;
        device = std::make_unique<MemoryDevice>(m_display);
        return Ok;
    }

private:
    std::shared_ptr<Display> m_display;
    int m_made = 0;
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_quit = false;
    bool m_counted = false;
};

// The starting grey differs from a black fill and from the 0 that pixel gives outside the screen,
// so untouched areas can be recognised.
Display::Display(int32_t screenWidth, int32_t screenHeight)
    : m_width(screenWidth), m_height(screenHeight), m_screen(size_t(screenWidth) * size_t(screenHeight), 0xFF808080u)
{
}

Display::~Display() = default;

bool Display::load(std::string &why)
{
    if (!faults.loads)
        why = "The memory display is switched off";
    return faults.loads;
}

void Display::unload() {}

std::unique_ptr<WindowSystem> Display::openWindowSystem()
{
    if (!faults.windowSystem)
        return nullptr;
    // Requires the Display to be owned by a shared_ptr; otherwise shared_from_this throws. The
    // window system then shares that ownership.
    return std::make_unique<MemoryWindowSystem>(shared_from_this());
}

// Ids rise and are not reused, so a stale id cannot reach a newer window, and 0 stays free to mean
// no window.
WindowId Display::addWindowLocked(const WindowInfo &info)
{
    const WindowId id = m_nextWindow++;
    m_windows[id] = info;
    return id;
}

WindowId Display::createTopWindow(const Rect &screenRect)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    WindowInfo info;
    info.rect = screenRect;
    info.visible = true;
    return addWindowLocked(info);
}

// Children keep their rectangles, which are relative to the parent, and so move along with it.
void Display::moveWindow(WindowId window, const Rect &rect)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_windows.find(window);
    if (it != m_windows.end())
        it->second.rect = rect;
}

void Display::destroyLocked(WindowId window)
{
    // The ids are gathered first because the recursion erases from the map, which must not happen
    // under a running iteration.
    std::vector<WindowId> kids;
    for (const auto &[id, info] : m_windows)
        if (info.parent == window)
            kids.push_back(id);
    for (WindowId kid : kids)
        destroyLocked(kid);
    m_windows.erase(window);
}

void Display::destroyWindow(WindowId window)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    destroyLocked(window);
}

// Sets the flag on off-screen and primary surfaces alike. The raised generation is what later
// separates a primary that can be restored from one that must be made again; states whose surface
// has gone are skipped.
void Display::loseSurfaces(bool modeChanged)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (modeChanged)
        ++m_modeGeneration;
    for (auto &weak : m_surfaces)
        if (auto state = weak.lock())
            state->lost = true;
}

void Display::fillScreen(uint32_t bgra)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::fill(m_screen.begin(), m_screen.end(), bgra);
}

uint32_t Display::pixel(int32_t x, int32_t y) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_screen[size_t(y) * m_width + x];
}

// Returns a copy, so the result stays usable after the lock is released but does not follow later
// changes.
std::optional<WindowInfo> Display::window(WindowId window) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_windows.find(window);
    if (it == m_windows.end())
        return std::nullopt;
    return it->second;
}

std::vector<WindowId> Display::children(WindowId parent) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<WindowId> kids;
    for (const auto &[id, info] : m_windows)
        if (info.parent == parent)
            kids.push_back(id);
    return kids;
}

int Display::windowCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_windows.size());
}

// Adds the origin of each ancestor in turn. A child at 10, 20 sized 100 x 50 in a top window at
// 300, 200 gives 310, 220, 410, 270. False for a missing window or ancestor; in the latter case
// rect has already been changed.
bool Display::screenRectLocked(WindowId window, Rect &rect) const
{
    auto it = m_windows.find(window);
    if (it == m_windows.end())
        return false;
    rect = it->second.rect;
    WindowId parent = it->second.parent;
    while (parent) {
        auto p = m_windows.find(parent);
        if (p == m_windows.end())
            return false;
        rect.left += p->second.rect.left;
        rect.right += p->second.rect.left;
        rect.top += p->second.rect.top;
        rect.bottom += p->second.rect.top;
        parent = p->second.parent;
    }
    return true;
}

bool Display::screenRectOf(WindowId window, Rect &rect) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return screenRectLocked(window, rect);
}

bool Display::visibleRectLocked(WindowId window, Rect &rect) const
{
    // The part of the window inside every visible ancestor; nothing when any is hidden.
    if (!screenRectLocked(window, rect))
        return false;
    // Starts at the window itself so that its own visible flag counts too, then climbs until the
    // parent is 0.
    for (WindowId w = window; w;) {
        auto it = m_windows.find(w);
        if (it == m_windows.end() || !it->second.visible)
            return false;
        Rect outer;
        screenRectLocked(w, outer);
        // A child spanning 310..410 in a parent spanning 300..380 is cut to 310..380, and further
        // ancestors can only shrink it more.
        rect = intersect(rect, outer);
        w = it->second.parent;
    }
    return true;
}

Display::Counters Display::counters() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_counters;
}

void Display::setBlitHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_blitHook = std::move(hook);
}

} // namespace DirectDrawMemory
