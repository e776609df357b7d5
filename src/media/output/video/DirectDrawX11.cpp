/*
 * Carries out the drawing layer on an X server through xcb. The platform opens one connection per
 * window system, which makes windows and reads their events until it is told to quit; each device
 * it creates opens another connection for drawing. A picture travels from an off-screen buffer,
 * shared with the server where attaching works and sent as plain data otherwise, to the window
 * named by the primary surface's clipper. All connections of a window system share one record of
 * destroyed windows, through which drawing learns that its target has gone. Some replies are left
 * outstanding on purpose: a buffer's next lock collects the one for its last picture, and the next
 * blit the one for the window's position.
 */
#include "media/output/video/DirectDrawX11.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

using namespace DirectDraw;

namespace DirectDrawX11
{

namespace
{

// Windows of a context that the server has destroyed (with a parent the
// toolkit re-created), seen by either connection of the context.
class DestroyedWindows
{
public:
    // Called by the window thread on a destroy event and by a drawing thread when a window no
    // longer answers, hence the lock. Adding the same window twice does no harm, and entries stay
    // for as long as the record lives.
    void add(xcb_window_t window)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_windows.insert(window);
    }
    bool contains(xcb_window_t window)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_windows.count(window) != 0;
    }

private:
    std::mutex m_mutex;
    std::set<xcb_window_t> m_windows;
};

// A connection to the display. Each context has two: the window thread's,
// which owns the windows and reads their events, and the drawing one of its
// device, on which frame threads wait for their replies without waking the
// window thread.
class Connection
{
public:
    // Takes over the connection, which the destructor closes. Devices and surfaces hold this
    // object through shared pointers, so the connection outlasts the requests their destructors
    // still send.
    Connection(xcb_connection_t *connection, xcb_screen_t *screen, bool sharedMemory,
               std::shared_ptr<DestroyedWindows> destroyed)
        : conn(connection), screen(screen), sharedMemory(sharedMemory), destroyed(std::move(destroyed))
    {
        // xcb gives the limit in units of 4 bytes: 65535 units are 262140 bytes. The
        // multiplication is done in 64 bits because a large limit could overflow 32, and the
        // result is capped at 16 MiB.
        const uint32_t longest = xcb_get_maximum_request_length(conn);
        maxRequestBytes = std::min<uint64_t>(uint64_t(longest) * 4, 16u << 20);
    }
    ~Connection() { xcb_disconnect(conn); }

    void markDestroyed(xcb_window_t window) { destroyed->add(window); }
    bool isDestroyed(xcb_window_t window) { return destroyed->contains(window); }

    // Waits until the server has handled every request sent so far.
    void sync() { free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr)); }

    // Errors of drawing requests on windows that are gone land in the event
    // queue; nobody else reads this connection's events.
    void dropQueuedEvents()
    {
        // Takes what earlier reads have already queued and does not read from the socket, so it
        // costs no system call per lock.
        while (xcb_generic_event_t *event = xcb_poll_for_queued_event(conn))
            free(event);
    }

    // Depth and storage size differ: pixels of depth 24 are commonly stored in 32 bits. Returns 0
    // when the server lists no format for the depth.
    uint32_t bitsPerPixel(uint8_t depth) const
    {
        const xcb_setup_t *setup = xcb_get_setup(conn);
        xcb_format_iterator_t it = xcb_setup_pixmap_formats_iterator(setup);
        for (; it.rem; xcb_format_next(&it))
            if (it.data->depth == depth)
                return it.data->bits_per_pixel;
        return 0;
    }

    xcb_connection_t *conn;
    xcb_screen_t *screen;
    // Says that shared memory may be tried; attaching can still fail for a single surface, which
    // then uses plain memory.
    bool sharedMemory;
    uint64_t maxRequestBytes = 0;
    std::shared_ptr<DestroyedWindows> destroyed;
};

// Opens a connection to display (null: DISPLAY); null when it cannot.
std::shared_ptr<Connection> connectTo(const char *display, bool wantSharedMemory,
                                      std::shared_ptr<DestroyedWindows> destroyed)
{
    int screenNumber = 0;
    xcb_connection_t *conn = xcb_connect(display, &screenNumber);
    // xcb_connect returns an object even on failure, and that object has to be released with
    // xcb_disconnect as well.
    if (xcb_connection_has_error(conn)) {
        xcb_disconnect(conn);
        return nullptr;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn));
    // The screen number comes from the display name, so a name ending in .1 steps once past the
    // first screen. Running out of screens counts as a failed connection.
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        xcb_disconnect(conn);
        return nullptr;
    }
    bool shm = false;
    if (wantSharedMemory) {
        // The reply belongs to xcb's cache and must not be freed. It tells only that the server
        // knows the extension, not that it can reach this machine's memory.
        const xcb_query_extension_reply_t *extension = xcb_get_extension_data(conn, &xcb_shm_id);
        shm = extension && extension->present;
    }
    return std::make_shared<Connection>(conn, it.data, shm, std::move(destroyed));
}

using ConnectionPtr = std::shared_ptr<Connection>;

class ClipperX11 : public Clipper
{
public:
    // The window is stored even when it is 0, so a failed call also removes the previous one.
    Result setWindow(WindowId window) override
    {
        m_window = window;
        return window ? Ok : Err::NoHwnd;
    }
    WindowId window() const override { return m_window; }

private:
    WindowId m_window = 0;
};

class OffscreenX11 : public Surface
{
public:
    OffscreenX11(ConnectionPtr connection, int32_t width, int32_t height)
        : m_c(std::move(connection)), m_width(width), m_height(height)
    {
        // Rounds the line length up to a multiple of PitchAlignment: with an alignment of 16, for
        // instance, 5 pixels or 20 bytes would take 32. The pitch has to stay a multiple of 4,
        // because put passes it to the server as a count of whole pixels.
        m_pitch = (width * 4 + PitchAlignment - 1) / PitchAlignment * PitchAlignment;
    }
    ~OffscreenX11() override
    {
        // The server may still be reading the buffer, so the memory must not be released before it
        // has answered.
        waitForServer();
        if (m_segment) {
            xcb_shm_detach(m_c->conn, m_segment);
            xcb_flush(m_c->conn);
        }
        if (m_shared)
            shmdt(m_bits);
        else
            std::free(m_bits);
    }

    // Must succeed before the surface is locked or drawn. Shared memory is tried first, and a
    // failure at any step of it falls through to ordinary memory; false means that neither could
    // be had. The destructor copes with a surface for which this failed.
    bool allocate()
    {
        const size_t bytes = size_t(m_pitch) * size_t(m_height);
        if (m_c->sharedMemory) {
            const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
            if (id >= 0) {
                void *address = shmat(id, nullptr, 0);
                if (address != reinterpret_cast<void *>(-1)) {
                    // The checked request waits for the server's verdict, so a server that cannot
                    // reach the segment, such as one on another machine, is found here and not at
                    // the first picture. The final 1 gives the server read-only access.
                    const xcb_shm_seg_t segment = xcb_generate_id(m_c->conn);
                    xcb_generic_error_t *error =
                        xcb_request_check(m_c->conn, xcb_shm_attach_checked(m_c->conn, segment, id, 1));
                    if (!error) {
                        m_segment = segment;
                        m_bits = static_cast<uint8_t *>(address);
                        m_shared = true;
                    } else {
                        free(error);
                        shmdt(address);
                    }
                }
                // Freed once both sides have detached.
                shmctl(id, IPC_RMID, nullptr);
            }
        }
        // Zeroed like a new shared segment, so both kinds of buffer start with the same content.
        if (!m_bits)
            m_bits = static_cast<uint8_t *>(std::calloc(1, bytes));
        return m_bits != nullptr;
    }

    // The buffer is this process's own memory and cannot be lost; a vanished window is reported by
    // the primary surface.
    Result isLost() override { return Ok; }
    Result restore() override { return Ok; }
    Result pixelFormat(PixelFormat &) override { return Err::Unsupported; }
    // The flags are ignored: the call waits for the server whether or not LockWait is given, and
    // fails with SurfaceBusy only when the surface is already locked.
    Result lock(uint32_t, LockedMemory &memory) override
    {
        if (m_locked)
            return Err::SurfaceBusy;
        // The server may still be reading the last picture from shared memory.
        waitForServer();
        // Comes after the wait, since reading that reply has also brought the errors of the last
        // picture into the queue.
        m_c->dropQueuedEvents();
        m_locked = true;
        memory = LockedMemory{m_bits, m_pitch, m_width, m_height};
        return Ok;
    }
    Result unlock() override
    {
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

    // Draws source at x, y of window.
    void put(xcb_window_t window, xcb_gcontext_t gc, uint8_t depth, const Rect &source, int32_t x, int32_t y)
    {
        xcb_connection_t *conn = m_c->conn;
        // The server gets the full buffer width and the source offset and picks the rectangle
        // itself, so no lines are packed. No completion event is requested; the reply asked for at
        // the end of this method takes its place.
        if (m_segment) {
            xcb_shm_put_image(conn, window, gc, uint16_t(m_pitch / 4), uint16_t(m_height), int16_t(source.left),
                              int16_t(source.top), uint16_t(source.width()), uint16_t(source.height()), int16_t(x),
                              int16_t(y), depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, m_segment, 0);
        } else {
            const uint32_t line = uint32_t(source.width()) * 4;
            // Leaves 64 bytes for the request header. With a limit of 262140 bytes and lines of
            // 1920 * 4 = 7680, 34 rows fit, so 1080 rows take 32 requests. The division relies on
            // a non-empty source, which blt has checked.
            const uint32_t rowsPerRequest = std::max<uint32_t>(1, uint32_t((m_c->maxRequestBytes - 64) / line));
            std::vector<uint8_t> packed;
            for (int32_t row = 0; row < source.height(); row += int32_t(rowsPerRequest)) {
                const int32_t rows = std::min<int32_t>(int32_t(rowsPerRequest), source.height() - row);
                const uint8_t *first = m_bits + size_t(source.top + row) * m_pitch + size_t(source.left) * 4;
                const uint8_t *data = first;
                // A plain image request has no pitch, so its lines must follow each other without
                // gaps. A source as wide as the pitch is sent straight from the buffer.
                if (uint32_t(m_pitch) != line) {
                    packed.resize(size_t(rows) * line);
                    for (int32_t r = 0; r < rows; ++r)
                        std::memcpy(packed.data() + size_t(r) * line, first + size_t(r) * m_pitch, line);
                    data = packed.data();
                }
                // The data has been copied or written out when this returns, so packed can be
                // reused for the next rows.
                xcb_put_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, uint16_t(source.width()), uint16_t(rows),
                              int16_t(x), int16_t(y + row), 0, depth, uint32_t(rows) * line, data);
            }
        }
        // Answered once the server has drawn the picture; the next lock waits for it.
        m_pending = xcb_get_input_focus(conn);
        m_hasPending = true;
        // Nothing here waits for a reply, so without the flush the picture could stay in xcb's
        // output buffer.
        xcb_flush(conn);
    }

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }

private:
    // A reply can be collected once only, so the flag is cleared with it and further calls return
    // at once. On a broken connection the reply is null, which free accepts.
    void waitForServer()
    {
        if (m_hasPending) {
            free(xcb_get_input_focus_reply(m_c->conn, m_pending, nullptr));
            m_hasPending = false;
        }
    }

    ConnectionPtr m_c;
    int32_t m_width, m_height, m_pitch;
    uint8_t *m_bits = nullptr;
    bool m_shared = false;
    // 0 while the server has no segment attached; put chooses its way of sending by this.
    xcb_shm_seg_t m_segment = 0;
    bool m_locked = false;
    xcb_get_input_focus_cookie_t m_pending{};
    bool m_hasPending = false;
};

class PrimaryX11 : public Surface
{
public:
    explicit PrimaryX11(ConnectionPtr connection) : m_c(std::move(connection)) {}
    ~PrimaryX11() override
    {
        // Tells xcb to drop a position reply that no blit will collect; it would otherwise be kept
        // until the connection closes.
        discardOrigin();
        if (m_gc) {
            xcb_free_gc(m_c->conn, m_gc);
            xcb_flush(m_c->conn);
        }
    }

    // A lookup in the shared record without asking the server. It turns to SurfaceLost once the
    // window thread has seen the destroy event or a blit has found the window missing.
    Result isLost() override
    {
        const xcb_window_t window = clipWindow();
        return window && m_c->isDestroyed(window) ? Err::SurfaceLost : Ok;
    }
    // A destroyed window cannot be brought back, so this keeps failing until the clipper names a
    // window that still exists.
    Result restore() override { return isLost() == Ok ? Ok : Err::NoHwnd; }
    // The bit count follows the depth of the clipper's window, or of the root window before one is
    // known, while the masks come from the root visual. If that visual is not true colour, the
    // flags and masks stay 0.
    Result pixelFormat(PixelFormat &format) override
    {
        const xcb_screen_t *screen = m_c->screen;
        const uint8_t depth = m_depth ? m_depth : screen->root_depth;
        format = PixelFormat();
        format.rgbBitCount = m_c->bitsPerPixel(depth);
        for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
            for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->visual_id == screen->root_visual && v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR) {
                    format.flags = PixelFormatRGB;
                    format.redMask = v.data->red_mask;
                    format.greenMask = v.data->green_mask;
                    format.blueMask = v.data->blue_mask;
                }
            }
        }
        return Ok;
    }
    Result lock(uint32_t, LockedMemory &) override { return Err::Unsupported; }
    Result unlock() override { return Err::NotLocked; }
    Result blt(const Rect &dest, Surface *source, const Rect *sourceRect, uint32_t flags, uint32_t,
               uint32_t fillColour) override
    {
        const xcb_window_t window = clipWindow();
        if (!window)
            return Err::NoClipperAttached;
        if (m_c->isDestroyed(window))
            return Err::SurfaceLost;
        // Destinations are in screen coordinates. The window's position was
        // asked for right after the last picture, so its answer has come back
        // with that picture's round trip and costs no wait of its own.
        if (!m_originPending || m_originWindow != window) {
            // An outstanding answer about another window is of no use. The first blit and the
            // first after a window change therefore wait for a full round trip.
            discardOrigin();
            askOrigin(window);
        }
        xcb_translate_coordinates_reply_t *origin = xcb_translate_coordinates_reply(m_c->conn, m_origin, nullptr);
        // The reply is used up even when it is null, so the cookie must not be waited on again.
        m_originPending = false;
        if (!origin) {
            // Recording the window lets later calls to isLost and blt fail at once, without
            // another question to the server.
            m_c->markDestroyed(window);
            return Err::SurfaceLost;
        }
        // Turns screen coordinates into window ones: a dest.left of 500 with the window's origin
        // at 480 gives 20.
        const int32_t x = dest.left - origin->dst_x;
        const int32_t y = dest.top - origin->dst_y;
        free(origin);
        // Asked before this picture is sent, so its reply arrives ahead of the one that the
        // off-screen surface's next lock waits for. It stays valid for the next blit when the
        // checks below return early.
        askOrigin(window);
        // Made at the first blit because it needs a drawable. X accepts it only for drawables with
        // the same root and depth as that one.
        if (!m_gc) {
            m_gc = xcb_generate_id(m_c->conn);
            const uint32_t values[] = {m_c->screen->black_pixel, 0};
            xcb_create_gc(m_c->conn, m_gc, window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
        }
        if (flags & BltColorFill) {
            // Besides being pointless, an empty rectangle must not reach the 16-bit conversion
            // below, where a width of -1 would become 65535.
            if (dest.width() <= 0 || dest.height() <= 0)
                return Ok;
            const uint32_t colour[] = {fillColour};
            xcb_change_gc(m_c->conn, m_gc, XCB_GC_FOREGROUND, colour);
            const xcb_rectangle_t r{int16_t(x), int16_t(y), uint16_t(dest.width()), uint16_t(dest.height())};
            xcb_poly_fill_rectangle(m_c->conn, window, m_gc, 1, &r);
            // A fill reads no buffer of ours, so it leaves no reply to wait for; sending it is
            // enough.
            xcb_flush(m_c->conn);
            return Ok;
        }
        auto *offscreen = dynamic_cast<OffscreenX11 *>(source);
        if (!offscreen || !sourceRect)
            return Err::InvalidParams;
        if (sourceRect->width() != dest.width() || sourceRect->height() != dest.height())
            return Err::NoStretchHW;
        if (sourceRect->left < 0 || sourceRect->top < 0 || sourceRect->right > offscreen->width() ||
            sourceRect->bottom > offscreen->height() || sourceRect->width() <= 0 || sourceRect->height() <= 0)
            return Err::InvalidRect;
        // The position may be negative or reach past the window, since the server clips to the
        // window's edges.
        offscreen->put(window, m_gc, m_depth, *sourceRect, x, y);
        return Ok;
    }
    // Reads the window's depth, which put has to pass with each picture. That happens only here,
    // so the clipper should have its window before it is attached and be attached again after a
    // change. On NoHwnd the clipper stays attached with the depth at 0.
    Result setClipper(const std::shared_ptr<Clipper> &clipper) override
    {
        m_clipper = clipper;
        m_depth = 0;
        if (const xcb_window_t window = clipWindow()) {
            xcb_get_geometry_reply_t *geometry =
                xcb_get_geometry_reply(m_c->conn, xcb_get_geometry(m_c->conn, window), nullptr);
            if (!geometry)
                return Err::NoHwnd;
            m_depth = geometry->depth;
            free(geometry);
        }
        return Ok;
    }

private:
    // 0 stands both for no clipper and for a clipper without a window.
    xcb_window_t clipWindow() const { return m_clipper ? xcb_window_t(m_clipper->window()) : 0; }
    void askOrigin(xcb_window_t window)
    {
        m_origin = xcb_translate_coordinates(m_c->conn, window, m_c->screen->root, 0, 0);
        m_originWindow = window;
        m_originPending = true;
    }
    void discardOrigin()
    {
        if (m_originPending)
            xcb_discard_reply(m_c->conn, m_origin.sequence);
        m_originPending = false;
    }

    ConnectionPtr m_c;
    std::shared_ptr<Clipper> m_clipper;
    uint8_t m_depth = 0;
    xcb_gcontext_t m_gc = 0;
    xcb_translate_coordinates_cookie_t m_origin{};
    xcb_window_t m_originWindow = 0;
    bool m_originPending = false;
};

class DeviceX11 : public Device
{
public:
    explicit DeviceX11(ConnectionPtr connection) : m_c(std::move(connection)) {}
    Result setCooperativeLevel(WindowId, uint32_t flags) override
    {
        return flags == CooperativeNormal ? Ok : Err::Unsupported;
    }
    Result caps() override { return Ok; }
    Result createPrimarySurface(std::unique_ptr<Surface> &surface) override
    {
        surface = std::make_unique<PrimaryX11>(m_c);
        return Ok;
    }
    Result createOffscreenSurface(int32_t width, int32_t height, std::unique_ptr<Surface> &surface) override
    {
        if (width <= 0 || height <= 0)
            return Err::InvalidParams;
        if (width > MaxSurfaceSide || height > MaxSurfaceSide)
            return code(480); // too big
        // Held locally until its memory exists, so the caller's pointer is not touched on failure.
        auto s = std::make_unique<OffscreenX11>(m_c, width, height);
        if (!s->allocate())
            return Err::OutOfMemory;
        surface = std::move(s);
        return Ok;
    }
    Result createClipper(std::shared_ptr<Clipper> &clipper) override
    {
        clipper = std::make_shared<ClipperX11>();
        return Ok;
    }

private:
    ConnectionPtr m_c;
};

class WindowSystemX11 : public WindowSystem
{
public:
    WindowSystemX11(ConnectionPtr connection, std::string display, bool wantSharedMemory)
        : m_c(std::move(connection)), m_display(std::move(display)), m_wantSharedMemory(wantSharedMemory)
    {
        // Non-blocking, because pumpMessage reads it on each pass just to see whether a quit has
        // been posted.
        m_quit = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    }
    ~WindowSystemX11() override
    {
        if (m_quit >= 0)
            close(m_quit);
    }

    bool windowRect(WindowId window, Rect &rect) override
    {
        xcb_connection_t *conn = m_c->conn;
        const xcb_window_t w = xcb_window_t(window);
        // Both questions are sent before either answer is awaited, which makes one round trip of
        // two. The second is needed because the geometry gives a position relative to the parent,
        // not to the screen.
        xcb_get_geometry_cookie_t g = xcb_get_geometry(conn, w);
        xcb_translate_coordinates_cookie_t t = xcb_translate_coordinates(conn, w, m_c->screen->root, 0, 0);
        xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(conn, g, nullptr);
        xcb_translate_coordinates_reply_t *origin = xcb_translate_coordinates_reply(conn, t, nullptr);
        const bool ok = geometry && origin;
        // rect is left unchanged when the window does not exist.
        if (ok)
            rect =
                Rect{origin->dst_x, origin->dst_y, origin->dst_x + geometry->width, origin->dst_y + geometry->height};
        free(geometry);
        free(origin);
        return ok;
    }

    WindowId createWindow(WindowId parent, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t style) override
    {
        xcb_connection_t *conn = m_c->conn;
        const xcb_window_t window = xcb_generate_id(conn);
        // No input events: pointer, wheel and keys go on to the cell's own window.
        uint32_t values[2];
        // The values must follow the order of their bits in the mask: the background entry first,
        // then the event mask.
        int n = 0;
        uint32_t valueMask = XCB_CW_EVENT_MASK;
        if (style & WindowBlackBackground) {
            valueMask |= XCB_CW_BACK_PIXEL;
            values[n++] = m_c->screen->black_pixel;
        } else {
            valueMask |= XCB_CW_BACK_PIXMAP;
            // Without a background the server does not paint exposed areas itself.
            values[n++] = XCB_BACK_PIXMAP_NONE;
        }
        // Brings the destroy event that pumpMessage turns into an entry in the shared record.
        values[n++] = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        // Waits for the outcome, so a parent that has just vanished gives 0 here. Sizes are raised
        // to at least 1 because X refuses windows of zero width or height.
        xcb_generic_error_t *error = xcb_request_check(
            conn, xcb_create_window_checked(conn, XCB_COPY_FROM_PARENT, window, xcb_window_t(parent), int16_t(x),
                                            int16_t(y), uint16_t(std::max(1, width)), uint16_t(std::max(1, height)), 0,
                                            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, valueMask, values));
        if (error) {
            free(error);
            return 0;
        }
        if (style & WindowVisible)
            xcb_map_window(conn, window);
        xcb_flush(conn);
        return window;
    }

    // Window changes are waited for: pictures go through the device's own
    // connection, and must not reach the server before the window they land in.
    void showWindow(WindowId window) override
    {
        xcb_map_window(m_c->conn, xcb_window_t(window));
        m_c->sync();
    }

    void moveWindow(WindowId window, int32_t x, int32_t y, int32_t width, int32_t height, bool wait) override
    {
        const uint32_t values[] = {uint32_t(x), uint32_t(y), uint32_t(std::max(1, width)),
                                   uint32_t(std::max(1, height))};
        xcb_configure_window(
            m_c->conn, xcb_window_t(window),
            XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        (void)wait;
        // Waits whatever the caller asked for, so the new geometry is in force on return in both
        // cases.
        m_c->sync();
    }

    void destroyWindow(WindowId window) override
    {
        xcb_destroy_window(m_c->conn, xcb_window_t(window));
        m_c->sync();
    }

    // Handles whatever events have arrived and returns true, or sleeps until there are some. False
    // means a quit request or a broken connection, and events already received are dealt with
    // before either is looked at.
    bool pumpMessage() override
    {
        xcb_connection_t *conn = m_c->conn;
        for (;;) {
            bool handled = false;
            while (xcb_generic_event_t *event = xcb_poll_for_event(conn)) {
                // The top bit marks events sent by another client and is masked off to get the
                // type. Errors have type 0 and are simply freed.
                if ((event->response_type & 0x7F) == XCB_DESTROY_NOTIFY)
                    m_c->markDestroyed(reinterpret_cast<xcb_destroy_notify_event_t *>(event)->window);
                // Errors of requests on windows a re-created parent took away end here too.
                free(event);
                handled = true;
            }
            if (xcb_connection_has_error(conn))
                return false;
            uint64_t value = 0;
            // Reading resets the counter, so several quits posted before this point end the loop
            // once.
            if (read(m_quit, &value, sizeof value) == sizeof value)
                return false;
            if (handled)
                return true;
            // Waits on the server and on the quit descriptor together, so postQuit wakes a
            // sleeping thread. After a timeout the loop simply checks everything again.
            pollfd fds[2] = {{xcb_get_file_descriptor(conn), POLLIN, 0}, {m_quit, POLLIN, 0}};
            poll(fds, 2, WindowThreadPollMs);
        }
    }

    // Touches only the descriptor, neither windows nor the connection, which makes it callable
    // from another thread. The object must still exist, since its destructor closes the
    // descriptor.
    void postQuit() override
    {
        const uint64_t one = 1;
        (void)!write(m_quit, &one, sizeof one);
    }

    Result enumerateDevices(const std::function<void(const char *, const char *)> &report) override
    {
        const xcb_setup_t *setup = xcb_get_setup(m_c->conn);
        // The vendor string is not terminated by a null, so its length has to be passed. The
        // finished text ends like "1920x1080, depth 24, shared memory" and is valid only during
        // the report call.
        const std::string vendor(xcb_setup_vendor(setup), size_t(xcb_setup_vendor_length(setup)));
        const std::string description = vendor + ", " + std::to_string(m_c->screen->width_in_pixels) + "x" +
                                        std::to_string(m_c->screen->height_in_pixels) + ", depth " +
                                        std::to_string(m_c->screen->root_depth) +
                                        (m_c->sharedMemory ? ", shared memory" : ", plain transfer");
        report("xcb", description.c_str());
        return Ok;
    }

    Result createDevice(std::unique_ptr<Device> &device) override
    {
        // The new connection gets the same record of destroyed windows, so what the window thread
        // learns from events reaches the drawing side, and the reverse.
        ConnectionPtr drawing =
            connectTo(m_display.empty() ? nullptr : m_display.c_str(), m_wantSharedMemory, m_c->destroyed);
        if (!drawing)
            return Err::NoDirectDrawHW;
        device = std::make_unique<DeviceX11>(std::move(drawing));
        return Ok;
    }

private:
    ConnectionPtr m_c;
    std::string m_display;
    bool m_wantSharedMemory;
    int m_quit = -1;
};

class PlatformX11 : public Platform
{
public:
    explicit PlatformX11(const Options &options) : m_options(options) {}

    // Tests whether the display can be used and keeps nothing open. why is written only on
    // failure.
    bool load(std::string &why) override
    {
        if (m_options.requireToolkitPlatform) {
            // The cast gives null both when no application object exists and when it is not a GUI
            // one.
            if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
                why = "No GUI application, no native windows";
                return false;
            }
            // The toolkit's window ids are X windows only on this platform; elsewhere they could
            // not serve as parents.
            if (QGuiApplication::platformName() != QLatin1String("xcb")) {
                why =
                    "Native windows are not X11 ones on the platform " + QGuiApplication::platformName().toStdString();
                return false;
            }
        }
        xcb_connection_t *conn = xcb_connect(displayName(), nullptr);
        const bool ok = !xcb_connection_has_error(conn);
        xcb_disconnect(conn);
        if (!ok)
            why = "Cannot connect to the X server";
        return ok;
    }

    void unload() override {}

    std::unique_ptr<WindowSystem> openWindowSystem() override
    {
        // A fresh record for each window system, so contexts do not see each other's destroyed
        // windows.
        ConnectionPtr windows = connectTo(displayName(), m_options.sharedMemory, std::make_shared<DestroyedWindows>());
        if (!windows)
            return nullptr;
        return std::make_unique<WindowSystemX11>(std::move(windows), m_options.display, m_options.sharedMemory);
    }

private:
    // Null makes xcb use the DISPLAY variable. The pointer refers to the stored options and is
    // valid as long as they are.
    const char *displayName() const { return m_options.display.empty() ? nullptr : m_options.display.c_str(); }

    Options m_options;
};

} // namespace

std::shared_ptr<Platform> makePlatform(const Options &options)
{
    return std::make_shared<PlatformX11>(options);
}

} // namespace DirectDrawX11
