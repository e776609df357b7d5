/*
 * Writes a saved search as XML with every kind of result, or as a CSV list of its recording
 * events. The helpers append to one growing QString: toXml escapes free text through
 * appendXmlText, while toCsv passes fields through a formula guard and quoting. Both writers read
 * the members as they stand, skip null results and accept a null result list.
 */
#include "records/SearchEventHistory.h"

#include "records/RecordText.h"
#include "records/RecordsTexts.h"

#include "model/MediaItemAtomic.h"
#include "model/NamedStreamDevice.h"

#include <QLocale>

#include <cstdlib>

namespace
{

constexpr QLatin1StringView kLineEnd("\r\n");
// Local time without offset, as the panel reads it back.
constexpr QLatin1StringView kIsoDateTimeFormat("yyyy-MM-dd'T'HH:mm:ss");
// Rough size of one result in the texts, to reserve once.
constexpr qsizetype kXmlBytesPerResult = 260;
constexpr qsizetype kCsvBytesPerResult = 120;

bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

// What the writer must do with one UTF-16 unit: 0 copy, 1 replace, 2 drop.
int xmlUnitAction(QStringView text, qsizetype i, bool attribute)
{
    // The decision looks at one unit and its direct neighbours only, so the caller can walk the
    // text unit by unit without keeping state.
    const char16_t c = text[i].unicode();
    switch (c) {
    case u'&':
    case u'<':
    case u'>':
    case u'"':
    case u'\r':
        return 1;
    // A reader turns a raw line feed or tab inside an attribute into a space, so there they become
    // references. In element content they survive as they are.
    case u'\n':
    case u'\t':
        return attribute ? 1 : 0;
    default:
        break;
    }
    // Characters XML 1.0 cannot carry, even as references.
    if (c < 0x20 || c == 0xFFFE || c == 0xFFFF)
        return 2;
    // Each half of a surrogate pair is judged by its neighbour. In D83D DE00 both halves are
    // copied; in D83D followed by "a" the lone half is dropped, since it would make the text
    // ill-formed.
    if (isHighSurrogate(c))
        return (i + 1 < text.size() && isLowSurrogate(text[i + 1].unicode())) ? 0 : 2;
    if (isLowSurrogate(c))
        return (i > 0 && isHighSurrogate(text[i - 1].unicode())) ? 0 : 2;
    return 0;
}

QLatin1StringView xmlReplacement(char16_t c)
{
    switch (c) {
    case u'&':
        return QLatin1StringView("&amp;");
    case u'<':
        return QLatin1StringView("&lt;");
    case u'>':
        return QLatin1StringView("&gt;");
    case u'"':
        return QLatin1StringView("&quot;");
    case u'\r':
        // A reference survives the reader's line-end normalisation.
        return QLatin1StringView("&#13;");
    case u'\n':
        return QLatin1StringView("&#10;");
    // Tab is the one unit left here. The function relies on being called only for units that
    // xmlUnitAction marks 1; a new unit marked there needs its own case, or it is written as a
    // tab.
    default:
        return QLatin1StringView("&#9;");
    }
}

void appendXmlText(QString &out, QStringView text, bool attribute)
{
    // Start of the run not yet written. Untouched units are appended in whole runs: for "a<b" the
    // loop appends "a" and "&lt;" at index 1, sets this to 2, and the final append adds "b". A
    // dropped unit ends its run the same way but adds nothing.
    qsizetype copiedUpTo = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int action = xmlUnitAction(text, i, attribute);
        if (action == 0)
            continue;
        out.append(text.mid(copiedUpTo, i - copiedUpTo));
        if (action == 1)
            out.append(xmlReplacement(text[i].unicode()));
        copiedUpTo = i + 1;
    }
    out.append(text.mid(copiedUpTo));
}

// The value is escaped but the name is written as given, so it must be a valid element name. An
// empty value still gives an element with both tags.
void appendElement(QString &out, QLatin1StringView name, QStringView value)
{
    out.append(QLatin1StringView("  <"));
    out.append(name);
    out.append(QLatin1Char('>'));
    appendXmlText(out, value, false);
    out.append(QLatin1StringView("</"));
    out.append(name);
    out.append(QLatin1Char('>'));
    out.append(kLineEnd);
}

// name="value" and one space.
void beginAttribute(QString &out, QLatin1StringView name)
{
    out.append(name);
    out.append(QLatin1StringView("=\""));
}

void endAttribute(QString &out)
{
    // The trailing space separates this attribute from the next, so the callers need no separator
    // logic; after the last one it simply stands before "/>".
    out.append(QLatin1StringView("\" "));
}

void appendTextAttribute(QString &out, QLatin1StringView name, QStringView value)
{
    beginAttribute(out, name);
    appendXmlText(out, value, true);
    endAttribute(out);
}

void appendUnsignedAttribute(QString &out, QLatin1StringView name, uint32_t value)
{
    beginAttribute(out, name);
    RecordText::appendUnsigned(out, value);
    endAttribute(out);
}

void appendSignedAttribute(QString &out, QLatin1StringView name, int64_t value)
{
    beginAttribute(out, name);
    RecordText::appendSigned(out, value);
    endAttribute(out);
}

void appendTimeAttribute(QString &out, QLatin1StringView name, const TkCore::Timeval &time)
{
    beginAttribute(out, name);
    RecordText::appendTime(out, time);
    endAttribute(out);
}

QString dateTimeText(const QDateTime &dateTime)
{
    // An unset time becomes an empty element instead of a made-up date. The C locale below keeps
    // the digits independent of the user's settings.
    if (!dateTime.isValid())
        return QString();
    return QLocale::c().toString(dateTime.toLocalTime(), kIsoDateTimeFormat);
}

// Plain ASCII texts of the toolkit's values.
QLatin1StringView toolkitText(const TkCore::String &text)
{
    // The view does not own its characters. The callers append it within the same expression that
    // calls toString(), while a returned temporary is still alive; storing the view for later
    // could leave it dangling.
    return QLatin1StringView(text.c_str(), text.length());
}

void appendRecordingEventXml(QString &out, const RecordingEvent &e)
{
    out.append(QLatin1StringView("    <recording_event "));
    appendUnsignedAttribute(out, QLatin1StringView("remote_id"), e.getId());
    appendUnsignedAttribute(out, QLatin1StringView("device_id"), static_cast<uint32_t>(e.getDeviceId()));
    appendUnsignedAttribute(out, QLatin1StringView("remote_stream_id"), e.getRemoteStreamId());
    appendUnsignedAttribute(out, QLatin1StringView("remote_origin_stream_id"), e.getOriginStreamId());
    appendTimeAttribute(out, QLatin1StringView("first_frame_time"), e.getFirstFrameTime());
    appendTimeAttribute(out, QLatin1StringView("last_frame_time"), e.getLastFrameTime());
    appendSignedAttribute(out, QLatin1StringView("type_event"), e.getType());
    appendTextAttribute(out, QLatin1StringView("object_data"), e.getData());
    appendTextAttribute(out, QLatin1StringView("source"), e.getSource());
    // The three toolkit values go in without appendXmlText, so this relies on their texts holding
    // no markup characters.
    beginAttribute(out, QLatin1StringView("temperature"));
    out.append(toolkitText(e.getTemperature().toString()));
    endAttribute(out);
    beginAttribute(out, QLatin1StringView("temperature_abnormal"));
    out.append(toolkitText(e.getTemperatureAbnormal().toString()));
    endAttribute(out);
    beginAttribute(out, QLatin1StringView("face_mask"));
    out.append(toolkitText(e.getFaceMask().toString()));
    endAttribute(out);
    out.append(QLatin1StringView("/>"));
    out.append(kLineEnd);
}

void appendCashEventXml(QString &out, const CashEvent &e)
{
    out.append(QLatin1StringView("    <cash_event "));
    appendUnsignedAttribute(out, QLatin1StringView("cash_event_id"), static_cast<uint32_t>(e.getId()));
    appendTextAttribute(out, QLatin1StringView("title"), e.getTitle());
    // Converted to the toolkit's type so that the time is written in the same form as those of the
    // other records.
    const timeval time = e.getTimeEvent();
    appendTimeAttribute(out, QLatin1StringView("time_event"), TkCore::Timeval(time.tv_sec, time.tv_usec));
    appendUnsignedAttribute(out, QLatin1StringView("device_id"), static_cast<uint32_t>(e.getDeviceId()));
    beginAttribute(out, QLatin1StringView("list_remote_stream_id"));
    const QList<int> ids = e.getRemoteStreamIds();
    // Streams 3 and 7 give "3,7"; without streams the attribute is present but empty.
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i > 0)
            out.append(QLatin1Char(','));
        RecordText::appendUnsigned(out, static_cast<uint32_t>(ids[i]));
    }
    endAttribute(out);
    appendSignedAttribute(out, QLatin1StringView("type_event"), e.getType());
    out.append(QLatin1StringView("/>"));
    out.append(kLineEnd);
}

void appendAnalyticsItemXml(QString &out, const AnalyticsItem &item)
{
    out.append(QLatin1StringView("    <analytics_item "));
    appendTextAttribute(out, QLatin1StringView("event_type"), item.type);
    appendUnsignedAttribute(out, QLatin1StringView("device_id"), static_cast<uint32_t>(item.deviceId));
    appendUnsignedAttribute(out, QLatin1StringView("remote_stream_id"), item.remoteStreamId);
    appendTimeAttribute(out, QLatin1StringView("start_time"), item.startTime);
    // The saved form carries the start as the end too.
    appendTimeAttribute(out, QLatin1StringView("end_time"), item.startTime);
    appendTextAttribute(out, QLatin1StringView("data"), item.data);
    out.append(QLatin1StringView("/>"));
    out.append(kLineEnd);
}

// The list's own separator, and the comma a reader of plain CSV splits at.
bool csvNeedsQuotes(QStringView field)
{
    // The quote character counts too, because appendCsvField doubles quotes only in a quoted
    // field.
    for (const QChar c : field) {
        const char16_t u = c.unicode();
        if (u == u';' || u == u',' || u == u'"' || u == u'\r' || u == u'\n')
            return true;
    }
    return false;
}

// A spreadsheet reads a cell that starts with one of these as a formula; peer text must stay text. Leading
// spaces do not keep it text: a reader that trims them opens the formula behind them.
bool csvStartsLikeAFormula(QStringView field)
{
    // Skips the leading spaces, so "  =1" is judged by its "=". A field that is empty or all
    // spaces is no formula.
    qsizetype i = 0;
    while (i < field.size() && field[i] == QLatin1Char(' '))
        ++i;
    if (i == field.size())
        return false;
    const char16_t u = field[i].unicode();
    return u == u'=' || u == u'+' || u == u'-' || u == u'@' || u == u'\t' || u == u'\r';
}

// Where a reader may begin a cell inside a field: this list's ';', the ',' of
// a reader that splits at commas (it takes the field's quotes as plain
// characters, so the field does not hold it together), and a line end, where
// that reader begins a row.
bool csvCellMayBeginAfter(QChar c)
{
    const char16_t u = c.unicode();
    return u == u';' || u == u',' || u == u'\r' || u == u'\n';
}

// Peer text with the formula guard after every place a cell may begin, and
// before a quote there too (a comma reader would open a quoted cell at it).
QString csvGuardedPeerText(QStringView text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        out.append(text[i]);
        // Looks one unit ahead, so a separator at the very end adds nothing. "a,=1" becomes
        // "a,'=1", and "a, =1" becomes "a,' =1". The start of the whole text is left to
        // appendCsvField, which guards it itself.
        if (i + 1 < text.size() && csvCellMayBeginAfter(text[i]) &&
            (csvStartsLikeAFormula(text.mid(i + 1)) || text[i + 1] == QLatin1Char('"')))
            out.append(QLatin1Char('\''));
    }
    return out;
}

// Guards the start of the field, then quotes it if needed. The text "=1,+2" arrives from
// csvGuardedPeerText as "=1,'+2" and leaves as "'=1,'+2" inside double quotes. The guard is
// decided on the raw field, before any quote is written in front of it.
void appendCsvField(QString &out, QStringView field)
{
    const bool guard = csvStartsLikeAFormula(field);
    if (!csvNeedsQuotes(field)) {
        if (guard)
            out.append(QLatin1Char('\''));
        out.append(field);
        return;
    }
    out.append(QLatin1Char('"'));
    // The apostrophe goes inside the quotes: it has to be the first character of the cell once a
    // reader has removed them.
    if (guard)
        out.append(QLatin1Char('\''));
    for (const QChar c : field) {
        // An inner quote is doubled, so a"b is written as "a""b" and does not end the field early.
        if (c == QLatin1Char('"'))
            out.append(QLatin1Char('"'));
        out.append(c);
    }
    out.append(QLatin1Char('"'));
}

QString csvDate(const TkCore::Timeval &time, const QString &pattern)
{
    // The milliseconds since the epoch are shown in local time. The pattern may be translated, but
    // the C locale keeps digits and names the same for every user.
    return QLocale::c().toString(QDateTime::fromMSecsSinceEpoch(time.toMsecs()), pattern);
}

// The nine fields must stay in the order of the titles in RecordsTexts, since only their position
// ties them together. Numbers are appended directly; dates and texts go through appendCsvField.
void appendRecordingEventCsv(QString &out, const RecordingEvent &e, const QString &pattern)
{
    const QLatin1Char separator(';');
    RecordText::appendUnsigned(out, e.getId());
    out.append(separator);
    RecordText::appendUnsigned(out, static_cast<uint32_t>(e.getDeviceId()));
    out.append(separator);
    RecordText::appendUnsigned(out, e.getRemoteStreamId());
    out.append(separator);
    RecordText::appendUnsigned(out, e.getOriginStreamId());
    out.append(separator);
    const TkCore::Timeval &first = e.getFirstFrameTime();
    const TkCore::Timeval &last = e.getLastFrameTime();
    // An unset time has no date: an empty field, not 1970.
    if (!first.isNull())
        appendCsvField(out, csvDate(first, pattern));
    out.append(separator);
    // The end stays empty when it falls in the same millisecond as the begin, so an event of a
    // single instant shows one date. The separators are written in either case and keep the later
    // columns in place.
    if (!last.isNull() && last.toMsecs() != first.toMsecs())
        appendCsvField(out, csvDate(last, pattern));
    out.append(separator);
    RecordText::appendSigned(out, e.getType());
    out.append(separator);
    // Works on a copy that gathers the data and three toolkit values in one column. The two commas
    // added below mean that this field is always quoted. Guarding comes after joining, so a value
    // that starts with "-" behind one of those commas gets its apostrophe too.
    QString data = e.getData();
    data.append(toolkitText(e.getTemperature().toString()));
    data.append(QLatin1Char(','));
    data.append(toolkitText(e.getTemperatureAbnormal().toString()));
    data.append(QLatin1Char(','));
    data.append(toolkitText(e.getFaceMask().toString()));
    appendCsvField(out, csvGuardedPeerText(data));
    out.append(separator);
    appendCsvField(out, csvGuardedPeerText(e.getSource()));
    out.append(kLineEnd);
}

} // namespace

// Starts with an empty result list, so results can be appended right away. Only setSearchEvents
// can make the pointer null, and both writers check for that.
SearchEventHistory::SearchEventHistory() : area(DefaultAreaBlocks), searchEvents(SearchEvent::createList()) {}

SearchEventHistory::~SearchEventHistory() = default;

QSharedPointer<SearchEventHistory> SearchEventHistory::create()
{
    return QSharedPointer<SearchEventHistory>(new SearchEventHistory());
}

void SearchEventHistory::setArea(const char *hex)
{
    area.setHex(hex);
}

QString SearchEventHistory::toXml() const
{
    QString out;
    // Only an estimate to save reallocations; longer texts still grow the string.
    out.reserve(1024 + (searchEvents ? searchEvents->size() * kXmlBytesPerResult : 0));
    out.append(kLineEnd);
    out.append(QLatin1StringView("<search_event_history>"));
    out.append(kLineEnd);

    QString number;
    RecordText::appendSigned(number, searchMode);
    appendElement(out, QLatin1StringView("search_mode"), number);

    // The hex text is a C buffer that this function must release with free. QString::fromLatin1
    // copies it, so it may be freed only after that call.
    char *hex = area.toHex();
    appendElement(out, QLatin1StringView("search_area"), QString::fromLatin1(hex));
    std::free(hex);

    appendElement(out, QLatin1StringView("search_shape_filter"), shapeFilter);
    appendElement(out, QLatin1StringView("search_shape_color_filter"), shapeColorFilter);
    appendElement(out, QLatin1StringView("time_bar_begin"), dateTimeText(timeBarBegin));
    appendElement(out, QLatin1StringView("time_bar_end"), dateTimeText(timeBarEnd));
    appendElement(out, QLatin1StringView("current_time"), dateTimeText(currentTime));

    QString streamIds;
    if (mediaItems) {
        for (const QSharedPointer<MediaItemAtomic> &item : *mediaItems) {
            // Items without a stream have no id to save and are passed over.
            if (!item || !item->stream)
                continue;
            // Testing the text instead of the index avoids a stray separator when the first items
            // are skipped: streams 4 and 9 after an empty item give "4;9".
            if (!streamIds.isEmpty())
                streamIds.append(QLatin1Char(';'));
            RecordText::appendUnsigned(streamIds, item->stream->getId());
        }
    }
    appendElement(out, QLatin1StringView("media_items"), streamIds);

    out.append(QLatin1StringView("  <search_events>"));
    out.append(kLineEnd);
    if (searchEvents) {
        for (const QSharedPointer<SearchEvent> &result : *searchEvents) {
            if (!result)
                continue;
            // The order of these tests does not matter, because a result wraps at most one record.
            // One that wraps none writes nothing.
            if (result->getRecordingEvent())
                appendRecordingEventXml(out, *result->getRecordingEvent());
            else if (result->getCashEvent())
                appendCashEventXml(out, *result->getCashEvent());
            else if (result->getAnalyticsItem())
                appendAnalyticsItemXml(out, *result->getAnalyticsItem());
        }
    }
    out.append(QLatin1StringView("  </search_events>"));
    out.append(kLineEnd);
    out.append(QLatin1StringView("</search_event_history>"));
    out.append(kLineEnd);
    return out;
}

QString SearchEventHistory::toCsv() const
{
    QString out;
    out.reserve(256 + (searchEvents ? searchEvents->size() * kCsvBytesPerResult : 0));
    for (unsigned column = 0; column < RecordsTexts::SearchEventColumnCount; ++column) {
        // Titles come from the catalogue, so they take the same quoting as other text: a
        // translation may contain a separator. Each title is followed by ";", the last one
        // included.
        appendCsvField(out, RecordsTexts::searchEventColumnTitle(column));
        out.append(QLatin1Char(';'));
    }
    out.append(kLineEnd);
    // Without a list the text is the header line alone.
    if (!searchEvents)
        return out;
    // Fetched once before the loop, so all rows share one pattern and the translation is not
    // looked up for each result.
    const QString pattern = RecordsTexts::dateTimeFormat();
    for (const QSharedPointer<SearchEvent> &result : *searchEvents) {
        // Analytics items and cash events get no row, so the list can have fewer lines than the
        // search has results.
        if (result && result->getRecordingEvent())
            appendRecordingEventCsv(out, *result->getRecordingEvent(), pattern);
    }
    return out;
}
