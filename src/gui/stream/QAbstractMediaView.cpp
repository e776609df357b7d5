/*
 * Keeps a cell's selection, border strips and information box in step. The strips show only while
 * the cell is selected and borders are allowed, so select(), unselect() and setBorderVisible()
 * each check the other condition. The constructor creates the children hidden, and resizeEvent()
 * places the box and notifies the strips.
 */
#include "gui/stream/QAbstractMediaView.h"

#include "app/paths/DisplayGlobals.h"
#include "gui/stream/QMediaBorderView.h"
#include "gui/stream/QOverlayInfo.h"
#include "gui/stream/StreamViewConstants.h"

using namespace StreamViewConstants;

QAbstractMediaView::QAbstractMediaView(int viewType, QWidget *parent)
    : QWidget(parent), m_viewType(viewType), m_infosMask(DefaultInfosMask)
{
    m_infosView = new QMediaInfosView(this);
    m_infosView->setMinimumWidth(MediaInfosMinimumWidth);
    m_infosView->hide();
    for (int edge = 0; edge < 4; ++edge) {
        auto *border = new QMediaBorderView(edge, this);
        border->setColor(QColor(getThemeColorName()));
        border->hide();
        m_borders.at(size_t(edge)) = border;
    }
}

QAbstractMediaView::~QAbstractMediaView() = default;

void QAbstractMediaView::showBorders(bool show)
{
    for (QMediaBorderView *border : m_borders)
        if (border)
            border->setVisible(show);
}

void QAbstractMediaView::select()
{
    // Set before the signals go out, so that a slot calling isSelected() already gets the new
    // state.
    m_selected = true;
    if (m_infosView)
        m_infosView->setSelected(true);
    if (m_borderVisible)
        showBorders(true);
    emit selectionStateChanged(true);
    emit selected();
}

void QAbstractMediaView::unselect(bool emitSignal)
{
    m_selected = false;
    if (m_infosView)
        m_infosView->setSelected(false);
    if (m_borderVisible)
        showBorders(false);
    emit selectionStateChanged(false);
    // The flag silences only unselected(); selectionStateChanged(false) has gone out either way.
    if (emitSignal)
        emit unselected();
}

void QAbstractMediaView::setBorderVisible(bool visible)
{
    m_borderVisible = visible;
    if (m_selected)
        showBorders(visible);
}

void QAbstractMediaView::setMediaInfosVisible(bool visible)
{
    if (!m_infosView)
        return;
    if (visible) {
        m_infosView->show();
        updateMediaInfos();
    } else {
        m_infosView->hide();
    }
}

void QAbstractMediaView::toggleMediaInfos()
{
    // isHidden() reads the box's own state; isVisible() would also be false whenever the cell
    // itself is not on screen.
    if (m_infosView)
        setMediaInfosVisible(m_infosView->isHidden());
}

void QAbstractMediaView::setMediaInfosText(const QString &text)
{
    if (m_infosView)
        m_infosView->setText(text);
}

void QAbstractMediaView::setHighlightMode(int mode)
{
    m_highlightMode = mode;
    highlightModeChanged(mode);
}

void QAbstractMediaView::resizeEvent(QResizeEvent *)
{
    if (m_infosView) {
        const int m = m_infosView->getMargin();
        // Right-aligned: a cell 640 wide with a box of 200 and a margin of 5 puts the box at x
        // 435, y 5.
        m_infosView->move(width() - m_infosView->width() - m, m);
    }
    for (QMediaBorderView *border : m_borders)
        if (border)
            emit border->displayChanged();
}
