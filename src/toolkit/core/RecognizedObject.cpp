#include "toolkit/core/RecognizedObject.h"

#include "toolkit/core/AttributeText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace TkCore
{

using GeometryMath::add;
using GeometryMath::toIntTrunc;

namespace
{

const char *const ShapeNames[] = {"none", "rect", "rectF", "pointList", "pointFList"};

// Fractions travel as the floor of hundredths (of the stored value, in double),
// in the shortest general form.
void appendHundredths(std::string &out, double v)
{
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::floor(v * 100.0), std::chars_format::general, 6);
    out.append(buffer, r.ptr);
}

// Bounding box with -1 as "not set", as stored shapes have always been measured.
template <typename T> struct Box {
    T minX = -1, minY = -1, maxX = -1, maxY = -1;
    void add(T x, T y)
    {
        if (maxX == -1 || x > maxX)
            maxX = x;
        if (minX == -1 || x < minX)
            minX = x;
        if (maxY == -1 || y > maxY)
            maxY = y;
        if (minY == -1 || y < minY)
            minY = y;
    }
};

Box<int> boxOf(const StaticPointList &list)
{
    Box<int> box;
    for (int i = 0; i < list.count(); ++i)
        box.add(list.x(i), list.y(i));
    return box;
}

Box<double> boxOf(const StaticPointFList &list)
{
    Box<double> box;
    for (int i = 0; i < list.count(); ++i)
        box.add(list.x(i), list.y(i));
    return box;
}

void appendItem(std::string &out, const char *key, const String &value)
{
    if (value.isEmpty())
        return;
    out += key;
    AttributeText::appendEscaped(out, value);
    out += ';';
}

void appendBoolean(std::string &out, const char *key, const Boolean &value)
{
    if (value.isNull())
        return;
    out += key;
    out += value.value() ? "true;" : "false;";
}

} // namespace

RecognizedObject::RecognizedObject(const String &id) : m_id(id) {}

RecognizedObject::RecognizedObject(const String &id, int objectType, const Rect &rect)
    : m_id(id), m_objectType(objectType), m_shapeKind(ShapeRect), m_rect(rect)
{
}

RecognizedObject::RecognizedObject(const String &id, int objectType, const StaticPointList &points)
    : m_id(id), m_objectType(objectType), m_shapeKind(ShapePointList), m_pointList(points)
{
}

RecognizedObject::RecognizedObject(int numericId) : m_numericId(numericId) {}

RecognizedObject::RecognizedObject(int numericId, const Rect &rect)
    : m_numericId(numericId), m_shapeKind(ShapeRect), m_rect(rect)
{
}

void RecognizedObject::setRect(const Rect &rect, const Size &frameSize)
{
    m_rect = rect;
    m_originFrameSize = frameSize;
    m_shapeKind = ShapeRect;
}

void RecognizedObject::setRectF(const RectF &rect)
{
    m_rectF = rect;
    m_originFrameSize = Size();
    m_shapeKind = ShapeRectF;
}

void RecognizedObject::setPointList(const StaticPointList &points, const Size &frameSize)
{
    m_pointList = points;
    m_originFrameSize = frameSize;
    m_shapeKind = ShapePointList;
}

void RecognizedObject::setPointFList(const StaticPointFList &points)
{
    m_pointFList = points;
    m_originFrameSize = Size();
    m_shapeKind = ShapePointFList;
}

bool RecognizedObject::hasShape() const
{
    switch (m_shapeKind) {
    case ShapeRect:
        return !m_rect.isNull();
    case ShapeRectF:
        return !m_rectF.isNull();
    case ShapePointList:
        return m_pointList.count() > 0;
    case ShapePointFList:
        return m_pointFList.count() > 0;
    default:
        return false;
    }
}

bool RecognizedObject::isNull() const
{
    return m_id.isEmpty() && m_numericId == -1 && m_objectType == 0 && m_shapeKind == ShapeNone && m_rect.isNull() &&
           m_pointList.count() == 0 && m_rectF.isNull() && m_pointFList.count() == 0 && m_personName.isNull();
}

Rect RecognizedObject::boundingRect() const
{
    const double w = m_originFrameSize.width, h = m_originFrameSize.height;
    switch (m_shapeKind) {
    case ShapeRect:
        return m_rect;
    case ShapeRectF:
        return Rect(toIntTrunc(m_rectF.x * w), toIntTrunc(m_rectF.y * h), toIntTrunc(m_rectF.width * w),
                    toIntTrunc(m_rectF.height * h));
    case ShapePointList: {
        const Box<int> b = boxOf(m_pointList);
        return Rect(b.minX, b.minY, b.maxX - b.minX, b.maxY - b.minY);
    }
    case ShapePointFList: {
        if (m_originFrameSize.isNull())
            return Rect();
        const Box<double> b = boxOf(m_pointFList);
        return Rect(toIntTrunc(b.minX * w), toIntTrunc(b.minY * h), toIntTrunc((b.maxX - b.minX) * w),
                    toIntTrunc((b.maxY - b.minY) * h));
    }
    default:
        return Rect();
    }
}

RectF RecognizedObject::boundingRectF() const
{
    const double w = m_originFrameSize.width, h = m_originFrameSize.height;
    const bool hasFrame = w != 0 && h != 0;
    auto fraction = [](double v, double size) { return GeometryMath::toFloat(v / size); };
    switch (m_shapeKind) {
    case ShapeRect:
        if (!hasFrame)
            return RectF();
        return RectF(fraction(m_rect.x, w), fraction(m_rect.y, h), fraction(m_rect.width, w),
                     fraction(m_rect.height, h));
    case ShapeRectF:
        return m_rectF;
    case ShapePointList: {
        if (!hasFrame)
            return RectF();
        const Box<int> b = boxOf(m_pointList);
        return RectF(fraction(b.minX, w), fraction(b.minY, h), fraction(b.maxX - b.minX, w),
                     fraction(b.maxY - b.minY, h));
    }
    case ShapePointFList: {
        const Box<double> b = boxOf(m_pointFList);
        return RectF(GeometryMath::toFloat(b.minX), GeometryMath::toFloat(b.minY),
                     GeometryMath::toFloat(b.maxX - b.minX), GeometryMath::toFloat(b.maxY - b.minY));
    }
    default:
        return RectF();
    }
}

StaticPointList RecognizedObject::toPointList() const
{
    const double w = m_originFrameSize.width, h = m_originFrameSize.height;
    switch (m_shapeKind) {
    case ShapeRect: {
        const int right = add(m_rect.x, m_rect.width), bottom = add(m_rect.y, m_rect.height);
        StaticPointList list(4);
        list.setPoint(0, m_rect.x, m_rect.y);
        list.setPoint(1, right, m_rect.y);
        list.setPoint(2, right, bottom);
        list.setPoint(3, m_rect.x, bottom);
        return list;
    }
    case ShapeRectF: {
        const double l = m_rectF.x, t = m_rectF.y;
        const double r = double(m_rectF.x) + m_rectF.width, b = double(m_rectF.y) + m_rectF.height;
        StaticPointList list(4);
        list.setPoint(0, toIntTrunc(l * w), toIntTrunc(t * h));
        list.setPoint(1, toIntTrunc(r * w), toIntTrunc(t * h));
        list.setPoint(2, toIntTrunc(r * w), toIntTrunc(b * h));
        list.setPoint(3, toIntTrunc(l * w), toIntTrunc(b * h));
        return list;
    }
    case ShapePointList:
        return m_pointList;
    case ShapePointFList: {
        StaticPointList list(m_pointFList.count());
        for (int i = 0; i < m_pointFList.count(); ++i)
            list.setPoint(i, toIntTrunc(m_pointFList.x(i) * w), toIntTrunc(m_pointFList.y(i) * h));
        return list;
    }
    default:
        return StaticPointList();
    }
}

StaticPointFList RecognizedObject::toPointFList() const
{
    const double w = m_originFrameSize.width, h = m_originFrameSize.height;
    const bool hasFrame = w != 0 && h != 0;
    switch (m_shapeKind) {
    case ShapeRect: {
        if (!hasFrame)
            return StaticPointFList();
        const double l = m_rect.x, t = m_rect.y;
        const double r = double(m_rect.x) + m_rect.width, b = double(m_rect.y) + m_rect.height;
        StaticPointFList list(4);
        list.setPoint(0, l / w, t / h);
        list.setPoint(1, r / w, t / h);
        list.setPoint(2, r / w, b / h);
        list.setPoint(3, l / w, b / h);
        return list;
    }
    case ShapeRectF: {
        const double l = m_rectF.x, t = m_rectF.y;
        const double r = double(m_rectF.x) + m_rectF.width, b = double(m_rectF.y) + m_rectF.height;
        StaticPointFList list(4);
        list.setPoint(0, l, t);
        list.setPoint(1, r, t);
        list.setPoint(2, r, b);
        list.setPoint(3, l, b);
        return list;
    }
    case ShapePointList: {
        if (!hasFrame)
            return StaticPointFList();
        StaticPointFList list(m_pointList.count());
        for (int i = 0; i < m_pointList.count(); ++i)
            list.setPoint(i, m_pointList.x(i) / w, m_pointList.y(i) / h);
        return list;
    }
    case ShapePointFList:
        return m_pointFList;
    default:
        return StaticPointFList();
    }
}

String RecognizedObject::shapeKindToString(int kind)
{
    return (kind >= 0 && kind <= 4) ? String(ShapeNames[kind]) : String("");
}

int RecognizedObject::shapeKindFromString(const String &text)
{
    return shapeKindFromString(AttributeText::view(text));
}

int RecognizedObject::shapeKindFromString(std::string_view text)
{
    for (int i = 0; i <= 4; ++i)
        if (text == ShapeNames[i])
            return i;
    return ShapeNone;
}

String RecognizedObject::toString() const
{
    using namespace AttributeText;
    std::string out;
    out.reserve(128);
    out += "id=";
    appendEscaped(out, m_id);
    out += ";object_type=";
    appendInt(out, m_objectType);
    out += ';';
    if (hasShape()) {
        out += "shape=";
        out += ShapeNames[m_shapeKind];
        switch (m_shapeKind) {
        case ShapeRect:
            for (int v : {m_rect.x, m_rect.y, m_rect.width, m_rect.height}) {
                out += ',';
                appendInt(out, v);
            }
            break;
        case ShapeRectF:
            for (float v : {m_rectF.x, m_rectF.y, m_rectF.width, m_rectF.height}) {
                out += ',';
                appendHundredths(out, double(v));
            }
            break;
        case ShapePointList:
            for (int i = 0; i < m_pointList.count(); ++i) {
                out += ',';
                appendInt(out, m_pointList.x(i));
                out += ',';
                appendInt(out, m_pointList.y(i));
            }
            break;
        case ShapePointFList:
            for (int i = 0; i < m_pointFList.count(); ++i) {
                out += ',';
                appendHundredths(out, m_pointFList.x(i));
                out += ',';
                appendHundredths(out, m_pointFList.y(i));
            }
            break;
        }
        out += ';';
    }
    if (!m_originFrameSize.isNull()) {
        out += "originframesize=";
        appendInt(out, m_originFrameSize.width);
        out += ',';
        appendInt(out, m_originFrameSize.height);
        out += ';';
    }
    appendItem(out, "group_id=", m_groupId);
    appendItem(out, "group_name=", m_groupName);
    appendItem(out, "person_id=", m_personId);
    appendItem(out, "person_name=", m_personName);
    appendItem(out, "person_age=", m_personAge);
    if (m_personSex == SexMale)
        out += "person_sex=male;";
    else if (m_personSex == SexFemale)
        out += "person_sex=female;";
    appendBoolean(out, "person_has_glass=", m_personHasGlass);
    appendBoolean(out, "person_has_mask=", m_personHasMask);
    appendBoolean(out, "person_has_beard=", m_personHasBeard);
    return String(out.c_str(), int(out.size()), String::EncodingAscii);
}

void RecognizedObject::readShape(std::string_view value)
{
    using AttributeText::toInt;
    const int n = int(AttributeText::countFields(value, ','));
    AttributeText::Fields pieces(value, ',');
    std::string_view name;
    if (!pieces.next(name))
        return;
    const int kind = shapeKindFromString(name);
    std::string_view a, b;
    switch (kind) {
    case ShapeRect:
    case ShapeRectF: {
        if (n < 5)
            return;
        int v[4];
        for (int &x : v) {
            pieces.next(a);
            x = toInt(a);
        }
        if (kind == ShapeRect)
            m_rect.setRect(v[0], v[1], v[2], v[3]);
        else
            m_rectF = RectF(float(v[0] / 100.0), float(v[1] / 100.0), float(v[2] / 100.0), float(v[3] / 100.0));
        break;
    }
    case ShapePointList: {
        StaticPointList list((n - 1) / 2);
        for (int i = 0; i < list.count() && pieces.next(a) && pieces.next(b); ++i)
            list.setPoint(i, toInt(a), toInt(b));
        m_pointList = list;
        break;
    }
    case ShapePointFList: {
        StaticPointFList list((n - 1) / 2);
        for (int i = 0; i < list.count() && pieces.next(a) && pieces.next(b); ++i)
            list.setPoint(i, toInt(a) / 100.0, toInt(b) / 100.0);
        m_pointFList = list;
        break;
    }
    default:
        break;
    }
    m_shapeKind = kind;
}

void RecognizedObject::fromString(const String &text)
{
    using namespace AttributeText;
    const int encoding = text.encoding();
    Fields items(view(text), ';');
    std::string_view item;
    while (items.next(item)) {
        Fields pieces(item, '=');
        std::string_view key, value;
        if (!pieces.next(key))
            continue;
        const bool hasValue = pieces.next(value);
        // A free text without a value is an empty text.
        auto freeText = [&]() { return hasValue ? decoded(value, encoding) : String("", encoding); };
        if (key == "id") {
            m_id = freeText();
        } else if (key == "originframesize") {
            Fields sizes(value, ',');
            std::string_view w, h;
            if (sizes.next(w) && sizes.next(h))
                m_originFrameSize.setSize(toInt(w), toInt(h));
        } else if (key == "shape") {
            readShape(value);
        } else if (key == "object_type") {
            if (hasValue)
                m_objectType = toInt(value);
        } else if (key == "group_id") {
            m_groupId = freeText();
        } else if (key == "group_name") {
            m_groupName = freeText();
        } else if (key == "person_id") {
            m_personId = freeText();
        } else if (key == "person_name") {
            m_personName = freeText();
        } else if (key == "person_age") {
            m_personAge = freeText();
        } else if (key == "person_sex") {
            if (value == "male")
                m_personSex = SexMale;
            else if (value == "female")
                m_personSex = SexFemale;
        } else if (key == "person_has_glass" || key == "person_has_mask" || key == "person_has_beard") {
            Boolean &flag = key == "person_has_glass"  ? m_personHasGlass
                            : key == "person_has_mask" ? m_personHasMask
                                                       : m_personHasBeard;
            if (value == "true")
                flag = true;
            else if (value == "false")
                flag = false;
            else
                flag = Boolean();
        }
    }
}

} // namespace TkCore
