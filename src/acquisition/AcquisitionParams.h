#pragma once
// The request an acquisition thread works from: which stream of which device,
// private clones of the device driver object and of the stream contexts, and
// the stream handlers that receive the data. Plain and unlocked: the
// acquisition thread reads and the pool changes it under the thread's mutex.

#include "acquisition/AcquisitionFrameFilter.h"
#include "acquisition/AcquisitionStreamHandler.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceContext.h"

#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class AcquisitionParams : public QObject
{
    Q_OBJECT

public:
    AcquisitionParams(int deviceId, int streamId, const QString &name);
    ~AcquisitionParams() override;

    // A QObject-tracked shared pointer, the way every holder keeps one.
    static QSharedPointer<AcquisitionParams> create(int deviceId, int streamId, const QString &name);

    int deviceId() const { return m_deviceId; }
    int streamId() const { return m_streamId; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int instance() const { return m_instance; }
    void setInstance(int instance) { m_instance = instance; }

    // Stores a clone; an empty pointer clears.
    void setDevice(const QSharedPointer<TkDevice::Device> &device);
    QSharedPointer<TkDevice::Device> device() const { return m_device; }
    void setContext(const QSharedPointer<TkDevice::DeviceContext> &context);
    QSharedPointer<TkDevice::DeviceContext> context() const { return m_context; }
    void setStreamHandler(const QSharedPointer<AcquisitionStreamHandler> &handler) { m_streamHandler = handler; }
    QSharedPointer<AcquisitionStreamHandler> streamHandler() const { return m_streamHandler; }

    void setContextEnabled(unsigned int number, bool enabled) { m_contextEnabled.insert(number, enabled); }
    bool isContextEnabled(unsigned int number) const { return m_contextEnabled.value(number, false); }
    void setContextFor(unsigned int number, const QSharedPointer<TkDevice::DeviceContext> &context);
    QHash<unsigned int, QSharedPointer<TkDevice::DeviceContext>> contexts() const { return m_contexts; }
    void setStreamHandlerFor(unsigned int number, const QSharedPointer<AcquisitionStreamHandler> &handler)
    {
        m_streamHandlers.insert(number, handler);
    }
    QSharedPointer<AcquisitionStreamHandler> streamHandlerFor(unsigned int number) const
    {
        return m_streamHandlers.value(number);
    }
    QHash<unsigned int, QSharedPointer<AcquisitionStreamHandler>> streamHandlers() const { return m_streamHandlers; }
    void clearStreamHandlers() { m_streamHandlers.clear(); }

    void setAcquisitionContext(const QSharedPointer<AcquisitionContext> &context) { m_acquisitionContext = context; }
    QSharedPointer<AcquisitionContext> acquisitionContext() const { return m_acquisitionContext; }
    void setAcquisitionContextFor(unsigned int number, const QSharedPointer<AcquisitionContext> &context)
    {
        m_acquisitionContexts.insert(number, context);
    }
    QSharedPointer<AcquisitionContext> acquisitionContextFor(unsigned int number) const
    {
        return m_acquisitionContexts.value(number);
    }

    // Shares device, contexts and handlers; copies the four hashes.
    QSharedPointer<AcquisitionParams> clone() const;

private:
    int m_deviceId;
    int m_streamId;
    QString m_name;
    int m_instance = 0;
    QSharedPointer<TkDevice::Device> m_device;
    QSharedPointer<TkDevice::DeviceContext> m_context;
    QSharedPointer<AcquisitionStreamHandler> m_streamHandler;
    QHash<unsigned int, bool> m_contextEnabled;
    QHash<unsigned int, QSharedPointer<TkDevice::DeviceContext>> m_contexts;
    QHash<unsigned int, QSharedPointer<AcquisitionStreamHandler>> m_streamHandlers;
    QSharedPointer<AcquisitionContext> m_acquisitionContext;
    QHash<unsigned int, QSharedPointer<AcquisitionContext>> m_acquisitionContexts;
};
