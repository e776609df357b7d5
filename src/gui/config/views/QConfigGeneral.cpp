/*
 * Assembles the page: the tab widget comes first, then the seven tab builders, then the bottom row
 * with the mode button, progress bar, Cancel and Save. The order matters, because the closing
 * setFormModified(false) touches Cancel and Save and also the Export button, which belongs to the
 * Application tab. Edits arrive through notifyFormChanged() and flip those three buttons. The tab
 * strip can later be emptied and refilled with pages that were built once and keep their contents.
 */
#include "gui/config/views/QConfigGeneral.h"

#include "gui/widgets/QGradientLines.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
namespace GeneralFrame
{

constexpr int kSaveProgressMinimum = 0;
constexpr int kSaveProgressMaximum = 100;

// Notifications come with every keystroke, so the widget is touched only when its state really has
// to change.
void setEnabledIfDifferent(QWidget *widget, bool enabled)
{
    if (widget->isEnabled() != enabled)
        widget->setEnabled(enabled);
}

} // namespace GeneralFrame
} // namespace

QConfigGeneral::QConfigGeneral(QWidget *parent) : QWidget(parent)
{
    m_startupPasswordChanged = false;
    m_preferencePasswordChanged = false;
    m_exitPasswordChanged = false;

    // This layout has no parent yet. setLayout() at the end installs it, and that call also gives
    // the parentless bottom-row buttons and progress bar this page as their parent.
    auto *mainLayout = new QVBoxLayout();
    mainLayout->setContentsMargins(0, 0, 0, 0);

    auto *title = new QLabel(this);
    title->setText(QStringLiteral("<b>") + tr("General") + QStringLiteral("</b>"));
    mainLayout->addWidget(title);
    mainLayout->addWidget(new QLineSeparator(this));

    auto *innerLayout = new QVBoxLayout();
    mainLayout->addLayout(innerLayout);
    m_tabWidget = new QTabWidget(this);
    innerLayout->addWidget(m_tabWidget, 1);

    // createApplicationTab() must run before setFormModified(), because it creates m_exportButton.
    // All builders need m_tabWidget to exist.
    createApplicationTab();
    createDisplayTab();
    createAudioTab();
    createDatabaseTab();
    createServiceTab();
    createHotKeysTab();
    createExpertModeTab();

    auto *bottomRow = new QGridLayout();
    bottomRow->setColumnStretch(0, 0);
    // Column 1 alone stretches, so Cancel and Save stay at the right edge even while the progress
    // bar in that column is hidden.
    bottomRow->setColumnStretch(1, 1);
    bottomRow->setColumnStretch(2, 0);
    bottomRow->setColumnStretch(3, 0);

    // The controller writes the mode button's text.
    m_modeButton = new QPushButton();
    bottomRow->addWidget(m_modeButton, 0, 0);

    m_saveProgressBar = new QProgressBar();
    m_saveProgressBar->setVisible(false);
    m_saveProgressBar->setTextVisible(true);
    m_saveProgressBar->setFormat(tr("Configuration saving..."));
    m_saveProgressBar->setRange(GeneralFrame::kSaveProgressMinimum, GeneralFrame::kSaveProgressMaximum);
    m_saveProgressBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bottomRow->addWidget(m_saveProgressBar, 0, 1);

    m_cancelButton =
        new QPushButton(QIconFallbackLoader::fromTheme(QStringLiteral("document-revert"), QIcon()), tr("Cancel"));
    bottomRow->addWidget(m_cancelButton, 0, 2);
    m_saveButton =
        new QPushButton(QIconFallbackLoader::fromTheme(QStringLiteral("document-save"), QIcon()), tr("Save"));
    bottomRow->addWidget(m_saveButton, 0, 3);
    innerLayout->addLayout(bottomRow);

    setFormModified(false);
    setLayout(mainLayout);
}

QConfigGeneral::~QConfigGeneral()
{
    // Neither mode shows the Database page; put it back among the tab widget's
    // pages so that it goes with them. A removed page stays below the tab
    // widget anyway, so this never makes it destroyed twice.
    if (m_tabWidget->indexOf(m_databasePage) < 0)
        m_tabWidget->addTab(m_databasePage, tr("Database"));
}

// Export works the opposite way to Cancel and Save: it is available only while the page has no
// pending edits.
void QConfigGeneral::setFormModified(bool modified)
{
    GeneralFrame::setEnabledIfDifferent(m_cancelButton, modified);
    GeneralFrame::setEnabledIfDifferent(m_saveButton, modified);
    GeneralFrame::setEnabledIfDifferent(m_exportButton, !modified);
}

// Writing a field from code can end here too, so a caller that loads values must call
// setFormModified(false) when it has finished.
void QConfigGeneral::notifyFormChanged()
{
    setFormModified(true);
}

// Removing a tab never deletes its page: the pages stay children of the tab widget.
void QConfigGeneral::clearTabs()
{
    // Removing tab 0 moves the others down, so index 0 is the next one until the count reaches
    // zero.
    while (m_tabWidget->count() > 0)
        m_tabWidget->removeTab(0);
}

// addTab() appends, so after clearTabs() the order of the add calls becomes the order of the tabs.
void QConfigGeneral::addApplicationTab()
{
    m_tabWidget->addTab(m_applicationPage, tr("Application"));
}

void QConfigGeneral::addDisplayTab()
{
    m_tabWidget->addTab(m_displayPage, tr("Display"));
}

void QConfigGeneral::addAudioTab()
{
    m_tabWidget->addTab(m_audioPage, tr("Audio"));
}

void QConfigGeneral::addServiceTab()
{
    m_tabWidget->addTab(m_servicePage, tr("Service"));
}

void QConfigGeneral::addHotKeysTab()
{
    m_tabWidget->addTab(m_hotKeysPage, tr("Hot keys"));
}

void QConfigGeneral::addExpertModeTab()
{
    m_tabWidget->addTab(m_expertModePage, tr("Expert mode"));
}

// Only the groups are hidden. Their fields keep their contents, and the password getters still
// read them.
void QConfigGeneral::setUserSessionMode(bool active)
{
    m_passwordGroup->setVisible(!active);
    m_configBackupGroup->setVisible(!active);
}
