// Presenting 1280x720 BGRA pictures through the native video output (lock,
// write the picture, unlock, display) on an Xvfb started here, with shared
// memory and with the plain transfer, beside a raw loop of the same copy and
// xcb_shm_put_image (and xcb_put_image) with one round trip per picture.
#include "media/modules/IVideoOutputModule.h"
#include "media/output/video/DirectDrawX11.h"
#include "media/output/video/DirectXModule.h"
#include "media/types/PicturePixmap.h"
#include "support/QIModuleThreading.h"
#include "toolkit/core/Log.h"

#include <benchmark/benchmark.h>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int32_t Width = 1280;
constexpr int32_t Height = 720;

// Set by startXvfb() before a benchmark runs; each Cell and the module's options read it to reach
// the same server.
std::string g_display;

void quiet(int, const char *text)
{
    // Messages are dropped unless BENCH_LOG is present in the environment; an empty value counts
    // as present.
    if (getenv("BENCH_LOG"))
        std::fprintf(stderr, "%s\n", text);
}

// The picture the "filter" writes: colour bars, four bytes a pixel.
const std::vector<uint8_t> &sourcePicture()
{
    static const std::vector<uint8_t> picture = [] {
        std::vector<uint8_t> p(size_t(Width) * Height * 4);
        for (int32_t y = 0; y < Height; ++y)
            for (int32_t x = 0; x < Width; ++x) {
                // x * 8 / Width is the bar number, 0 to 7, so a bar is 160 pixels wide. At x = 400
                // it is 2, which gives 0xFF3E5E7E. Even bar 7 (0xDA4AB9) stays within 24 bits, so
                // the top byte remains 0xFF.
                const uint32_t c = 0xFF000000u | uint32_t(x * 8 / Width) * 0x1F2F3Fu;
                std::memcpy(p.data() + (size_t(y) * Width + x) * 4, &c, 4);
            }
        return p;
    }();
    return picture;
}

void copyPicture(uint8_t *dest, int32_t stride)
{
    const std::vector<uint8_t> &src = sourcePicture();
    // Row by row, because the destination's stride in bytes may be larger than Width * 4; padding
    // after a row is left untouched.
    for (int32_t y = 0; y < Height; ++y)
        std::memcpy(dest + size_t(y) * stride, src.data() + size_t(y) * Width * 4, size_t(Width) * 4);
}

// A mapped window of the server standing in for a cell.
struct Cell {
    Cell()
    {
        conn = xcb_connect(g_display.c_str(), nullptr);
        // Points into the connection's own setup data, so it is valid only until the destructor
        // disconnects.
        screen = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
        window = xcb_generate_id(conn);
        xcb_create_window(conn, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, Width, Height, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(conn, window);
        // The reply comes back only after the server has handled the requests before it, so the
        // window exists and is mapped when the constructor returns. The reply is allocated by xcb
        // and freed here.
        free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
    }
    ~Cell() { xcb_disconnect(conn); }
    xcb_connection_t *conn;
    xcb_screen_t *screen;
    xcb_window_t window;
};

void presentThroughModule(benchmark::State &state, bool sharedMemory)
{
    TkCore::setLogHandler(&quiet);
    Cell cell;
    // Declared before the module, which holds its address, so it is destroyed after it.
    QIModuleThreading threading;
    DirectDrawX11::Options options;
    options.display = g_display;
    options.requireToolkitPlatform = false;
    options.sharedMemory = sharedMemory;
    DirectXModule module(&threading, DirectDrawX11::makePlatform(options));
    if (!module.initialize()) {
        state.SkipWithError("no X server");
        return;
    }
    std::unique_ptr<IVideoOutputModuleContext> context(module.createContext(cell.window, nullptr));
    for (auto _ : state) {
        // The context stays locked for the whole picture; both failure paths unlock it before they
        // leave the loop, as SkipWithError does not leave it by itself.
        context->lock();
        if (!context->prepare(TkCore::Size(Width, Height))) {
            context->unlock();
            state.SkipWithError("prepare failed");
            break;
        }
        TkImage::PicturePixmap *picture = context->lockPixmap();
        if (!picture) {
            context->unlock();
            state.SkipWithError("lock failed");
            break;
        }
        copyPicture(picture->data(), picture->stride(0));
        context->unlockPixmap();
        context->display(1);
        context->unlock();
    }
    // The last picture is on the server before the time is taken.
    context->lock();
    context->prepare(TkCore::Size(Width, Height));
    if (context->lockPixmap())
        context->unlockPixmap();
    context->unlock();
    // The context was created by the module, so it goes before the module is disposed.
    context.reset();
    module.dispose();
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * int64_t(Width) * Height * 4);
}

void BM_PresentSharedMemory(benchmark::State &state)
{
    presentThroughModule(state, true);
}
BENCHMARK(BM_PresentSharedMemory)->Unit(benchmark::kMicrosecond);

void BM_PresentPlainTransfer(benchmark::State &state)
{
    presentThroughModule(state, false);
}
BENCHMARK(BM_PresentPlainTransfer)->Unit(benchmark::kMicrosecond);

// Baseline: the same copy into one segment, a put and a round trip per picture.
void BM_RawShmPutImage(benchmark::State &state)
{
    Cell cell;
    const size_t bytes = size_t(Width) * Height * 4;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    auto *memory = static_cast<uint8_t *>(shmat(id, nullptr, 0));
    const xcb_shm_seg_t segment = xcb_generate_id(cell.conn);
    // The last argument attaches the segment read-only for the server, which only reads pictures
    // from it.
    xcb_shm_attach(cell.conn, segment, id, 1);
    // Marks the segment for removal once nobody has it attached, so it cannot outlive the
    // processes. The attach request may still be queued here; Linux lets the server attach by id
    // while this process keeps its mapping.
    shmctl(id, IPC_RMID, nullptr);
    const xcb_gcontext_t gc = xcb_generate_id(cell.conn);
    xcb_create_gc(cell.conn, gc, cell.window, 0, nullptr);
    for (auto _ : state) {
        copyPicture(memory, Width * 4);
        xcb_shm_put_image(cell.conn, cell.window, gc, Width, Height, 0, 0, Width, Height, 0, 0, cell.screen->root_depth,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment, 0);
        // No completion event is requested from the put, so this reply is what tells that the
        // server has finished reading the segment. Without it the next copy could overwrite a
        // picture still being read.
        free(xcb_get_input_focus_reply(cell.conn, xcb_get_input_focus(cell.conn), nullptr));
    }
    xcb_shm_detach(cell.conn, segment);
    xcb_flush(cell.conn);
    shmdt(memory);
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}
BENCHMARK(BM_RawShmPutImage)->Unit(benchmark::kMicrosecond);

// Baseline of the plain transfer: the picture in bands under the request limit.
void BM_RawPutImage(benchmark::State &state)
{
    Cell cell;
    std::vector<uint8_t> memory(size_t(Width) * Height * 4);
    const xcb_gcontext_t gc = xcb_generate_id(cell.conn);
    xcb_create_gc(cell.conn, gc, cell.window, 0, nullptr);
    const uint64_t maxBytes = std::min<uint64_t>(uint64_t(xcb_get_maximum_request_length(cell.conn)) * 4, 16u << 20);
    // The limit is counted in four-byte units, hence the * 4 above; 64 bytes are kept back for the
    // request's header. With a limit of 65535 units this gives 262076 / 5120 = 51 rows, so 15
    // requests with 6 rows in the last. At the 16 MiB cap one request holds the whole picture.
    const int32_t rowsPerRequest = int32_t((maxBytes - 64) / (Width * 4));
    for (auto _ : state) {
        copyPicture(memory.data(), Width * 4);
        for (int32_t row = 0; row < Height; row += rowsPerRequest) {
            const int32_t rows = std::min(rowsPerRequest, Height - row);
            xcb_put_image(cell.conn, XCB_IMAGE_FORMAT_Z_PIXMAP, cell.window, gc, Width, uint16_t(rows), 0, int16_t(row),
                          0, cell.screen->root_depth, uint32_t(rows) * Width * 4,
                          memory.data() + size_t(row) * Width * 4);
        }
        // Waits until the server has handled all bands; otherwise the loop would time little more
        // than sending them.
        free(xcb_get_input_focus_reply(cell.conn, xcb_get_input_focus(cell.conn), nullptr));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * int64_t(memory.size()));
}
BENCHMARK(BM_RawPutImage)->Unit(benchmark::kMicrosecond);

// Xvfb on a free display; the number it took is read from its pipe.
pid_t startXvfb()
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The write end stays open across exec, so Xvfb can be given its descriptor number.
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset",
               static_cast<char *>(nullptr));
        // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    // The parent's copy of the write end must be closed, or the read below would never see end of
    // file when Xvfb exits without writing.
    close(fds[1]);
    char number[16] = {};
    // Blocks until the server reports its number; one byte is left so that the text stays
    // terminated.
    const ssize_t n = read(fds[0], number, sizeof number - 1);
    close(fds[0]);
    if (n <= 0) {
        // After a failed fork pid is -1, and kill(-1) would signal every process this user may
        // signal.
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        return -1;
    }
    // atoi stops at the newline, so "1\n" becomes ":1".
    g_display = std::string(":") + std::to_string(std::atoi(number));
    return pid;
}

} // namespace

int main(int argc, char **argv)
{
    const pid_t server = startXvfb();
    if (server <= 0) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // By now each Cell has disconnected; waitpid reaps the server so that no zombie is left.
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return 0;
}
