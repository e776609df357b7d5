#pragma once
// A signal carrying a stream pointer, for the queued-connection test.

#include "model/NamedStreamDevice.h"

#include <QObject>

class StreamCarrier : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void carried(NamedStreamDeviceSharedPtr stream);
};
