/*
 * Assembles the dock: a first row with status, playback, volume and date controls, and below it a
 * tab widget with the pages and the second control row in its corner. User actions are not handled
 * here; a controller connects to the controls and reports back through the setters. Frame times
 * pass through setCurrentImageTime(), which drops those that run against the play direction before
 * moving the time bar and the date editor. Smart search keeps a step index and a direction, from
 * which the two step labels are derived.
 */
#include "gui/stream/QStreamCtrlView.h"

#include "gui/stream/QSignatureIcon.h"
#include "gui/stream/QStreamCtrlActionsView.h"
#include "gui/stream/QStreamCtrlImageCtrlBar.h"
#include "gui/stream/QStreamCtrlMediaView.h"
#include "gui/widgets/QSplitDateTimeEdit.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "gui/widgets/timebar/QTimeBar.h"
#include "gui/widgets/timebar/QVolumeWidget.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace
{
constexpr int PlayIconSide = 24;
constexpr int PlayBarSpacing = 3;
constexpr int DateBarSpacing = 5;
constexpr int FirstRowMargin = 2;
constexpr int PlayButtonMinimumWidth = 48;
constexpr int GoMinimumWidth = 24;
constexpr int LiveMinimumWidth = 60;
constexpr int FileScaleUnitSeconds = 1;
constexpr int LiveScaleUnitSeconds = 60;

struct Step {
    int seconds;
    const char *label;
};
// Ordered from shortest to longest, because the smart search moves to a finer step by lowering the
// index. The context given to QT_TRANSLATE_NOOP must stay the class name, or tr() in
// getSmartSearchStepText() will not find the translations.
constexpr std::array<Step, SmartSearch::StepCount> Steps = {{
    {1, QT_TRANSLATE_NOOP("QStreamCtrlView", "1s")},
    {2, QT_TRANSLATE_NOOP("QStreamCtrlView", "2s")},
    {5, QT_TRANSLATE_NOOP("QStreamCtrlView", "5s")},
    {10, QT_TRANSLATE_NOOP("QStreamCtrlView", "10s")},
    {30, QT_TRANSLATE_NOOP("QStreamCtrlView", "30s")},
    {60, QT_TRANSLATE_NOOP("QStreamCtrlView", "1m")},
    {120, QT_TRANSLATE_NOOP("QStreamCtrlView", "2m")},
    {300, QT_TRANSLATE_NOOP("QStreamCtrlView", "5m")},
    {600, QT_TRANSLATE_NOOP("QStreamCtrlView", "10m")},
    {1800, QT_TRANSLATE_NOOP("QStreamCtrlView", "30m")},
    {3600, QT_TRANSLATE_NOOP("QStreamCtrlView", "1h")},
    {7200, QT_TRANSLATE_NOOP("QStreamCtrlView", "2h")},
    {14400, QT_TRANSLATE_NOOP("QStreamCtrlView", "4h")},
}};

QIcon dockIcon(const char *name)
{
    return QIconFallbackLoader::icon(QString::fromLatin1(name), QIcon());
}

QToolButton *playButton(const char *icon, const QString &tip, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setIcon(dockIcon(icon));
    b->setToolTip(tip);
    return b;
}

QToolBar *toolBar(QWidget *parent, int spacing, bool bigIcons)
{
    auto *bar = new QToolBar(parent);
    // Without big icons the toolbar keeps the icon size of the style.
    if (bigIcons)
        bar->setIconSize(QSize(PlayIconSide, PlayIconSide));
    bar->layout()->setSpacing(spacing);
    return bar;
}

// Every tab as tall as a 16-pixel icon.
QIcon transparentTabIcon()
{
    // One pixel wide, so the icon sets the height of the tab while adding almost nothing to its
    // width.
    QPixmap pixmap(1, 16);
    pixmap.fill(QColor(0, 0, 0, 0));
    return QIcon(pixmap);
}
} // namespace

QStreamCtrlView::QStreamCtrlView(QWidget *parent) : QDockWidget(parent)
{
    // An empty widget as title bar replaces the standard one, so the dock shows no title and no
    // float or close button.
    setTitleBarWidget(new QWidget(this));
    auto *content = new QWidget(this);
    content->setContentsMargins(0, 0, 0, 0);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    // The content already has its layout at this point; QDockWidget needs that order for the
    // content to become visible.
    setWidget(content);

    auto *firstRow = new QWidget(content);
    firstRow->setContentsMargins(0, 0, 0, 0);
    firstRow->setObjectName(QStringLiteral("FirstCtrlRow"));
    auto *rowLayout = new QHBoxLayout(firstRow);
    rowLayout->setContentsMargins(FirstRowMargin, FirstRowMargin, FirstRowMargin, FirstRowMargin);
    m_signature = new QSignatureIcon(firstRow);
    m_status = new QLabel(firstRow);
    m_status->setObjectName(QStringLiteral("playStatus"));
    m_error = new QLabel(firstRow);
    m_error->setObjectName(QStringLiteral("error"));
    rowLayout->addWidget(m_signature);
    rowLayout->addWidget(m_status);
    rowLayout->addWidget(m_error);
    rowLayout->addStretch();

    m_playBar = toolBar(firstRow, PlayBarSpacing, true);
    m_playBackward = playButton("styled-media-seek-backward", tr("Go backward"), m_playBar);
    m_previousImage = playButton("styled-previous-image", tr("Previous image"), m_playBar);
    m_previousImage->setObjectName(QStringLiteral("PreviousImageButton"));
    m_playPause = playButton("styled-media-playback-start", tr("Play the stream(s)"), m_playBar);
    m_playPause->setMinimumWidth(PlayButtonMinimumWidth);
    m_stop = playButton("styled-media-playback-stop", tr("Stop the playing stream(s)"), m_playBar);
    m_nextImage = playButton("styled-next-image", tr("Next image"), m_playBar);
    m_nextImage->setObjectName(QStringLiteral("NextImageButton"));
    m_playForward = playButton("styled-media-seek-forward", tr("Go forward"), m_playBar);
    m_playBar->addWidget(m_playBackward);
    m_playBar->addWidget(m_previousImage);
    m_playBar->addWidget(m_playPause);
    // The action returned by addWidget() is kept because a toolbar shows or hides an embedded
    // widget through its action; hideStopButton() relies on it.
    m_stopAction = m_playBar->addWidget(m_stop);
    m_playBar->addWidget(m_nextImage);
    m_playBar->addWidget(m_playForward);
    rowLayout->addWidget(m_playBar);

    m_volumeBar = toolBar(firstRow, PlayBarSpacing, true);
    m_volumeButton = playButton("volume-off~clear", tr("Enable volume"), m_volumeBar);
    m_volume = new QVolumeWidget(m_volumeBar);
    m_volume->setMinimumSize(45, 24);
    m_volume->setVisible(true);
    m_volumeBar->addWidget(m_volumeButton);
    m_volumeBar->addWidget(m_volume);
    rowLayout->addWidget(m_volumeBar);

    m_dateBar = toolBar(firstRow, DateBarSpacing, false);
    m_dateTime = new QSplitDateTimeEdit(true, m_dateBar);
    m_dateTime->setCalendarPopup(true);
    m_dateTime->setDisplayFormat(tr("dddd MMMM d yyyy"));
    m_dateTime->setTimeDisplayFormat(tr("HH:mm:ss"));
    m_dateTime->setDateTime(QDateTime::currentDateTime());
    m_go = new QPushButton(tr("Go"), m_dateBar);
    m_go->setMinimumWidth(GoMinimumWidth);
    m_go->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_live = new QPushButton(tr("Live"), m_dateBar);
    m_live->setMinimumWidth(LiveMinimumWidth);
    m_live->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_dateBar->addWidget(m_dateTime);
    m_dateBar->addWidget(m_go);
    m_liveAction = m_dateBar->addWidget(m_live);
    rowLayout->addWidget(m_dateBar);
    contentLayout->addWidget(firstRow);

    m_tabs = new QTabWidget(content);
    m_tabs->setContentsMargins(5, 0, 5, 5);
    m_tabs->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    m_tabs->setTabPosition(QTabWidget::North);
    m_imageCtrlBar = new QStreamCtrlImageCtrlBar(m_tabs);
    m_imageCtrlBar->setObjectName(QStringLiteral("SecondCtrlRow"));
    m_imageCtrlBar->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // As a corner widget the second control row shares the line of the tab headers and stays in
    // view whichever page is selected.
    m_tabs->setCornerWidget(m_imageCtrlBar, Qt::TopRightCorner);
    m_timeBarView = new QStreamCtrlTimeBarView(m_tabs);
    m_mediaView = new QStreamCtrlMediaView(m_tabs);
    m_actionsView = new QStreamCtrlActionsView(m_tabs);
    const QIcon tabIcon = transparentTabIcon();
    // Relies on the page constants being consecutive, and their order becomes the tab order. The
    // three pages must already exist, since getPage() just returns the members.
    for (int page = RecordingsPage; page <= PtzPage; ++page)
        m_tabs->addTab(getPage(page), tabIcon, getPageTitle(page));
    contentLayout->addWidget(m_tabs);

    // Writes into labels that belong to m_imageCtrlBar, so it cannot run before that bar is
    // created.
    updateSmartSearchLabels();
    m_live->setFocus(Qt::OtherFocusReason);
}

QStreamCtrlView::~QStreamCtrlView() = default;

QTimeBar *QStreamCtrlView::getTimeBar() const
{
    return m_timeBarView->getTimeBar();
}

// The single mapping from page number to widget. An unknown number gives nullptr, which
// setPageVisible() checks for.
QWidget *QStreamCtrlView::getPage(int page) const
{
    switch (page) {
    case RecordingsPage:
        return m_timeBarView;
    case ControlPage:
        return m_mediaView;
    case PtzPage:
        return m_actionsView;
    default:
        return nullptr;
    }
}

QString QStreamCtrlView::getPageTitle(int page) const
{
    switch (page) {
    case RecordingsPage:
        return tr("Recordings");
    case ControlPage:
        return tr("Control");
    case PtzPage:
        return tr("PTZ");
    default:
        return QString();
    }
}

QDateTime QStreamCtrlView::getSelectedDateTime() const
{
    return m_dateTime->getDateTime();
}

// Gives the time of the last accepted frame, not the date in the editor. resetCurrentImageTime()
// does not clear these two values, so the old time stays readable after a reset.
void QStreamCtrlView::getCurrentImageTime(qint64 &seconds, int &microseconds) const
{
    seconds = m_imageSeconds;
    microseconds = m_imageMicroseconds;
}

int QStreamCtrlView::getSmartSearchStep() const
{
    // An index outside the table gives 0, meaning no step; index 7, for example, gives 300
    // seconds.
    if (m_smartIndex < 0 || m_smartIndex > SmartSearch::LastStep)
        return 0;
    return Steps[size_t(m_smartIndex)].seconds;
}

// Icon and tooltip name what the next click will do, not the present state: the play icon belongs
// to a paused or stopped stream.
void QStreamCtrlView::setPlayIcon()
{
    m_playPause->setIcon(dockIcon("styled-media-playback-start"));
    m_playPause->setToolTip(tr("Play the stream(s)"));
}

void QStreamCtrlView::setPauseIcon()
{
    m_playPause->setIcon(dockIcon("styled-media-playback-pause"));
    m_playPause->setToolTip(tr("Pause the playing stream(s)"));
}

void QStreamCtrlView::hideStopButton()
{
    m_stop->hide();
    // This is the call that takes the button out of the toolbar's layout.
    m_stopAction->setVisible(false);
}

void QStreamCtrlView::setVolumeEnabled(bool on)
{
    // As with the play button, the tooltip offers the opposite action while the icon shows the
    // present state. The slider is muted rather than set to zero.
    m_volumeButton->setIcon(dockIcon(on ? "volume-max~clear" : "volume-off~clear"));
    m_volumeButton->setToolTip(on ? tr("Disable volume") : tr("Enable volume"));
    m_volume->setMuted(!on);
}

void QStreamCtrlView::setPlayStatusText(const QString &text)
{
    m_status->setText(text);
}

void QStreamCtrlView::setErrorText(const QString &text)
{
    m_error->setText(text);
}

void QStreamCtrlView::setSignatureVisible(bool visible)
{
    m_signature->setVisible(visible);
    // Resets the state on hiding, so that a later show does not begin with the verdict of an
    // earlier stream.
    if (!visible)
        m_signature->setState(SignatureState::NotVerified);
}

void QStreamCtrlView::setSignatureState(int state)
{
    m_signature->setState(state);
}

// Volume, the control page and the PTZ page are left as they are. The export button is also
// written by setFilePlayback(), so the later of the two calls decides its state.
void QStreamCtrlView::setControlsEnabled(bool enabled)
{
    m_playBar->setEnabled(enabled);
    m_dateBar->setEnabled(enabled);
    m_timeBarView->setEnabled(enabled);
    m_imageCtrlBar->getManualSearchPanel()->setEnabled(enabled);
    m_imageCtrlBar->getExportVideoButton()->setEnabled(enabled);
}

void QStreamCtrlView::setFilePlayback(bool on)
{
    // The flag also matters in setCurrentImageTime(), where it lets every frame through whatever
    // its order.
    m_filePlayback = on;
    m_imageCtrlBar->getImageQualityPanel()->setEnabled(!on);
    m_imageCtrlBar->getExportVideoButton()->setEnabled(!on);
    // Files can be zoomed down to units of one second, other sources only to units of one minute.
    getTimeBar()->setMinimumScaleUnit(on ? FileScaleUnitSeconds : LiveScaleUnitSeconds);
}

void QStreamCtrlView::setPageVisible(int page, bool visible)
{
    QWidget *widget = getPage(page);
    if (!widget)
        return;
    // indexOf() returns -1 for a page that has no tab, so asking twice for the same state does
    // nothing. A page shown again is appended after the tabs that are present.
    const int index = m_tabs->indexOf(widget);
    if (visible && index < 0) {
        m_tabs->addTab(widget, getPageTitle(page));
    } else if (!visible && index >= 0) {
        // Moves to the first tab before the current one goes. If the page to remove is itself the
        // first, this changes nothing and the tab widget picks the next page.
        if (m_tabs->currentIndex() == index)
            m_tabs->setCurrentIndex(0);
        // removeTab() does not delete the page, so the member stays valid and the page can be
        // added again later.
        m_tabs->removeTab(index);
    }
}

// To be called before a jump: the next frame is then accepted even if it lies against the play
// direction. The -1 makes that frame refresh the date editor even when its second was already
// shown.
void QStreamCtrlView::resetCurrentImageTime()
{
    m_hasImageTime = false;
    m_shownImageSeconds = -1;
    m_dateTime->resetEdited();
}

void QStreamCtrlView::setCurrentImageTime(const QDateTime &time, int microseconds)
{
    // Whole seconds come from the date; the part below a second comes only from the separate
    // argument.
    const qint64 seconds = time.toSecsSinceEpoch();
    // Order is not checked for files, for the very first frame or for the first one after a reset.
    bool accept = m_filePlayback || (m_imageSeconds == 0 && m_imageMicroseconds == 0) || !m_hasImageTime;
    if (!accept) {
        // Frames must move strictly in the play direction. With the last one at 100 s and 500000
        // µs, playing forward accepts 100 s and 600000 µs but drops 100 s and 400000 µs; playing
        // backward does the reverse. An equal time is dropped both ways.
        if (m_playForwardFlag)
            accept = seconds > m_imageSeconds || (seconds == m_imageSeconds && microseconds > m_imageMicroseconds);
        else
            accept = seconds < m_imageSeconds || (seconds == m_imageSeconds && microseconds < m_imageMicroseconds);
    }
    if (!accept)
        return;
    getTimeBar()->setCursorDateTime(time, false);
    m_imageSeconds = seconds;
    m_imageMicroseconds = microseconds;
    m_hasImageTime = true;
    // The operator may be typing a date to jump to.
    if (!m_dateTime->innerHasFocus() && !m_dateTime->isEdited() && seconds != m_shownImageSeconds) {
        // Reached at most once per shown second: of 25 frames within second 100 only the first
        // updates the editor, while the time bar cursor follows every accepted frame.
        m_dateTime->setDateTime(time);
        m_shownImageSeconds = seconds;
    }
}

// Ends an edit of the date: with focus and edited mark gone and no second counted as shown, the
// next accepted frame overwrites what was typed.
void QStreamCtrlView::clearDateTimeFocus()
{
    m_dateTime->clearInnerFocus();
    m_dateTime->resetEdited();
    m_shownImageSeconds = -1;
}

void QStreamCtrlView::setSmartSearchDirection(int direction)
{
    // Reversing the direction refines the search by one step. From 4h going back, a turn forward
    // lowers the index to 2h, which is the step the forward label already announced. Repeating a
    // direction, or choosing the first one, keeps the step, and index 0 is the floor.
    if (direction != SmartSearch::None && m_smartDirection != SmartSearch::None && direction != m_smartDirection &&
        m_smartIndex > 0)
        --m_smartIndex;
    m_smartDirection = direction;
    updateSmartSearchLabels();
}

void QStreamCtrlView::resetSmartSearch()
{
    // Starts again with the longest step, and without a direction both labels show it.
    m_smartIndex = SmartSearch::LastStep;
    m_smartDirection = SmartSearch::None;
    updateSmartSearchLabels();
}

void QStreamCtrlView::updateSmartSearchLabels()
{
    int before = m_smartIndex;
    int after = m_smartIndex;
    // The label opposite to the current direction shows the next finer step, since turning round
    // would use it. With 2h going forward the labels read "-1h" and "+2h". At index 0 there is
    // nothing finer, so both stay at 1s.
    if (m_smartIndex == 0) {
        before = after = 0;
    } else if (m_smartDirection == SmartSearch::Before) {
        after = m_smartIndex - 1;
    } else if (m_smartDirection == SmartSearch::After) {
        before = m_smartIndex - 1;
    }
    m_imageCtrlBar->getBackwardStepLabel()->setText(getSmartSearchStepText(before, false));
    m_imageCtrlBar->getForwardStepLabel()->setText(getSmartSearchStepText(after, true));
}

QString QStreamCtrlView::getSmartSearchStepText(int index, bool after) const
{
    QString text = after ? QStringLiteral("+") : QStringLiteral("-");
    // An index outside the table leaves the bare sign.
    if (index >= 0 && index <= SmartSearch::LastStep)
        text += tr(Steps[size_t(index)].label);
    return text;
}

void QStreamCtrlView::showEvent(QShowEvent *)
{
    // The focus given before the first show does not survive the window's activation.
    if (!m_shownOnce) {
        // The flag is never cleared in hideEvent(), so later shows leave the focus where the
        // operator put it.
        m_shownOnce = true;
        m_live->setFocus(Qt::OtherFocusReason);
    }
    // The signal carries no state and is also sent on hiding, so a receiver has to ask the dock
    // whether it is visible.
    emit visibility_changed();
}

void QStreamCtrlView::hideEvent(QHideEvent *)
{
    emit visibility_changed();
}
