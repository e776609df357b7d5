// The "preferences" element: the preferences text of the current form and the
// older elements of earlier versions.

#include "config/ConfigParser.h"

#include "config/DocumentSecurity.h"
#include "model/Preferences.h"
#include "toolkit/core/Base64.h"
#include "toolkit/core/Hex.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <limits>

namespace
{

struct PasswordKind {
    uint32_t bit;
    const char *name;
};
constexpr PasswordKind PasswordKinds[] = {
    {Preferences::PasswordStartup, "startup"},
    {Preferences::PasswordPreference, "preferences"},
    {Preferences::PasswordExit, "exit"},
};

int elementInteger(const QString &text)
{
    int64_t value = 0;
    return ConfigParser::parseSigned(QStringView(text).trimmed(), std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max(), &value)
               ? int(value)
               : 0;
}

// Standard Base64, decoded up to the first "=" or character outside the alphabet.
QByteArray decodeUntilStop(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size() / 4 * 3 + 3);
    uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const int v = TkCore::base64DigitValue(c);
        if (v < 0)
            break;
        bits = (bits << 6) | uint32_t(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.append(char((bits >> count) & 0xFF));
        }
    }
    return out;
}

// "%" and two hexadecimal digits stand for that byte; any other "%" stays.
QByteArray unescapeValue(QByteArrayView value)
{
    QByteArray out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size()) {
            const int high = TkCore::hexValue(value[i + 1]);
            const int low = TkCore::hexValue(value[i + 2]);
            if (high >= 0 && low >= 0) {
                out.append(char(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.append(value[i]);
    }
    return out;
}

TkCore::String utf8String(const QByteArray &bytes)
{
    return TkCore::String(bytes.constData(), int(bytes.size()), TkCore::String::EncodingUtf8);
}

} // namespace

void ConfigParser::readPreferencesText(const QString &base64)
{
    const QByteArray text = decodeUntilStop(base64.toUtf8());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView line(text.constData() + start, end - start);
        start = end + 1;
        if (line.isEmpty())
            continue;
        // Split at the first "=" only: a value may be empty; a line without key is passed over.
        const qsizetype equal = line.indexOf('=');
        if (equal <= 0)
            continue;
        const QByteArray key = line.first(equal).toByteArray();
        QByteArray value = unescapeValue(line.sliced(equal + 1));
        // Written ciphered since; older documents carry them plain.
        if (!value.isEmpty() && DocumentSecurity::isPasswordKey(key))
            value = DocumentSecurity::readPasswordValue(value);
        currentPreferences->setRawValue(utf8String(key), utf8String(value));
    }
}

bool ConfigParser::readPreferences(QXmlStreamReader &reader)
{
    currentPreferences = Preferences::create();
    textBuffer.clear();
    while (!reader.atEnd()) {
        const int token = next(reader);
        if (reader.hasError())
            return false;
        if (token == QXmlStreamReader::StartElement) {
            textBuffer.clear();
            if (reader.name() == QLatin1String("password")) {
                // Each element applies its own kinds only.
                passwordKinds = 0;
                const QXmlStreamAttributes a = reader.attributes();
                const QString type = readText(a, "type");
                for (const PasswordKind &kind : PasswordKinds) {
                    bool valid = false;
                    if (type == QLatin1String(kind.name) || parseBool(readText(a, kind.name), &valid))
                        passwordKinds |= kind.bit;
                }
            }
        } else if (token == QXmlStreamReader::Characters) {
            textBuffer += reader.text();
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringView name = reader.name();
            Preferences &p = *currentPreferences;
            if (name == QLatin1String("properties")) {
                readPreferencesText(textBuffer);
            } else if (name == QLatin1String("common_timebar")) {
                p.setTimebarCommon(elementInteger(textBuffer) != 0);
            } else if (name == QLatin1String("display_blocks")) {
                p.setEventBlocksDisplayed(elementInteger(textBuffer) != 0);
            } else if (name == QLatin1String("stream_profile_mode")) {
                p.setStreamProfileMode(elementInteger(textBuffer));
            } else if (name == QLatin1String("startup_fullscreen")) {
                p.setStartupFullscreen(elementInteger(textBuffer) != 0);
            } else if (name == QLatin1String("stream_infos")) {
                int value = elementInteger(textBuffer);
                if (version <= 2)
                    value = value == 2 ? 3 : value == 3 ? 31 : value == 1 ? 1 : 0;
                p.setViewInfos(value);
            } else if (name == QLatin1String("streamlist_view_mode")) {
                const int value = elementInteger(textBuffer);
                if (value == 0 || value == 1)
                    p.setStreamListViewMode(value);
            } else if (name == QLatin1String("streamlist_overview_generate")) {
                p.setOverviewGenerateAlways(textBuffer == QLatin1String("always"));
            } else if (name == QLatin1String("modemini_gridview_mode")) {
                p.setModeMiniGridViewMode(elementInteger(textBuffer));
            } else if (name == QLatin1String("modemini_gridview_columns")) {
                p.setModeMiniGridViewColumns(elementInteger(textBuffer));
            } else if (name == QLatin1String("modemini_gridview_rows")) {
                p.setModeMiniGridViewRows(elementInteger(textBuffer));
            } else if (name == QLatin1String("quickaccesslink")) {
                p.setQuickAccessLink(textBuffer);
            } else if (name == QLatin1String("password")) {
                for (const PasswordKind &kind : PasswordKinds) {
                    if (passwordKinds & kind.bit)
                        p.setPassword(textBuffer, int(kind.bit));
                }
            } else if (name == QLatin1String("preferences")) {
                *preferencesTarget = currentPreferences;
                currentPreferences.clear();
                return !reader.atEnd();
            }
        }
    }
    return false;
}
