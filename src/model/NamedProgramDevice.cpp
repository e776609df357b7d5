/*
 * Keeps a device program in step with its owner and runs it on the device. The accessors read and
 * write straight through to the shared program object, so what they set is seen by every copy
 * holding that object. Commands go another way: driver() finds the owner's driver, and the
 * program's id tells it which program is meant. Without a program object the getters return
 * neutral values and the setters do nothing. The list methods walk the elements in order and skip
 * null entries, or carry them over when cloning.
 */
#include "model/NamedProgramDevice.h"

#include "model/NamedDevice.h"

#include "support/TkQtConversions.h"

// Leaves m_program null; create() is the way to get an object whose setters take effect at once.
NamedProgramDevice::NamedProgramDevice(const QSharedPointer<NamedDevice> &namedDevice) : m_namedDevice(namedDevice) {}

// The refresh marks belong to one refresh of one object: a copy starts without them.
NamedProgramDevice::NamedProgramDevice(const NamedProgramDevice &other)
    : AbstractModel(), m_id(other.m_id), m_namedDevice(other.m_namedDevice), m_program(other.m_program)
{
}

// Takes over the id and both shared pointers. The target keeps its own kept and imported marks, so
// a refresh that is under way on it is not disturbed.
NamedProgramDevice &NamedProgramDevice::operator=(const NamedProgramDevice &other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_namedDevice = other.m_namedDevice;
    m_program = other.m_program;
    return *this;
}

NamedProgramDevice::~NamedProgramDevice() = default;

QSharedPointer<NamedProgramDevice> NamedProgramDevice::create(const QSharedPointer<NamedDevice> &namedDevice)
{
    QSharedPointer<NamedProgramDevice> program(new NamedProgramDevice(namedDevice));
    program->m_program = QSharedPointer<TkDevice::DeviceProgram>::create();
    return program;
}

// The clone holds the same program object: setName() on it renames the source too. Only the id,
// the owner pointer, the program pointer and the marks can differ afterwards. Call
// setDeviceProgram() with another object to separate the two.
QSharedPointer<NamedProgramDevice> NamedProgramDevice::clone() const
{
    return QSharedPointer<NamedProgramDevice>(new NamedProgramDevice(*this));
}

void NamedProgramDevice::copyFrom(const QSharedPointer<NamedProgramDevice> &other)
{
    if (other)
        *this = *other;
}

QString NamedProgramDevice::getName() const
{
    return m_program ? qStringFromTkString(m_program->name()) : QString();
}

void NamedProgramDevice::setName(const QString &name)
{
    if (m_program)
        m_program->setName(tkStringFromUtf8(name));
}

QString NamedProgramDevice::getRemoteId() const
{
    return m_program ? qStringFromTkString(m_program->id()) : QString();
}

void NamedProgramDevice::setRemoteId(const QString &remoteId)
{
    if (m_program)
        m_program->setId(tkStringFromUtf8(remoteId));
}

bool NamedProgramDevice::isEnabled() const
{
    return m_program && m_program->isEnabled();
}

void NamedProgramDevice::setEnabled(bool enabled)
{
    if (m_program)
        m_program->setEnabled(enabled);
}

// Gives 0 when there is no program object.
int NamedProgramDevice::getEventType() const
{
    return m_program ? static_cast<int>(m_program->eventType()) : 0;
}

// The number is cast without a range check, so the caller must pass a value of the device model's
// enumeration.
void NamedProgramDevice::setEventType(int eventType)
{
    if (m_program)
        m_program->setEventType(static_cast<TkDevice::DeviceEventType::Type>(eventType));
}

bool NamedProgramDevice::isTriggerable() const
{
    return m_program && m_program->isTriggerable();
}

void NamedProgramDevice::setTriggerable(bool triggerable)
{
    if (m_program)
        m_program->setTriggerable(triggerable);
}

bool NamedProgramDevice::isActivateStateChangeable() const
{
    return m_program && m_program->isActivationStateChangeable();
}

void NamedProgramDevice::setActivateStateChangeable(bool changeable)
{
    if (m_program)
        m_program->setActivationStateChangeable(changeable);
}

// Non-null only when both the owner and the program object exist. The three commands rely on this:
// once the pointer has been tested they use m_program without testing it again. The pointer does
// not own the driver.
TkDevice::Device *NamedProgramDevice::driver() const
{
    if (!m_namedDevice || !m_program)
        return nullptr;
    return m_namedDevice->getDevice().data();
}

bool NamedProgramDevice::trigger()
{
    // The owner keeps its driver alive while we call it.
    const QSharedPointer<TkDevice::Device> keep = m_namedDevice ? m_namedDevice->getDevice() : nullptr;
    TkDevice::Device *device = driver();
    return device && device->triggerProgram(m_program->id());
}

bool NamedProgramDevice::activate()
{
    const QSharedPointer<TkDevice::Device> keep = m_namedDevice ? m_namedDevice->getDevice() : nullptr;
    TkDevice::Device *device = driver();
    // The && order matters: m_program is touched only after driver() has shown that it is set.
    return device && device->activateProgram(m_program->id());
}

bool NamedProgramDevice::deactivate()
{
    const QSharedPointer<TkDevice::Device> keep = m_namedDevice ? m_namedDevice->getDevice() : nullptr;
    TkDevice::Device *device = driver();
    return device && device->deactivateProgram(m_program->id());
}

// A null entry is copied as null, so size and positions match the source. The cloned elements
// still share their program objects with the originals.
QSharedPointer<NamedProgramDeviceList> NamedProgramDeviceList::clone() const
{
    QSharedPointer<NamedProgramDeviceList> list = create();
    for (const QSharedPointer<NamedProgramDevice> &program : *this)
        list->Base::append(program ? program->clone() : QSharedPointer<NamedProgramDevice>());
    return list;
}

// Returns the first match. Programs without a program object report an empty id, so an empty
// remoteId finds those as well.
QSharedPointer<NamedProgramDevice> NamedProgramDeviceList::getByRemoteId(const QString &remoteId) const
{
    for (const QSharedPointer<NamedProgramDevice> &program : *this) {
        if (program && program->getRemoteId() == remoteId)
            return program;
    }
    return {};
}

// The result holds the same elements, not clones, in their order here; it is an empty list, not
// null, when nothing matches.
QSharedPointer<NamedProgramDeviceList> NamedProgramDeviceList::getByDeviceId(uint32_t deviceId) const
{
    QSharedPointer<NamedProgramDeviceList> list = create();
    for (const QSharedPointer<NamedProgramDevice> &program : *this) {
        if (program && program->getNamedDevice() && program->getNamedDevice()->getId() == deviceId)
            list->Base::append(program);
    }
    return list;
}

void NamedProgramDeviceList::setKept(bool kept)
{
    for (const QSharedPointer<NamedProgramDevice> &program : *this) {
        if (program)
            program->setKept(kept);
    }
}

void NamedProgramDeviceList::setImported(bool imported)
{
    for (const QSharedPointer<NamedProgramDevice> &program : *this) {
        if (program)
            program->setImported(imported);
    }
}
