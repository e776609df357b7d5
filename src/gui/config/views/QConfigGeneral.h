/*
 * Declares one widget whose methods are spread over several source files, one per tab plus the
 * frame. Values go straight into and out of the input widgets, and the only state kept beside them
 * is three flags telling whether a password field was edited. An edit travels from the widget's
 * change signal to a notify slot, which ends in setFormModified(true). Because setters write to
 * the same widgets, filling the page can raise the same signals, so setFormModified(false) belongs
 * at the end of a load.
 */
#pragma once
// The "General" page of the configuration dialog: the program-wide preferences
// in seven tabs above a row with the mode button, the save progress bar, Cancel
// and Save. The page holds no model data; its controller fills the fields and
// reads them back through the operations below and connects to its buttons.
// Each tab is built in its own source file (QConfigGeneral<Tab>.cpp).

#include <QString>
#include <QStringList>
#include <QWidget>

// Forward declarations are enough for the pointers used here. Code that calls into a returned
// button, list or view must include that Qt header itself.
class QAbstractItemDelegate;
class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QFileSelectorEntry;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeView;

// The pointers below are plain observers: Qt's parent-child tree owns the widgets, so neither this
// class nor a caller of the accessors may delete them. The page's methods use the pointers without
// null checks and rely on the constructor having built every tab.
class QConfigGeneral : public QWidget
{
    Q_OBJECT

public:
    // What a password setter shows for a stored, non-empty password.
    static constexpr const char *kPasswordMask = "********";

    // Builds all the tabs at once and leaves the form unmodified, so Cancel and Save start
    // disabled and Export starts enabled.
    explicit QConfigGeneral(QWidget *parent = nullptr);
    ~QConfigGeneral() override;

    // Frame.
    void setFormModified(bool modified);
    // Takes every page off the tab strip without destroying it. Follow it with the add methods for
    // the tabs that should show, in the order wanted.
    void clearTabs();
    void addApplicationTab();
    void addDisplayTab();
    void addAudioTab();
    void addServiceTab();
    void addHotKeysTab();
    void addExpertModeTab();
    // Hides the password and configuration backup groups of the Application tab when active, and
    // shows them otherwise. It does not choose which tabs are present.
    void setUserSessionMode(bool active);
    QPushButton *modeButton() const { return m_modeButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *saveButton() const { return m_saveButton; }
    // Hidden after construction, with a range of 0 to 100. Whoever runs the save has to show it,
    // advance it and hide it again.
    QProgressBar *saveProgressBar() const { return m_saveProgressBar; }

    // Application tab.
    void setRunAtSystemStartup(bool run);
    bool isRunAtSystemStartup() const;
    void setStartupFullscreen(bool fullscreen);
    bool isStartupFullscreen() const;
    // Takes 0 for none, 1 for the last view and 2 for a fixed one. Besides selecting the mode, it
    // shows, greys or hides the list of views next to it.
    void setStartupViewMode(int mode);
    int startupViewMode() const;
    // The page creates this list empty and leaves filling it to the caller. The first item added
    // to an empty combo box becomes current, which counts as a change and marks the form modified.
    QComboBox *startupViewItemCombo() const { return m_startupViewItemCombo; }
    // Chooses how the search mode is decided at start-up, with the same values 0, 1 and 2 as the
    // view mode. The search mode itself is set by setStartupSearchMode().
    void setStartupSearchStartupMode(int mode);
    int startupSearchStartupMode() const;
    // Expects a search mode number, not a row of the list. The two differ: mode 5 sits in row 3.
    void setStartupSearchMode(int mode);
    int startupSearchMode() const;
    void setSingleInstance(bool single);
    bool isSingleInstance() const;
    // Only whether the stored password is empty matters here, since its text is never put in the
    // field. The call also resets the matching changed flag.
    void setStartupPassword(const QString &stored);
    // Returns whatever the field holds, which may be the mask. With a stored password of "abc" and
    // no edit, this returns eight asterisks, so check isStartupPasswordChanged() before using the
    // result.
    QString startupPassword() const;
    // Becomes true on the first change of the text after the setter ran, and stays true even if
    // the user types the earlier text back.
    bool isStartupPasswordChanged() const { return m_startupPasswordChanged; }
    void setPreferencePassword(const QString &stored);
    QString preferencePassword() const;
    bool isPreferencePasswordChanged() const { return m_preferencePasswordChanged; }
    void setExitPassword(const QString &stored);
    QString exitPassword() const;
    bool isExitPasswordChanged() const { return m_exitPasswordChanged; }
    void setExportsDirectory(const QString &path);
    QString exportsDirectory() const;
    void setQuickAccessLink(const QString &link);
    QString quickAccessLink() const;
    // Its enabled state is driven by setFormModified(), so a caller that enables or disables it
    // directly is overruled by the next edit or reset.
    QPushButton *exportConfigurationButton() const { return m_exportButton; }
    QPushButton *importConfigurationButton() const { return m_importButton; }

    // Display tab.
    void setMainWindowInMultiView(bool included);
    bool mainWindowInMultiView() const;
    void setInvertJoystickAxis(bool inverted);
    bool isInvertJoystickAxis() const;
    void setMiniGridViewMode(int mode);
    int miniGridViewMode() const;
    void setMiniGridViewCount(int count);
    int miniGridViewCount() const;
    void setDontRegenerateOverview(bool dontRegenerate);
    bool isDontRegenerateOverview() const;
    void setAdaptStreamsToCellSize(bool adapt);
    bool isAdaptStreamsToCellSize() const;
    void setStreamInformationFlags(int mask);
    int streamInformationFlags() const;
    void setHardwareAccelerationMode(int mode);
    int hardwareAccelerationMode() const;
    void setHardwareAccelerationForcedOff(bool forced);
    void setFisheyeRenderingMode(int mode);
    int fisheyeRenderingMode() const;

    // Audio tab.
    void setSoundAlertEnabled(bool enabled);
    bool isSoundAlertEnabled() const;
    void setSoundFileType(int type);
    int soundFileType() const;
    QComboBox *soundFileTypeCombo() const { return m_soundFileTypeCombo; }
    QPushButton *soundImportButton() const { return m_soundImportButton; }
    QPushButton *soundTestButton() const { return m_soundTestButton; }
    // There is no getter to match, so the controller cannot read the path back from the page.
    void setSoundFilePath(const QString &path);

    // Database tab.
    void setDatabaseHost(const QString &host);
    QString databaseHost() const;
    void setDatabasePort(int port);
    int databasePort() const;
    void setDatabaseUser(const QString &user);
    QString databaseUser() const;
    void setDatabasePassword(const QString &password);
    QString databasePassword() const;
    void setDatabaseName(const QString &name);
    QString databaseName() const;
    void setDatabaseList(const QStringList &names);
    QPushButton *databaseRefreshButton() const { return m_databaseRefreshButton; }
    QPushButton *databaseTestButton() const { return m_databaseTestButton; }
    QPushButton *databaseUpgradeButton() const { return m_databaseUpgradeButton; }
    // Output only: the class offers no way to read the text back.
    void setDatabaseTestResult(const QString &result);

    // Service tab.
    void setServicePort(int port);
    int servicePort() const;
    void setVideoBackupEnabled(bool enabled);
    bool isVideoBackupEnabled() const;
    void setVideoBackupVisible(bool visible);
    void setFtpHost(const QString &host);
    QString ftpHost() const;
    void setFtpPort(int port);
    int ftpPort() const;
    void setFtpUser(const QString &user);
    QString ftpUser() const;
    void setFtpPassword(const QString &password);
    QString ftpPassword() const;
    void setFtpPath(const QString &path);
    QString ftpPath() const;
    QPushButton *ftpTestButton() const { return m_ftpTestButton; }
    void setUserSessionActivated(bool activated);
    bool isUserSessionActivated() const;
    void setUserSessionProtocol(int protocol);
    int userSessionProtocol() const;
    void setUserSessionHost(const QString &host);
    QString userSessionHost() const;
    void setUserSessionPort(int port);
    int userSessionPort() const;
    QPushButton *userSessionTestButton() const { return m_userSessionTestButton; }

    // Hot keys tab.
    void setupHotKeysView(QObject *eventFilter, bool hasJoystickColumn, QAbstractItemModel *model,
                          QAbstractItemDelegate *delegate);
    QTreeView *hotKeysView() const { return m_hotKeyView; }
    QPushButton *hotKeyAddButton() const { return m_hotKeyAddButton; }
    QPushButton *hotKeyRemoveButton() const { return m_hotKeyRemoveButton; }
    void setHotKeyRemoveEnabled(bool enabled);

    // Expert mode tab.
    void setupExpertModeView(QAbstractItemModel *model);
    QTreeView *expertModeView() const { return m_preferenceView; }
    QPushButton *expertModeAddButton() const { return m_preferenceAddButton; }
    QPushButton *expertModeRemoveButton() const { return m_preferenceRemoveButton; }
    // This button belongs to the Expert mode tab and is separate from Save in the bottom row.
    QPushButton *expertModeApplyButton() const { return m_applyButton; }
    QLineEdit *expertModeNewKeyEdit() const { return m_newKeyEdit; }
    QComboBox *expertModeProfileCombo() const { return m_profileCombo; }
    void setExpertModeRemoveEnabled(bool enabled);

public Q_SLOTS:
    // The three password slots each raise their own flag and then mark the form modified. They
    // react to text written by code as well as to typing, which is why the password setters clear
    // the flag last.
    void notifyStartupPasswordChanged();
    void notifyPreferencePasswordChanged();
    void notifyExitPasswordChanged();
    // Takes no argument, so change signals of any signature can be connected to it; Qt drops the
    // extra arguments.
    void notifyFormChanged();
    void miniStreamGridViewModeChanged(int index);
    // Receives the row of the mode list, not the item's data. It may be -1 when nothing is
    // selected.
    void changeStartupViewStartupMode(int index);
    void changeStartupSearchModeStartupMode(int index);

private:
    // The constructor calls each builder once, after m_tabWidget has been created.
    void createApplicationTab();
    void createDisplayTab();
    QGroupBox *createStreamInformationGroup();
    void createAudioTab();
    void createDatabaseTab();
    void createServiceTab();
    void createHotKeysTab();
    void createExpertModeTab();
    // Does not clear a changed flag, because it is not told which of the three fields it was
    // given. Each password setter does that itself.
    void setPasswordField(QLineEdit *field, const QString &stored);

    // Parent of the pages, including those that are off the strip at the moment, so they live as
    // long as it does.
    QTabWidget *m_tabWidget = nullptr;

    // Application tab.
    QWidget *m_applicationPage = nullptr;
    QCheckBox *m_fullscreenBox = nullptr;
    QCheckBox *m_singleInstanceBox = nullptr;
    QComboBox *m_startupViewModeCombo = nullptr;
    // Companion of m_startupViewModeCombo: the mode selected there decides whether this list is
    // hidden, greyed or usable.
    QComboBox *m_startupViewItemCombo = nullptr;
    QComboBox *m_searchStartupModeCombo = nullptr;
    // Companion of m_searchStartupModeCombo, under the same rule as the view list. Its items carry
    // mode numbers that do not match their rows.
    QComboBox *m_searchModeCombo = nullptr;
    QCheckBox *m_runAtStartupBox = nullptr;
    QGroupBox *m_passwordGroup = nullptr;
    // Tells a real edit from the mask. While it is false, the field's text must not be taken for a
    // password.
    bool m_startupPasswordChanged = false;
    QLineEdit *m_startupPasswordEdit = nullptr;
    bool m_preferencePasswordChanged = false;
    QLineEdit *m_preferencePasswordEdit = nullptr;
    bool m_exitPasswordChanged = false;
    QLineEdit *m_exitPasswordEdit = nullptr;
    QGroupBox *m_exportsGroup = nullptr;
    QFileSelectorEntry *m_exportsDirectoryEntry = nullptr;
    // Holds both the Export and Import buttons, so user session mode hides them together.
    QGroupBox *m_configBackupGroup = nullptr;
    // Used by setFormModified(), so it must exist before the first call to that method.
    QPushButton *m_exportButton = nullptr;
    QPushButton *m_importButton = nullptr;
    QLineEdit *m_quickAccessLinkEdit = nullptr;

    // Display tab.
    QWidget *m_displayPage = nullptr;
    QCheckBox *m_streamNameBox = nullptr;
    QCheckBox *m_deviceNameBox = nullptr;
    QCheckBox *m_dateBox = nullptr;
    QCheckBox *m_microsecondsBox = nullptr;
    QCheckBox *m_videoCodecBox = nullptr;
    QCheckBox *m_resolutionBox = nullptr;
    QCheckBox *m_frameRateBox = nullptr;
    QCheckBox *m_videoBitrateBox = nullptr;
    QCheckBox *m_audioCodecBox = nullptr;
    QCheckBox *m_audioBitrateBox = nullptr;
    QCheckBox *m_hardwareAccelerationBox = nullptr;
    QCheckBox *m_multiViewBox = nullptr;
    QCheckBox *m_joystickInversionBox = nullptr;
    QComboBox *m_tinyModeCombo = nullptr;
    QLineEdit *m_tinyModeCountEdit = nullptr;
    QComboBox *m_hardwareAccelerationCombo = nullptr;
    QComboBox *m_fisheyeRenderingCombo = nullptr;
    QCheckBox *m_overviewBox = nullptr;
    QCheckBox *m_adaptiveStreamsBox = nullptr;

    // Audio tab.
    QWidget *m_audioPage = nullptr;
    QCheckBox *m_soundAlertBox = nullptr;
    QComboBox *m_soundFileTypeCombo = nullptr;
    QPushButton *m_soundImportButton = nullptr;
    QPushButton *m_soundTestButton = nullptr;
    QLabel *m_soundFileLabel = nullptr;

    // Database tab.
    QWidget *m_databasePage = nullptr;
    // The Database page has no add method, so once clearTabs() has run these fields stay alive but
    // off screen. The destructor puts the page back.
    QLineEdit *m_databaseHostEdit = nullptr;
    QLineEdit *m_databasePortEdit = nullptr;
    QLineEdit *m_databaseUserEdit = nullptr;
    QLineEdit *m_databasePasswordEdit = nullptr;
    QComboBox *m_databaseNameCombo = nullptr;
    QPushButton *m_databaseRefreshButton = nullptr;
    QLabel *m_databaseTestResultLabel = nullptr;
    QPushButton *m_databaseTestButton = nullptr;
    QPushButton *m_databaseUpgradeButton = nullptr;

    // Service tab.
    QWidget *m_servicePage = nullptr;
    QFormLayout *m_serviceFormLayout = nullptr;
    QLineEdit *m_servicePortEdit = nullptr;
    QCheckBox *m_videoBackupBox = nullptr;
    QGroupBox *m_ftpGroup = nullptr;
    QLineEdit *m_ftpHostEdit = nullptr;
    QLineEdit *m_ftpPortEdit = nullptr;
    QLineEdit *m_ftpUserEdit = nullptr;
    QLineEdit *m_ftpPasswordEdit = nullptr;
    QLineEdit *m_ftpPathEdit = nullptr;
    QPushButton *m_ftpTestButton = nullptr;
    QGroupBox *m_userSessionGroup = nullptr;
    QCheckBox *m_userSessionActivationBox = nullptr;
    QComboBox *m_userSessionProtocolCombo = nullptr;
    QLineEdit *m_userSessionHostEdit = nullptr;
    QLineEdit *m_userSessionPortEdit = nullptr;
    QPushButton *m_userSessionTestButton = nullptr;

    // Hot keys tab.
    QWidget *m_hotKeysPage = nullptr;
    QTreeView *m_hotKeyView = nullptr;
    QPushButton *m_hotKeyAddButton = nullptr;
    QPushButton *m_hotKeyRemoveButton = nullptr;

    // Expert mode tab.
    QWidget *m_expertModePage = nullptr;
    QTreeView *m_preferenceView = nullptr;
    QLineEdit *m_newKeyEdit = nullptr;
    QPushButton *m_preferenceAddButton = nullptr;
    QPushButton *m_preferenceRemoveButton = nullptr;
    QComboBox *m_profileCombo = nullptr;
    QPushButton *m_applyButton = nullptr;

    // Bottom row.
    QPushButton *m_modeButton = nullptr;
    // Cancel and Save are always enabled and disabled together by setFormModified().
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QProgressBar *m_saveProgressBar = nullptr;
};
