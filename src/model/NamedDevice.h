/*
 * Describes a configured device, from its identity and position to its driver, and the list that
 * holds such devices. The setters only store values; live information comes from the driver, which
 * can be absent. Streams and programs are reached through shared lists, so code holding one of
 * these lists sees later changes to it. Because these children refer back to their device, the
 * list has to be cleared explicitly at the end, not just released.
 */
#pragma once
// A device as the operator configured it: stored identity joined to its live
// driver object, owning its configured streams and programs. Streams and
// programs hold their device strongly, so the child lists must be emptied
// (NamedDeviceList::clearAll) for the objects to go.

#include "model/AbstractModel.h"
#include "model/ModelList.h"

#include "devices/model/ChannelTypes.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceContext.h"
#include "devices/model/DeviceProperties.h"
#include "toolkit/core/String.h"

#include <QSharedPointer>
#include <QString>
#include <QUrl>

#include <cstdint>

class NamedStreamDevice;
class NamedStreamDeviceList;
class NamedProgramDevice;
class NamedProgramDeviceList;

namespace TkCore
{
// Used only through pointers here, so the HTTP header is needed just where a query is carried out.
class HttpRequest;
class HttpResponse;
} // namespace TkCore

class NamedDevice : public AbstractModel
{
public:
    static constexpr int CategoryNone = 0;
    // The numbers matter beyond being distinct: isCategoryOneToFour tests the range 1 to 4, so
    // moving one of these values changes its result.
    static constexpr int CategoryRecordingServer = 1;
    static constexpr int CategoryCamera = 2;
    static constexpr int CategoryGenericStream = 3;
    static constexpr int CategoryVideoEncoder = 4;
    static constexpr int CategoryStreamCapture = 6;
    static constexpr int CategoryJoystick = 7;
    static constexpr int CategorySpeaker = 8;
    static constexpr int BrandShift = 20;

    NamedDevice();
    NamedDevice(const NamedDevice &other);
    NamedDevice &operator=(const NamedDevice &other);
    ~NamedDevice() override;

    static QSharedPointer<NamedDevice> create();
    QSharedPointer<NamedDevice> clone() const;
    void copyFrom(const QSharedPointer<NamedDevice> &other);

    uint32_t getId() const { return m_id; }
    void setId(uint32_t id) { m_id = id; }
    const QString &getName() const { return m_name; }
    // Removes whitespace at both ends, so " Gate 1 " is stored as "Gate 1" and a name of blanks
    // only becomes empty.
    void setName(const QString &name) { m_name = name.trimmed(); }
    const QString &getUuid() const { return m_uuid; }
    void setUuid(const QString &uuid) { m_uuid = uuid; }
    int getCategory() const { return m_category; }
    void setCategory(int category) { m_category = category; }
    int getSubCategory() const { return m_subCategory; }
    void setSubCategory(int subCategory) { m_subCategory = subCategory; }
    uint32_t getProductId() const { return m_productId; }
    void setProductId(uint32_t productId) { m_productId = productId; }
    // Returns a copy of the shared pointer, which keeps the driver alive for the caller even after
    // setDevice replaces it. It can be null.
    QSharedPointer<TkDevice::Device> getDevice() const { return m_device; }
    void setDevice(const QSharedPointer<TkDevice::Device> &device) { m_device = device; }
    uint32_t getServiceId() const { return m_serviceId; }
    void setServiceId(uint32_t id) { m_serviceId = id; }
    uint32_t getServiceRemoteId() const { return m_serviceRemoteId; }
    void setServiceRemoteId(uint32_t id) { m_serviceRemoteId = id; }
    // A separate flag is needed because latitude 0 and longitude 0 are a real place and cannot
    // stand for "not set". Setting the coordinates does not raise the flag.
    bool hasPosition() const { return m_hasPosition; }
    void setHasPosition(bool hasPosition) { m_hasPosition = hasPosition; }
    double getLatitude() const { return m_latitude; }
    void setLatitude(double latitude) { m_latitude = latitude; }
    double getLongitude() const { return m_longitude; }
    void setLongitude(double longitude) { m_longitude = longitude; }
    // Hands out the live list, not a copy: although the method is const, a caller can change the
    // device's streams through it.
    const QSharedPointer<NamedStreamDeviceList> &getStreams() const { return m_streams; }
    const QSharedPointer<NamedProgramDeviceList> &getPrograms() const { return m_programs; }

    // The brand sits in the upper 12 bits of the product id and the lower 20 bits are dropped:
    // 0x00300005 >> 20 gives 3.
    uint32_t getBrandId() const { return m_productId >> BrandShift; }
    bool isCategoryOneToFour() const { return m_category >= 1 && m_category <= 4; }

    void addStream(const QSharedPointer<NamedStreamDevice> &stream);
    void addProgram(const QSharedPointer<NamedProgramDevice> &program);
    QSharedPointer<NamedStreamDevice> getStreamById(uint32_t id) const;
    QSharedPointer<NamedProgramDevice> getProgramById(uint32_t id) const;
    QSharedPointer<NamedStreamDevice> getImportedStreamByChannelId(const TkCore::String &channelId) const;
    int removeStreamById(uint32_t id);
    int removeProgramById(uint32_t id);
    void clearStreams();
    void clearPrograms();

    // Virtual, so a derived device can load its properties in another way. The call runs in the
    // caller's thread and returns when the driver is done.
    virtual bool loadDeviceInfos(const TkDevice::DevicePropertiesLoadOptions &options);
    TkDevice::DeviceProperties getDeviceProperties() const;
    void setDeviceProperties(const TkDevice::DeviceProperties &properties);
    void setProperty(const QString &key, const QString &value);
    QSharedPointer<TkDevice::DeviceContext> createDeviceContext() const;
    // A raw pointer that can be null and that the caller must delete.
    TkDevice::DeviceChannelList *getChannels() const;
    TkDevice::DeviceProgramList *getDevicePrograms() const;
    int executeQuery(TkCore::HttpRequest *request, TkCore::HttpResponse *response);
    // Carries the password: log it only with the masking option.
    QUrl getAccessUrl(bool loopback) const;
    // True for the speaker category, otherwise only if the driver reports an audio channel able to
    // play sound.
    bool hasAudioOutput() const;

private:
    uint32_t m_id = 0;
    QString m_name;
    QString m_uuid;
    int m_category = 0;
    int m_subCategory = 0;
    uint32_t m_productId = 0;
    // Declared so that destruction releases the streams, then the driver, then the programs.
    QSharedPointer<NamedProgramDeviceList> m_programs;
    // Null until setDevice is called, so methods that use the driver test it first and new ones
    // must do the same.
    QSharedPointer<TkDevice::Device> m_device;
    // Members are destroyed in reverse order of declaration, so moving this line or its neighbours
    // changes the order of release.
    QSharedPointer<NamedStreamDeviceList> m_streams;
    uint32_t m_serviceId = 0;
    uint32_t m_serviceRemoteId = 0;
    bool m_hasPosition = false;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
};

class NamedDeviceList : public ModelList<NamedDevice, NamedDeviceList>
{
public:
    NamedDeviceList() = default;
    ~NamedDeviceList() override = default;

    // Copies share driver objects and child lists with the listed devices.
    QSharedPointer<NamedDeviceList> clone() const;
    // Empties every device's stream and program list, breaking the cycles, then the list.
    void clearAll();
    // Returns a new list that shares the device objects, so editing a device found this way edits
    // the configured one.
    QSharedPointer<NamedDeviceList> getByServiceId(uint32_t serviceId) const;
    // Compares the whole text with the driver's access input and returns the first match. Devices
    // without a driver are passed over.
    QSharedPointer<NamedDevice> getByAccessInput(const char *accessInput) const;
    QSharedPointer<NamedStreamDevice> getStreamById(uint32_t id) const;
    QSharedPointer<NamedProgramDevice> getProgramById(uint32_t id) const;
};
