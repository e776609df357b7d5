#include "app/Application.h"
#include "app/LanguageChoice.h"

#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/ModuleHttpConnector.h"
#include "acquisition/ThreadKeeper.h"
#include "acquisition/audio/AudioOutputThread.h"
#include "acquisition/audio/AudioTransmitController.h"
#include "acquisition/render/VideoOutputParams.h"
#include "app/SignalQuit.h"
#include "app/StartupLock.h"
#include "app/ThreadEnd.h"
#include "app/controller/ApplicationController.h"
#include "app/events/DatabaseEvents.h"
#include "app/events/ServiceEvents.h"
#include "app/events/StreamEvents.h"
#include "app/paths/AppIdentity.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ConfigurationDirectory.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramFlags.h"
#include "app/paths/ProgramObjects.h"
#include "app/registry/ModuleRegistry.h"
#include "app/services/UserSessionServiceController.h"
#include "app/texts/TsHelper.h"
#include "database/DatabaseApplication.h"
#include "devices/model/DeviceFactory.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "devices/server/ModelController.h"
#include "gui/main/QGUIEventFilter.h"
#include "gui/main/QJoystickManager.h"
#include "gui/main/QWindowMainController.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/GUIEventFilterFunctions.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QPasswordDialog.h"
#include "gui/main/views/QUserLoginDialog.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/models/GUIModelController.h"
#include "gui/models/QMediaStreamItem.h"
#include "gui/models/QRecordingExportItem.h"
#include "gui/models/QServiceInfosItem.h"
#include "gui/search/QServersViewController.h"
#include "gui/search/metadata/FileController.h"
#include "gui/widgets/icons/IconPictograms.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "media/modules/ModuleProperties.h"
#include "media/modules/ModulesController.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/Preferences.h"
#include "model/ServiceInfos.h"
#include "model/WindowGroup.h"
#include "records/RecordingExport.h"
#include "services/threads/CommandServiceThread.h"
#include "services/threads/DeviceManagerThread.h"
#include "services/threads/TaskThread.h"
#include "services/workers/FileAnalysis.h"
#include "support/ApplicationLog.h"
#include "support/QDirEx.h"
#include "support/QError.h"
#include "support/QEventHandOver.h"
#include "support/SecretSettings.h"
#include "support/TkQtConversions.h"
#include "toolkit/core/Properties.h"
#include "toolkit/system/GlobalMutex.h"
#include "toolkit/system/HttpSecurityPolicy.h"
#include "toolkit/system/SystemInfos.h"
#include "toolkit/system/Thread.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QSplashScreen>
#include <QStandardItem>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <climits>
#include <memory>

namespace
{

QString trMain(const char *text)
{
    return QCoreApplication::translate("Main", text);
}

struct CategoryRow {
    const char *text;
    const char *icon;
    int mask;
};

// The mask of "All" is the sum of the others.
const CategoryRow kCategories[] = {
    {QT_TRANSLATE_NOOP("Main", "All"), "emblem-all", 254},
    {QT_TRANSLATE_NOOP("Main", "Servers"), "site", 8},
    {QT_TRANSLATE_NOOP("Main", "Mosaics"), "emblem-mosaics", 2},
    {QT_TRANSLATE_NOOP("Main", "Cycles"), "emblem-cycles", 16},
    {QT_TRANSLATE_NOOP("Main", "Multi-views"), "emblem-multiscreen", 32},
    {QT_TRANSLATE_NOOP("Main", "Maps"), "emblem-maps", 128},
    {QT_TRANSLATE_NOOP("Main", "Devices"), "camera-web", 4},
    {QT_TRANSLATE_NOOP("Main", "Other sources"), "video-x-generic", 64},
};

// Creates the folder with its parents unless it exists.
bool ensureFolder(const QDir &folder)
{
    if (folder.exists())
        return true;
    return QDir().mkpath(folder.absolutePath());
}

// Text of the style sheet: its bytes up to the first NUL, as ASCII.
QString styleSheetText(const QByteArray &bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
}

} // namespace

namespace
{

// One run's state and its steps, in the order runApplication takes them. Each
// flag records a step the shutdown undoes; a failed step leaves modelsReady
// false and the later steps skip what needs it.
class ApplicationRun
{
public:
    ApplicationRun(QApplication &application, bool autostart, bool forceQtRendering, const ApplicationRunHooks &hooks)
        : application(application), autostart(autostart), forceQtRendering(forceQtRendering), hooks(hooks)
    {
    }

    void startSplashAndLog();
    void loadIconThemes();
    void logShippedFiles(const QStringList &themePaths);
    void loadStyleSheet();
    void installTranslations();
    void findConfigurationFolder();
    void createDataFolders();
    void registerModules();
    void openDatabase();
    void loadPreferencesAndModels();
    void takeModelsAndSingleInstance();
    void askLockPassword();
    void buildItemModels();
    void startAudio();
    void buildWindow();
    void startServiceThreads();
    void runMainLoop();
    void reportFailure();
    void shutDown();
    void releaseRunObjects();

private:
    QApplication &application;
    const bool autostart;
    const bool forceQtRendering;
    const ApplicationRunHooks &hooks;

    QError error;
    bool foldersOk = false;
    bool foldersStopped = false;
    bool modulesRegistered = false;
    bool databaseInitialised = false;
    bool databaseOk = false;
    bool modelsReady = false;
    bool userAborted = false;
    bool sessionActive = false;
    bool singleInstanceHeld = false;
    QDir configurationFolder;
    StartupLock startupLock;

    std::unique_ptr<QSplashScreen> splash;
    std::unique_ptr<QFile> styleFile;
    std::unique_ptr<QTranslator> toolkitTranslator;
    std::unique_ptr<QTranslator> programTranslator;
    std::unique_ptr<ConfigurationDirectory> locator;
    TkCore::Properties moduleProperties;
    std::unique_ptr<DatabaseApplication> database;

    // Model references held by the run.
    QSharedPointer<Preferences> preferences;
    QSharedPointer<ServiceInfosList> services;
    QSharedPointer<NamedDeviceList> devices;
    QSharedPointer<NamedProgramDeviceList> programs;
    QSharedPointer<MosaicMediaList> mosaics;
    QSharedPointer<CycleStreamDeviceList> cycles;
    QSharedPointer<WindowGroupList> windowGroups;
    QSharedPointer<MapImageList> maps;
    QSharedPointer<RecordingExportList> exports;
    QSharedPointer<RecordingExportList> downloads;

    std::unique_ptr<QApplicationGUIModels> models;
    QAudioTransmitController *transmit = nullptr;
    QSharedPointer<AudioOutputThread> audioOutput;
    bool audioStarted = false;
    AcquisitionThreadPool *pool = nullptr;
    std::unique_ptr<QGUIEventFilter> eventFilter;
    QWindowMain *window = nullptr;
    bool guiBuilt = false;

    QSharedPointer<TaskThread> fastTask;
    QSharedPointer<TaskThread> longTask;
    QSharedPointer<DeviceManagerThread> deviceManager;
    QSharedPointer<CommandServiceThread> commandService;
    bool fastStarted = false;
    bool longStarted = false;
    bool deviceManagerStarted = false;
    bool commandServiceStarted = false;

    std::unique_ptr<QTimer> purgeTimer;
    bool timerStarted = false;
    ApplicationRunView view;
};

// 1. Splash and early logging.
void ApplicationRun::startSplashAndLog()
{
    splash = std::make_unique<QSplashScreen>(QPixmap(QString::fromLatin1(ApplicationConstants::SplashPicture)));
    splash->show();
    QCoreApplication::processEvents();
    installConsoleLogging();
    qDebug("[Main] Starting application");
    ModuleHttpConnector::install(&application);
}

// 2. Icon themes.
void ApplicationRun::loadIconThemes()
{
    QStringList themePaths = QIcon::themeSearchPaths();
    // The desktop's icon folders, which a platform without a desktop (offscreen)
    // leaves out: the fallback theme's pictograms come from a theme there.
    themePaths << QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                            QString::fromLatin1(TvIcons::kDataIconFolder),
                                            QStandardPaths::LocateDirectory);
    themePaths << QStringLiteral("./icons_themes")
               << QCoreApplication::applicationDirPath() + QStringLiteral("/icons_themes");
    themePaths.removeDuplicates();
    QIcon::setThemeSearchPaths(themePaths);
    qDebug("[Main] Theme paths: %s", qPrintable(themePaths.join(QLatin1Char(';'))));
    // A restart reads the theme again: its entries must not pile up.
    if (QIconFallbackLoader *loader = QIconFallbackLoader::instance())
        loader->clear();
    QIconThemeFallback::instance()->setThemeName(QString::fromLatin1(ApplicationConstants::FallbackIconTheme));
    logShippedFiles(themePaths);
}

// Where the files that ship beside the program were found: an installed program and a built one look in
// different places.
void ApplicationRun::logShippedFiles(const QStringList &themePaths)
{
    const QString fallback = QString::fromLatin1(ApplicationConstants::FallbackIconTheme);
    QString themeFolder;
    for (const QString &path : themePaths) {
        const QDir folder(QDir(path).filePath(fallback));
        if (QFileInfo(folder.filePath(QStringLiteral("index.theme"))).isFile()) {
            themeFolder = folder.absolutePath();
            break;
        }
    }
    const auto found = [](const QString &path) {
        if (path.isEmpty())
            return QStringLiteral("not found");
        return QFileInfo::exists(path) ? path : path + QStringLiteral(" (missing)");
    };
    qDebug("[Main] Fallback icon theme: %s", qUtf8Printable(found(themeFolder)));
    qDebug("[Main] Overlay font: %s", qUtf8Printable(found(QString::fromLocal8Bit(getFontFilePath()))));
    qDebug("[Main] Alarm sound: %s", qUtf8Printable(found(getDefaultAlarmSoundFilePath())));
}

// 3. Style sheet, and 4. the themes in use.
void ApplicationRun::loadStyleSheet()
{
    styleFile = std::make_unique<QFile>(QString::fromLatin1(ApplicationConstants::StyleSheet));
    if (styleFile->open(QIODevice::ReadOnly)) {
        application.setStyleSheet(styleSheetText(styleFile->readAll()));
        styleFile->close();
    }
    qDebug("[Main] Using theme: %s, fallback theme: %s", qPrintable(QIcon::themeName()),
           qPrintable(QIconThemeFallback::instance()->themeName()));
}

// 5. Translations, and 6. the thread count.
void ApplicationRun::installTranslations()
{
    const QString programFolder = QStringLiteral(":/ts/");
    const LanguageChoice::Choice choice =
        LanguageChoice::choose(QLocale::system().uiLanguages(), LanguageChoice::cataloguesIn(programFolder));
    const QString language = choice.language;
    // Dates and numbers in the language shown, whatever the time and number locales say; before any widget.
    QLocale::setDefault(choice.locale);
    // Qt's catalogues of the same language: its English ones for English (their plural forms).
    const QLocale toolkitLocale = language == QLatin1String(LanguageChoice::SourceLanguage)
                                      ? QLocale(QLocale::English, QLocale::UnitedStates)
                                      : choice.locale;
    toolkitTranslator = std::make_unique<QTranslator>();
    const QString ownQtFolder = getTranslationsDirectory().filePath(QStringLiteral("translations"));
    bool qtLoaded = toolkitTranslator->load(toolkitLocale, QStringLiteral("qt"), QStringLiteral("_"), ownQtFolder);
    qtLoaded =
        toolkitTranslator->load(toolkitLocale, QStringLiteral("qtbase"), QStringLiteral("_"), ownQtFolder) || qtLoaded;
    if (!qtLoaded) {
        // The program's folder carries no catalogue of Qt's own: Qt's installed ones.
        const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!toolkitTranslator->load(toolkitLocale, QStringLiteral("qtbase"), QStringLiteral("_"), qtFolder) &&
            !toolkitTranslator->load(toolkitLocale, QStringLiteral("qt"), QStringLiteral("_"), qtFolder))
            qDebug("[Main] No toolkit catalogue for %s", qPrintable(language));
    }
    QCoreApplication::installTranslator(toolkitTranslator.get());
    qDebug("[Main] Current language is %s (%s)", qPrintable(language), qPrintable(choice.locale.name()));
    programTranslator = std::make_unique<QTranslator>();
    // English's holds only the plural forms of the texts with a count ("1 image saved."): its other texts are
    // the sources' own.
    if (!programTranslator->load(language, programFolder))
        qDebug("[Main] No program catalogue for %s", qPrintable(language));
    QCoreApplication::installTranslator(programTranslator.get());

    qDebug("[Main] System ideal thread count is %d", QThread::idealThreadCount());
}

// 7. Configuration folder, its secrets file and the start-up lock.
void ApplicationRun::findConfigurationFolder()
{
    locator = std::make_unique<ConfigurationDirectory>();
    const QDir besideProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/config"));
    bool configurationKnown = false;
    if (besideProgram.exists()) {
        configurationFolder = besideProgram;
        configurationKnown = true;
    } else {
        configurationKnown = locator->init(configurationFolder);
    }
    // Something other than a folder in its place (a plain file, a link to one) stops the start naming it:
    // every data folder below would fail with no word of why.
    const QFileInfo configurationEntry(configurationFolder.absolutePath());
    if (configurationKnown && configurationEntry.exists() && !configurationEntry.isDir()) {
        qCritical("[Main] The configuration folder is not a folder: %s",
                  qUtf8Printable(configurationEntry.absoluteFilePath()));
        error = trMain(QT_TRANSLATE_NOOP("Main", "Cannot initialize a user directory: %0 is not a folder."))
                    .replace(QStringLiteral("%0"), configurationEntry.absoluteFilePath());
        configurationKnown = false;
        foldersStopped = true;
    }
    if (configurationKnown) {
        foldersOk = true;
        initApplicationDirectories(configurationFolder);
        // Before anything reads a stored password or key.
        SecretSettings::setFileName(
            configurationFolder.filePath(QString::fromLatin1(ApplicationConstants::SecretsFileName)));
        startupLock.acquire(configurationFolder.absolutePath(), hooks.startupLockWait);
    } else if (!foldersStopped) {
        error = trMain(QT_TRANSLATE_NOOP("Main", "Cannot initialize a user directory."));
        foldersStopped = true;
    }
}

// 8. Data folders, with the file log in the first.
void ApplicationRun::createDataFolders()
{
    if (!foldersStopped) {
        if (!ensureFolder(getLogsDirectory())) {
            qCritical("[Main] Cannot create log directory");
            foldersStopped = true;
        } else {
            installFileLogging(getLogsDirectory().absolutePath());
        }
    }
    if (!foldersStopped && !ensureFolder(getSearchEventHistoriesDirectory())) {
        qCritical("[Main] Cannot create search event histories directory");
        foldersStopped = true;
    }
    if (!foldersStopped && !ensureFolder(getOverviewDirectory())) {
        error = trMain(QT_TRANSLATE_NOOP("Main", "Cannot create overview directory."));
        qCritical("[Main] Cannot create overview directory");
        foldersStopped = true;
    }
    if (!foldersStopped && !ensureFolder(getCacheDirectory())) {
        qCritical("[Main] Cannot create cache directory");
        foldersOk = false;
    }
    if (!foldersStopped) {
        const QDir mapCache = getMapCacheDirectory();
        if (!mapCache.exists()) {
            if (!QDir().mkpath(mapCache.absolutePath())) {
                qCritical("[Main] Cannot create map cache directory");
                foldersStopped = true;
            } else {
                foldersOk = true;
            }
        } else if (!foldersOk) {
            foldersStopped = true;
        }
    }
    if (!foldersStopped) {
        const QDir httpCache = getHttpCacheDirectory();
        // Never follows links: a link inside points at files that are not ours.
        if (httpCache.exists() && !QDirEx::removeDirectory(httpCache.absolutePath())) {
            foldersStopped = true;
        } else if (!QDir().mkpath(httpCache.absolutePath())) {
            qCritical("[Main] Cannot create http cache directory");
            foldersStopped = true;
        }
    }
}

// 9. Media modules.
void ApplicationRun::registerModules()
{
    if (foldersStopped)
        return;
    TkSystemInfo::SystemInfos::instance()->update(TkSystemInfo::CategoryProcessor, false);
    qDebug("[Main] Initializing module list");
    // A platform without windows of its own (offscreen, minimal) has nothing
    // the native output could show in: the cells take the Qt output, and its
    // failed load is not reported.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        moduleProperties.setString(ModuleProperties::DirectDrawDisable, "true");
    if (ModuleRegistry::registerAllModules(ModulesController::instance(), moduleProperties)) {
        modulesRegistered = true;
        // Area searches over streams played from files read them through these modules.
        FileAnalysis::setAnalyzer(&FileController::analyzeFile);
    } else {
        error = trMain(QT_TRANSLATE_NOOP("Main", "Cannot initialize modules."));
        qCritical("[Main] Cannot load modules");
    }
}

// 10. Local database, and 11. the device factory, in every run.
void ApplicationRun::openDatabase()
{
    database = std::make_unique<DatabaseApplication>();
    if (modulesRegistered) {
        qDebug("[Main] Initializing database");
        databaseInitialised = true;
        database->setDataDirectory(configurationFolder);
        databaseOk = database->init();
        if (!databaseOk)
            qCritical("[Main] Cannot initialize local database");
    }
    TkDevice::registerDeviceClasses();
    TkDevice::DeviceFactory::initialize(TkDevice::DeviceFactory::instance());
}

// 12, 13. Preferences and model lists: the local ones, or a user session's after its login.
void ApplicationRun::loadPreferencesAndModels()
{
    if (!databaseOk)
        return;
    modelsReady = ApplicationController::loadPreferencesFromDatabase(locator.get());
    if (!modelsReady)
        return;
    const QSharedPointer<Preferences> local = getPreferences();
    // The login below reaches the session server through the keys and
    // allowances of the local preferences; step 14 installs those of the
    // preferences in force (the user's after a login) again.
    ApplicationController::setPolicySaveRequest([] {
        // Saved as every other preference change: through the fast task thread.
        const QSharedPointer<TaskThread> fast = getFastTaskThread();
        if (fast)
            postHandedOverEvent(fast.data(), new QDatabasePreferencesEvent(0));
    });
    ApplicationController::installPolicyEntries(local);
    if (!local->isUserSessionActivated()) {
        modelsReady = ApplicationController::loadModelsFromDatabase(locator.get());
        return;
    }
    auto *controller = new QUserLoginDialogController(new QUserLoginDialog(nullptr));
    controller->setProtocol(local->getUserSessionServerProtocol());
    controller->setHost(local->getUserSessionServerHost());
    controller->setPort(local->getUserSessionServerPort());
    controller->setConfigurationAccess(ApplicationController::userSessionConfigurationAccess());
    controller->exec();
    if (controller->isAborted()) {
        qDebug("[Main] Abort application loading");
        userAborted = true;
        modelsReady = false;
    } else if (controller->isUserSession()) {
        setUserSessionActive(true);
        setUserSessionServiceController(controller->getServiceController());
        sessionActive = true;
    } else {
        modelsReady = ApplicationController::loadModelsFromDatabase(locator.get());
    }
    delete controller;
}

// 14. The run's model references, the preferences in force, and the single instance.
void ApplicationRun::takeModelsAndSingleInstance()
{
    if (modelsReady) {
        preferences = getPreferences();
        services = getServiceInfosList();
        devices = getNamedDeviceList();
        programs = getNamedProgramDeviceList();
        mosaics = getMosaicMediaList();
        cycles = getCycleStreamDeviceList();
        windowGroups = getWindowGroupList();
        maps = getMapImageList();
        exports = getRecordingExportList();
        downloads = getRecordingExportDownloadList();

        ApplicationController::installPolicyEntries(preferences);
        ApplicationController::applyRenderingPreferences(preferences, forceQtRendering);
        ModelController::setSupportedFormats(getAllowedVideoInputFormats(), getAllowedAudioInputFormats());

        if (preferences && preferences->isStartupSingleInstance()) {
            if (!TkSystemInfo::acquireGlobalMutex(AppIdentity::ApplicationIdentifier)) {
                error = trMain(QT_TRANSLATE_NOOP("Main", "Application is already running"));
                modelsReady = false;
            } else {
                singleInstanceHeld = true;
            }
        }
    }
    // The migrations are done and the single instance settled.
    startupLock.release();
}

// 15. Lock password, and 16. the quick-access link: only stored, never contacted.
void ApplicationRun::askLockPassword()
{
    if (!modelsReady)
        return;
    if (preferences->hasPassword(1)) {
        auto dialog = std::make_unique<QPasswordDialog>(nullptr);
        dialog->setPasswordHash(preferences->getPasswordHash(1), QCryptographicHash::Sha1);
        if (dialog->exec() != QDialog::Accepted) {
            qDebug("[Main] Abort application loading");
            userAborted = true;
            modelsReady = false;
        }
    }
    if (preferences->getQuickAccessLink().isEmpty())
        preferences->setQuickAccessLink(QStringLiteral("http://") +
                                        QString::fromLatin1(AppIdentity::OrganizationDomain));
}

// Second half. 1. to 3. Shared item models: categories, media, exports and services.
void ApplicationRun::buildItemModels()
{
    models = std::make_unique<QApplicationGUIModels>();
    for (const CategoryRow &row : kCategories) {
        auto *item = new QStandardItem(trMain(row.text));
        item->setData(QIconFallbackLoader::icon(QString::fromLatin1(row.icon), QIcon()), Qt::DecorationRole);
        item->setData(row.mask, ApplicationConstants::CategoryMaskRole);
        item->setEditable(false);
        models->getCategoryModel()->appendRow(item);
    }
    if (modelsReady) {
        QStandardItemModel *media = models->getMediaModel();
        media->appendRow(new QMediaStreamItem(trMain(QT_TRANSLATE_NOOP("Main", "My Computer"))));
        qDebug("[Main] Loading media item in model");
        GUIModelController::appendMapImages(media, maps);
        GUIModelController::appendWindowGroups(media, windowGroups);
        GUIModelController::appendCycles(media, cycles);
        GUIModelController::appendMosaics(media, mosaics);
        GUIModelController::appendNamedDevices(media, devices);
        qDebug("[Main] Number of stream media is %d", media->rowCount());

        qDebug("[Main] Loading recording export item in model");
        if (exports) {
            for (const QSharedPointer<RecordingExport> &recordingExport : std::as_const(*exports)) {
                auto *item = new QRecordingExportItem(recordingExport, true);
                item->setEditable(false);
                models->getRecordingExportModel()->appendRow(item);
            }
        }
        qDebug("[Main] Number of recording export is %d", models->getRecordingExportModel()->rowCount());

        qDebug("[Main] Loading service infos item in model");
        if (services) {
            for (const QSharedPointer<ServiceInfos> &service : std::as_const(*services)) {
                auto *item = new QServiceInfosItem(service);
                item->setEditable(false);
                models->getServiceInfosModel()->appendRow(item);
            }
        }
        qDebug("[Main] Number of services is %d", models->getServiceInfosModel()->rowCount());
    }
    models->getMediaModel()->sort(0, Qt::AscendingOrder);
}

// 4. Audio transmission, and 5. audio output.
void ApplicationRun::startAudio()
{
    transmit = new QAudioTransmitController();
    QAudioTransmitController::setInstance(transmit);
    transmit->startInputThread();
    if (modelsReady) {
        qDebug("[Main] Starting audio output thread");
        audioOutput.reset(new AudioOutputThread());
        setAudioOutputThread(audioOutput);
        audioOutput->start(QThread::InheritPriority);
        audioStarted = true;
    }
}

// 6. Main window.
void ApplicationRun::buildWindow()
{
    pool = AcquisitionThreadPool::instance();
    pool->lock(QStringLiteral("Main"));
    if (modelsReady)
        setVideoOutputFlags(3);
    eventFilter = std::make_unique<QGUIEventFilter>();
    // A run ended while a hot key was being recorded must not leave the next one deaf.
    setDeviceActionsEnabled(true);
    if (modelsReady) {
        qDebug("[Main] Initializing GUI");
        window = new QWindowMain(models.get(), QString::fromLatin1(AppIdentity::ApplicationIdentifier), sessionActive,
                                 nullptr);
        QApplicationGUIControllers::init(window, models.get());
        application.installEventFilter(eventFilter.get());
        eventFilter->setWindowMain(window);
        guiBuilt = true;
    }
    pool->unlock(QStringLiteral("Main"));
}

// 7. Window and service threads.
void ApplicationRun::startServiceThreads()
{
    if (!modelsReady)
        return;
    if (window) {
        window->resize(ApplicationConstants::DefaultWindowWidth, ApplicationConstants::DefaultWindowHeight);
        window->showMaximized();
        splash->finish(window);
        QApplicationGUIManagers::init(window, models->getSearchResultsModel());
        if (QJoystickManager *joystick = QApplicationGUIManagers::getJoystickManager())
            joystick->setHandler(eventFilter.get());
    }
    fastTask.reset(new TaskThread());
    setFastTaskThread(fastTask);
    fastTask->start(QThread::LowPriority);
    fastStarted = true;

    longTask.reset(new TaskThread());
    setLongTaskThread(longTask);
    if (QServersViewController *servers = QApplicationGUIControllers::getServersViewController())
        servers->connectTaskThread();
    longTask->start(QThread::LowPriority);
    longStarted = true;
    if (downloads) {
        QList<QSharedPointer<RecordingExport>> pending;
        {
            QMutexLocker locker(getRecordingExportDownloadListMutex());
            pending = *downloads;
        }
        for (const QSharedPointer<RecordingExport> &recordingExport : std::as_const(pending))
            postHandedOverEvent(longTask.data(), new QDownloadRecordingExportEvent(recordingExport));
    }

    deviceManager.reset(new DeviceManagerThread());
    setDeviceManagerThread(deviceManager);
    deviceManager->start(QThread::LowPriority);
    deviceManagerStarted = true;

    commandService.reset(new CommandServiceThread());
    setCommandServiceThread(commandService);
    commandService->start(QThread::LowPriority);
    commandServiceStarted = true;
}

// 8. Purge timer, start-up items and the main loop.
void ApplicationRun::runMainLoop()
{
    purgeTimer = std::make_unique<QTimer>();
    view.application = &application;
    view.models = models.get();
    view.window = window;
    view.eventFilter = eventFilter.get();
    view.purgeTimer = purgeTimer.get();
    if (modelsReady) {
        purgeTimer->setInterval(LogPurgeIntervalMsecs);
        if (QWindowMainController *controller = QApplicationGUIControllers::getWindowMainController())
            QObject::connect(purgeTimer.get(), &QTimer::timeout, controller, &QWindowMainController::doPurgeLog);
        purgeTimer->start();

        const QMediaItemsIdentifier startupItems = preferences->getStartupItems();
        if (preferences->getStartupItemsMode() != 0 && autostart && !startupItems.isEmpty()) {
            QCoreApplication::postEvent(&application, new QStreamPlayEvent(startupItems), INT_MIN);
            if (preferences->isStartupFullscreen())
                QCoreApplication::postEvent(&application, new QStreamStartupFullscreenEvent(), INT_MIN);
        }
        timerStarted = true;

        if (window) {
            view.modelsReady = true;
            view.sessionActive = sessionActive;
            if (hooks.mainLoopStarting)
                hooks.mainLoopStarting(view);
            qDebug("[Main] Starting the main loop");
            // A quit signal that came before the loop existed ends the run at once.
            if (!SignalQuit::requested())
                application.exec();
            qDebug("[Main] Exiting the main loop");
        }
    }

    view.modelsReady = modelsReady;
    view.userAborted = userAborted;
    view.errorText = error.message();
    if (hooks.beforeShutdown)
        hooks.beforeShutdown(view);
}

// 9. Failure message.
void ApplicationRun::reportFailure()
{
    if (!modelsReady && !userAborted && !SignalQuit::requested()) {
        QMessageBox box(QMessageBox::Critical, TsHelper::getErrorDialogTitle(), error.message(), QMessageBox::Ok);
        box.exec();
    }
}

// 10. Shutdown: what ran is undone, threads first.
void ApplicationRun::shutDown()
{
    if (timerStarted)
        purgeTimer->stop();
    if (commandServiceStarted) {
        qDebug("[Main] Waiting end of command service thread");
        commandService->exit(-1);
        // A thread that outlived its wait: the keeper's reference must be the last one.
        if (!ThreadEnd::endThread(commandService, "command service thread"))
            setCommandServiceThread({});
    }
    if (longStarted) {
        qDebug("[Main] Waiting end of long task thread");
        longTask->exit(-1);
        if (!ThreadEnd::endThread(longTask, "long task thread"))
            setLongTaskThread({});
    }
    if (fastStarted) {
        qDebug("[Main] Waiting end of fast task thread");
        fastTask->exit(-1);
        if (!ThreadEnd::endThread(fastTask, "fast task thread"))
            setFastTaskThread({});
    }
    if (deviceManagerStarted) {
        qDebug("[Main] Waiting end of device manager thread");
        deviceManager->exit(-1);
        if (!ThreadEnd::endThread(deviceManager, "device manager thread"))
            setDeviceManagerThread({});
    }
    if (guiBuilt) {
        qDebug("[Main] Waiting end of acquisitions thread pool");
        if (QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager())
            manager->stopAllGrids();
        pool->lock(QStringLiteral("Main"));
        pool->stopAll();
        pool->clear();
        pool->unlock(QStringLiteral("Main"));
    }
    if (audioStarted) {
        qDebug("[Main] Waiting end of the audio output thread");
        audioOutput->exit(-1);
        if (!ThreadEnd::endThread(audioOutput, "audio output thread"))
            setAudioOutputThread({});
    }
    transmit->stop();
    transmit->dispose();
    QAudioTransmitController::setInstance(nullptr);
    delete transmit;
    transmit = nullptr;
    application.removeEventFilter(eventFilter.get());
    QApplicationGUIManagers::dispose();
    QApplicationGUIControllers::dispose();
    delete window;
    window = nullptr;
    if (modulesRegistered) {
        qDebug("[Main] Disposing module list");
        ModulesController::instance()->disposeModules();
    }
    if (singleInstanceHeld)
        TkSystemInfo::releaseGlobalMutex();
    if (programs)
        programs->clear();
    models->clear();
    ApplicationController::releaseModels();
    TkDevice::DeviceFactory::dispose(TkDevice::DeviceFactory::instance());
    if (databaseInitialised) {
        qDebug("[Main] Disposing database");
        database->dispose();
    }
    TkThreading::removeThreadNamingHandler();
    qDebug("[Main] Shutdown application");
}

// The run's own objects, newest first.
void ApplicationRun::releaseRunObjects()
{
    purgeTimer.reset();
    commandService.reset();
    deviceManager.reset();
    longTask.reset();
    fastTask.reset();
    eventFilter.reset();
    audioOutput.reset();
    models.reset();
    downloads.reset();
    exports.reset();
    maps.reset();
    windowGroups.reset();
    cycles.reset();
    mosaics.reset();
    programs.reset();
    devices.reset();
    services.reset();
    preferences.reset();
    database.reset();
    locator.reset();
    QCoreApplication::removeTranslator(programTranslator.get());
    programTranslator.reset();
    QCoreApplication::removeTranslator(toolkitTranslator.get());
    toolkitTranslator.reset();
    styleFile.reset();
    splash.reset();
}

} // namespace

bool runApplication(QApplication &application, bool autostart, bool forceQtRendering, const ApplicationRunHooks &hooks)
{
    ApplicationRun run(application, autostart, forceQtRendering, hooks);
    run.startSplashAndLog();
    run.loadIconThemes();
    run.loadStyleSheet();
    run.installTranslations();
    run.findConfigurationFolder();
    run.createDataFolders();
    run.registerModules();
    run.openDatabase();
    run.loadPreferencesAndModels();
    run.takeModelsAndSingleInstance();
    run.askLockPassword();
    run.buildItemModels();
    run.startAudio();
    run.buildWindow();
    run.startServiceThreads();
    run.runMainLoop();
    run.reportFailure();
    run.shutDown();
    run.releaseRunObjects();
    return true;
}
