#pragma once
// The module registry: owns one instance of every media module, registers
// them in a fixed order at start-up and finds the best module for a request
// from any thread. The lists change only in registerModules and
// disposeModules, while no other thread runs; lookups take no lock.

#include "media/modules/IAccessModule.h"
#include "media/modules/IAudioModules.h"
#include "media/modules/ICodecModule.h"
#include "media/modules/IDemuxModule.h"
#include "media/modules/IDeviceModule.h"
#include "media/modules/IMuxModule.h"
#include "media/modules/IPacketizerModule.h"
#include "media/modules/IVideoAnalyserModule.h"
#include "media/modules/IVideoFilterModule.h"
#include "media/modules/IVideoOutputModule.h"
#include "media/modules/ModuleTable.h"
#include "support/QIModuleThreading.h"
#include "toolkit/core/Properties.h"
#include "toolkit/system/Url.h"

#include <QSharedPointer>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

class CodecLookupOptions
{
public:
    CodecLookupOptions() = default;
    CodecLookupOptions(int32_t preferredKind, int32_t optionalFlags)
        : preferredKind(preferredKind), optionalFlags(optionalFlags)
    {
    }
    int32_t preferredKind = 0;
    int32_t optionalFlags = 0;
};

class VideoLookupOptions
{
public:
    VideoLookupOptions() = default;
    explicit VideoLookupOptions(int32_t preferredKind) : preferredKind(preferredKind) {}
    int32_t preferredKind = 0;
};

class ModulesController
{
public:
    ModulesController();
    ModulesController(const ModulesController &) = delete;
    ModulesController &operator=(const ModulesController &) = delete;
    virtual ~ModulesController();

    // The program's registry.
    static ModulesController *instance();

    // The rows registerModules builds, in order (the table is copied).
    void setModuleTable(std::span<const ModuleRow> rows);
    // Builds, lists, configures and initializes every module of the table;
    // false without a table.
    bool registerModules(const TkCore::Properties &properties);
    // Disposes every module and empties the lists.
    void disposeModules();
    // Puts another module in a row of the table (a test seam: the table names
    // every real factory). False for an unknown class.
    bool setModuleFactory(const char *className, ModuleFactory factory);

    QSharedPointer<IAccessModule> findAccessModule(const TkCore::Url &url) const;
    IAccessModuleContext *createAccessContext(const TkCore::Url &url, int32_t verbosity) const;

    QSharedPointer<IDemuxModule> findDemuxModule(int32_t containerType) const;
    IDemuxModuleContext *createDemuxContext(int32_t containerType, int32_t flags) const;

    QSharedPointer<IDeviceModule> findDeviceModule(int32_t deviceType, int32_t protocol) const;
    IDeviceModuleContext *createDeviceContext(int32_t deviceType, int32_t protocol) const;

    QSharedPointer<IMuxModule> findMuxModule(int32_t containerKind) const;
    IMuxModuleContext *createMuxContext(const char *fileName, int32_t containerKind) const;

    QSharedPointer<IPacketizerModule> findPacketizerModule(const PacketType &type) const;
    IPacketizerModuleContext *createPacketizerContext(const PacketType &type) const;

    QSharedPointer<ICodecModule> findCodecModule(const DataType &type, int32_t flags,
                                                 const CodecLookupOptions &options) const;
    QSharedPointer<ICodecModule> findCodecModule(const DataType &type, int32_t flags, int32_t optionalFlags = 0) const;
    ICodecModuleContext *createCodecContext(const DataType &type, int32_t flags,
                                            const CodecLookupOptions &options) const;
    ICodecModuleContext *createCodecContext(const DataType &type, int32_t flags, int32_t optionalFlags = 0) const;

    QSharedPointer<IVideoAnalyserModule> findVideoAnalyserModule(int32_t capabilities) const;
    IVideoAnalyserModuleContext *createVideoAnalyserContext(int32_t capabilities) const;

    QSharedPointer<IVideoFilterModule> findVideoFilterModule(int32_t capabilities, const TkImage::PixmapFormat &input,
                                                             const TkImage::PixmapFormat &output,
                                                             const VideoLookupOptions &options) const;
    IVideoFilterModuleContext *createVideoFilterContext(int32_t capabilities, const TkImage::PixmapFormat &input,
                                                        const TkImage::PixmapFormat &output,
                                                        const VideoLookupOptions &options) const;

    QSharedPointer<IVideoOutputModule> findVideoOutputModule(const VideoLookupOptions &options) const;
    // The flags are accepted and not read: the context gets an empty option record.
    IVideoOutputModuleContext *createVideoOutputContext(IVideoOutputModule::Window window,
                                                        const VideoLookupOptions &options, int32_t flags) const;

    QSharedPointer<IAudioFilterModule> findAudioFilterModule(int32_t capabilities) const;
    // The formats are accepted and not consulted.
    IAudioFilterModuleContext *createAudioFilterContext(int32_t capabilities, TkAudio::SampleFormat inputFormat,
                                                        TkAudio::SampleFormat outputFormat) const;

    QSharedPointer<IAudioInputModule> findAudioInputModule() const;
    IAudioInputModuleContext *createAudioInputContext() const;

    QSharedPointer<IAudioOutputModule> findAudioOutputModule(int32_t outputKind) const;
    // The context owns params; when none is created the caller keeps them.
    IAudioOutputModuleContext *createAudioOutputContext(int32_t outputKind, IAudioOutputModuleParams *params) const;

private:
    template <typename T>
    void registerFamily(ModuleFamily family, std::vector<QSharedPointer<T>> &list,
                        const TkCore::Properties &properties);

    // Field order is destruction order in reverse: audio output first, access
    // last, then the threading services.
    QIModuleThreading m_threading;
    std::vector<QSharedPointer<IAccessModule>> m_access;
    std::vector<QSharedPointer<IDemuxModule>> m_demux;
    std::vector<QSharedPointer<IDeviceModule>> m_device;
    std::vector<QSharedPointer<IMuxModule>> m_mux;
    std::vector<QSharedPointer<IPacketizerModule>> m_packetizer;
    std::vector<QSharedPointer<ICodecModule>> m_codec;
    std::vector<QSharedPointer<IVideoAnalyserModule>> m_videoAnalyser;
    std::vector<QSharedPointer<IVideoFilterModule>> m_videoFilter;
    std::vector<QSharedPointer<IVideoOutputModule>> m_videoOutput;
    std::vector<QSharedPointer<IAudioFilterModule>> m_audioFilter;
    std::vector<QSharedPointer<IAudioInputModule>> m_audioInput;
    std::vector<QSharedPointer<IAudioOutputModule>> m_audioOutput;
    std::vector<ModuleRow> m_rows;
    std::map<std::string, ModuleFactory> m_factories;
};
