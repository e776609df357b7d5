/*
 * Builds the configuration dialog, where a list of icons picks which of six pages a stack shows.
 * Rows and pages are matched by number alone, so kPageEntries, the order in which the constructor
 * fills the stack and the page constants of QConfigDialog must agree. A change of row, by click or
 * through setCurrentPage, reaches changePage, which turns the stack. The pages are all built with
 * the dialog, but the devices page is told what to show only when first opened.
 */
#include "gui/config/views/QConfigDialog.h"

#include "gui/config/views/QConfigCycles.h"
#include "gui/config/views/QConfigDevices.h"
#include "gui/config/views/QConfigGeneral.h"
#include "gui/config/views/QConfigMapsImage.h"
#include "gui/config/views/QConfigMosaics.h"
#include "gui/config/views/QConfigWindowGroups.h"
#include "gui/main/views/QAboutDialog.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// The text is kept untranslated, because the table is a compile-time constant; createPageItems
// translates it with tr, under the same "QConfigDialog" context that marks it here. The table has
// PageCount entries: one too many does not compile, but a missing one is filled with null
// pointers.
struct PageEntry {
    const char *text;
    const char *iconName;
};

// By row of the page list.
constexpr PageEntry kPageEntries[QConfigDialog::PageCount] = {
    {QT_TRANSLATE_NOOP("QConfigDialog", "General"), "preferences-other"},
    {QT_TRANSLATE_NOOP("QConfigDialog", "Devices"), "preferences-desktop-peripherals"},
    {QT_TRANSLATE_NOOP("QConfigDialog", "Mosaics"), "emblem-mosaics"},
    {QT_TRANSLATE_NOOP("QConfigDialog", "Cycles"), "emblem-cycles"},
    {QT_TRANSLATE_NOOP("QConfigDialog", "Multi Screens"), "emblem-multiscreen"},
    {QT_TRANSLATE_NOOP("QConfigDialog", "Maps"), "emblem-maps"},
};

constexpr int kPageIconSize = 64;
constexpr int kPageListSpacing = 12;
constexpr int kPageListWidth = 112;
// Room the list keeps beside a page name, so that no name is elided.
constexpr int kPageNameMargin = 6;
constexpr int kPageListMinimumHeight = 228;
constexpr int kButtonRowSpacing = 12;

// What the devices page shows the first time: its add-device wizard (page 0), reset.
constexpr int kDevicesWizardPage = 0;
constexpr int kNoFormType = 0;

} // namespace

QConfigDialog::QConfigDialog(QWidget *parent) : QDialog(parent)
{
    m_pageList = new QListWidget(this);
    m_pageList->setViewMode(QListView::IconMode);
    m_pageList->setIconSize(QSize(kPageIconSize, kPageIconSize));
    m_pageList->setMovement(QListView::Static);
    m_pageList->setSpacing(kPageListSpacing);
    m_pageList->setMinimumHeight(kPageListMinimumHeight);
    m_pageList->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);

    m_pageStack = new QStackedWidget(this);
    // The order of these additions gives the stack indexes, from 0 for the general page to 5 for
    // the maps, and has to follow the rows of kPageEntries.
    m_generalPage = new QConfigGeneral(m_pageStack);
    m_pageStack->addWidget(m_generalPage);
    m_devicesPage = new QConfigDevices(m_pageStack);
    m_pageStack->addWidget(m_devicesPage);
    m_mosaicsPage = new QConfigMosaics(m_pageStack);
    m_pageStack->addWidget(m_mosaicsPage);
    m_cyclesPage = new QConfigCycles(m_pageStack);
    m_pageStack->addWidget(m_cyclesPage);
    m_windowGroupsPage = new QConfigWindowGroups(m_pageStack);
    m_pageStack->addWidget(m_windowGroupsPage);
    m_mapsImagePage = new QConfigMapsImage(m_pageStack);
    m_pageStack->addWidget(m_mapsImagePage);

    // Set before the list can report a change of row, since changePage reads it.
    m_devicesPagePending = true;

    auto *aboutButton =
        new QPushButton(QIconFallbackLoader::fromTheme(QStringLiteral("help-about"), QIcon()), tr("About"), this);
    connect(aboutButton, &QPushButton::clicked, this, &QConfigDialog::menuAboutClicked);
    auto *closeButton =
        new QPushButton(QIconFallbackLoader::fromTheme(QStringLiteral("window-close"), QIcon()), tr("Close"), this);

    createPageItems();
    // changePage is connected by now, so this first selection also turns the stack; the pages must
    // exist before it.
    m_pageList->setCurrentRow(GeneralPage);
    // Each page name whole on one line: the cells are as wide as the longest
    // name of the language needs, the list never narrower than its English
    // width.
    const QFontMetrics metrics = m_pageList->fontMetrics();
    // Measured on the translated texts, hence after createPageItems.
    int widestName = 0;
    for (int row = 0; row < m_pageList->count(); ++row)
        widestName = std::max(widestName, metrics.horizontalAdvance(m_pageList->item(row)->text()));
    // The wider of icon and name, plus the margin on both sides. A widest name of 90 pixels gives
    // 90 + 12 = 102; one of 60 is narrower than the icon and gives 64 + 12 = 76. With a frame of 1
    // pixel, the list is then 102 + 2 + 12 = 116 wide in the first case and stays at 112 in the
    // second.
    const int cellWidth = std::max(kPageIconSize, widestName) + 2 * kPageNameMargin;
    m_pageList->setGridSize(QSize(cellWidth, kPageIconSize + metrics.height() + 2 * kPageListSpacing));
    m_pageList->setFixedWidth(std::max(kPageListWidth, cellWidth + 2 * m_pageList->frameWidth() + 2 * kPageNameMargin));

    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    auto *pages = new QHBoxLayout();
    pages->addWidget(m_pageList, 0);
    pages->addWidget(m_pageStack, 1);
    auto *buttons = new QHBoxLayout();
    buttons->addWidget(aboutButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout();
    layout->addLayout(pages);
    layout->addSpacing(kButtonRowSpacing);
    layout->addLayout(buttons);
    setLayout(layout);

    setWindowTitle(tr("Configuration dialog"));
}

// Nothing to free by hand: the list, the stack and the pages are Qt children and go with the
// dialog.
QConfigDialog::~QConfigDialog() = default;

void QConfigDialog::createPageItems()
{
    // An item made with the list as its parent is appended to it, so its row equals its index in
    // the table.
    for (const PageEntry &entry : kPageEntries) {
        auto *item = new QListWidgetItem(m_pageList);
        item->setData(Qt::DecorationRole, QIconFallbackLoader::icon(QString::fromLatin1(entry.iconName), QIcon()));
        item->setData(Qt::DisplayRole, tr(entry.text));
        item->setData(Qt::TextAlignmentRole, int(Qt::AlignHCenter));
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    // Connected after the list is filled, so that changePage sees selections only.
    connect(m_pageList, &QListWidget::currentItemChanged, this, &QConfigDialog::changePage);
}

void QConfigDialog::setCurrentPage(int page)
{
    // When the row does change, changePage has already turned the stack; the second call covers a
    // row that was current before, for which the list sends no signal.
    m_pageList->setCurrentRow(page);
    m_pageStack->setCurrentIndex(page);
}

void QConfigDialog::menuAboutClicked()
{
    // Modal: exec returns once the box is closed, and the box is destroyed on return.
    QAboutDialog about(this);
    about.exec();
}

void QConfigDialog::changePage(QListWidgetItem *current, QListWidgetItem *previous)
{
    // The list reports a null current item when it loses its selection; the page of the previous
    // item then stays, and with neither item nothing changes.
    QListWidgetItem *item = current ? current : previous;
    if (!item)
        return;
    const int row = m_pageList->row(item);
    m_pageStack->setCurrentIndex(row);
    // Runs once, on the first visit to the devices page. Later visits skip it, so the user finds
    // the page as it was left instead of a reset wizard.
    if (m_devicesPagePending && row == DevicesPage) {
        m_devicesPage->showForm(kDevicesWizardPage, true, true, kNoFormType, true);
        m_devicesPagePending = false;
    }
}
