/*
 * Builds a form on a QFormLayout and keeps its own list of rows beside it, because the layout
 * knows nothing of the callers' numbers. The addRow() variants first put the row into the layout,
 * then record the pair of widgets that setRowVisible() later looks up by number.
 */
#include "gui/widgets/QFormWidget.h"

#include <QFormLayout>
#include <QLabel>

QFormWidgetItem::QFormWidgetItem(int id, QWidget *label, QWidget *field) : id(id), label(label), field(field) {}

QFormWidgetItem::~QFormWidgetItem() = default;

QFormWidget::QFormWidget() : m_layout(new QFormLayout)
{
    setContentsMargins(0, 0, 0, 0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setLayout(m_layout);
}

// The list holds plain pointers, so the rows are deleted here along with their widgets. A widget
// deleted earlier reads as null through its QPointer, and deleting null does nothing.
QFormWidget::~QFormWidget()
{
    while (!m_rows.isEmpty()) {
        QFormWidgetItem *row = m_rows.takeFirst();
        delete row->field.data();
        delete row->label.data();
        delete row;
    }
}

// A layout cannot be hidden as a widget can, so it is put into a container that setRowVisible()
// can switch.
QWidget *QFormWidget::wrapLayout(QLayout *layout)
{
    auto *container = new QWidget(this);
    container->setContentsMargins(0, 0, 0, 0);
    layout->setContentsMargins(0, 0, 0, 0);
    container->setLayout(layout);
    return container;
}

void QFormWidget::addRow(int id, QWidget *label, QWidget *field)
{
    m_layout->addRow(label, field);
    recordRow(id, label, field);
}

void QFormWidget::addRow(int id, const QString &label, QLayout *field)
{
    QWidget *container = wrapLayout(field);
    auto *text = new QLabel(label);
    m_layout->addRow(text, container);
    recordRow(id, text, container);
}

void QFormWidget::addRow(int id, const QString &label, QWidget *field)
{
    auto *text = new QLabel(label);
    m_layout->addRow(text, field);
    recordRow(id, text, field);
}

void QFormWidget::addRow(int id, QWidget *label, QLayout *field)
{
    QWidget *container = wrapLayout(field);
    m_layout->addRow(label, container);
    recordRow(id, label, container);
}

void QFormWidget::recordRow(int id, QWidget *label, QWidget *field)
{
    // Counts the layout's rows, so the row must have been added there first.
    if (m_layout->rowCount() < 1)
        return;
    m_rows.append(new QFormWidgetItem(id, label, field));
}

void QFormWidget::setRowVisible(int id, bool visible)
{
    for (QFormWidgetItem *row : std::as_const(m_rows)) {
        // Numbers need not be unique: every row with this number is switched. The test uses the
        // state last set here, not what the widget itself reports.
        if (row->id != id || row->visible == visible)
            continue;
        row->visible = visible;
        if (row->label)
            row->label->setVisible(visible);
        if (row->field)
            row->field->setVisible(visible);
    }
}

QVerticalSeparator::QVerticalSeparator(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::VLine);
    setFrameShadow(QFrame::Raised);
}

QVerticalSeparator::~QVerticalSeparator() = default;
