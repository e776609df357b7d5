#pragma once
// One playable source of a configured device (video channel, audio channel or
// IO port) with its own request context. As a device-context wrapper it sends
// every device operation to the owning device's driver with that context.

#include "model/AbstractModel.h"
#include "model/ModelList.h"

#include "devices/model/DeviceContext.h"
#include "devices/model/DeviceContextWrapper.h"
#include "toolkit/core/String.h"

#include <QMetaType>
#include <QSharedPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <map>

class NamedDevice;

class NamedStreamDevice : public AbstractModel, public TkDevice::IDeviceContextWrapper
{
public:
    static constexpr int TypeNone = 0;
    static constexpr int TypeVideo = 1;
    static constexpr int TypeAudio = 2;
    static constexpr int TypeIOPort = 3;
    static constexpr int CapacityPtzAsk = 0;
    static constexpr int CapacityPtzYes = 1;
    static constexpr int CapacityPtzNo = 2;

    explicit NamedStreamDevice(const QSharedPointer<NamedDevice> &namedDevice = {});
    NamedStreamDevice(const NamedStreamDevice &other);
    NamedStreamDevice &operator=(const NamedStreamDevice &other);
    ~NamedStreamDevice() override;

    static QSharedPointer<NamedStreamDevice> create(const QSharedPointer<NamedDevice> &namedDevice);
    // Own context; the copy's dataChanged() is relayed to this stream.
    QSharedPointer<NamedStreamDevice> clone() const;
    void copyFrom(const QSharedPointer<NamedStreamDevice> &other);
    // Registers QSharedPointer<NamedStreamDevice> as "NamedStreamDeviceSharedPtr".
    static int registerMetaType();

    uint32_t getId() const { return m_id; }
    void setId(uint32_t id) { m_id = id; }
    const QString &getName() const { return m_name; }
    void setName(const QString &name) { m_name = name.trimmed(); }
    int getType() const { return m_type; }
    void setType(int type) { m_type = type; }
    void setTypeFromString(const TkCore::String &type);
    int getImageMode() const { return m_imageMode; }
    void setImageMode(int mode) { m_imageMode = mode; }
    int getImageLocation() const { return m_imageLocation; }
    void setImageLocation(int location) { m_imageLocation = location; }
    QString getImageParams() const;
    void setImageParams(const QString &params);
    bool isKept() const { return m_kept; }
    void setKept(bool kept) { m_kept = kept; }
    bool isImported() const { return m_imported; }
    void setImported(bool imported) { m_imported = imported; }
    int getCapacityPtz() const { return m_capacityPtz; }
    void setCapacityPtz(int capacity) { m_capacityPtz = capacity; }
    QSharedPointer<TkDevice::DeviceContext> getDeviceContext() const { return m_context; }
    void setDeviceContext(const QSharedPointer<TkDevice::DeviceContext> &context) { m_context = context; }
    const QSharedPointer<NamedDevice> &getNamedDevice() const { return m_namedDevice; }
    void setNamedDevice(const QSharedPointer<NamedDevice> &namedDevice) { m_namedDevice = namedDevice; }
    bool hasPosition() const { return m_hasPosition; }
    void setHasPosition(bool hasPosition) { m_hasPosition = hasPosition; }
    double getLatitude() const { return m_latitude; }
    void setLatitude(double latitude) { m_latitude = latitude; }
    double getLongitude() const { return m_longitude; }
    void setLongitude(double longitude) { m_longitude = longitude; }
    float getDirection() const { return m_direction; }
    void setDirection(float direction) { m_direction = direction; }
    float getAngle() const { return m_angle; }
    void setAngle(float angle) { m_angle = angle; }
    float getRadius() const { return m_radius; }
    void setRadius(float radius) { m_radius = radius; }

    bool hasRequestOptions() const;
    bool isLocalFile() const;

    // Device-context wrapper.
    TkDevice::Device *device() const override;
    TkDevice::DeviceContext *context() const override;
    bool hasStreamSelector(int kind) const override;
    // Optical PTZ is answered from capacity_ptz when it is set.
    bool hasVideoCapability(int capability) const override;

private:
    void assignFields(const NamedStreamDevice &other);

    uint32_t m_id = 0;
    QString m_name;
    int m_type = TypeNone;
    // Set in the GUI thread, read by the acquisition thread that draws the stream.
    std::atomic<int> m_imageMode = -1;
    std::atomic<int> m_imageLocation = -1;
    bool m_kept = true;
    bool m_imported = false;
    int m_capacityPtz = CapacityPtzAsk;
    QSharedPointer<TkDevice::DeviceContext> m_context;
    QSharedPointer<NamedDevice> m_namedDevice;
    bool m_hasPosition = false;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    float m_direction = 0.0f;
    float m_angle = 0.0f;
    float m_radius = 0.0f;
};

using NamedStreamDeviceSharedPtr = QSharedPointer<NamedStreamDevice>;
Q_DECLARE_METATYPE(NamedStreamDeviceSharedPtr)

class NamedStreamDeviceList : public ModelList<NamedStreamDevice, NamedStreamDeviceList>
{
public:
    NamedStreamDeviceList() = default;
    ~NamedStreamDeviceList() override = default;

    // Each element cloned, so each copy announces its changes to its source.
    QSharedPointer<NamedStreamDeviceList> clone() const;
    void setKept(bool kept);
    void setImported(bool imported);
    bool containsChannel(const QSharedPointer<NamedDevice> &namedDevice, const TkCore::String &channelId) const;
    bool containsDeviceChannel(uint32_t deviceId, const TkCore::String &channelId) const;
    // A stream of that very device object (not one with the same id) whose
    // context's first channel id is channelId.
    bool containsDeviceStream(const QSharedPointer<NamedDevice> &namedDevice, const TkCore::String &channelId) const
    {
        return containsChannel(namedDevice, channelId);
    }
    QSharedPointer<NamedStreamDevice> getImportedByChannelId(const TkCore::String &channelId) const;
    // Each channel id with the stream getImportedByChannelId gives for it.
    std::map<TkCore::String, QSharedPointer<NamedStreamDevice>> importedByChannelId() const;
    bool hasSameIds(const QSharedPointer<NamedStreamDeviceList> &other) const;
    QSharedPointer<NamedStreamDeviceList> getByType(int type) const;
    QSharedPointer<NamedStreamDeviceList> getByChannelId(const TkCore::String &channelId) const;
};
