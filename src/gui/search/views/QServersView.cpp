/*
 * Builds the server management window: a list of servers beside tabs for the exports and for a
 * paged events log. The views hold no data and start no work themselves: models come from outside
 * through the setters, and the buttons are not connected here. The only connections made are the
 * one that passes on a change of the outer tab and the one that lets a check box enable the log's
 * date fields. The log and the export form are separate widgets that the main view places in its
 * tabs.
 */
#include "gui/search/views/QServersView.h"

#include "gui/search/views/QExportsListView.h"
#include "gui/search/views/SearchViewsConstants.h"
#include "gui/stream/QFrameOverview.h"
#include "gui/widgets/QExtendedTreeView.h"
#include "gui/widgets/QGradientLines.h"
#include "gui/widgets/QIconLineEdit.h"
#include "gui/widgets/QSplitDateTimeEdit.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

using namespace SearchViews;

namespace
{
// Replaces a view's model and drops the selection model the view made for the
// old one. Giving the model a view already has would delete the view's live
// selection model (the view keeps it), so that case does nothing.
void replaceModel(QAbstractItemView *view, QAbstractItemModel *model)
{
    if (view->model() == model)
        return;
    // Has to be read before setModel, which installs a new selection model at once. Connections to
    // the old one end when it is deleted, so listeners must connect again after a change of model.
    // If the view had none yet, deleting null does nothing.
    QItemSelectionModel *previous = view->selectionModel();
    view->setModel(model);
    delete previous;
}

// Shared by the log and the export form, so that their four date fields look and behave alike.
QSplitDateTimeEdit *createDateTimeEdit(QWidget *parent, const QString &dateFormat, const QString &timeFormat,
                                       const QDateTime &value)
{
    auto *edit = new QSplitDateTimeEdit(true, parent, QString());
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(dateFormat);
    edit->setTimeDisplayFormat(timeFormat);
    edit->setDateTime(value);
    return edit;
}

void showUsedSpace(QProgressBar *bar, int percent, const QString &format)
{
    // A negative percentage leaves the bar as it is, shown or hidden; hideUsedSpace is the way to
    // remove it.
    if (percent < 0)
        return;
    // QProgressBar ignores a value above its maximum, which is 100 by default. Cutting 130 to 100
    // shows a full bar instead of leaving the old value.
    bar->setValue(std::min(percent, 100));
    bar->setFormat(format);
    bar->show();
    bar->setTextVisible(true);
}
} // namespace

QServersEventsLogView::QServersEventsLogView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);

    auto *firstRow = new QHBoxLayout();
    eventTypeComboBox = new QComboBox(this);
    userEdit = new QLineEdit(this);
    firstRow->addWidget(new QLabel(tr("Event type: "), this));
    firstRow->addWidget(eventTypeComboBox);
    firstRow->addWidget(new QLabel(tr("User: "), this));
    firstRow->addWidget(userEdit);
    firstRow->addStretch(1);
    layout->addLayout(firstRow);

    // Read once for both fields, so they lie exactly EventsLogRangeDays apart.
    const QDateTime now = SearchViews::now();
    // The formats go through tr, so a translation can change the order of the date parts as well.
    const QString dateFormat = tr(DateDisplayFormat);
    const QString timeFormat = tr(TimeDisplayFormat);
    auto *secondRow = new QHBoxLayout();
    dateFilterCheckBox = new QCheckBox(this);
    beginDateTimeEdit = createDateTimeEdit(this, dateFormat, timeFormat, now.addDays(-EventsLogRangeDays));
    // Matches the check box, which starts unchecked; from then on its toggled signal keeps both
    // fields in step.
    beginDateTimeEdit->setEnabled(false);
    endDateTimeEdit = createDateTimeEdit(this, dateFormat, timeFormat, now);
    endDateTimeEdit->setEnabled(false);
    searchButton = new QPushButton(QIconFallbackLoader::fromTheme("view-refresh"), tr("Search"), this);
    secondRow->addWidget(dateFilterCheckBox);
    secondRow->addWidget(new QLabel(tr("From: "), this));
    secondRow->addWidget(beginDateTimeEdit);
    secondRow->addWidget(new QLabel(tr("to: "), this));
    secondRow->addWidget(endDateTimeEdit);
    secondRow->addWidget(searchButton);
    secondRow->addStretch(1);
    layout->addLayout(secondRow);
    connect(dateFilterCheckBox, &QCheckBox::toggled, this, &QServersEventsLogView::onFitlerDateCheckBoxToggled);

    treeView = new QTreeView(this);
    layout->addWidget(treeView, 0);

    auto *thirdRow = new QHBoxLayout();
    previousButton = new QPushButton(QIconFallbackLoader::fromTheme("go-previous"), QString(), this);
    pageLabel = new QLabel(this);
    nextButton = new QPushButton(QIconFallbackLoader::fromTheme("go-next"), QString(), this);
    thirdRow->addWidget(previousButton);
    thirdRow->addStretch(0);
    thirdRow->addWidget(pageLabel);
    thirdRow->addStretch(0);
    thirdRow->addWidget(nextButton);
    layout->addLayout(thirdRow);
    setPage(1);
}

QServersEventsLogView::~QServersEventsLogView() = default;

void QServersEventsLogView::setModel(QAbstractItemModel *model)
{
    replaceModel(treeView, model);
}

// Changes the label only: 3 reads "Page 3". Loading that page is up to the caller.
void QServersEventsLogView::setPage(int page)
{
    pageLabel->setText(tr("Page %0").arg(page));
}

// Ask this before using getBeginDateTime and getEndDateTime, which return the fields' values even
// while the filter is off.
bool QServersEventsLogView::isDateFilterEnabled() const
{
    return dateFilterCheckBox->isChecked();
}

QDateTime QServersEventsLogView::getBeginDateTime() const
{
    return beginDateTimeEdit->getDateTime();
}

QDateTime QServersEventsLogView::getEndDateTime() const
{
    return endDateTimeEdit->getDateTime();
}

// Disabling a field keeps its date, so a range the user entered is back when the box is checked
// again.
void QServersEventsLogView::onFitlerDateCheckBoxToggled(bool on)
{
    beginDateTimeEdit->setEnabled(on);
    endDateTimeEdit->setEnabled(on);
}

QServersCreateExportView::QServersCreateExportView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    groupBox = new QGroupBox(tr("Create an export:"), this);
    layout->addWidget(groupBox);
    auto *boxLayout = new QVBoxLayout(groupBox);

    auto *treeRow = new QHBoxLayout();
    streamsTreeView = new QExtendedTreeView(groupBox);
    treeRow->addWidget(streamsTreeView);
    boxLayout->addLayout(treeRow);

    const QDateTime now = SearchViews::now();
    const QString dateFormat = tr(DateDisplayFormat);
    const QString timeFormat = tr(TimeDisplayFormat);
    auto *second = new QVBoxLayout();
    boxLayout->addLayout(second);
    auto *timesRow = new QHBoxLayout();
    timesRow->addStretch();
    auto *form = new QFormLayout();
    // Both fields start at the same moment, so the range is empty until the user changes one of
    // them.
    beginDateTimeEdit = createDateTimeEdit(groupBox, dateFormat, timeFormat, now);
    endDateTimeEdit = createDateTimeEdit(groupBox, dateFormat, timeFormat, now);
    form->addRow(tr("Start time:"), beginDateTimeEdit);
    form->addRow(tr("End time:"), endDateTimeEdit);
    timesRow->addLayout(form);
    second->addLayout(timesRow);

    auto *buttonRow = new QHBoxLayout();
    usedSpaceBar = new QProgressBar(groupBox);
    buttonRow->addWidget(usedSpaceBar, 0);
    // Stays hidden until setUsedSpace is given a percentage that is not negative.
    usedSpaceBar->hide();
    createButton = new QPushButton(tr("Create"), groupBox);
    buttonRow->addWidget(createButton, 0, Qt::AlignRight);
    second->addLayout(buttonRow);
}

QServersCreateExportView::~QServersCreateExportView() = default;

void QServersCreateExportView::setModel(QAbstractItemModel *model)
{
    replaceModel(streamsTreeView, model);
}

// The bar shows the text and not the percentage: 42 with "12 GB" fills 42 percent of the bar and
// reads "Used space : 12 GB".
void QServersCreateExportView::setUsedSpace(int percent, const QString &text)
{
    showUsedSpace(usedSpaceBar, percent, tr("Used space : %0").arg(text));
}

void QServersCreateExportView::hideUsedSpace()
{
    usedSpaceBar->hide();
}

QServersView::QServersView(QWidget *parent) : QFrame(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("<b>" + tr("Servers management") + "</b>", this));
    layout->addWidget(new QLineSeparator(this));

    auto *row = new QHBoxLayout();
    layout->addLayout(row);
    // Stretch 0 here against 3 for the tabs, so extra width goes to the tabs.
    row->addWidget(createServersListBox(), 0);
    tabWidget = new QTabWidget(this);
    row->addWidget(tabWidget, 3);

    exportsTabWidget = new QTabWidget(tabWidget);
    // Needs no parent, since addTab makes the tab widget own the page. The order of the calls
    // fixes the indexes used by setCurrentExportsTab: 0 for the server's exports, 1 for the
    // creation form.
    serverExportsListView = new QExportsListView(tr("Available exports on server:"));
    exportsTabWidget->addTab(serverExportsListView, tr("Server Export"));
    createExportView = new QServersCreateExportView(this);
    exportsTabWidget->addTab(createExportView, tr("Create Export"));

    auto *exportsPage = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(exportsPage);
    pageLayout->addWidget(exportsTabWidget);
    localExportsListView = new QExportsListView(tr("Retrieved exports on computer:"));
    pageLayout->addWidget(localExportsListView);
    // The exports page gets index 0 and the events log index 1. getCurrentTab and setCurrentTab
    // work with these numbers, so reordering the pages changes their meaning for callers.
    tabWidget->addTab(exportsPage, tr("Exports"));

    eventsLogView = new QServersEventsLogView();
    tabWidget->addTab(eventsLogView, tr("Events log"));

    frameOverview = new QFrameOverview(this);

    // Connected after the pages are added, because adding the first page already emits
    // currentChanged.
    connect(tabWidget, &QTabWidget::currentChanged, this, &QServersView::currentTabChanged);
}

QServersView::~QServersView()
{
    // A window of its own, not a child.
    QFrameOverview *frame = frameOverview;
    // Cleared before the delete, so that code reached while the frame is being destroyed finds
    // null and not a half-destroyed object.
    frameOverview = nullptr;
    delete frame;
}

// Also sets filterEdit and serversTreeView, so it must have run before setServersModel is called.
QWidget *QServersView::createServersListBox()
{
    auto *box = new QGroupBox(tr("Servers list:"), this);
    auto *layout = new QVBoxLayout(box);
    auto *form = new QFormLayout();
    filterEdit = new QIconLineEdit(box);
    form->addRow(tr("Filter:"), filterEdit);
    layout->addLayout(form);
    serversTreeView = new QTreeView(box);
    serversTreeView->setHeaderHidden(true);
    layout->addWidget(serversTreeView);
    return box;
}

void QServersView::setServersModel(QAbstractItemModel *model)
{
    replaceModel(serversTreeView, model);
}

int QServersView::getCurrentTab() const
{
    return tabWidget->currentIndex();
}

int QServersView::getCurrentExportsTab() const
{
    return exportsTabWidget->currentIndex();
}

void QServersView::setCurrentTab(int index)
{
    // An index outside the tabs, -1 included, is dropped without a signal.
    if (index < 0 || index >= tabWidget->count())
        return;
    tabWidget->setCurrentIndex(index);
    // QTabWidget stays silent when the tab is already the current one; this emit tells listeners
    // in that case too.
    emit currentTabChanged(index);
}

void QServersView::setCurrentExportsTab(int index)
{
    if (index < 0 || index >= exportsTabWidget->count())
        return;
    exportsTabWidget->setCurrentIndex(index);
    // The signal is the one used for the outer tabs but carries the inner index. A listener that
    // needs to know where it stands has to ask getCurrentTab and getCurrentExportsTab.
    emit currentTabChanged(index);
}

// Qt also sends show and hide events when a window is restored or minimised, so listeners of
// showView and hideView must expect them many times in the view's life.
void QServersView::showEvent(QShowEvent *)
{
    emit showView();
}

void QServersView::hideEvent(QHideEvent *)
{
    emit hideView();
}
