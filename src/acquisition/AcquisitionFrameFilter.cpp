#include "acquisition/AcquisitionFrameFilter.h"

#include <QReadLocker>
#include <QWriteLocker>

#include <algorithm>

namespace
{
bool listHas(const TkDevice::DeviceEventTypeList &types, TkDevice::DeviceEventType::Type type)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}
} // namespace

AcquisitionFrameFilterContext::AcquisitionFrameFilterContext() : m_frameHandler(QStringLiteral("Acquisition")) {}

AcquisitionFrameFilterContext::~AcquisitionFrameFilterContext() = default;

QSharedPointer<AcquisitionFrameFilterContext> AcquisitionFrameFilterContext::create()
{
    return QSharedPointer<AcquisitionFrameFilterContext>::create();
}

void AcquisitionFrameFilterContext::reset()
{
    m_frameHandler.reset();
}

bool IDeviceEventDispatcherHandlerFilter::accepts(const void *source, const TkDevice::DeviceEvent *event) const
{
    if (m_source && m_source != source)
        return false;
    if (m_eventTypes.size() == 0)
        return true;
    return event && listHas(m_eventTypes, event->type());
}

IDeviceEventDispatcherHandler::~IDeviceEventDispatcherHandler()
{
    qDeleteAll(m_filters);
}

void IDeviceEventDispatcherHandler::addFilter(const IDeviceEventDispatcherHandlerFilter &filter)
{
    m_filters.append(new IDeviceEventDispatcherHandlerFilter(filter));
}

bool IDeviceEventDispatcherHandler::accepts(const void *source, const TkDevice::DeviceEvent *event) const
{
    if (m_excludedSource && m_excludedSource == source)
        return false;
    if (m_filters.isEmpty())
        return m_acceptWithoutFilters;
    for (const IDeviceEventDispatcherHandlerFilter *filter : m_filters) {
        if (filter->source() && filter->source() != source)
            continue;
        if (filter->eventTypes().size() == 0 || (event && listHas(filter->eventTypes(), event->type())))
            return true;
    }
    return false;
}

void AcquisitionFrameFilter::handleEvent(TkDevice::DeviceEvent *, int) {}

bool AcquisitionFrameFilter::filterStarting()
{
    return true;
}

void AcquisitionFrameFilter::filterStopping() {}

void AcquisitionFrameFilter::filterReset() {}

bool AcquisitionFrameFilter::filter(const QSharedPointer<FrameObject> &,
                                    const QSharedPointer<AcquisitionFrameFilterContext> &,
                                    AcquisitionFrameFilterOutput &)
{
    return true;
}

IDeviceEventDispatcher::~IDeviceEventDispatcher() = default;

void IDeviceEventDispatcher::addHandler(const QSharedPointer<IDeviceEventDispatcherHandler> &handler)
{
    QWriteLocker locker(this);
    m_handlers.append(handler);
}

void IDeviceEventDispatcher::removeHandler(const QSharedPointer<IDeviceEventDispatcherHandler> &handler)
{
    QWriteLocker locker(this);
    for (int i = 0; i < m_handlers.size(); ++i) {
        if (m_handlers.at(i).data() == handler.data()) {
            m_handlers.removeAt(i);
            return;
        }
    }
}

void IDeviceEventDispatcher::dispatch(const void *source, TkDevice::DeviceEvent *event, int value)
{
    QReadLocker locker(this);
    for (const auto &handler : m_handlers) {
        if (handler && handler->accepts(source, event))
            handler->handleEvent(event, value);
    }
}

int IDeviceEventDispatcher::handlerCount()
{
    QReadLocker locker(this);
    return m_handlers.size();
}
