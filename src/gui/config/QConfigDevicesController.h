#pragma once
// The controller of the devices page of the configuration dialog: the devices
// tree and its filter, the device, stream and program forms, their choice lists
// and the reading of the forms into model objects.

#include "devices/model/DeviceProperties.h"
#include "gui/config/views/QConfigDevicesHandler.h"
#include "gui/main/views/GUIEventFilterFunctions.h"
#include "support/QStoppable.h"

#include <QModelIndex>
#include <QObject>
#include <QSharedPointer>
#include <QStandardItemModel>
#include <QString>
#include <QUrl>

class DatabaseInstance;
namespace TkDevice
{
class Device;
class DeviceChannel;
} // namespace TkDevice
class NamedDevice;
class NamedProgramDevice;
class NamedStreamDevice;
class QApplicationGUIModels;
class QConfigDevices;
class QConfigDialogController;
class QDeviceProxyModel;
class QDeviceSortFilterProxyModel;
class QError;
class QHotKeyComboBoxDelegate;
class QHotKeyModel;
class QHotKeyProxyModel;
class QJoystickListProxyModel;
class QMediaStreamItem;
class QServiceInfosProxyModel;
class QUpdateDeviceDialog;

class QConfigDevicesController : public QObject, public QConfigDevicesHandler
{
    Q_OBJECT

public:
    // Kind mask of the devices tree: every device category, stream type and program.
    static constexpr int DevicesTreeKindMask = 0x787e;
    // The text a URL shows in place of its password.
    static const QString PasswordMask;

    explicit QConfigDevicesController(QConfigDialogController *owner);
    ~QConfigDevicesController() override;

    void setView(QConfigDevices *view, QApplicationGUIModels *models);
    void setViewEnabled(bool enabled);

    void addDeviceTypeChosen(int formType) override;
    void resetFormCache() override;

    // The save that "Save" (isNew false) or "Create" (isNew true) runs for a form type.
    enum class FormSave { Device, NewDevice, Service, NewService, Joystick, NewJoystick };
    static FormSave formSaveOf(int formType, bool isNew);

    static int categoryOfFormKind(int formKind);
    static int formKindOfCategory(int category);

    QDeviceSortFilterProxyModel *devicesProxyModel() const { return m_devicesProxyModel; }
    const TkDevice::DeviceProperties &formProperties() const { return m_formProperties; }
    TkDevice::DeviceProperties &formProperties() { return m_formProperties; }

    void updateForm(const QModelIndex &index);
    void updateProgramForm(const QSharedPointer<NamedProgramDevice> &program);
    void updateStreamParametersForm(const QSharedPointer<NamedDevice> &device,
                                    const QSharedPointer<NamedStreamDevice> &stream);
    void updateStreamInformation(const QSharedPointer<NamedStreamDevice> &stream);
    // Sets the flags of the stream types the device's channels offer and shows their choices.
    void showAvailableStreamTypes(const QSharedPointer<NamedDevice> &device, bool *video, bool *audio, bool *ioPort);

    bool validateDeviceForm(const QSharedPointer<NamedDevice> &device, QError *error);
    bool validateStreamForm(const QSharedPointer<NamedStreamDevice> &stream, QError *error);
    // The "URL:" field read as a URL; a password equal to the mask stands for
    // the password the driver already holds (currentPassword).
    QUrl readDeviceUrl(const QString &currentPassword) const;
    // A generic stream's address: the device form's "URL:" into the stream's context.
    void readGenericStreamUrl(const QSharedPointer<NamedStreamDevice> &stream) const;
    // The stored URL as the "URL:" field shows it: its password masked.
    static QString maskedUrlText(const QUrl &url);

    // Reloads a device's properties from the device, stores them and, with the
    // import flag, imports a recording server's streams and programs.
    bool loadDeviceInformations(DatabaseInstance *instance, QMediaStreamItem *item, const QModelIndex &treeIndex,
                                const QModelIndex &modelIndex, int loadFlags, bool import, QError *error);
    bool importDeviceStreams(DatabaseInstance *instance, QMediaStreamItem *item, const QModelIndex &modelIndex,
                             QError *error);
    bool importDevicePrograms(DatabaseInstance *instance, QMediaStreamItem *item, const QModelIndex &modelIndex,
                              QError *error);
    // The overview step of the update dialog: the video streams' overviews downloaded in turn.
    bool loadOverviewImages(const QModelIndex &modelIndex, QStoppable *stop, QError *error);
    // The pauses of the update dialog after the information step and after each overview.
    static void setUpdatePauses(int informationMs, int overviewMs);

    // Deletes the device, stream or program of a media-model row: its database
    // row (the schema's triggers take the rows naming it), its overview files,
    // the row, its list entry and its uses in mosaics, cycles, window groups and
    // maps; in a user session no statement runs and the configuration is
    // uploaded. True also when the row holds none of the three.
    bool deleteCurrentMediaItem(const QModelIndex &index, QError *error);
    // The same deletion as one step of a caller's own operation (an import, a
    // service save), which uploads the configuration once itself at its end in
    // a user session. The caller's instance must hold no transaction: each
    // table's deletion runs on an instance of its own.
    bool deleteCurrentMediaItem(DatabaseInstance *callerInstance, const QModelIndex &index, QError *error);

public Q_SLOTS:
    void saveNewFormDispatcher();
    void saveFormDispatcher();
    void updateDevicesFilterChanged(const QString &text);
    void updateDeviceForm(const QModelIndex &current, const QModelIndex &previous);
    void updateDeviceStreamAddForm();
    void showDeviceProperties();
    void updateDeviceFormType(int index);
    void updateDeviceFormProduct(int index);
    void cancelDeviceForm();
    void saveDeviceForm();
    void saveNewDeviceForm();
    void deleteOverview();
    void reloadOverviewImage();
    void openUpdateDeviceDialog();
    void updateServiceForm(const QModelIndex &current, const QModelIndex &previous);
    void updateImportDevicesForm(const QModelIndex &current, const QModelIndex &previous);
    void saveImportDevicesForm();
    void saveNewServiceForm();
    void saveServiceForm();
    void deleteCurrentServiceItem();
    void switchServiceModeAdd();
    void showDeviceMosaics();
    void testServerConnection();
    void testServiceConnection();
    void updateDeviceInfos();
    void deleteCurrentDeviceItem();
    void addDevicePreviousStep();
    void addDeviceNextStep();
    void onDeviceAccessProtocolChanged(const QString &protocol);
    void onDeviceLoopbackAccessProtocolChanged(const QString &protocol);
    void onStreamAccessProtocolChanged(const QString &protocol);
    void discoveredJoystickSelected(const QModelIndex &current, const QModelIndex &previous);
    void updateJoystickList();
    void addJoystickHotKey();
    void removeJoystickHotKey();
    void joystickHotKeyTreeViewClicked(const QModelIndex &index);
    void saveJoystickForm(bool isNew);
    void saveJoystickForm();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Steps of saveNewDeviceForm.
    bool storeNewDevice(DatabaseInstance &instance, QSharedPointer<NamedDevice> &device,
                        QSharedPointer<NamedStreamDevice> &stream, bool addingStream, bool userSession, QError *error);
    void insertNewDeviceRows(const QSharedPointer<NamedDevice> &device, const QSharedPointer<NamedStreamDevice> &stream,
                             bool addingStream, const QPersistentModelIndex &deviceIndex, QMediaStreamItem *&deviceItem,
                             QMediaStreamItem *&streamItem);
    // The steps of setView.
    void showDevicesTree(QApplicationGUIModels *models);
    void showJoysticksAndHotKeys();
    void showImportedServices(QApplicationGUIModels *models);
    void showImportedDevices();
    void connectServiceJoystickAndDeviceControls();
    void fillDeviceChoices();
    void connectFormButtons();

    void runFormSave(FormSave save);
    void fillStreamChoiceLists(const QSharedPointer<TkDevice::Device> &driver, bool hasVideo, bool hasChannels,
                               bool hasProfiles);
    // The port the wizard's choice page writes for a form kind.
    static int wizardPortOfFormKind(int formKind);
    // What a download of device information was made for: category, product, host and port.
    static QString formPropertiesKeyOf(const QSharedPointer<NamedDevice> &device);
    // Gives the device the cached properties when they were downloaded for it; empties the cache otherwise.
    void giveFormProperties(const QSharedPointer<NamedDevice> &device);
    QSharedPointer<NamedDevice> currentTreeDevice() const;
    void showErrorBox(const QError &error);
    void prepareStreamTypeChoices(const QSharedPointer<NamedDevice> &device, bool *video, bool *audio, bool *ioPort);
    void importServiceStep(QError *error);
    // The page's progress bar in a user session; hidden again at 100.
    void setSaveProgress(bool userSession, int value);
    bool saveDevicePart(DatabaseInstance &instance, const QSharedPointer<NamedDevice> &device, bool userSession,
                        QError *error);
    // addressOnly: the stream of a generic-stream device's row, whose form shows only its address.
    bool saveStreamPart(DatabaseInstance &instance, const QSharedPointer<NamedStreamDevice> &stream, bool userSession,
                        bool addressOnly, QError *error);
    static QSharedPointer<NamedStreamDevice> streamOfChannel(const QSharedPointer<NamedDevice> &device,
                                                             const TkDevice::DeviceChannel &channel);
    // Ids in a user session: the largest of the program-wide lists plus 1.
    static uint32_t largestStreamIdPlusOne();
    static uint32_t largestProgramIdOverDevices();
    QMediaStreamItem *currentMediaItem(QModelIndex *modelIndex, QModelIndex *treeIndex) const;
    static int s_informationPauseMs;
    static int s_overviewPauseMs;
    bool deleteUnkeptChildren(DatabaseInstance *instance, QStandardItem *deviceItem, QError *error);
    bool deleteUnkeptChildrenOf(DatabaseInstance *instance, const QModelIndex &modelIndex, QError *error);
    // The device's channels as streams (their position and the device's uuid taken on the way).
    static QList<QSharedPointer<NamedStreamDevice>> reportedStreams(const QSharedPointer<NamedDevice> &device);
    bool createServerMosaic(DatabaseInstance &instance, const QSharedPointer<NamedDevice> &device, bool userSession,
                            QError *error);
    void selectDiscoveredJoystick(const QSharedPointer<NamedDevice> &device);
    void fillDeviceConnectionFields(const QModelIndex &sourceIndex, const QSharedPointer<NamedDevice> &device);
    void fillStreamSelections(const QSharedPointer<NamedStreamDevice> &stream);

    QConfigDevices *m_view = nullptr;
    QApplicationGUIModels *m_guiModels = nullptr;
    QConfigDialogController *m_dialogController;
    QStandardItemModel m_importDevicesModel;
    QDeviceSortFilterProxyModel *m_devicesProxyModel = nullptr;
    QServiceInfosProxyModel *m_servicesProxyModel = nullptr;
    QDeviceProxyModel *m_importDevicesProxyModel = nullptr;
    QStandardItemModel m_joysticksModel;
    QJoystickListProxyModel *m_joysticksProxyModel = nullptr;
    QHotKeyModel *m_hotKeysModel = nullptr;
    QHotKeyProxyModel *m_hotKeysProxyModel = nullptr;
    QHotKeyComboBoxDelegate *m_hotKeysDelegate = nullptr;
    TkDevice::DeviceProperties m_formProperties;
    // The driver the stream form's choices were filled from.
    QWeakPointer<TkDevice::Device> m_streamFormDriver;
    QString m_formPropertiesKey;
    QUpdateDeviceDialog *m_updateDeviceDialog = nullptr;
    QStoppable m_updateDeviceStop;
    bool m_joystickCaptureActive = false;

    // Deleting devices, streams, programs and services (QConfigDevicesDeletion.cpp).
    bool deleteMediaItem(const QModelIndex &index, bool upload, QError *error);
    bool deleteStreamItem(const QSharedPointer<NamedStreamDevice> &stream, const QPersistentModelIndex &row,
                          QError *error);
    bool deleteDeviceItem(const QSharedPointer<NamedDevice> &device, const QPersistentModelIndex &row, QError *error);
    bool deleteProgramItem(const QSharedPointer<NamedProgramDevice> &program, const QPersistentModelIndex &row,
                           QError *error);
    // The purges of a deleted stream: mosaics, cycles and window groups (true
    // only when all three succeeded), then maps.
    bool purgeDeletedStream(uint32_t streamId, QError *error);
    // Each on a named instance of its own, in one transaction; true at once in a user session.
    static bool deleteStreamFromDatabase(int id);
    static bool deleteProgramFromDatabase(int id);
    static bool deleteDeviceFromDatabase(int id);
    static bool uploadUserSessionConfiguration(QError *error);

    // Site-directory services and their import (QConfigDevicesServices.cpp).
    // The stored service of a row of the stored-services tree, or of its first selected row.
    QSharedPointer<class ServiceInfos> serviceOfRow(const QModelIndex &treeIndex) const;
    QSharedPointer<class ServiceInfos> selectedService(QModelIndex *treeIndex = nullptr) const;
    void fillServiceForm(const QModelIndex &treeIndex);
    // The import step's checks, sign-in and listing of the directory's servers.
    bool retrieveServiceServers(const QSharedPointer<class NamedDeviceList> &servers, QError *error);
    void fillImportList(const QSharedPointer<class NamedDeviceList> &servers);
    void fillImportListForService(const QSharedPointer<class NamedDeviceList> &servers,
                                  const QSharedPointer<class ServiceInfos> &service);
    void showFirstImportedDevice();
    bool validateImportedDevice(const QSharedPointer<NamedDevice> &device, QError *error);
    // Every entry of the imported-devices list checked; false (box shown) at the first invalid one.
    bool collectImportedDevices(QList<QSharedPointer<NamedDevice>> *devices);
    // The steps of both saves.
    bool storeImportedService(const QSharedPointer<class ServiceInfos> &service, bool userSession, QError *error);
    bool storeNewImportedDevice(DatabaseInstance &instance, const QSharedPointer<class ServiceInfos> &service,
                                const QSharedPointer<NamedDevice> &device, bool userSession, QError *error,
                                QMediaStreamItem **row);
    bool storeMatchedImportedDevice(DatabaseInstance &instance, const QSharedPointer<class ServiceInfos> &service,
                                    const QSharedPointer<class NamedDeviceList> &stored,
                                    const QSharedPointer<NamedDevice> &retrieved, bool userSession, QError *error);
    void loadImportedDeviceInformations(DatabaseInstance &instance, QMediaStreamItem *row, QString *messages);
    void deleteVanishedDevices(DatabaseInstance &instance, const QSharedPointer<class NamedDeviceList> &kept,
                               const QList<QSharedPointer<NamedDevice>> &collected, QError *error);

    // Joysticks and their button hot keys (QConfigDevicesJoysticks.cpp).
    QSharedPointer<NamedDevice> getSelectedJoystick() const;
    void loadJoystickHotKeys(bool load);
    void hotKeysViewMouseEvent(QEvent *event);
    void joystickButtonReleased(const class QJoystickEvent &event);
    // Program-wide hot keys on, no cell highlighted, no row selected.
    void endJoystickHighlight();
    bool storeJoystick(const QSharedPointer<NamedDevice> &device, bool isNew, bool userSession,
                       QSharedPointer<class DeviceActionList> *actions, QError *error);
    // The program-wide hot keys, off while a key cell waits for a button.
    DeviceActionsHold m_deviceActionsHold;
};
