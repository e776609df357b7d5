#pragma once
// Ordered list of Strings, as cut from a text by String::split or assembled
// by join. Elements may be null Strings.

#include "toolkit/core/String.h"
#include "toolkit/core/Vector.h"

namespace TkCore
{

class StringList : public Vector<String>
{
public:
    StringList() = default;
    StringList(const StringList &) = default;
    StringList(StringList &&) noexcept = default;
    StringList &operator=(const StringList &) = default;
    StringList &operator=(StringList &&) noexcept = default;
    ~StringList() override = default;

    // Exact bytes; a null String matches only a null element.
    bool contains(const String &text) const;
    // Elements with a text within maxDistance edits (element first).
    bool containsSimilar(const String &text, unsigned maxDistance) const;
    // The first such element in list order; null (encoding 1) when none.
    String findSimilar(const String &text, unsigned maxDistance) const;
    // A separator goes before each later element once the result has text;
    // null elements add nothing of their own.
    String join(const String &separator) const;
    // From start to the end; a negative start counts from the end once.
    StringList mid(int start) const;
};

} // namespace TkCore
