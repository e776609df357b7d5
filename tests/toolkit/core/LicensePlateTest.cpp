/*
 * Checks the text form of a licence plate record, a row of name=value items each closed by a
 * semicolon. The writer tests compare exact texts, the reader tests apply a text to a filled
 * record and write it back, and the last test goes both ways. Reading changes only the fields
 * whose items are well formed, so whatever a text leaves out keeps its earlier value.
 */
#include "toolkit/core/LicensePlate.h"

#include <gtest/gtest.h>

#include <string>

using namespace TkCore;

namespace
{

// Keeps a null result apart from an empty one, which a plain comparison of characters would not
// show.
std::string textOf(const LicensePlate &p)
{
    const String text = p.toString();
    return text.isNull() ? std::string("(null)") : std::string(text.c_str());
}

const LicensePlate Example(Size(1920, 1080), Rect(0, 540, 1920, 540), Rect(812, 700, 160, 40), String("AB123"));
const char *const ExampleText =
    "analyzedframesize=1920x1080;analyzedarea=0,540,1920,540;platearea=812,700,160,40;platenumber=AB123;";

} // namespace

TEST(LicensePlateText, WriterExamples)
{
    EXPECT_EQ(textOf(Example), ExampleText);
    EXPECT_EQ(textOf(LicensePlate()), "(null)");
    EXPECT_EQ(textOf(LicensePlate(Rect(), String(""))), "platenumber=;");
    EXPECT_EQ(textOf(LicensePlate(Rect(5, 6, 0, 0), String("X"))), "platenumber=X;");
    // The characters that structure the text are percent-escaped inside the number, and so is %
    // itself: ";" becomes %3B and "%" becomes %25.
    EXPECT_EQ(textOf(LicensePlate(Rect(1, 2, 3, 4), Rect(5, 6, 7, 8), String("A;B=C,D%"))),
              "analyzedarea=1,2,3,4;platearea=5,6,7,8;platenumber=A%3BB%3DC%2CD%25;");
}

TEST(LicensePlateText, ReaderRowsAndShortItems)
{
    struct Case {
        const char *text;
        const char *expected; // written back after reading into the example
    };
    // Names match by exact case, so "PlateNumber" is ignored. A second "=" ends the value, leaving
    // "AB" from "AB=1". An area with three numbers is dropped whole, but with four a non-number is
    // read as -1. A bare "platenumber" clears the number.
    for (const Case &c : {
             Case{"PlateNumber=AB1;", ExampleText},
             Case{"platenumber=AB=1;",
                  "analyzedframesize=1920x1080;analyzedarea=0,540,1920,540;platearea=812,700,160,40;platenumber=AB;"},
             Case{"", ExampleText},
             Case{";;;", ExampleText},
             Case{"analyzedframesize=1920X1080;", ExampleText},
             Case{"analyzedframesize=640x;", ExampleText},
             Case{"analyzedarea=1,2,3;", ExampleText},
             Case{"platearea=1,2,3;platearea;", ExampleText},
             Case{"==;", ExampleText},
             Case{"platearea=1,2,x,4;",
                  "analyzedframesize=1920x1080;analyzedarea=0,540,1920,540;platearea=1,2,-1,4;platenumber=AB123;"},
             Case{"analyzedframesize=640x480;platenumber;",
                  "analyzedframesize=640x480;analyzedarea=0,540,1920,540;platearea=812,700,160,40;platenumber=;"},
         }) {
        // Starting from the filled example makes an ignored item visible, as the old value then
        // shows up in the output.
        LicensePlate p = Example;
        p.fromString(String(c.text));
        EXPECT_EQ(textOf(p), c.expected) << c.text;
    }
}

TEST(LicensePlateText, WriteThenReadRoundTrip)
{
    // The second plate number holds what looks like a further item. Written without escaping, it
    // would be read back as the number "FAKE".
    for (const LicensePlate &plate :
         {Example, LicensePlate(Size(640, 480), Rect(1, 2, 3, 4), Rect(5, 6, 7, 8), String("Z;platenumber=FAKE")),
          LicensePlate(Rect(), String(""))}) {
        LicensePlate back;
        back.fromString(plate.toString());
        EXPECT_EQ(back.analyzedFrameSize(), plate.analyzedFrameSize());
        EXPECT_EQ(back.analyzedArea(), plate.analyzedArea());
        EXPECT_EQ(back.plateArea(), plate.plateArea());
        EXPECT_EQ(back.plateNumber(), plate.plateNumber());
    }
    EXPECT_TRUE(LicensePlate().isEmpty());
    EXPECT_TRUE(LicensePlate(Rect(), String("")).isEmpty());
    EXPECT_FALSE(Example.isEmpty());
}
