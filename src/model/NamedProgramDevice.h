/*
 * Declares the program model and its list. The object itself stores just a local id, two shared
 * pointers and two marks; name, remote id, event type and flags live in the program object and are
 * reached through the accessors.
 */
#pragma once
// A program of a device (a rule the device runs) as configured in the client:
// the device model's program object bound to its owning device and a stored id.
// Copies share owner and program object; the refresh marks are not copied.

#include "model/AbstractModel.h"
#include "model/ModelList.h"

#include "devices/model/ChannelTypes.h"

#include <QSharedPointer>
#include <QString>

#include <cstdint>

namespace TkDevice
{
class Device;
} // namespace TkDevice

class NamedDevice;

class NamedProgramDevice : public AbstractModel
{
public:
    explicit NamedProgramDevice(const QSharedPointer<NamedDevice> &namedDevice = {});
    NamedProgramDevice(const NamedProgramDevice &other);
    NamedProgramDevice &operator=(const NamedProgramDevice &other);
    ~NamedProgramDevice() override;

    static QSharedPointer<NamedProgramDevice> create(const QSharedPointer<NamedDevice> &namedDevice);
    QSharedPointer<NamedProgramDevice> clone() const;
    // A null argument leaves this object as it is.
    void copyFrom(const QSharedPointer<NamedProgramDevice> &other);

    // The local id, kept apart from the remote id, which is stored in the program object.
    uint32_t getId() const { return m_id; }
    void setId(uint32_t id) { m_id = id; }
    const QSharedPointer<NamedDevice> &getNamedDevice() const { return m_namedDevice; }
    void setNamedDevice(const QSharedPointer<NamedDevice> &namedDevice) { m_namedDevice = namedDevice; }
    const QSharedPointer<TkDevice::DeviceProgram> &getDeviceProgram() const { return m_program; }
    // Replaces the object behind the accessors for this instance only; copies made earlier keep
    // the old one.
    void setDeviceProgram(const QSharedPointer<TkDevice::DeviceProgram> &program) { m_program = program; }
    bool isKept() const { return m_kept; }
    void setKept(bool kept) { m_kept = kept; }
    bool isImported() const { return m_imported; }
    void setImported(bool imported) { m_imported = imported; }

    QString getName() const;
    void setName(const QString &name);
    QString getRemoteId() const;
    void setRemoteId(const QString &remoteId);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    int getEventType() const;
    void setEventType(int eventType);
    bool isTriggerable() const;
    void setTriggerable(bool triggerable);
    bool isActivateStateChangeable() const;
    void setActivateStateChangeable(bool changeable);

    // The commands return false without calling the device when the owner, its driver or the
    // program object is absent.
    bool trigger();
    bool activate();
    bool deactivate();

private:
    // Borrowed pointer: hold the owner's shared pointer to the driver while using it.
    TkDevice::Device *driver() const;

    uint32_t m_id = 0;
    QSharedPointer<NamedDevice> m_namedDevice;
    // May be null, so each accessor tests it first.
    QSharedPointer<TkDevice::DeviceProgram> m_program;
    // Both marks start false, for a new program and for a clone alike.
    bool m_kept = false;
    bool m_imported = false;
};

class NamedProgramDeviceList : public ModelList<NamedProgramDevice, NamedProgramDeviceList>
{
public:
    NamedProgramDeviceList() = default;
    ~NamedProgramDeviceList() override = default;

    QSharedPointer<NamedProgramDeviceList> clone() const;
    QSharedPointer<NamedProgramDevice> getByRemoteId(const QString &remoteId) const;
    QSharedPointer<NamedProgramDeviceList> getByDeviceId(uint32_t deviceId) const;
    // Sets the mark on the elements themselves, so other lists that hold them see it too.
    void setKept(bool kept);
    void setImported(bool imported);
};
