#pragma once
// Events for the GUI: tray messages, device actions and custom identifiers
// to call.

#include "support/QUserEvent.h"

#include <QSharedPointer>
#include <QString>

class DeviceAction;

class QGuiEvent : public QUserEvent
{
public:
    explicit QGuiEvent(int type);
    ~QGuiEvent() override;
};

class QGuiSysTrayMessageEvent : public QGuiEvent
{
public:
    explicit QGuiSysTrayMessageEvent(const QString &message, bool warning = false, bool endsWarning = false);
    ~QGuiSysTrayMessageEvent() override;

    QString message;
    // Something the operator must act on: without a tray the main window shows it.
    bool warning = false;
    // The condition of the sender's earlier warning ended: the window shows
    // this one in the warning's place.
    bool endsWarning = false;
};

// Posts a tray message to the application object, from any thread: the
// window's event filter shows it, when there is a window.
void postSysTrayMessage(const QString &message, bool warning = false, bool endsWarning = false);

class QCustomIdentifierCallEvent : public QUserEvent
{
public:
    explicit QCustomIdentifierCallEvent(const QString &identifier);
    ~QCustomIdentifierCallEvent() override;

    const QString &getIdentifier() const { return identifier; }

    // The custom identifier of a device action.
    QString identifier;
};

class QDeviceActionEvent : public QUserEvent
{
public:
    explicit QDeviceActionEvent(const QSharedPointer<::DeviceAction> &action);
    ~QDeviceActionEvent() override;

    const QSharedPointer<::DeviceAction> &getDeviceAction() const { return action; }

    QSharedPointer<::DeviceAction> action;
};
