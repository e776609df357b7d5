#pragma once
// Small helpers shared by the server-answer parsers.

#include <QString>
#include <QXmlStreamReader>

#include <cstdint>

namespace RecordsParsing
{

// Element texts gathered from a peer never grow beyond this.
constexpr qsizetype MaxElementText = 64 * 1024 * 1024;
// A streamed answer (a search, an event list read while it downloads) stops past either.
constexpr qint64 MaxStreamedAnswerBytes = 256LL * 1024 * 1024;
constexpr qint64 MaxStreamedResults = 1000000;

// Seconds, then after a comma at most six digits of microseconds; what the
// scan does not reach stays 0. False only when the text does not begin with
// a number.
bool scanSecondsMicros(const QString &text, int64_t &seconds, int64_t &micros);

// True for an error that ends the parse: anything but the data running out
// when more may follow.
inline bool isHardError(const QXmlStreamReader &reader, bool incremental)
{
    const QXmlStreamReader::Error error = reader.error();
    if (error == QXmlStreamReader::NoError)
        return false;
    return !(incremental && error == QXmlStreamReader::PrematureEndOfDocumentError);
}

// A missing attribute reads as an empty text.
inline QString attribute(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).toString();
}

inline bool hasAttribute(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.hasAttribute(QLatin1String(name));
}

inline QByteArray errorText(const QXmlStreamReader &reader)
{
    return reader.errorString().toLocal8Bit();
}

} // namespace RecordsParsing
