/*
 * Builds table rows around a shared device; a copy starts as a fresh QStandardItem.
 */
#include "gui/models/QNamedDeviceItem.h"

QNamedDeviceItem::QNamedDeviceItem(const QSharedPointer<NamedDevice> &device) : m_device(device) {}

QNamedDeviceItem::QNamedDeviceItem(const QNamedDeviceItem &other) : QStandardItem(), m_device(other.m_device) {}

QNamedDeviceItem::~QNamedDeviceItem() = default;
