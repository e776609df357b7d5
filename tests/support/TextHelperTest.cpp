/*
 * Checks the text helpers that fold accents, build identifiers, strip file names and group
 * characters in pairs, mostly through tables of input and expected output. The inputs are UTF-8
 * literals turned into QString by one small function.
 */
#include "support/QStringHelper.h"

#include <gtest/gtest.h>

namespace
{

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(QStringHelper, AccentTableIsComplete)
{
    // The two tables are used in parallel, so an entry added to one needs its partner in the
    // other.
    EXPECT_EQ(QStringHelper::accentedCharacters.size(), 69);
    EXPECT_EQ(QStringHelper::accentReplacements.size(), 69);
    for (const QString &replacement : QStringHelper::accentReplacements)
        for (const QChar c : replacement)
            EXPECT_LT(c.unicode(), 0x80);
}

TEST(QStringHelper, RemovesAccents)
{
    // One letter may become two ("Æ" gives "AE"), but "ß" gives a single "s". Letters outside the
    // table pass through, as "Ł" and "ź" do.
    const struct {
        const char *text;
        const char *folded;
    } cases[] = {
        {"Ærøskøbing Straße", "AEroskobing Strase"},
        {"Łódź", "Łodź"},
        {"ŠŒŽšœžŸ¥µ", "SOEZsoezYYu"},
        {"Ðð Ññ Ýýÿ", "Do Nn Yyy"},
        {"ÀÉÎÕÜ àéîõü Çç Ææ", "AEIOU aeiou Cc AEae"},
        {"plain *text* 1/2", "plain *text* 1/2"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QStringHelper::removeAccents(u(c.text)), u(c.folded)) << c.text;
}

TEST(QStringHelper, MakesIdentifiers)
{
    // Accents are folded before upper-casing: "ß" gives "S", where upper-casing first would give
    // "SS". Each space or slash becomes its own dash, without trimming or collapsing.
    const struct {
        const char *text;
        const char *identifier;
    } cases[] = {
        {"Caméra 1/Entrée", "CAMERA-1-ENTREE"},
        {"  a//b ", "--A--B-"},
        {"ß", "S"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QStringHelper::toIdentifier(u(c.text)), u(c.identifier)) << c.text;
}

TEST(QStringHelper, RemovesCharactersFileNamesCannotHold)
{
    // Characters are dropped, not replaced, so "../../etc/passwd" keeps its four dots and loses
    // the slashes.
    const struct {
        QString text;
        QString valid;
    } cases[] = {
        {u("a<b>c:d\"e/f\\g|h?i*j"), u("abcdefghi*j")},
        {u("../../etc/passwd"), u("....etcpasswd")},
        {u("Caméra-1"), u("Caméra-1")},
        {QString::fromLatin1("tab\there\x01", 10), QString::fromLatin1("tab\there\x01", 10)},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QStringHelper::validFileName(c.text), c.valid) << c.text.toStdString();
}

TEST(QStringHelper, InsertsSeparatorBetweenPairs)
{
    // An odd length cannot be split into pairs and gives an empty text, not a partial one.
    const struct {
        const char *text;
        char separator;
        const char *result;
    } cases[] = {
        {"A1B2C3", ':', "A1:B2:C3"}, {"001122", '-', "00-11-22"}, {"AB", ':', "AB"}, {"ABC", ':', ""}, {"", ':', ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QStringHelper::insertSeparator(u(c.text), QLatin1Char(c.separator)), u(c.result)) << c.text;
}

} // namespace
