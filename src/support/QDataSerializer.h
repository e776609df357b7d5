#pragma once
// Writes a document of nested elements, attributes and texts to a text stream
// as XML or JSON, as the calls come; only the stack of open elements is kept.
// Line ends are "\r\n"; names are written as given, values escaped.

#include "support/QHtmlIndentation.h"

#include <QString>
#include <QVector>

class QTextStream;

class QDataSerializerElement
{
public:
    enum ElementKind { Object = 0, Array = 1, ArrayItem = 2 };

    QDataSerializerElement() = default;
    QDataSerializerElement(const QString &name, int kind);
    virtual ~QDataSerializerElement();

    QString name;
    int kind = Object;
    // XML: the ">" of the start tag is written.
    bool startTagClosed = false;
    // A child, a JSON attribute or a text is written inside.
    bool hasContent = false;
    // XML: a text is written inside.
    bool hasText = false;
};

class QDataSerializer
{
public:
    enum Format { Xml = 0, Json = 1 };
    using ElementKind = QDataSerializerElement::ElementKind;
    static constexpr ElementKind Object = QDataSerializerElement::Object;
    static constexpr ElementKind Array = QDataSerializerElement::Array;
    static constexpr ElementKind ArrayItem = QDataSerializerElement::ArrayItem;

    QDataSerializer(QTextStream *stream, int format);
    virtual ~QDataSerializer();

    void startDocument(const QString &encoding);
    void beginElement(const QString &name, int kind);
    // Attributes follow beginElement directly, before any child or text.
    void addAttribute(const QString &name, const QString &value);
    void addText(const QString &text);
    void writeTextElement(const QString &name, const QString &value);
    // Calls stay balanced: an element must be open.
    void endElement();
    void endDocument();
    void flush();

    int format() const { return outputFormat; }
    QTextStream *stream() const { return textStream; }

    static QString escapeXml(const QString &text);
    static QString escapeJson(const QString &text);

private:
    void writeIndentation();
    void writeTextMember(const QString &name, const QString &value);

    QTextStream *textStream;
    int outputFormat;
    QHtmlIndentation indentation;
    QVector<QDataSerializerElement> openElements;
};
