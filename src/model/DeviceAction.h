#pragma once
// A configured rule binding a trigger (a key sequence, a joystick button or an
// identifier typed by the operator) to one of thirteen actions.

#include <QKeySequence>
#include <QList>
#include <QSharedPointer>
#include <QString>

class DeviceAction
{
public:
    // No device: the keyboard and identifier calls.
    static constexpr int NoDevice = -1;
    static constexpr int NoId = -1;

    static constexpr int EventTypeNone = 0;
    // Accepted from configuration files and treated like EventTypeTrigger.
    static constexpr int EventTypeLegacy = 1;
    static constexpr int EventTypeTrigger = 2;

    enum ActionType {
        ActionNone = 0,
        ActionPlayMosaic = 1,
        ActionPlayWindowGroup = 2,
        ActionPlayDevice = 3,
        ActionPlayStream = 4,
        ActionShowMap = 5,
        ActionPlayCycle = 6,
        ActionSelectCategory = 7,
        ActionStopVideo = 8,
        ActionIdentifierCall = 9,
        ActionBookmark = 10,
        ActionPlayPause = 11,
        ActionSearchMode = 12,
        ActionSnapshot = 13,
    };
    static constexpr int FirstActionType = ActionPlayMosaic;
    static constexpr int LastActionType = ActionSnapshot;

    DeviceAction() = default;
    DeviceAction(const DeviceAction &) = default;
    DeviceAction &operator=(const DeviceAction &) = default;
    virtual ~DeviceAction();

    static QSharedPointer<DeviceAction> create();
    QSharedPointer<DeviceAction> clone() const;

    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    const QString &getCustomIdentifier() const { return m_customIdentifier; }
    void setCustomIdentifier(const QString &identifier) { m_customIdentifier = identifier; }
    int getDeviceId() const { return m_deviceId; }
    void setDeviceId(int deviceId) { m_deviceId = deviceId; }
    int getEventType() const { return m_eventType; }
    void setEventType(int eventType) { m_eventType = eventType; }
    const QString &getEventId() const { return m_eventId; }
    // Leaves the key sequence as it is; updateKeySequence follows.
    void setEventId(const QString &eventId) { m_eventId = eventId; }
    int getActionType() const { return m_actionType; }
    void setActionType(int actionType) { m_actionType = actionType; }
    int getActionId() const { return m_actionId; }
    void setActionId(int actionId) { m_actionId = actionId; }
    const QKeySequence &getKeySequence() const { return m_keySequence; }
    void setKeySequence(const QKeySequence &sequence) { m_keySequence = sequence; }

    // The event id read as a key sequence in the portable text format. A
    // joystick button's number parses too; lookups skip it by its device id.
    void updateKeySequence();

    // Whether the rule can be saved.
    static bool isComplete(const QSharedPointer<DeviceAction> &action);
    // True for the actions that need no target id.
    static bool needsNoTarget(int actionType);
    static QList<int> getActionTypes();

private:
    int m_id = NoId;
    QString m_customIdentifier;
    int m_deviceId = NoDevice;
    int m_eventType = EventTypeNone;
    QString m_eventId;
    int m_actionType = ActionNone;
    int m_actionId = NoId;
    QKeySequence m_keySequence;
};

class DeviceActionList : public QList<QSharedPointer<DeviceAction>>
{
public:
    DeviceActionList() = default;
    virtual ~DeviceActionList();

    static QSharedPointer<DeviceActionList> create();

    bool containsId(int id) const;
    // The last action carrying exactly that identifier (case-sensitive).
    QSharedPointer<DeviceAction> getByCustomIdentifier(const QString &identifier) const;
    // The first keyboard action whose key sequence is exactly the given one;
    // an empty sequence names no key and finds nothing.
    QSharedPointer<DeviceAction> getByKeySequence(const QKeySequence &sequence) const;
};
