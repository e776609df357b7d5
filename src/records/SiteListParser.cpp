#include "records/SiteListParser.h"

#include "devices/model/Device.h"
#include "devices/server/ModelController.h"
#include "model/NamedDevice.h"
#include "records/ParserSupport.h"
#include "support/TkQtConversions.h"

#include <QtGlobal>

SiteListParser::SiteListParser(const QSharedPointer<NamedDeviceList> &list, uint32_t productId)
    : list(list), productId(productId)
{
}

SiteListParser::~SiteListParser() = default;

bool SiteListParser::parse(QXmlStreamReader *reader)
{
    bool accepted = true;
    while (accepted && !reader->atEnd()) {
        switch (reader->readNext()) {
        case QXmlStreamReader::StartElement:
            // An element without text must not take the whitespace before it.
            text.clear();
            if (reader->name() == u"list-item") {
                inItem = true;
                currentDevice = NamedDevice::create();
                currentDevice->setCategory(ServerCategory);
                currentDevice->setProductId(productId);
                QSharedPointer<TkDevice::Device> driver =
                    ModelController::createDevice(ServerCategory, static_cast<int>(productId));
                if (driver)
                    currentDevice->setDevice(driver);
                else
                    qDebug("[XML] Error using product code type.");
            }
            break;
        case QXmlStreamReader::Characters:
            // Several tokens when the text holds a CDATA section.
            if (text.size() + reader->text().size() > RecordsParsing::MaxElementText) {
                qCritical("[XML] Site list text too long");
                accepted = false;
            } else {
                text.append(reader->text());
            }
            break;
        case QXmlStreamReader::EndElement:
            if (reader->name() == u"list-item") {
                if (list && currentDevice)
                    list->append(currentDevice);
                currentDevice.reset();
                inItem = false;
            }
            if (inItem && currentDevice)
                applyField(reader->name());
            break;
        default:
            break;
        }
    }
    if (RecordsParsing::isHardError(*reader, false)) {
        qCritical("[XML] Site list parse error: %s", RecordsParsing::errorText(*reader).constData());
        return false;
    }
    return accepted;
}

void SiteListParser::applyField(QStringView name)
{
    if (name == u"id") {
        currentDevice->setServiceRemoteId(text.toUInt(nullptr, 10));
        return;
    }
    if (name == u"label") {
        currentDevice->setName(text);
        return;
    }
    QSharedPointer<TkDevice::Device> driver = currentDevice->getDevice();
    if (!driver)
        return;
    if (name == u"hostname")
        driver->setAccessHostname(tkStringFromAscii(text));
    else if (name == u"port")
        driver->setAccessPort(text.toInt(nullptr, 10));
    else if (name == u"username")
        driver->setAccessUsername(tkStringFromAscii(text));
    else if (name == u"password")
        driver->setAccessPassword(tkStringFromAscii(text));
}
