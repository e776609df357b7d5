#pragma once
// Painter of the start-up item list of the general page: the list is flat, so
// a stream row ("child" in the accessible-description role) is drawn indented
// under its device; top-level rows ("parent") are drawn as they stand, always
// enabled; a row with any other marker is left blank.

#include <QItemDelegate>

class MediaItemDelegate : public QItemDelegate
{
public:
    // The role that carries a row's marker, and the two markers.
    static constexpr int MarkerRole = Qt::AccessibleDescriptionRole;
    static constexpr const char *ParentMarker = "parent";
    static constexpr const char *ChildMarker = "child";
    // A stream row is indented by the width of this many spaces.
    static constexpr int ChildIndentSpaces = 4;

    explicit MediaItemDelegate(QObject *parent = nullptr);
    ~MediaItemDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
