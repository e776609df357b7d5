// A two-column form whose rows carry a caller's number, so that whole rows
// can be shown or hidden by number; and a thin vertical separator.
#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QFormLayout;
class QLayout;

class QFormWidgetItem
{
public:
    QFormWidgetItem(int id, QWidget *label, QWidget *field);
    virtual ~QFormWidgetItem();

    int id;
    bool visible = true;
    QString text;
    // Guarded: a caller may delete a row's widget before the form goes.
    QPointer<QWidget> label;
    QPointer<QWidget> field;
};

class QFormWidget : public QWidget
{
    Q_OBJECT

public:
    QFormWidget();
    ~QFormWidget() override;

    void addRow(int id, QWidget *label, QWidget *field);
    void addRow(int id, const QString &label, QLayout *field);
    void addRow(int id, const QString &label, QWidget *field);
    void addRow(int id, QWidget *label, QLayout *field);

    void setRowVisible(int id, bool visible);

    QFormLayout *formLayout() const { return m_layout; }
    const QList<QFormWidgetItem *> &rows() const { return m_rows; }

private:
    QWidget *wrapLayout(QLayout *layout);
    void recordRow(int id, QWidget *label, QWidget *field);

    QFormLayout *m_layout;
    QList<QFormWidgetItem *> m_rows;
};

class QVerticalSeparator : public QFrame
{
    Q_OBJECT

public:
    explicit QVerticalSeparator(QWidget *parent = nullptr);
    ~QVerticalSeparator() override;
};
