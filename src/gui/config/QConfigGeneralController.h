#pragma once
// The controller of the general page of the configuration dialog: the
// application preferences and their save, the application hot keys and the
// capture of their key combinations, the alarm sound, the log database, the
// FTP backup and user-session tests, the expert table of raw preference keys,
// and the export and import of the whole configuration.

#include "gui/main/views/GUIEventFilterFunctions.h"
#include "gui/widgets/QKeySequenceDetector.h"
#include "model/QMediaItemsIdentifier.h"

#include <QModelIndex>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <functional>

class CycleStreamDeviceList;
class DatabaseConnectionParams;
class DatabaseController;
class DeviceActionList;
class MapImageList;
class MosaicMediaList;
class NamedDeviceList;
class Preferences;
class QAbstractItemDelegate;
class QApplicationActions;
class QApplicationGUIModels;
class QComboBox;
class QConfigDialogController;
class QConfigGeneral;
class QError;
class QHotKeyComboBoxDelegate;
class QHotKeyModel;
class QHotKeyProxyModel;
class QPreferenceModel;
class QPreferenceProxyModel;
class QStandardItemModel;
class ServiceInfosList;
class WindowGroupList;

class QConfigGeneralController : public QObject, public QKeySequenceDetectorHandler
{
    Q_OBJECT

public:
    explicit QConfigGeneralController(QConfigDialogController *owner);
    ~QConfigGeneralController() override;

    void setView(QConfigGeneral *view, QApplicationActions *actions, QApplicationGUIModels *models);

    QConfigDialogController *owner() const { return m_owner; }
    QConfigGeneral *view() const { return m_view; }

    // Hot-key capture (the detector's callbacks).
    bool keySequenceDetected(int key1, int key2, int key3, int key4, bool fromKeyboard,
                             const char *deviceIdentifier) override;
    void keySequenceRejected(bool invalidMixture) override;

    // Modes and the expert table.
    void applyConfigMode(int mode);
    QSharedPointer<Preferences> collectExpertPreferences() const;
    int configMode() const { return m_configMode; }
    bool isExpertModified() const { return m_expertModified; }

    // The form and its save.
    void fillFormFromPreferences(const QSharedPointer<Preferences> &preferences);
    bool readPreferencesFromForm(const QSharedPointer<Preferences> &target, QError *error);
    bool getPasswordField(int kind, QString *text, bool *edited) const;

    // Alarm sounds.
    QString getSoundFilePath(int mode, const QString &name);

    // The start-up item list.
    // The Fixed mode of "Startup view:" (the list's item) and of "Startup search mode:".
    static constexpr int StartupModeLastView = 1;
    static constexpr int StartupModeFixed = 2;
    // The list behind the start-up item combo, made empty at the first call.
    QStandardItemModel *startupItemModel();
    void fillStartupItemModel();
    QMediaItemsIdentifier getSelectedStartupItem() const;
    void selectStartupItem(const QMediaItemsIdentifier &identifier);
    // The row of the identifier's first item in the list; -1 when none.
    int startupItemRow(const QMediaItemsIdentifier &identifier) const;

    // The log database.
    void setLogsDatabaseParameters(DatabaseConnectionParams *parameters, bool withDatabaseName);

    // Export and import.
    // The sections of a read configuration file (a null section is not
    // imported) and what moves its map pictures into place.
    struct ImportedConfiguration {
        QSharedPointer<Preferences> preferences;
        QSharedPointer<ServiceInfosList> services;
        QSharedPointer<NamedDeviceList> devices;
        QSharedPointer<MosaicMediaList> mosaics;
        QSharedPointer<CycleStreamDeviceList> cycles;
        QSharedPointer<WindowGroupList> windowGroups;
        QSharedPointer<DeviceActionList> deviceActions;
        QSharedPointer<MapImageList> mapImages;
        std::function<bool()> commitMapImages;
    };
    // The import once the file is read: the two questions and what they choose.
    void importConfiguration(const ImportedConfiguration &configuration);
    // A step of the import's progress: its label, and its value (-1: unchanged).
    using ImportProgress = std::function<void(const QString &label, int value)>;
    // The import's database leg, in one transaction the caller began: the
    // seven kinds emptied, every imported object stored under its own id, each
    // imported map replacing the stored map of its id. The maps stored before
    // and not in the file are read back into keptMaps as the database now holds
    // them (their items on deleted objects are gone). False with the error text
    // at the first failure.
    static bool storeImportedConfiguration(DatabaseController &database, const ImportedConfiguration &configuration,
                                           const QSharedPointer<MapImageList> &keptMaps, const ImportProgress &progress,
                                           QString *error);

public Q_SLOTS:
    void updateGeneralForm();
    void configModeButtonClicked();
    void cancelGeneralForm();
    void saveGeneralForm();
    void updateDatabaseList();
    void testDatabase();
    void upgradeDatabase();
    void testFTPBackup();
    void exportConfig();
    void importConfig();
    void hotKeyTreeViewClicked(const QModelIndex &index);
    void addHotKey();
    void removeHotKey();
    void expertModeTreeViewClicked(const QModelIndex &index);
    void expertModeTreeViewDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void expertModeAddButtonClicked();
    void expertModeRemoveButtonClicked();
    void expertModeProfileApplyClicked();
    void importSoundFile();
    void testSoundFile();
    void updateSoundMode();
    void testUserSessionService();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Wiring and hot-key capture (QConfigGeneralController.cpp).
    // The start-up combo's item delegate, a child of the combo.
    QAbstractItemDelegate *makeStartupItemDelegate(QComboBox *combo);
    void connectPage();
    void startHotKeyCapture(const QModelIndex &proxyIndex);
    void endHotKeyCapture();
    // The page's critical message box (also for the other areas of the page).
    void showCriticalMessage(const QString &text);
    // Set while a capture of this page holds the program-wide hot keys off.
    DeviceActionsHold m_deviceActionsHold;

    // Modes and the expert table (QConfigGeneralModes.cpp).

    // The form and its save (QConfigGeneralForm.cpp, QConfigGeneralSave.cpp).
    // The autostart entry's name.
    static QString startupRegistrationName();
    static bool isQtRenderingForced(const QSharedPointer<Preferences> &preferences);
    void fillHotKeyTable();
    void fillExpertTable(const QSharedPointer<Preferences> &preferences);
    void readPasswordsFromForm(const QSharedPointer<Preferences> &target) const;
    bool hotKeysComplete() const;
    // Preferences and hot keys in one transaction; the program takes them only after the commit.
    bool storeGeneralForm(const QSharedPointer<Preferences> &preferences, bool userSession, QError *error);
    // The save of the page; false when it failed (its message shown). The
    // operator's Save records the view on screen when it saves "Last view";
    // an import keeps the file's.
    bool saveGeneralPage(bool recordShownView = false);
    bool applyStartupRegistration(QError *error);

    // Alarm sounds (QConfigGeneralSounds.cpp).
    bool copySoundFile(const QString &source, const QString &target);
    // The player of the "Test" button (a child of this object), kept while
    // the file, its modification time and its cipher stay the same.
    class IAlarmSound *m_alarmSound = nullptr;
    qint64 m_alarmSoundModified = 0;
    bool m_alarmSoundEnciphered = false;

    // Start-up items (QConfigGeneralStartupItems.cpp).

    // Log database, FTP and user-session tests (QConfigGeneralTests.cpp).
    class QProgressDialog *showConnectingProgress(const QString &label);
    static void closeConnectingProgress(class QProgressDialog *progress);
    void showTestError(const QError &error);
    void showTestSuccess(const QString &text);
    static QString databaseTestLabel(bool status, bool connected, const QString &version);

    // Export and import (QConfigGeneralExchange.cpp, QConfigGeneralImport.cpp).
    void showImportError(const QString &text);
    bool importPreferences(const QSharedPointer<Preferences> &imported);
    void selectImportedStartupItems(bool storeShown);
    void refillExpertTable(const QSharedPointer<Preferences> &preferences);
    bool importObjects(const ImportedConfiguration &configuration, QString *error);
    void installImportedObjects(const ImportedConfiguration &configuration, const QSharedPointer<MapImageList> &maps);

    QConfigGeneral *m_view = nullptr;
    QApplicationActions *m_actions = nullptr;
    QApplicationGUIModels *m_models = nullptr;
    QConfigDialogController *m_owner;
    QHotKeyModel *m_hotKeyModel = nullptr;
    QHotKeyProxyModel *m_hotKeyProxy = nullptr;
    QHotKeyComboBoxDelegate *m_hotKeyDelegate = nullptr;
    QPreferenceModel *m_preferenceModel = nullptr;
    QPreferenceProxyModel *m_preferenceProxy = nullptr;
    QStandardItemModel *m_startupItemModel = nullptr;
    // An imported file's start-up items until its devices are in (they come
    // after its preferences): stored as the file has them meanwhile.
    QMediaItemsIdentifier m_importedStartupItems;
    QKeySequenceDetector m_detector;
    int m_configMode = 0;
    bool m_expertModified = false;
    QString m_soundFilePath;
};
