/*
 * Adds a delay field to the shared collection page and ties it to that page's form, editing state
 * and buttons. Edits of the field go to the base's change notice, and the Add and copy buttons
 * reach the base through thin slots.
 */
#include "gui/config/views/QConfigCycles.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace
{

// The texts the shared rows and form of the page show, looked up in this page's context.
[[maybe_unused]] constexpr const char *kCyclesPageSharedTexts[] = {
    QT_TRANSLATE_NOOP("QConfigCycles", "Filter:"), QT_TRANSLATE_NOOP("QConfigCycles", "Remove"),
    QT_TRANSLATE_NOOP("QConfigCycles", "Add"),     QT_TRANSLATE_NOOP("QConfigCycles", "Configuration saving..."),
    QT_TRANSLATE_NOOP("QConfigCycles", "Cancel"),  QT_TRANSLATE_NOOP("QConfigCycles", "Save"),
    QT_TRANSLATE_NOOP("QConfigCycles", "Create"),  QT_TRANSLATE_NOOP("QConfigCycles", "General"),
    QT_TRANSLATE_NOOP("QConfigCycles", "Id:"),     QT_TRANSLATE_NOOP("QConfigCycles", "Name:"),
};

} // namespace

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

    // textChanged also fires when the text is set from code, so setDelay with a new value counts
    // as a change just as typing does.
    connect(m_delayLineEdit, &QLineEdit::textChanged, this, &QConfigCycles::notifyLineEditChanged);
    connect(addButton(), &QPushButton::clicked, this, &QConfigCycles::switchModeAddCycle);
    connect(copyButton(), &QPushButton::clicked, this, &QConfigCycles::copyCycleID);
}

QConfigCycles::~QConfigCycles() = default;

int QConfigCycles::delay() const
{
    // "15" gives 15, while "1.5" or an empty field fails to parse and gives 0, so a caller cannot
    // tell a typed 0 from unreadable text.
    bool ok = false;
    const int value = m_delayLineEdit->text().toInt(&ok, 10);
    return ok ? value : 0;
}

void QConfigCycles::setDelay(int seconds)
{
    m_delayLineEdit->setText(QString::number(seconds));
}

// The argument is the button's checked state, which is ignored.
void QConfigCycles::switchModeAddCycle(bool)
{
    switchModeAdd();
}

void QConfigCycles::copyCycleID()
{
    copyId();
}
