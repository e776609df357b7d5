#include "services/workers/ServiceHooks.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

namespace
{

QMutex &hooksMutex()
{
    static QMutex mutex;
    return mutex;
}

ServiceHooks::SaveOverviewPicture &saveOverviewHook()
{
    static ServiceHooks::SaveOverviewPicture hook;
    return hook;
}

} // namespace

namespace ServiceHooks
{

SaveOverviewPicture saveOverviewPictureHook()
{
    QMutexLocker locker(&hooksMutex());
    return saveOverviewHook();
}

void setSaveOverviewPictureHook(const SaveOverviewPicture &hook)
{
    QMutexLocker locker(&hooksMutex());
    saveOverviewHook() = hook;
}

bool saveOverviewPicture(const QSharedPointer<NamedStreamDevice> &stream, const QByteArray &picture, bool overwrite,
                         QError *error, QString *path)
{
    const SaveOverviewPicture hook = saveOverviewPictureHook();
    if (!hook) {
        qCritical("[Services] No overview picture store is installed");
        return false;
    }
    return hook(stream, picture, overwrite, error, path);
}

} // namespace ServiceHooks

QString getPermissionDeniedText()
{
    return QCoreApplication::translate("TsHelper", "You do not have permissions to do this action.");
}
