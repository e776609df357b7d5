#pragma once
// Stand-in for the configuration dialog's controller until the configuration
// pages are built: it takes the dialog, the actions and the shared models and
// does nothing with them.

#include <QObject>
#include <QPointer>

class QApplicationActions;
class QApplicationGUIModels;
class StandInConfigDialog;

class StandInConfigDialogController : public QObject
{
    Q_OBJECT

public:
    StandInConfigDialogController(StandInConfigDialog *dialog, QApplicationActions *actions,
                                  QApplicationGUIModels *models, QObject *parent = nullptr);
    ~StandInConfigDialogController() override;

    StandInConfigDialog *getDialog() const { return m_dialog; }
    QApplicationActions *getActions() const { return m_actions; }
    QApplicationGUIModels *getModels() const { return m_models; }

private:
    StandInConfigDialog *m_dialog;
    QApplicationActions *m_actions;
    QApplicationGUIModels *m_models;
};
