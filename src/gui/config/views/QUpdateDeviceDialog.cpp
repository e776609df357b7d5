/*
 * Builds the update dialog and keeps its buttons, check boxes and progress bar consistent while a
 * controller does the work. The check boxes decide both whether Update can be pressed and how long
 * the progress range is. A click on Update fixes the range; the caller then reports values,
 * operation texts and pictures, and finally calls setFinished. The widgets are children of the
 * dialog or of its boxes, so Qt deletes them with it.
 */
#include "gui/config/views/QUpdateDeviceDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

QUpdateDeviceDialog::QUpdateDeviceDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Update devices"));
    auto *mainLayout = new QVBoxLayout(this);

    auto *optionsBox = new QGroupBox(tr("Update options"), this);
    auto *optionsLayout = new QFormLayout(optionsBox);
    m_deviceInfosBox = new QCheckBox(optionsBox);
    // One box starts checked, which agrees with the Update button starting enabled.
    m_deviceInfosBox->setChecked(true);
    optionsLayout->addRow(tr("Update device informations"), m_deviceInfosBox);
    m_imagesReferencesBox = new QCheckBox(optionsBox);
    m_imagesReferencesBox->setChecked(false);
    optionsLayout->addRow(tr("Update images references"), m_imagesReferencesBox);
    mainLayout->addWidget(optionsBox);

    auto *progressBox = new QGroupBox(tr("Progress"), this);
    m_progressLayout = new QFormLayout(progressBox);
    m_mainProgressBar = new QProgressBar(progressBox);
    m_mainProgressBar->setValue(0);
    m_progressLayout->addRow(tr("Main : "), m_mainProgressBar);
    m_operationLabel = new QLabel(progressBox);
    m_operationLabel->setAlignment(Qt::AlignHCenter);
    m_progressLayout->addRow(tr("Operation : "), m_operationLabel);
    mainLayout->addWidget(progressBox);

    m_imageBox = new QGroupBox(tr("Image"), this);
    auto *imageLayout = new QVBoxLayout(m_imageBox);
    m_imageLabel = new QLabel(m_imageBox);
    // The fixed size equals the size setImage scales to, so the dialog keeps its layout when
    // pictures come and go.
    m_imageLabel->setFixedSize(kImageWidth, kImageHeight);
    m_imageLabel->setAlignment(Qt::AlignHCenter);
    imageLayout->addWidget(m_imageLabel, 0, Qt::AlignHCenter);
    mainLayout->addWidget(m_imageBox);

    auto *buttonRow = new QHBoxLayout();
    buttonRow->addStretch(1);
    m_updateButton = new QPushButton(tr("Update"), this);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_closeButton = new QPushButton(tr("Close"), this);
    // The same state as setFinished(false): Cancel is shown and Close is hidden.
    m_closeButton->setVisible(false);
    buttonRow->addWidget(m_updateButton);
    buttonRow->addWidget(m_cancelButton);
    buttonRow->addWidget(m_closeButton);
    mainLayout->addLayout(buttonRow);

    // Cancel ends with Rejected and Close with Accepted, so the result of exec tells the two
    // apart.
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // Connected before the controller's own routine, so the range is set first.
    connect(m_updateButton, &QPushButton::clicked, this, &QUpdateDeviceDialog::setRange);
    // Connected after the initial setChecked calls and once the Update button exists, as
    // manageUpdateButton uses it.
    connect(m_deviceInfosBox, &QCheckBox::stateChanged, this, &QUpdateDeviceDialog::manageUpdateButton);
    connect(m_imagesReferencesBox, &QCheckBox::stateChanged, this, &QUpdateDeviceDialog::manageUpdateButton);
}

QUpdateDeviceDialog::~QUpdateDeviceDialog() = default;

// The check boxes are locked along with the button: a change of either would run
// manageUpdateButton and enable Update again in the middle of a run.
void QUpdateDeviceDialog::disableEvents()
{
    m_updateButton->setEnabled(false);
    m_deviceInfosBox->setEnabled(false);
    m_imagesReferencesBox->setEnabled(false);
}

void QUpdateDeviceDialog::manageUpdateButton()
{
    m_updateButton->setEnabled(m_deviceInfosBox->isChecked() || m_imagesReferencesBox->isChecked());
}

// Adds up the shares of the checked steps: device information alone gives 0 to 25, image
// references alone 0 to 75, both 0 to 100. With neither the range would be 0 to 0, which Qt draws
// as a busy bar, but manageUpdateButton disables Update in that case.
void QUpdateDeviceDialog::setRange()
{
    int maximum = 0;
    if (m_deviceInfosBox->isChecked())
        maximum += kDeviceInfosShare;
    if (m_imagesReferencesBox->isChecked())
        maximum += kImagesReferencesShare;
    m_mainProgressBar->setMinimum(0);
    m_mainProgressBar->setMaximum(maximum);
}

bool QUpdateDeviceDialog::isUpdateDeviceInfosChecked() const
{
    return m_deviceInfosBox->isChecked();
}

bool QUpdateDeviceDialog::isUpdateImagesReferencesChecked() const
{
    return m_imagesReferencesBox->isChecked();
}

int QUpdateDeviceDialog::progressValue() const
{
    return m_mainProgressBar->value();
}

void QUpdateDeviceDialog::setProgressValue(int value)
{
    // QProgressBar ignores a value outside its range: 80 has no effect when the maximum is 75.
    m_mainProgressBar->setValue(value);
}

void QUpdateDeviceDialog::setOperationText(const QString &text)
{
    m_operationLabel->setText(text);
}

void QUpdateDeviceDialog::setImage(QPixmap &image)
{
    // A picture that failed to load has nothing to scale: the label is cleared.
    if (image.isNull()) {
        m_imageLabel->clear();
        return;
    }
    // The proportions are not kept: a 640 by 480 picture becomes 320 by 200.
    image = image.scaled(kImageWidth, kImageHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_imageLabel->setPixmap(image);
}

void QUpdateDeviceDialog::setFinished(bool finished)
{
    m_cancelButton->setVisible(!finished);
    m_closeButton->setVisible(finished);
}
