#include "gui/config/QConfigGeneralController.h"

#include "gui/config/views/QConfigGeneral.h"
#include "gui/models/QPreferenceModel.h"
#include "model/Preferences.h"
#include "support/TkQtConversions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

// Standard and expert modes, and the expert table of raw preference keys.

namespace
{
namespace GeneralModes
{

constexpr int kStandardMode = 0;
constexpr int kExpertMode = 1;

// The interface profile that shows the elements; the others hide them.
constexpr int kCompleteProfile = 2;

// The interface elements a profile switches on or off, in the order they are set.
constexpr const char *kProfileKeys[] = {
    "settings.gui.exportationcreationsoptions.advancedoptions.visible",
    "settings.gui.searchmode.motiondetection.visible",
    "settings.gui.searchmode.heatmap.visible",
    "settings.gui.actions.digitalzoom.visible",
    "settings.gui.actions.title.visible",
    "settings.gui.menubar.visualization.fitwindow.visible",
    "settings.gui.menubar.visualization.keepaspectratio.visible",
};

} // namespace GeneralModes
} // namespace

void QConfigGeneralController::applyConfigMode(int mode)
{
    namespace M = GeneralModes;

    if (!m_view)
        return;
    m_view->clearTabs();
    if (mode == M::kStandardMode) {
        m_view->addApplicationTab();
        m_view->addDisplayTab();
        m_view->addAudioTab();
        m_view->setVideoBackupVisible(false);
        m_view->addServiceTab();
        m_view->addHotKeysTab();
        m_view->modeButton()->setText(tr("Expert mode"));
    } else if (mode == M::kExpertMode) {
        m_view->addExpertModeTab();
        m_view->modeButton()->setText(tr("Standard mode"));
    }
}

// Rows are read from their properties, never from the shown text: the proxy
// masks the stored secrets.
QSharedPointer<Preferences> QConfigGeneralController::collectExpertPreferences() const
{
    QSharedPointer<Preferences> preferences = Preferences::create();
    if (!m_preferenceModel)
        return preferences;
    for (int row = 0; row < m_preferenceModel->rowCount(); ++row) {
        auto *item = dynamic_cast<QPreferenceItem *>(m_preferenceModel->item(row, 0));
        if (!item || !item->getProperty())
            continue;
        const QSharedPointer<Property> &property = item->getProperty();
        preferences->setRawValue(property->getKey(), property->getValue());
    }
    return preferences;
}

void QConfigGeneralController::configModeButtonClicked()
{
    namespace M = GeneralModes;

    m_configMode = m_configMode == M::kStandardMode ? M::kExpertMode : M::kStandardMode;
    applyConfigMode(m_configMode);
}

void QConfigGeneralController::expertModeTreeViewClicked(const QModelIndex &)
{
    if (m_view)
        m_view->setExpertModeRemoveEnabled(true);
}

void QConfigGeneralController::expertModeTreeViewDataChanged(const QModelIndex &, const QModelIndex &)
{
    m_expertModified = true;
    if (m_view)
        m_view->notifyFormChanged();
}

void QConfigGeneralController::expertModeAddButtonClicked()
{
    if (!m_view || !m_preferenceModel)
        return;
    const QString key = m_view->expertModeNewKeyEdit()->text();
    if (key.isEmpty()) {
        showCriticalMessage(tr("Key field is empty."));
        return;
    }
    // An existing key is not looked for: it then has two rows, the later one counting.
    auto property = QSharedPointer<Property>::create(tkStringFromUtf8(key), TkCore::String(""));
    m_preferenceModel->appendPropertyRow(new QPreferenceItem(property));
    m_expertModified = true;
    m_view->notifyFormChanged();
}

void QConfigGeneralController::expertModeRemoveButtonClicked()
{
    if (!m_view || !m_preferenceModel)
        return;
    const QModelIndex index = m_preferenceProxy->mapToSource(m_view->expertModeView()->currentIndex());
    // Without a current row the row is -1: nothing goes.
    m_preferenceModel->removeRows(index.row(), 1, index.parent());
    if (m_preferenceModel->rowCount() == 0)
        m_view->setExpertModeRemoveEnabled(false);
    m_expertModified = true;
    m_view->notifyFormChanged();
}

void QConfigGeneralController::expertModeProfileApplyClicked()
{
    namespace M = GeneralModes;

    if (!m_view || !m_preferenceModel)
        return;
    const int profile = m_view->expertModeProfileCombo()->currentData().toInt();
    const QSharedPointer<Preferences> preferences = collectExpertPreferences();
    const QString value = profile == M::kCompleteProfile ? QStringLiteral("true") : QStringLiteral("false");
    for (const char *key : M::kProfileKeys)
        preferences->setValue(QString::fromLatin1(key), value);

    // The map gives one row per key, in key order.
    m_preferenceModel->removeRows(0, m_preferenceModel->rowCount());
    const TkCore::Properties &properties = preferences->getProperties();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        auto property = QSharedPointer<Property>::create(it->first, it->second);
        m_preferenceModel->appendPropertyRow(new QPreferenceItem(property));
    }
    m_expertModified = true;
    m_view->notifyFormChanged();
}
