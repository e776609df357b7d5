/*
 * Turns the table of rows into live modules and answers lookups over them. setModuleTable comes
 * first, then any setModuleFactory replacement, then registerModules, which sends each family
 * through registerFamily to be built, listed, configured and initialized. A find method scans its
 * family's list in registration order and passes over modules that are not initialized; the
 * matching create method runs that lookup and asks the module found for a context, giving null
 * when there is none. disposeModules empties the lists but keeps the rows and factories.
 */
#include "media/modules/ModulesController.h"

#include "media/modules/ModuleProperties.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/HttpConnector.h"

#include <cstring>

namespace
{

// Decides whether a row takes part in this registration. The two Zipfian conditions read the same
// property and are exact opposites, so rows marked with one or the other can't both be registered
// from one property set.
bool conditionMet(ModuleCondition condition, const TkCore::Properties &properties)
{
    switch (condition) {
    case ModuleCondition::Always:
        return true;
    case ModuleCondition::ZipfianOn:
    case ModuleCondition::ZipfianOff: {
        // Exactly "true", case included.
        const TkCore::String value = properties.getString(ModuleProperties::ZipfianEnabled);
        // strcmp must not get a null pointer, hence the c_str() test first; a missing text counts
        // as off. With "True", on is false, so a ZipfianOn row gives false == true and is left
        // out, while a ZipfianOff row gives false == false and is registered.
        const bool on = value.c_str() && std::strcmp(value.c_str(), "true") == 0;
        return on == (condition == ModuleCondition::ZipfianOn);
    }
    case ModuleCondition::VideoOutputEnabled:
        return !properties.getBool(ModuleProperties::DirectDrawDisable, false);
    }
    // Reached only by a value outside the enumerators; such a row is not registered.
    return false;
}

// A module whose initialization failed stays in its list, so lookups have to test the state each
// time instead of trusting membership.
bool usable(const IModule &module)
{
    return module.state() == IModule::StateInitialized;
}

// The first initialized module that passes the test, or none.
template <typename T, typename Test> QSharedPointer<T> firstMatch(const std::vector<QSharedPointer<T>> &list, Test test)
{
    // List order is table order, so among several modules that fit, the row placed earlier wins.
    // The state is tested before the caller's test, which therefore runs on initialized modules
    // only. The result shares ownership with the list.
    for (const QSharedPointer<T> &module : list) {
        if (usable(*module) && test(*module))
            return module;
    }
    return {};
}

template <typename T> QSharedPointer<T> logResult(QSharedPointer<T> module, const char *foundFormat)
{
    // An empty pointer passes through silently because the callers have already logged their own
    // warning. foundFormat must hold exactly one %s, for the module's name.
    if (module)
        TkCore::logDebug(foundFormat, module->name());
    return module;
}

// Passing a null pointer for %s is undefined in printf-style formatting, so a missing text is
// logged as an empty one.
const char *textOf(const char *text)
{
    return text ? text : "";
}

} // namespace

ModulesController::ModulesController() = default;

void ModulesController::setModuleTable(std::span<const ModuleRow> rows)
{
    // The rows are copied, but className and logLine remain pointers, so the texts they point to
    // must outlive the registry's use of them.
    m_rows.assign(rows.begin(), rows.end());
    // Starting from an empty map drops factories of an earlier table, and also any replacement
    // made through setModuleFactory; replacements therefore have to follow this call. The map is
    // keyed by class name, so two rows with the same name would share the later row's factory.
    m_factories.clear();
    for (const ModuleRow &row : m_rows)
        m_factories[row.className] = row.factory;
}

ModulesController::~ModulesController() = default;

ModulesController *ModulesController::instance()
{
    // A function-local static is built on the first call, once even if several threads arrive
    // together, and destroyed at program exit.
    static ModulesController registry;
    return &registry;
}

bool ModulesController::setModuleFactory(const char *className, ModuleFactory factory)
{
    if (!className || !factory)
        return false;
    // The lookup uses find because operator[] would insert an entry for an unknown name. A
    // replacement affects modules built afterwards; those already listed stay as they are.
    auto it = m_factories.find(className);
    if (it == m_factories.end())
        return false;
    it->second = factory;
    return true;
}

template <typename T>
void ModulesController::registerFamily(ModuleFamily family, std::vector<QSharedPointer<T>> &list,
                                       const TkCore::Properties &properties)
{
    // Rows of other families are skipped here, so table order matters within a family, while the
    // order between families comes from registerModules.
    for (const ModuleRow &row : m_rows) {
        if (row.family != family || !conditionMet(row.condition, properties))
            continue;
        // The factory comes from the map and not from row.factory, which is what lets a
        // replacement take effect. The key is present because setModuleTable fills rows and map
        // together. The module receives a pointer to m_threading, which must outlive it.
        IModule *module = m_factories[row.className](&m_threading);
        // The factory returns the common base, so the cast checks at run time that the row's
        // family agrees with the module's real type. A null result from the factory also ends in
        // the error branch, where deleting null does nothing.
        T *typed = dynamic_cast<T *>(module);
        if (!typed) {
            TkCore::logError("[Modules] %s does not belong to its family", row.className);
            delete module;
            continue;
        }
        list.push_back(QSharedPointer<T>(typed));
        TkCore::logDebug("%s", row.logLine);
    }
    // A second pass, so the family's list is complete before its first module is initialized.
    // Properties go in before initialize so that they are available to it. No result is read here:
    // a module that fails remains listed and is filtered out by usable.
    for (const QSharedPointer<T> &module : list) {
        module->setProperties(properties);
        module->initialize();
    }
}

bool ModulesController::registerModules(const TkCore::Properties &properties)
{
    // Checked before any list is touched, so a false return leaves the registry unchanged.
    if (m_rows.empty()) {
        TkCore::logError("[Modules] No module table to register");
        return false;
    }
    // Each call appends to its list and then initializes the whole list, so disposeModules belongs
    // between two registrations. A family without matching rows simply leaves its list empty, and
    // the result is still true.
    registerFamily(ModuleFamily::Access, m_access, properties);
    registerFamily(ModuleFamily::Demux, m_demux, properties);
    registerFamily(ModuleFamily::Device, m_device, properties);
    registerFamily(ModuleFamily::Mux, m_mux, properties);
    registerFamily(ModuleFamily::Packetizer, m_packetizer, properties);
    registerFamily(ModuleFamily::Codec, m_codec, properties);
    registerFamily(ModuleFamily::VideoAnalyser, m_videoAnalyser, properties);
    registerFamily(ModuleFamily::VideoFilter, m_videoFilter, properties);
    registerFamily(ModuleFamily::VideoOutput, m_videoOutput, properties);
    registerFamily(ModuleFamily::AudioFilter, m_audioFilter, properties);
    registerFamily(ModuleFamily::AudioInput, m_audioInput, properties);
    registerFamily(ModuleFamily::AudioOutput, m_audioOutput, properties);
    return true;
}

namespace
{

template <typename T> void disposeList(std::vector<QSharedPointer<T>> &list)
{
    // Every module of the list is disposed before the first reference is released. A caller still
    // holding a shared pointer from a lookup keeps the object alive, but in its disposed state.
    for (const QSharedPointer<T> &module : list)
        module->dispose();
    list.clear();
}

} // namespace

void ModulesController::disposeModules()
{
    // This order is explicit and is not the plain reverse of registration: outputs go first, then
    // the filter, analyser and codec stages, with demux and access after them, and the audio
    // filter and input last.
    disposeList(m_audioOutput);
    disposeList(m_videoOutput);
    disposeList(m_videoFilter);
    disposeList(m_videoAnalyser);
    disposeList(m_codec);
    disposeList(m_packetizer);
    disposeList(m_device);
    disposeList(m_mux);
    disposeList(m_demux);
    disposeList(m_access);
    disposeList(m_audioFilter);
    disposeList(m_audioInput);
}

QSharedPointer<IAccessModule> ModulesController::findAccessModule(const TkCore::Url &url) const
{
    TkCore::logDebug("[Modules] Looking for access module: protocol=%s", textOf(url.scheme().c_str()));
    // A scheme that maps to no protocol gives -1; the list is then not searched and the lookup
    // ends in the warning with an empty result.
    const int protocol = IAccessProtocol::fromName(url.scheme(), true);
    QSharedPointer<IAccessModule> found;
    if (protocol != -1)
        found = firstMatch(m_access, [&](const IAccessModule &m) { return m.supports(protocol); });
    if (!found)
        TkCore::logWarning("[Modules] No access module found for the specified URL");
    return logResult(found, "[Modules] Best access module found: %s");
}

IAccessModuleContext *ModulesController::createAccessContext(const TkCore::Url &url, int32_t verbosity) const
{
    // The shared pointer is a local, so the module stays referenced while createContext runs. The
    // context itself comes back as a raw pointer.
    QSharedPointer<IAccessModule> module = findAccessModule(url);
    return module ? module->createContext(verbosity) : nullptr;
}

QSharedPointer<IDemuxModule> ModulesController::findDemuxModule(int32_t containerType) const
{
    TkCore::logDebug("[Modules] Looking for demux module: container type=%d", containerType);
    auto found = firstMatch(m_demux, [&](const IDemuxModule &m) { return m.supports(containerType); });
    if (!found)
        TkCore::logWarning("[Modules] No module demux found for container type");
    return logResult(found, "[Modules] Best demux module found: %s");
}

IDemuxModuleContext *ModulesController::createDemuxContext(int32_t containerType, int32_t flags) const
{
    QSharedPointer<IDemuxModule> module = findDemuxModule(containerType);
    return module ? module->createContext(containerType, flags) : nullptr;
}

QSharedPointer<IDeviceModule> ModulesController::findDeviceModule(int32_t deviceType, int32_t protocol) const
{
    TkCore::logDebug("[Modules] Looking for device module: type=%d, protocol=%d", deviceType, protocol);
    QSharedPointer<IDeviceModule> found;
    // Protocol -1 matches nothing, even if a module supports the device type.
    if (protocol != -1) {
        // The last match wins.
        for (const QSharedPointer<IDeviceModule> &module : m_device) {
            // There is no break, so a later row overrides an earlier one, the opposite of
            // firstMatch. With two modules that both fit, the second is returned.
            if (usable(*module) && module->supportsType(deviceType) && module->supportsProtocol(protocol))
                found = module;
        }
    }
    if (!found)
        TkCore::logWarning("[Modules] No module device found for type=%d and protocol=%d", deviceType, protocol);
    return logResult(found, "[Modules] Best device module found: %s");
}

IDeviceModuleContext *ModulesController::createDeviceContext(int32_t deviceType, int32_t protocol) const
{
    QSharedPointer<IDeviceModule> module = findDeviceModule(deviceType, protocol);
    return module ? module->createContext() : nullptr;
}

QSharedPointer<IMuxModule> ModulesController::findMuxModule(int32_t containerKind) const
{
    TkCore::logDebug("[Modules] Looking for mux module");
    auto found = firstMatch(m_mux, [&](const IMuxModule &m) { return m.supports(containerKind); });
    if (!found)
        TkCore::logWarning("[Modules] No module mux found");
    return logResult(found, "[Modules] Best mux module found: %s");
}

IMuxModuleContext *ModulesController::createMuxContext(const char *fileName, int32_t containerKind) const
{
    QSharedPointer<IMuxModule> module = findMuxModule(containerKind);
    return module ? module->createContext(TkCore::String(fileName)) : nullptr;
}

QSharedPointer<IPacketizerModule> ModulesController::findPacketizerModule(const PacketType &type) const
{
    TkCore::logDebug("[Modules] Looking for packetizer module");
    auto found = firstMatch(m_packetizer, [&](const IPacketizerModule &m) { return m.supports(type); });
    if (!found)
        TkCore::logWarning("[Modules] No packetizer module found");
    return logResult(found, "[Modules] Best packetizer module found: %s");
}

IPacketizerModuleContext *ModulesController::createPacketizerContext(const PacketType &type) const
{
    QSharedPointer<IPacketizerModule> module = findPacketizerModule(type);
    return module ? module->createContext(PacketType(type)) : nullptr;
}

QSharedPointer<ICodecModule> ModulesController::findCodecModule(const DataType &type, int32_t flags,
                                                                const CodecLookupOptions &options) const
{
    TkCore::logDebug("[Modules] Looking for codec module: datatype=%s, iFlags=%d, iFlagsOptional=%d",
                     textOf(type.mimeType()), flags, options.optionalFlags);
    QSharedPointer<ICodecModule> found;
    // Two levels of match in one pass: the required flags decide whether a codec qualifies at all,
    // the optional flags and preferred kind decide whether the search can stop early.
    for (const QSharedPointer<ICodecModule> &module : m_codec) {
        if (!usable(*module) || !module->supports(type, flags))
            continue;
        if (!found)
            found = module; // the first that can do the job
        // Both wishes must hold together. If the first codec qualifies but has another kind, and
        // the third has the preferred kind and the optional flags, the third is returned; if the
        // third lacks the optional flags, the first is.
        if (module->supports(type, options.optionalFlags) && module->kind() == options.preferredKind) {
            found = module;
            break;
        }
    }
    if (!found)
        TkCore::logWarning("[Modules] No module codec found for specified datatype");
    return logResult(found, "[Modules] Best codec module found: %s");
}

QSharedPointer<ICodecModule> ModulesController::findCodecModule(const DataType &type, int32_t flags,
                                                                int32_t optionalFlags) const
{
    // Preferred kind 0 is the default of CodecLookupOptions too, so both overloads behave alike
    // when no kind is asked for.
    return findCodecModule(type, flags, CodecLookupOptions(0, optionalFlags));
}

ICodecModuleContext *ModulesController::createCodecContext(const DataType &type, int32_t flags,
                                                           const CodecLookupOptions &options) const
{
    QSharedPointer<ICodecModule> module = findCodecModule(type, flags, options);
    // The context is created with the required flags alone; the optional ones influence just the
    // choice of module.
    return module ? module->createContext(type, flags) : nullptr;
}

ICodecModuleContext *ModulesController::createCodecContext(const DataType &type, int32_t flags,
                                                           int32_t optionalFlags) const
{
    return createCodecContext(type, flags, CodecLookupOptions(0, optionalFlags));
}

QSharedPointer<IVideoAnalyserModule> ModulesController::findVideoAnalyserModule(int32_t capabilities) const
{
    TkCore::logDebug("[Modules] Looking for video analyser module with caps: %d", capabilities);
    auto found =
        firstMatch(m_videoAnalyser, [&](const IVideoAnalyserModule &m) { return m.hasCapabilities(capabilities); });
    if (!found)
        TkCore::logWarning("[Modules] No module analyser found");
    return logResult(found, "[Modules] Best analyser module found: %s");
}

IVideoAnalyserModuleContext *ModulesController::createVideoAnalyserContext(int32_t capabilities) const
{
    QSharedPointer<IVideoAnalyserModule> module = findVideoAnalyserModule(capabilities);
    return module ? module->createContext() : nullptr;
}

QSharedPointer<IVideoFilterModule> ModulesController::findVideoFilterModule(int32_t capabilities,
                                                                            const TkImage::PixmapFormat &input,
                                                                            const TkImage::PixmapFormat &output,
                                                                            const VideoLookupOptions &options) const
{
    TkCore::logDebug("[Modules] Looking for video filter module: caps=%d, in_format=%s, out_format=%s", capabilities,
                     textOf(input.name()), textOf(output.name()));
    QSharedPointer<IVideoFilterModule> found;
    for (const QSharedPointer<IVideoFilterModule> &module : m_videoFilter) {
        if (!usable(*module) || !module->hasCapabilities(capabilities))
            continue;
        // The pixel formats matter only when conversion is among the requested capabilities;
        // otherwise they are logged and ignored.
        if ((capabilities & VideoFilterCaps::Conversion) && !module->supports(input, output))
            continue;
        // The preferred kind ends the search at once, even after a fallback was noted. With
        // preferred kind 2 and fitting modules of kinds 1, 0, 2 the last is chosen; with kinds 1
        // and 0 the second is; with kind 1 alone there is no result.
        if (module->kind() == options.preferredKind) {
            found = module;
            break;
        }
        if (!found && module->kind() == 0)
            found = module; // fallback
    }
    if (!found)
        TkCore::logWarning("[Modules] No module video filter found");
    return logResult(found, "[Modules] Best video filter module found: %s");
}

IVideoFilterModuleContext *ModulesController::createVideoFilterContext(int32_t capabilities,
                                                                       const TkImage::PixmapFormat &input,
                                                                       const TkImage::PixmapFormat &output,
                                                                       const VideoLookupOptions &options) const
{
    QSharedPointer<IVideoFilterModule> module = findVideoFilterModule(capabilities, input, output, options);
    return module ? module->createContext() : nullptr;
}

QSharedPointer<IVideoOutputModule> ModulesController::findVideoOutputModule(const VideoLookupOptions &options) const
{
    TkCore::logDebug("[Modules] Looking for video output module");
    // Unlike the video filter lookup, this has no fallback to kind 0: without a module of the
    // preferred kind the result is empty.
    auto found =
        firstMatch(m_videoOutput, [&](const IVideoOutputModule &m) { return m.kind() == options.preferredKind; });
    if (!found)
        TkCore::logWarning("[Modules] No module video output found");
    return logResult(found, "[Modules] Best video output module found: %s");
}

IVideoOutputModuleContext *ModulesController::createVideoOutputContext(IVideoOutputModule::Window window,
                                                                       const VideoLookupOptions &options, int32_t) const
{
    QSharedPointer<IVideoOutputModule> module = findVideoOutputModule(options);
    if (!module)
        return nullptr;
    // The record is a local, so its address is valid only until this method returns.
    VideoOutputContextOptions contextOptions;
    return module->createContext(window, &contextOptions);
}

QSharedPointer<IAudioFilterModule> ModulesController::findAudioFilterModule(int32_t capabilities) const
{
    TkCore::logDebug("[Modules] Looking for audio filter module: caps=%d", capabilities);
    // A miss logs no warning here, unlike in the other lookups; the empty result is the sole sign.
    return firstMatch(m_audioFilter, [&](const IAudioFilterModule &m) { return m.hasCapabilities(capabilities); });
}

IAudioFilterModuleContext *ModulesController::createAudioFilterContext(int32_t capabilities, TkAudio::SampleFormat,
                                                                       TkAudio::SampleFormat) const
{
    QSharedPointer<IAudioFilterModule> module = findAudioFilterModule(capabilities);
    return module ? module->createContext() : nullptr;
}

QSharedPointer<IAudioInputModule> ModulesController::findAudioInputModule() const
{
    TkCore::logDebug("[Modules] Looking for audio input module");
    // There is no criterion beyond being initialized, so the first working row is taken.
    auto found = firstMatch(m_audioInput, [](const IAudioInputModule &) { return true; });
    if (!found)
        TkCore::logWarning("[Modules] No audio input module found");
    return logResult(found, "[Modules] Best audio input module found: %s");
}

IAudioInputModuleContext *ModulesController::createAudioInputContext() const
{
    QSharedPointer<IAudioInputModule> module = findAudioInputModule();
    return module ? module->createContext() : nullptr;
}

QSharedPointer<IAudioOutputModule> ModulesController::findAudioOutputModule(int32_t outputKind) const
{
    TkCore::logDebug("[Modules] Looking for audio output module");
    auto found = firstMatch(m_audioOutput, [&](const IAudioOutputModule &m) { return m.supports(outputKind); });
    if (!found)
        TkCore::logWarning("[Modules] No module audio output found");
    return logResult(found, "[Modules] Best audio output module found: %s");
}

IAudioOutputModuleContext *ModulesController::createAudioOutputContext(int32_t outputKind,
                                                                       IAudioOutputModuleParams *params) const
{
    // A null result means no module matched or the module created no context; in both cases params
    // is still the caller's.
    QSharedPointer<IAudioOutputModule> module = findAudioOutputModule(outputKind);
    return module ? module->createContext(params) : nullptr;
}
