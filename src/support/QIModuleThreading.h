#pragma once
// Qt implementation of the lock services handed to media modules: the module
// registry owns one and every module context gets its mutex from it.

#include "toolkit/system/ModuleThreading.h"

#include <QMutex>

class QIMutex : public TkThreading::IMutex
{
public:
    QIMutex() = default;
    ~QIMutex() override;
    void lock() override;
    void unlock() override;

private:
    QMutex m_mutex;
};

class QIModuleThreading : public TkThreading::IModuleThreading
{
public:
    QIModuleThreading() = default;
    ~QIModuleThreading() override;
    // A new QIMutex owned by the caller; no record is kept.
    TkThreading::IMutex *createMutex() override;
};
