#pragma once
// The event searches that the search panel runs with QWorkerThread::execWorker:
// recorded events (servers, then local files), cash-register events and the
// shape search. Every result reaches the search-event handler the moment it
// is parsed, from the job's thread; the jobs keep nothing. The stop flag and
// the handler belong to the caller and must outlive the job; a stop asks no
// further server and analyses no further file.

#include "support/QWorkerThread.h"
#include "toolkit/core/Block8.h"
#include "toolkit/core/Boolean.h"

#include <QDateTime>
#include <QSharedPointer>
#include <QString>

class ISearchEventHandler;
class NamedDevice;
class NamedDeviceList;
class NamedStreamDevice;
class NamedStreamDeviceList;
class QStoppable;
class RecordingEventQuery;

class RecordingEventSearchWorker : public QWorkerObjectWithStatusError
{
    Q_OBJECT

public:
    // Event-type bits with a rule of their own.
    static constexpr int MotionEventType = 2;
    static constexpr int LicensePlateEventType = 128;
    // What the query carries for native (external) events.
    static constexpr int NativeEventModeOn = 2;

    RecordingEventSearchWorker(QStoppable *stoppable, QError *error);
    ~RecordingEventSearchWorker() override;

    void setSearchEventHandler(ISearchEventHandler *handler);
    // The end's whole last second is searched.
    void setTimeRange(const QDateTime &start, const QDateTime &end, int mergeSeconds);
    // Selection order is kept; the servers to ask and the local files to read follow from it.
    void setStreams(const QSharedPointer<NamedStreamDeviceList> &streams);
    void setEventTypes(int eventTypes);
    void setSourceId(const QString &sourceId);
    void setVirtualEventCode(int code);
    void setVirtualEventText(const QString &text);
    void setNativeEventMode(bool on);
    void setArea(const TkCore::Block8 &area, bool areaSearch, int minimalDuration);
    void setLicensePlate(int mode, int tolerance, const QString &numbers);
    void setTemperatureAbnormal(bool abnormal);
    void setMaskPresent(bool present);
    void setPersonMode(int mode);
    void setPersonName(const QString &name);

    const QSharedPointer<NamedDeviceList> &servers() const { return serverList; }
    const QSharedPointer<NamedStreamDeviceList> &fileStreams() const { return fileStreamList; }

protected:
    void work() override;

private:
    // The steps of work.
    // False, with the failed status and the error text, when the search cannot run.
    bool checkSearchSettings();
    // The selected streams the server records go into the query's stream ids; returns the copy of the server
    // taken with them.
    QSharedPointer<NamedDevice> selectServerStreams(const QSharedPointer<NamedDevice> &server,
                                                    RecordingEventQuery &query) const;
    void fillQueryFilters(RecordingEventQuery &query, qint64 beginSeconds, qint64 endSeconds) const;
    // Asks every server in turn; result turns false when one fails. True when a stop cut the search.
    bool searchServers(qint64 beginSeconds, qint64 endSeconds, bool *result);
    // Analyses every local file in turn; false when one fails.
    bool searchFiles(qint64 beginSeconds, qint64 endSeconds);

    QStoppable *stoppable;
    ISearchEventHandler *handler = nullptr;
    QDateTime start;
    QDateTime end;
    int mergeSeconds = 0;
    QSharedPointer<NamedStreamDeviceList> streams;
    QSharedPointer<NamedDeviceList> serverList;
    QSharedPointer<NamedStreamDeviceList> fileStreamList;
    int eventTypes = 0;
    QString sourceId;
    int virtualEventCode = -1;
    QString virtualEventText;
    bool nativeEventMode = false;
    TkCore::Block8 area;
    unsigned minimalDuration = 0;
    bool areaSearch = false;
    int licensePlateMode = 0;
    int licensePlateTolerance = 0;
    QString licensePlateNumbers;
    TkCore::Boolean temperatureAbnormal;
    TkCore::Boolean maskPresent;
    int personMode = -1;
    QString personName;
};

class CashEventSearchWorker : public QWorkerObjectWithStatusError
{
    Q_OBJECT

public:
    CashEventSearchWorker(QStoppable *stoppable, QError *error);
    ~CashEventSearchWorker() override;

    void setSearchEventHandler(ISearchEventHandler *handler);
    void setTimeRange(const QDateTime &start, const QDateTime &end);
    // Type 0 and an empty query search every event.
    void setFilter(int cashEventType, const QString &query);
    void setStreams(const QSharedPointer<NamedStreamDeviceList> &streams);

    const QSharedPointer<NamedDeviceList> &servers() const { return serverList; }

protected:
    void work() override;

private:
    QStoppable *stoppable;
    ISearchEventHandler *handler = nullptr;
    QDateTime start;
    QDateTime end;
    QSharedPointer<NamedStreamDeviceList> streams;
    QSharedPointer<NamedDeviceList> serverList;
    QString query;
    int cashEventType = 0;
};

class AnalyticsSearchWorker : public QWorkerObjectWithStatusError
{
    Q_OBJECT

public:
    static constexpr const char *DetectionType = "object_detection";
    static constexpr const char *FrameRate = "6/s";

    // The stop flag may be null.
    AnalyticsSearchWorker(QStoppable *stoppable, QError *error);
    ~AnalyticsSearchWorker() override;

    void setSearchEventHandler(ISearchEventHandler *handler);
    void setTimeRange(const QDateTime &start, const QDateTime &end);
    // Texts as the server names them, passed on unchanged.
    void setObjectFilter(const QString &objectTypes, const QString &objectColors);
    // The job works on a copy taken under the device list's lock.
    void setStream(const QSharedPointer<NamedStreamDevice> &stream);

protected:
    void work() override;

private:
    ISearchEventHandler *handler = nullptr;
    QDateTime start;
    QDateTime end;
    QSharedPointer<NamedStreamDevice> stream;
    QString objectTypes;
    QString objectColors;
    QStoppable *stoppable;
};
