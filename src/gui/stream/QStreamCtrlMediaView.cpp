/*
 * Implements two dock pages and the delegate that one of them uses. The first page is a single-row
 * icon list between two page buttons; its model is supplied from outside, and showActionsWindow()
 * reuses one separate window for whichever kind of action is asked for. The second page wraps a
 * time bar view together with a logo. The page buttons are only created here, so whoever uses them
 * must connect them.
 */
#include "gui/stream/QStreamCtrlMediaView.h"

#include "app/paths/DisplayGlobals.h"
#include "gui/stream/QMediaActionsView.h"
#include "gui/widgets/QWaitingSpinner.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "gui/widgets/timebar/QTimeBarView.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>

namespace
{
constexpr int StripIconSide = 48;
constexpr int ToolBarIconSide = 16;
const char *const LogoResource = ":talvenor-viewer.png";

QPushButton *pageButton(const char *icon, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setIcon(QIconFallbackLoader::fromTheme(QString::fromLatin1(icon), QIcon()));
    // Lets the button stretch to the full height of the strip beside it.
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    return b;
}
} // namespace

QAlignVCenterDelegate::QAlignVCenterDelegate(QListView *list, QObject *parent)
    : QStyledItemDelegate(parent), m_list(list)
{
}

QSize QAlignVCenterDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The width is the normal hint, but the height is read from the list at each call. With a list
    // 90 pixels high, an item with a 48-pixel icon still reports 90. The list must therefore
    // outlive the delegate's use.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_list->height());
}

QStreamCtrlMediaView::QStreamCtrlMediaView(QWidget *parent) : QWidget(parent)
{
    setContentsMargins(0, 0, 0, 0);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_previous = pageButton("go-previous", this);
    m_list = new QListView(this);
    m_list->setViewMode(QListView::IconMode);
    // Icon mode wraps items by default; without this the strip would break into several rows.
    m_list->setWrapping(false);
    // The vertical hint is ignored because the items take their height from the list; otherwise
    // each would depend on the other.
    m_list->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Ignored);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setIconSize(QSize(StripIconSide, StripIconSide));
    // A horizontal scroll bar would take height away from the items.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // setItemDelegate() does not take ownership, hence the parent given to the delegate.
    m_list->setItemDelegate(new QAlignVCenterDelegate(m_list, this));
    m_next = pageButton("go-next", this);
    layout->addWidget(m_previous);
    layout->addWidget(m_list);
    layout->addWidget(m_next);
    m_window = new QMediaActionsWindow(this);
    // The Dialog flag makes this child a window of its own, still owned by the page.
    // CustomizeWindowHint drops the default decorations, leaving the title and close button asked
    // for here.
    m_window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
}

QStreamCtrlMediaView::~QStreamCtrlMediaView()
{
    // Deleting the window first also removes it from the child list, so the base destructor does
    // not delete it again.
    delete m_window;
    m_window = nullptr;
}

void QStreamCtrlMediaView::setModel(QAbstractItemModel *model)
{
    // The list does not take ownership of the model, and it creates a new selection model on each
    // change, so connections to the old selection model must be made again.
    m_list->setModel(model);
}

QMediaActionsView *QStreamCtrlMediaView::getActionsView() const
{
    return m_window ? m_window->getMediaActionsView() : nullptr;
}

void QStreamCtrlMediaView::showActionsWindow(int kind, const QString &title)
{
    QMediaActionsView *view = getActionsView();
    // All groups are hidden first, since the window is shared and would otherwise keep showing the
    // buttons of the previous kind.
    view->setDoorActionsVisible(false);
    view->setOutputPortActionsVisible(false);
    view->setAudioActionsVisible(false);
    view->setProgramActionsVisible(false);
    QString defaultTitle;
    switch (kind) {
    case MediaActionKind::Door:
        view->setDoorActionsVisible(true);
        defaultTitle = tr("Door control");
        break;
    case MediaActionKind::OutputPort:
        view->setOutputPortActionsVisible(true);
        defaultTitle = tr("Output port control");
        break;
    case MediaActionKind::Speaker:
        view->setAudioActionsVisible(true);
        defaultTitle = tr("Speaker control");
        break;
    case MediaActionKind::Program:
        view->setProgramActionsVisible(true);
        defaultTitle = tr("Program control");
        break;
    default:
        break;
    }
    m_window->setWindowTitle(title.isEmpty() ? defaultTitle : title);
    if (kind != MediaActionKind::None) {
        m_window->showNormal();
        // Clears the minimised state in case the window was already open as an icon. The size is
        // adjusted afterwards, when the visible group is already settled.
        m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        m_window->adjustSize();
        m_window->activateWindow();
        m_window->setFocus(Qt::OtherFocusReason);
    } else {
        m_window->hide();
    }
}

QStreamCtrlTimeBarView::QStreamCtrlTimeBarView(QWidget *parent) : QWidget(parent)
{
    setContentsMargins(0, 0, 0, 0);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_logo = new QStaticIcon(QIcon(QString::fromLatin1(LogoResource)), this);
    m_logo->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    // The logo is handed to the time bar view and not added to this layout, so it has to exist
    // before this line.
    m_timeBarView = new QTimeBarView(m_logo, this);
    m_timeBarView->setEventColor(QColor(getThemeColorName()));
    m_timeBarView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_timeBarView->setIconSize(QSize(ToolBarIconSide, ToolBarIconSide));
    layout->addWidget(m_timeBarView);
}

QStreamCtrlTimeBarView::~QStreamCtrlTimeBarView() = default;

QTimeBar *QStreamCtrlTimeBarView::getTimeBar() const
{
    return m_timeBarView->getTimeBar();
}
