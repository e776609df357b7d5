/*
 * Stores the shared entry and sets no item text or other data.
 */
#include "gui/models/QEventLogItem.h"

QEventLogItem::QEventLogItem(const QSharedPointer<EventLog> &entry) : m_entry(entry) {}

QEventLogItem::~QEventLogItem() = default;
