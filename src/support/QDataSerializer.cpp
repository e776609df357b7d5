/*
 * Streams nested elements as XML or JSON, choosing separators and brackets from the stack of open
 * elements. beginElement pushes an entry and writes its opening; endElement writes the closing and
 * pops it. In between, the flags of the top entry tell the next call whether a start tag is still
 * open or a comma is due. Nothing written is taken back, so the order of calls is the order of the
 * document.
 */
#include "support/QDataSerializer.h"

#include <QTextStream>

namespace
{
const QString LineEnd = QStringLiteral("\r\n");
}

QDataSerializerElement::QDataSerializerElement(const QString &name, int kind) : name(name), kind(kind) {}

QDataSerializerElement::~QDataSerializerElement() = default;

// The XML root sits at level 0 after its increase; the JSON root's members at level 1.
QDataSerializer::QDataSerializer(QTextStream *stream, int format)
    : textStream(stream), outputFormat(format), indentation(format == Xml ? -1 : 0, QStringLiteral("  "))
{
}

QDataSerializer::~QDataSerializer() = default;

void QDataSerializer::startDocument(const QString &encoding)
{
    if (outputFormat == Xml)
        *textStream << "<?xml version=\"1.0\" encoding=\"" << encoding << "\"?>" << LineEnd;
    else
        *textStream << "{" << LineEnd;
}

void QDataSerializer::writeIndentation()
{
    // The level stays raised on return. beginElement leaves it so until endElement, while a JSON
    // member written on one line lowers it again itself; a missing decrease would shift all that
    // follows.
    indentation.increase();
    *textStream << indentation.text();
}

void QDataSerializer::writeTextMember(const QString &name, const QString &value)
{
    *textStream << "\"" << name << "\": \"" << escapeJson(value) << "\"";
}

void QDataSerializer::beginElement(const QString &name, int kind)
{
    if (!openElements.isEmpty()) {
        QDataSerializerElement &parent = openElements.last();
        if (outputFormat == Xml) {
            parent.hasContent = true;
            // The start tag is left open until the first child or text, so that addAttribute can
            // still write into it.
            if (!parent.startTagClosed) {
                *textStream << ">" << LineEnd;
                parent.startTagClosed = true;
            }
        } else {
            // The comma goes in front of the next sibling instead of after a value, because only
            // then is it known that another one follows.
            if (parent.hasContent)
                *textStream << "," << LineEnd;
            parent.hasContent = true;
        }
    }
    openElements.append(QDataSerializerElement(name, kind));
    writeIndentation();
    if (outputFormat == Xml) {
        *textStream << "<" << name;
    } else {
        // An array item has no member name in JSON; the name given for it appears only in XML.
        if (kind == Array)
            *textStream << "\"" << name << "\": [";
        else if (kind == ArrayItem)
            *textStream << " {";
        else
            *textStream << "\"" << name << "\": {";
        *textStream << LineEnd;
    }
}

void QDataSerializer::addAttribute(const QString &name, const QString &value)
{
    if (outputFormat == Xml) {
        *textStream << " " << name << "=\"" << escapeXml(value) << "\"";
        return;
    }
    if (!openElements.isEmpty() && openElements.last().hasContent)
        *textStream << "," << LineEnd;
    writeIndentation();
    // The underscore marks former attributes among the members: id="5" in XML becomes "_id": "5"
    // in JSON.
    writeTextMember(QLatin1Char('_') + name, value);
    indentation.decrease();
    if (!openElements.isEmpty())
        openElements.last().hasContent = true;
}

void QDataSerializer::addText(const QString &text)
{
    if (openElements.isEmpty())
        return;
    QDataSerializerElement &element = openElements.last();
    if (outputFormat == Xml) {
        element.hasContent = true;
        if (!element.startTagClosed) {
            *textStream << ">";
            element.startTagClosed = true;
        }
        *textStream << escapeXml(text);
        // Text keeps endElement from indenting the end tag, since those spaces would become part
        // of the value: <a>x</a> stays on one line.
        element.hasText = true;
        return;
    }
    if (element.hasContent)
        *textStream << "," << LineEnd;
    element.hasContent = true;
    writeIndentation();
    writeTextMember(QStringLiteral("_text_"), text);
    indentation.decrease();
}

void QDataSerializer::writeTextElement(const QString &name, const QString &value)
{
    if (outputFormat == Xml) {
        // addText closes the start tag even for an empty value, so the result is <name></name> and
        // not <name />.
        beginElement(name, Object);
        addText(value);
        endElement();
        return;
    }
    if (!openElements.isEmpty() && openElements.last().hasContent)
        *textStream << "," << LineEnd;
    // A JSON text member opens no element, so nothing is pushed; it only marks the parent as
    // filled, which makes the next member write a comma.
    writeIndentation();
    writeTextMember(name, value);
    indentation.decrease();
    if (!openElements.isEmpty())
        openElements.last().hasContent = true;
}

void QDataSerializer::endElement()
{
    if (openElements.isEmpty())
        return;
    const QDataSerializerElement &element = openElements.last();
    if (outputFormat == Xml) {
        // A start tag still open here means that neither child nor text came, and the element ends
        // as <name />. Attributes alone do not close it.
        if (element.startTagClosed) {
            // Children put the end tag on a line of its own.
            if (element.hasContent && !element.hasText)
                *textStream << indentation.text();
            *textStream << "</" << element.name << ">" << LineEnd;
        } else {
            *textStream << " />" << LineEnd;
        }
    } else {
        // The last member has not ended its line yet. An empty element needs no break here, as
        // beginElement wrote one after the bracket.
        if (element.hasContent)
            *textStream << LineEnd;
        *textStream << indentation.text() << (element.kind == Array ? "]" : "}");
    }
    indentation.decrease();
    // Comes last because element refers to this very entry of the stack.
    openElements.removeLast();
}

void QDataSerializer::endDocument()
{
    if (outputFormat == Json)
        *textStream << LineEnd << "}";
}

void QDataSerializer::flush()
{
    textStream->flush();
}

QString QDataSerializer::escapeXml(const QString &text)
{
    QString result = text;
    // The ampersand has to go first, or those of the other entities would be escaped again and "<"
    // would end as "&amp;lt;".
    result.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    result.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    result.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    result.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return result;
}

QString QDataSerializer::escapeJson(const QString &text)
{
    QString result = text;
    // Backslashes first, for otherwise the ones added by the later replacements would be doubled.
    result.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    result.replace(QLatin1Char('"'), QLatin1String("\\\""));
    result.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    result.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    result.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    result.replace(QLatin1Char('\f'), QLatin1String("\\f"));
    result.replace(QLatin1Char('\b'), QLatin1String("\\b"));
    return result;
}
