/*
 * Holds plain value types that describe what a device offers, and the lists that carry them.
 * Device fills them from its property tree: it builds an item from its id, sets the optional
 * fields, appends the item and hands the list to its caller. Items show their name and fall back
 * to the id when there is none. No type here locks or points back to the device, so a filled list
 * stays as it was when the device's description changes later.
 */
#pragma once
// The parts of a device that a user picks: channels, video sources, stream
// profiles, programs, audio clips, the channel ids of a request and the HTTP
// request through which audio is posted to a device.

#include "devices/model/DeviceEventType.h"
#include "toolkit/core/String.h"
#include "toolkit/core/StringList.h"
#include "toolkit/core/Vector.h"
#include "toolkit/system/Http.h"

#include <cstdint>

namespace TkDevice
{

// Id, name and type have no setters and come from the constructor or an assignment; the video
// source and the position are filled in afterwards.
class DeviceChannel
{
public:
    DeviceChannel() = default;
    // Leaves the type at its initial value, "video".
    DeviceChannel(const TkCore::String &id, const TkCore::String &name) : m_id(id), m_name(name) {}
    // The type is stored as given: an empty text replaces the initial "video", so a caller that
    // knows no type has to choose one first, as Device::channels does.
    DeviceChannel(const TkCore::String &id, const TkCore::String &name, const TkCore::String &type)
        : m_id(id), m_name(name), m_type(type)
    {
    }
    DeviceChannel(const DeviceChannel &) = default;
    DeviceChannel &operator=(const DeviceChannel &) = default;
    virtual ~DeviceChannel() = default;

    const TkCore::String &id() const { return m_id; }
    const TkCore::String &name() const { return m_name; }
    const TkCore::String &type() const { return m_type; }
    const TkCore::String &videoSource() const { return m_videoSource; }
    void setVideoSource(const TkCore::String &source) { m_videoSource = source; }
    bool positionAvailable() const { return m_positionAvailable; }
    void setPositionAvailable(bool available) { m_positionAvailable = available; }
    double latitude() const { return m_latitude; }
    void setLatitude(double value) { m_latitude = value; }
    double longitude() const { return m_longitude; }
    void setLongitude(double value) { m_longitude = value; }
    float direction() const { return m_direction; }
    void setDirection(float value) { m_direction = value; }
    float angle() const { return m_angle; }
    void setAngle(float value) { m_angle = value; }
    float radius() const { return m_radius; }
    void setRadius(float value) { m_radius = value; }
    // Lets a nameless channel still show something: id "2" without a name gives "2".
    TkCore::String displayName() const { return m_name.isEmpty() ? m_id : m_name; }

private:
    TkCore::String m_id;
    TkCore::String m_name;
    TkCore::String m_type = "video";
    TkCore::String m_videoSource;
    // False means that no position was reported, and the zeros in the five fields below are then
    // not a place.
    bool m_positionAvailable = false;
    // Device::channels writes these five only for a channel with a position, and then uses -1 for
    // a value its description lacks.
    double m_latitude = 0;
    double m_longitude = 0;
    float m_direction = 0;
    float m_angle = 0;
    float m_radius = 0;
};

// Declaring append here hides the append of the base vector, so the overload for a complete
// DeviceChannel has to be repeated beside the shortcuts. The same holds for the other list classes
// below.
class DeviceChannelList : public TkCore::Vector<DeviceChannel>
{
public:
    DeviceChannelList() = default;
    ~DeviceChannelList() override = default;
    // Writes the number as decimal text, so 3 becomes the id "3"; the channel gets the type
    // "video".
    void append(int id, const TkCore::String &name);
    void append(const TkCore::String &id, const TkCore::String &name);
    void append(const TkCore::String &id, const TkCore::String &name, const TkCore::String &type);
    // The base class is named in the call because a plain append(channel) would choose this
    // overload again and never end.
    void append(const DeviceChannel &channel) { TkCore::Vector<DeviceChannel>::append(channel); }
};

// The ids of the channels a request names, in order.
class DeviceChannelIdList : public TkCore::StringList
{
public:
    DeviceChannelIdList() = default;
    // The strings of the base list are all the state there is, so copying the base copies
    // everything.
    DeviceChannelIdList(const DeviceChannelIdList &other) : TkCore::StringList(other) {}
    DeviceChannelIdList &operator=(const DeviceChannelIdList &other);
    ~DeviceChannelIdList() override = default;

    // Joined with ","; null when empty.
    TkCore::String toString() const;
    // Appends the non-empty pieces of a ","-separated text.
    void appendFromText(const TkCore::String &text);
    // Same count and every id found in the other; order not considered.
    bool operator==(const DeviceChannelIdList &other) const;
    // Defined through == so that the two operators cannot disagree.
    bool operator!=(const DeviceChannelIdList &other) const { return !(*this == other); }
};

// The id is fixed when the source is built, while the name is optional and can follow later.
class DeviceVideoSource
{
public:
    DeviceVideoSource() = default;
    // Being explicit, it keeps a bare text from turning into a source unnoticed; a list has its
    // own append for an id.
    explicit DeviceVideoSource(const TkCore::String &id) : m_id(id) {}
    DeviceVideoSource(const DeviceVideoSource &) = default;
    DeviceVideoSource &operator=(const DeviceVideoSource &) = default;
    virtual ~DeviceVideoSource() = default;

    const TkCore::String &id() const { return m_id; }
    const TkCore::String &name() const { return m_name; }
    void setName(const TkCore::String &name) { m_name = name; }
    TkCore::String displayName() const { return m_name.isEmpty() ? m_id : m_name; }

private:
    TkCore::String m_id;
    TkCore::String m_name;
};

// Appending by id adds a source without a name, which then shows its id until one is set.
class DeviceVideoSourceList : public TkCore::Vector<DeviceVideoSource>
{
public:
    DeviceVideoSourceList() = default;
    ~DeviceVideoSourceList() override = default;
    void append(const TkCore::String &id) { TkCore::Vector<DeviceVideoSource>::append(DeviceVideoSource(id)); }
    void append(const DeviceVideoSource &source) { TkCore::Vector<DeviceVideoSource>::append(source); }
};

// A text that the device does not report stays empty. The encoding and the resolution are kept as
// text for display; displayText() does not interpret them.
class DeviceProfile
{
public:
    DeviceProfile() = default;
    explicit DeviceProfile(const TkCore::String &id) : m_id(id) {}
    DeviceProfile(const DeviceProfile &) = default;
    DeviceProfile &operator=(const DeviceProfile &) = default;
    virtual ~DeviceProfile() = default;

    const TkCore::String &id() const { return m_id; }
    const TkCore::String &name() const { return m_name; }
    void setName(const TkCore::String &v) { m_name = v; }
    const TkCore::String &videoEncoding() const { return m_videoEncoding; }
    void setVideoEncoding(const TkCore::String &v) { m_videoEncoding = v; }
    const TkCore::String &resolution() const { return m_resolution; }
    void setResolution(const TkCore::String &v) { m_resolution = v; }
    const TkCore::String &protocol() const { return m_protocol; }
    void setProtocol(const TkCore::String &v) { m_protocol = v; }
    int32_t port() const { return m_port; }
    void setPort(int32_t v) { m_port = v; }
    const TkCore::String &pathQs() const { return m_pathQs; }
    void setPathQs(const TkCore::String &v) { m_pathQs = v; }
    const TkCore::String &videoSource() const { return m_videoSource; }
    void setVideoSource(const TkCore::String &v) { m_videoSource = v; }
    const TkCore::String &channel() const { return m_channel; }
    void setChannel(const TkCore::String &v) { m_channel = v; }

    // Name (or id), then " - " encoding and " - " resolution when not empty.
    TkCore::String displayText() const;

    // Drivers put a stream's profile id into the camera's URL as it stands:
    // one that is stored or imported is a number or a name of letters, digits,
    // '.', '_' and '-', at most MaxStoredIdLength bytes.
    static constexpr int MaxStoredIdLength = 64;
    // Static, so an id can be tested before a profile is built from it. Neither the constructor
    // nor a setter calls it, so whoever stores or imports an id has to ask first. 64 bytes are
    // accepted, 65 are not, and an empty id is refused.
    static bool isStorableId(const TkCore::String &id);

private:
    TkCore::String m_id;
    TkCore::String m_name;
    TkCore::String m_videoEncoding;
    TkCore::String m_resolution;
    TkCore::String m_protocol;
    // -1 means that no port is known. Device::profiles replaces it only when the profile's first
    // stream has a port entry.
    int32_t m_port = -1;
    // Filled from the first stream only, and empty for a profile whose stream count is 0.
    TkCore::String m_pathQs;
    TkCore::String m_videoSource;
    TkCore::String m_channel;
};

// Appending by id gives a profile whose port is -1 and whose other fields are empty.
class DeviceProfileList : public TkCore::Vector<DeviceProfile>
{
public:
    DeviceProfileList() = default;
    ~DeviceProfileList() override = default;
    void append(const TkCore::String &id) { TkCore::Vector<DeviceProfile>::append(DeviceProfile(id)); }
    void append(const DeviceProfile &profile) { TkCore::Vector<DeviceProfile>::append(profile); }
};

// An event rule kept on the device.
class DeviceProgram
{
public:
    DeviceProgram() = default;
    DeviceProgram(const TkCore::String &id, const TkCore::String &name) : m_id(id), m_name(name) {}
    DeviceProgram(const TkCore::String &id, const TkCore::String &name, DeviceEventType::Type eventType)
        : m_id(id), m_name(name), m_eventType(eventType)
    {
    }
    DeviceProgram(const DeviceProgram &) = default;
    DeviceProgram &operator=(const DeviceProgram &) = default;
    virtual ~DeviceProgram() = default;

    const TkCore::String &id() const { return m_id; }
    void setId(const TkCore::String &id) { m_id = id; }
    const TkCore::String &name() const { return m_name; }
    void setName(const TkCore::String &name) { m_name = name; }
    DeviceEventType::Type eventType() const { return m_eventType; }
    void setEventType(DeviceEventType::Type type) { m_eventType = type; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool v) { m_enabled = v; }
    bool isTriggerable() const { return m_triggerable; }
    void setTriggerable(bool v) { m_triggerable = v; }
    bool isActivationStateChangeable() const { return m_activationStateChangeable; }
    void setActivationStateChangeable(bool v) { m_activationStateChangeable = v; }
    TkCore::String displayName() const { return m_name.isEmpty() ? m_id : m_name; }

private:
    TkCore::String m_id;
    TkCore::String m_name;
    // None is also what Device::programs stores when the event number in the description cannot be
    // read.
    DeviceEventType::Type m_eventType = DeviceEventType::None;
    // The three flags start false, so an ability that the device does not report counts as absent.
    bool m_enabled = false;
    bool m_triggerable = false;
    bool m_activationStateChangeable = false;
};

// The overloads without an event type leave it at None, so a caller that knows the type must use
// the one with three arguments or append a finished program.
class DeviceProgramList : public TkCore::Vector<DeviceProgram>
{
public:
    DeviceProgramList() = default;
    ~DeviceProgramList() override = default;
    void append(const TkCore::String &id, const TkCore::String &name)
    {
        TkCore::Vector<DeviceProgram>::append(DeviceProgram(id, name));
    }
    void append(int id, const TkCore::String &name)
    {
        TkCore::Vector<DeviceProgram>::append(DeviceProgram(TkCore::String::number(id), name));
    }
    void append(const TkCore::String &id, const TkCore::String &name, DeviceEventType::Type type)
    {
        TkCore::Vector<DeviceProgram>::append(DeviceProgram(id, name, type));
    }
    void append(const DeviceProgram &program) { TkCore::Vector<DeviceProgram>::append(program); }
};

// An audio clip stored on the device.
class IAudioPreset
{
public:
    // A preset without an id is also how Device::audioPreset reports that nothing was found, so
    // callers test the id of the result.
    IAudioPreset() = default;
    explicit IAudioPreset(const TkCore::String &id) : m_id(id) {}
    IAudioPreset(const IAudioPreset &) = default;
    IAudioPreset &operator=(const IAudioPreset &) = default;
    virtual ~IAudioPreset() = default;

    const TkCore::String &id() const { return m_id; }
    const TkCore::String &name() const { return m_name; }
    void setName(const TkCore::String &name) { m_name = name; }
    TkCore::String displayName() const { return m_name.isEmpty() ? m_id : m_name; }

private:
    TkCore::String m_id;
    TkCore::String m_name;
};

// Device::audioPresets returns it by pointer, and the caller deletes it.
class IAudioPresetList : public TkCore::Vector<IAudioPreset>
{
public:
    IAudioPresetList() = default;
    ~IAudioPresetList() override = default;
    void append(const TkCore::String &id) { TkCore::Vector<IAudioPreset>::append(IAudioPreset(id)); }
    void append(const IAudioPreset &preset) { TkCore::Vector<IAudioPreset>::append(preset); }
};

// How audio is posted to a device.
class IAudioRequest
{
public:
    // One continuous body, or parts each introduced by the part header.
    static constexpr int ModeContinuous = 0;
    // Choosing this mode does not fill the part header; setPartHeader() has to be called as well.
    static constexpr int ModeParts = 1;

    // Keeps its own copy of the request and leaves the part header empty.
    IAudioRequest(const TkCore::HttpRequest &request, int mode) : m_request(request), m_mode(mode) {}
    IAudioRequest(const IAudioRequest &) = default;
    IAudioRequest &operator=(const IAudioRequest &) = default;
    virtual ~IAudioRequest() = default;

    const TkCore::HttpRequest &request() const { return m_request; }
    // Refers to the stored request itself, so a change made through it counts without a call to
    // setRequest(). The reference is valid only as long as this object lives.
    TkCore::HttpRequest &request() { return m_request; }
    void setRequest(const TkCore::HttpRequest &request) { m_request = request; }
    int32_t mode() const { return m_mode; }
    void setMode(int32_t mode) { m_mode = mode; }
    const TkCore::String &partHeader() const { return m_partHeader; }
    void setPartHeader(const TkCore::String &header) { m_partHeader = header; }

private:
    TkCore::HttpRequest m_request;
    int32_t m_mode = ModeContinuous;
    TkCore::String m_partHeader;
};

} // namespace TkDevice
