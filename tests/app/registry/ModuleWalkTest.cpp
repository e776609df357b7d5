// Every row of the program's table, whatever its family: the module is made,
// initialised, gives a context where it can, and is disposed, twice over.

#include "app/registry/ModuleRegistry.h"
#include "media/modules/ModulesController.h"
#include "media/types/DataType.h"
#include "media/types/PacketType.h"
#include "support/QIModuleThreading.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace
{

// A context of the module, asked with the first arguments it supports; null
// where the family has no such arguments for it.
IModuleContext *contextOf(IModule *module, const std::string &folder)
{
    if (auto *access = dynamic_cast<IAccessModule *>(module))
        return access->createContext(0);
    if (auto *demux = dynamic_cast<IDemuxModule *>(module)) {
        for (int32_t type = 0; type < 16; ++type)
            if (demux->supports(type))
                return demux->createContext(type, 0);
        return nullptr;
    }
    if (auto *device = dynamic_cast<IDeviceModule *>(module))
        return device->createContext();
    if (auto *mux = dynamic_cast<IMuxModule *>(module))
        return mux->createContext(TkCore::String((folder + "/walk.out").c_str()));
    if (auto *packetizer = dynamic_cast<IPacketizerModule *>(module)) {
        for (int32_t type = 0; type < 16; ++type)
            if (packetizer->supports(PacketType(type)))
                return packetizer->createContext(PacketType(type));
        return nullptr;
    }
    if (auto *codec = dynamic_cast<ICodecModule *>(module)) {
        for (uint32_t code : {DataType::VideoJPEG, DataType::VideoH264})
            if (codec->supports(DataType::video(code), CodecFlags::Decode))
                return codec->createContext(DataType::video(code), CodecFlags::Decode);
        return nullptr;
    }
    if (auto *analyser = dynamic_cast<IVideoAnalyserModule *>(module))
        return analyser->createContext();
    if (auto *filter = dynamic_cast<IVideoFilterModule *>(module))
        return filter->createContext();
    if (dynamic_cast<IVideoOutputModule *>(module))
        return nullptr; // needs a native window
    if (auto *audioFilter = dynamic_cast<IAudioFilterModule *>(module))
        return audioFilter->createContext();
    if (auto *input = dynamic_cast<IAudioInputModule *>(module))
        return input->createContext();
    if (dynamic_cast<IAudioOutputModule *>(module))
        return nullptr; // the context would own output parameters of a device
    return nullptr;
}

TEST(ModuleTableWalk, EveryRowLivesAndDiesTwiceAndGivesARealModule)
{
    TvTest::TempDir folder;
    QIModuleThreading threading;
    for (const ModuleRow &row : ModuleRegistry::moduleTable()) {
        SCOPED_TRACE(row.className);
        ASSERT_NE(row.factory, nullptr);
        for (int round = 0; round < 2; ++round) {
            std::unique_ptr<IModule> module(row.factory(&threading));
            ASSERT_TRUE(module);
            module->setProperties(TkCore::Properties());
            // The native video output needs an X11 display, which test programs
            // do not have: its refusal is this row's expected result here.
            const bool needsDisplay = std::string(row.className) == "DirectXModule";
            EXPECT_EQ(module->initialize(), !needsDisplay);
            EXPECT_EQ(module->state(), needsDisplay ? IModule::StateInitializationFailed : IModule::StateInitialized);
            std::unique_ptr<IModuleContext> context(contextOf(module.get(), folder.path()));
            if (!dynamic_cast<IVideoOutputModule *>(module.get()) &&
                !dynamic_cast<IAudioOutputModule *>(module.get())) {
                EXPECT_TRUE(context) << "a real module gives a context";
            }
            context.reset();
            module->dispose();
            EXPECT_EQ(module->state(), IModule::StateDisposed);
        }
    }
}

TEST(ModuleTableWalk, EveryClassNameIsOnce)
{
    std::set<std::string> seen;
    for (const ModuleRow &row : ModuleRegistry::moduleTable())
        EXPECT_TRUE(seen.insert(row.className).second) << row.className;
}

} // namespace
