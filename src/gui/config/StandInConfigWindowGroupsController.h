#pragma once
// Stand-in for the window groups page's controller until that page's controller is
// built: it keeps the page and enables it.

#include "gui/config/views/QConfigWindowGroups.h"

#include <QModelIndex>

class QApplicationGUIModels;
class QError;
class QConfigDialogController;

class StandInConfigWindowGroupsController
{
public:
    explicit StandInConfigWindowGroupsController(QConfigDialogController *owner) : m_owner(owner) {}

    void setView(QConfigWindowGroups *view, QApplicationGUIModels *models)
    {
        m_view = view;
        m_models = models;
    }
    void setViewEnabled(bool enabled)
    {
        if (m_view)
            m_view->setEnabled(enabled);
    }

    QConfigDialogController *owner() const { return m_owner; }
    bool deleteWindowGroupIfEmpty(const QModelIndex &, QError *) { return true; }
    void showWindowGroupForm(const QModelIndex &) {}

private:
    QConfigDialogController *m_owner;
    QConfigWindowGroups *m_view = nullptr;
    QApplicationGUIModels *m_models = nullptr;
};
