/*
 * Builds the whole search panel once, in the constructor, and afterwards only shows, hides and
 * relabels parts of it. Two settings steer what is in sight: the search mode picks the filter rows
 * and the area under the result list, while the display mode picks the form of the list and can
 * hide that whole lower area. A running search is a third state, in which the progress bar and its
 * cancel button stand in place of the event count. The create methods fill the member pointers
 * that the later operations rely on, so their order in the constructor matters.
 */
#include "gui/search/views/QSearchPanelView.h"

#include "app/texts/TsHelper.h"
#include "gui/search/views/QSearchEventListView.h"
#include "gui/search/views/SearchViewsConstants.h"
#include "gui/stream/QDefaultImageCanvas.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/widgets/QFormWidget.h"
#include "gui/widgets/QGradientLines.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "records/CashEvent.h"
#include "records/RecordingEvent.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSharedPointer>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace SearchViews;

namespace
{
// Works on a copy of the font, so family and weight are kept and the caller's own font is not
// changed.
QFont withPointSize(QFont font, int pointSize)
{
    font.setPointSize(pointSize);
    return font;
}

// Makes a plain container with a vertical layout and hands the layout back through the last
// parameter, which must not be null. The inset comes from the box's own contents margins alone:
// the layout's margins, which the style would otherwise fill in, are set to zero, so a top and
// bottom of 1 leave exactly one pixel above and below.
QWidget *marginBox(QWidget *parent, int top, int bottom, QVBoxLayout **layout)
{
    auto *box = new QWidget(parent);
    box->setContentsMargins(0, top, 0, bottom);
    *layout = new QVBoxLayout(box);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(0);
    return box;
}
} // namespace

// Stacks the parts from top to bottom. Only the list area has an expanding height; the others are
// capped at their size hint by the Maximum policy, so spare height goes to the results.
QSearchPanelView::QSearchPanelView(QWidget *parent) : QWidget(parent)
{
    setObjectName("SearchPanelView");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 4, 0);
    layout->setSpacing(0);

    headerWidget = createHeader();
    headerWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(headerWidget);
    layout->addSpacing(1);
    layout->addWidget(new QLineSeparator(this));
    layout->addSpacing(1);

    // Must come before createListArea, because it creates the two bookmark buttons that
    // createStatusBar puts in its layout. It sets filterWidget itself, so its return value is not
    // needed here.
    createFilterForm(this);
    filterWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(filterWidget);
    layout->addSpacing(1);

    eventListArea = createListArea();
    eventListArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(eventListArea);

    playerArea = createPlayerArea();
    playerArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(playerArea);

    // The actions are made before the rows are first updated, since updateFilterRows also switches
    // the event provider action.
    createActions();
    // Sets only the filter rows, the bookmark buttons and the provider action. The areas under the
    // list keep the state createPlayerArea gave them until applySearchMode first runs.
    updateFilterRows(SearchModeNone);
}

QSearchPanelView::~QSearchPanelView() = default;

QWidget *QSearchPanelView::createHeader()
{
    auto *header = new QWidget(this);
    header->setContentsMargins(0, 0, 0, 0);
    auto *outer = new QVBoxLayout(header);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 1, 0, 1);
    outer->addLayout(row);

    searchModeLabel = new QLabel(tr("No search mode selected"), header);
    row->addWidget(searchModeLabel);
    row->addSpacing(2);

    const QSize buttonSize(HeaderButtonSize, HeaderButtonSize);
    searchButton = new QToolButton(header);
    searchButton->setBaseSize(buttonSize);
    searchButton->setIcon(QIconFallbackLoader::icon("search~clear", QIcon()));
    // No mode is chosen yet; applySearchMode enables the button for a mode other than
    // SearchModeNone.
    searchButton->setEnabled(false);
    row->addWidget(searchButton);

    menuButton = new QToolButton(header);
    menuButton->setIcon(QIconFallbackLoader::fromTheme("menu~clear", QIcon()));
    // setMenu does not take ownership of a menu, so the panel is made its parent. The menu is left
    // empty here and handed out by getMenu.
    menu = new QMenu(this);
    menuButton->setMenu(menu);
    menuButton->setBaseSize(buttonSize);
    // A single click opens the menu at once. The style sheet below removes the small arrow Qt
    // would otherwise draw on a button that has a menu.
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setStyleSheet("QToolButton::menu-indicator { image: none; }");
    row->addWidget(menuButton);

    closeButton = new QToolButton(header);
    closeButton->setBaseSize(buttonSize);
    closeButton->setIcon(QIconFallbackLoader::icon("menu-close~clear", QIcon()));
    row->addWidget(closeButton);
    return header;
}

// Creates the fields of all modes at once and gives each row a key; updateFilterRows decides later
// which rows are in sight. The labels are translated, so the user data of a combo box entry is the
// stable value to read, and its type differs from box to box.
QWidget *QSearchPanelView::createFilterForm(QWidget *parent)
{
    filterWidget = new QWidget(parent);
    filterWidget->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(filterWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    filterForm = new QFormWidget();
    layout->addWidget(filterForm);

    const QString allItem = tr(" -- All -- ");

    selectionLayout = new QHBoxLayout();
    streamSelectionBox = new QComboBox();
    // An invalid QVariant marks the entry for all streams. Other boxes mark theirs differently,
    // such as the text "all" for the color and 0 for the cash event, so each box needs its own
    // test.
    streamSelectionBox->addItem(tr("-- All --"), QVariant());
    streamDeselectButton = new QToolButton();
    streamDeselectButton->setAutoRaise(false);
    streamDeselectButton->setText("x");
    streamDeselectButton->hide();
    selectionLayout->addWidget(streamSelectionBox);
    selectionLayout->addWidget(streamDeselectButton);
    // updateFilterRows does not touch this row, so a change of mode leaves it in sight.
    filterForm->addRow(RowSelection, tr("Selection:"), selectionLayout);

    areaLabel = new QLabel(tr("No area set"));
    filterForm->addRow(RowArea, tr("Area:"), areaLabel);

    minimalDurationBox = new QComboBox();
    minimalDurationBox->setToolTip(tr("Minimal duration of wanted events"));
    // The seconds are stored as strings, not numbers: "No one" holds "0" and fifteen seconds holds
    // "15". Whoever reads the data has to convert it.
    minimalDurationBox->addItem(tr("No one"), QString("0"));
    minimalDurationBox->addItem(tr("1 second"), QString("1"));
    for (int seconds : {2, 3, 4, 5, 10, 15, 20, 25, 30})
        minimalDurationBox->addItem(tr("%n seconds", nullptr, seconds), QString::number(seconds));
    filterForm->addRow(RowMinimalDuration, tr("Minimal duration:"), minimalDurationBox);

    licensePlateEdit = new QLineEdit();
    filterForm->addRow(RowPlate, tr("Plate:"), licensePlateEdit);

    licensePlateToleranceBox = new QComboBox();
    licensePlateToleranceBox->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    licensePlateToleranceBox->setToolTip(tr("The search can allow a tolerance matching or a strict matching"));
    // The data is the number of characters that may differ, with -1 set apart for a contains test.
    // The index is thus the data plus one: an exact match (0) sits at index 1 and three characters
    // at index 4. resetFilters goes back to index 0, so the order matters.
    licensePlateToleranceBox->addItem(tr("Contains"), -1);
    licensePlateToleranceBox->addItem(tr("Exact match"), 0);
    licensePlateToleranceBox->addItem(tr("No more than 1 char"), 1);
    licensePlateToleranceBox->addItem(tr("No more than 2 char"), 2);
    licensePlateToleranceBox->addItem(tr("No more than 3 char"), 3);
    filterForm->addRow(RowTolerance, tr("Tolerance:"), licensePlateToleranceBox);

    shapeBox = new QComboBox();
    shapeBox->setEditable(false);
    shapeBox->addItem(allItem, QString(""));
    filterForm->addRow(RowShape, tr("Shape:"), shapeBox);
    colorBox = new QComboBox();
    colorBox->setEditable(false);
    colorBox->addItem(allItem, QString("all"));
    filterForm->addRow(RowColor, tr("Color:"), colorBox);

    nativeEventTypeBox = new QComboBox();
    nativeEventTypeBox->setEditable(false);
    // Being added first, this entry is the one selected at the start.
    nativeEventTypeBox->addItem(allItem, AllNativeEventTypes);
    int typeCount = 0;
    const int *types = RecordingEvent::getEventTypes(typeCount);
    for (int i = 0; i < typeCount; ++i) {
        // Motion events are not offered here. Because of this and the leading "all" entry, an
        // index in the box is not an index into the types array; use the entry's data.
        if (types[i] != RecordingEvent::TypeMotion)
            nativeEventTypeBox->addItem(TsHelper::getEventTypeName(types[i]), types[i]);
    }
    filterForm->addRow(RowNativeEvent, tr("Event:"), nativeEventTypeBox);
    nativeEventSourceEdit = new QLineEdit();
    filterForm->addRow(RowNativeSource, tr("Source:"), nativeEventSourceEdit);

    nativeEventFaceModeBox = new QComboBox();
    nativeEventFaceModeBox->setEditable(false);
    // The values add up like flags: 1 for the temperature and 2 for the mask give 3, the entry
    // that accepts either.
    nativeEventFaceModeBox->addItem(allItem, 0);
    nativeEventFaceModeBox->addItem(tr("Temperature abnormal"), 1);
    nativeEventFaceModeBox->addItem(tr("No mask"), 2);
    nativeEventFaceModeBox->addItem(tr("Temperature abnormal or no mask"), 3);
    filterForm->addRow(RowFace, tr("Face:"), nativeEventFaceModeBox);

    // Gets no entries here; the categories have to be added from outside through
    // getVirtualEventTypeBox.
    virtualEventTypeBox = new QComboBox();
    virtualEventTypeBox->setEditable(false);
    filterForm->addRow(RowVirtualCategory, tr("Category:"), virtualEventTypeBox);
    virtualEventQueryEdit = new QLineEdit();
    filterForm->addRow(RowVirtualQuery, tr("Contains:"), virtualEventQueryEdit);

    // Placed by the status bar, under the list.
    addVirtualEventButton = new QPushButton(tr("Add"), this);
    addVirtualEventButton->setMinimumHeight(BookmarkButtonMinimumHeight);
    // Until createStatusBar adds the button to a layout it has no proper place in the panel, so it
    // stays hidden. updateFilterRows shows both buttons in bookmark mode.
    addVirtualEventButton->hide();
    deleteVirtualEventButton = new QPushButton(tr("Delete"), this);
    deleteVirtualEventButton->setMinimumHeight(BookmarkButtonMinimumHeight);
    deleteVirtualEventButton->hide();

    cashEventTypeBox = new QComboBox();
    cashEventTypeBox->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    // A plain combo box has no setting for text alignment, so the box is made editable for the
    // sake of its line edit, which can be centred; the edit is read-only to prevent typing. This
    // call has to come first, since lineEdit() returns null for a box that is not editable.
    cashEventTypeBox->setEditable(true);
    cashEventTypeBox->lineEdit()->setReadOnly(true);
    cashEventTypeBox->lineEdit()->setAlignment(Qt::AlignCenter);
    cashEventTypeBox->addItem(allItem, 0);
    int cashCount = 0;
    const int *cashTypes = CashEvent::getTypes(cashCount);
    for (int i = 0; i < cashCount; ++i)
        cashEventTypeBox->addItem(TsHelper::getCashEventTypeName(cashTypes[i]), cashTypes[i]);
    filterForm->addRow(RowCashEvent, tr("Event:"), cashEventTypeBox);
    cashEventQueryEdit = new QLineEdit();
    filterForm->addRow(RowCashQuery, tr("Filter:"), cashEventQueryEdit);

    personModeBox = new QComboBox();
    personModeBox->setEditable(false);
    personModeBox->addItem(tr("All person"), 0);
    personModeBox->addItem(tr("Person known"), 1);
    personModeBox->addItem(tr("Person unknown"), 2);
    filterForm->addRow(RowPersonMode, tr("Person type:"), personModeBox);
    personNameEdit = new QLineEdit();
    filterForm->addRow(RowPersonName, tr("Person:"), personNameEdit);
    return filterWidget;
}

QWidget *QSearchPanelView::createListArea()
{
    QVBoxLayout *layout = nullptr;
    QWidget *area = marginBox(this, 1, 1, &layout);
    eventListView = new QSearchEventListView(area);
    eventListView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A few rows, and the table's header, stay in sight whatever the rest of the panel takes.
    const QTreeView *table = eventListView->getTreeView();
    // One row more than MinimumListRows leaves space for the header, each row counts as a text
    // line plus 4 pixels, and the frame is added at top and bottom. With 5 rows, a line spacing of
    // 16 and a frame width of 1, for instance, that gives 6 * 20 + 2 = 122 pixels. The font is
    // read once, so a later font change does not alter the minimum.
    eventListView->setMinimumHeight((MinimumListRows + 1) * (table->fontMetrics().lineSpacing() + 4) +
                                    2 * table->frameWidth());
    layout->addWidget(eventListView);
    statusWidget = createStatusBar();
    layout->addWidget(statusWidget);
    return area;
}

// Stacks the bookmark buttons, the event count and the progress row. Hidden widgets take no space
// in a Qt layout, so what is not in use collapses and leaves its height to the list.
QWidget *QSearchPanelView::createStatusBar()
{
    QVBoxLayout *layout = nullptr;
    QWidget *status = marginBox(this, 0, 0, &layout);

    auto *bookmarkRow = new QHBoxLayout();
    bookmarkRow->addWidget(addVirtualEventButton);
    bookmarkRow->addWidget(deleteVirtualEventButton);
    // Adding the row also makes the status widget the parent of the two buttons, in place of the
    // panel.
    layout->addLayout(bookmarkRow);

    eventCountLabel = new QLabel(status);
    eventCountLabel->setFont(withPointSize(eventCountLabel->font(), StatusFontPointSize));
    eventCountLabel->setText(tr("%n events", nullptr, 0));
    layout->addWidget(eventCountLabel);

    auto *progressRow = new QHBoxLayout();
    progressRow->setContentsMargins(0, 0, 0, 0);
    searchProgressBar = new QProgressBar(status);
    searchProgressBar->hide();
    searchProgressBar->setAlignment(Qt::AlignCenter);
    searchProgressBar->setTextVisible(true);
    searchProgressBar->setFont(withPointSize(searchProgressBar->font(), StatusFontPointSize));
    // Progress is given as a percentage. QProgressBar ignores a value outside its range, so one
    // above 100 would leave the bar where it was.
    searchProgressBar->setRange(0, 100);
    searchProgressBar->setFormat(tr("Searching..."));
    cancelSearchButton = new QToolButton(status);
    cancelSearchButton->hide();
    cancelSearchButton->setText("x");
    cancelSearchButton->setToolTip(tr("Cancel search"));
    progressRow->addWidget(searchProgressBar);
    progressRow->addWidget(cancelSearchButton);
    layout->addLayout(progressRow);
    return status;
}

// Puts the alternatives for the lower area in one column: the event player with its control row,
// the picture strip and the details text. The strip and the details start hidden, and
// applySearchMode shows what fits the mode.
QWidget *QSearchPanelView::createPlayerArea()
{
    QVBoxLayout *layout = nullptr;
    QWidget *area = marginBox(this, 0, 0, &layout);

    // The frame sets its height from its width by PlayerAspectRatio, so the player inside grows
    // and shrinks with the panel's width.
    aspectRatioFrame = new QAspectRatioWidget(area, PlayerAspectRatio);
    aspectRatioFrame->setContentsMargins(0, 1, 0, 1);
    auto *frameLayout = new QVBoxLayout(aspectRatioFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    eventPlayerGridView = new QMediaGridView(1, aspectRatioFrame);
    eventPlayerGridView->setMinimumSize(PlayerMinimumWidth, PlayerMinimumHeight);
    eventPlayerGridView->setStyleSheet("background-color: black;");
    eventPlayerGridView->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(eventPlayerGridView);
    layout->addWidget(aspectRatioFrame);

    layout->addWidget(new QLineSeparator(area));

    playControlRow = new QWidget(area);
    playControlRow->setObjectName("FirstCtrlRow");
    auto *rowLayout = new QHBoxLayout(playControlRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    playStatusLabel = new QLabel(playControlRow);
    playStatusLabel->setObjectName("playStatus");
    rowLayout->addWidget(playStatusLabel);
    rowLayout->addStretch(1);
    // Created under the panel, the tool bar moves under playControlRow when that row's layout
    // takes it, so hiding the row hides both buttons too.
    auto *toolBar = new QToolBar(this);
    toolBar->setContentsMargins(0, 2, 0, 2);
    toolBar->setIconSize(QSize(PlayToolBarIconSize, PlayToolBarIconSize));
    toolBar->layout()->setSpacing(3);
    playEventButton = new QToolButton(toolBar);
    playEventButton->setIcon(QIconFallbackLoader::icon("styled-media-playback-start", QIcon()));
    playEventButton->setToolTip(tr("Play the event"));
    toolBar->addWidget(playEventButton);
    stopEventButton = new QToolButton(toolBar);
    stopEventButton->setIcon(QIconFallbackLoader::icon("styled-media-playback-stop", QIcon()));
    stopEventButton->setToolTip(tr("Pause the playing event"));
    toolBar->addWidget(stopEventButton);
    rowLayout->addWidget(toolBar);
    layout->addWidget(playControlRow);

    QVBoxLayout *stripLayout = nullptr;
    thumbnailArea = marginBox(area, 1, 1, &stripLayout);
    thumbnailArea->hide();
    stripLayout->addWidget(new QLineSeparator(thumbnailArea));
    thumbnailCanvas = new QDefaultImageCanvas(nullptr, thumbnailArea, Qt::transparent);
    thumbnailCanvas->setFixedHeight(ThumbnailStripHeight);
    thumbnailCanvas->setStyleSheet("background-color: black;");
    stripLayout->addWidget(thumbnailCanvas);
    layout->addWidget(thumbnailArea);

    QVBoxLayout *detailsLayout = nullptr;
    detailsArea = marginBox(area, 1, 1, &detailsLayout);
    detailsArea->hide();
    detailsLayout->addWidget(new QLineSeparator(detailsArea));
    detailsTextEdit = new QTextEdit(detailsArea);
    detailsTextEdit->setReadOnly(true);
    // Qt takes the tab distance in pixels, so the width of four spaces is measured in the edit's
    // own font.
    detailsTextEdit->setTabStopDistance(4 * QFontMetricsF(detailsTextEdit->font()).horizontalAdvance(' '));
    detailsLayout->addWidget(detailsTextEdit);
    layout->addWidget(detailsArea);
    return area;
}

// Only creates the actions: none is connected or checked here. The view actions get their first
// check from setDisplayMode.
void QSearchPanelView::createActions()
{
    showEventFilterAction = new QAction(tr("Show event filter"), this);
    showEventFilterAction->setCheckable(true);
    showEventProviderAction = new QAction(tr("Show event provider"), this);
    showEventProviderAction->setCheckable(true);
    showEventProviderAction->setVisible(false);

    displayModeGroup = new QActionGroup(this);
    displayModeGroup->setExclusive(true);
    // Passing the group as parent also puts the action in it. The group is exclusive, so checking
    // one view unchecks the former one.
    detailsViewAction = new QAction(tr("Details view mode"), displayModeGroup);
    detailsViewAction->setCheckable(true);
    overviewAction = new QAction(tr("Overview mode"), displayModeGroup);
    overviewAction->setCheckable(true);
    tableViewAction = new QAction(tr("Table view"), displayModeGroup);
    tableViewAction->setCheckable(true);

    exportEventListAction = new QAction(tr("Export the event list"), this);
}

// The title is kept apart from the mode, so applySearchMode can run again without touching the
// label.
void QSearchPanelView::setSearchMode(int mode, const QString &title)
{
    searchModeLabel->setText(title);
    applySearchMode(mode);
}

// License plates show the picture strip, external events the player and its controls, the cash
// register the details text, and other modes none of these. Each part is set on every call, so
// nothing of the former mode is left over and a repeated call gives the same result.
void QSearchPanelView::applySearchMode(int mode)
{
    searchButton->setEnabled(mode != SearchModeNone);
    updateFilterRows(mode);
    thumbnailArea->setVisible(mode == SearchModeLicensePlate);
    aspectRatioFrame->setVisible(mode == SearchModeExternalEvents);
    playControlRow->setVisible(mode == SearchModeExternalEvents);
    detailsArea->setVisible(mode == SearchModeCashRegister);
}

// Checking an action in code emits toggled but not triggered, so a handler of triggered hears only
// the user's choice and can call this method without starting a loop.
void QSearchPanelView::setDisplayMode(int mode)
{
    displayMode = mode;
    eventListView->setViewMode(mode);

    switch (mode) {
    case DisplayModeTable:
        tableViewAction->setChecked(true);
        break;
    case DisplayModeDetails:
        detailsViewAction->setChecked(true);
        break;
    case DisplayModeOverview:
        overviewAction->setChecked(true);
        break;
    default:
        // The list keeps its former view, so its action stays checked.
        break;
    }

    // The overview gives the space of the lower area to the list. Hiding playerArea as a whole
    // keeps the visibility that applySearchMode set on its children, so leaving the overview
    // brings the same parts back. Only the filter action's check is changed here, not the filter
    // form itself.
    const bool overview = mode == DisplayModeOverview;
    showEventFilterAction->setChecked(!overview);
    playerArea->setVisible(!overview);
    // The count and the progress stay available in each display mode, the overview included.
    statusWidget->show();
}

// Swaps the event count for the progress bar and disables the search button, so that a second
// search cannot be started with it while one runs.
void QSearchPanelView::showSearchStarted()
{
    searchButton->setEnabled(false);
    eventCountLabel->hide();
    searchProgressBar->show();
    cancelSearchButton->show();
    searchProgressBar->setFormat(tr("Searching..."));
    // The bar still holds the last value of the previous search, because showSearchFinished hides
    // it without a reset.
    searchProgressBar->setValue(0);
}

// Enables the search button without a look at the mode, so it belongs after a search begun with
// showSearchStarted. The count text is not changed here; it can be set before or after, as a
// hidden label keeps its text.
void QSearchPanelView::showSearchFinished()
{
    searchButton->setEnabled(true);
    eventCountLabel->show();
    searchProgressBar->hide();
    cancelSearchButton->hide();
}

// The format is the text on the bar, in which QProgressBar replaces %p with the percentage: 40
// with "Searching %p%" reads "Searching 40%". The bar is not made visible here.
void QSearchPanelView::setSearchProgress(int value, const QString &format)
{
    searchProgressBar->setValue(value);
    searchProgressBar->setFormat(format);
}

void QSearchPanelView::setEventCountText(const QString &text)
{
    if (eventCountLabel)
        eventCountLabel->setText(text);
}

void QSearchPanelView::setPlayStatusText(const QString &text)
{
    playStatusLabel->setText(text);
}

// Zero and negative counts both read as no area, while 3 gives "Area set with 3 block(s)". Only
// the label changes; the count is not stored.
void QSearchPanelView::setAreaBlockCount(int count)
{
    if (count <= 0)
        areaLabel->setText(tr("No area set"));
    else
        areaLabel->setText(tr("Area set with %n block(s)", nullptr, count));
}

void QSearchPanelView::setEventDetailsText(const QString &text)
{
    // Names and reasons come from the server: shown as typed, never as markup.
    detailsTextEdit->setPlainText(text);
}

void QSearchPanelView::resetFilters()
{
    // A null image pointer stands for no picture.
    if (QImageCanvasInterface *canvas = getThumbnailCanvas())
        canvas->setPicture(QSharedPointer<QImage>());
    licensePlateEdit->clear();
    // Index 0 means a contains match here and the "0" entry in the duration box, so this reset
    // depends on the order in which createFilterForm adds the entries.
    licensePlateToleranceBox->setCurrentIndex(0);
    minimalDurationBox->setCurrentIndex(0);
}

void QSearchPanelView::setEventListModels(QAbstractItemModel *tableModel, QAbstractItemModel *listModel)
{
    eventListView->setModels(tableModel, listModel);
}

void QSearchPanelView::setListIconSize(const QSize &size)
{
    eventListView->setIconSize(size);
}

QSize QSearchPanelView::getThumbnailSize()
{
    return QSize(ThumbnailWidth, ThumbnailHeight);
}

// Defined here and not in the header because turning the canvas pointer into its interface needs
// the full class, which the header only declares.
QImageCanvasInterface *QSearchPanelView::getThumbnailCanvas() const
{
    return thumbnailCanvas;
}

// Has to run again when the selected native event type changes, not only with the mode: the face
// row depends on both, and nothing in this class listens to that box.
void QSearchPanelView::updateFilterRows(int mode)
{
    const int eventType = nativeEventTypeBox->currentData().toInt();
    const bool external = mode == SearchModeExternalEvents;
    const bool bookmarks = mode == SearchModeBookmarks;

    setFilterRowVisible(RowArea, mode == SearchModeArea);
    setFilterRowVisible(RowMinimalDuration, mode == SearchModeArea);
    setFilterRowVisible(RowPlate, mode == SearchModeLicensePlate);
    setFilterRowVisible(RowTolerance, mode == SearchModeLicensePlate);
    setFilterRowVisible(RowShape, mode == SearchModeShape);
    setFilterRowVisible(RowColor, mode == SearchModeShape);
    setFilterRowVisible(RowNativeEvent, external);
    setFilterRowVisible(RowNativeSource, external);
    setFilterRowVisible(RowFace, external && RecordingEvent::isFaceEventType(eventType));
    // The provider action follows the same rule as the external event rows; the test covers a call
    // made before createActions.
    if (showEventProviderAction)
        showEventProviderAction->setVisible(external);
    setFilterRowVisible(RowPersonMode, external);
    setFilterRowVisible(RowPersonName, external);
    setFilterRowVisible(RowVirtualCategory, bookmarks);
    setFilterRowVisible(RowVirtualQuery, bookmarks);
    // The bookmark buttons sit under the list and not in the form, so they are switched directly
    // instead of through a row key.
    addVirtualEventButton->setVisible(bookmarks);
    deleteVirtualEventButton->setVisible(bookmarks);
    setFilterRowVisible(RowCashEvent, mode == SearchModeCashRegister);
    setFilterRowVisible(RowCashQuery, mode == SearchModeCashRegister);
}

// The key must be one that createFilterForm passed to addRow.
void QSearchPanelView::setFilterRowVisible(int key, bool visible)
{
    filterForm->setRowVisible(key, visible);
}
