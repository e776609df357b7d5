#pragma once
// The dialog in which the operator refreshes the stored information of the
// devices: what to update, the progress with the current operation and the
// picture just loaded, then Close. The device configuration controller does the
// updating and drives the dialog through the operations below.

#include <QDialog>

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QPixmap;
class QProgressBar;
class QPushButton;

class QUpdateDeviceDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kImageWidth = 320;
    static constexpr int kImageHeight = 200;
    // Shares of the progress range taken by each step.
    static constexpr int kDeviceInfosShare = 25;
    static constexpr int kImagesReferencesShare = 75;

    explicit QUpdateDeviceDialog(QWidget *parent = nullptr);
    ~QUpdateDeviceDialog() override;

    QPushButton *updateButton() const { return m_updateButton; }
    bool isUpdateDeviceInfosChecked() const;
    bool isUpdateImagesReferencesChecked() const;
    int progressValue() const;
    void setProgressValue(int value);
    void setOperationText(const QString &text);
    // Shows the picture stretched to the image size; the caller's picture
    // becomes the scaled copy.
    void setImage(QPixmap &image);
    void setFinished(bool finished);

public Q_SLOTS:
    void disableEvents();
    void manageUpdateButton();
    void setRange();

private:
    QCheckBox *m_deviceInfosBox = nullptr;
    QCheckBox *m_imagesReferencesBox = nullptr;
    QFormLayout *m_progressLayout = nullptr;
    QProgressBar *m_mainProgressBar = nullptr;
    QLabel *m_operationLabel = nullptr;
    QLabel *m_imageLabel = nullptr;
    QGroupBox *m_imageBox = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_updateButton = nullptr;
    QPushButton *m_closeButton = nullptr;
};
