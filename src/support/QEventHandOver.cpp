#include "support/QEventHandOver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <utility>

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

namespace
{

const QEvent::Type HandedOverCallType = static_cast<QEvent::Type>(QEvent::registerEventType());

class HandedOverCall : public QEvent
{
public:
    HandedOverCall(QObject *context, std::function<void()> function)
        : QEvent(HandedOverCallType), context(context), function(std::move(function))
    {
    }

    QPointer<QObject> context;
    std::function<void()> function;
};

// Lives in the context's thread for one call.
class HandedOverCallRunner : public QObject
{
protected:
    bool event(QEvent *event) override
    {
        if (event->type() != HandedOverCallType)
            return QObject::event(event);
        takeHandedOverEvent(event);
        auto *call = static_cast<HandedOverCall *>(event);
        if (call->context)
            call->function();
        deleteLater();
        return true;
    }
};

} // namespace

void invokeHandedOver(QObject *context, std::function<void()> function)
{
    if (!context || !function)
        return;
    auto *runner = new HandedOverCallRunner;
    runner->moveToThread(context->thread());
    postHandedOverEvent(runner, new HandedOverCall(context, std::move(function)));
}
