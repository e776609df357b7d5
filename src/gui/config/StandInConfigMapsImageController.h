#pragma once
// Stand-in for the maps page's controller until that page's controller is
// built: it keeps the page and enables it.

#include "gui/config/views/QConfigMapsImage.h"

#include <QModelIndex>

class QApplicationGUIModels;
class QError;
class QConfigDialogController;

class StandInConfigMapsImageController
{
public:
    explicit StandInConfigMapsImageController(QConfigDialogController *owner) : m_owner(owner) {}

    void setView(QConfigMapsImage *view, QApplicationGUIModels *models)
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
    void showMapImage(const QModelIndex &) {}

private:
    QConfigDialogController *m_owner;
    QConfigMapsImage *m_view = nullptr;
    QApplicationGUIModels *m_models = nullptr;
};
