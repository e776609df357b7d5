/*
 * Builds a small form with two exclusive choices and a name field, and lets the caller read the
 * choice and the name after the dialog closes.
 */
#include "gui/stream/QSavePTZDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

QSavePTZDialog::QSavePTZDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Recording the position"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Recording as:"), this);
    layout->addWidget(group);
    auto *groupLayout = new QVBoxLayout(group);
    auto *presetRow = new QHBoxLayout();
    presetButton = new QRadioButton(tr("Preset"), group);
    // Radio buttons with the same parent exclude each other, so one of the two is checked from the
    // start.
    presetButton->setChecked(true);
    nameEdit = new QLineEdit(group);
    presetRow->addWidget(presetButton);
    presetRow->addWidget(nameEdit);
    groupLayout->addLayout(presetRow);
    // No pointer is kept: an unchecked preset button already means the home position.
    groupLayout->addWidget(new QRadioButton(tr("Home position"), group));
    groupLayout->addStretch(1);
    layout->addStretch(0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    layout->addWidget(buttons);
    // Save closes the dialog without looking at the name, so an empty one comes through as well.
    connect(buttons, SIGNAL(accepted()), this, SLOT(accept()));
    connect(buttons, SIGNAL(rejected()), this, SLOT(reject()));
}

bool QSavePTZDialog::isPresetChecked() const
{
    return presetButton->isChecked();
}

QString QSavePTZDialog::getPresetName() const
{
    return nameEdit->text();
}
