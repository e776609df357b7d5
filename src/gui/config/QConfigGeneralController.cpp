#include "gui/config/QConfigGeneralController.h"

#include "gui/config/views/QConfigGeneral.h"

#include <QStandardItemModel>

QConfigGeneralController::QConfigGeneralController(QConfigDialogController *owner) : QObject(nullptr), m_owner(owner)
{
    m_detector.setHandler(this);
}

QConfigGeneralController::~QConfigGeneralController()
{
    delete m_startupItemModel;
}

void QConfigGeneralController::setView(QConfigGeneral *view, QApplicationActions *actions,
                                       QApplicationGUIModels *models)
{
    m_view = view;
    m_actions = actions;
    m_models = models;
}

bool QConfigGeneralController::eventFilter(QObject *watched, QEvent *event)
{
    return QObject::eventFilter(watched, event);
}

bool QConfigGeneralController::keySequenceDetected(int, int, int, int, bool, const char *)
{
    return false;
}

void QConfigGeneralController::keySequenceRejected(bool) {}
void QConfigGeneralController::hotKeyTreeViewClicked(const QModelIndex &) {}
void QConfigGeneralController::addHotKey() {}
void QConfigGeneralController::removeHotKey() {}
