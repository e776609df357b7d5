#pragma once
// What the workers and task threads call in the application layer above
// them, installed at start-up. Without a hook the call fails with a log line.

#include <QByteArray>
#include <QSharedPointer>
#include <QString>

#include <functional>

class Frame;
class NamedStreamDevice;
class QError;

namespace TkCore
{
class String;
}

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

// ApplicationController::saveStreamOverview: stores a frame as the stream's overview picture.
using SaveStreamOverview =
    std::function<bool(const QSharedPointer<NamedStreamDevice> &stream, const QSharedPointer<Frame> &frame,
                       bool overwrite, QError *error, QString *path)>;
SaveStreamOverview saveStreamOverviewHook();
void setSaveStreamOverviewHook(const SaveStreamOverview &hook);
bool saveStreamOverview(const QSharedPointer<NamedStreamDevice> &stream, const QSharedPointer<Frame> &frame,
                        bool overwrite, QError *error, QString *path);

// ApplicationController::checkFileSignature: whether the file matches its signature text.
using CheckFileSignature = std::function<bool(const TkCore::String &file, const TkCore::String &signature)>;
CheckFileSignature checkFileSignatureHook();
void setCheckFileSignatureHook(const CheckFileSignature &hook);
bool checkFileSignature(const TkCore::String &file, const TkCore::String &signature);

} // namespace ServiceHooks

// "You do not have permissions to do this action.", translated in the context "TsHelper".
QString getPermissionDeniedText();
