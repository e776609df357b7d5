/*
 * Constructs the row item around a shared service record, which a copy points to as well.
 */
#include "gui/models/QServiceInfosItem.h"

QServiceInfosItem::QServiceInfosItem(const QSharedPointer<ServiceInfos> &service) : m_service(service) {}

QServiceInfosItem::QServiceInfosItem(const QServiceInfosItem &other) : QStandardItem(), m_service(other.m_service) {}

QServiceInfosItem::~QServiceInfosItem() = default;
