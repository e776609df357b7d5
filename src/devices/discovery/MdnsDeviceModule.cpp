#include "devices/discovery/MdnsDeviceModule.h"

#include "devices/discovery/MdnsDeviceParsers.h"
#include "toolkit/core/Log.h"

#include <chrono>
#include <memory>
#include <mutex>

namespace
{

// Deliveries of every mDNS engine never overlap.
std::mutex mdnsDeliveryLock;

TkCore::String interfaceNameOf(const TkNetwork::UdpSocket *socket)
{
    const TkCore::String name = socket->networkInterface().name();
    return name.isNull() ? TkCore::String("") : name;
}

} // namespace

MdnsDiscovery::MdnsDiscovery(TkNetwork::UdpSocket *socket) : TkThreading::Thread("mDNS"), m_socket(socket)
{
    setName(TkCore::String::format("mDNS - %s", interfaceNameOf(socket).c_str()).c_str());
}

MdnsDiscovery::~MdnsDiscovery()
{
    deleteDevices(0);
    delete m_socket;
}

void MdnsDiscovery::addQuestion(const char *name)
{
    m_query.addQuestion(name, TkDevice::MdnsTypePtr, TkDevice::MdnsClassIn);
}

bool MdnsDiscovery::start(DiscoveryCallback callback, void *userData)
{
    m_callback = callback;
    m_userData = userData;
    return Thread::start();
}

bool MdnsDiscovery::closeIfStopped()
{
    if (!isStopRequested())
        return false;
    m_socket->close();
    return true;
}

bool MdnsDiscovery::loadDefaults(TkDevice::Device *device)
{
    return device && device->loadPropertySections(MdnsDefaults::PropertySections);
}

void MdnsDiscovery::deleteDevices(size_t from)
{
    for (size_t i = from; i < m_devices.size(); ++i)
        delete m_devices[i];
    m_devices.resize(from < m_devices.size() ? from : m_devices.size());
}

void MdnsDiscovery::run()
{
    const TkCore::ByteBuffer message = m_query.build();
    m_socket->write(message);

    // Every answer within the socket time-out of the previous one is kept,
    // up to the answer cap and the listening deadline.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_listenDeadlineMs);
    std::vector<TkCore::ByteBuffer> datagrams;
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[DiscoveryLimits::ReceiveBufferSize]);
    for (;;) {
        if (closeIfStopped())
            return;
        if (static_cast<int>(datagrams.size()) >= m_maxAnswers) {
            TkCore::logWarning("[MdnsDeviceModule] Answer limit of %d reached on %s - listening ends", m_maxAnswers,
                               interfaceNameOf(m_socket).c_str());
            break;
        }
        if (Clock::now() >= deadline) {
            TkCore::logWarning("[MdnsDeviceModule] Listening deadline reached on %s - listening ends",
                               interfaceNameOf(m_socket).c_str());
            break;
        }
        const int64_t count = m_socket->read(buffer.get(), DiscoveryLimits::ReceiveBufferSize);
        if (count <= 0)
            break;
        datagrams.emplace_back(buffer.get(), static_cast<uint32_t>(count));
    }

    std::vector<TkDevice::MdnsResponse> responses;
    responses.reserve(datagrams.size());
    for (const TkCore::ByteBuffer &datagram : datagrams) {
        if (closeIfStopped())
            return;
        responses.emplace_back();
        m_query.parseResponse(datagram, &responses.back());
    }

    const TkCore::String interfaceName = interfaceNameOf(m_socket);
    for (TkDevice::MdnsResponse &response : responses) {
        auto *device = new TkDevice::MdnsDevice();
        response.device = device;
        if (!loadDefaults(device)) {
            delete device;
            continue;
        }
        device->setDiscoveryInterface(interfaceName);
        std::unique_ptr<TkDevice::IMdnsDiscoveryParser> parser(TkDevice::createMdnsDiscoveryParser(response));
        if (!parser) {
            delete device;
            continue;
        }
        for (TkDevice::MdnsRecord &record : response.records)
            parser->parseRecord(&record, device);
        m_devices.push_back(device);
    }

    for (size_t i = 0; i < m_devices.size(); ++i) {
        if (isStopRequested()) {
            deleteDevices(i);
            break;
        }
        TkDevice::Device *device = m_devices[i];
        m_devices[i] = nullptr;
        if (m_callback) {
            std::lock_guard<std::mutex> lock(mdnsDeliveryLock);
            m_callback(device, m_userData);
        } else {
            delete device;
        }
    }
    m_devices.clear();
    m_socket->close();
}

MdnsDeviceModule::MdnsDeviceModule(TkThreading::IModuleThreading *threading) : IDeviceModule("mDNS", threading) {}

MdnsDeviceModule::~MdnsDeviceModule() = default;

bool MdnsDeviceModule::onInitialize()
{
    m_initialized = true;
    TkCore::logInfo("[MdnsDeviceModule] Module has been correctly initialized");
    return true;
}

void MdnsDeviceModule::onDispose()
{
    if (m_initialized)
        TkCore::logInfo("[MdnsDeviceModule] Module has been correctly disposed");
}

IDeviceModuleContext *MdnsDeviceModule::createContext()
{
    return new MdnsDeviceModuleContext(this);
}

bool MdnsDeviceModule::startDiscovery(IDeviceModuleContext *context, int32_t)
{
    auto *own = dynamic_cast<MdnsDeviceModuleContext *>(context);
    if (!own) {
        TkCore::logError("[MdnsDeviceModule] Context is not mDNS context");
        return false;
    }
    TkCore::logInfo("[MdnsDeviceModule] Starting discovery");
    return own->runDiscovery();
}

MdnsDeviceModuleContext::MdnsDeviceModuleContext(IModule *module) : IDeviceModuleContext(module) {}

MdnsDeviceModuleContext::~MdnsDeviceModuleContext()
{
    deleteDiscoveries();
    if (m_sockets) {
        m_sockets->deleteAll();
        delete m_sockets;
    }
}

bool MdnsDeviceModuleContext::createDiscoveries()
{
    if (!m_sockets)
        m_sockets = TkNetwork::UdpSocket::openOnInterfaces(MdnsDefaults::GroupAddress, MdnsDefaults::Port,
                                                           networkInterfaces(), true);
    for (TkNetwork::UdpSocket *socket : *m_sockets) {
        socket->setReuseAddress();
        if (!socket->bind()) {
            TkCore::logError(
                "[MdnsDeviceModule] Unable to bind multicast address %s (%d) from interface %s",
                MdnsDefaults::GroupAddress, MdnsDefaults::Port,
                socket->networkInterface().address().isNull() ? "" : socket->networkInterface().address().c_str());
            delete socket;
            continue;
        }
        socket->joinMulticastGroup();
        socket->setTimeout(DiscoveryLimits::SocketTimeoutSeconds, 0);
        auto *engine = new MdnsDiscovery(socket);
        for (const char *question : MdnsDefaults::Questions)
            engine->addQuestion(question);
        engine->setListenDeadlineMs(m_listenDeadlineMs);
        engine->setMaxAnswers(m_maxAnswers);
        m_engines.push_back(engine);
    }
    // Every socket now belongs to its engine or is gone.
    m_sockets->clear();
    return true;
}

void MdnsDeviceModuleContext::deleteDiscoveries()
{
    for (MdnsDiscovery *engine : m_engines)
        delete engine;
    m_engines.clear();
}

bool MdnsDeviceModuleContext::runDiscovery()
{
    createDiscoveries();
    bool result = true;
    std::vector<MdnsDiscovery *> started;
    for (MdnsDiscovery *engine : m_engines) {
        if (timeout() != -1)
            engine->setTimeout(timeout());
        engine->setStopFlag(stopFlag());
        if (engine->start(&MdnsDeviceModuleContext::deviceFoundCallback, this))
            started.push_back(engine);
        else
            result = false;
    }
    for (MdnsDiscovery *engine : started)
        engine->wait();
    deleteDiscoveries();
    delete m_sockets;
    m_sockets = nullptr;
    return result;
}

void MdnsDeviceModuleContext::deviceFoundCallback(TkDevice::Device *device, void *context)
{
    auto *self = static_cast<MdnsDeviceModuleContext *>(context);
    if (!self || !self->handler()) {
        delete device;
        return;
    }
    self->deliverDevice(device);
}

bool MdnsDeviceModuleContext::deliverDevice(TkDevice::Device *device)
{
    IDeviceModuleHandler *target = handler();
    if (!target) {
        delete device;
        return m_result != 0;
    }
    IDeviceModuleDevice wrapper(DeviceModuleKind::Mdns, device);
    if (target->deviceFound(this, &wrapper))
        countFound();
    return true;
}
