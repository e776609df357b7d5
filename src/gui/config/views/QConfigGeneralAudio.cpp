// The Audio tab of the general page: the alert sound. Importing and playing the
// sound file are the controller's work; the page lays out the fields.
#include "gui/config/views/QConfigGeneral.h"
#include "gui/config/views/QConfigGeneralFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
namespace GeneralAudioTab
{

// Sound file types (item data).
constexpr int kSoundFileDefault = 0;
constexpr int kSoundFileCustom = 1;

} // namespace GeneralAudioTab
} // namespace

void QConfigGeneral::createAudioTab()
{
    m_audioPage = new QWidget(m_tabWidget);
    m_tabWidget->addTab(m_audioPage, tr("Audio"));
    auto *pageLayout = new QVBoxLayout(m_audioPage);

    auto *alertGroup = new QGroupBox(tr("Sound alert:"), m_audioPage);
    auto *alertForm = new QFormLayout(alertGroup);
    m_soundAlertBox = new QCheckBox(alertGroup);
    alertForm->addRow(tr("Enable : "), m_soundAlertBox);

    m_soundFileTypeCombo = new QComboBox(alertGroup);
    m_soundFileTypeCombo->addItem(tr("Default"), GeneralAudioTab::kSoundFileDefault);
    m_soundFileTypeCombo->addItem(tr("Custom"), GeneralAudioTab::kSoundFileCustom);
    m_soundImportButton = new QPushButton(tr("Import..."), alertGroup);
    m_soundTestButton = new QPushButton(tr("Test"), alertGroup);
    auto *fileTypeRow = new QHBoxLayout();
    fileTypeRow->addWidget(m_soundFileTypeCombo);
    fileTypeRow->addWidget(m_soundImportButton);
    fileTypeRow->addWidget(m_soundTestButton);
    fileTypeRow->addStretch(1);
    alertForm->addRow(tr("File type:"), fileTypeRow);

    m_soundFileLabel = new QLabel(alertGroup);
    alertForm->addRow(tr("Filepath:"), m_soundFileLabel);
    pageLayout->addWidget(alertGroup);
    pageLayout->addStretch(1);

    // The file type list is the controller's to connect: it recomputes the
    // import button and the file label before it marks the form modified.
    connect(m_soundAlertBox, &QCheckBox::clicked, this, &QConfigGeneral::notifyFormChanged);
    connect(m_soundImportButton, &QPushButton::clicked, this, &QConfigGeneral::notifyFormChanged);
}

void QConfigGeneral::setSoundAlertEnabled(bool enabled)
{
    m_soundAlertBox->setChecked(enabled);
}

bool QConfigGeneral::isSoundAlertEnabled() const
{
    return m_soundAlertBox->isChecked();
}

void QConfigGeneral::setSoundFileType(int type)
{
    GeneralFields::selectByData(m_soundFileTypeCombo, type);
}

int QConfigGeneral::soundFileType() const
{
    return GeneralFields::selectedData(m_soundFileTypeCombo);
}

void QConfigGeneral::setSoundFilePath(const QString &path)
{
    m_soundFileLabel->setText(path);
}
