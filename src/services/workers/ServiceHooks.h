#pragma once
// What the workers and task threads call in the application layer above
// them, installed at start-up. Without a hook the call fails with a log line.

#include <QByteArray>
#include <QSharedPointer>
#include <QString>

#include <functional>

class NamedStreamDevice;
class QError;

namespace ServiceHooks
{

// Stores a stream's overview picture and gives its path; false with the error written on failure.
using SaveOverviewPicture =
    std::function<bool(const QSharedPointer<NamedStreamDevice> &stream, const QByteArray &picture, bool overwrite,
                       QError *error, QString *path)>;

SaveOverviewPicture saveOverviewPictureHook();
void setSaveOverviewPictureHook(const SaveOverviewPicture &hook);
bool saveOverviewPicture(const QSharedPointer<NamedStreamDevice> &stream, const QByteArray &picture, bool overwrite,
                         QError *error, QString *path);

} // namespace ServiceHooks

// "You do not have permissions to do this action.", translated in the context "TsHelper".
QString getPermissionDeniedText();
