/*
 * Puts a search row above a categorized list and passes calls on to that list. The three models
 * and nearly all getters go straight through to m_listView, so the panel keeps no state of its own
 * beyond its widgets. The clear button empties the field and then emits filterClear(), and
 * clearFilter() resets the list's selections and headings. What a filter does to the models is
 * decided by whoever listens to the signal.
 */
#include "gui/main/views/QMediaSelectorView.h"

#include "gui/main/views/QCompactCategorizedListView.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QMediaSelectorView::QMediaSelectorView(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("StreamSelectorView"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    // Created without a parent; adding it to m_layout below makes this panel the parent and owner.
    // The list view is handled the same way.
    m_searchBar = new QWidget();
    m_searchBar->setObjectName(QStringLiteral("StreamSelectorSearch"));
    auto *searchLayout = new QHBoxLayout(m_searchBar);
    searchLayout->addWidget(new QLabel(tr("Search:"), m_searchBar));
    m_searchEdit = new QLineEdit(m_searchBar);
    searchLayout->addWidget(m_searchEdit);
    m_clearButton = new QPushButton(QIconFallbackLoader::fromTheme(QStringLiteral("edit-clear"), QIcon()), tr("Clear"),
                                    m_searchBar);
    searchLayout->addWidget(m_clearButton);
    // The field is empty by the time the controller hears of the clear.
    connect(m_clearButton, &QPushButton::clicked, m_searchEdit, &QLineEdit::clear);
    // Slots run in the order they were connected, so this connection has to stay after the one
    // that empties the field.
    connect(m_clearButton, &QPushButton::clicked, this, &QMediaSelectorView::filterClear);
    m_layout->addWidget(m_searchBar, 0);

    m_listView = new QCompactCategorizedListView();
    m_layout->addWidget(m_listView, 0);
}

QMediaSelectorView::~QMediaSelectorView() = default;

// This and the next two setters keep no pointer in the panel; the list view alone receives the
// model.
void QMediaSelectorView::setCategoryModel(QAbstractItemModel *model)
{
    m_listView->setCategoryModel(model);
}

void QMediaSelectorView::setServerModel(QAbstractItemModel *model)
{
    m_listView->setServerModel(model);
}

void QMediaSelectorView::setDataModel(QAbstractItemModel *model)
{
    m_listView->setDataModel(model);
}

// Resets what the list shows as chosen, but leaves the search text alone and does not emit
// filterClear(), so a slot on that signal can call it without a loop.
void QMediaSelectorView::clearFilter()
{
    for (QAbstractItemView *view : std::initializer_list<QAbstractItemView *>{
             m_listView->getCategoryView(), m_listView->getServerView(), m_listView->getDataView()})
        if (QItemSelectionModel *selection = view->selectionModel())
            selection->clearSelection();
    // Blanked after the selections, because clearing a selection emits selectionChanged() and a
    // slot connected directly to it may set these names again.
    m_listView->setCategoryName(QString());
    m_listView->updateServerHeader(QString());
    m_listView->setViewsOwnerName(QString());
    m_listView->updateViewsHeader(QString());
}

void QMediaSelectorView::applyBackgroundColor(const QColor &colour)
{
    // A copy of the bar's palette, so the bar's other colours carry over to the list view and the
    // search field.
    QPalette palette = m_searchBar->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(colour));
    // A plain child widget does not paint its Window brush unless it fills its own background.
    m_searchBar->setAutoFillBackground(true);
    m_searchBar->setPalette(palette);
    m_listView->applyPalette(palette);
    // The field gets the text colour as its Window brush. With black text and a red argument, the
    // bar and the list receive red and the field black. This has to follow applyPalette(), or the
    // list would receive the text colour too.
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(palette.color(QPalette::Text)));
    m_searchEdit->setAutoFillBackground(true);
    m_searchEdit->setPalette(palette);
}

// The getters from here to the end ask the list view at each call instead of keeping pointers, so
// there is no second copy to keep up to date.
QSplitterGradientLine *QMediaSelectorView::getSplitter() const
{
    return m_listView->getSplitter();
}

QCategoryListView *QMediaSelectorView::getCategoryView() const
{
    return m_listView->getCategoryView();
}

QCategoryListView *QMediaSelectorView::getServerView() const
{
    return m_listView->getServerView();
}

QPushButton *QMediaSelectorView::getServerViewModeButton() const
{
    return m_listView->getServerViewModeButton();
}

QPushButton *QMediaSelectorView::getItemSizeButton() const
{
    return m_listView->getItemSizeButton();
}

QDataListView *QMediaSelectorView::getDataView() const
{
    return m_listView->getDataView();
}

QWaveButton *QMediaSelectorView::getAudioOutputButton() const
{
    return m_listView->getAudioOutputButton();
}

QComboBox *QMediaSelectorView::getAudioPresetBox() const
{
    return m_listView->getAudioPresetBox();
}

// The panel connects none of the buttons handed out from here on; a click has an effect only
// through connections made by the caller.
QPushButton *QMediaSelectorView::getActivateIOPortButton() const
{
    return m_listView->getActivateIOPortButton();
}

QPushButton *QMediaSelectorView::getDeactivateIOPortButton() const
{
    return m_listView->getDeactivateIOPortButton();
}

QPushButton *QMediaSelectorView::getOpenDoorButton() const
{
    return m_listView->getOpenDoorButton();
}

QPushButton *QMediaSelectorView::getLockDoorButton() const
{
    return m_listView->getLockDoorButton();
}

QPushButton *QMediaSelectorView::getUnlockDoorButton() const
{
    return m_listView->getUnlockDoorButton();
}

QPushButton *QMediaSelectorView::getTriggerProgramButton() const
{
    return m_listView->getTriggerProgramButton();
}

QPushButton *QMediaSelectorView::getActivateProgramButton() const
{
    return m_listView->getActivateProgramButton();
}

QPushButton *QMediaSelectorView::getDeactivateProgramButton() const
{
    return m_listView->getDeactivateProgramButton();
}
