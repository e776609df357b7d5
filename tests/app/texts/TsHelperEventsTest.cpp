// Display texts of events, the events log, recognised objects and searches.
#include "app/texts/TsHelper.h"

#include "app/texts/FixedTimeZone.h"

#include "records/EventLog.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace
{

// Pins down the exact English texts shown for events, log entries, recognised objects, searches
// and device actions, mostly as tables of a value and its expected text. Values just outside each
// table are checked as well, because the answer there differs by getter: a null string, an empty
// one, an "Unknown" text or the key itself. Log entries are built by a small helper from a type
// and a raw data string, the two inputs their descriptions are made of. Expected dates are
// computed at run time in the process's time zone, so the test that uses them sets the zone first.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Only the type and the comments are set, as the texts checked here are expected to follow from
// these two alone. The comments carry the raw data, such as "Siren;42".
QSharedPointer<EventLog> entryOf(int type, const char *data)
{
    auto entry = EventLog::create();
    entry->setType(type);
    entry->setComments(u8(data));
    return entry;
}

// Converts to the local zone, so the result depends on TZ: 1700000000 gives "11/14/2023 23:13:20"
// under Paris time, one hour ahead of UTC in November. The 64-bit parameter lets times after 2038
// through unchanged.
QString localText(int64_t seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
}

TEST(EventTexts, SearchModesNullOutsideTheTable)
{
    const char *names[] = {"Search mode",         "Search by area", "Doubt removal",
                           "Cash register event", "Plate reading",  "Externals events",
                           "Shape search",        "Heat map",       "Book marks search"};
    for (int mode = 0; mode < 9; ++mode)
        EXPECT_EQ(TsHelper::getSearchModeName(mode), u8(names[mode])) << mode;
    // isNull() is used because comparing with an empty text would not do: QString treats a null
    // and an empty string as equal.
    EXPECT_TRUE(TsHelper::getSearchModeName(9).isNull());
    EXPECT_TRUE(TsHelper::getSearchModeName(-1).isNull());
}

TEST(EventTexts, EveryEventTypeBitAndUnknownForOthers)
{
    // Event types are single bits, but the whole value is matched, not tested as a mask: 3 has the
    // bit of "Motion detection" (2) set and still gives "Unknown event". Bits 1, 256 and 524288
    // have no name of their own and give the same text.
    const std::pair<int, const char *> cases[] = {
        {2, "Motion detection"},
        {4, "Intrusion"},
        {8, "Raiding"},
        {16, "Static object"},
        {32, "Line crossing"},
        {64, "Area crossing"},
        {128, "License plate"},
        {512, "Port activating"},
        {1024, "Port deactivating"},
        {2048, "Port activating (virtual)"},
        {4096, "Port deactivating (virtual)"},
        {8192, "Video tampering"},
        {16384, "Global scene change"},
        {32768, "Shock detection"},
        {65536, "PIR motion detection"},
        {131072, "Object"},
        {262144, "Book mark"},
        {1048576, "Defocus detection"},
        {2097152, "Fog detection"},
        {4194304, "Face detection"},
        {8388608, "Audio detection"},
        {16777216, "People gathering"},
        {33554432, "Parking detection"},
        {67108864, "Missing object detection"},
        {134217728, "Fire detection"},
        {268435456, "Temperature alarm"},
        {536870912, "Temperature pre-alarm"},
        {1073741824, "Face recognition"},
        {0, "Unknown event"},
        {1, "Unknown event"},
        {3, "Unknown event"},
        {256, "Unknown event"},
        {524288, "Unknown event"},
    };
    for (const auto &[bit, text] : cases)
        EXPECT_EQ(TsHelper::getEventTypeName(bit), u8(text)) << bit;
}

TEST(EventTexts, CashEventsLongAndShort)
{
    // The long and short texts are separate tables with separate defaults: 0 and 11, on either
    // side of the range 1 to 10, give "Unknown event" in one and "Unknown" in the other. Types 7,
    // 9 and 10 read the same in both.
    const struct {
        int type;
        const char *longName;
        const char *shortName;
    } cases[] = {
        {1, "Change of seller", "Change"},
        {2, "Opening of cash drawer", "Opening"},
        {3, "New ticket", "Receipt"},
        {4, "Cancellation of a line", "Cancellation (line)"},
        {5, "Movement of cash drawer", "Cashdrawer movement"},
        {6, "Correction of payment", "Payment correction"},
        {7, "Cashdrawer closure", "Cashdrawer closure"},
        {8, "Cancellation of a ticket", "Cancellation (ticket)"},
        {9, "Advance on account", "Advance on account"},
        {10, "Order", "Order"},
        {0, "Unknown event", "Unknown"},
        {11, "Unknown event", "Unknown"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TsHelper::getCashEventTypeName(c.type), u8(c.longName)) << c.type;
        EXPECT_EQ(TsHelper::getCashEventTypeShortName(c.type), u8(c.shortName)) << c.type;
    }
}

TEST(EventTexts, EventsLogTypesByNumberAndByEntry)
{
    // The numbers come in groups with gaps between them, so 4 and 309, each one past the end of a
    // group, check that a gap falls to the default.
    const std::pair<int, const char *> cases[] = {
        {1, "Server start"},
        {2, "Server stop"},
        {3, "Server stop (unexpected)"},
        {50, "Live stream play"},
        {51, "Pre-recorded stream play"},
        {60, "Export creation"},
        {61, "Export download"},
        {100, "Device connected"},
        {101, "Device disconnected"},
        {200, "Program triggering"},
        {300, "Device creating"},
        {301, "Device changing"},
        {302, "Device deleting"},
        {303, "User creating"},
        {304, "User changing"},
        {305, "User deleting"},
        {306, "Program creating"},
        {307, "Program changing"},
        {308, "Program deleting"},
        {400, "Login failed"},
        {0, "Unknown"},
        {4, "Unknown"},
        {309, "Unknown"},
    };
    for (const auto &[type, text] : cases) {
        EXPECT_EQ(TsHelper::getEventLogTypeName(type), u8(text)) << type;
        // The overload taking an entry must agree with the one taking a number, whatever the data;
        // it is empty here.
        EXPECT_EQ(TsHelper::getEventLogTypeName(entryOf(type, "")), u8(text)) << type;
    }
}

TEST(EventTexts, EventsLogDescriptions)
{
    // Must come before the table below, whose rows call localText() while they are initialised.
    // Expected and returned texts are then made in the same zone.
    TextsTest::useParisTime();
    // How the data is read depends on the type. An export (60) needs two times separated by a
    // colon, and a pre-recorded play (51) a time and a fraction padded to six digits, so 42
    // becomes ",000042"; with one part only, the data is shown as it is. For 200 the last field is
    // read as a number, so "Siren;x;7" gives #7 and "abc" gives #0, whereas the 300 to 308 rows
    // keep the field as text, giving "#abc" or an empty "#". Type 100 shows its data untouched,
    // semicolon included.
    const struct {
        int type;
        const char *data;
        QString description;
    } cases[] = {
        {60, "1700000000:1700003600",
         u8("Requested period from %1 to %2").arg(localText(1700000000), localText(1700003600))},
        // Beyond 2038: times are 64-bit.
        {60, "4102444800:4102448400",
         u8("Requested period from %1 to %2").arg(localText(4102444800LL), localText(4102448400LL))},
        {60, "1700000000", u8("1700000000")},
        {51, "1700000000:42", u8("Requested time %1,000042").arg(localText(1700000000))},
        {51, "1700000000", u8("1700000000")},
        {200, "Siren;42", u8("Siren (#42)")},
        {200, "Siren;x;7", u8("Siren (#7)")},
        {200, "Siren;abc", u8("Siren (#0)")},
        {200, "Siren", u8("Siren")},
        {300, "Gate;12", u8("Gate (#12)")},
        {304, "operator;abc", u8("operator (#abc)")},
        {308, "Siren;", u8("Siren (#)")},
        {305, "alone", u8("alone")},
        {100, "Camera;3", u8("Camera;3")},
        {200, "", u8("")},
        // A placeholder sent by the server comes out as sent.
        {300, "Cam %1;5", u8("Cam %1 (#5)")},
        {200, "%1;%2", u8("%1 (#0)")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TsHelper::getEventLogDescription(entryOf(c.type, c.data)), c.description) << c.type << " " << c.data;
}

TEST(EventTexts, ExportColumnNames)
{
    const char *names[] = {"Remote id",  "Device id", "Remote stream id", "Remote origin stream id",
                           "Start date", "End date",  "Type event",       "Data",
                           "Source"};
    for (int column = 0; column < 9; ++column)
        EXPECT_EQ(TsHelper::getRecordingEventFieldName(column), u8(names[column])) << column;
    // Nine columns are numbered from 0, so 9 is the first past the end. Both sides give a visible
    // "Unknown" here, not a null string as the search modes do.
    EXPECT_EQ(TsHelper::getRecordingEventFieldName(9), u8("Unknown"));
    EXPECT_EQ(TsHelper::getRecordingEventFieldName(-1), u8("Unknown"));
}

TEST(EventTexts, ObjectTypesAndColours)
{
    // Keys are matched with their case: "car" is known, "Car" is not.
    const std::pair<const char *, const char *> types[] = {{"car", "Car"},        {"utilityvehicle", "Utility vehicle"},
                                                           {"bicycle", "Bicyle"}, {"bus", "Bus"},
                                                           {"truck", "Truck"},    {"motorbike", "Motorbike"},
                                                           {"person", "Person"},  {"Car", "Unknown"},
                                                           {"", "Unknown"}};
    for (const auto &[key, text] : types)
        EXPECT_EQ(TsHelper::getObjectTypeName(u8(key)), u8(text)) << key;
    // A colour without a translation comes back as it was given, so "magenta" stays lower case and
    // "Red" passes through unchanged, where an object type would turn into "Unknown".
    const std::pair<const char *, const char *> colours[] = {
        {"black", "Black"},   {"white", "White"},   {"grey", "Grey"},   {"red", "Red"},
        {"orange", "Orange"}, {"yellow", "Yellow"}, {"green", "Green"}, {"blue", "Blue"},
        {"purple", "Purple"}, {"pink", "Pink"},     {"Red", "Red"},     {"magenta", "magenta"}};
    for (const auto &[key, text] : colours)
        EXPECT_EQ(TsHelper::getColorName(u8(key)), u8(text)) << key;
}

TEST(EventTexts, RecognisedObjectText)
{
    // Attributes are pairs separated by semicolons, and the text grows in the order they arrive: a
    // colour adds ", Red" and a type adds "Car", so swapping the two gives ", RedCar". Other keys
    // add nothing, nor do empty pieces or pieces without exactly one colon, such as
    // "object_type:car:x" and "color". If nothing was added, the result is "Unknown".
    const std::pair<const char *, const char *> cases[] = {
        {"object_type:car;color:red", "Car, Red"},
        {"color:red;object_type:car", ", RedCar"},
        {"color:blue", ", Blue"},
        {"color:Teal", ", Teal"},
        {"object_type:person", "Person"},
        {"speed:12;plate:AB", "Unknown"},
        {"object_type:car:x;color", "Unknown"},
        {"", "Unknown"},
        {";;object_type:bus;", "Bus"},
    };
    for (const auto &[attributes, text] : cases)
        EXPECT_EQ(TsHelper::getRecognizedObjectText(u8(attributes)), u8(text)) << attributes;
}

TEST(EventTexts, DeviceActionsEmptyAndMediaCategoriesNullOutside)
{
    const char *actions[] = {"View mosaic", "View multiscreen",  "View server", "View stream",     "View map",
                             "View cycle",  "View views screen", "Stop",        "Identifier call", "Book mark",
                             "Play/Pause",  "Search mode",       "Stream shot"};
    // Actions are numbered from 1 while the array starts at 0, hence the index type - 1; 0 and 14
    // below are the first values outside.
    for (int type = 1; type <= 13; ++type)
        EXPECT_EQ(TsHelper::getDeviceActionTypeName(type), u8(actions[type - 1])) << type;
    for (int type : {0, 14}) {
        EXPECT_TRUE(TsHelper::getDeviceActionTypeName(type).isEmpty());
        // Together with the check above this asks for an empty string that is not null, unlike the
        // media categories further down, which give a null one.
        EXPECT_FALSE(TsHelper::getDeviceActionTypeName(type).isNull());
    }
    // Categories are powers of two from 1 to 256, each matched as a whole value.
    const std::pair<int, const char *> categories[] = {{1, "Personal(s) Computer(s):"},
                                                       {2, "Mosaic(s):"},
                                                       {4, "Video device(s):"},
                                                       {8, "Server(s):"},
                                                       {16, "Cycle(s):"},
                                                       {32, "Multiscreen(s):"},
                                                       {64, "Other(s) source(s):"},
                                                       {128, "Map(s):"},
                                                       {256, "Joystick(s):"}};
    for (const auto &[category, text] : categories)
        EXPECT_EQ(TsHelper::getMediaCategoryTitle(category), u8(text)) << category;
    // 3 combines two known bits and 512 is the next bit after the last category; neither has a
    // title.
    EXPECT_TRUE(TsHelper::getMediaCategoryTitle(3).isNull());
    EXPECT_TRUE(TsHelper::getMediaCategoryTitle(512).isNull());
}

} // namespace
