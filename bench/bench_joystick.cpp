// One joystick poll (readJoystickEvent through the Linux back end) against a
// bare non-blocking read of the same kind of descriptor: a FIFO standing in
// for /dev/input/js0, idle and with one axis change pending.
#include "devices/io/GenericJoystick.h"
#include "devices/io/JoystickBackend.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <linux/joystick.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// A folder with a FIFO named js0, its writer and a reader that keeps the write end open.
class JoystickFifo
{
public:
    JoystickFifo()
    {
        char pattern[] = "/tmp/bench-joystick-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        folder = pattern;
        path = folder + "/js0";
        if (mkfifo(path.c_str(), 0600) != 0)
            return;
        reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    }
    ~JoystickFifo()
    {
        if (writer >= 0)
            close(writer);
        if (reader >= 0)
            close(reader);
        unlink(path.c_str());
        rmdir(folder.c_str());
    }
    bool ready() const { return reader >= 0 && writer >= 0; }
    void sendAxis(int16_t value)
    {
        js_event event{};
        event.type = JS_EVENT_AXIS;
        event.number = 0;
        event.value = value;
        if (write(writer, &event, sizeof event) != static_cast<ssize_t>(sizeof event))
            std::abort();
    }

    std::string folder;
    std::string path;
    int reader = -1;
    int writer = -1;
};

void BM_JoystickPoll(benchmark::State &state)
{
    const bool pending = state.range(0) != 0;
    JoystickFifo fifo;
    if (!fifo.ready()) {
        state.SkipWithError("no FIFO");
        return;
    }
    TkDevice::LinuxJoystickBackend backend(fifo.folder.c_str());
    TkDevice::setJoystickBackend(&backend);
    TkDevice::GenericJoystick joystick(0);
    if (!joystick.readCapabilities(7)) {
        TkDevice::setJoystickBackend(nullptr);
        state.SkipWithError("the joystick does not open");
        return;
    }
    // The back end has its own descriptor now: the spare reader goes.
    close(fifo.reader);
    fifo.reader = -1;
    int16_t value = 30000;
    for (auto _ : state) {
        if (pending) {
            value = static_cast<int16_t>(-value);
            fifo.sendAxis(value);
        }
        TkDevice::JoystickEventRecord record;
        benchmark::DoNotOptimize(joystick.readJoystickEvent(&record));
    }
    TkDevice::setJoystickBackend(nullptr);
}
BENCHMARK(BM_JoystickPoll)->Arg(0)->Arg(1)->ArgName("pending");

// Baseline: drain the descriptor as the back end does, without the device around it.
void BM_BareNonBlockingRead(benchmark::State &state)
{
    const bool pending = state.range(0) != 0;
    JoystickFifo fifo;
    if (!fifo.ready()) {
        state.SkipWithError("no FIFO");
        return;
    }
    int16_t value = 30000;
    for (auto _ : state) {
        if (pending) {
            value = static_cast<int16_t>(-value);
            fifo.sendAxis(value);
        }
        js_event event{};
        while (read(fifo.reader, &event, sizeof event) == static_cast<ssize_t>(sizeof event))
            benchmark::DoNotOptimize(event);
    }
}
BENCHMARK(BM_BareNonBlockingRead)->Arg(0)->Arg(1)->ArgName("pending");

} // namespace

BENCHMARK_MAIN();
