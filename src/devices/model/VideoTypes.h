#pragma once
// What a device's video encoder offers and what a request asks of it: frame
// rates, resolutions, codecs, PTZ presets and guard tours, with their lists.

#include "toolkit/core/Frequency.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Vector.h"

#include <cstdint>

namespace TkDevice
{

class IVideoFrameRate : public TkCore::Frequency
{
public:
    IVideoFrameRate() = default;
    explicit IVideoFrameRate(int count) : TkCore::Frequency(count, TkCore::Period::UnitSecond) {}
    IVideoFrameRate(int count, int unit) : TkCore::Frequency(count, unit) {}
    IVideoFrameRate(const TkCore::Frequency &frequency) : TkCore::Frequency(frequency) {}
    IVideoFrameRate(const IVideoFrameRate &) = default;
    IVideoFrameRate &operator=(const IVideoFrameRate &) = default;
    ~IVideoFrameRate() override = default;

    // Null frequency or a count of 0.
    bool isNull() const { return TkCore::Frequency::isNull() || count() == 0; }
    // count + (unit << 28); 0 when null.
    uint32_t toInteger() const;
    static IVideoFrameRate fromInteger(uint32_t code);
};

class IVideoFrameRateList : public TkCore::Vector<IVideoFrameRate>
{
public:
    IVideoFrameRateList() = default;
    ~IVideoFrameRateList() override = default;
    void append(int count) { TkCore::Vector<IVideoFrameRate>::append(IVideoFrameRate(count)); }
    void append(int count, int unit) { TkCore::Vector<IVideoFrameRate>::append(IVideoFrameRate(count, unit)); }
    void append(const TkCore::Frequency &frequency)
    {
        TkCore::Vector<IVideoFrameRate>::append(IVideoFrameRate(frequency));
    }
};

// The 26 standard frame rates, in table order.
const IVideoFrameRateList &standardFrameRates();

class IVideoResolution
{
public:
    IVideoResolution() = default;
    IVideoResolution(int width, int height) : m_width(width), m_height(height) {}
    explicit IVideoResolution(const char *name);
    IVideoResolution(const char *name, const char *label);
    IVideoResolution(const IVideoResolution &other);
    IVideoResolution &operator=(const IVideoResolution &other);
    virtual ~IVideoResolution();

    int width() const { return m_width; }
    int height() const { return m_height; }
    // May be null.
    const char *name() const { return m_name; }
    // The label, else the name; may be null.
    const char *label() const { return m_label ? m_label : m_name; }
    bool hasSize() const { return m_width != 0 || m_height != 0; }
    bool isNull() const { return m_width == 0 && m_height == 0 && !m_name && !m_label; }
    // Replaces the name and drops the label.
    void setName(const char *name);

    bool operator==(const IVideoResolution &other) const;
    bool operator!=(const IVideoResolution &other) const { return !(*this == other); }

    // The size of a named resolution or of a "WxH" text; never a name or label.
    static IVideoResolution fromName(const char *text, bool *ok);

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    char *m_name = nullptr;
    char *m_label = nullptr;
};

class IVideoResolutionList : public TkCore::Vector<IVideoResolution>
{
public:
    IVideoResolutionList() = default;
    ~IVideoResolutionList() override = default;
    void append(int width, int height) { TkCore::Vector<IVideoResolution>::append(IVideoResolution(width, height)); }
    void append(const char *name) { TkCore::Vector<IVideoResolution>::append(IVideoResolution(name)); }
    void append(const char *name, const char *label)
    {
        TkCore::Vector<IVideoResolution>::append(IVideoResolution(name, label));
    }
    void append(const IVideoResolution &resolution) { TkCore::Vector<IVideoResolution>::append(resolution); }
};

class IVideoCodec
{
public:
    IVideoCodec() = default;
    explicit IVideoCodec(const TkCore::String &id) : m_id(id) {}
    IVideoCodec(const TkCore::String &id, const TkCore::String &name) : m_id(id), m_name(name) {}
    IVideoCodec(const IVideoCodec &) = default;
    IVideoCodec &operator=(const IVideoCodec &) = default;
    virtual ~IVideoCodec() = default;

    const TkCore::String &id() const { return m_id; }
    const TkCore::String &name() const { return m_name; }
    bool operator==(const IVideoCodec &o) const { return m_id == o.m_id && m_name == o.m_name; }
    bool operator!=(const IVideoCodec &o) const { return !(*this == o); }

private:
    TkCore::String m_id;
    TkCore::String m_name;
};

class IVideoCodecList : public TkCore::Vector<IVideoCodec>
{
public:
    IVideoCodecList() = default;
    ~IVideoCodecList() override = default;
    void append(const TkCore::String &id, const TkCore::String &name)
    {
        TkCore::Vector<IVideoCodec>::append(IVideoCodec(id, name));
    }
    // Same id; the name is not compared.
    bool contains(const IVideoCodec &codec) const;
};

class IVideoPreset
{
public:
    IVideoPreset() = default;
    explicit IVideoPreset(const TkCore::String &id) : m_id(id) {}
    IVideoPreset(const IVideoPreset &) = default;
    IVideoPreset &operator=(const IVideoPreset &) = default;
    virtual ~IVideoPreset() = default;

    const TkCore::String &id() const { return m_id; }
    const TkCore::String &name() const { return m_name; }
    void setName(const TkCore::String &name) { m_name = name; }
    TkCore::String displayName() const { return m_name.isEmpty() ? m_id : m_name; }

private:
    TkCore::String m_id;
    TkCore::String m_name;
};

class IVideoPresetList : public TkCore::Vector<IVideoPreset>
{
public:
    IVideoPresetList() = default;
    ~IVideoPresetList() override = default;
    void append(const TkCore::String &id) { TkCore::Vector<IVideoPreset>::append(IVideoPreset(id)); }
    void append(const IVideoPreset &preset) { TkCore::Vector<IVideoPreset>::append(preset); }
};

class IVideoGuardTour
{
public:
    IVideoGuardTour() = default;
    explicit IVideoGuardTour(const TkCore::String &id) : m_id(id) {}
    IVideoGuardTour(const IVideoGuardTour &) = default;
    IVideoGuardTour &operator=(const IVideoGuardTour &) = default;
    virtual ~IVideoGuardTour() = default;

    const TkCore::String &id() const { return m_id; }
    const TkCore::String &name() const { return m_name; }
    void setName(const TkCore::String &name) { m_name = name; }
    bool isRunning() const { return m_running; }
    void setRunning(bool running) { m_running = running; }
    TkCore::String displayName() const { return m_name.isEmpty() ? m_id : m_name; }

private:
    TkCore::String m_id;
    TkCore::String m_name;
    bool m_running = false;
};

class IVideoGuardTourList : public TkCore::Vector<IVideoGuardTour>
{
public:
    IVideoGuardTourList() = default;
    ~IVideoGuardTourList() override = default;
    void append(const IVideoGuardTour &tour) { TkCore::Vector<IVideoGuardTour>::append(tour); }
};

} // namespace TkDevice
