/*
 * Builds the bookmark form and keeps its widgets. Apart from closing on OK or Cancel it has no
 * behaviour of its own, so the category box stays empty and its two buttons do nothing until other
 * code fills and connects them.
 */
#include "gui/main/views/QBookMarkDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace
{
constexpr int BookMarkDialogMinimumWidth = 400;
}

QBookMarkDialog::QBookMarkDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("New book mark"));
    setMinimumWidth(BookMarkDialogMinimumWidth);
    m_dateLabel = new QLabel(this);
    m_selection = new QComboBox(this);
    // The placeholder takes index 0, so entries appended later start at 1 and index 0 means that
    // nothing is chosen.
    m_selection->addItem(tr("-- Select --"));
    m_category = new QComboBox(this);
    m_addButton = new QPushButton(tr("Add"), this);
    m_deleteButton = new QPushButton(tr("Delete"), this);
    m_message = new QTextEdit(this);

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout();
    form->addRow(tr("Date:"), m_dateLabel);
    form->addRow(tr("Selection:"), m_selection);
    auto *categoryRow = new QHBoxLayout();
    // Stretch 2 against the buttons' 0 gives the row's spare width to the box.
    categoryRow->addWidget(m_category, 2);
    categoryRow->addWidget(m_addButton);
    categoryRow->addWidget(m_deleteButton);
    form->addRow(tr("Category:"), categoryRow);
    layout->addLayout(form);
    layout->addWidget(new QLabel(tr("Message:"), this));
    layout->addWidget(m_message);
    layout->addStretch(0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    // OK closes the dialog whatever the fields hold; a check of the input has to come from
    // outside.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QBookMarkDialog::~QBookMarkDialog() = default;

void QBookMarkDialog::setDateText(const QString &text)
{
    m_dateLabel->setText(text);
}
