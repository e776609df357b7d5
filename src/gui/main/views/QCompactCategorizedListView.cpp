/*
 * Builds the stacked panel of category strip, server list, view list, tip line and action bar, and
 * turns plain numbers and names into what these parts show. Models come in through three setters,
 * of which the category one also fixes the strip's height from the model's first row. Cell sizes
 * come from the delegates, whose list row height switches between icon cells and list rows. The
 * header methods rebuild their whole text on each call, and the port, door, program and audio
 * methods pass straight through to the action bar.
 */
#include "gui/main/views/QCompactCategorizedListView.h"

#include "gui/main/views/MediaListConstants.h"
#include "gui/main/views/QActionsView.h"
#include "gui/widgets/QGradientLines.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cmath>

using namespace MediaListConstants;

// A listRowHeight of 0 means icon cells of the given width and height; a value above 0 means list
// rows of that height.
QCategoryListViewItemDelegate::QCategoryListViewItemDelegate(int iconModeWidth, int iconModeHeight, int listRowHeight,
                                                             QObject *parent)
    : QItemDelegate(parent), m_iconModeWidth(iconModeWidth), m_iconModeHeight(iconModeHeight),
      m_listRowHeight(listRowHeight)
{
}

QCategoryListViewItemDelegate::~QCategoryListViewItemDelegate() = default;

QSize QCategoryListViewItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Only the height is forced; the width remains the base class's measure of the item.
    if (m_listRowHeight > 0)
        return QSize(QItemDelegate::sizeHint(option, index).width(), m_listRowHeight);
    if (!m_namesWhole)
        return QSize(m_iconModeWidth, m_iconModeHeight);
    // The icon cell's width, or more where the name needs it: a longer name (another language's) is never elided.
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    // The same margin QItemDelegate leaves on either side of the text when it draws; with less
    // here, names would be elided again.
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    // The text layout's advance is fractional: rounded up, with a pixel to spare.
    const qreal advance = QFontMetricsF(option.font).horizontalAdvance(index.data(Qt::DisplayRole).toString());
    // Example with a focus margin of 2, so a textMargin of 3: an advance of 120.3 rounds up to
    // 121, 6 for both sides and 1 to spare make 128.
    const int nameWidth = int(std::ceil(advance)) + 2 * textMargin + 1;
    // With an icon cell width of 100, that name gets 128, while a name needing 60 keeps 100, so
    // short names share one cell width. The height does not grow.
    return QSize(std::max(m_iconModeWidth, nameWidth), m_iconModeHeight);
}

QDataListViewItemDelegate::QDataListViewItemDelegate(QObject *parent) : QItemDelegate(parent) {}

QDataListViewItemDelegate::~QDataListViewItemDelegate() = default;

namespace
{
// The list's own painting, then the empty text centred over an empty list or
// a list without a model.
void paintEmptyText(QListView *view, const QString &text)
{
    // Rows are counted below the view's root index, as that is the level the view displays.
    const QAbstractItemModel *model = view->model();
    if (model && model->rowCount(view->rootIndex()) > 0)
        return;
    // The category strip is given no empty text, so an empty strip stays blank.
    if (text.isEmpty())
        return;
    QPainter painter(view->viewport());
    painter.drawText(QRect(0, 0, view->width(), view->height()), Qt::AlignCenter, text);
}

// QListView::setViewMode() resets wrapping, movement and resize mode unless they were set
// explicitly. Setting them here pins them, so they survive a later change of mode in
// setServerViewMode().
void setIconModeSettings(QListView *view)
{
    view->setViewMode(QListView::IconMode);
    view->setResizeMode(QListView::Adjust);
    view->setMovement(QListView::Static);
    view->setWrapping(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
}
} // namespace

QCategoryListView::QCategoryListView(QWidget *parent) : QListView(parent) {}

QCategoryListView::~QCategoryListView() = default;

QSize QCategoryListView::sizeHint() const
{
    QSize hint = QListView::sizeHint();
    // Gives -1 without a model or without rows; QListView's own hint is then kept. Example: a row
    // hint of 80, one visible row and a view 102 high around a viewport of 100 give 80 * 1 + 2 =
    // 82. With 0 visible rows just the 2 remain.
    const int rowHint = sizeHintForRow(0);
    if (rowHint != -1)
        hint.setHeight(rowHint * m_visibleRows + (height() - viewport()->height()));
    return hint;
}

void QCategoryListView::paintEvent(QPaintEvent *event)
{
    // The base call comes first: its painter on the viewport has to end before paintEmptyText()
    // opens another, as a widget takes one active painter at a time.
    QListView::paintEvent(event);
    paintEmptyText(this, m_emptyText);
}

QDataListView::QDataListView(QWidget *parent) : QListView(parent) {}

QDataListView::~QDataListView() = default;

void QDataListView::paintEvent(QPaintEvent *event)
{
    QListView::paintEvent(event);
    paintEmptyText(this, m_emptyText);
}

QCompactCategorizedListView::QCompactCategorizedListView(QWidget *parent) : QWidget(parent)
{
    setContentsMargins(0, 0, 0, 0);
    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);

    m_categoryHeader = new QTextWithGradientLine(tr("View category:"), this);
    mainLayout->addWidget(m_categoryHeader);

    m_categoryView = new QCategoryListView(this);
    m_categoryView->setVisibleRows(1);
    // Fixed vertically, so the strip keeps the height setCategoryModel() gives it and the splitter
    // takes the rest.
    m_categoryView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // setItemDelegate() takes no ownership; the view is passed as parent so that the delegate is
    // deleted with it.
    m_categoryDelegate = new QCategoryListViewItemDelegate(IconModeWidth, IconModeHeight, 0, m_categoryView);
    m_categoryDelegate->setNamesWhole(true);
    m_categoryView->setItemDelegate(m_categoryDelegate);
    m_categoryView->setFlow(QListView::LeftToRight);
    m_categoryView->setIconSize(CategoryIconSize);
    m_categoryDelegate->setListRowHeight(0);
    setIconModeSettings(m_categoryView);
    mainLayout->addWidget(m_categoryView);

    auto *serverPane = new QWidget(this);
    auto *serverLayout = new QVBoxLayout(serverPane);
    serverLayout->setContentsMargins(0, 0, 0, 0);
    serverLayout->setSpacing(0);
    m_serverHeader = new QTextWithGradientLine(tr("Server(s):"), serverPane);
    // The button carries no icon until setServerViewMode() is called with 0 or 1.
    m_serverViewModeButton = new QPushButton(m_serverHeader);
    m_serverViewModeButton->setIconSize(HeaderButtonIconSize);
    m_serverHeader->addWidget(m_serverViewModeButton);

    m_serverView = new QCategoryListView(serverPane);
    // No rows are reserved: the list gets its height from its stretch in the server pane and from
    // the splitter.
    m_serverView->setVisibleRows(0);
    m_serverDelegate = new QCategoryListViewItemDelegate(IconModeWidth, IconModeHeight, 0, m_serverView);
    m_serverView->setItemDelegate(m_serverDelegate);
    m_serverView->setFlow(QListView::LeftToRight);
    m_serverView->setIconSize(CategoryIconSize);
    setIconModeSettings(m_serverView);
    m_serverView->setEmptyText(tr("There is no server to display or matching the search."));
    m_serverView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_serverView->setSelectionMode(QAbstractItemView::ExtendedSelection);

    // Sits at the bottom of the server pane, so it stays right above the view list and moves with
    // the splitter handle.
    m_viewsHeader = new QTextWithoutGradientLine(tr("List of views:"), serverPane);
    m_viewsHeader->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_itemSizeButton = new QPushButton(m_viewsHeader);
    m_itemSizeButton->setIconSize(HeaderButtonIconSize);
    m_itemSizeButton->setToolTip(tr("Click for changing item size"));
    m_viewsHeader->addWidget(m_itemSizeButton);

    // The splitter becomes the parent when the list is added to it below.
    m_dataView = new QDataListView(this);
    m_dataView->setItemSize(1);
    m_dataView->setVisibleRows(2);
    m_dataView->setFlow(QListView::LeftToRight);
    m_dataView->setWrapping(true);
    // The view takes one item's size for all and skips measuring the rest, so the items of the
    // data model have to be of equal size.
    m_dataView->setUniformItemSizes(true);
    m_dataView->setResizeMode(QListView::Adjust);
    m_dataView->setViewMode(QListView::IconMode);
    m_dataView->setIconSize(SmallThumbnailSize);
    m_dataView->setMovement(QListView::Static);
    m_dataView->setSpacing(DataSpacing);
    m_dataView->setItemDelegate(new QDataListViewItemDelegate(m_dataView));
    m_dataView->setEmptyText(tr("There is no view to display or matching the search."));
    m_dataView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dataView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_dataView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // Stretch 1 against 0 gives the pane's spare height to the server list, and both headers keep
    // theirs.
    serverLayout->addWidget(m_serverHeader, 0);
    serverLayout->addWidget(m_serverView, 1);
    serverLayout->addWidget(m_viewsHeader, 0);

    m_splitter = new QSplitterGradientLine(Qt::Vertical, this);
    m_splitter->setChildrenCollapsible(false);
    // While the handle is dragged just a line moves; the two lists are laid out again once, on
    // release.
    m_splitter->setOpaqueResize(false);
    m_splitter->addWidget(serverPane);
    m_splitter->addWidget(m_dataView);
    mainLayout->addWidget(m_splitter);

    m_tipLine = new QTextWithGradientLine(QString(), this);
    // layout() is null for a widget without a layout. Dropping the bottom margin brings the tip
    // line close to the action bar.
    if (QLayout *tipLayout = m_tipLine->layout()) {
        QMargins margins = tipLayout->contentsMargins();
        margins.setBottom(0);
        tipLayout->setContentsMargins(margins);
    }
    mainLayout->addWidget(m_tipLine);

    // The texts go by position, and "Activate" and "Deactivate" are passed twice, so a changed
    // order would still compile.
    m_actionsView = new QActionsView(tr("Holding Ctrl key to select multiple items makes possible to create mosaic "
                                        "on the fly."),
                                     tr("Activate"), tr("Deactivate"), tr("Open"), tr("Lock"), tr("Unlock"),
                                     tr("Trigger"), tr("Activate"), tr("Deactivate"), this);
    m_actionsView->setFixedHeight(ActionsBarHeight);
    mainLayout->addWidget(m_actionsView);

    // Together with the next call this sets the same state as setActionsMode(0).
    m_tipLine->setText(tr("Tip:"));
    m_actionsView->setMode(0);
}

QCompactCategorizedListView::~QCompactCategorizedListView() = default;

void QCompactCategorizedListView::setCategoryModel(QAbstractItemModel *model)
{
    // The model has to be in place before sizeHint() is asked, because the hint measures the
    // model's first row. The height is worked out once per call, from the rows present at that
    // moment.
    m_categoryView->setModel(model);
    if (m_categoryView->visibleRows() > 0) {
        m_categoryView->setFixedHeight(m_categoryView->sizeHint().height());
    } else {
        // setFixedHeight() sets both minimum and maximum, so both are released here to let the
        // strip stretch again.
        m_categoryView->setMinimumHeight(0);
        m_categoryView->setMaximumHeight(WidgetSizeLimit);
    }
}

void QCompactCategorizedListView::setServerModel(QAbstractItemModel *model)
{
    m_serverView->setModel(model);
}

void QCompactCategorizedListView::setDataModel(QAbstractItemModel *model)
{
    m_dataView->setModel(model);
    // Does not run with the 2 visible rows set in the constructor; the splitter then decides the
    // height.
    if (m_dataView->visibleRows() <= 0)
        m_dataView->setFixedHeight(m_dataView->sizeHint().height());
}

int QCompactCategorizedListView::serverViewMode() const
{
    // QListView numbers ListMode 0 and IconMode 1, the same values setServerViewMode() takes.
    return int(m_serverView->viewMode());
}

void QCompactCategorizedListView::setServerViewMode(int mode)
{
    // Only the two view modes the list knows; another value is no mode of
    // QListView and changes nothing.
    if (mode == 0) {
        // Wrapping was set explicitly at construction and stays on in list mode: rows run down and
        // go on in a further column when the height is used up.
        m_serverView->setFlow(QListView::TopToBottom);
        m_serverView->setIconSize(ListIconSize);
        // The delegate stores the height without telling the view; the view calls around it bring
        // the new layout.
        m_serverDelegate->setListRowHeight(ListRowHeight);
        m_serverView->setViewMode(QListView::ListMode);
        // The button shows the other layout's icon: thumbnails while the list is shown, and the
        // reverse in icon mode.
        m_serverViewModeButton->setIcon(QIconFallbackLoader::fromTheme(QStringLiteral("show-thumbnails"), QIcon()));
    } else if (mode == 1) {
        m_serverView->setFlow(QListView::LeftToRight);
        m_serverView->setIconSize(CategoryIconSize);
        // 0 puts the delegate back to icon cells; otherwise the icons would keep the list's row
        // height.
        m_serverDelegate->setListRowHeight(0);
        m_serverView->setViewMode(QListView::IconMode);
        m_serverViewModeButton->setIcon(
            QIconFallbackLoader::fromTheme(QStringLiteral("show-thumbnails-with-lines"), QIcon()));
    }
}

int QCompactCategorizedListView::dataItemSize() const
{
    return m_dataView->itemSize();
}

void QCompactCategorizedListView::setDataItemSize(int size)
{
    // Stays null for a size other than 0, 1 or 2, which marks it as unknown below.
    const char *icon = nullptr;
    QSize iconSize;
    switch (size) {
    case 0:
        iconSize = SmallThumbnailSize;
        icon = "show-small-thumbnails";
        break;
    case 1:
        iconSize = MediumThumbnailSize;
        icon = "show-thumbnails";
        break;
    case 2:
        iconSize = BigThumbnailSize;
        icon = "show-big-thumbnails";
        break;
    default:
        break;
    }
    if (icon)
        m_dataView->setIconSize(iconSize);
    // Stored in either case: a size of 3 leaves thumbnails and button as they are, yet
    // dataItemSize() then returns 3.
    m_dataView->setItemSize(size);
    if (icon)
        m_itemSizeButton->setIcon(QIconFallbackLoader::fromTheme(QString::fromLatin1(icon), QIcon()));
}

void QCompactCategorizedListView::setCategoryName(const QString &name)
{
    // Starts from the bare title each time, so names do not pile up: "Doors" gives "View category:
    // Doors", and an empty name gives the title alone.
    QString text = tr("View category:");
    if (!name.isEmpty())
        text += QLatin1Char(' ') + name;
    m_categoryHeader->setText(text);
}

void QCompactCategorizedListView::updateServerHeader(const QString &suffix)
{
    // Uses the title from setServerTitle(), which has to be called first; until then the title is
    // empty and the header shows just the suffix.
    QString text = m_serverTitle;
    if (!suffix.isEmpty())
        text += QLatin1Char(' ') + suffix;
    m_serverHeader->setText(text);
}

void QCompactCategorizedListView::updateViewsHeader(const QString &suffix)
{
    // The name is put in by plain replacement, so a "%1" inside it stays as it is. The name Hall
    // gives: List of views for "Hall":
    QString text = m_viewsOwnerName.isEmpty()
                       ? tr("List of views:")
                       : tr("List of views for \"%0\":").replace(QLatin1String("%0"), m_viewsOwnerName);
    if (!suffix.isEmpty())
        text += QLatin1Char(' ') + suffix;
    m_viewsHeader->setText(text);
}

void QCompactCategorizedListView::setTipText(const QString &text)
{
    m_actionsView->getHintLabel()->setText(text);
}

void QCompactCategorizedListView::setActionsMode(int mode)
{
    // A mode outside 0 to 4 leaves the caption unchanged but is still passed on to the action bar.
    if (mode == 0)
        m_tipLine->setText(tr("Tip:"));
    else if (mode >= 1 && mode <= 4)
        m_tipLine->setText(tr("Actions:"));
    m_actionsView->setMode(mode);
}

void QCompactCategorizedListView::setActivateIOPortEnabled(bool enabled)
{
    m_actionsView->getOutputPortActivateButton()->setEnabled(enabled);
}

void QCompactCategorizedListView::setDeactivateIOPortEnabled(bool enabled)
{
    m_actionsView->getOutputPortDeactivateButton()->setEnabled(enabled);
}

void QCompactCategorizedListView::setTriggerProgramEnabled(bool enabled)
{
    m_actionsView->getProgramTriggerButton()->setEnabled(enabled);
}

void QCompactCategorizedListView::setActivateProgramEnabled(bool enabled)
{
    m_actionsView->getProgramActivateButton()->setEnabled(enabled);
}

void QCompactCategorizedListView::setDeactivateProgramEnabled(bool enabled)
{
    m_actionsView->getProgramDeactivateButton()->setEnabled(enabled);
}

void QCompactCategorizedListView::applyPalette(const QPalette &palette)
{
    // A child widget paints no background of its own palette unless autoFillBackground is on. The
    // three lists are left out and keep their colours.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_categoryHeader, m_serverHeader, m_viewsHeader, m_tipLine, m_actionsView}) {
        w->setAutoFillBackground(true);
        w->setPalette(palette);
    }
}

QWaveButton *QCompactCategorizedListView::getAudioOutputButton() const
{
    // What this class calls audio output is the microphone button of the action bar.
    return m_actionsView->getMicrophoneButton();
}

QComboBox *QCompactCategorizedListView::getAudioPresetBox() const
{
    return m_actionsView->getAudioPresetsComboBox();
}

QPushButton *QCompactCategorizedListView::getActivateIOPortButton() const
{
    // This and the getters after it return buttons that belong to the action bar; nothing is kept
    // here.
    return m_actionsView->getOutputPortActivateButton();
}

QPushButton *QCompactCategorizedListView::getDeactivateIOPortButton() const
{
    return m_actionsView->getOutputPortDeactivateButton();
}

QPushButton *QCompactCategorizedListView::getOpenDoorButton() const
{
    return m_actionsView->getDoorOpenButton();
}

QPushButton *QCompactCategorizedListView::getLockDoorButton() const
{
    return m_actionsView->getDoorLockButton();
}

QPushButton *QCompactCategorizedListView::getUnlockDoorButton() const
{
    return m_actionsView->getDoorUnlockButton();
}

QPushButton *QCompactCategorizedListView::getTriggerProgramButton() const
{
    return m_actionsView->getProgramTriggerButton();
}

QPushButton *QCompactCategorizedListView::getActivateProgramButton() const
{
    return m_actionsView->getProgramActivateButton();
}

QPushButton *QCompactCategorizedListView::getDeactivateProgramButton() const
{
    return m_actionsView->getProgramDeactivateButton();
}
