// Media-item identifiers and their one-line text form.
#include "model/QMediaItemsIdentifier.h"

#include "toolkit/core/FrenchLocale.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace IdentifierTest
{

// The id parameter is signed but the field is read as unsigned, so -1 becomes 4294967295; the
// extremes test uses this.
MapImagePosition position(int id, double latitude, double longitude, int zoom)
{
    MapImagePosition p;
    p.id = id;
    p.latitude = latitude;
    p.longitude = longitude;
    p.zoom = zoom;
    return p;
}

// "type:id[idx/lat/long/zoom,...]" per item, so a table row can say the whole result.
std::string describe(const QMediaItemsIdentifier &identifier)
{
    std::string out;
    for (const QMediaItemsIdentifierEntry &item : identifier.getItems()) {
        out += std::to_string(item.type) + ":" + std::to_string(item.id);
        // Leaving out the brackets keeps an item without positions, "0:3 ", apart from one with a
        // position full of zeros, "0:1[0/0/0/0,] ".
        if (!item.positions.isEmpty()) {
            out += "[";
            for (const MapImagePosition &p : item.positions) {
                // The longest result needs about 52 characters, with ten for the id, thirteen for
                // each coordinate and eleven for the zoom, so 96 leaves room to spare.
                char buffer[96];
                // Six significant digits match the precision of the written text. The decimal sign
                // follows the process's C locale, so the French locale test below compares fields
                // instead of calling describe.
                std::snprintf(buffer, sizeof buffer, "%u/%.6g/%.6g/%d,", unsigned(p.id), p.latitude, p.longitude,
                              p.zoom);
                out += buffer;
            }
            out += "]";
        }
        out += " ";
    }
    return out;
}

TEST(MediaItemsIdentifierText, ReadingAndWritingBackTable)
{
    // Items end at ";", "|" opens a position and ":" separates its key=value pairs. The letters M,
    // D, S, C, W, P and O read as types 0 to 6, and another letter, a lower-case one or none gives
    // -1.
    const struct {
        const char *text;
        // Bad input is kept with defaults rather than rejected. In
        // "M1|zoom=5=6:lat=x:idx=2:idx=bad" the zoom is 5, the unreadable latitude is 0, and the
        // bad second idx leaves the 2 in place. Empty pieces between semicolons add no item.
        const char *items;
        // Writing can lose data that reading kept. Streams drop their positions, a map image keeps
        // its first position and writes idx=0, and items of type -1 are left out.
        const char *written;
    } rows[] = {
        {"", "", ""},
        {"D5", "1:5 ", "D5;"},
        {"D5;;S6;", "1:5 2:6 ", "D5;S6;"},
        {";;", "", ""},
        {"Dabc;", "1:0 ", "D0;"},
        {"D-4;", "1:-4 ", "D-4;"},
        {"D 4;", "1:0 ", "D0;"},
        {"M3;", "0:3 ", "M3;"},
        {"M3|idx=7:lat=48.8566:long=2.35222:zoom=12|idx=8:lat=1:long=2:zoom=3;", "0:3[7/48.8566/2.35222/12,8/1/2/3,] ",
         "M3|idx=7:lat=48.8566:long=2.35222:zoom=12|idx=8:lat=1:long=2:zoom=3;"},
        {"S4|idx=1:lat=2:long=3:zoom=4;", "2:4[1/2/3/4,] ", "S4;"},
        {"M1|zoom;", "0:1[0/0/0/0,] ", "M1|idx=0:lat=0:long=0:zoom=0;"},
        {"M1|foo=1", "0:1[0/0/0/0,] ", "M1|idx=0:lat=0:long=0:zoom=0;"},
        {"M1|", "0:1[0/0/0/0,] ", "M1|idx=0:lat=0:long=0:zoom=0;"},
        {"M1|zoom=5=6:lat=x:idx=2:idx=bad", "0:1[2/0/0/5,] ", "M1|idx=2:lat=0:long=0:zoom=5;"},
        {"M1|zoom=-2", "0:1[0/0/0/0,] ", "M1|idx=0:lat=0:long=0:zoom=0;"},
        {"P9|idx=12:lat=43:long=1.5:zoom=8;", "5:9[12/43/1.5/8,] ", "P9|idx=0:lat=43:long=1.5:zoom=8;"},
        {"P9|idx=0:lat=1:long=1:zoom=1|idx=0:lat=2:long=2:zoom=2;", "5:9[0/1/1/1,0/2/2/2,] ",
         "P9|idx=0:lat=1:long=1:zoom=1;"},
        {"P9;", "5:9 ", "P9;"},
        {"C1;W2;O3;", "3:1 4:2 6:3 ", "C1;W2;O3;"},
        {"d5;X6;|idx=1", "-1:5 -1:6 -1:0[1/0/0/0,] ", ""},
        {"M3|idx=7:lat=48.8566:long=2.35222:zoom=12;D5;P9|idx=0:lat=43:long=1.5:zoom=8;",
         "0:3[7/48.8566/2.35222/12,] 1:5 5:9[0/43/1.5/8,] ",
         "M3|idx=7:lat=48.8566:long=2.35222:zoom=12;D5;P9|idx=0:lat=43:long=1.5:zoom=8;"},
    };
    for (const auto &row : rows) {
        const QMediaItemsIdentifier identifier = QMediaItemsIdentifier::fromString(QString::fromUtf8(row.text));
        EXPECT_EQ(describe(identifier), row.items) << row.text;
        EXPECT_EQ(identifier.toString().toStdString(), row.written) << row.text;
        // Emptiness depends on the items, not on the written text: "d5;X6;|idx=1" holds three
        // items of type -1, so it is not empty although it writes as "".
        EXPECT_EQ(identifier.isEmpty(), std::string(row.items).empty()) << row.text;
    }
}

TEST(MediaItemsIdentifierText, WritingTable)
{
    QMediaItemsIdentifier empty;
    EXPECT_TRUE(empty.toString().isEmpty());

    QMediaItemsIdentifier example;
    example.addMosaic(3, {position(7, 48.856614, 2.3522219, 12)});
    example.addDevice(5);
    // The position has id 12, yet the expected text says idx=0, because a map image does not write
    // its position's id.
    example.addMapImage(9, position(12, 43, 1.5, 8));
    EXPECT_EQ(example.toString(), "M3|idx=7:lat=48.8566:long=2.35222:zoom=12;D5;P9|idx=0:lat=43:long=1.5:zoom=8;");

    QMediaItemsIdentifier others;
    others.addStream(-2);
    others.addCycle(3);
    others.addWindowGroup(4);
    others.addProgramDevice(6);
    // Adding a map image without a position gives a bare "P9;", the same form that an empty
    // position list gives for 8.
    others.addItem(9, QMediaItemsIdentifierEntry::TypeMapImage);
    others.addItemWithPositions(8, QMediaItemsIdentifierEntry::TypeMapImage, {});
    // A device accepts a position, but the text leaves it out and shows just "D1;".
    others.addItemWithPosition(1, QMediaItemsIdentifierEntry::TypeDevice, position(1, 1, 1, 1));
    others.addMosaic(2, {});
    EXPECT_EQ(others.toString(), "S-2;C3;W4;O6;P9;P8;D1;M2;");

    // Position ids are unsigned; a negative zoom is written but does not read back.
    QMediaItemsIdentifier extremes;
    // The values test the six-digit form: 0.00001 becomes 1e-05 and -1234567 becomes -1.23457e+06,
    // so the last digits are lost on the way back.
    extremes.addMosaic(1, {position(-1, 0.00001, -1234567.0, -3)});
    EXPECT_EQ(extremes.toString(), "M1|idx=4294967295:lat=1e-05:long=-1.23457e+06:zoom=-3;");
    const QMediaItemsIdentifier back = QMediaItemsIdentifier::fromString(extremes.toString());
    // The id survives because it is read as unsigned, while zoom=-3 is refused and leaves the
    // default 0.
    EXPECT_EQ(describe(back), "0:1[4294967295/1e-05/-1.23457e+06/0,] ");
}

TEST(MediaItemsIdentifierText, NumbersUseTheCLocaleWhateverTheProcessLocale)
{
    FrenchLocale french;
    // The locale may not exist on the machine, and without it the test would prove nothing about
    // decimal commas, so it is skipped.
    if (!french.active())
        GTEST_SKIP() << "fr_FR.UTF-8 is not installed";
    // The default QLocale is shared by the whole process. Restoring it in a destructor also covers
    // the early return of a failing ASSERT, so later tests are not affected.
    struct DefaultLocale {
        // A default-constructed QLocale takes the current default, so this object must be created
        // before setDefault is called below.
        QLocale previous;
        ~DefaultLocale() { QLocale::setDefault(previous); }
    } restore;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QMediaItemsIdentifier identifier;
    identifier.addMapImage(9, position(0, 48.856614, 2.3522219, 12));
    // Seven-digit numbers would show group separators, and the fractions a decimal comma, if a
    // French locale reached the writer.
    identifier.addMosaic(1234567, {position(1234567, 0.5, -0.25, 1234567)});
    const QString text = identifier.toString();
    EXPECT_EQ(text, "P9|idx=0:lat=48.8566:long=2.35222:zoom=12;"
                    "M1234567|idx=1234567:lat=0.5:long=-0.25:zoom=1234567;");
    const QMediaItemsIdentifier back = QMediaItemsIdentifier::fromString(text);
    ASSERT_EQ(back.getItems().size(), 2);
    ASSERT_EQ(back.getItems()[0].positions.size(), 1);
    // The value read back is the rounded 48.8566 from the text, not the 48.856614 that was put in.
    EXPECT_DOUBLE_EQ(back.getItems()[0].positions[0].latitude, 48.8566);
    EXPECT_DOUBLE_EQ(back.getItems()[0].positions[0].longitude, 2.35222);
    ASSERT_EQ(back.getItems()[1].positions.size(), 1);
    EXPECT_DOUBLE_EQ(back.getItems()[1].positions[0].latitude, 0.5);
    EXPECT_DOUBLE_EQ(back.getItems()[1].positions[0].longitude, -0.25);
    EXPECT_EQ(back.getItems()[1].positions[0].zoom, 1234567);
    // A French decimal comma is not a number of this text.
    const QMediaItemsIdentifier comma = QMediaItemsIdentifier::fromString("M1|lat=1,5");
    ASSERT_EQ(comma.getItems().size(), 1);
    ASSERT_EQ(comma.getItems()[0].positions.size(), 1);
    // "1,5" is refused as a whole; the result is 0, not the 1 before the comma.
    EXPECT_EQ(comma.getItems()[0].positions[0].latitude, 0.0);
}

TEST(MediaItemsIdentifierEquality, KindsAndIdsInOrderButNotPositions)
{
    QMediaItemsIdentifier a;
    a.addDevice(1);
    a.addMapImage(2, position(0, 1, 1, 1));
    QMediaItemsIdentifier samePositionsDiffer;
    samePositionsDiffer.addDevice(1);
    samePositionsDiffer.addMapImage(2, position(5, 9, 9, 9));
    QMediaItemsIdentifier otherOrder;
    otherOrder.addMapImage(2, position(0, 1, 1, 1));
    otherOrder.addDevice(1);
    QMediaItemsIdentifier otherKind;
    otherKind.addStream(1);
    otherKind.addMapImage(2, position(0, 1, 1, 1));
    // Positions 0/1/1/1 and 5/9/9/9 differ but the identifiers are equal, so == cannot tell
    // whether a position has changed.
    EXPECT_EQ(a, samePositionsDiffer);
    // The same two items in another order are not equal; the comparison goes item by item, not as
    // a set.
    EXPECT_NE(a, otherOrder);
    EXPECT_NE(a, otherKind);
    EXPECT_NE(a, QMediaItemsIdentifier());
}

TEST(MediaItemsIdentifierEquality, CopiesAreIndependentValues)
{
    QMediaItemsIdentifier a;
    a.addDevice(1);
    QMediaItemsIdentifier b = a;
    b.addStream(2);
    // getItems gives write access to the items, so this edit must reach b's own storage and not
    // data still shared with a.
    b.getItems()[0].id = 7;
    EXPECT_EQ(a.toString(), "D1;");
    EXPECT_EQ(b.toString(), "D7;S2;");
}

} // namespace IdentifierTest
