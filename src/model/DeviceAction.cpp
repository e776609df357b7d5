#include "model/DeviceAction.h"

DeviceAction::~DeviceAction() = default;

QSharedPointer<DeviceAction> DeviceAction::create()
{
    return QSharedPointer<DeviceAction>(new DeviceAction());
}

QSharedPointer<DeviceAction> DeviceAction::clone() const
{
    return QSharedPointer<DeviceAction>(new DeviceAction(*this));
}

void DeviceAction::updateKeySequence()
{
    m_keySequence = QKeySequence::fromString(m_eventId, QKeySequence::PortableText);
}

bool DeviceAction::needsNoTarget(int actionType)
{
    switch (actionType) {
    case ActionStopVideo:
    case ActionIdentifierCall:
    case ActionBookmark:
    case ActionPlayPause:
    case ActionSnapshot:
        return true;
    default:
        return false;
    }
}

bool DeviceAction::isComplete(const QSharedPointer<DeviceAction> &action)
{
    if (!action)
        return false;
    if (action->m_eventType == EventTypeNone)
        return false;
    if (action->m_eventId.isEmpty() && action->m_customIdentifier.isEmpty())
        return false;
    if (action->m_actionType == ActionNone)
        return false;
    if (needsNoTarget(action->m_actionType))
        return true;
    return action->m_actionId != NoId;
}

QList<int> DeviceAction::getActionTypes()
{
    QList<int> types;
    for (int type = FirstActionType; type <= LastActionType; ++type)
        types.append(type);
    return types;
}

DeviceActionList::~DeviceActionList() = default;

QSharedPointer<DeviceActionList> DeviceActionList::create()
{
    return QSharedPointer<DeviceActionList>(new DeviceActionList());
}

bool DeviceActionList::containsId(int id) const
{
    for (const QSharedPointer<DeviceAction> &action : *this) {
        if (action && action->getId() == id)
            return true;
    }
    return false;
}

QSharedPointer<DeviceAction> DeviceActionList::getByCustomIdentifier(const QString &identifier) const
{
    for (auto it = crbegin(); it != crend(); ++it) {
        if (*it && (*it)->getCustomIdentifier() == identifier)
            return *it;
    }
    return {};
}

QSharedPointer<DeviceAction> DeviceActionList::getByKeySequence(const QKeySequence &sequence) const
{
    // An empty sequence "matches" every action without one (identifier calls).
    if (sequence.isEmpty())
        return {};
    for (const QSharedPointer<DeviceAction> &action : *this) {
        if (action && action->getDeviceId() == DeviceAction::NoDevice &&
            action->getKeySequence().matches(sequence) == QKeySequence::ExactMatch)
            return action;
    }
    return {};
}
