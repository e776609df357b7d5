#pragma once
// Helpers the configuration pages share.

#include "gui/widgets/icons/QIconFallbackLoader.h"

#include "gui/widgets/QGradientLines.h"
#include "gui/widgets/QIconLineEdit.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>

#include <functional>

namespace ConfigPage
{

// Sets the view's model and deletes the selection model the view had before,
// unless the view still uses it: setting the model a view already has keeps
// its selection model, which must then stay alive.
inline void setViewModel(QAbstractItemView *view, QAbstractItemModel *model)
{
    QItemSelectionModel *previous = view->selectionModel();
    view->setModel(model);
    if (previous && previous != view->selectionModel())
        delete previous;
}

// A push button with the theme's icon of that name (no fallback).
inline QPushButton *iconButton(const char *iconName, const QString &text, QWidget *parent)
{
    return new QPushButton(QIconFallbackLoader::fromTheme(QString::fromLatin1(iconName), QIcon()), text, parent);
}

// A page's texts, translated in the page's own context.
using Translate = std::function<QString(const char *)>;

// The bold title and the line under it.
inline void addTitle(QBoxLayout *layout, QWidget *page, const QString &title)
{
    layout->addWidget(new QLabel(QStringLiteral("<b>") + title + QStringLiteral("</b>"), page));
    layout->addWidget(new QLineSeparator(page));
}

// The left column of the list-and-form pages: filter, list, Remove and Add.
struct ListColumn {
    QVBoxLayout *layout;
    QIconLineEdit *filter;
    QTreeView *list;
    QPushButton *remove;
    QPushButton *add;
};

inline ListColumn buildListColumn(QWidget *page, const Translate &text)
{
    ListColumn column;
    column.layout = new QVBoxLayout();
    auto *filterForm = new QFormLayout();
    column.filter = new QIconLineEdit(page);
    filterForm->addRow(text("Filter:"), column.filter);
    column.layout->addLayout(filterForm);
    column.list = new QTreeView(page);
    column.list->setHeaderHidden(true);
    column.list->setIndentation(0);
    column.layout->addWidget(column.list);
    auto *buttons = new QHBoxLayout();
    column.remove = iconButton("list-remove", text("Remove"), page);
    column.add = iconButton("list-add", text("Add"), page);
    buttons->addWidget(column.remove);
    buttons->addWidget(column.add);
    column.layout->addLayout(buttons);
    return column;
}

// The bottom row: the saving progress bar (hidden), Cancel, Save and Create.
struct SaveRow {
    QGridLayout *layout;
    QProgressBar *progress;
    QPushButton *cancel;
    QPushButton *save;
    QPushButton *create;
};

inline SaveRow buildSaveRow(QWidget *page, const Translate &text)
{
    SaveRow row;
    row.layout = new QGridLayout();
    row.layout->setColumnStretch(0, 1);
    for (int column = 1; column <= 3; ++column)
        row.layout->setColumnStretch(column, 0);
    row.progress = new QProgressBar(page);
    row.progress->setVisible(false);
    row.progress->setTextVisible(true);
    row.progress->setFormat(text("Configuration saving..."));
    row.progress->setRange(0, 100);
    row.progress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row.cancel = iconButton("document-revert", text("Cancel"), page);
    row.save = iconButton("document-save", text("Save"), page);
    row.create = iconButton("document-new", text("Create"), page);
    row.layout->addWidget(row.progress, 0, 0);
    row.layout->addWidget(row.cancel, 0, 1);
    row.layout->addWidget(row.save, 0, 2);
    row.layout->addWidget(row.create, 0, 3);
    return row;
}

// Cancel and Save take the state; a button already in it is not touched.
inline void setSaveButtonsEnabled(QPushButton *cancel, QPushButton *save, bool enabled)
{
    if (cancel->isEnabled() != enabled)
        cancel->setEnabled(enabled);
    if (save->isEnabled() != enabled)
        save->setEnabled(enabled);
}

} // namespace ConfigPage
