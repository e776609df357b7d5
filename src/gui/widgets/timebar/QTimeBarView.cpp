/*
 * Puts a time bar next to two vertical tool bars and connects their five buttons directly to the
 * bar's slots. The constructor creates all the widgets, and the other methods rely on the pointers
 * it sets. Scale, window and cursor stay in the time bar; colour calls are passed on to it, while
 * the icon size goes to the tool bars.
 */
#include "gui/widgets/timebar/QTimeBarView.h"

#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "gui/widgets/timebar/QTimeBar.h"

#include <QHBoxLayout>
#include <QToolBar>
#include <QToolButton>

QTimeBarView::QTimeBarView(QWidget *extra, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_timeBar = new QTimeBar(this);
    // Expanding lets the bar take the spare width, while the controls keep to their preferred
    // size.
    m_timeBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_timeBar);

    auto *controls = new QWidget(this);
    controls->setContentsMargins(0, 0, 0, 0);
    auto *controlsLayout = new QHBoxLayout(controls);
    controlsLayout->setContentsMargins(0, 0, 0, 0);
    controlsLayout->setSpacing(0);
    layout->addWidget(controls);

    m_firstToolBar = new QToolBar(controls);
    m_firstToolBar->setOrientation(Qt::Vertical);
    controlsLayout->addWidget(m_firstToolBar);
    m_zoomOut = makeButton(m_firstToolBar, "zoom-out");
    m_previous = makeButton(m_firstToolBar, "go-previous");
    m_cursor = makeButton(m_firstToolBar, "cursor");

    m_secondToolBar = new QToolBar(controls);
    m_secondToolBar->setOrientation(Qt::Vertical);
    controlsLayout->addWidget(m_secondToolBar);
    m_zoomIn = makeButton(m_secondToolBar, "zoom-in");
    m_next = makeButton(m_secondToolBar, "go-next");
    // extra may be null; otherwise the tool bar takes it over and shows it below the two buttons.
    if (extra)
        m_secondToolBar->addWidget(extra);

    // Zooming out means more seconds per 200 pixels, hence the step up in scale.
    connect(m_zoomOut, &QToolButton::clicked, m_timeBar, &QTimeBar::upScaleUnit);
    connect(m_zoomIn, &QToolButton::clicked, m_timeBar, &QTimeBar::downScaleUnit);
    connect(m_previous, &QToolButton::clicked, m_timeBar, &QTimeBar::movePrevious);
    connect(m_next, &QToolButton::clicked, m_timeBar, &QTimeBar::moveNext);
    connect(m_cursor, &QToolButton::clicked, m_timeBar, &QTimeBar::moveToCursor);
}

QTimeBarView::~QTimeBarView() = default;

QToolButton *QTimeBarView::makeButton(QToolBar *toolBar, const char *iconName)
{
    auto *button = new QToolButton(toolBar);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A missing icon falls back to an empty one.
    button->setIcon(QIconFallbackLoader::fromTheme(QString::fromLatin1(iconName), QIcon()));
    // The icon name doubles as object name, by which style sheets or findChild can reach the
    // button.
    button->setObjectName(QString::fromLatin1(iconName));
    toolBar->addWidget(button);
    // The tool bar raises its buttons automatically; these keep their frame.
    button->setAutoRaise(false);
    return button;
}

QColor QTimeBarView::getEventColor() const
{
    return m_timeBar->getEventColor();
}

void QTimeBarView::setEventColor(const QColor &color)
{
    m_timeBar->setEventColor(color);
}

void QTimeBarView::setIconSize(const QSize &size)
{
    m_firstToolBar->setIconSize(size);
    m_secondToolBar->setIconSize(size);
}
