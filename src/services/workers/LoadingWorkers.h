#pragma once
// Jobs that fill model lists for a GUI controller while a database or a
// server answers. The lists are shared with the caller, who reads them after
// the run.

#include "devices/model/DeviceProperties.h"
#include "support/QWorkerThread.h"

#include <QSharedPointer>

class MosaicMediaList;
class NamedDevice;
class NamedDeviceList;
class QThread;
class RecordingExportList;
class RecordingStreamDataList;

class LoadDevicesAndMosaicsWorker : public QWorkerObjectWithStatusError
{
    Q_OBJECT

public:
    // Devices with their streams and mosaics with their cells, from the log database.
    LoadDevicesAndMosaicsWorker(const QSharedPointer<NamedDeviceList> &devices,
                                const QSharedPointer<MosaicMediaList> &mosaics, QError *error);
    ~LoadDevicesAndMosaicsWorker() override;

protected:
    void work() override;

private:
    QSharedPointer<NamedDeviceList> devices;
    QSharedPointer<MosaicMediaList> mosaics;
};

class LoadRecordingExportListWorker : public QWorkerObjectWithStatus
{
    Q_OBJECT

public:
    // stopNotifier (may be null): its aboutToStop() aborts the download.
    LoadRecordingExportListWorker(const QSharedPointer<NamedDevice> &server,
                                  const QSharedPointer<RecordingExportList> &exports, QObject *stopNotifier);
    ~LoadRecordingExportListWorker() override;

protected:
    void work() override;

private:
    QSharedPointer<NamedDevice> server;
    QSharedPointer<RecordingExportList> exports;
    QObject *stopNotifier;
    // The records are QObjects made in the job's thread, which ends with the run: they go to the caller's.
    QThread *callerThread;
};

class LoadRecordingListWorker : public QWorkerObjectWithStatus
{
    Q_OBJECT

public:
    LoadRecordingListWorker(const QSharedPointer<NamedDevice> &server,
                            const QSharedPointer<RecordingStreamDataList> &recordings, QObject *stopNotifier);
    ~LoadRecordingListWorker() override;

protected:
    void work() override;

private:
    QSharedPointer<NamedDevice> server;
    QSharedPointer<RecordingStreamDataList> recordings;
    QObject *stopNotifier;
};

class LoadDeviceInfosWorker : public QWorkerObjectWithStatus
{
public:
    LoadDeviceInfosWorker(const QSharedPointer<NamedDevice> &device,
                          const TkDevice::DevicePropertiesLoadOptions &options);
    ~LoadDeviceInfosWorker() override;

protected:
    void work() override;

private:
    QSharedPointer<NamedDevice> device;
    TkDevice::DevicePropertiesLoadOptions options;
};
