// The Expert mode tab of the general page: the raw table of preferences with
// Add, Remove and the interface profile that the controller applies.
#include "gui/config/views/QConfigGeneral.h"

#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace
{
namespace GeneralExpertModeTab
{

// Interface profiles (item data).
constexpr int kProfileDefault = 0;
// These values travel as item data of the profile list.
constexpr int kProfileMinimal = 1;
constexpr int kProfileComplete = 2;

// Columns of the preference table: key and value.
constexpr int kKeySection = 0;
constexpr int kValueSection = 1;

} // namespace GeneralExpertModeTab
} // namespace

// Builds the widgets only. The view stays empty until setupExpertModeView() gives it a model, and
// no signal is connected here, neither for the buttons nor for the profile list.
void QConfigGeneral::createExpertModeTab()
{
    namespace Tab = GeneralExpertModeTab;

    m_expertModePage = new QWidget(m_tabWidget);
    m_tabWidget->addTab(m_expertModePage, tr("Expert mode"));
    auto *pageLayout = new QVBoxLayout(m_expertModePage);

    // Values are edited in place with the view's default triggers.
    m_preferenceView = new QTreeView(m_expertModePage);
    m_preferenceView->setSelectionMode(QAbstractItemView::SingleSelection);
    // With single selection this selects one cell, key or value, rather than a whole row.
    m_preferenceView->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_preferenceView->setAlternatingRowColors(true);
    pageLayout->addWidget(m_preferenceView);

    m_preferenceRemoveButton = new QPushButton(QIconFallbackLoader::fromTheme(QStringLiteral("list-remove"), QIcon()),
                                               tr("Remove"), m_expertModePage);
    // Disabled from the start, as nothing is selected yet; setExpertModeRemoveEnabled() changes it
    // later.
    m_preferenceRemoveButton->setEnabled(false);
    m_preferenceAddButton = new QPushButton(QIconFallbackLoader::fromTheme(QStringLiteral("list-add"), QIcon()),
                                            tr("Add"), m_expertModePage);
    m_newKeyEdit = new QLineEdit(m_expertModePage);
    m_newKeyEdit->setPlaceholderText(tr("New key"));
    m_profileCombo = new QComboBox(m_expertModePage);
    m_profileCombo->addItem(tr("Default"), Tab::kProfileDefault);
    m_profileCombo->addItem(tr("Minimal"), Tab::kProfileMinimal);
    m_profileCombo->addItem(tr("Complete"), Tab::kProfileComplete);
    m_applyButton = new QPushButton(tr("Apply"), m_expertModePage);

    auto *buttonRow = new QHBoxLayout();
    buttonRow->addWidget(m_preferenceRemoveButton);
    buttonRow->addWidget(m_preferenceAddButton);
    buttonRow->addWidget(m_newKeyEdit);
    buttonRow->addStretch(1);
    buttonRow->addWidget(new QLabel(tr("Interface:"), m_expertModePage));
    buttonRow->addWidget(m_profileCombo);
    buttonRow->addWidget(m_applyButton);
    pageLayout->addLayout(buttonRow);
}

// Call after createExpertModeTab(). The view does not take ownership of the model, so the caller
// must keep it alive. Setting a model also gives the view a new selection model, so connections to
// the selection have to be made after this call.
void QConfigGeneral::setupExpertModeView(QAbstractItemModel *model)
{
    namespace Tab = GeneralExpertModeTab;

    // Must come before the header setup: the header takes its section count from the model, and
    // without one the loop below would skip both columns.
    m_preferenceView->setModel(model);
    if (QHeaderView *header = m_preferenceView->header()) {
        header->setDefaultAlignment(Qt::AlignLeft);
        // Turned off so that the width is governed by the resize modes below, which share it
        // equally between key and value.
        header->setStretchLastSection(false);
        for (const int section : {Tab::kKeySection, Tab::kValueSection}) {
            // Resize modes may only be set on existing sections; a model with one column has just
            // section 0 stretched.
            if (section < header->count())
                header->setSectionResizeMode(section, QHeaderView::Stretch);
        }
    }
}

// Can be called on each selection change, since a call that repeats the current state does
// nothing.
void QConfigGeneral::setExpertModeRemoveEnabled(bool enabled)
{
    if (m_preferenceRemoveButton->isEnabled() != enabled)
        m_preferenceRemoveButton->setEnabled(enabled);
}
