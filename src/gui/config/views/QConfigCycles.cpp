#include "gui/config/views/QConfigCycles.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

QConfigCycles::QConfigCycles(QWidget *parent)
    : QConfigMediaCollectionPage("QConfigCycles",
                                 {QT_TRANSLATE_NOOP("QConfigCycles", "Cycles configuration"),
                                  QT_TRANSLATE_NOOP("QConfigCycles", "Cycle streams")},
                                 0, parent)
{
    // Any text is accepted; the controller decides what the number becomes.
    m_delayLineEdit = new QLineEdit(this);
    generalForm()->addRow(tr("Delay (in seconds):"), m_delayLineEdit);
    addEditingWidget(m_delayLineEdit);
    addClearedField(m_delayLineEdit);

    connect(m_delayLineEdit, &QLineEdit::textChanged, this, &QConfigCycles::notifyLineEditChanged);
    connect(addButton(), &QPushButton::clicked, this, &QConfigCycles::switchModeAddCycle);
    connect(copyButton(), &QPushButton::clicked, this, &QConfigCycles::copyCycleID);
}

QConfigCycles::~QConfigCycles() = default;

int QConfigCycles::delay() const
{
    bool ok = false;
    const int value = m_delayLineEdit->text().toInt(&ok, 10);
    return ok ? value : 0;
}

void QConfigCycles::setDelay(int seconds)
{
    m_delayLineEdit->setText(QString::number(seconds));
}

void QConfigCycles::switchModeAddCycle(bool)
{
    switchModeAdd();
}

void QConfigCycles::copyCycleID()
{
    copyId();
}
