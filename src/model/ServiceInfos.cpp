/*
 * Holds the address, credentials and device list of a service, and copies or clears services
 * singly or as a list. All copying goes through operator=, which the copy constructor, clone and
 * copyFrom rely on. The device methods use m_devices without a null check, so each constructor
 * must leave it set.
 */
#include "model/ServiceInfos.h"

ServiceInfos::ServiceInfos() : m_devices(NamedDeviceList::create()) {}

// The base is default-constructed and m_devices starts null; the assignment then takes over the
// other's list.
ServiceInfos::ServiceInfos(const ServiceInfos &other) : AbstractModel()
{
    *this = other;
}

ServiceInfos &ServiceInfos::operator=(const ServiceInfos &other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_category = other.m_category;
    m_hostname = other.m_hostname;
    m_hostPort = other.m_hostPort;
    m_authUser = other.m_authUser;
    m_authPassword = other.m_authPassword;
    // Copies the pointer, not the list: a device added to or cleared from one service shows in its
    // clones too.
    m_devices = other.m_devices;
    return *this;
}

ServiceInfos::~ServiceInfos() = default;

QSharedPointer<ServiceInfos> ServiceInfos::create()
{
    return QSharedPointer<ServiceInfos>(new ServiceInfos());
}

QSharedPointer<ServiceInfos> ServiceInfos::clone() const
{
    return QSharedPointer<ServiceInfos>(new ServiceInfos(*this));
}

void ServiceInfos::copyFrom(const QSharedPointer<ServiceInfos> &other)
{
    // A null source leaves this service as it was.
    if (other)
        *this = *other;
}

void ServiceInfos::addDevice(const QSharedPointer<NamedDevice> &device)
{
    m_devices->append(device);
}

void ServiceInfos::addDevices(const QSharedPointer<NamedDeviceList> &devices)
{
    m_devices->append(devices);
}

void ServiceInfos::clearDevices()
{
    m_devices->clear();
}

QUrl ServiceInfos::getUrl() const
{
    QUrl url;
    // The scheme is fixed, whatever the port.
    url.setScheme(QStringLiteral("http"));
    url.setHost(m_hostname);
    url.setPort(m_hostPort);
    return url;
}

QSharedPointer<ServiceInfosList> ServiceInfosList::clone() const
{
    QSharedPointer<ServiceInfosList> list = create();
    // Null entries stay null, so positions in the clone match the original.
    for (const QSharedPointer<ServiceInfos> &service : *this)
        list->Base::append(service ? service->clone() : QSharedPointer<ServiceInfos>());
    return list;
}

void ServiceInfosList::clearAll()
{
    // Runs before clear(), which drops the pointers needed to reach the services.
    for (const QSharedPointer<ServiceInfos> &service : *this) {
        if (service)
            service->clearDevices();
    }
    clear();
}
