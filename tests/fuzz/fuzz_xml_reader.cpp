// Feeds arbitrary bytes to the XML reader, with a handler that looks at
// every attribute, and to the UTF-8 to Latin-1 conversion.
#include "toolkit/system/XmlReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

// Parses the input with one handler that serves content, error and lexical events, then converts
// the same text to Latin-1. The handler adds up the lengths of the strings it receives, so the
// reader's results are used; the sum itself is not checked.
class TouchingHandler : public TkCore::XmlDefaultHandler
{
public:
    size_t bytes = 0;
    void startElement(const TkCore::String &prefix, const TkCore::String &localName, const TkCore::String &qName,
                      const TkCore::XmlAttributes &attributes) override
    {
        bytes += prefix.length() + localName.length() + qName.length();
        for (int i = 0; i < attributes.count(); ++i) {
            // Looks the attribute up by its qualified name, then by prefix and local name, to run
            // both searches.
            bytes += attributes.value(attributes.qName(i)).length();
            // Adding 1 before the cast turns an index of -1 into 0 instead of a huge size_t.
            bytes += static_cast<size_t>(attributes.index(attributes.prefix(i), attributes.localName(i)) + 1);
        }
        // Asks one past the end: with two attributes, valid indexes are 0 and 1, and this passes
        // 2.
        bytes += attributes.type(attributes.count()).length();
    }
    void characters(const TkCore::String &text) override { bytes += text.length(); }
    void comment(const TkCore::String &text) override { bytes += text.length(); }
    void warning(const TkCore::XmlParseException &e) override { bytes += e.message().length(); }
    void error(const TkCore::XmlParseException &e) override { bytes += e.message().length(); }
    void fatalError(const TkCore::XmlParseException &e) override { bytes += e.message().length(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    TkCore::String body(text.c_str(), TkCore::String::EncodingUtf8);
    TkCore::XmlInputSource source(body);
    TouchingHandler handler;
    TkCore::XmlReader reader;
    // The reader gets the handler by address, so the handler must stay alive until parse returns.
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    reader.setLexicalHandler(&handler);
    reader.parse(&source);

    std::free(TkCore::utf8ToLatin1(text.c_str()));
    return 0;
}
