/*
 * Turns writes into parsing: QIODevice passes each piece to writeData, and a shared template adds
 * it to the reader, runs the parser and checks the caps. Records travel from the parser through a
 * capped handler, which asks the shared cap before passing them to the caller's handler. Once the
 * cap is marked partial, later pieces are refused. The device must be opened through initialize
 * before the first write.
 */
#include "records/IncrementalImport.h"

#include "records/ParserSupport.h"

#include <QByteArray>
#include <QtGlobal>

StreamedAnswerLimits StreamedAnswerLimits::defaults()
{
    return {RecordsParsing::MaxStreamedAnswerBytes, RecordsParsing::MaxStreamedResults,
            qint64(RecordsParsing::MaxElementText)};
}

bool StreamedAnswerCap::admitResult()
{
    // Partial is set by the first record over the limit, not by the last one admitted: with
    // maxResults 3, three records leave the answer whole and a fourth marks it.
    if (results >= limits.maxResults) {
        partial = true;
        return false;
    }
    ++results;
    return true;
}

void CappedAnalyticsItemHandler::onAnalyticsItem(const QSharedPointer<AnalyticsItem> &item)
{
    if (target && cap->admitResult())
        target->onAnalyticsItem(item);
}

void CappedCashEventHandler::onCashEvent(const QSharedPointer<CashEvent> &event)
{
    // incrementCount returns the handler itself, so the caller's own count rises just before
    // delivery and refused records are not counted.
    if (target && cap->admitResult())
        target->incrementCount()->onCashEvent(event);
}

void CappedRecordingEventHandler::onRecordingEvent(const QSharedPointer<RecordingEvent> &event)
{
    if (target && cap->admitResult())
        target->incrementCount()->onRecordingEvent(event);
}

bool StreamedAnswerCap::scanMarkup(const char *data, qint64 length)
{
    // The state outlives the call, because a piece can end inside a tag. After a piece ending in
    // <a b="x the scan is still in Quoted, so a '>' opening the next piece does not close the tag.
    for (qint64 i = 0; i < length; ++i) {
        const char c = data[i];
        switch (markup) {
        case Markup::Text:
            if (c == '<') {
                markup = Markup::TagStart;
                pendingBytes = 0;
            }
            break;
        case Markup::TagStart:
            // Comments, CDATA and declarations may hold quotes that pair with nothing: their '>' ends them.
            markup = c == '!' || c == '?' ? Markup::Declaration : c == '>' ? Markup::Text : Markup::Tag;
            break;
        case Markup::Tag:
            if (c == '"' || c == '\'') {
                quote = c;
                markup = Markup::Quoted;
            } else if (c == '>') {
                markup = Markup::Text;
            }
            break;
        // Only the same quote character closes the value; the other kind and '>' are plain content
        // here.
        case Markup::Quoted:
            if (c == quote)
                markup = Markup::Tag;
            break;
        case Markup::Declaration:
            if (c == '>')
                markup = Markup::Text;
            break;
        }
        // The opening '<' counts and the closing '>' does not: <ab> reaches 3, so a limit of 3
        // passes it and 2 stops it. The next '<' starts again from 0.
        if (markup != Markup::Text && ++pendingBytes > limits.maxPendingBytes)
            return false;
    }
    return true;
}

namespace
{

// Adds one piece to the reader and runs the parser over what has arrived; a
// piece past a cap stops the answer, keeping what was handed over.
template <class Parser>
qint64 importPiece(Parser &parser, QXmlStreamReader &reader, StreamedAnswerCap &cap, const char *data, qint64 length)
{
    if (length < 0 || cap.partial)
        return -1;
    // Tested before anything is added, so a piece that crosses the limit is dropped whole: at 90
    // bytes of 100, a piece of 20 is refused and 10 would pass.
    if (cap.bytes + length > cap.limits.maxBytes) {
        qCritical("[Parser] Answer larger than %lld bytes: stopped, %lld results kept as a partial result",
                  static_cast<long long>(cap.limits.maxBytes), static_cast<long long>(cap.results));
        cap.partial = true;
        return -1;
    }
    cap.bytes += length;
    // This QByteArray constructor copies, so the reader does not depend on the caller's buffer
    // after the write.
    reader.addData(QByteArray(data, static_cast<qsizetype>(length)));
    // The same reader carries on where the last piece ended. Parsing comes before the markup scan,
    // so records completed by this piece are handed over even if the scan then stops the answer.
    const bool parsed = parser.parse(&reader);
    // Looked at before the parse result, so reaching the record cap is reported as such whatever
    // the parser returned.
    if (cap.partial) {
        qCritical("[Parser] Answer holds more than %lld results: stopped, the first ones kept as a partial result",
                  static_cast<long long>(cap.limits.maxResults));
        return -1;
    }
    if (!parsed) {
        qCritical("[Parser] Error to parse the content");
        return -1;
    }
    // The reader keeps an unfinished tag whole until its end arrives: a tag or attribute that never ends
    // would grow it without limit.
    if (!cap.scanMarkup(data, length)) {
        qCritical("[Parser] Unterminated tag or attribute longer than %lld bytes: stopped, %lld results kept as a "
                  "partial result",
                  static_cast<long long>(cap.limits.maxPendingBytes), static_cast<long long>(cap.results));
        cap.partial = true;
        return -1;
    }
    return length;
}

} // namespace

IncrementalImportAnalytics::IncrementalImportAnalytics(const QSharedPointer<NamedStreamDevice> &stream,
                                                       IAnalyticsItemHandler *itemHandler,
                                                       IProgressHandler *progressHandler)
    : QIODevice(), capped(itemHandler, &cap), parser(stream)
{
    // The parser gets a null handler rather than a wrapper around null. The wrapper points at this
    // object's cap, so both live exactly as long as the device.
    parser.setAnalyticsItemHandler(itemHandler ? &capped : nullptr);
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
    // The device is write-only; -1 tells QIODevice that there is nothing to read.
    return -1;
}

qint64 IncrementalImportAnalytics::writeData(const char *data, qint64 length)
{
    return importPiece(parser, reader, cap, data, length);
}

IncrementalImportCashEventList::IncrementalImportCashEventList(const QSharedPointer<NamedDevice> &device,
                                                               ICashEventHandler *handler)
    : QIODevice(), capped(handler, &cap), parser(device)
{
    parser.setHandler(handler ? &capped : nullptr);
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
    return importPiece(parser, reader, cap, data, length);
}

IncrementalImportRecordingEventList::IncrementalImportRecordingEventList(const QSharedPointer<NamedDevice> &device,
                                                                         IRecordingEventHandler *handler)
    : QIODevice(), capped(handler, &cap), parser(device), reader(std::make_unique<QXmlStreamReader>())
{
    // As in the other devices, the wrapper is installed only for a real handler.
    parser.setHandler(handler ? &capped : nullptr);
}

IncrementalImportRecordingEventList::~IncrementalImportRecordingEventList()
{
    // Releases the reader before the parser, wrapper and cap are destroyed.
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
    return importPiece(parser, *reader, cap, data, length);
}
