#pragma once
// A recording server added as a service: address and credentials for the
// import, and the configured devices that came from it (shared with the
// program-wide device list, not copies).

#include "model/AbstractModel.h"
#include "model/ModelList.h"
#include "model/NamedDevice.h"

#include <QSharedPointer>
#include <QString>
#include <QUrl>

#include <cstdint>

class ServiceInfos : public AbstractModel
{
public:
    static constexpr uint16_t DefaultHostPort = 80;

    ServiceInfos();
    ServiceInfos(const ServiceInfos &other);
    ServiceInfos &operator=(const ServiceInfos &other);
    ~ServiceInfos() override;

    static QSharedPointer<ServiceInfos> create();
    QSharedPointer<ServiceInfos> clone() const;
    void copyFrom(const QSharedPointer<ServiceInfos> &other);

    uint32_t getId() const { return m_id; }
    void setId(uint32_t id) { m_id = id; }
    int getCategory() const { return m_category; }
    void setCategory(int category) { m_category = category; }
    QString getHostname() const { return m_hostname; }
    void setHostname(const QString &hostname) { m_hostname = hostname; }
    uint16_t getHostPort() const { return m_hostPort; }
    void setHostPort(uint16_t port) { m_hostPort = port; }
    QString getAuthUser() const { return m_authUser; }
    void setAuthUser(const QString &user) { m_authUser = user; }
    QString getAuthPassword() const { return m_authPassword; }
    void setAuthPassword(const QString &password) { m_authPassword = password; }
    const QSharedPointer<NamedDeviceList> &getDevices() const { return m_devices; }

    void addDevice(const QSharedPointer<NamedDevice> &device);
    void addDevices(const QSharedPointer<NamedDeviceList> &devices);
    void clearDevices();
    // Scheme, host and port only: never the credentials.
    QUrl getUrl() const;

private:
    uint32_t m_id = 0;
    int m_category = 0;
    QString m_hostname;
    uint16_t m_hostPort = DefaultHostPort;
    QString m_authUser;
    QString m_authPassword;
    QSharedPointer<NamedDeviceList> m_devices;
};

class ServiceInfosList : public ModelList<ServiceInfos, ServiceInfosList>
{
public:
    ServiceInfosList() = default;
    ~ServiceInfosList() override = default;

    QSharedPointer<ServiceInfosList> clone() const;
    // Empties every service's device list (the devices stay where else they are listed), then the list.
    void clearAll();
};
