// The Hot keys tab of the general page: the view of the hot key table with its
// Add and Remove buttons. The model, the delegate, the key capture and all
// editing belong to the controller.
#include "gui/config/views/QConfigGeneral.h"

#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <initializer_list>

namespace
{
namespace GeneralHotKeysTab
{

// Columns of the hot key table: key, (joystick,) action, parameter. The action
// and its parameter take the spare width.
constexpr int kActionSectionWithJoystick = 2;
constexpr int kParameterSectionWithJoystick = 3;
constexpr int kActionSectionWithoutJoystick = 1;
constexpr int kParameterSectionWithoutJoystick = 2;

} // namespace GeneralHotKeysTab
} // namespace

void QConfigGeneral::createHotKeysTab()
{
    m_hotKeysPage = new QWidget(m_tabWidget);
    m_tabWidget->addTab(m_hotKeysPage, tr("Hot keys"));
    auto *pageLayout = new QVBoxLayout(m_hotKeysPage);

    // Editors open only when the controller asks, after it captured a key.
    m_hotKeyView = new QTreeView(m_hotKeysPage);
    m_hotKeyView->setVisible(true);
    m_hotKeyView->setIndentation(0);
    m_hotKeyView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_hotKeyView->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_hotKeyView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_hotKeyView->setAlternatingRowColors(true);
    pageLayout->addWidget(m_hotKeyView);

    m_hotKeyAddButton =
        new QPushButton(QIconFallbackLoader::fromTheme(QStringLiteral("list-add"), QIcon()), tr("Add"), m_hotKeysPage);
    m_hotKeyRemoveButton = new QPushButton(QIconFallbackLoader::fromTheme(QStringLiteral("list-remove"), QIcon()),
                                           tr("Remove"), m_hotKeysPage);
    m_hotKeyRemoveButton->setEnabled(false);
    auto *buttonRow = new QHBoxLayout();
    buttonRow->addWidget(m_hotKeyRemoveButton);
    buttonRow->addWidget(m_hotKeyAddButton);
    buttonRow->addStretch(1);
    pageLayout->addLayout(buttonRow);
}

void QConfigGeneral::setupHotKeysView(QObject *eventFilter, bool hasJoystickColumn, QAbstractItemModel *model,
                                      QAbstractItemDelegate *delegate)
{
    namespace Tab = GeneralHotKeysTab;

    m_hotKeyView->installEventFilter(eventFilter);
    m_hotKeyView->viewport()->installEventFilter(eventFilter);
    m_hotKeyView->setModel(model);
    if (QHeaderView *header = m_hotKeyView->header()) {
        header->setDefaultAlignment(Qt::AlignLeft);
        header->setStretchLastSection(false);
        const auto stretched =
            hasJoystickColumn
                ? std::initializer_list<int>{Tab::kActionSectionWithJoystick, Tab::kParameterSectionWithJoystick}
                : std::initializer_list<int>{Tab::kActionSectionWithoutJoystick, Tab::kParameterSectionWithoutJoystick};
        // A model short of a column leaves that section alone.
        for (const int section : stretched) {
            if (section < header->count())
                header->setSectionResizeMode(section, QHeaderView::Stretch);
        }
    }
    m_hotKeyView->setItemDelegate(delegate);
}

void QConfigGeneral::setHotKeyRemoveEnabled(bool enabled)
{
    if (m_hotKeyRemoveButton->isEnabled() != enabled)
        m_hotKeyRemoveButton->setEnabled(enabled);
}
