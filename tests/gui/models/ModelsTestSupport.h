#pragma once
// Configuration objects and driver doubles for the model tests.

#include "devices/model/DeviceKinds.h"
#include "model/NamedDevice.h"

#include <QSharedPointer>
#include <QTextDocument>
#include <QVariant>

namespace ModelsTest
{

// A tool tip's text as Qt shows it: markup rendered when the text looks like
// rich text, as it stands otherwise.
inline QString renderedToolTip(const QVariant &tip)
{
    const QString text = tip.toString();
    QTextDocument document;
    if (Qt::mightBeRichText(text))
        document.setHtml(text);
    else
        document.setPlainText(text);
    return document.toPlainText();
}

class TableCamera : public TkDevice::Camera
{
public:
    Device *clone() const override { return new TableCamera(*this); }
    const char *brandName() const override { return "TableBrand"; }
};

// A device kind whose driver keeps no access settings.
class NoAccessDevice : public TkDevice::Camera
{
public:
    Device *clone() const override { return new NoAccessDevice(*this); }
    const char *brandName() const override { return "NoAccess"; }
    bool hasAccessSettings() const override { return false; }
};

inline QSharedPointer<NamedDevice> namedDevice(const QString &name, int category,
                                               const QSharedPointer<TkDevice::Device> &driver = {}, uint32_t id = 0)
{
    QSharedPointer<NamedDevice> device = NamedDevice::create();
    device->setName(name);
    device->setCategory(category);
    device->setId(id);
    device->setDevice(driver);
    return device;
}

inline QSharedPointer<TkDevice::Device> tableCamera(const char *host, int port, const char *user, const char *password)
{
    QSharedPointer<TkDevice::Device> camera(new TableCamera());
    camera->setAccessHostname(host);
    camera->setAccessPort(port);
    camera->setAccessUsername(user);
    camera->setAccessPassword(password);
    return camera;
}

} // namespace ModelsTest
