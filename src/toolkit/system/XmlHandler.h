#pragma once
// Handler interfaces of the event-driven XML reader, the default handler and
// the attribute list. Names carry a prefix but no namespace URI: where an
// event-driven XML interface would pass a URI, these pass the prefix.

#include "toolkit/core/LinkedList.h"
#include "toolkit/core/String.h"

namespace TkCore
{

class XmlParseException
{
public:
    XmlParseException(int column, int line, const String &message);
    XmlParseException(const XmlParseException &other) = default;
    ~XmlParseException() = default;

    int columnNumber() const { return m_column; }
    int lineNumber() const { return m_line; }
    String message() const { return m_message; }

private:
    int32_t m_column;
    int32_t m_line;
    String m_message;
};

struct XmlAttribute {
    String qName;
    String prefix;
    String localName;
    String value;
};

// The attributes of one start tag, in document order.
class XmlAttributes
{
public:
    XmlAttributes() = default;
    virtual ~XmlAttributes() = default;

    int count() const { return m_list.count(); }
    int index(const String &qName) const;
    int index(const String &prefix, const String &localName) const;
    // Null Strings for a position outside the list.
    String qName(int i) const;
    String prefix(int i) const;
    String localName(int i) const;
    String value(int i) const;
    String value(const String &qName) const;
    String value(const String &prefix, const String &localName) const;
    // "CDATA" for an existing attribute, else a null String.
    String type(int i) const;
    String type(const String &qName) const;
    String type(const String &prefix, const String &localName) const;
    // A qualified name of exactly two ':'-separated pieces gives prefix and
    // local name; any other leaves both null.
    void append(const String &qName, const String &value);

private:
    const XmlAttribute *at(int i) const;

    LinkedList<XmlAttribute> m_list;
};

class XmlContentHandler
{
public:
    virtual ~XmlContentHandler() = default;
    virtual void startDocument() = 0;
    virtual void endDocument() = 0;
    virtual void startPrefixMapping(const String &prefix, const String &uri) = 0;
    virtual void endPrefixMapping(const String &prefix) = 0;
    virtual void startElement(const String &prefix, const String &localName, const String &qName,
                              const XmlAttributes &attributes) = 0;
    virtual void endElement(const String &prefix, const String &localName, const String &qName) = 0;
    // Text between tags, trimmed and never empty.
    virtual void characters(const String &text) = 0;
    virtual void ignorableWhitespace(const String &text) = 0;
    virtual void processingInstruction(const String &target, const String &data) = 0;
    virtual void skippedEntity(const String &name) = 0;
};

class XmlErrorHandler
{
public:
    virtual ~XmlErrorHandler() = default;
    virtual void warning(const XmlParseException &exception) = 0;
    virtual void error(const XmlParseException &exception) = 0;
    // The reader stops after it.
    virtual void fatalError(const XmlParseException &exception) = 0;
};

class XmlDTDHandler
{
public:
    virtual ~XmlDTDHandler() = default;
    virtual void notationDecl(const String &name, const String &publicId, const String &systemId) = 0;
    virtual void unparsedEntityDecl(const String &name, const String &publicId, const String &systemId,
                                    const String &notationName) = 0;
};

class XmlEntityResolver
{
public:
    virtual ~XmlEntityResolver() = default;
};

class XmlLexicalHandler
{
public:
    virtual ~XmlLexicalHandler() = default;
    virtual void comment(const String &text) = 0;
    virtual void startDTD(const String &name, const String &publicId, const String &systemId) = 0;
    virtual void endDTD() = 0;
    virtual void startEntity(const String &name) = 0;
    virtual void endEntity(const String &name) = 0;
    virtual void startCDATA() = 0;
    virtual void endCDATA() = 0;
};

// Empty callbacks; the three error callbacks log.
class XmlDefaultHandler : public XmlContentHandler,
                          public XmlErrorHandler,
                          public XmlDTDHandler,
                          public XmlEntityResolver,
                          public XmlLexicalHandler
{
public:
    XmlDefaultHandler() = default;
    ~XmlDefaultHandler() override = default;

    void startDocument() override {}
    void endDocument() override {}
    void startPrefixMapping(const String &, const String &) override {}
    void endPrefixMapping(const String &) override {}
    void startElement(const String &, const String &, const String &, const XmlAttributes &) override {}
    void endElement(const String &, const String &, const String &) override {}
    void characters(const String &) override {}
    void ignorableWhitespace(const String &) override {}
    void processingInstruction(const String &, const String &) override {}
    void skippedEntity(const String &) override {}

    void warning(const XmlParseException &exception) override;
    void error(const XmlParseException &exception) override;
    void fatalError(const XmlParseException &exception) override;

    void notationDecl(const String &, const String &, const String &) override {}
    void unparsedEntityDecl(const String &, const String &, const String &, const String &) override {}

    void comment(const String &) override {}
    void startDTD(const String &, const String &, const String &) override {}
    void endDTD() override {}
    void startEntity(const String &) override {}
    void endEntity(const String &) override {}
    void startCDATA() override {}
    void endCDATA() override {}
};

} // namespace TkCore
