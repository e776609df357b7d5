#pragma once
// The protocol object of the Dahua cameras and encoders: their CGI interface
// read into the property tree, the PTZ, preset, tour and IO output requests,
// and the reader of their event stream.

#include "devices/model/Device.h"
#include "devices/model/DeviceProtocol.h"
#include "devices/model/VideoTypes.h"
#include "toolkit/core/Properties.h"
#include "toolkit/system/Url.h"

#include <utility>
#include <vector>

namespace TkDevice
{

class DahuaProtocol : public DeviceProtocol
{
public:
    static constexpr int OkStatus = 200;
    // Entries 0..79 of the preset and tour tables are read.
    static constexpr int MaxTableEntries = 80;
    // The device's area frame is 0..8192 on both axes; a speed of 100 % is 8.
    static constexpr int AreaFrame = 8192;
    static constexpr int MaxSpeed = 8;

    static constexpr const char *MagicBoxPath = "/cgi-bin/magicBox.cgi";
    static constexpr const char *ConfigManagerPath = "/cgi-bin/configManager.cgi";
    static constexpr const char *PtzPath = "/cgi-bin/ptz.cgi";
    static constexpr const char *PtzBasePath = "/cgi-bin/ptzBase.cgi";
    static constexpr const char *EventManagerPath = "/cgi-bin/eventManager.cgi";

    DahuaProtocol(Device *device, bool perChannelPtz) : m_device(device), m_perChannelPtz(perChannelPtz) {}
    ~DahuaProtocol() override = default;

    bool hasPerChannelPtz() const { return m_perChannelPtz; }
    Device *device() const { return m_device; }

    // Loader: the options are not consulted, every section is read.
    bool loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;

    // One GET; true only on status 200. *answer receives the body whenever
    // one came back (also on failure), for the caller to hold in an AnswerText.
    bool executeText(const TkCore::Url &url, char **answer);

    // Loader steps; each is true when its request answered 200.
    bool loadSystemInfo(const TkCore::Url &url, DeviceProperties *properties);
    bool loadNetwork(const TkCore::Url &url, DeviceProperties *properties);
    bool loadChannelTitles(const TkCore::Url &url, DeviceProperties *properties, int *channelIndex);
    bool loadAlarmOutputs(const TkCore::Url &url, DeviceProperties *properties, int *channelIndex);
    // Ends by writing the channel count, also when its request failed.
    bool loadAlarmInputs(const TkCore::Url &url, DeviceProperties *properties, int *channelIndex);
    bool loadPtz(const TkCore::Url &url, int videoChannels, DeviceProperties *properties, bool *ptzFound);
    bool loadPtzProtocolList(const TkCore::Url &url, int videoChannels, DeviceProperties *properties, bool *ptzFound);
    bool loadPtzPresets(const TkCore::Url &url, int videoChannels, DeviceProperties *properties);
    bool loadPtzTours(const TkCore::Url &url, int videoChannels, DeviceProperties *properties);
    bool loadEventCapabilities(const TkCore::Url &url, DeviceProperties *properties);

    // Reads one channel's preset table line by line. presets (optional)
    // receives a new list the caller owns; firstFree (optional, set to -1 by
    // the caller) the 1-based number of the first entry not enabled.
    bool ptzPresetList(const TkCore::Url &url, const TkCore::String &channel, IVideoPresetList **presets,
                       int *firstFree);
    // The same reading over an answer text already received.
    static void readPresetLines(const char *text, const TkCore::String &channel, IVideoPresetList *presets,
                                int *firstFree);

    // The context's channel id, "0" without a context or id.
    static TkCore::String contextChannel(const DeviceContext *context);
    // "O1" and "i1" give "1"; any other id stays as it is.
    static TkCore::String ioPortIndex(const TkCore::String &channelId);
    // The entries of an answer in the order the channel tables are scanned:
    // by the number in the first brackets, then by the whole key; keys
    // without a bracketed number first.
    using Entry = std::pair<const TkCore::String, TkCore::String>;
    static std::vector<const Entry *> tableOrder(const TkCore::Properties &answer);

    // Device-side coordinates of the PTZ callers' centred fractions.
    static TkCore::String pointValue(float v);
    static int areaValue(float v);
    static int speedValue(int v);

    bool ptzMove(const DeviceContext *context, float x, float y) override;
    bool ptzMoveRelative(const DeviceContext *context, int pan, int tilt, int zoom) override;
    bool ptzAreaZoom(const DeviceContext *context, float x1, float y1, float x2, float y2) override;
    bool ptzContinuousStart(const DeviceContext *context, int pan, int tilt, int zoom) override;
    bool ptzContinuousStop(const DeviceContext *context) override;
    bool ptzGotoPreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool ptzSavePreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool ptzDeletePreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool startGuardTour(const DeviceContext *context, const TkCore::String &tour) override;
    bool stopGuardTour(const DeviceContext *context, const TkCore::String &tour) override;
    // The output named by the context's channel id; nothing without a context.
    bool activateIOOutput(const DeviceContext *context, int duration) override;
    bool deactivateIOOutput(const DeviceContext *context, int duration) override;

    // A new event-stream reader owned by the caller.
    IDeviceEventStreamHandler *createEventStreamHandler(const DeviceContext *context) override;

private:
    // One request of the loader pattern: path and query items on a copy of
    // url, the answer read into *answer with the encoding tag.
    bool requestTable(const TkCore::Url &url, const char *path, const char *action, const char *name, int encoding,
                      TkCore::Properties *answer);
    bool loadEnabledList(const TkCore::Url &url, int videoChannels, DeviceProperties *properties, const char *table,
                         const char *list);
    void writePtzKeys(DeviceProperties *properties, int channel) const;
    TkCore::Url ptzUrl(const DeviceContext *context, const char *path) const;
    bool execute200(const TkCore::Url &url);
    bool switchOutput(const DeviceContext *context, const char *mode);

    Device *m_device;
    bool m_perChannelPtz;
};

} // namespace TkDevice
