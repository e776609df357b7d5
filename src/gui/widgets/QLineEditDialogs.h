// A line edit that hands its text over on Return, the one-line input dialog
// built on it, and a dialog showing a long read-only text.
#pragma once

#include <QDialog>
#include <QLineEdit>

class QTriggerableLineEditHandler
{
public:
    virtual ~QTriggerableLineEditHandler() = default;
    virtual void lineEditTriggered(const QString &text) = 0;
};

class QTriggerableLineEdit : public QLineEdit
{
public:
    // handler must not be null; it is not owned.
    QTriggerableLineEdit(QTriggerableLineEditHandler *handler, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTriggerableLineEditHandler *m_handler;
};

class QLineEditDialog : public QDialog, public QTriggerableLineEditHandler
{
    Q_OBJECT

public:
    explicit QLineEditDialog(const QString &title, QWidget *parent = nullptr);

    void lineEditTriggered(const QString &text) override;
    QString getText() const { return m_text; }
    void clear();
    QTriggerableLineEdit *lineEdit() const { return m_lineEdit; }

public Q_SLOTS:
    int exec() override;

Q_SIGNALS:
    void returnPressed(const QString &text);

private:
    QString m_text;
    QTriggerableLineEdit *m_lineEdit = nullptr;
};

class QLongMessageDialog : public QDialog
{
public:
    explicit QLongMessageDialog(const QString &text, QWidget *parent = nullptr);
};
