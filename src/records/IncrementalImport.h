#pragma once
// Output devices that parse a search answer while it downloads: every piece
// written is added to a reader and the matching parser runs over it, so
// records reach their handler one by one and the answer is never held whole.

#include "records/AnalyticsParser.h"
#include "records/CashEventListParser.h"
#include "records/RecordingEventListParser.h"

#include <QIODevice>
#include <QSharedPointer>
#include <QXmlStreamReader>

#include <memory>

class NamedDevice;
class NamedStreamDevice;

class IncrementalImportAnalytics : public QIODevice
{
public:
    IncrementalImportAnalytics(const QSharedPointer<NamedStreamDevice> &stream, IAnalyticsItemHandler *itemHandler,
                               IProgressHandler *progressHandler);
    ~IncrementalImportAnalytics() override;

    // Opens the device for writing.
    bool initialize();
    bool finalize();

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 length) override;

private:
    AnalyticsParser parser;
    QXmlStreamReader reader;
};

class IncrementalImportCashEventList : public QIODevice
{
public:
    IncrementalImportCashEventList(const QSharedPointer<NamedDevice> &device, ICashEventHandler *handler);
    ~IncrementalImportCashEventList() override;

    bool initialize();
    bool finalize();

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 length) override;

private:
    CashEventListParser parser;
    QXmlStreamReader reader;
};

class IncrementalImportRecordingEventList : public QIODevice
{
public:
    IncrementalImportRecordingEventList(const QSharedPointer<NamedDevice> &device, IRecordingEventHandler *handler);
    ~IncrementalImportRecordingEventList() override;

    bool initialize();
    bool finalize();

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 length) override;

private:
    RecordingEventListParser parser;
    std::unique_ptr<QXmlStreamReader> reader;
};
