/*
 * Lets the user choose between a still image and a tile map, with a live preview beside the
 * choices. The dialog owns one style of each type and setMode() puts one of them on the preview
 * widget; most slots then act on whatever style the widget currently has. A caller may first pass
 * an existing style to setInitialStyle(), which assigns it to the dialog's own object, and read
 * the result from the preview after Confirm. The tile style is set up only when the tile mode is
 * first needed, and address lookups run asynchronously through the dialog's own network manager.
 */
#include "gui/main/views/QSelectMapDialog.h"

#include "app/paths/AppIdentity.h"
#include "gui/main/views/MapStyleSetup.h"
#include "gui/main/views/QMapBoxCreditDialog.h"
#include "gui/widgets/maps/QImageMapStyle.h"
#include "gui/widgets/maps/QMapWidget.h"
#include "gui/widgets/maps/QOSMMapStyle.h"
#include "gui/widgets/maps/QOpenStreetMapSlippyMap.h"
#include "support/QDownloadSecurity.h"
#include "support/QFileDownloader.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QRadioButton>
#include <QUrlQuery>

namespace
{
constexpr int MinimumWidth = 800;
constexpr int MinimumHeight = 450;
constexpr const char *GeocodingPath = "/service/geocoding/places.json";
constexpr const char *GeocodingQueryKey = "search";
} // namespace

// The window flag gives the dialog a normal window frame although it has a parent.
QSelectMapDialog::QSelectMapDialog(QWidget *parent) : QDialog(parent, Qt::Window)
{
    setMinimumSize(MinimumWidth, MinimumHeight);

    m_leftPanel = new QGroupBox(this);
    auto *leftLayout = new QVBoxLayout(m_leftPanel);

    auto *modeGroup = new QGroupBox(tr("Map Mode : "), m_leftPanel);
    auto *modeLayout = new QVBoxLayout(modeGroup);
    m_imageModeRadio = new QRadioButton(tr("Map image"), modeGroup);
    m_osmModeRadio = new QRadioButton(tr("Open Street Map"), modeGroup);
    modeLayout->addWidget(m_imageModeRadio);
    modeLayout->addWidget(m_osmModeRadio);
    leftLayout->addWidget(modeGroup);

    m_imagePanel = new QGroupBox(m_leftPanel);
    auto *imageLayout = new QVBoxLayout(m_imagePanel);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    m_selectImageButton = new QPushButton(tr("Select an image"), m_imagePanel);
    imageLayout->addWidget(m_selectImageButton);
    leftLayout->addWidget(m_imagePanel);

    m_osmPanel = new QGroupBox(m_leftPanel);
    auto *osmLayout = new QVBoxLayout(m_osmPanel);
    osmLayout->setContentsMargins(0, 0, 0, 0);
    auto *searchGroup = new QGroupBox(tr("Search by address : "), m_osmPanel);
    auto *searchLayout = new QVBoxLayout(searchGroup);
    m_addressEdit = new QLineEdit(searchGroup);
    m_searchButton = new QPushButton(tr("Search"), searchGroup);
    searchLayout->addWidget(m_addressEdit);
    searchLayout->addWidget(m_searchButton);
    osmLayout->addWidget(searchGroup);
    auto *tileGroup = new QGroupBox(tr("Map background : "), m_osmPanel);
    auto *tileLayout = new QVBoxLayout(tileGroup);
    m_streetTilesRadio = new QRadioButton(tr("Open Street Map"), tileGroup);
    m_satelliteTilesRadio = new QRadioButton(tr("Satellite"), tileGroup);
    tileLayout->addWidget(m_streetTilesRadio);
    tileLayout->addWidget(m_satelliteTilesRadio);
    osmLayout->addWidget(tileGroup);
    // Checked before the connections below exist, so onMapTypeSelected() does not run while the
    // preview widget is still to be created.
    m_streetTilesRadio->click();
    // The label added next takes the place of the hidden search group.
    searchGroup->hide();
    m_searchUnavailableLabel = new QLabel(tr("Search by address is not\navailable on this version"), m_osmPanel);
    m_searchUnavailableLabel->setStyleSheet(QStringLiteral("QLabel { color: orangered; }"));
    osmLayout->addWidget(m_searchUnavailableLabel);
    leftLayout->addWidget(m_osmPanel);
    leftLayout->addStretch();

    m_mapPanel = new QGroupBox(this);
    auto *mapLayout = new QVBoxLayout(m_mapPanel);
    m_mapWidget = new QMapWidget(m_mapPanel);
    mapLayout->addWidget(m_mapWidget);

    // Has no parent yet; setLayout() installs it further down. The panels are therefore created
    // with the dialog as parent directly.
    auto *mainLayout = new QVBoxLayout();
    auto *panels = new QHBoxLayout();
    panels->addWidget(m_leftPanel, 1);
    // Stretch 1 to 3 gives the preview about three quarters of the width, roughly 600 of 800
    // pixels.
    panels->addWidget(m_mapPanel, 3);
    mainLayout->addLayout(panels);
    m_buttonBar = new QGroupBox(this);
    auto *buttonLayout = new QHBoxLayout(m_buttonBar);
    buttonLayout->addStretch(1);
    m_cancelButton = new QPushButton(tr("Cancel"), m_buttonBar);
    m_confirmButton = new QPushButton(tr("Confirm"), m_buttonBar);
    buttonLayout->addWidget(m_cancelButton);
    buttonLayout->addWidget(m_confirmButton);
    mainLayout->addWidget(m_buttonBar);

    // Parented to the preview they draw on; deleted here, before the widget.
    m_imageStyle = new QImageMapStyle(m_mapWidget);
    m_imageStyle->setParent(m_mapWidget);
    m_osmStyle = new QOSMMapStyle(m_mapWidget);
    m_osmStyle->setParent(m_mapWidget);
    connect(m_osmStyle, &QOSMMapStyle::showCredit, this, &QSelectMapDialog::showMapCredit);

    // Shows the image panel without checking a radio button. It needs both styles and the confirm
    // button, so it must stay below their creation.
    setMode(0);
    setLayout(mainLayout);
    // Changing from one mode to the other toggles both radio buttons, so the slot runs twice. That
    // does no harm, since both runs find the same button checked and setMode() can be repeated.
    connect(m_imageModeRadio, &QRadioButton::toggled, this, &QSelectMapDialog::onMapStyleSelected);
    connect(m_osmModeRadio, &QRadioButton::toggled, this, &QSelectMapDialog::onMapStyleSelected);
    connect(m_selectImageButton, &QPushButton::clicked, this, &QSelectMapDialog::onImageStyleSelected);
    connect(m_searchButton, &QPushButton::clicked, this, &QSelectMapDialog::onMapAddressSearchClicked);
    // Uses clicked and not toggled, so a change of tiles calls the slot once, for the button
    // pressed. setInitialStyle() therefore uses click(), as setChecked() would not reach the slot.
    connect(m_streetTilesRadio, &QRadioButton::clicked, this, &QSelectMapDialog::onMapTypeSelected);
    connect(m_satelliteTilesRadio, &QRadioButton::clicked, this, &QSelectMapDialog::onMapTypeSelected);
    connect(m_confirmButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Without a parent, so the destructor deletes it.
    m_networkManager = new QNetworkAccessManager();
    // Every request of the dialog (the address search) ends after this long without progress.
    m_networkManager->setTransferTimeout(AddressSearchTimeoutMs);
}

QSelectMapDialog::~QSelectMapDialog()
{
    // Replies are children of their manager, so one still running is destroyed here, before the
    // preview and the styles go.
    delete m_networkManager;
    // The preview must drop its style before the styles are deleted. Being children of the widget,
    // they leave its child list when deleted and are not deleted twice.
    m_mapWidget->setMapStyle(nullptr);
    delete m_imageStyle;
    delete m_osmStyle;
}

// A tile map downloads its tiles as soon as it has a server: an image map's
// dialog never gives it one.
void QSelectMapDialog::configureSlippyStyle()
{
    // Both setMode() and setInitialStyle() call this; the flag lets the setup run once, so a later
    // change of mode does not apply it over a style the user has already changed.
    if (m_slippyConfigured)
        return;
    m_slippyConfigured = true;
    MapStyleSetup::configureSlippyStyle(m_osmStyle);
}

// False for both modes until a radio button has been checked, by the user or by setInitialStyle().
bool QSelectMapDialog::isImageMode() const
{
    return m_imageModeRadio->isChecked();
}

bool QSelectMapDialog::isOpenStreetMapMode() const
{
    return m_osmModeRadio->isChecked();
}

// Decides from the style on the preview, not from the radio buttons. An image counts once it has a
// path, a tile map always counts, and no style or one of another type disables the button.
void QSelectMapDialog::updateConfirmButton()
{
    const QAbstractMapStyle *style = m_mapWidget->getMapStyle();
    bool valid = false;
    if (const auto *image = qobject_cast<const QImageMapStyle *>(style))
        valid = !image->getImagePath().isEmpty();
    else
        valid = qobject_cast<const QOSMMapStyle *>(style) != nullptr;
    m_confirmButton->setEnabled(valid);
}

void QSelectMapDialog::setMode(int mode)
{
    // Both panels are hidden first, so at most one is visible afterwards. A mode other than 0 or 1
    // shows neither and leaves style and button as they were.
    m_imagePanel->hide();
    m_osmPanel->hide();
    if (mode == 0) {
        m_imagePanel->show();
        m_mapWidget->setWheelEnabled(false);
        m_mapWidget->setMapStyle(m_imageStyle);
        m_confirmButton->setEnabled(!m_imageStyle->getImagePath().isEmpty());
    } else if (mode == 1) {
        // The style gets its setup before the preview starts to draw it.
        configureSlippyStyle();
        m_osmPanel->show();
        m_mapWidget->setWheelEnabled(true);
        m_mapWidget->setMapStyle(m_osmStyle);
        m_confirmButton->setEnabled(true);
    }
    m_mapWidget->update();
}

// The caller's style is only read: its value is assigned to the dialog's own object, and that one
// goes on the preview. A null style or one of another type matches neither cast and keeps the
// current choice.
void QSelectMapDialog::setInitialStyle(QAbstractMapStyle *style)
{
    if (auto *image = qobject_cast<QImageMapStyle *>(style)) {
        m_imageModeRadio->setChecked(true);
        *m_imageStyle = *image;
        m_mapWidget->setMapStyle(m_imageStyle);
    }
    if (auto *slippy = qobject_cast<QOSMMapStyle *>(style)) {
        // Must come before the assignment below. Once the flag is set, the later setMode(1) skips
        // the setup and so cannot overwrite the assigned values.
        configureSlippyStyle();
        m_osmModeRadio->setChecked(true);
        // The click marks the right button and also changes the dialog's own style through
        // onMapTypeSelected(). The assignment comes after it, so the caller's values have the last
        // word.
        if (slippy->getMapType() == MapStyleSetup::SatelliteTiles)
            m_satelliteTilesRadio->click();
        else
            m_streetTilesRadio->click();
        *m_osmStyle = *slippy;
        m_mapWidget->setMapStyle(m_osmStyle);
    }
    m_mapWidget->update();
    // Repeated although checking the radio button may have run it already. At that time the image
    // style had no path yet and Confirm was disabled; now the assigned path counts. It is also
    // needed when the button was checked before and did not toggle.
    if (m_imageModeRadio->isChecked()) {
        setMode(0);
    } else if (m_osmModeRadio->isChecked()) {
        setMode(1);
        if (auto *slippy = qobject_cast<QOSMMapStyle *>(m_mapWidget->getMapStyle()))
            slippy->updateSize();
    }
}

// The pair holds latitude first and longitude second. Without a tile map on the preview the call
// has no effect, so the mode has to be set before the position.
void QSelectMapDialog::setPosition(const QPair<double, double> &position, int zoom)
{
    if (auto *slippy = qobject_cast<QOSMMapStyle *>(m_mapWidget->getMapStyle()))
        slippy->setPosition(position.first, position.second, zoom);
}

// Resets only the style on show; the other mode's style keeps its state.
void QSelectMapDialog::resetMap()
{
    if (QAbstractMapStyle *style = m_mapWidget->getMapStyle())
        style->reset();
}

// Reads the radio buttons instead of the signal's argument, because the slot also runs for the
// button being switched off.
void QSelectMapDialog::onMapStyleSelected()
{
    if (m_imageModeRadio->isChecked()) {
        setMode(0);
    } else if (m_osmModeRadio->isChecked()) {
        setMode(1);
        if (auto *slippy = qobject_cast<QOSMMapStyle *>(m_mapWidget->getMapStyle()))
            slippy->updateSize();
    }
}

void QSelectMapDialog::onImageStyleSelected()
{
    if (!m_imageModeRadio->isChecked())
        return;
    QFileDialog dialog(this);
    // Qt's own dialog, the same on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Label texts apply only to Qt's own dialog, so the option above has to be set for this one to
    // show.
    dialog.setLabelText(QFileDialog::LookIn, tr("Select an image"));
    // The preview and the maps page read both kinds.
    dialog.setNameFilter(QStringLiteral("*.jpg *.png"));
    // Cancelling keeps the earlier image and the state of the confirm button.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        if (auto *image = qobject_cast<QImageMapStyle *>(m_mapWidget->getMapStyle())) {
            const QString path = dialog.selectedFiles().first();
            QPixmap picture;
            if (!path.isEmpty() && !picture.load(path)) {
                qWarning("[QSelectMapDialog] Bad image for map image (%s)", qUtf8Printable(path));
                picture = QPixmap();
            }
            image->setImage(path, picture);
        }
        m_confirmButton->setEnabled(true);
    }
    m_mapWidget->update();
}

// Static in effect: the result depends only on the text and the fixed host and path, and nothing
// is sent from here.
QUrl QSelectMapDialog::geocodingUrl(const QString &text)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QString::fromLatin1(AppIdentity::GeocodingHost));
    url.setPath(QString::fromLatin1(GeocodingPath));
    // The typed text is one query value, whatever characters it holds.
    QUrlQuery query;
    // Encoded before it enters the query, so a typed percent sign is not read as the start of an
    // escape: "5% & 7" becomes "5%25%20%26%207" and stays one value.
    query.addQueryItem(QString::fromLatin1(GeocodingQueryKey), QString(QUrl::toPercentEncoding(text)));
    url.setQuery(query);
    return url;
}

void QSelectMapDialog::onMapAddressSearchClicked()
{
    // An empty field or another mode sends no request.
    if (!m_osmModeRadio->isChecked() || m_addressEdit->text().isEmpty())
        return;
    const QUrl url = geocodingUrl(m_addressEdit->text());
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", QFileDownloader::userAgent());
    // Has to happen before get(), which takes the request as it is at that moment.
    QDownloadSecurity::applyAuthorities(request);
    qDebug("[QSelectMapDialog:searchMapAddress] Start requesting for address : %s",
           qUtf8Printable(url.toString(QUrl::FullyEncoded)));
    // Returns at once. The reply's signals arrive later from the event loop, so connecting after
    // this line misses none.
    QNetworkReply *reply = m_networkManager->get(request);
    connect(reply, &QNetworkReply::finished, this, &QSelectMapDialog::onSearchMapAddressResponse);
    // TLS errors are accepted only for a server whose key the operator pinned.
    connect(reply, &QNetworkReply::sslErrors, this,
            [reply, url]() { QDownloadSecurity::acceptPinnedServer(reply, url, "[QSelectMapDialog]"); });
    // Comes after the TLS handshake and before the request data is sent, also when the certificate
    // raised no errors, so the key check is not limited to servers that caused sslErrors.
    connect(reply, &QNetworkReply::encrypted, this,
            [reply, url]() { QDownloadSecurity::refuseUnpinnedKey(reply, url, "[QSelectMapDialog]"); });
}

// Runs for failed and timed-out requests too, since finished is emitted for them as well.
void QSelectMapDialog::onSearchMapAddressResponse()
{
    if (auto *reply = qobject_cast<QNetworkReply *>(sender()))
        reply->deleteLater();
}

void QSelectMapDialog::onMapTypeSelected()
{
    // Does nothing while the image style is on the preview. The satellite button alone decides, as
    // the two buttons exclude each other.
    if (auto *slippy = qobject_cast<QOSMMapStyle *>(m_mapWidget->getMapStyle()))
        slippy->setMapType(m_satelliteTilesRadio->isChecked() ? MapStyleSetup::SatelliteTiles
                                                              : MapStyleSetup::DefaultTiles);
}

void QSelectMapDialog::showMapCredit()
{
    // Lives on the stack: exec() blocks until the box is closed, and the preview is its parent
    // only for that time.
    QMapBoxCreditDialog dialog(m_mapWidget);
    dialog.exec();
}
