/*
 * Checks the attribute list that start-element callbacks receive: how an appended qualified name
 * is split, and how entries are found again. Each test fills a list through append() and queries
 * it by position, by full name or by prefix and local name. A null String is shown as (null), so
 * the tables can tell it from an empty one.
 */
#include "toolkit/system/XmlHandler.h"

#include <gtest/gtest.h>

#include <string>
#include "support/TestText.h"

using TkCore::String;
using TkCore::XmlAttributes;

namespace
{

using TvTest::show;

} // namespace

TEST(XmlAttributes, NamesSplitIntoPrefixAndLocalName)
{
    // The rows fit a split at ':' that drops empty pieces and fills both parts when exactly two
    // remain: "a::b" and "a:b:" both give a and b, while "a:b:c" has three pieces and ":a" has
    // one, so their parts stay null.
    struct Row {
        const char *qName;
        const char *prefix;
        const char *localName;
    } rows[] = {
        {"xmlns:tt", "xmlns", "tt"}, {"id", "(null)", "(null)"}, {"a:b:c", "(null)", "(null)"},
        {":a", "(null)", "(null)"},  {"a::b", "a", "b"},         {"a:b:", "a", "b"},
    };
    for (const Row &row : rows) {
        XmlAttributes attributes;
        attributes.append(row.qName, "v");
        ASSERT_EQ(attributes.count(), 1);
        EXPECT_EQ(show(attributes.qName(0)), row.qName);
        EXPECT_EQ(show(attributes.prefix(0)), row.prefix) << row.qName;
        EXPECT_EQ(show(attributes.localName(0)), row.localName) << row.qName;
        EXPECT_EQ(show(attributes.value(0)), "v");
    }
}

TEST(XmlAttributes, LookUps)
{
    XmlAttributes attributes;
    attributes.append("xmlns:tt", "urn:x");
    attributes.append("id", "1");
    attributes.append("id", "2");
    // This name has null parts too, so a search by null parts would give 3 if it did not stop at
    // the first match, the "id" at 1.
    attributes.append("a:b:c", "3");

    struct ByName {
        const char *qName;
        int index;
        const char *value;
        const char *type;
    } byName[] = {
        {"xmlns:tt", 0, "urn:x", "CDATA"}, {"id", 1, "1", "CDATA"}, // the first of two
        {"ID", -1, "(null)", "(null)"},    {"a:b:c", 3, "3", "CDATA"}, {"tt", -1, "(null)", "(null)"},
    };
    // The whole name is compared, case included: "ID" misses "id", and "tt" misses although it is
    // the local name of entry 0. A miss gives -1 and null Strings.
    for (const ByName &row : byName) {
        EXPECT_EQ(attributes.index(row.qName), row.index) << row.qName;
        EXPECT_EQ(show(attributes.value(String(row.qName))), row.value) << row.qName;
        EXPECT_EQ(show(attributes.type(String(row.qName))), row.type) << row.qName;
    }

    struct ByParts {
        String prefix;
        String localName;
        int index;
        const char *value;
    } byParts[] = {
        {"xmlns", "tt", 0, "urn:x"},
        {String(), String(), 1, "1"}, // unprefixed names have null parts
        {"xmlns", "TT", -1, "(null)"},
        {"", "", -1, "(null)"}, // an empty text is not null
    };
    for (const ByParts &row : byParts) {
        EXPECT_EQ(attributes.index(row.prefix, row.localName), row.index) << show(row.localName);
        EXPECT_EQ(show(attributes.value(row.prefix, row.localName)), row.value) << show(row.localName);
    }

    // Positions outside the list give null Strings.
    for (int i : {-1, 4, 5}) {
        EXPECT_TRUE(attributes.qName(i).isNull()) << i;
        EXPECT_TRUE(attributes.prefix(i).isNull()) << i;
        EXPECT_TRUE(attributes.localName(i).isNull()) << i;
        EXPECT_TRUE(attributes.value(i).isNull()) << i;
        EXPECT_TRUE(attributes.type(i).isNull()) << i;
    }
    EXPECT_EQ(show(attributes.type(0)), "CDATA");
    EXPECT_EQ(attributes.type(0).encoding(), String::EncodingAscii);
}

TEST(XmlAttributes, OneAttributeListTypes)
{
    XmlAttributes attributes;
    attributes.append("id", "1");
    EXPECT_EQ(show(attributes.type(0)), "CDATA");
    EXPECT_TRUE(attributes.type(1).isNull());
    EXPECT_TRUE(attributes.qName(5).isNull());
    XmlAttributes empty;
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(empty.index("id"), -1);
}
