#pragma once
// The configuration document's text as the writer lays it out: the XML
// declaration, one element per line indented by one space per level, empty
// elements as empty-element tags, attributes in the order they are added,
// LF line ends, UTF-8. Characters XML 1.0 cannot carry are dropped with one
// warning per value, so that every written text parses; line breaks and tabs
// in attribute values are written as character references and come back as
// they were.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class ConfigXmlText
{
public:
    ConfigXmlText();

    void startElement(const char *name);
    void attribute(const char *name, const QString &value);
    void attribute(const char *name, const char *value);
    void attribute(const char *name, int64_t value);
    void attribute(const char *name, uint32_t value);
    void attribute(const char *name, int value) { attribute(name, int64_t(value)); }
    // Character data of the current element, kept on its line.
    void text(const QString &value);
    void endElement();

    // The whole text; every element must have been ended.
    const QByteArray &bytes() const { return m_out; }
    QByteArray take() { return std::move(m_out); }

    // The value with the characters XML 1.0 cannot carry removed; sets dropped when any was.
    static QString xmlSafe(const QString &value, bool *dropped);

private:
    void closeStartTag(bool forChild);
    void appendEscaped(const QString &value, bool inAttribute);
    void indent(size_t depth);

    struct Open {
        QByteArray name;
        bool startTagOpen = true;
        bool hasChildren = false;
        bool hasText = false;
    };
    QByteArray m_out;
    std::vector<Open> m_open;
};
