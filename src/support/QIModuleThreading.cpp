#include "support/QIModuleThreading.h"

QIMutex::~QIMutex() = default;

void QIMutex::lock()
{
    m_mutex.lock();
}

void QIMutex::unlock()
{
    m_mutex.unlock();
}

QIModuleThreading::~QIModuleThreading() = default;

TkThreading::IMutex *QIModuleThreading::createMutex()
{
    return new QIMutex();
}
