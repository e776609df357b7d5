#pragma once
// Inspection of a stream's frames and its device's events on their way to the
// listeners: a frame filter a stream handler may hold, its per-stream context,
// the acquisition contexts the parameters carry, and the device event
// dispatcher with its handlers' accept rules.

#include "acquisition/frames/Frame.h"
#include "acquisition/frames/FrameHandler.h"
#include "devices/model/DeviceContext.h"
#include "devices/model/DeviceEvent.h"
#include "devices/model/DeviceEventType.h"

#include <QHash>
#include <QList>
#include <QReadWriteLock>
#include <QSharedPointer>

class AcquisitionFrameFilterContext
{
public:
    AcquisitionFrameFilterContext();
    virtual ~AcquisitionFrameFilterContext();
    static QSharedPointer<AcquisitionFrameFilterContext> create();
    void reset();
    FrameHandler &frameHandler() { return m_frameHandler; }

private:
    FrameHandler m_frameHandler;
};

class AcquisitionFrameFilterOutput
{
public:
    virtual ~AcquisitionFrameFilterOutput() = default;
    TkDevice::DeviceEventTypeList eventTypes;
};

class IDeviceEventDispatcherHandlerFilter
{
public:
    virtual ~IDeviceEventDispatcherHandlerFilter() = default;
    void setSource(const void *source) { m_source = source; }
    const void *source() const { return m_source; }
    TkDevice::DeviceEventTypeList &eventTypes() { return m_eventTypes; }
    const TkDevice::DeviceEventTypeList &eventTypes() const { return m_eventTypes; }
    void addEventType(TkDevice::DeviceEventType::Type type) { m_eventTypes.append(type); }
    bool accepts(const void *source, const TkDevice::DeviceEvent *event) const;

private:
    const void *m_source = nullptr;
    TkDevice::DeviceEventTypeList m_eventTypes;
};

class IDeviceEventDispatcherHandler
{
public:
    IDeviceEventDispatcherHandler() = default;
    IDeviceEventDispatcherHandler(const IDeviceEventDispatcherHandler &) = delete;
    IDeviceEventDispatcherHandler &operator=(const IDeviceEventDispatcherHandler &) = delete;
    virtual ~IDeviceEventDispatcherHandler();
    virtual void handleEvent(TkDevice::DeviceEvent *event, int value) = 0;

    void setExcludedSource(const void *source) { m_excludedSource = source; }
    void setAcceptWithoutFilters(bool accept) { m_acceptWithoutFilters = accept; }
    // Stores a copy.
    void addFilter(const IDeviceEventDispatcherHandlerFilter &filter);
    bool accepts(const void *source, const TkDevice::DeviceEvent *event) const;

private:
    const void *m_excludedSource = nullptr;
    bool m_acceptWithoutFilters = false;
    QList<IDeviceEventDispatcherHandlerFilter *> m_filters;
};

class AcquisitionFrameFilter : public IDeviceEventDispatcherHandler
{
public:
    void handleEvent(TkDevice::DeviceEvent *event, int value) override;
    virtual bool filterStarting();
    virtual void filterStopping();
    virtual void filterReset();
    // True keeps the frame; event types put in output become an event frame.
    virtual bool filter(const QSharedPointer<FrameObject> &frame,
                        const QSharedPointer<AcquisitionFrameFilterContext> &context,
                        AcquisitionFrameFilterOutput &output);
};

class IDeviceEventDispatcher : public QReadWriteLock
{
public:
    virtual ~IDeviceEventDispatcher();
    virtual void addHandler(const QSharedPointer<IDeviceEventDispatcherHandler> &handler);
    // The first registration only.
    virtual void removeHandler(const QSharedPointer<IDeviceEventDispatcherHandler> &handler);
    // Handlers run under the read lock: they must not add or remove handlers.
    virtual void dispatch(const void *source, TkDevice::DeviceEvent *event, int value);
    int handlerCount();

private:
    QList<QSharedPointer<IDeviceEventDispatcherHandler>> m_handlers;
};

class AcquisitionContext
{
public:
    AcquisitionContext(const QSharedPointer<AcquisitionFrameFilterContext> &filterContext,
                       const QSharedPointer<TkDevice::DeviceContext> &deviceContext)
        : m_filterContext(filterContext), m_deviceContext(deviceContext)
    {
    }
    virtual ~AcquisitionContext() = default;
    static QSharedPointer<AcquisitionContext> create(const QSharedPointer<AcquisitionFrameFilterContext> &filterContext,
                                                     const QSharedPointer<TkDevice::DeviceContext> &deviceContext)
    {
        return QSharedPointer<AcquisitionContext>::create(filterContext, deviceContext);
    }
    QSharedPointer<AcquisitionFrameFilterContext> filterContext() const { return m_filterContext; }
    QSharedPointer<TkDevice::DeviceContext> deviceContext() const { return m_deviceContext; }

private:
    QSharedPointer<AcquisitionFrameFilterContext> m_filterContext;
    QSharedPointer<TkDevice::DeviceContext> m_deviceContext;
};

class AcquisitionContextList : public QHash<unsigned int, QSharedPointer<AcquisitionContext>>
{
public:
    virtual ~AcquisitionContextList() = default;
    static QSharedPointer<AcquisitionContextList> create() { return QSharedPointer<AcquisitionContextList>::create(); }
};
