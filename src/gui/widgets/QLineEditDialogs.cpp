#include "gui/widgets/QLineEditDialogs.h"

#include "gui/widgets/QDialogFitting.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextEdit>
#include <QVBoxLayout>

QTriggerableLineEdit::QTriggerableLineEdit(QTriggerableLineEditHandler *handler, QWidget *parent)
    : QLineEdit(parent), m_handler(handler)
{
    Q_ASSERT(handler);
}

void QTriggerableLineEdit::keyPressEvent(QKeyEvent *event)
{
    // The handler sees the text before the line edit reacts to the key.
    if (m_handler && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        m_handler->lineEditTriggered(text());
    QLineEdit::keyPressEvent(event);
}

QLineEditDialog::QLineEditDialog(const QString &title, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(title);
    auto *layout = new QHBoxLayout(this);
    m_lineEdit = new QTriggerableLineEdit(this, this);
    layout->addWidget(m_lineEdit);
    // A window manager elides a title wider than the window.
    setMinimumWidth(TvDialogs::titleBarWidth(*this));
}

void QLineEditDialog::lineEditTriggered(const QString &text)
{
    m_text = text;
    emit returnPressed(text);
    done(0);
}

int QLineEditDialog::exec()
{
    QDialog::exec();
    // Typing after the next opening replaces the old text.
    m_lineEdit->selectAll();
    return result();
}

void QLineEditDialog::clear()
{
    m_lineEdit->clear();
}

QLongMessageDialog::QLongMessageDialog(const QString &text, QWidget *parent) : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *textEdit = new QTextEdit(this);
    textEdit->setPlainText(text);
    textEdit->setReadOnly(true);
    layout->addWidget(textEdit);
}
