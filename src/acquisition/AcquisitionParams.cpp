#include "acquisition/AcquisitionParams.h"

AcquisitionParams::AcquisitionParams(int deviceId, int streamId, const QString &name)
    : m_deviceId(deviceId), m_streamId(streamId), m_name(name)
{
}

AcquisitionParams::~AcquisitionParams() = default;

QSharedPointer<AcquisitionParams> AcquisitionParams::create(int deviceId, int streamId, const QString &name)
{
    return QSharedPointer<AcquisitionParams>(new AcquisitionParams(deviceId, streamId, name));
}

void AcquisitionParams::setDevice(const QSharedPointer<TkDevice::Device> &device)
{
    m_device = device ? QSharedPointer<TkDevice::Device>(device->clone()) : QSharedPointer<TkDevice::Device>();
}

void AcquisitionParams::setContext(const QSharedPointer<TkDevice::DeviceContext> &context)
{
    m_context =
        context ? QSharedPointer<TkDevice::DeviceContext>(context->clone()) : QSharedPointer<TkDevice::DeviceContext>();
}

void AcquisitionParams::setContextFor(unsigned int number, const QSharedPointer<TkDevice::DeviceContext> &context)
{
    m_contexts.insert(number, context ? QSharedPointer<TkDevice::DeviceContext>(context->clone())
                                      : QSharedPointer<TkDevice::DeviceContext>());
}

QSharedPointer<AcquisitionParams> AcquisitionParams::clone() const
{
    QSharedPointer<AcquisitionParams> copy = create(m_deviceId, m_streamId, m_name);
    copy->m_instance = m_instance;
    copy->m_device = m_device;
    copy->m_context = m_context;
    copy->m_streamHandler = m_streamHandler;
    copy->m_acquisitionContext = m_acquisitionContext;
    copy->m_contextEnabled = m_contextEnabled;
    copy->m_contexts = m_contexts;
    copy->m_streamHandlers = m_streamHandlers;
    copy->m_acquisitionContexts = m_acquisitionContexts;
    return copy;
}
