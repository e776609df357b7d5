#include "gui/stream/QStreamOverlayView.h"

#include "gui/stream/QStreamLicensePlateView.h"
#include "gui/stream/QStreamLinesView.h"
#include "gui/stream/QStreamOverlayViewEventHandler.h"

#include <QHBoxLayout>

QStreamOverlayView::QStreamOverlayView(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);
    m_blocksView = new QStreamBlocksView(this);
    m_blocksView->setEventHandler(this);
    layout->addWidget(m_blocksView, 0);
    m_linesView = new QStreamLinesView(this);
    layout->addWidget(m_linesView, 0);
    m_plateView = new QStreamLicensePlateView(this);
    layout->addWidget(m_plateView, 0);
}

QStreamOverlayView::~QStreamOverlayView()
{
    delete m_plateView;
    m_plateView = nullptr;
    delete m_linesView;
    m_linesView = nullptr;
    m_blocksView->stopClickTimer();
    delete m_blocksView;
    m_blocksView = nullptr;
}

void QStreamOverlayView::setEventHandler(QStreamOverlayViewEventHandler *handler)
{
    m_handler = handler;
    if (m_plateView)
        m_plateView->setEventHandler(handler);
}

void QStreamOverlayView::showBlocksView()
{
    m_blocksView->setVisible(true);
    m_linesView->setVisible(false);
    m_plateView->setVisible(false);
}

void QStreamOverlayView::showLinesView()
{
    m_blocksView->setVisible(false);
    m_linesView->setVisible(true);
    m_plateView->setVisible(false);
}

void QStreamOverlayView::showLicensePlateView()
{
    m_blocksView->setVisible(false);
    m_linesView->setVisible(false);
    m_plateView->setVisible(true);
}

void QStreamOverlayView::setBlocksZoom(float zoom)
{
    m_blocksView->setZoom(zoom);
}

void QStreamOverlayView::setBlocksOffset(int x, int y)
{
    m_blocksView->setOffset(x, y);
}

bool QStreamOverlayView::processBlocksMousePress(QMouseEvent *event)
{
    if (m_blocksView)
        m_blocksView->handleMousePress(event);
    return true;
}

bool QStreamOverlayView::processBlocksMouseRelease(QMouseEvent *event)
{
    if (m_blocksView)
        m_blocksView->handleMouseRelease(event);
    return true;
}

bool QStreamOverlayView::processBlocksMouseMove(QMouseEvent *event)
{
    if (m_blocksView)
        m_blocksView->handleMouseMove(event);
    return true;
}

void QStreamOverlayView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_handler)
        m_handler->mouseDoubleClickEvent(event);
}

bool QStreamOverlayView::blocksMousePressEvent(QMouseEvent *event)
{
    return m_handler ? m_handler->blocksMousePressEvent(event) : false;
}

bool QStreamOverlayView::blocksMouseReleaseEvent(QMouseEvent *event)
{
    return m_handler ? m_handler->blocksMouseReleaseEvent(event) : false;
}

bool QStreamOverlayView::blocksMouseMoveEvent(QMouseEvent *event)
{
    return m_handler ? m_handler->blocksMouseMoveEvent(event) : false;
}
