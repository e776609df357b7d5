#pragma once
// Output devices that parse a search answer while it downloads: every piece
// written is added to a reader and the matching parser runs over it, so
// records reach their handler one by one and the answer is never held whole.
//
// An answer is stopped (the write fails, which ends the download) past
// MaxStreamedAnswerBytes, past MaxStreamedResults records, or when a tag or
// attribute stays unterminated for more than MaxElementText bytes; the
// records already handed over stay with the handler and isPartial() tells
// the caller that the result is not whole.

#include "records/AnalyticsParser.h"
#include "records/CashEventListParser.h"
#include "records/DataHandlers.h"
#include "records/RecordingEventListParser.h"

#include <QIODevice>
#include <QSharedPointer>
#include <QXmlStreamReader>

#include <memory>

class AnalyticsItem;
class NamedDevice;
class NamedStreamDevice;

// The caps of one streamed answer; tests give smaller ones.
struct StreamedAnswerLimits {
    qint64 maxBytes;
    qint64 maxResults;
    // Bytes the reader may hold without finishing a token (an unterminated tag or attribute).
    qint64 maxPendingBytes;
    static StreamedAnswerLimits defaults();
};

// What the three devices share: the caps and where the answer stands against them.
class StreamedAnswerCap
{
public:
    StreamedAnswerLimits limits = StreamedAnswerLimits::defaults();
    qint64 bytes = 0;
    qint64 results = 0;
    bool partial = false;
    // A record arrives: false once the cap is reached (the record is not handed over).
    bool admitResult();
    // Follows the markup of a piece: false once one tag has run past maxPendingBytes.
    bool scanMarkup(const char *data, qint64 length);

private:
    enum class Markup { Text, TagStart, Tag, Quoted, Declaration };
    Markup markup = Markup::Text;
    char quote = 0;
    // Bytes of the tag in progress.
    qint64 pendingBytes = 0;
};

// Hand the records on to the caller's handler while the cap admits them.
class CappedAnalyticsItemHandler : public IAnalyticsItemHandler
{
public:
    CappedAnalyticsItemHandler(IAnalyticsItemHandler *target, StreamedAnswerCap *cap) : target(target), cap(cap) {}
    void onAnalyticsItem(const QSharedPointer<AnalyticsItem> &item) override;

private:
    IAnalyticsItemHandler *target;
    StreamedAnswerCap *cap;
};

class CappedCashEventHandler : public ICashEventHandler
{
public:
    CappedCashEventHandler(ICashEventHandler *target, StreamedAnswerCap *cap) : target(target), cap(cap) {}
    void onCashEvent(const QSharedPointer<CashEvent> &event) override;

private:
    ICashEventHandler *target;
    StreamedAnswerCap *cap;
};

class CappedRecordingEventHandler : public IRecordingEventHandler
{
public:
    CappedRecordingEventHandler(IRecordingEventHandler *target, StreamedAnswerCap *cap) : target(target), cap(cap) {}
    void onRecordingEvent(const QSharedPointer<RecordingEvent> &event) override;

private:
    IRecordingEventHandler *target;
    StreamedAnswerCap *cap;
};

class IncrementalImportAnalytics : public QIODevice
{
public:
    IncrementalImportAnalytics(const QSharedPointer<NamedStreamDevice> &stream, IAnalyticsItemHandler *itemHandler,
                               IProgressHandler *progressHandler);
    ~IncrementalImportAnalytics() override;

    // Opens the device for writing.
    bool initialize();
    bool finalize();

    // The answer was stopped at a cap: the records handed over are a partial result.
    bool isPartial() const { return cap.partial; }
    void setLimits(const StreamedAnswerLimits &limits) { cap.limits = limits; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 length) override;

private:
    StreamedAnswerCap cap;
    CappedAnalyticsItemHandler capped;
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

    // The answer was stopped at a cap: the records handed over are a partial result.
    bool isPartial() const { return cap.partial; }
    void setLimits(const StreamedAnswerLimits &limits) { cap.limits = limits; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 length) override;

private:
    StreamedAnswerCap cap;
    CappedCashEventHandler capped;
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

    // The answer was stopped at a cap: the records handed over are a partial result.
    bool isPartial() const { return cap.partial; }
    void setLimits(const StreamedAnswerLimits &limits) { cap.limits = limits; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 length) override;

private:
    StreamedAnswerCap cap;
    CappedRecordingEventHandler capped;
    RecordingEventListParser parser;
    std::unique_ptr<QXmlStreamReader> reader;
};
