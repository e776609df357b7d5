#pragma once
// The program's configured devices, set once the configuration is loaded.
// Held through a forward-declared type: this library sits below the model.
// Not locked: readers and the setter run in the GUI thread.

#include <QSharedPointer>

class NamedDeviceList;

QSharedPointer<NamedDeviceList> &getNamedDeviceList();
void setNamedDeviceList(const QSharedPointer<NamedDeviceList> &list);
