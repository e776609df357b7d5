#include "records/IncrementalImport.h"

#include <QByteArray>
#include <QtGlobal>

namespace
{

// Adds one piece to the reader and runs the parser over what has arrived.
template <class Parser> qint64 importPiece(Parser &parser, QXmlStreamReader &reader, const char *data, qint64 length)
{
    if (length < 0)
        return -1;
    reader.addData(QByteArray(data, static_cast<qsizetype>(length)));
    if (!parser.parse(&reader)) {
        qCritical("[Parser] Error to parse the content");
        return -1;
    }
    return length;
}

} // namespace

IncrementalImportAnalytics::IncrementalImportAnalytics(const QSharedPointer<NamedStreamDevice> &stream,
                                                       IAnalyticsItemHandler *itemHandler,
                                                       IProgressHandler *progressHandler)
    : QIODevice(), parser(stream)
{
    parser.setAnalyticsItemHandler(itemHandler);
    parser.setProgressHandler(progressHandler);
}

IncrementalImportAnalytics::~IncrementalImportAnalytics() = default;

bool IncrementalImportAnalytics::initialize()
{
    open(QIODevice::WriteOnly);
    return true;
}

bool IncrementalImportAnalytics::finalize()
{
    return true;
}

qint64 IncrementalImportAnalytics::readData(char *, qint64)
{
    return -1;
}

qint64 IncrementalImportAnalytics::writeData(const char *data, qint64 length)
{
    return importPiece(parser, reader, data, length);
}

IncrementalImportCashEventList::IncrementalImportCashEventList(const QSharedPointer<NamedDevice> &device,
                                                               ICashEventHandler *handler)
    : QIODevice(), parser(device)
{
    parser.setHandler(handler);
}

IncrementalImportCashEventList::~IncrementalImportCashEventList() = default;

bool IncrementalImportCashEventList::initialize()
{
    open(QIODevice::WriteOnly);
    return true;
}

bool IncrementalImportCashEventList::finalize()
{
    return true;
}

qint64 IncrementalImportCashEventList::readData(char *, qint64)
{
    return -1;
}

qint64 IncrementalImportCashEventList::writeData(const char *data, qint64 length)
{
    return importPiece(parser, reader, data, length);
}

IncrementalImportRecordingEventList::IncrementalImportRecordingEventList(const QSharedPointer<NamedDevice> &device,
                                                                         IRecordingEventHandler *handler)
    : QIODevice(), parser(device), reader(std::make_unique<QXmlStreamReader>())
{
    parser.setHandler(handler);
}

IncrementalImportRecordingEventList::~IncrementalImportRecordingEventList()
{
    reader.reset();
}

bool IncrementalImportRecordingEventList::initialize()
{
    open(QIODevice::WriteOnly);
    return true;
}

bool IncrementalImportRecordingEventList::finalize()
{
    return true;
}

qint64 IncrementalImportRecordingEventList::readData(char *, qint64)
{
    return -1;
}

qint64 IncrementalImportRecordingEventList::writeData(const char *data, qint64 length)
{
    return importPiece(parser, *reader, data, length);
}
