/*
 * Drives a frameless popup around one label, showing a picture loaded from a path or a drawn grey
 * placeholder when loading fails. The pixmap stays in a member, so an empty path leaves the last
 * picture on the label.
 */
#include "gui/stream/QFrameOverview.h"

#include "app/texts/StreamControlTexts.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

QFrameOverview::QFrameOverview(QWidget *) : QFrame(nullptr), m_label(new QLabel(this))
{
    setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_label);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
}

void QFrameOverview::showOverviewPicture(const QString &path)
{
    using namespace FrameOverview;
    if (!path.isEmpty()) {
        // A failed load leaves a null pixmap, which cannot be painted on, so a 160 by 120 one
        // takes its place first.
        if (!m_picture.load(path)) {
            m_picture = QPixmap(PlaceholderWidth, PlaceholderHeight);
            QPainter painter(&m_picture);
            const QRect area(0, 0, PlaceholderWidth, PlaceholderHeight);
            painter.fillRect(area, QColor(PlaceholderGrey, PlaceholderGrey, PlaceholderGrey));
            QFont font = painter.font();
            font.setPixelSize(PlaceholderFontPixels);
            painter.setFont(font);
            painter.setPen(QColor(PlaceholderTextGrey, PlaceholderTextGrey, PlaceholderTextGrey));
            painter.drawText(area, Qt::AlignCenter, StreamControlTexts::noOverviewText());
        }
        m_label->setPixmap(m_picture);
    }
    show();
}

void QFrameOverview::moveFrame(QPoint, QPoint global)
{
    // The window has no parent, so move() takes screen coordinates: a pointer at (100, 100) puts
    // the corner at (120, 110).
    move(global + QPoint(FrameOverview::OffsetX, FrameOverview::OffsetY));
}
