#include "support/QBufferStream.h"
#include "support/QDataSerializer.h"

#include <gtest/gtest.h>

#include <QTextStream>

#include <functional>

namespace
{

QString write(int format, const std::function<void(QDataSerializer &)> &calls)
{
    QString text;
    QTextStream stream(&text);
    QDataSerializer serializer(&stream, format);
    calls(serializer);
    serializer.flush();
    return text;
}

void datasetExample(QDataSerializer &s)
{
    s.startDocument(QStringLiteral("UTF-8"));
    s.beginElement(QStringLiteral("dataset"), QDataSerializer::Object);
    s.addAttribute(QStringLiteral("name"), QStringLiteral("a&b"));
    s.writeTextElement(QStringLiteral("version"), QStringLiteral("1.0"));
    s.endElement();
    s.endDocument();
}

void nestedExample(QDataSerializer &s)
{
    s.startDocument(QStringLiteral("UTF-8"));
    s.beginElement(QStringLiteral("root"), QDataSerializer::Object);
    s.beginElement(QStringLiteral("empty"), QDataSerializer::Object);
    s.endElement();
    s.beginElement(QStringLiteral("files"), QDataSerializer::Array);
    s.beginElement(QStringLiteral("file"), QDataSerializer::ArrayItem);
    s.addAttribute(QStringLiteral("id"), QStringLiteral("1"));
    s.endElement();
    s.beginElement(QStringLiteral("file"), QDataSerializer::ArrayItem);
    s.addText(QStringLiteral("say \"hi\"\t<now>\n"));
    s.endElement();
    s.endElement();
    s.endElement();
    s.endDocument();
}

TEST(DataSerializerTest, DocumentsByteForByte)
{
    struct Case {
        const char *name;
        int format;
        std::function<void(QDataSerializer &)> calls;
        const char *expected;
    };
    const Case cases[] = {
        {"XML example", QDataSerializer::Xml, datasetExample,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
         "<dataset name=\"a&amp;b\">\r\n"
         "  <version>1.0</version>\r\n"
         "</dataset>\r\n"},
        {"JSON example", QDataSerializer::Json, datasetExample,
         "{\r\n"
         "  \"dataset\": {\r\n"
         "    \"_name\": \"a&b\",\r\n"
         "    \"version\": \"1.0\"\r\n"
         "  }\r\n"
         "}"},
        {"XML nesting", QDataSerializer::Xml, nestedExample,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
         "<root>\r\n"
         "  <empty />\r\n"
         "  <files>\r\n"
         "    <file id=\"1\" />\r\n"
         "    <file>say &quot;hi&quot;\t&lt;now&gt;\n</file>\r\n"
         "  </files>\r\n"
         "</root>\r\n"},
        {"JSON nesting", QDataSerializer::Json, nestedExample,
         "{\r\n"
         "  \"root\": {\r\n"
         "    \"empty\": {\r\n"
         "    },\r\n"
         "    \"files\": [\r\n"
         "       {\r\n"
         "        \"_id\": \"1\"\r\n"
         "      },\r\n"
         "       {\r\n"
         "        \"_text_\": \"say \\\"hi\\\"\\t<now>\\n\"\r\n"
         "      }\r\n"
         "    ]\r\n"
         "  }\r\n"
         "}"},
        {"text outside any element", QDataSerializer::Xml,
         [](QDataSerializer &s) { s.addText(QStringLiteral("lost")); }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::string(c.expected), write(c.format, c.calls).toStdString());
    }
}

TEST(DataSerializerTest, Escaping)
{
    EXPECT_EQ(QStringLiteral("&amp;lt; &lt;&gt;&quot;'"), QDataSerializer::escapeXml(QStringLiteral("&lt; <>\"'")));
    EXPECT_EQ(QStringLiteral("\\\\ \\\" \\t \\r \\n \\f \\b \x01 /"),
              QDataSerializer::escapeJson(QStringLiteral("\\ \" \t \r \n \f \b \x01 /")));
}

TEST(BufferStreamTest, ReadsWhatWasWrittenOnce)
{
    QBufferStream stream;
    ASSERT_TRUE(stream.open(QIODevice::ReadWrite));
    EXPECT_TRUE(stream.isSequential());
    EXPECT_EQ(10, stream.write("0123456789", 10));
    EXPECT_EQ(QByteArray("0123"), stream.read(4));
    EXPECT_EQ(QByteArray("456789"), stream.read(100));
    EXPECT_EQ(QByteArray(), stream.read(100));
    stream.write("abc", 3);
    stream.clear();
    EXPECT_EQ(QByteArray(), stream.read(100));
}

TEST(BufferStreamTest, BytesAvailableAndReadyReadTellWhatIsQueued)
{
    // Qt 6 audio sinks pull only what the stream says it has.
    QBufferStream stream;
    ASSERT_TRUE(stream.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    EXPECT_EQ(stream.bytesAvailable(), 0);
    int ready = 0;
    QObject::connect(&stream, &QIODevice::readyRead, [&ready] { ++ready; });
    stream.write("0123456789", 10);
    EXPECT_EQ(stream.bytesAvailable(), 10);
    EXPECT_EQ(ready, 1) << "a pulling reader is told when bytes arrive";
    stream.read(4);
    EXPECT_EQ(stream.bytesAvailable(), 6);
    stream.clear();
    EXPECT_EQ(stream.bytesAvailable(), 0);
}

} // namespace
