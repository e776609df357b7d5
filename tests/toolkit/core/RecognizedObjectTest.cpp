#include "toolkit/core/RecognizedObject.h"

#include <gtest/gtest.h>

#include <string>

using namespace TkCore;

namespace
{

std::string textOf(const RecognizedObject &o)
{
    const String text = o.toString();
    return text.isNull() ? std::string("(null)") : std::string(text.c_str());
}

RecognizedObject read(const char *text)
{
    RecognizedObject o;
    o.fromString(String(text));
    return o;
}

} // namespace

TEST(RecognizedObjectText, WriterExamples)
{
    RecognizedObject person(String("17"), 2, Rect(10, 20, 30, 40));
    person.setOriginFrameSize(Size(640, 480));
    person.setPersonName(String("P"));
    EXPECT_EQ(textOf(person), "id=17;object_type=2;shape=rect,10,20,30,40;originframesize=640,480;person_name=P;");
    EXPECT_EQ(textOf(RecognizedObject()), "id=;object_type=0;");

    RecognizedObject fractions;
    fractions.setRectF(RectF(0.25f, 0.5f, 0.125f, 0.29f));
    EXPECT_EQ(textOf(fractions), "id=;object_type=0;shape=rectF,25,50,12,28;");

    RecognizedObject noShape(String("a"), 1, StaticPointList());
    EXPECT_EQ(textOf(noShape), "id=a;object_type=1;");
    RecognizedObject nullRect(String("a"), 1, Rect(5, 5, 0, 0));
    EXPECT_EQ(textOf(nullRect), "id=a;object_type=1;");

    StaticPointList polygon(2);
    polygon.setPoint(0, 1, 2);
    polygon.setPoint(1, 3, 4);
    RecognizedObject poly;
    poly.setPointList(polygon, Size(100, 50));
    poly.setPersonSex(RecognizedObject::SexFemale);
    poly.setPersonHasGlass(Boolean(true));
    poly.setPersonHasBeard(Boolean(false));
    EXPECT_EQ(textOf(poly), "id=;object_type=0;shape=pointList,1,2,3,4;originframesize=100,50;person_sex=female;"
                            "person_has_glass=true;person_has_beard=false;");

    StaticPointFList polygonF;
    polygonF.append(0.5, 0.255);
    polygonF.append(1.0, -0.001);
    RecognizedObject polyF;
    polyF.setPointFList(polygonF);
    EXPECT_EQ(textOf(polyF), "id=;object_type=0;shape=pointFList,50,25,100,-1;");
}

TEST(RecognizedObjectText, ReaderRows)
{
    struct Case {
        const char *text;
        const char *expected; // the object written back
    };
    for (const Case &c : {
             Case{"ID=5;", "id=;object_type=0;"},
             Case{"id =5;", "id=;object_type=0;"},
             Case{"id==5;", "id=5;object_type=0;"},
             Case{"group_name=a=b;", "id=;object_type=0;group_name=a;"},
             Case{"object_type=x1;", "id=;object_type=-1;"},
             Case{"object_type=3;object_type=4;", "id=;object_type=4;"},
             Case{"", "id=;object_type=0;"},
             Case{";;;", "id=;object_type=0;"},
             Case{"person_sex=Male;", "id=;object_type=0;"},
             Case{"person_sex=male;person_has_mask=yes;", "id=;object_type=0;person_sex=male;"},
             Case{"shape=circle,1,2;", "id=;object_type=0;"},
             // 0.12 is stored as 0.11999999f, so writing it again floors to 11.
             Case{"shape=rectF,25,50,12,28;", "id=;object_type=0;shape=rectF,25,50,11,28;"},
             Case{"shape=pointList,1,2,3,4,5;", "id=;object_type=0;shape=pointList,1,2,3,4;"},
             Case{"shape=pointList,1,x;", "id=;object_type=0;shape=pointList,1,65535;"},
             Case{"shape=pointFList,10,20;", "id=;object_type=0;shape=pointFList,10,20;"},
             Case{"unknown=1;id=q;", "id=q;object_type=0;"},
         }) {
        EXPECT_EQ(textOf(read(c.text)), c.expected) << c.text;
    }
    EXPECT_EQ(read("shape=circle,1,2;").shapeKind(), RecognizedObject::ShapeNone);
    EXPECT_TRUE(read("person_has_mask=yes;").personHasMask().isNull());
    EXPECT_TRUE(read("person_has_mask=false;").personHasMask().isFalse());
    const RectF back = read("shape=rectF,25,50,12,28;").rectF();
    EXPECT_FLOAT_EQ(back.x, 0.25f);
    EXPECT_FLOAT_EQ(back.y, 0.5f);
    EXPECT_FLOAT_EQ(back.width, 0.12f);
    EXPECT_FLOAT_EQ(back.height, 0.28f);
}

TEST(RecognizedObjectText, ShortItemsLeaveMembersUnchanged)
{
    for (const char *text : {"shape=rect,1,2,3;", "shape=rectF;", "shape=rect;", "shape;", "shape=;",
                             "originframesize=640;", "originframesize;", "object_type;", "=;", "==;"}) {
        RecognizedObject o(String("7"), 3, Rect(1, 2, 3, 4));
        o.setOriginFrameSize(Size(640, 480));
        const std::string before = textOf(o);
        o.fromString(String(text));
        EXPECT_EQ(textOf(o), before) << text;
        EXPECT_EQ(o.shapeKind(), RecognizedObject::ShapeRect) << text;
    }
    // A free text without a value is an empty text.
    RecognizedObject named(String("7"));
    named.fromString(String("id=;person_name;"));
    EXPECT_TRUE(named.id().isEmpty());
    EXPECT_FALSE(named.personName().isNull());
}

TEST(RecognizedObjectText, FreeTextsCannotForgeAttributes)
{
    RecognizedObject o(String("a;object_type=9"), 2, Rect(1, 2, 3, 4));
    o.setPersonName(String("x=y,z%41;shape=rect,0,0,999,999"));
    o.setGroupName(String("100%"));
    const String text = o.toString();
    EXPECT_EQ(std::string(text.c_str()), "id=a%3Bobject_type%3D9;object_type=2;shape=rect,1,2,3,4;group_name=100%25;"
                                         "person_name=x%3Dy%2Cz%2541%3Bshape%3Drect%2C0%2C0%2C999%2C999;");
    RecognizedObject back;
    back.fromString(text);
    EXPECT_STREQ(back.id().c_str(), "a;object_type=9");
    EXPECT_EQ(back.objectType(), 2);
    EXPECT_EQ(back.rect(), Rect(1, 2, 3, 4));
    EXPECT_STREQ(back.personName().c_str(), "x=y,z%41;shape=rect,0,0,999,999");
    EXPECT_STREQ(back.groupName().c_str(), "100%");
    // Texts of older writers keep any other percent sign as it stands.
    EXPECT_STREQ(read("person_name=50%41;").personName().c_str(), "50%41");
}

TEST(RecognizedObjectText, WriteThenReadRoundTrip)
{
    RecognizedObject o(String("obj-1"), 0x40, Rect());
    StaticPointList polygon(3);
    polygon.setPoint(0, 10, 20);
    polygon.setPoint(1, 30, 5);
    polygon.setPoint(2, 65535, 0);
    o.setPointList(polygon, Size(1920, 1080));
    o.setGroupId(String("g1"));
    o.setGroupName(String("staff, night"));
    o.setPersonId(String("p9"));
    o.setPersonName(String("Ann=Lee"));
    o.setPersonAge(String("30"));
    o.setPersonSex(RecognizedObject::SexMale);
    o.setPersonHasGlass(Boolean(false));
    o.setPersonHasMask(Boolean(true));
    o.setPersonHasBeard(Boolean(true));
    o.setValue(0.5f);

    RecognizedObject back;
    back.fromString(o.toString());
    EXPECT_EQ(back.id(), o.id());
    EXPECT_EQ(back.objectType(), o.objectType());
    EXPECT_EQ(back.shapeKind(), RecognizedObject::ShapePointList);
    EXPECT_EQ(back.pointList(), o.pointList());
    EXPECT_EQ(back.originFrameSize(), o.originFrameSize());
    for (auto field : {&RecognizedObject::groupId, &RecognizedObject::groupName, &RecognizedObject::personId,
                       &RecognizedObject::personName, &RecognizedObject::personAge})
        EXPECT_EQ((back.*field)(), (o.*field)());
    EXPECT_EQ(back.personSex(), o.personSex());
    EXPECT_EQ(back.personHasGlass(), o.personHasGlass());
    EXPECT_EQ(back.personHasMask(), o.personHasMask());
    EXPECT_EQ(back.personHasBeard(), o.personHasBeard());
    EXPECT_EQ(back.numericId(), -1); // not carried
    EXPECT_EQ(back.value(), 0.0f);
    EXPECT_EQ(textOf(back), textOf(o));
}

TEST(RecognizedObjectShapes, BoundingRectanglesAndConversions)
{
    RecognizedObject rect(1, Rect(100, 50, 200, 100));
    rect.setOriginFrameSize(Size(400, 200));
    EXPECT_EQ(rect.boundingRect(), Rect(100, 50, 200, 100));
    EXPECT_EQ(rect.boundingRectF(), RectF(0.25f, 0.25f, 0.5f, 0.5f));
    const StaticPointList corners = rect.toPointList();
    ASSERT_EQ(corners.count(), 4);
    EXPECT_EQ(corners.point(2), Point(300, 150));
    const StaticPointFList cornersF = rect.toPointFList();
    ASSERT_EQ(cornersF.count(), 4);
    EXPECT_EQ(cornersF.point(2), PointF(0.75f, 0.75f));

    RecognizedObject empty(String("e"), 1, StaticPointList());
    EXPECT_EQ(empty.boundingRect(), Rect(-1, -1, 0, 0));

    RecognizedObject fractions;
    fractions.setRectF(RectF(0.25f, 0.5f, 0.5f, 0.25f));
    EXPECT_TRUE(fractions.boundingRect().isNull()); // no frame size
    fractions.setOriginFrameSize(Size(400, 200));
    EXPECT_EQ(fractions.boundingRect(), Rect(100, 100, 200, 50));

    StaticPointFList polygonF;
    polygonF.append(0.5, 0.5);
    polygonF.append(0.25, 1.0);
    RecognizedObject polyF;
    polyF.setPointFList(polygonF);
    EXPECT_TRUE(polyF.boundingRect().isNull());
    EXPECT_EQ(polyF.boundingRectF(), RectF(0.25f, 0.5f, 0.25f, 0.5f));
    polyF.setOriginFrameSize(Size(100, 100));
    EXPECT_EQ(polyF.boundingRect(), Rect(25, 50, 25, 50));
    EXPECT_EQ(polyF.toPointList().point(1), Point(25, 100));

    // Fractions of a pixel shape need a frame size: without one they are empty.
    RecognizedObject noFrame(1, Rect(1, 2, 3, 4));
    EXPECT_TRUE(noFrame.boundingRectF().isNull());
    EXPECT_EQ(noFrame.toPointFList().count(), 0);
    RecognizedObject halfFrame(String("h"), 1, corners);
    halfFrame.setOriginFrameSize(Size(100, 0));
    EXPECT_TRUE(halfFrame.boundingRectF().isNull());
    EXPECT_EQ(halfFrame.toPointFList().count(), 0);

    EXPECT_TRUE(RecognizedObject().isNull());
    EXPECT_FALSE(RecognizedObject(0).isNull());
    RecognizedObject named;
    named.setPersonName(String(""));
    EXPECT_FALSE(named.isNull());
    EXPECT_STREQ(RecognizedObject::shapeKindToString(4).c_str(), "pointFList");
    EXPECT_STREQ(RecognizedObject::shapeKindToString(5).c_str(), "");
    EXPECT_EQ(RecognizedObject::shapeKindFromString(String("Rect")), 0);
    EXPECT_EQ(RecognizedObject::shapeKindFromString(String("rectF")), 2);
}
