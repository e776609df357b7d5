#include "support/QEventHandOver.h"

#include <QCoreApplication>

#if defined(__SANITIZE_THREAD__)
#define TV_THREAD_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TV_THREAD_CHECKER 1
#endif
#endif

#if defined(TV_THREAD_CHECKER)
extern "C" void __tsan_acquire(void *address);
extern "C" void __tsan_release(void *address);
#endif

void postHandedOverEvent(QObject *receiver, QEvent *event)
{
#if defined(TV_THREAD_CHECKER)
    __tsan_release(event);
#endif
    QCoreApplication::postEvent(receiver, event);
}

void takeHandedOverEvent(QEvent *event)
{
#if defined(TV_THREAD_CHECKER)
    __tsan_acquire(event);
#else
    (void)event;
#endif
}
