#pragma once
// Stand-in for the general page's controller until that page's controller is
// built: it keeps its owner and the page and fills nothing.

class QApplicationActions;
class QApplicationGUIModels;
class QConfigDialogController;
class QConfigGeneral;

class StandInConfigGeneralController
{
public:
    explicit StandInConfigGeneralController(QConfigDialogController *owner) : m_owner(owner) {}

    void setView(QConfigGeneral *view, QApplicationActions *actions, QApplicationGUIModels *models)
    {
        m_view = view;
        m_actions = actions;
        m_models = models;
    }
    void fillStartupItemModel() {}

    QConfigDialogController *owner() const { return m_owner; }
    QConfigGeneral *view() const { return m_view; }

private:
    QConfigDialogController *m_owner;
    QConfigGeneral *m_view = nullptr;
    QApplicationActions *m_actions = nullptr;
    QApplicationGUIModels *m_models = nullptr;
};
