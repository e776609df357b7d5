#pragma once
// Bosch protocol: every exchange is one RCP command over "/rcp.xml"; the PTZ head is
// driven by messages passed through the PTZ pass-through command.

#include "devices/model/DeviceProtocol.h"
#include "toolkit/system/XmlHandler.h"

#include <cstdint>
#include <vector>

namespace TkDevice
{

class Device;

// Channel counts above this are cut to it (one id key per channel).
constexpr int kBoschMaxChannels = 64;
// Occupancy bitmap groups read at most: each set bit costs one name request.
constexpr int kBoschMaxBitmapGroups = 32;

// Reads one RCP reply: the text of the last value element ("dec" or "str") at any depth;
// an "err" element anywhere or a fatal parse error marks the reply as failed.
class BoschRCPCommandResponseHandler : public TkCore::XmlDefaultHandler
{
public:
    explicit BoschRCPCommandResponseHandler(const TkCore::String &valueElement) : m_valueElement(valueElement) {}
    ~BoschRCPCommandResponseHandler() override = default;

    void startElement(const TkCore::String &prefix, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override;
    void endElement(const TkCore::String &prefix, const TkCore::String &localName,
                    const TkCore::String &qName) override;
    void characters(const TkCore::String &text) override;
    void fatalError(const TkCore::XmlParseException &exception) override;

    bool errorSeen() const { return m_errorSeen; }
    const TkCore::String &capturedValue() const { return m_capturedValue; }

private:
    bool m_errorSeen = false;
    bool m_capturing = false;
    TkCore::String m_valueElement;
    TkCore::String m_capturedValue;
};

class BoschProtocol : public DeviceProtocol
{
public:
    static constexpr int CommandFirmware = 0x002f;
    static constexpr int CommandMacAddress = 0x00bc;
    static constexpr int CommandChannels = 0x01d6;
    static constexpr int CommandPtz = 0x09a5;
    static constexpr int CommandSerialNumber = 0x0ae7;
    static constexpr int CommandModel = 0x0be7;

    explicit BoschProtocol(Device *device) : m_device(device) {}
    ~BoschProtocol() override = default;

    bool loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;
    bool ptzMove(const DeviceContext *context, float x, float y) override;
    bool ptzMoveRelative(const DeviceContext *context, int pan, int tilt, int zoom) override;
    bool ptzAreaZoom(const DeviceContext *context, float x1, float y1, float x2, float y2) override;
    bool ptzContinuousStart(const DeviceContext *context, int pan, int tilt, int zoom) override;
    bool ptzContinuousStop(const DeviceContext *context) override;
    bool ptzGotoPreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool ptzSavePreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool ptzDeletePreset(const DeviceContext *context, const TkCore::String &preset) override;

    // One RCP request; the output is written only when the camera answered a value without error.
    bool rcpCommand(const TkCore::Url &base, int command, const char *type, const char *direction, int num,
                    const TkCore::String &payload, TkCore::String *output);
    bool rcpRead(const TkCore::Url &base, int command, const char *type, TkCore::String *output);
    bool rcpReadIndexed(const TkCore::Url &base, int command, const char *type, int num, TkCore::String *output);
    bool rcpWrite(const TkCore::Url &base, int command, const char *type, const TkCore::String &payload,
                  TkCore::String *output);
    bool executeUrlOk(const TkCore::Url &url, char **body);

    bool loadModel(const TkCore::Url &base, DeviceProperties *properties);
    bool loadSerialNumber(const TkCore::Url &base, DeviceProperties *properties);
    bool loadFirmwareVersion(const TkCore::Url &base, DeviceProperties *properties);
    bool loadMacAddress(const TkCore::Url &base, DeviceProperties *properties);
    bool loadChannels(const TkCore::Url &base, DeviceProperties *properties);

    bool readPanPosition(const TkCore::Url &base, int *position);
    bool readTiltPosition(const TkCore::Url &base, int *position);
    bool readZoomPosition(const TkCore::Url &base, int *position);
    bool writePosition(const TkCore::Url &base, int pan, int tilt, int zoom);
    // False when the bitmap could not be read or shows no free number.
    bool findFreePresetSlot(const TkCore::Url &base, int *slot);
    bool readPresetName(const TkCore::Url &base, int preset, TkCore::String *name);
    bool loadPtzCapabilities(const TkCore::Url &base, DeviceProperties *properties);
    bool loadPtzPresets(const TkCore::Url &base, DeviceProperties *properties);

    // Reads one reply body as the value of a command of that type; false on "err" or bad XML.
    static bool readReply(const TkCore::String &body, const char *type, TkCore::String *value);
    // The low byte of every four-digit word, as two hexadecimal digits.
    static TkCore::String narrowHexText(const TkCore::String &text);
    // Decoders of the head's answers (blanks removed first, fields from index 12).
    static int replyPosition(const TkCore::String &reply);
    static std::vector<int32_t> replyBitmap(const TkCore::String &reply);
    static TkCore::String replyPresetName(const TkCore::String &reply);
    // The preset number that bit k of bitmap group i stands for.
    static int bitmapPreset(int group, int bit) { return 8 * group + bit - 1; }

private:
    bool ptzMessage(const TkCore::Url &base, const TkCore::String &payload, TkCore::String *reply = nullptr);
    bool readPosition(const TkCore::Url &base, const char *payload, int *position);

    Device *m_device;
};

} // namespace TkDevice
