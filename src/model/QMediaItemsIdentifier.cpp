/*
 * Turns an ordered list of media entries into a compact text and back. The add methods all end in
 * one of three appends to m_items. toString walks that list with the append helpers, while
 * fromString cuts the text at ';', then '|', ':' and '=', and reads numbers through WholeNumber.
 * The two directions are not exact mirrors: coordinates are rounded, entries of unknown type are
 * read but not written, and a map image is written with at most one position.
 */
#include "model/QMediaItemsIdentifier.h"

#include "model/WholeNumber.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// Letters of the item types, indexed by type.
constexpr std::array<char, 7> kIdentItemTypeLetters = {'M', 'D', 'S', 'C', 'W', 'P', 'O'};
// 48.856613 is written as 48.8566, so a position read back can differ slightly from the one
// stored.
constexpr int kIdentCoordinateDigits = 6;

void identAppendInt(std::string &out, long long value)
{
    // A long long takes at most 20 characters with its sign, so to_chars cannot run out of room
    // and its error code is not tested.
    char buffer[24];
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero; the end pointer alone gives the length.
    out.append(buffer, res.ptr);
}

// "%g": six significant digits, C locale whatever the process locale.
void identAppendCoordinate(std::string &out, double value)
{
    char buffer[64];
    const auto res =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kIdentCoordinateDigits);
    out.append(buffer, res.ptr);
}

// The id is passed apart from the position because toString writes 0 for a map image, whatever
// position.id holds.
void identAppendPosition(std::string &out, uint32_t id, const MapImagePosition &position)
{
    out += "|idx=";
    identAppendInt(out, id);
    out += ":lat=";
    identAppendCoordinate(out, position.latitude);
    out += ":long=";
    identAppendCoordinate(out, position.longitude);
    out += ":zoom=";
    identAppendInt(out, position.zoom);
}

// Every field between separators, empty ones included.
std::vector<std::string_view> identSplitKeepingEmpty(std::string_view text, char separator)
{
    // The parts are views into the text, whose characters must outlive them. There is at least one
    // part, so callers may read the first unchecked: empty text gives one empty part, and "D5;"
    // cut at ';' gives "D5" and an empty one.
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Keys may come in any order, unknown ones are skipped, and the last readable value of a repeated
// key wins. A field that is absent or does not parse keeps the default of MapImagePosition, since
// the parsers write only on success.
MapImagePosition identReadPosition(std::string_view text)
{
    MapImagePosition position;
    for (std::string_view part : identSplitKeepingEmpty(text, ':')) {
        const std::vector<std::string_view> pieces = identSplitKeepingEmpty(part, '=');
        // "lat" without '=' is skipped, while "lat=1=2" reads as 1 because later pieces are
        // ignored.
        if (pieces.size() < 2)
            continue;
        const std::string_view key = pieces[0];
        const std::string_view value = pieces[1];
        if (key == "idx") {
            uint32_t id = 0;
            // Undoes the cast in toString: an id of -1 is written as 4294967295 and becomes -1
            // again here.
            if (WholeNumber::parseUInt32(value, &id))
                position.id = static_cast<int>(id);
        } else if (key == "lat") {
            WholeNumber::parseDouble(value, &position.latitude);
        } else if (key == "long") {
            WholeNumber::parseDouble(value, &position.longitude);
        } else if (key == "zoom") {
            // Unsigned, as written by the other side; a negative zoom does not read.
            uint32_t zoom = 0;
            // A larger value would not fit the signed field, so it leaves the default zoom in
            // place.
            if (WholeNumber::parseUInt32(value, &zoom) && zoom <= uint32_t(INT32_MAX))
                position.zoom = static_cast<int>(zoom);
        }
    }
    return position;
}

} // namespace

QMediaItemsIdentifier::~QMediaItemsIdentifier() = default;

void QMediaItemsIdentifier::addMosaic(int id, const QList<MapImagePosition> &positions)
{
    addItemWithPositions(id, QMediaItemsIdentifierEntry::TypeMosaic, positions);
}

void QMediaItemsIdentifier::addDevice(int id)
{
    addItem(id, QMediaItemsIdentifierEntry::TypeDevice);
}

void QMediaItemsIdentifier::addStream(int id)
{
    addItem(id, QMediaItemsIdentifierEntry::TypeStream);
}

void QMediaItemsIdentifier::addCycle(int id)
{
    addItem(id, QMediaItemsIdentifierEntry::TypeCycle);
}

void QMediaItemsIdentifier::addWindowGroup(int id)
{
    addItem(id, QMediaItemsIdentifierEntry::TypeWindowGroup);
}

void QMediaItemsIdentifier::addMapImage(int id, const MapImagePosition &position)
{
    addItemWithPosition(id, QMediaItemsIdentifierEntry::TypeMapImage, position);
}

void QMediaItemsIdentifier::addProgramDevice(int id)
{
    addItem(id, QMediaItemsIdentifierEntry::TypeProgramDevice);
}

// The type is stored unchecked and duplicates are kept; toString is where a type outside the
// letter table drops out.
void QMediaItemsIdentifier::addItem(int id, int type)
{
    m_items.append(QMediaItemsIdentifierEntry(type, id));
}

void QMediaItemsIdentifier::addItemWithPosition(int id, int type, const MapImagePosition &position)
{
    m_items.append(QMediaItemsIdentifierEntry(type, id, {position}));
}

void QMediaItemsIdentifier::addItemWithPositions(int id, int type, const QList<MapImagePosition> &positions)
{
    m_items.append(QMediaItemsIdentifierEntry(type, id, positions));
}

QString QMediaItemsIdentifier::toString() const
{
    std::string out;
    for (const QMediaItemsIdentifierEntry &item : m_items) {
        // An item of no known kind has no letter: leaving it out keeps the
        // text readable as the items it names.
        if (item.type < 0 || item.type >= int(kIdentItemTypeLetters.size()))
            continue;
        out += kIdentItemTypeLetters[size_t(item.type)];
        identAppendInt(out, item.id);
        // Positions held by an entry of another type are not written, so they are lost in a round
        // trip.
        if (item.type == QMediaItemsIdentifierEntry::TypeMosaic) {
            for (const MapImagePosition &position : item.positions)
                identAppendPosition(out, static_cast<uint32_t>(position.id), position);
        } else if (item.type == QMediaItemsIdentifierEntry::TypeMapImage && !item.positions.isEmpty()) {
            // The map is the item itself: only its first view, without id.
            identAppendPosition(out, 0, item.positions.first());
        }
        // Ends each item rather than separating them, so the text finishes with ';' and fromString
        // meets an empty last piece, which it skips.
        out += ';';
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QMediaItemsIdentifier QMediaItemsIdentifier::fromString(const QString &text)
{
    QMediaItemsIdentifier result;
    if (text.isEmpty())
        return result;
    // Must live until the loop ends, as every view below points into these bytes.
    const QByteArray bytes = text.toUtf8();
    const std::string_view all(bytes.constData(), size_t(bytes.size()));
    for (std::string_view piece : identSplitKeepingEmpty(all, ';')) {
        if (piece.empty())
            continue;
        const std::vector<std::string_view> subPieces = identSplitKeepingEmpty(piece, '|');
        const std::string_view head = subPieces[0];
        QMediaItemsIdentifierEntry item;
        // "D5" gives a device with id 5. "X12" matches no letter and keeps TypeUnknown but still
        // gets id 12. "D" and "D5x" keep id 0, because the rest of the head must be a whole
        // number.
        if (!head.empty()) {
            for (size_t type = 0; type < kIdentItemTypeLetters.size(); ++type) {
                if (head[0] == kIdentItemTypeLetters[type])
                    item.type = int(type);
            }
            int32_t id = 0;
            if (WholeNumber::parseInt32(head.substr(1), &id))
                item.id = id;
        }
        // Starts at 1 because piece 0 is the head. Positions are kept for an entry of whatever
        // type.
        for (size_t i = 1; i < subPieces.size(); ++i)
            item.positions.append(identReadPosition(subPieces[i]));
        result.m_items.append(item);
    }
    return result;
}
