// The generic joystick over a fake joystick back end (scaling, one change per
// poll, buttons, capabilities, names, loading) and over the Linux back end
// reading a FIFO that stands in for /dev/input/js0; the keyboard's names.
#include "devices/io/GenericJoystick.h"
#include "devices/io/GenericKeyboard.h"
#include "devices/io/JoystickBackend.h"
#include "support/FakeJoysticks.h"
#include "support/TempDir.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>

// clang's thread sanitizer runtime brings its own operator new and delete,
// linked statically beside the program: they cannot be replaced there, so that
// build leaves out the count and the test that reads it.
#if !(defined(__SANITIZE_THREAD__) && defined(__clang__))
#define TV_COUNT_ALLOCATIONS 1
// Counts allocations of the thread that asks for it.
namespace
{
// Both counters are thread-local, so allocations made by other threads while a test counts do not
// disturb its result. Counting is off by default; a test zeroes tAllocations, raises the flag
// around the calls it measures and lowers it before it uses any test macro.
thread_local bool tCountAllocations = false;
thread_local long tAllocations = 0;
} // namespace

// Every plain form goes to malloc and free, so that the sanitizer build sees
// matching pairs whichever form a library uses.
namespace
{
// A request for 0 bytes asks malloc for 1, because malloc(0) may return null and the throwing
// forms below would take that null for exhausted memory. The count goes up before the outcome is
// known, so a failed attempt counts too.
void *countedAllocation(std::size_t size)
{
    if (tCountAllocations)
        ++tAllocations;
    return std::malloc(size ? size : 1);
}
} // namespace

// The throwing forms may not return null, so a failed malloc turns into std::bad_alloc here.
void *operator new(std::size_t size)
{
    if (void *p = countedAllocation(size))
        return p;
    throw std::bad_alloc();
}

void *operator new[](std::size_t size)
{
    if (void *p = countedAllocation(size))
        return p;
    throw std::bad_alloc();
}

// The nothrow forms hand the null of a failed malloc straight to the caller, who has to test for
// it.
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return countedAllocation(size);
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return countedAllocation(size);
}

// The memory came from malloc in every replaced operator new, so free is its counterpart; free
// accepts null, as delete must.
void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete[](void *p) noexcept
{
    std::free(p);
}

// The sized forms ignore the size, since free finds the extent of the block by itself.
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}

// A nothrow new expression calls this form when the constructor throws after the memory was
// obtained.
void operator delete(void *p, const std::nothrow_t &) noexcept
{
    std::free(p);
}

void operator delete[](void *p, const std::nothrow_t &) noexcept
{
    std::free(p);
}

#endif // counted allocations

namespace
{

using TkDevice::GenericJoystick;
using TkDevice::GenericKeyboard;
using TkDevice::JoystickEventRecord;
using TvTest::str;

using StickFake = TvTest::FakeJoysticks;

// Each row maps a raw position within its range to -100..100. With 0..65535, 36045 * 200 / 65535 -
// 100 is about 10 and comes out as 0, while 36701 gives about 12 and passes as 12: small
// deflections from the centre are swallowed and larger ones keep their value, without being
// shifted by the width of the dead zone.
TEST(JoystickScaling, AxisPositionsScaleWithTheDeadZone)
{
    struct Case {
        int position, minimum, maximum, expected;
    } cases[] = {
        {32767, 0, 65535, 0},
        {65535, 0, 65535, 100},
        {0, 0, 65535, -100},
        {36045, 0, 65535, 0},
        {36701, 0, 65535, 12},
        {0, -1000, 1000, 0},
        {1000, -1000, 1000, 100},
        {-1000, -1000, 1000, -100},
        {32767, -32767, 32767, 100},
        {-32767, -32767, 32767, -100},
        {0, -32767, 32767, 0},
        {4000, -32767, 32767, 12},
        // Caught: a maximum of 0 divided by zero.
        {5, 0, 0, 0},
        {-5, 0, 0, 0},
        // Caught: position * 200 overflowed 32 bits.
        {2000000000, 0, 2000000000, 100},
        {2000000000, -2000000000, 2000000000, 100},
    };
    // The position and its range are printed on failure, since the loop gives every row the same
    // source line.
    for (const Case &c : cases)
        EXPECT_EQ(GenericJoystick::scaleAxis(c.position, c.minimum, c.maximum), c.expected)
            << c.position << " in " << c.minimum << ".." << c.maximum;
}

TEST(JoystickScaling, ButtonMasks)
{
    // A mask counts as a single button when exactly one bit is set, so both 0 and 0x5 (bits 0 and
    // 2) are refused.
    EXPECT_FALSE(GenericJoystick::isSingleButton(0));
    EXPECT_TRUE(GenericJoystick::isSingleButton(0x4));
    EXPECT_FALSE(GenericJoystick::isSingleButton(0x5));
    // Numbers start at 1: bit 0 is button 1 and bit 31 is button 32. A mask with no bit or with
    // several has no number and gives -1.
    EXPECT_EQ(GenericJoystick::buttonNumber(0x1), 1);
    EXPECT_EQ(GenericJoystick::buttonNumber(0x80000000u), 32);
    EXPECT_EQ(GenericJoystick::buttonNumber(0), -1);
    EXPECT_EQ(GenericJoystick::buttonNumber(0x6), -1);
}

TEST(JoystickPoll, OneAxisPerPollThenButtonsAndTheGettersHoldTheLastValues)
{
    StickFake fake;
    auto &stick = fake.attach(0, "Pad");
    fake.setRange(0, 0, 65535);
    // 32767 is the middle of 0..65535 and scales to 0, the value the joystick starts from, so the
    // first poll below has no change to report.
    stick.position.axis[0] = stick.position.axis[1] = stick.position.axis[2] = 32767;
    GenericJoystick joystick(0);
    ASSERT_TRUE(joystick.readCapabilities(7));
    JoystickEventRecord record;
    EXPECT_FALSE(joystick.readJoystickEvent(&record)) << "centred, nothing pressed";

    // Two axes move before a single poll. The first call reports axis 0 and leaves axis 1 to the
    // next one, so a caller has to poll until false to get every change.
    stick.position.axis[0] = 65535;
    stick.position.axis[1] = 0;
    ASSERT_TRUE(joystick.readJoystickEvent(&record));
    EXPECT_EQ(record.kind, JoystickEventRecord::KindAxis);
    EXPECT_EQ(record.index, 0);
    EXPECT_EQ(record.value, 100);
    ASSERT_TRUE(joystick.readJoystickEvent(&record));
    EXPECT_EQ(record.index, 1);
    EXPECT_EQ(record.value, -100);
    EXPECT_EQ(joystick.joystickAxisX(), 100);
    // The cast reads the value as a signed 16-bit number, so -100 compares equal even if the
    // getter hands it over in an unsigned type, where it would show as 65436.
    EXPECT_EQ(static_cast<int16_t>(joystick.joystickAxisY()), -100);
    EXPECT_EQ(joystick.joystickAxisZ(), 0);
    // Both positions are unchanged since they were reported, so holding an axis at its end does
    // not repeat the event.
    EXPECT_FALSE(joystick.readJoystickEvent(&record));

    // Mask 0x4 is bit 2, which is reported as button 3.
    stick.position.buttons = 0x4;
    ASSERT_TRUE(joystick.readJoystickEvent(&record));
    EXPECT_EQ(record.kind, JoystickEventRecord::KindButton);
    EXPECT_EQ(record.index, 3);
    EXPECT_EQ(record.value, 0);
    // With 0x5 two bits are set and no single button can be named. The poll still returns true,
    // because the mask changed, but the record has KindNone; callers must look at the kind before
    // they use the index.
    stick.position.buttons = 0x5;
    ASSERT_TRUE(joystick.readJoystickEvent(&record)) << "a second button";
    EXPECT_EQ(record.kind, JoystickEventRecord::KindNone);
    // Releasing everything is a change as well, and a mask of 0 has no button number, so the
    // record is KindNone again.
    stick.position.buttons = 0;
    ASSERT_TRUE(joystick.readJoystickEvent(&record)) << "all released";
    EXPECT_EQ(record.kind, JoystickEventRecord::KindNone);
    EXPECT_FALSE(joystick.readJoystickEvent(&record));
    // Button events leave the stored axis values alone.
    EXPECT_EQ(joystick.joystickAxisX(), 100);
}

TEST(JoystickPoll, AStickThatDoesNotAnswerReportsNothingAndKeepsItsValues)
{
    StickFake fake;
    auto &stick = fake.attach(1, "Pad");
    GenericJoystick joystick(1);
    ASSERT_TRUE(joystick.readCapabilities(7));
    EXPECT_TRUE(joystick.isPresent());
    // 32767 is the upper end of the range this stick has without a setRange call, hence the 100
    // expected at the end.
    stick.position.axis[2] = 32767;
    JoystickEventRecord record;
    ASSERT_TRUE(joystick.readJoystickEvent(&record));
    // The stick disappears between two polls. isPresent turns false at once, so it asks the back
    // end instead of remembering the earlier answer.
    fake.sticks.erase(1);
    EXPECT_FALSE(joystick.isPresent());
    EXPECT_FALSE(joystick.readJoystickEvent(&record));
    // A failed poll must not reset the axes: the getter still gives the last value that was read.
    EXPECT_EQ(joystick.joystickAxisZ(), 100);
}

TEST(JoystickCapabilities, NameAndCountsByFlagsWithTheAccessInputAsFallback)
{
    StickFake fake;
    fake.attach(5, "By input");
    // No stick has number 9, so the first read fails and leaves the name empty. Once the access
    // input is "5", the same object finds stick 5 through it.
    GenericJoystick joystick(9);
    EXPECT_FALSE(joystick.readCapabilities(7));
    EXPECT_EQ(str(joystick.brandName()), "");
    joystick.setAccessInput("5");
    EXPECT_TRUE(joystick.readCapabilities(TkDevice::JoystickCapabilityName));
    EXPECT_EQ(str(joystick.brandName()), "By input");
    // Only the name flag was passed, so the axis count is still 0; the read with 7 then fills in 3
    // axes and 12 buttons.
    EXPECT_EQ(joystick.joystickAxisCount(), 0);
    EXPECT_TRUE(joystick.readCapabilities(7));
    EXPECT_EQ(joystick.joystickAxisCount(), 3);
    EXPECT_EQ(joystick.joystickButtonCount(), 12);
    EXPECT_EQ(str(joystick.brand()), "By input");
}

TEST(JoystickLoading, ModelIsTheDriverNameAndLoadingFailsWithoutTheStick)
{
    StickFake fake;
    fake.attach(2, "Flight Stick");
    GenericJoystick joystick(2);
    ASSERT_TRUE(joystick.loadProperties(TkDevice::DevicePropertiesLoadOptions(-1, 0), false));
    EXPECT_EQ(str(joystick.properties().value("device.global.product.model")), "Flight Stick");

    // Stick 7 is not attached and no access input is set, so loading fails and must leave no model
    // behind that a caller could take for a real one.
    GenericJoystick missing(7);
    EXPECT_FALSE(missing.loadProperties(TkDevice::DevicePropertiesLoadOptions(-1, 0), false));
    EXPECT_FALSE(missing.properties().contains("device.global.product.model"));
}

TEST(JoystickNames, ModelKeyNamesTheJoystickCutOnACharacterBoundary)
{
    GenericJoystick joystick;
    joystick.setProperty("device.global.product.model", "Gamepad");
    EXPECT_EQ(str(joystick.brandName()), "Gamepad");
    EXPECT_EQ(str(joystick.properties().value("device.global.product.model")), "Gamepad");
    // The brand key does not touch the joystick's name; brandName() goes on returning what the
    // model key set.
    joystick.setProperty("device.global.product.brand", "Other");
    EXPECT_EQ(str(joystick.brandName()), "Gamepad");

    // Caught: a long model overran the 256-byte name.
    const std::string ascii(400, 'a');
    joystick.setProperty("device.global.product.model", ascii.c_str());
    // The name holds 256 bytes with its terminator, so 255 of the 400 characters remain.
    EXPECT_EQ(str(joystick.brandName()), std::string(255, 'a'));
    // 254 bytes, then a two-byte character across the cut: it goes whole.
    const std::string accented = std::string(254, 'b') + "\xc3\xa9" + "tail";
    joystick.setProperty("device.global.product.model", accented.c_str());
    // A plain cut at 255 bytes would keep 254 letters and the first half of the accented
    // character, which is invalid UTF-8. The whole character is dropped instead.
    EXPECT_EQ(str(joystick.brandName()), std::string(254, 'b'));
    joystick.setProperty("device.global.product.model", "");
    EXPECT_EQ(str(joystick.brandName()), "");
}

TEST(JoystickNames, FeaturesAndCloneKeepTheName)
{
    GenericJoystick joystick(3);
    // Features are asked for one at a time: 1, 2, 4 and 8 are accepted, while 3, a combination of
    // two of them, is refused just like 0 and 16.
    for (int feature : {0, 1, 2, 3, 4, 8, 16})
        EXPECT_EQ(joystick.hasJoystickFeature(feature), feature == 1 || feature == 2 || feature == 4 || feature == 8)
            << feature;
    joystick.setProperty("device.global.product.model", "Stick");
    std::unique_ptr<TkDevice::Device> copy(joystick.clone());
    // Renaming the original after the clone shows that the copy has its own name buffer.
    joystick.setProperty("device.global.product.model", "Renamed");
    EXPECT_EQ(str(copy->brandName()), "Stick");
    EXPECT_EQ(copy->joystickId(), 3);
}

TEST(Keyboard, DefaultKeyboardIsPresentAndLoadsNothing)
{
    GenericKeyboard keyboard(true);
    EXPECT_EQ(str(keyboard.brandName()), "Default");
    EXPECT_TRUE(keyboard.isPresent());
    EXPECT_TRUE(keyboard.loadProperties(TkDevice::DevicePropertiesLoadOptions(-1, 0), false));
    // The list starts empty and must still be empty after a successful call: having nothing to
    // load is not a failure.
    TkDevice::DeviceProperties properties;
    EXPECT_TRUE(keyboard.loadDefaultConfiguration(-1, &properties));
    EXPECT_EQ(properties.size(), 0u);

    GenericKeyboard other(4, false);
    EXPECT_EQ(other.keyboardId(), 4);
    EXPECT_FALSE(other.isPresent());
    other.setName("USB keys");
    EXPECT_EQ(str(other.brandName()), "USB keys");
    // nameCopy gives the name as a buffer whose data() ends in a terminator, which the conversion
    // to std::string relies on.
    EXPECT_EQ(std::string(other.nameCopy().data()), "USB keys");
}

// Caught: setName copied 256 bytes whatever the length of its source.
TEST(Keyboard, SetNameReadsNoFurtherThanItsSource)
{
    GenericKeyboard keyboard(false);
    // A short source at the very end of a page-sized block: the sanitizer build sees any over-read.
    std::unique_ptr<char[]> shortName(new char[3]{'K', 'B', '\0'});
    // The block has three bytes, terminator included, so reading a fourth would already leave it.
    keyboard.setName(shortName.get());
    EXPECT_EQ(str(keyboard.brandName()), "KB");
    const std::string longName(300, 'k');
    keyboard.setName(longName.c_str());
    EXPECT_EQ(str(keyboard.brandName()), std::string(255, 'k'));
    // A null name is accepted and clears the stored one.
    keyboard.setName(nullptr);
    EXPECT_EQ(str(keyboard.brandName()), "");
}

// The Linux back end reading a FIFO in place of /dev/input/js0.
class LinuxJoystickFifo : public ::testing::Test
{
protected:
    // The order matters: the FIFO must exist before it is opened, and it needs a reader before the
    // writer, because a non-blocking open for writing fails with ENXIO when nobody reads. gtest
    // runs TearDown even if one of these assertions stops the set-up, which is why the descriptors
    // start at -1.
    void SetUp() override
    {
        path = folder.path() + "/js0";
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        // Open for reading first (non-blocking), so that the writer's open does not wait.
        keepOpen = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(keepOpen, 0);
        writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(writer, 0);
        // The back end gets the folder in place of /dev/input, so joystick 0 resolves to the js0
        // made above.
        backend = std::make_unique<TkDevice::LinuxJoystickBackend>(folder.path().c_str());
        TkDevice::setJoystickBackend(backend.get());
    }
    void TearDown() override
    {
        // The default goes back first: the registered pointer is a plain one and would dangle once
        // the back end is destroyed.
        TkDevice::setJoystickBackend(nullptr);
        backend.reset();
        if (writer >= 0)
            ::close(writer);
        if (keepOpen >= 0)
            ::close(keepOpen);
    }
    // Writes one whole js_event, the unit in which the kernel's driver delivers them. A failed
    // assertion here leaves only this helper, and the test goes on.
    void send(uint8_t type, uint8_t number, int16_t value)
    {
        js_event event{};
        event.type = type;
        event.number = number;
        event.value = value;
        ASSERT_EQ(::write(writer, &event, sizeof event), static_cast<ssize_t>(sizeof event));
    }

    TvTest::TempDir folder;
    std::string path;
    int keepOpen = -1;
    int writer = -1;
    std::unique_ptr<TkDevice::LinuxJoystickBackend> backend;
};

TEST_F(LinuxJoystickFifo, StartUpEventsAreStateAndChangesFollow)
{
    GenericJoystick joystick(0);
    ASSERT_TRUE(joystick.readCapabilities(7)) << "the device opens and stays open";
    // Drained by readCapabilities: nothing pending.
    close(keepOpen);
    // From here the back end's own descriptor is the FIFO's only reader, so the writes below
    // depend on it having stayed open. The -1 keeps TearDown from closing a number that may by
    // then belong to another file.
    keepOpen = -1;
    send(JS_EVENT_AXIS | JS_EVENT_INIT, 0, 32767);
    send(JS_EVENT_BUTTON | JS_EVENT_INIT, 40, 1); // beyond the 32 buttons kept
    JoystickEventRecord record;
    ASSERT_TRUE(joystick.readJoystickEvent(&record));
    EXPECT_EQ(record.kind, JoystickEventRecord::KindAxis);
    EXPECT_EQ(record.value, 100) << "the kernel's range is symmetric";
    EXPECT_FALSE(joystick.readJoystickEvent(&record)) << "button 41 is ignored";

    // Button numbers in js_event start at 0, so 2 sets bit 2 and is reported as button 3.
    send(JS_EVENT_BUTTON, 2, 1);
    ASSERT_TRUE(joystick.readJoystickEvent(&record));
    EXPECT_EQ(record.kind, JoystickEventRecord::KindButton);
    EXPECT_EQ(record.index, 3);
    send(JS_EVENT_AXIS, 1, -32767);
    ASSERT_TRUE(joystick.readJoystickEvent(&record));
    EXPECT_EQ(record.index, 1);
    EXPECT_EQ(record.value, -100);
}

#if defined(TV_COUNT_ALLOCATIONS)
TEST_F(LinuxJoystickFifo, APollAllocatesNothing)
{
    GenericJoystick joystick(0);
    ASSERT_TRUE(joystick.readCapabilities(7));
    close(keepOpen);
    keepOpen = -1;
    JoystickEventRecord record;
    // 20000 of 32767 scales to about 61, well outside the dead zone, so the first poll has a
    // change to report.
    send(JS_EVENT_AXIS, 0, 20000);
    // Both kinds of poll are measured, one that finds an event and one that finds nothing. Their
    // results are stored and checked after counting stops, because the test macros may allocate
    // themselves.
    tAllocations = 0;
    tCountAllocations = true;
    const bool changed = joystick.readJoystickEvent(&record);
    const bool idle = joystick.readJoystickEvent(&record);
    tCountAllocations = false;
    EXPECT_TRUE(changed);
    EXPECT_FALSE(idle);
    EXPECT_EQ(tAllocations, 0);
}
#endif

} // namespace
