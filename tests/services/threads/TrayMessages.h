#pragma once
// The tray messages that the service threads post to the application object,
// caught by an event filter for the test's lifetime.

#include "app/events/GuiEvents.h"
#include "support/QEventHandOver.h"
#include "support/QUserEvent.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QStringList>

namespace ServiceThreadsTest
{

class TrayMessages : public QObject
{
public:
    TrayMessages() { QCoreApplication::instance()->installEventFilter(this); }
    ~TrayMessages() override { QCoreApplication::instance()->removeEventFilter(this); }
    QStringList messages;
    // Whether each message is a warning, in the same order.
    QList<bool> warnings;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == QCoreApplication::instance() &&
            event->type() == static_cast<QEvent::Type>(QUserEvent::GuiSysTrayMessage)) {
            takeHandedOverEvent(event);
            messages.append(static_cast<QGuiSysTrayMessageEvent *>(event)->message);
            warnings.append(static_cast<QGuiSysTrayMessageEvent *>(event)->warning);
        }
        return false;
    }
};

} // namespace ServiceThreadsTest
