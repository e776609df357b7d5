#pragma once
// Helpers the configuration pages share.

#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPushButton>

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

} // namespace ConfigPage
