#pragma once
// Stand-in for the cycles page's controller until that page's controller is
// built: it keeps the page and enables it.

#include "gui/config/views/QConfigCycles.h"

#include <QModelIndex>

class QApplicationGUIModels;
class QError;
class QConfigDialogController;

class StandInConfigCyclesController
{
public:
    explicit StandInConfigCyclesController(QConfigDialogController *owner) : m_owner(owner) {}

    void setView(QConfigCycles *view, QApplicationGUIModels *models)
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
    bool deleteCycleIfEmpty(const QModelIndex &, QError *) { return true; }
    void showCycleForm(const QModelIndex &) {}

private:
    QConfigDialogController *m_owner;
    QConfigCycles *m_view = nullptr;
    QApplicationGUIModels *m_models = nullptr;
};
