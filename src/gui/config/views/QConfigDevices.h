/*
 * Declares a stack of configuration forms whose rows change with the kind of item being edited,
 * along with accessors that carry their values as strings, numbers and variants. A page number
 * picks the form in the stack, and a form type picks the rows on it. The create functions build
 * the forms; the build functions lay out groups of rows for one form type and keep the widgets in
 * member pointers. Those pointers are the state that builders and accessors share. They start
 * null, so a form has to be created before its accessors are of use.
 */
#pragma once
// The "Devices" page of the configuration dialog: the list of configured
// devices with its filter on the left, one form at a time in a stack on the
// right, and the command buttons under the form. The page holds widgets only;
// its controller fills and reads them through the operations below and hears
// from the page through QConfigDevicesHandler.

#include "gui/config/views/QConfigDevicesHandler.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <initializer_list>

// Forward declarations are enough here because the header only stores and returns pointers to
// these classes. A source file that calls something on a returned widget has to include the Qt
// header of its class itself.
class QAbstractItemDelegate;
class QAbstractItemModel;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QIconLineEdit;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTreeView;

// The widget members are plain pointers that refer to widgets and do not own them: Qt's parent
// tree does, and a parent deletes its children. A widget therefore needs a parent when it is
// created, and a member must be set again or cleared when its widget is deleted, or it dangles.
class QConfigDevices : public QWidget
{
    Q_OBJECT

public:
    // Pages of the form stack.
    enum Page {
        // The values double as positions in the form stack, so the forms have to enter the stack
        // in this order; the device form, for example, is stack page 1. PageCount is no page but
        // the number of them: pages 0 to 7 make 8. A new page goes before it and moves it up by
        // one.
        PageAddDevice = 0,
        PageDevice = 1,
        PageStreamType = 2,
        PageStream = 3,
        PageJoystick = 4,
        PageService = 5,
        PageImportedServer = 6,
        PageProgram = 7,
        PageCount = 8
    };
    // Form types: what the forms show.
    enum FormType {
        // Types and pages are numbered apart: 7 is the joystick as a type but the program form as
        // a page. Several types can share one page. The device form, for instance, gives types 2,
        // 4, 5 and 6 a type and a product row, type 1 an icon row and the loopback rows, and type
        // 3 a URL in place of an address.
        FormNone = 0,
        FormServer = 1,
        FormCamera = 2,
        FormGenericStream = 3,
        FormVideoEncoder = 4,
        FormStreamCapture = 5,
        FormSpeaker = 6,
        FormJoystick = 7,
        FormService = 8,
        FormProgram = 9
    };

    explicit QConfigDevices(QWidget *parent = nullptr);
    ~QConfigDevices() override;

    // The translated title word of a form type, empty for 0 and unknown types.
    static QString formTypeTitleWord(int formType);

    // Frame.
    void setHandler(QConfigDevicesHandler *handler) { m_handler = handler; }
    // Page and form type are both plain ints, so the compiler accepts them in the wrong order.
    // Page 4 with form type 7 asks for the joystick page with the joystick type; swapped, 7 and 4
    // would ask for the program page with the video encoder type.
    void showForm(int page, bool isNew, bool wizard, int formType, bool reset);
    void updateFormTitle(int formType);
    void setFormModified(bool modified);
    int currentPage() const;
    // createDeviceForm() calls this to decide which rows to lay out first, so it has to be able to
    // answer while the forms are still being built, before the device form is in the stack.
    int chosenFormType() const;
    bool isAddingStream() const { return m_addingStream; }

    // The widgets are handed out as they are, so a caller can connect to their signals. The
    // accessor returns the member's current value, which is null before the widget has been
    // created.
    QTreeView *devicesView() const { return m_devicesView; }
    QIconLineEdit *filterEdit() const { return m_filterEdit; }
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *removeButton() const { return m_removeButton; }
    QPushButton *previousButton() const { return m_previousButton; }
    QPushButton *nextButton() const { return m_nextButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *createButton() const { return m_createButton; }
    QProgressBar *saveProgressBar() const { return m_saveProgressBar; }
    void setAddEnabled(bool enabled);
    void setRemoveEnabled(bool enabled);
    // A Qt item view does not own the model it shows, so the model needs an owner that keeps it
    // alive while the view uses it. The same holds for the other model setters of this page.
    void setDevicesModel(QAbstractItemModel *model);

    // Add-device wizard (page 0).
    QTreeView *importedServicesView() const { return m_importedServicesView; }
    QPushButton *removeServiceButton() const { return m_removeServiceButton; }
    void setImportedServicesModel(QAbstractItemModel *model);
    void setUpdateImportedDevicesVisible(bool visible);
    void checkImportDevices();

    // Device form (page 1).
    QComboBox *deviceCategoryCombo() const { return m_deviceCategoryCombo; }
    // The row builders keep the device combos and edits when they lay the rows out anew, so these
    // pointers and the connections made on them outlast a change of form type. They do not outlast
    // createDeviceForm(), which drops the old pointers and makes new widgets.
    QComboBox *deviceIconCombo() const { return m_deviceIconCombo; }
    QComboBox *deviceTypeCombo() const { return m_deviceTypeCombo; }
    QComboBox *deviceProductCombo() const { return m_deviceProductCombo; }
    QComboBox *deviceProtocolCombo() const { return m_deviceProtocolCombo; }
    QComboBox *loopbackProtocolCombo() const { return m_loopbackProtocolCombo; }
    QLineEdit *deviceUrlEdit() const { return m_deviceUrlEdit; }
    QPushButton *viewMosaicsButton() const { return m_viewMosaicsButton; }
    QPushButton *deviceConnectionTestButton() const { return m_deviceConnectionTestButton; }
    QPushButton *addStreamButton() const { return m_addStreamButton; }
    QPushButton *devicePropertiesButton() const { return m_devicePropertiesButton; }
    QPushButton *updateDeviceInfosButton() const { return m_updateDeviceInfosButton; }
    // The id appears in a label, not an edit: the user can select and copy it but not change it,
    // and there is no matching getter.
    void setDeviceId(const QString &id);
    QString deviceName() const;
    void setDeviceName(const QString &name);
    // The combo behind this value is hidden by buildDeviceGeneralLayout() at each rebuild and gets
    // no row there, so on the device form it carries the category rather than offering a choice. A
    // change of its current index still reaches notifyFormChanged().
    QVariant deviceCategory() const;
    void setDeviceCategory(const QVariant &category);
    void setDeviceCategoryEnabled(bool enabled);
    QVariant deviceIcon() const;
    void setDeviceIcon(const QVariant &icon);
    void setDeviceIconEnabled(bool enabled);
    QVariant deviceType() const;
    void setDeviceType(const QVariant &type);
    void setDeviceTypeEnabled(bool enabled);
    QVariant deviceProduct() const;
    void setDeviceProduct(const QVariant &product);
    void setDeviceProductEnabled(bool enabled);
    QString deviceAddress() const;
    void setDeviceAddress(const QString &address);
    // makeProtocolWidget() stores "http" and "https" both as the text and as the data of their
    // items, so the visible text and the stored value are the same string. Keep the two equal when
    // adding a protocol.
    QString deviceProtocol() const;
    void setDeviceProtocol(const QString &protocol);
    // The port is a number for callers but text in a line edit on the form, so it is converted in
    // both directions. It shares a row widget with the protocol combo and is shown or hidden
    // together with it.
    int devicePort() const;
    void setDevicePort(int port);
    // The loopback rows appear for FormServer alone. For other types their widgets are hidden but
    // not cleared by the rebuild, so text entered for a server is still in the edit after a switch
    // to a camera. Go by the form type, not by the content, to decide whether these values count.
    QString loopbackAddress() const;
    void setLoopbackAddress(const QString &address);
    QString loopbackProtocol() const;
    void setLoopbackProtocol(const QString &protocol);
    int loopbackPort() const;
    void setLoopbackPort(int port);
    QString deviceUser() const;
    void setDeviceUser(const QString &user);
    QString devicePassword() const;
    void setDevicePassword(const QString &password);
    // The URL is the counterpart of address, protocol, port, user and password: FormGenericStream
    // shows the URL row and none of those, and the other types show those and no URL row.
    QString deviceUrl() const;
    void setDeviceUrl(const QString &url);
    bool isDownloadDeviceInfosChecked() const;
    // The choice has to outlast a rebuild of the rows, and buildDeviceGeneralLayout() reads it
    // back from the hidden flag of the id caption label. Hiding just the value label would not
    // last: the next rebuild would show it again.
    void setIdentifiersVisible(bool visible);

    // Stream type chooser (page 2).
    bool isVideoStreamChecked() const;
    void setVideoStreamChecked(bool checked);
    bool isAudioStreamChecked() const;
    void setAudioStreamChecked(bool checked);
    bool isIoPortStreamChecked() const;
    void setIoPortStreamChecked(bool checked);
    // Here true means hidden, the opposite sense of the operations ending in Visible, such as
    // setIdentifiersVisible(). Passing a "supported" flag straight through would turn the choice
    // around.
    void setVideoStreamHidden(bool hidden);
    void setAudioStreamHidden(bool hidden);
    void setIoPortStreamHidden(bool hidden);
    bool isVideoStreamHidden() const;
    bool isAudioStreamHidden() const;
    bool isIoPortStreamHidden() const;

    // Stream form (page 3).
    QTabWidget *streamTabs() const { return m_streamTabs; }
    QComboBox *channelCombo() const { return m_channelCombo; }
    QComboBox *frameRateCombo() const { return m_frameRateCombo; }
    QComboBox *rotationCombo() const { return m_rotationCombo; }
    QComboBox *resolutionCombo() const { return m_resolutionCombo; }
    QComboBox *profileCombo() const { return m_profileCombo; }
    QComboBox *cropModeCombo() const { return m_cropModeCombo; }
    QComboBox *streamProtocolCombo() const { return m_streamProtocolCombo; }
    QComboBox *streamTransportCombo() const { return m_streamTransportCombo; }
    QComboBox *imageModeCombo() const { return m_imageModeCombo; }
    QComboBox *mountLocationCombo() const { return m_mountLocationCombo; }
    QPushButton *deleteOverviewButton() const { return m_deleteOverviewButton; }
    QPushButton *updateReferenceImageButton() const { return m_updateReferenceImageButton; }
    QLabel *overviewErrorLabel() const { return m_overviewErrorLabel; }
    void setStreamId(const QString &id);
    QString streamName() const;
    void setStreamName(const QString &name);
    // Disabling a Qt input widget bars the user, not the code: a disabled edit or combo still
    // accepts values set by the program and still emits its change signals for them.
    void setStreamNameEnabled(bool enabled);
    int channel() const;
    // Reading and writing differ in type: channel() gives a number, while this takes a string. A
    // value that was read has to be turned into text before it can be handed back.
    void setChannel(const QString &channel);
    void setChannelEnabled(bool enabled);
    QVariant frameRate() const;
    void setFrameRate(const QVariant &frameRate);
    void setFrameRateEnabled(bool enabled);
    QVariant rotation() const;
    void setRotation(const QVariant &rotation);
    void setRotationEnabled(bool enabled);
    QVariant resolution() const;
    void setResolution(const QVariant &resolution);
    void setResolutionEnabled(bool enabled);
    // The chosen profile's id as the driver offered it (a number or a name);
    // empty for the default entry or none.
    QString profile() const;
    void setProfile(const QString &profile);
    void setProfileEnabled(bool enabled);
    QVariant cropMode() const;
    void setCropMode(const QVariant &cropMode);
    void setCropModeEnabled(bool enabled);
    // The protocols of a stream can be changed from outside through this and
    // clearStreamProtocols(), whereas the two protocol combos of the device form get their fixed
    // entries when they are made. Refilling the list for another stream starts with the clear, or
    // the former entries stay in it.
    void addStreamProtocol(const QString &protocol);
    void clearStreamProtocols();
    QString streamProtocol() const;
    void setStreamProtocol(const QString &protocol, int port);
    int streamPort() const;
    void setStreamPort(int port);
    int streamTransport() const;
    void setStreamTransport(int transport);
    void setStreamTransportVisible(bool visible);
    QVariant imageMode() const;
    void setImageMode(const QVariant &mode);
    void setImageModeEnabled(bool enabled);
    QVariant mountLocation() const;
    void setMountLocation(const QVariant &location);
    void setMountLocationEnabled(bool enabled);
    // This setter and the seven after it, down to the longitude, have no getters: the values go
    // one way, into labels. They are for display, so a caller that needs them again has to keep
    // its own copy.
    void setPtzText(const QString &text);
    void setPanText(const QString &text);
    void setTiltText(const QString &text);
    void setZoomText(const QString &text);
    void setPtzCapacitiesText(const QString &text);
    void setLocationText(const QString &text);
    void setLatitudeText(const QString &text);
    void setLongitudeText(const QString &text);
    bool isImportServerStreamsChecked() const;
    bool isCreateImportMosaicChecked() const;
    void setOverviewImage(const QString &path);
    void setStreamError(bool visible, const QString &text);

    // Joystick form (page 4).
    QTreeView *joystickListView() const { return m_joystickListView; }
    QTreeView *joystickHotKeysView() const { return m_joystickHotKeysView; }
    QPushButton *updateJoystickListButton() const { return m_updateJoystickListButton; }
    QPushButton *addHotKeyButton() const { return m_addHotKeyButton; }
    QPushButton *removeHotKeyButton() const { return m_removeHotKeyButton; }
    void setJoysticksModel(QAbstractItemModel *model);
    // The base column is an 8-bit value, so it can hold 0 to 255; a larger number is reduced
    // modulo 256 on the way in, and 256 would arrive as 0. A Qt view owns neither its model nor
    // its delegate, so both need an owner elsewhere.
    void setHotKeysModel(QAbstractItemModel *model, std::uint8_t baseColumn, QAbstractItemDelegate *delegate);
    QString joystickName() const;
    void setJoystickName(const QString &name);
    void setAddHotKeyEnabled(bool enabled);
    void setRemoveHotKeyEnabled(bool enabled);

    // Service form (page 5).
    QPushButton *serviceConnectionTestButton() const { return m_serviceConnectionTestButton; }
    QString serviceHost() const;
    void setServiceHost(const QString &host);
    int servicePort() const;
    void setServicePort(int port);
    QString serviceUser() const;
    void setServiceUser(const QString &user);
    QString servicePassword() const;
    void setServicePassword(const QString &password);
    // This page has two pairs of credentials, each with its own edits: one belongs to the
    // connection to the service, the other to the import settings. The getters have the same type,
    // so a mix-up between them goes unnoticed by the compiler.
    QString importedDeviceUser() const;
    void setImportedDeviceUser(const QString &user);
    QString importedDevicePassword() const;
    void setImportedDevicePassword(const QString &password);
    bool isReplaceCredentialsChecked() const;
    void setReplaceCredentialsChecked(bool checked);

    // Imported-server form (page 6).
    QTreeView *importedDevicesView() const { return m_importedDevicesView; }
    QPushButton *serverConnectionTestButton() const { return m_serverConnectionTestButton; }
    void setImportedDevicesModel(QAbstractItemModel *model);
    void setImportedDevicesTitle(const QString &text);
    // The imported-server form has its own edits for name, address, port, user and password. The
    // FormServer rows of the device form use the device edits instead, so deviceName() and
    // serverName() read different widgets, and setting one leaves the other as it was.
    QString serverName() const;
    void setServerName(const QString &name);
    QString serverAddress() const;
    void setServerAddress(const QString &address);
    int serverPort() const;
    void setServerPort(int port);
    QString serverUser() const;
    void setServerUser(const QString &user);
    QString serverPassword() const;
    void setServerPassword(const QString &password);

    // Program form (page 7).
    void setProgramNameEnabled(bool enabled);

Q_SIGNALS:
    // On the imported-server form, in place of marking the form modified.
    void importDevicesFormChanged();

public Q_SLOTS:
    // The slot takes no arguments so that signals of different shapes can share it: Qt drops the
    // text of textChanged and the number of currentIndexChanged or stateChanged. Those signals are
    // also emitted when code sets a new value, so filling the device form from the controller
    // calls this slot just as typing does.
    void notifyFormChanged();
    void switchModeAddDevice();
    void copyStreamDeviceID();
    void radioButtonClicked(int id);

private:
    // Form builders, one per stack page.
    QWidget *createAddDeviceForm();
    QWidget *createDeviceForm();
    QWidget *createStreamTypeForm();
    QWidget *createStreamForm();
    // This function and the two after it build tabs within the stream form, not stack pages. That
    // is why there are eleven create functions for eight pages.
    QWidget *createStreamParametersTab();
    QWidget *createStreamInformationTab();
    QWidget *createStreamOverviewTab();
    QWidget *createJoystickForm();
    QWidget *createServiceForm();
    QWidget *createImportedServerForm();
    QWidget *createProgramForm();

    // Row builders: each takes its container's layout apart, keeping its
    // cached widgets, and returns the new layout for the caller to install.
    QLayout *buildDeviceGeneralLayout(int formType, QWidget *parent);
    // The returned layout has no widget yet, and the caller must pass it to setLayout() of the
    // container that was taken apart. QWidget does not accept a new layout while it still has one,
    // so removing the old layout comes first in a builder.
    QLayout *buildDeviceConnectionLayout(int formType, QWidget *parent);
    QLayout *buildStreamGeneralLayout(int formType, QWidget *parent);
    QLayout *buildStreamParametersLayout(int formType, QWidget *parent);
    QLayout *buildStreamOptionsLayout(int formType, QWidget *parent);
    QLayout *buildStreamPtzLayout(int formType, QWidget *parent);
    QLayout *buildStreamLocationLayout(int formType, QWidget *parent);
    QLayout *buildJoystickGeneralLayout(int formType, QWidget *parent);
    QLayout *buildJoystickSelectLayout(int formType, QWidget *parent);
    QLayout *buildJoystickHotKeysLayout(int formType, QWidget *parent);
    QLayout *buildServiceConnectionLayout(int formType, QWidget *parent);
    QLayout *buildServiceImportSettingsLayout(int formType, QWidget *parent);
    QLayout *buildServerGeneralLayout(int formType, QWidget *parent);
    QLayout *buildServerConnectionLayout(int formType, QWidget *parent);
    QLayout *buildProgramGeneralLayout(int formType, QWidget *parent);

    // The first step of every row builder: the container's old layout goes,
    // the cached widgets leave it alive, every other widget in it is deleted.
    static void dismantleLayout(QWidget *container, std::initializer_list<QWidget *> cached);

    void resetForms();
    void showSections(int formType, bool isNew, bool wizard);
    void checkWizardChoice(int formType);

    // Null from construction until setHandler() is called. The pointer is stored as given.
    QConfigDevicesHandler *m_handler = nullptr;
    bool m_addingStream = false;

    // Frame.
    QTreeView *m_devicesView = nullptr;
    // Serves as the parent of the device form's top widget, so it has to be created before
    // createDeviceForm() runs.
    QStackedWidget *m_formStack = nullptr;
    QIconLineEdit *m_filterEdit = nullptr;
    QPushButton *m_removeButton = nullptr;
    QPushButton *m_addButton = nullptr;
    QProgressBar *m_saveProgressBar = nullptr;
    QPushButton *m_previousButton = nullptr;
    QPushButton *m_nextButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_createButton = nullptr;

    // Add-device wizard.
    QButtonGroup *m_wizardGroup = nullptr;
    QRadioButton *m_serverRadio = nullptr;
    QRadioButton *m_cameraRadio = nullptr;
    QRadioButton *m_videoEncoderRadio = nullptr;
    QRadioButton *m_streamCaptureRadio = nullptr;
    QRadioButton *m_genericStreamRadio = nullptr;
    QRadioButton *m_speakerRadio = nullptr;
    QRadioButton *m_joystickRadio = nullptr;
    QRadioButton *m_importDevicesRadio = nullptr;
    QRadioButton *m_updateImportedDevicesRadio = nullptr;
    // Not to be confused with m_importedDevicesView: this view is on the add-device page and goes
    // with the remove-service button, while the other belongs to the imported-server form.
    QTreeView *m_importedServicesView = nullptr;
    QPushButton *m_removeServiceButton = nullptr;

    // Device form.
    QGroupBox *m_deviceFormBox = nullptr;
    QGroupBox *m_deviceGeneralBox = nullptr;
    QComboBox *m_deviceTypeCombo = nullptr;
    QComboBox *m_deviceProductCombo = nullptr;
    // The other captions of the device rows are made anew at each rebuild. This one is kept,
    // because its hidden flag records whether identifiers are shown and has to survive the
    // rebuild.
    QLabel *m_deviceIdCaptionLabel = nullptr;
    QLabel *m_deviceIdLabel = nullptr;
    QLineEdit *m_deviceNameEdit = nullptr;
    QComboBox *m_deviceIconCombo = nullptr;
    QComboBox *m_deviceCategoryCombo = nullptr;
    QWidget *m_deviceConnectionWidget = nullptr;
    QLineEdit *m_deviceAddressEdit = nullptr;
    // Parent of the protocol combo and the port edit. The three pointers are set together, so the
    // builder tests just this one for null and names just this one among the widgets to keep; the
    // other two live and die with it.
    QWidget *m_deviceProtocolWidget = nullptr;
    QComboBox *m_deviceProtocolCombo = nullptr;
    QLineEdit *m_devicePortEdit = nullptr;
    QLineEdit *m_loopbackAddressEdit = nullptr;
    QWidget *m_loopbackProtocolWidget = nullptr;
    QComboBox *m_loopbackProtocolCombo = nullptr;
    QLineEdit *m_loopbackPortEdit = nullptr;
    QLineEdit *m_deviceUserEdit = nullptr;
    QLineEdit *m_devicePasswordEdit = nullptr;
    QLineEdit *m_deviceUrlEdit = nullptr;
    QPushButton *m_deviceConnectionTestButton = nullptr;
    QGroupBox *m_deviceConfigurationBox = nullptr;
    QCheckBox *m_downloadDeviceInfosCheck = nullptr;
    // Lies beside the form box, not inside it, and holds the separator and the box with the four
    // action buttons, so one call on it shows or hides them together.
    QWidget *m_deviceActionsWidget = nullptr;
    QPushButton *m_viewMosaicsButton = nullptr;
    QPushButton *m_updateDeviceInfosButton = nullptr;
    QPushButton *m_addStreamButton = nullptr;
    QPushButton *m_devicePropertiesButton = nullptr;

    // Stream type chooser.
    QGroupBox *m_streamTypeFormBox = nullptr;
    QGroupBox *m_streamTypeBox = nullptr;
    QRadioButton *m_videoStreamRadio = nullptr;
    QRadioButton *m_audioStreamRadio = nullptr;
    QRadioButton *m_ioPortStreamRadio = nullptr;

    // Stream form.
    QGroupBox *m_streamFormBox = nullptr;
    QGroupBox *m_streamGeneralBox = nullptr;
    QLabel *m_streamIdCaptionLabel = nullptr;
    QWidget *m_streamIdWidget = nullptr;
    QLabel *m_streamIdLabel = nullptr;
    QLineEdit *m_streamNameEdit = nullptr;
    QTabWidget *m_streamTabs = nullptr;
    QGroupBox *m_streamParametersBox = nullptr;
    QComboBox *m_channelCombo = nullptr;
    QComboBox *m_frameRateCombo = nullptr;
    QComboBox *m_rotationCombo = nullptr;
    QComboBox *m_resolutionCombo = nullptr;
    QComboBox *m_profileCombo = nullptr;
    QComboBox *m_cropModeCombo = nullptr;
    QWidget *m_streamProtocolWidget = nullptr;
    QComboBox *m_streamProtocolCombo = nullptr;
    QLabel *m_streamPortCaptionLabel = nullptr;
    QLineEdit *m_streamPortEdit = nullptr;
    QComboBox *m_streamTransportCombo = nullptr;
    QGroupBox *m_streamOptionsBox = nullptr;
    QComboBox *m_imageModeCombo = nullptr;
    QComboBox *m_mountLocationCombo = nullptr;
    QGroupBox *m_streamsImportBox = nullptr;
    QCheckBox *m_importServerStreamsCheck = nullptr;
    QCheckBox *m_createImportMosaicCheck = nullptr;
    QLabel *m_streamErrorLabel = nullptr;
    QGroupBox *m_streamPtzBox = nullptr;
    QLabel *m_ptzLabel = nullptr;
    QLabel *m_panLabel = nullptr;
    QLabel *m_tiltLabel = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QLabel *m_ptzCapacitiesLabel = nullptr;
    QGroupBox *m_streamLocationBox = nullptr;
    QLabel *m_locationLabel = nullptr;
    QLabel *m_latitudeLabel = nullptr;
    QLabel *m_longitudeLabel = nullptr;
    QGroupBox *m_overviewBox = nullptr;
    QLabel *m_overviewImageLabel = nullptr;
    QPushButton *m_deleteOverviewButton = nullptr;
    QPushButton *m_updateReferenceImageButton = nullptr;
    QLabel *m_overviewErrorLabel = nullptr;

    // Joystick form.
    QGroupBox *m_joystickFormBox = nullptr;
    QGroupBox *m_joystickGeneralBox = nullptr;
    QLineEdit *m_joystickNameEdit = nullptr;
    QGroupBox *m_joystickSelectBox = nullptr;
    QTreeView *m_joystickListView = nullptr;
    QPushButton *m_updateJoystickListButton = nullptr;
    QGroupBox *m_joystickHotKeysBox = nullptr;
    QTreeView *m_joystickHotKeysView = nullptr;
    QPushButton *m_addHotKeyButton = nullptr;
    QPushButton *m_removeHotKeyButton = nullptr;

    // Service form.
    QGroupBox *m_serviceFormBox = nullptr;
    QGroupBox *m_serviceConnectionBox = nullptr;
    QWidget *m_serviceConnectionWidget = nullptr;
    QLineEdit *m_serviceHostEdit = nullptr;
    QLineEdit *m_servicePortEdit = nullptr;
    QLineEdit *m_serviceUserEdit = nullptr;
    QLineEdit *m_servicePasswordEdit = nullptr;
    QPushButton *m_serviceConnectionTestButton = nullptr;
    QWidget *m_importSettingsWidget = nullptr;
    QLineEdit *m_importedDeviceUserEdit = nullptr;
    QLineEdit *m_importedDevicePasswordEdit = nullptr;
    QCheckBox *m_replaceCredentialsCheck = nullptr;

    // Imported-server form.
    QGroupBox *m_serverFormBox = nullptr;
    QGroupBox *m_importedDevicesBox = nullptr;
    QTreeView *m_importedDevicesView = nullptr;
    QGroupBox *m_serverGeneralBox = nullptr;
    QLineEdit *m_serverNameEdit = nullptr;
    QWidget *m_serverConnectionWidget = nullptr;
    QLineEdit *m_serverAddressEdit = nullptr;
    QLineEdit *m_serverPortEdit = nullptr;
    QLineEdit *m_serverUserEdit = nullptr;
    QLineEdit *m_serverPasswordEdit = nullptr;
    QPushButton *m_serverConnectionTestButton = nullptr;

    // Program form.
    QGroupBox *m_programFormBox = nullptr;
    QGroupBox *m_programGeneralBox = nullptr;
    QLineEdit *m_programNameEdit = nullptr;
};
