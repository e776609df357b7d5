/*
 * Builds a row of two buttons and wires them: Close ends the dialog as accepted, About opens a
 * nested box.
 */
#include "gui/config/views/StandInConfigDialog.h"

#include "gui/main/views/QAboutDialog.h"

#include <QHBoxLayout>
#include <QPushButton>

StandInConfigDialog::StandInConfigDialog(QWidget *parent) : QDialog(parent)
{
    // exec makes a dialog modal by itself; this keeps it modal when opened with show.
    setModal(true);
    setWindowTitle(tr("Configuration"));
    auto *layout = new QHBoxLayout(this);
    m_aboutButton = new QPushButton(tr("About"), this);
    m_closeButton = new QPushButton(tr("Close"), this);
    layout->addWidget(m_aboutButton);
    // The stretch keeps About left and Close right.
    layout->addStretch(1);
    layout->addWidget(m_closeButton);
    connect(m_aboutButton, &QPushButton::clicked, this, &StandInConfigDialog::menuAboutClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

StandInConfigDialog::~StandInConfigDialog() = default;

void StandInConfigDialog::menuAboutClicked()
{
    QAboutDialog about;
    about.exec();
}
