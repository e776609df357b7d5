#pragma once
// Reads a site directory's list of recording servers: every "list-item"
// becomes a new server device with its own recording-server driver.

#include <QSharedPointer>
#include <QString>
#include <QXmlStreamReader>

#include <cstdint>

class NamedDevice;
class NamedDeviceList;

class SiteListParser
{
public:
    SiteListParser(const QSharedPointer<NamedDeviceList> &list, uint32_t productId);
    virtual ~SiteListParser();

    bool parse(QXmlStreamReader *reader);

    static constexpr int ServerCategory = 1;

private:
    void applyField(QStringView name);

    QSharedPointer<NamedDeviceList> list;
    uint32_t productId = 0;
    QSharedPointer<NamedDevice> currentDevice;
    bool inItem = false;
    QString text;
};
