#pragma once
// One result of video analysis: an object with identifiers, a type code, one
// shape (rectangle or polygon, in pixels or in fractions of the frame), the
// frame size the pixel shapes were measured in, and optional group and person
// attributes. Text form: "key=value;" items, e.g.
//   id=17;object_type=2;shape=rect,10,20,30,40;originframesize=640,480;person_name=P;
// Free texts (ids, names, groups, person texts) are written with AttributeText's
// escapes and decoded on reading.

#include "toolkit/core/Boolean.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/GeometryF.h"
#include "toolkit/core/PointList.h"
#include "toolkit/core/String.h"

#include <cstdint>
#include <string_view>

namespace TkCore
{

class RecognizedObject
{
public:
    static constexpr int ShapeNone = 0;
    static constexpr int ShapeRect = 1;
    static constexpr int ShapeRectF = 2;
    static constexpr int ShapePointList = 3;
    static constexpr int ShapePointFList = 4;

    static constexpr int SexNotGiven = 0;
    static constexpr int SexMale = 1;
    static constexpr int SexFemale = 2;

    RecognizedObject() = default;
    explicit RecognizedObject(const String &id);
    RecognizedObject(const String &id, int objectType, const Rect &rect);
    RecognizedObject(const String &id, int objectType, const StaticPointList &points);
    explicit RecognizedObject(int numericId);
    RecognizedObject(int numericId, const Rect &rect);
    RecognizedObject(const RecognizedObject &) = default;
    RecognizedObject &operator=(const RecognizedObject &) = default;
    virtual ~RecognizedObject() = default;

    const String &id() const { return m_id; }
    void setId(const String &id) { m_id = id; }
    int numericId() const { return m_numericId; }
    int objectType() const { return m_objectType; }
    void setObjectType(int type) { m_objectType = type; }
    float value() const { return m_value; }
    void setValue(float value) { m_value = value; }
    int shapeKind() const { return m_shapeKind; }
    const Rect &rect() const { return m_rect; }
    const RectF &rectF() const { return m_rectF; }
    const StaticPointList &pointList() const { return m_pointList; }
    const StaticPointFList &pointFList() const { return m_pointFList; }
    const Size &originFrameSize() const { return m_originFrameSize; }
    void setOriginFrameSize(const Size &size) { m_originFrameSize = size; }
    const String &groupId() const { return m_groupId; }
    void setGroupId(const String &text) { m_groupId = text; }
    const String &groupName() const { return m_groupName; }
    void setGroupName(const String &text) { m_groupName = text; }
    const String &personId() const { return m_personId; }
    void setPersonId(const String &text) { m_personId = text; }
    const String &personName() const { return m_personName; }
    void setPersonName(const String &text) { m_personName = text; }
    const String &personAge() const { return m_personAge; }
    void setPersonAge(const String &text) { m_personAge = text; }
    int personSex() const { return m_personSex; }
    void setPersonSex(const int &sex) { m_personSex = sex; }
    const Boolean &personHasGlass() const { return m_personHasGlass; }
    void setPersonHasGlass(const Boolean &b) { m_personHasGlass = b; }
    const Boolean &personHasMask() const { return m_personHasMask; }
    void setPersonHasMask(const Boolean &b) { m_personHasMask = b; }
    const Boolean &personHasBeard() const { return m_personHasBeard; }
    void setPersonHasBeard(const Boolean &b) { m_personHasBeard = b; }

    // Each shape setter selects its shape; the others keep their old contents.
    void setRect(const Rect &rect, const Size &frameSize);
    void setRectF(const RectF &rect);
    void setPointList(const StaticPointList &points, const Size &frameSize);
    void setPointFList(const StaticPointFList &points);

    bool hasShape() const;
    bool isNull() const;
    // Pixels; a null rectangle when there is no shape or no frame size for fractions.
    Rect boundingRect() const;
    // Fractions; a null rectangle when the frame size needed has a zero side.
    RectF boundingRectF() const;
    StaticPointList toPointList() const;
    // Empty when the frame size needed has a zero side.
    StaticPointFList toPointFList() const;

    // "none", "rect", "rectF", "pointList", "pointFList"; empty for other kinds.
    static String shapeKindToString(int kind);
    // Exact, case-sensitive; 0 for any other text.
    static int shapeKindFromString(const String &text);
    static int shapeKindFromString(std::string_view text);

    String toString() const;
    // Updates the members the text names; items too short for their key are ignored.
    void fromString(const String &text);

private:
    void readShape(std::string_view value);

    String m_id;
    int32_t m_numericId = -1;
    int32_t m_objectType = 0;
    float m_value = 0.0f;
    int32_t m_shapeKind = ShapeNone;
    Rect m_rect;
    StaticPointList m_pointList;
    RectF m_rectF;
    StaticPointFList m_pointFList;
    Size m_originFrameSize;
    String m_groupId;
    String m_groupName;
    String m_personId;
    String m_personName;
    String m_personAge;
    int32_t m_personSex = SexNotGiven;
    Boolean m_personHasGlass;
    Boolean m_personHasMask;
    Boolean m_personHasBeard;
};

} // namespace TkCore
