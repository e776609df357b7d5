/*
 * Builds a modal form for a snapshot's directory, file name and time stamp choice, and hands the
 * entries back through getters. The edits and the check box hold the state themselves; only the
 * quality has a member of its own, which follows a hidden slider. Browsing goes through a
 * replaceable chooser object. Callers set the proposals before showing the dialog and read the
 * getters once it is accepted.
 */
#include "gui/stream/QImageCaptureDialog.h"

#include "gui/widgets/QEditFitting.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
constexpr int DirectoryEditMinimumWidth = 300;
constexpr int FileNameEditMinimumWidth = 100;
} // namespace

QDirectoryChooser::~QDirectoryChooser() = default;

QString QDirectoryChooser::chooseDirectory(QWidget *parent, const QString &start)
{
    // Blocks until the operator has chosen; cancelling gives a null string, which browse() takes
    // as no choice.
    return QFileDialog::getExistingDirectory(parent, QString(), start, QFileDialog::ShowDirsOnly);
}

QImageCaptureDialog::QImageCaptureDialog() : QDialog(nullptr)
{
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Image capture parameters"), this);
    layout->addWidget(group);
    auto *form = new QFormLayout(group);

    auto *directoryRow = new QHBoxLayout();
    directoryEdit = new QLineEdit(group);
    directoryEdit->setMinimumWidth(DirectoryEditMinimumWidth);
    browseButton = new QPushButton(tr("Browse..."), group);
    directoryRow->addWidget(directoryEdit);
    directoryRow->addWidget(browseButton);
    form->addRow(tr("Export directory : "), directoryRow);

    auto *fileNameRow = new QHBoxLayout();
    fileNameEdit = new QLineEdit(group);
    fileNameEdit->setMinimumWidth(FileNameEditMinimumWidth);
    //: The end of each picture's file name: the stream's name, then the extension. Name the placeholder in
    //: the language.
    suffixLabel = new QLabel(tr("_{StreamName}.jpg"), group);
    QFont italic;
    italic.setItalic(true);
    suffixLabel->setFont(italic);
    fileNameRow->addWidget(fileNameEdit);
    fileNameRow->addWidget(suffixLabel);
    form->addRow(tr("Filename : "), fileNameRow);

    // Built but kept out of the form: the quality is not the operator's to change.
    qualitySlider = new QSlider(Qt::Horizontal, group);
    // The range must come first: a new slider ends at 99 and would cut the position 100 down to
    // that.
    qualitySlider->setRange(MinimumQuality, MaximumQuality);
    qualitySlider->setTickInterval(1);
    qualitySlider->setSliderPosition(MaximumQuality);
    qualityLabel = new QLabel(QStringLiteral("%1%").arg(quality), group);
    qualityLabel->setContentsMargins(10, 0, 10, 0);
    auto *qualityRow = new QHBoxLayout();
    qualityRow->addWidget(qualitySlider);
    qualityRow->addWidget(qualityLabel);
    // The row is in no layout that would own it, so the group box becomes its parent and deletes
    // it.
    qualityRow->setParent(group);
    qualitySlider->hide();
    qualityLabel->hide();

    timestampCheckBox = new QCheckBox(group);
    timestampCheckBox->setChecked(true);
    form->addRow(tr("Encrust timestamp : "), timestampCheckBox);

    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    cancelButton =
        new QPushButton(QIconFallbackLoader::fromTheme(QStringLiteral("window-close"), QIcon()), tr("Cancel"), this);
    saveButton =
        new QPushButton(QIconFallbackLoader::fromTheme(QStringLiteral("document-save"), QIcon()), tr("Save"), this);
    buttons->addWidget(cancelButton);
    buttons->addWidget(saveButton);
    layout->addLayout(buttons);

    connect(browseButton, SIGNAL(clicked(bool)), this, SLOT(browse()));
    connect(saveButton, SIGNAL(clicked(bool)), this, SLOT(save()));
    connect(cancelButton, SIGNAL(clicked(bool)), this, SLOT(reject()));
    // A drag can raise both signals and call the slot twice with one value, which does no harm as
    // it only stores and prints it.
    connect(qualitySlider, SIGNAL(valueChanged(int)), this, SLOT(qualityChanged(int)));
    connect(qualitySlider, SIGNAL(sliderMoved(int)), this, SLOT(qualityChanged(int)));
}

void QImageCaptureDialog::setDirectory(const QString &directory)
{
    directoryEdit->setText(directory);
}

QString QImageCaptureDialog::getDirectory() const
{
    return directoryEdit->text();
}

void QImageCaptureDialog::setFileName(const QString &fileName)
{
    fileNameEdit->setText(fileName);
    // The proposed name shows whole, not scrolled to its end.
    fileNameEdit->setMinimumWidth(
        std::max(FileNameEditMinimumWidth, TvEditFitting::lineEditWidth(*fileNameEdit, fileName)));
}

QString QImageCaptureDialog::getFileName() const
{
    return fileNameEdit->text();
}

bool QImageCaptureDialog::isTimestampEncrusted() const
{
    return timestampCheckBox->isChecked();
}

void QImageCaptureDialog::browse()
{
    QDirectoryChooser fallback;
    // The fallback is a local that outlives the call below, so the platform's chooser needs no
    // owner.
    QDirectoryChooser *chooser = directoryChooser ? directoryChooser : &fallback;
    const QString chosen = chooser->chooseDirectory(this, directoryEdit->text());
    // Cancelling keeps the directory already entered.
    if (!chosen.isEmpty())
        directoryEdit->setText(chosen);
}

void QImageCaptureDialog::qualityChanged(int value)
{
    quality = value;
    qualityLabel->setText(QStringLiteral("%1%").arg(value));
}

void QImageCaptureDialog::save()
{
    // Closes with the accepted result whatever the fields hold. The widgets live as long as the
    // dialog, so the getters still work after it has closed.
    accept();
}
