#include "devices/discovery/WSDiscoveryDeviceModule.h"

#include "devices/discovery/ProbeManagement.h"
#include "devices/model/DeviceFactory.h"
#include "toolkit/core/Log.h"

#include <mutex>

namespace
{

// Deliveries of every WS-Discovery engine of every context never overlap.
std::mutex wsDiscoveryDeliveryLock;

} // namespace

WSDiscovery::WSDiscovery(TkNetwork::UdpSocket *socket, TkDevice::IWSDiscoveryRequest *request)
    : TkThreading::Thread("WSDiscovery"), m_pDiscoveryRequest(request), m_socket(socket)
{
    const TkCore::String name = socket ? socket->networkInterface().name() : TkCore::String();
    setName(TkCore::String::format("WSDiscovery - %s", name.isNull() ? "" : name.c_str()).c_str());
}

WSDiscovery::~WSDiscovery()
{
    delete m_socket;
}

bool WSDiscovery::start(DiscoveryCallback callback, void *userData)
{
    m_callback = callback;
    m_userData = userData;
    Thread::start();
    return true;
}

bool WSDiscovery::closeIfStopped()
{
    if (!m_stopFlag || *m_stopFlag == 0)
        return false;
    if (m_socket)
        m_socket->close();
    return true;
}

void WSDiscovery::run()
{
    if (!m_pDiscoveryRequest) {
        TkCore::logError("[WS-Discovery] m_pDiscoveryRequest is NULL");
        return;
    }
    if (m_socket)
        m_socket->setTimeout(m_timeout, 0);
    ProbeManagement probe(m_socket, m_pDiscoveryRequest);
    probe.setStopFlag(m_stopFlag);
    probe.setListenDeadlineMs(m_listenDeadlineMs);
    probe.setMaxAnswers(m_maxAnswers);
    if (probe.sendProbe() == -1) {
        TkCore::logError("[WS-Discovery] Error on sendProbe()");
        return;
    }
    std::vector<TkDevice::Device *> devices = probe.receiveAnswers();
    if (closeIfStopped()) {
        for (TkDevice::Device *device : devices)
            delete device;
        return;
    }
    for (TkDevice::Device *device : devices) {
        if (!m_callback) {
            delete device;
            continue;
        }
        std::lock_guard<std::mutex> lock(wsDiscoveryDeliveryLock);
        m_callback(device, m_userData);
    }
}

WSDiscoveryDeviceModule::WSDiscoveryDeviceModule(TkThreading::IModuleThreading *threading)
    : IDeviceModule("WS-Discovery", threading)
{
}

WSDiscoveryDeviceModule::~WSDiscoveryDeviceModule() = default;

bool WSDiscoveryDeviceModule::onInitialize()
{
    m_initialized = true;
    TkCore::logInfo("[Device::WS-Discovery] Module has been correctly initialized");
    return true;
}

void WSDiscoveryDeviceModule::onDispose()
{
    if (m_initialized)
        TkCore::logInfo("[Device::WS-Discovery] Module has been correctly disposed");
}

IDeviceModuleContext *WSDiscoveryDeviceModule::createContext()
{
    return new WSDiscoveryDeviceModuleContext(this);
}

bool WSDiscoveryDeviceModule::startDiscovery(IDeviceModuleContext *context, int32_t)
{
    auto *own = dynamic_cast<WSDiscoveryDeviceModuleContext *>(context);
    if (!own) {
        TkCore::logError("[Device::WS-Discovery] Context is not WS-Discovery context");
        return false;
    }
    TkCore::logInfo("[Device::WS-Discovery] Starting discovery");
    return own->runDiscovery();
}

bool WSDiscoveryDeviceModule::supportsProtocol(int32_t protocol) const
{
    return protocol == WSDiscoveryProtocol::Factory || protocol == WSDiscoveryProtocol::HikVision ||
           protocol == WSDiscoveryProtocol::Dahua;
}

WSDiscoveryDeviceModuleContext::WSDiscoveryDeviceModuleContext(IModule *module) : IDeviceModuleContext(module) {}

WSDiscoveryDeviceModuleContext::~WSDiscoveryDeviceModuleContext()
{
    deleteDiscoveries();
    if (m_sockets) {
        m_sockets->deleteAll();
        delete m_sockets;
    }
    delete m_request;
}

void WSDiscoveryDeviceModuleContext::setProtocol(int32_t protocol)
{
    TkDevice::IWSDiscoveryRequest *next = nullptr;
    switch (protocol) {
    case WSDiscoveryProtocol::Factory:
        next = TkDevice::DeviceFactory::createDiscoveryRequest();
        break;
    case WSDiscoveryProtocol::HikVision:
        next = new TkDevice::HikVisionDiscoveryRequest();
        break;
    case WSDiscoveryProtocol::Dahua:
        next = new TkDevice::DahuaDiscoveryRequest();
        break;
    default:
        return;
    }
    delete m_request;
    m_request = next;
}

bool WSDiscoveryDeviceModuleContext::createDiscoveries()
{
    if (!m_request)
        return false;
    if (!m_sockets)
        m_sockets =
            TkNetwork::UdpSocket::openOnInterfaces(m_request->address(), m_request->port(), networkInterfaces(), false);
    for (TkNetwork::UdpSocket *socket : *m_sockets) {
        socket->setTimeout(DiscoveryLimits::SocketTimeoutSeconds, 0);
        // A failure is logged by the socket; the socket is used all the same.
        socket->joinMulticastGroup();
        auto *engine = new WSDiscovery(socket, m_request);
        engine->setListenDeadlineMs(m_listenDeadlineMs);
        engine->setMaxAnswers(m_maxAnswers);
        m_discoveries.push_back(engine);
    }
    // Each socket now belongs to its engine.
    m_sockets->clear();
    return true;
}

void WSDiscoveryDeviceModuleContext::deleteDiscoveries()
{
    for (WSDiscovery *engine : m_discoveries)
        delete engine;
    m_discoveries.clear();
}

bool WSDiscoveryDeviceModuleContext::runDiscovery()
{
    if (!createDiscoveries())
        return false;
    m_lastEngineNames.clear();
    for (WSDiscovery *engine : m_discoveries) {
        if (timeout() != -1)
            engine->setTimeout(timeout());
        engine->setStopFlag(stopFlag());
        m_lastEngineNames.emplace_back(engine->name());
        engine->start(&WSDiscoveryDeviceModuleContext::deviceFoundCallback, this);
    }
    for (WSDiscovery *engine : m_discoveries)
        engine->wait();
    deleteDiscoveries();
    delete m_sockets;
    m_sockets = nullptr;
    return true;
}

void WSDiscoveryDeviceModuleContext::deviceFoundCallback(TkDevice::Device *device, void *context)
{
    auto *self = static_cast<WSDiscoveryDeviceModuleContext *>(context);
    if (!self || !self->handler()) {
        delete device;
        return;
    }
    self->deliverDevice(device);
}

bool WSDiscoveryDeviceModuleContext::deliverDevice(TkDevice::Device *device)
{
    IDeviceModuleHandler *target = handler();
    if (!target) {
        delete device;
        return false;
    }
    IDeviceModuleDevice wrapper(DeviceModuleKind::WSDiscovery, device);
    if (target->deviceFound(this, &wrapper))
        countFound();
    return true;
}
