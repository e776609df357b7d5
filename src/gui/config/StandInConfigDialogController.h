#pragma once
// Stand-in for the configuration dialog's controller until the configuration
// controllers are built: it takes the dialog, the actions and the shared
// models and does nothing with them.

#include <QObject>
#include <QPointer>

class QApplicationActions;
class QApplicationGUIModels;
class QConfigDialog;

class StandInConfigDialogController : public QObject
{
    Q_OBJECT

public:
    StandInConfigDialogController(QConfigDialog *dialog, QApplicationActions *actions, QApplicationGUIModels *models,
                                  QObject *parent = nullptr);
    ~StandInConfigDialogController() override;

    QConfigDialog *getDialog() const { return m_dialog; }
    QApplicationActions *getActions() const { return m_actions; }
    QApplicationGUIModels *getModels() const { return m_models; }

private:
    QConfigDialog *m_dialog;
    QApplicationActions *m_actions;
    QApplicationGUIModels *m_models;
};
