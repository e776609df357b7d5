#pragma once
// Chooses what an image map of the configuration shows: a JPEG picture, or a
// slippy map positioned and zoomed by hand with default or satellite tiles,
// with a live preview. The address search is built but switched off.

#include <QDialog>

class QAbstractMapStyle;
class QGroupBox;
class QImageMapStyle;
class QLabel;
class QLineEdit;
class QMapWidget;
class QNetworkAccessManager;
class QNetworkReply;
class QOSMMapStyle;
class QPushButton;
class QRadioButton;

class QSelectMapDialog : public QDialog
{
    Q_OBJECT
public:
    explicit QSelectMapDialog(QWidget *parent = nullptr);
    ~QSelectMapDialog() override;

    void setInitialStyle(QAbstractMapStyle *style);
    bool isImageMode() const;
    bool isOpenStreetMapMode() const;
    QMapWidget *getMapWidget() const { return m_mapWidget; }
    QOSMMapStyle *getOSMMapStyle() const { return m_osmStyle; }
    QImageMapStyle *getImageMapStyle() const { return m_imageStyle; }
    void updateConfirmButton();
    // 0 image map, 1 slippy map.
    void setMode(int mode);
    void setPosition(const QPair<double, double> &position, int zoom);
    void resetMap();

    QRadioButton *getImageModeRadio() const { return m_imageModeRadio; }
    QRadioButton *getOsmModeRadio() const { return m_osmModeRadio; }
    QRadioButton *getStreetTilesRadio() const { return m_streetTilesRadio; }
    QRadioButton *getSatelliteTilesRadio() const { return m_satelliteTilesRadio; }
    QGroupBox *getImagePanel() const { return m_imagePanel; }
    QGroupBox *getOsmPanel() const { return m_osmPanel; }
    QPushButton *getSelectImageButton() const { return m_selectImageButton; }
    QLineEdit *getAddressEdit() const { return m_addressEdit; }
    QPushButton *getSearchButton() const { return m_searchButton; }
    QLabel *getSearchUnavailableLabel() const { return m_searchUnavailableLabel; }
    QPushButton *getConfirmButton() const { return m_confirmButton; }
    QPushButton *getCancelButton() const { return m_cancelButton; }
    QNetworkAccessManager *getNetworkManager() const { return m_networkManager; }
    static constexpr int AddressSearchTimeoutMs = 30000;
    // The address the hidden search would ask for the given text.
    static QUrl geocodingUrl(const QString &text);

private slots:
    void onMapStyleSelected();
    void onImageStyleSelected();
    void onMapAddressSearchClicked();
    void onSearchMapAddressResponse();
    void onMapTypeSelected();
    void showMapCredit();

private:
    // Gives the tile map its server and cache at its first use.
    void configureSlippyStyle();

    QGroupBox *m_leftPanel;
    QGroupBox *m_mapPanel;
    QGroupBox *m_buttonBar;
    QRadioButton *m_imageModeRadio;
    QGroupBox *m_imagePanel;
    QPushButton *m_selectImageButton;
    QRadioButton *m_osmModeRadio;
    QGroupBox *m_osmPanel;
    QLineEdit *m_addressEdit;
    QPushButton *m_searchButton;
    QRadioButton *m_streetTilesRadio;
    QRadioButton *m_satelliteTilesRadio;
    QLabel *m_searchUnavailableLabel;
    QMapWidget *m_mapWidget;
    QImageMapStyle *m_imageStyle;
    QOSMMapStyle *m_osmStyle;
    bool m_slippyConfigured = false;
    QPushButton *m_confirmButton;
    QPushButton *m_cancelButton;
    QNetworkAccessManager *m_networkManager;
};
