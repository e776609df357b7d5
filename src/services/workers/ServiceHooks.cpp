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

ServiceHooks::SaveStreamOverview &saveStreamOverviewStore()
{
    static ServiceHooks::SaveStreamOverview hook;
    return hook;
}

ServiceHooks::CheckFileSignature &checkFileSignatureStore()
{
    static ServiceHooks::CheckFileSignature hook;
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

SaveStreamOverview saveStreamOverviewHook()
{
    QMutexLocker locker(&hooksMutex());
    return saveStreamOverviewStore();
}

void setSaveStreamOverviewHook(const SaveStreamOverview &hook)
{
    QMutexLocker locker(&hooksMutex());
    saveStreamOverviewStore() = hook;
}

bool saveStreamOverview(const QSharedPointer<NamedStreamDevice> &stream, const QSharedPointer<Frame> &frame,
                        bool overwrite, QError *error, QString *path)
{
    const SaveStreamOverview hook = saveStreamOverviewHook();
    if (!hook) {
        qCritical("[Services] No stream overview store is installed");
        return false;
    }
    return hook(stream, frame, overwrite, error, path);
}

CheckFileSignature checkFileSignatureHook()
{
    QMutexLocker locker(&hooksMutex());
    return checkFileSignatureStore();
}

void setCheckFileSignatureHook(const CheckFileSignature &hook)
{
    QMutexLocker locker(&hooksMutex());
    checkFileSignatureStore() = hook;
}

bool checkFileSignature(const TkCore::String &file, const TkCore::String &signature)
{
    const CheckFileSignature hook = checkFileSignatureHook();
    if (!hook) {
        // Nothing can vouch for the file.
        qCritical("[Services] No file signature check is installed");
        return false;
    }
    return hook(file, signature);
}

} // namespace ServiceHooks

QString getPermissionDeniedText()
{
    return QCoreApplication::translate("TsHelper", "You do not have permissions to do this action.");
}
