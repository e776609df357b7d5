/*
 * Moves the general page's settings between a Preferences object and the widgets, in both
 * directions. A refresh clones the live preferences under their read lock, fills the fields from
 * the clone, rebuilds the hot-key and expert tables and then clears the modified marks; Cancel is
 * that same refresh. The way back writes the fields into a target the caller supplies, checks the
 * custom sound file and the hot keys, and lets an edited expert table replace the result. Two
 * members steer it: m_importedStartupItems outranks the start-up combo while an import is pending,
 * and m_expertModified decides whether the fields or the table win.
 */
#include "gui/config/QConfigGeneralController.h"

#include "app/paths/ProgramObjects.h"
#include "gui/config/views/QConfigGeneral.h"
#include "gui/models/QHotKeyModel.h"
#include "gui/models/QPreferenceModel.h"
#include "model/DeviceAction.h"
#include "model/Preferences.h"
#include "support/QApplicationStartup.h"
#include "support/QError.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>

// The preferences form: its fill from the preferences and its reading back.
// The save lives in QConfigGeneralSave.cpp.

namespace
{
namespace GeneralForm
{

// Tiny-mode grid modes whose count field is in use.
constexpr int kTinyModeFixedColumns = 1;
constexpr int kTinyModeFixedRows = 2;
constexpr int kSoundModeCustom = 1;
// readPasswordsFromForm walks this list, and getPasswordField needs a case for each kind in it: a
// kind it does not know is skipped without a message.
constexpr int kPasswordKinds[] = {Preferences::PasswordStartup, Preferences::PasswordPreference,
                                  Preferences::PasswordExit};

} // namespace GeneralForm
} // namespace

// The autostart entry is looked up under this name, so after a change of the text an entry
// registered under the former one would show as not registered.
QString QConfigGeneralController::startupRegistrationName()
{
    return QStringLiteral("talvenor-viewer");
}

// Forced Qt rendering is a state of the running program: the live object
// carries it, whatever object the form is filled from or read into.
bool QConfigGeneralController::isQtRenderingForced(const QSharedPointer<Preferences> &preferences)
{
    // Either flag is enough. The live object is asked as well because a clone or an imported set
    // need not carry the lock, and it may be null before preferences exist.
    const QSharedPointer<Preferences> live = getPreferences();
    return (live && live->isHwAccelModeLocked()) || (preferences && preferences->isHwAccelModeLocked());
}

void QConfigGeneralController::updateGeneralForm()
{
    if (!m_view)
        return;
    QSharedPointer<Preferences> preferences;
    // The read lock is held only for the clone. The fill then works on a private copy, so the
    // widgets are updated without blocking writers.
    if (const QSharedPointer<Preferences> live = getPreferences()) {
        live->lockForRead();
        preferences = live->clone();
        live->unlock();
    } else {
        preferences = Preferences::create();
    }
    fillFormFromPreferences(preferences);
    // A stored list without an item on the list shows none: a pick that
    // Cancel drops is not shown, nor stored by a later save. An import's item
    // waits for its devices, the page keeping its row meanwhile.
    if (m_importedStartupItems.isEmpty() && startupItemRow(preferences->getStartupItems()) < 0) {
        // The program clears the selection here, not the operator: the combo's signals are held
        // back so that nothing connected to them takes it for an edit.
        const QSignalBlocker quiet(m_view->startupViewItemCombo());
        m_view->startupViewItemCombo()->setCurrentIndex(-1);
    }
    updateSoundMode();
    fillHotKeyTable();
    fillExpertTable(preferences);
    m_view->setFormModified(false);
    // The check box follows the system's own registration, not a stored preference, so an entry
    // removed outside the program shows as unchecked.
    QApplicationStartup startup;
    startup.setName(startupRegistrationName());
    m_view->setRunAtSystemStartup(startup.isRegistered());
    // From here a save takes the values of the fields again; left set, the flag would make
    // readPreferencesFromForm put the table's content over them.
    m_expertModified = false;
}

void QConfigGeneralController::cancelGeneralForm()
{
    // No snapshot of the page is needed: unsaved edits live only in the widgets and tables, which
    // are filled again from the live preferences.
    updateGeneralForm();
}

// The table shows copies: what the operator edits reaches the program-wide
// list only through a save.
void QConfigGeneralController::fillHotKeyTable()
{
    if (!m_hotKeyModel)
        return;
    m_hotKeyModel->removeRows(0, m_hotKeyModel->rowCount());
    const QSharedPointer<DeviceActionList> actions = getDeviceActionList();
    if (!actions)
        return;
    for (const QSharedPointer<DeviceAction> &action : *actions) {
        // Only actions bound to no device are application hot keys; those of a device are left out
        // of the table.
        if (action && action->getDeviceId() == DeviceAction::NoDevice)
            m_hotKeyModel->appendHotKeyRow(new QHotKeyItem(action->clone()));
    }
}

void QConfigGeneralController::fillExpertTable(const QSharedPointer<Preferences> &preferences)
{
    if (!m_preferenceModel)
        return;
    m_preferenceModel->removeRows(0, m_preferenceModel->rowCount());
    if (!preferences)
        return;
    // Each row gets a Property of its own, so an edit in the table does not reach the preferences
    // the table was filled from.
    for (const auto &[key, value] : preferences->getProperties())
        m_preferenceModel->appendPropertyRow(new QPreferenceItem(QSharedPointer<Property>::create(key, value)));
}

// Takes no lock itself: the callers pass a private copy. The hot-key and expert tables are not
// touched, so a caller that needs them in step refills them separately.
void QConfigGeneralController::fillFormFromPreferences(const QSharedPointer<Preferences> &preferences)
{
    if (!m_view || !preferences)
        return;
    const Preferences &p = *preferences;
    QConfigGeneral *view = m_view;

    view->setStartupFullscreen(p.isStartupFullscreen());
    view->setStartupViewMode(p.getStartupItemsMode());
    const QMediaItemsIdentifier startupItems = p.getStartupItems();
    // An empty stored list leaves the combo's present row alone; updateGeneralForm clears it
    // afterwards when no import is pending.
    if (!startupItems.isEmpty())
        selectStartupItem(startupItems);
    view->setStartupSearchStartupMode(p.getSearchStartupMode());
    view->setStartupSearchMode(p.getSearchMode());
    view->setSingleInstance(p.isStartupSingleInstance());
    view->setStartupPassword(p.getPassword(Preferences::PasswordStartup));
    view->setPreferencePassword(p.getPassword(Preferences::PasswordPreference));
    view->setExitPassword(p.getPassword(Preferences::PasswordExit));
    view->setExportsDirectory(p.getExportsDirectory().path());
    view->setQuickAccessLink(p.getQuickAccessLink());

    view->setMainWindowInMultiView(p.isTimebarCommon());
    view->setInvertJoystickAxis(p.isJoystickAxisInverted());
    const int tinyMode = p.getModeMiniGridViewMode();
    view->setMiniGridViewMode(tinyMode);
    // One count field serves both fixed modes. With mode 2, 3 rows and 5 columns stored, it shows
    // 3; in a mode that is neither 1 nor 2 it shows 0.
    int tinyCount = 0;
    if (tinyMode == GeneralForm::kTinyModeFixedColumns)
        tinyCount = p.getModeMiniGridViewColumns();
    else if (tinyMode == GeneralForm::kTinyModeFixedRows)
        tinyCount = p.getModeMiniGridViewRows();
    view->setMiniGridViewCount(tinyCount);
    view->setDontRegenerateOverview(!p.isOverviewGenerateAlways());
    view->setAdaptStreamsToCellSize(p.isStreamProfileAdaptive());
    view->setStreamInformationFlags(p.getViewInfos());
    // While Qt rendering is forced, the stored acceleration mode is not put into the view, and
    // readPreferencesFromForm does not read it back, so the operator's choice outlasts the forced
    // state.
    if (isQtRenderingForced(preferences)) {
        view->setHardwareAccelerationForcedOff(true);
    } else {
        view->setHardwareAccelerationForcedOff(false);
        view->setHardwareAccelerationMode(p.getHwAccelMode());
    }
    view->setFisheyeRenderingMode(p.getFisheyeRenderingMode());

    view->setSoundAlertEnabled(p.isAlarmSoundEnabled());
    view->setSoundFileType(p.getAlarmSoundMode());
    view->setSoundFilePath(getSoundFilePath(p.getAlarmSoundMode(), p.getAlarmSoundFilename()));

    view->setServicePort(p.getServicePort());
    view->setVideoBackupEnabled(p.isScreencastActivated());
    view->setFtpHost(p.getScreencastFtpHostname());
    view->setFtpPort(p.getScreencastFtpPort());
    view->setFtpUser(p.getScreencastFtpUsername());
    view->setFtpPassword(p.getScreencastFtpPassword());
    view->setFtpPath(p.getScreencastFtpPath());
    view->setUserSessionActivated(p.isUserSessionActivated());
    view->setUserSessionProtocol(p.getUserSessionServerProtocol());
    view->setUserSessionHost(p.getUserSessionServerHost());
    view->setUserSessionPort(p.getUserSessionServerPort());
    view->setDatabaseHost(p.getDatabaseHostname());
    view->setDatabasePort(p.getDatabasePort());
    view->setDatabaseUser(p.getDatabaseUsername());
    view->setDatabasePassword(p.getDatabasePassword());
    view->setDatabaseName(p.getDatabaseName());
}

// Returns false for an unknown kind or without a view, and then leaves both outputs untouched.
// Either output pointer may be null when the caller does not need it.
bool QConfigGeneralController::getPasswordField(int kind, QString *text, bool *edited) const
{
    if (!m_view)
        return false;
    QString fieldText;
    bool fieldEdited = false;
    switch (kind) {
    case Preferences::PasswordStartup:
        fieldText = m_view->startupPassword();
        fieldEdited = m_view->isStartupPasswordChanged();
        break;
    case Preferences::PasswordPreference:
        fieldText = m_view->preferencePassword();
        fieldEdited = m_view->isPreferencePasswordChanged();
        break;
    case Preferences::PasswordExit:
        fieldText = m_view->exitPassword();
        fieldEdited = m_view->isExitPasswordChanged();
        break;
    default:
        return false;
    }
    if (text)
        *text = fieldText;
    if (edited)
        *edited = fieldEdited;
    return true;
}

// A field still showing the mask holds no typed password: typing a character
// and deleting it sets the edited flag but must not store the mask's digest.
void QConfigGeneralController::readPasswordsFromForm(const QSharedPointer<Preferences> &target) const
{
    // Three outcomes for each kind: an unedited field keeps the stored digest, an edited empty
    // field removes the password, and an edited text such as "abc" is stored as the SHA-1 digest
    // of its UTF-8 bytes, never as the text itself.
    for (const int kind : GeneralForm::kPasswordKinds) {
        QString text;
        bool edited = false;
        if (!getPasswordField(kind, &text, &edited))
            continue;
        if (!edited || text == QLatin1String(QConfigGeneral::kPasswordMask)) {
            // Kept as stored; a missing key is written as no password.
            if (target->getPassword(kind).isEmpty())
                target->setPasswordHash(QByteArray(), kind);
            continue;
        }
        if (text.isEmpty())
            target->setPasswordHash(QByteArray(), kind);
        else
            target->setPasswordHash(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1), kind);
    }
}

// An empty table, or none at all, counts as complete. A row whose first item is not a QHotKeyItem
// counts as incomplete, so it blocks the save instead of being dropped.
bool QConfigGeneralController::hotKeysComplete() const
{
    if (!m_hotKeyModel)
        return true;
    for (int row = 0; row < m_hotKeyModel->rowCount(); ++row) {
        auto *item = dynamic_cast<QHotKeyItem *>(m_hotKeyModel->item(row, 0));
        if (!item || !DeviceAction::isComplete(item->getDeviceAction()))
            return false;
    }
    return true;
}

// The target is written field by field before the checks, so after a false return it is partly
// changed and must be discarded; pass a copy, not the live object. A missing view or target gives
// false without an error text.
bool QConfigGeneralController::readPreferencesFromForm(const QSharedPointer<Preferences> &target, QError *error)
{
    if (!m_view || !target)
        return false;
    Preferences &p = *target;
    const QConfigGeneral *view = m_view;

    p.setViewInfos(view->streamInformationFlags());
    readPasswordsFromForm(target);
    p.setTimebarCommon(view->mainWindowInMultiView());
    p.setJoystickAxisInverted(view->isInvertJoystickAxis());
    const int tinyMode = view->miniGridViewMode();
    p.setModeMiniGridViewMode(tinyMode);
    const int tinyCount = view->miniGridViewCount();
    // The dimension not in use is reset to 0. Mode 1 with count 4 stores 4 columns and 0 rows;
    // mode 2 with count 4 stores 0 columns and 4 rows; a count below 1 stores 0 for both.
    const bool counted = tinyCount >= 1;
    p.setModeMiniGridViewColumns(counted && tinyMode == GeneralForm::kTinyModeFixedColumns ? tinyCount : 0);
    p.setModeMiniGridViewRows(counted && tinyMode == GeneralForm::kTinyModeFixedRows ? tinyCount : 0);
    p.setOverviewGenerateAlways(!view->isDontRegenerateOverview());
    p.setStreamProfileAdaptive(view->isAdaptStreamsToCellSize());

    p.setStartupSingleInstance(view->isSingleInstance());
    const int startupMode = view->startupViewMode();
    p.setStartupItemsMode(startupMode);
    // In the other modes the target keeps the items it already had. A pending import's items go
    // before the combo's, whose list still shows the devices of before the import.
    if (startupMode == StartupModeFixed)
        p.setStartupItems(m_importedStartupItems.isEmpty() ? getSelectedStartupItem() : m_importedStartupItems);
    const int searchStartupMode = view->startupSearchStartupMode();
    p.setSearchStartupMode(searchStartupMode);
    // The search mode follows the same rule: it is written only in the Fixed mode, otherwise the
    // target's value stays.
    if (searchStartupMode == StartupModeFixed)
        p.setSearchMode(view->startupSearchMode());
    p.setStartupFullscreen(view->isStartupFullscreen());

    if (!isQtRenderingForced(target))
        p.setHwAccelMode(view->hardwareAccelerationMode());
    p.setFisheyeRenderingMode(view->fisheyeRenderingMode());

    const QString exports = view->exportsDirectory();
    // An empty folder text stays empty: as a QDir it would name the working folder.
    if (exports.isEmpty())
        p.setValue(QStringLiteral("settings.exports.directory"), QString());
    else
        p.setExportsDirectory(QDir(exports));
    p.setQuickAccessLink(view->quickAccessLink());

    p.setAlarmSoundEnabled(view->isSoundAlertEnabled());
    const int soundMode = view->soundFileType();
    p.setAlarmSoundMode(soundMode);
    // Only the custom mode is checked for an existing file. The sound mode is already in the
    // target when this fails.
    if (soundMode == GeneralForm::kSoundModeCustom && !QFileInfo::exists(getSoundFilePath(soundMode, QString()))) {
        if (error)
            *error = tr("Error with the custom sound file, the file doesn't exist");
        return false;
    }
    p.setAlarmSoundFilename(m_soundFilePath);

    p.setDatabaseHostname(view->databaseHost());
    p.setDatabasePort(view->databasePort());
    p.setDatabaseUsername(view->databaseUser());
    p.setDatabasePassword(view->databasePassword());
    p.setDatabaseName(view->databaseName());
    p.setServicePort(view->servicePort());
    p.setScreencastActivated(view->isVideoBackupEnabled());
    p.setScreencastFtpHostname(view->ftpHost());
    p.setScreencastFtpPort(view->ftpPort());
    p.setScreencastFtpUsername(view->ftpUser());
    p.setScreencastFtpPassword(view->ftpPassword());
    p.setScreencastFtpPath(view->ftpPath());
    p.setUserSessionActivated(view->isUserSessionActivated());
    p.setUserSessionServerProtocol(view->userSessionProtocol());
    p.setUserSessionServerHost(view->userSessionHost());
    p.setUserSessionServerPort(view->userSessionPort());

    if (!hotKeysComplete()) {
        if (error)
            *error = tr("Error on hot keys: some values are incomplete or incorrect.");
        return false;
    }
    // An edited expert table holds every key: it replaces what the form wrote.
    if (m_expertModified) {
        // The replacement covers the whole map, passwords and start-up items included: a host
        // typed in its field is lost if the edited table holds another. The sound and hot-key
        // checks above still apply, and a null result leaves the target with no properties.
        const QSharedPointer<Preferences> expert = collectExpertPreferences();
        p.setProperties(expert ? expert->getProperties() : TkCore::Properties());
    }
    return true;
}
