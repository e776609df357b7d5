/*
 * Keeps the shared pointer to the device list; the getter returns a reference, so assigning
 * through it replaces the program's list.
 */
#include "app/paths/ProgramDeviceList.h"

namespace
{

QSharedPointer<NamedDeviceList> &programDeviceList()
{
    static QSharedPointer<NamedDeviceList> list;
    return list;
}

} // namespace

QSharedPointer<NamedDeviceList> &getNamedDeviceList()
{
    return programDeviceList();
}

void setNamedDeviceList(const QSharedPointer<NamedDeviceList> &list)
{
    programDeviceList() = list;
}
