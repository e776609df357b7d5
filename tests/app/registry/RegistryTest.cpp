/*
 * Checks what the program's module table gives once registered: which module wins each lookup,
 * what the start-up switches change, and which contexts creation returns. Most tests share
 * registries that are built once per setup and kept for the whole process, so they only look
 * things up and create contexts. The test that disposes a registry while checking it builds its
 * own. The lookup cases are a table of small functions run by one parameterized test, and the last
 * test repeats some of those lookups from eight threads at once.
 */
#include "app/registry/ModuleRegistry.h"
#include "devices/discovery/InputDeviceModules.h"
#include "devices/discovery/MdnsDeviceModule.h"
#include "devices/discovery/WSDiscoveryDeviceModule.h"
#include "media/access/AVFormatAccessModule.h"
#include "media/modules/ModuleProperties.h"
#include "media/modules/ModulesController.h"
#include "media/output/writers/AVIMuxModule.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <thread>

namespace
{

// Each value is one way to fill a registry and the key under which it is kept. ZipfianUpperCase
// sets "TRUE", which must not count as "true"; FailingMultipart swaps in a module that cannot
// initialize; Disposed registers everything and then disposes it.
enum class Setup { Default, ZipfianOn, ZipfianUpperCase, OutputDisabled, FailingMultipart, Disposed };

// A demultiplexer whose initialization fails.
class FailingDemux : public IDemuxModule
{
public:
    // The constructor takes the threading object alone because createModule builds a module from
    // just that argument.
    explicit FailingDemux(TkThreading::IModuleThreading *t) : IDemuxModule("failing-demux", t) {}
    // This leaves the module registered but not initialized, the state that lookups must pass
    // over.
    bool onInitialize() override { return false; }
    IDemuxModuleContext *createContext(int32_t, int32_t) override { return nullptr; }
    // Claims type 3, which http-multipart serves in the default setup. An empty lookup result is
    // therefore due to the failed initialization and not to an unsupported type.
    bool supports(int32_t type) const override { return type == 3; }
    bool demux(IDemuxModuleContext *, const uint8_t *, uint32_t, int32_t *, IModuleDataInfos *) override
    {
        return false;
    }
};

// Keeps one registry per setup, so the table is registered once instead of once per case. The
// registries live until the process ends and are shared between tests: a test that changed or
// disposed one would alter the results of later tests.
class Registries
{
public:
    static ModulesController &get(Setup setup)
    {
        // The map has no lock of its own, so get() must not be called from several threads at
        // once.
        static std::map<Setup, std::unique_ptr<ModulesController>> registries;
        // Indexing creates an empty entry on first use, so a null slot means that the setup has
        // not been built yet. The reference lets the code below fill the entry in place.
        auto &slot = registries[setup];
        if (!slot) {
            slot = std::make_unique<ModulesController>();
            ModuleRegistry::installModuleTable(slot.get());
            // Stays empty for Default, FailingMultipart and Disposed, so those run with both
            // switches absent.
            TkCore::Properties properties;
            if (setup == Setup::ZipfianOn)
                properties.setString(ModuleProperties::ZipfianEnabled, "true");
            if (setup == Setup::ZipfianUpperCase)
                properties.setString(ModuleProperties::ZipfianEnabled, "TRUE");
            if (setup == Setup::OutputDisabled)
                properties.setString(ModuleProperties::DirectDrawDisable, "true");
            // The swap has to come after the table is installed, since an unknown class name is
            // refused, and before registerModules, which makes the modules from their factories.
            if (setup == Setup::FailingMultipart)
                slot->setModuleFactory("HttpMultipartDemuxModule", &createModule<FailingDemux>);
            slot->registerModules(properties);
            // Disposal follows a full registration, so the Disposed cases show that modules which
            // were there are no longer found.
            if (setup == Setup::Disposed)
                slot->disposeModules();
        }
        return *slot;
    }
};

// Turns "no module" into an empty string, so that a case can state every outcome as one expected
// string.
template <typename T> std::string nameOf(const QSharedPointer<T> &module)
{
    return module ? module->name() : "";
}

// The host is set even for an empty scheme; the AccessEmptySchemeIsFile case thus shows that the
// scheme alone leads to the file module.
TkCore::Url urlWithScheme(const char *scheme)
{
    TkCore::Url url;
    url.setScheme(scheme);
    url.setHost("127.0.0.1");
    return url;
}

DataType video(uint32_t code)
{
    return DataType::video(code);
}

// The lookup is stored as a function because the table is built before any registry exists; the
// registry is passed in when the case runs.
struct LookupCase {
    const char *name;
    Setup setup;
    std::function<std::string(const ModulesController &)> find;
    std::string expected;
};

class RegistryLookup : public ::testing::TestWithParam<LookupCase>
{
};

TEST_P(RegistryLookup, FindsTheBestModule)
{
    const LookupCase &c = GetParam();
    // Fetched before the capture starts. The first use of a setup registers all its modules, and
    // those messages would otherwise land in the log that is checked below.
    ModulesController &registry = Registries::get(c.setup);
    TvTest::LogCapture log;
    EXPECT_EQ(c.find(registry), c.expected);
    // The audio filter lookup logs no result line.
    if (!c.expected.empty() && std::string(c.name).rfind("AudioFilter", 0) != 0) {
        // Besides returning the module, the lookup must report it at debug level: AccessHttp, for
        // example, needs a message containing "found: libcurl". Cases expecting no module skip
        // this check.
        EXPECT_TRUE(log.contains("found: " + c.expected, TkCore::LogLevelDebug));
    }
}

using R = const ModulesController &;
using P = TkImage::PixmapFormat;

// Names become part of test names, so they must be unique and hold only letters, digits and
// underscores; one starting with AudioFilter also turns off the log check. An empty expected
// string means no module. For codecs the second argument is required and the third only preferred:
// JPEG with 1 gives avcodec, adding an optional 4 gives libjpeg-turbo, but H264 with a required 4
// gives nothing. The analyser requests 257, 769, 1281 and 1793 are 0x0101, 0x0301, 0x0501 and
// 0x0701, so they share the lowest bit and differ in the second byte.
const LookupCase lookupCases[] = {
    {"AccessFileSchemeGoesToAvformat", Setup::Default,
     [](R r) { return nameOf(r.findAccessModule(urlWithScheme("file"))); }, "avformat"},
    {"AccessEmptySchemeIsFile", Setup::Default, [](R r) { return nameOf(r.findAccessModule(urlWithScheme(""))); },
     "avformat"},
    {"AccessHttp", Setup::Default, [](R r) { return nameOf(r.findAccessModule(urlWithScheme("http"))); }, "libcurl"},
    {"AccessHttps", Setup::Default, [](R r) { return nameOf(r.findAccessModule(urlWithScheme("https"))); }, "libcurl"},
    {"AccessJpegHttp", Setup::Default, [](R r) { return nameOf(r.findAccessModule(urlWithScheme("jpeg+http"))); },
     "libcurl"},
    {"AccessRtsp", Setup::Default, [](R r) { return nameOf(r.findAccessModule(urlWithScheme("rtsp"))); }, "livemedia"},
    {"AccessFoxstream", Setup::Default, [](R r) { return nameOf(r.findAccessModule(urlWithScheme("foxstream"))); },
     "foxstream"},
    {"AccessIpx800", Setup::Default, [](R r) { return nameOf(r.findAccessModule(urlWithScheme("ipx800"))); }, "ipx800"},
    {"AccessHikvisionNone", Setup::Default, [](R r) { return nameOf(r.findAccessModule(urlWithScheme("hikvision"))); },
     ""},
    {"AccessUnknownScheme", Setup::Default, [](R r) { return nameOf(r.findAccessModule(urlWithScheme("gopher"))); },
     ""},
    {"DemuxWholeFrames", Setup::Default, [](R r) { return nameOf(r.findDemuxModule(1)); }, "dummy-demux"},
    {"DemuxMultipart", Setup::Default, [](R r) { return nameOf(r.findDemuxModule(3)); }, "http-multipart"},
    {"DemuxVms", Setup::Default, [](R r) { return nameOf(r.findDemuxModule(6)); }, "vms-file-demuxer"},
    {"DemuxFoxstream", Setup::Default, [](R r) { return nameOf(r.findDemuxModule(7)); }, "foxstream-demux"},
    {"DemuxSdpNone", Setup::Default, [](R r) { return nameOf(r.findDemuxModule(5)); }, ""},
    {"DemuxFailedInitSkipped", Setup::FailingMultipart, [](R r) { return nameOf(r.findDemuxModule(3)); }, ""},
    {"DeviceJoystick", Setup::Default, [](R r) { return nameOf(r.findDeviceModule(4, 4)); }, "generic-joystick"},
    {"DeviceKeyboard", Setup::Default, [](R r) { return nameOf(r.findDeviceModule(8, 2)); }, "default-keyboard"},
    {"DeviceKeyboardWrongType", Setup::Default, [](R r) { return nameOf(r.findDeviceModule(4, 2)); }, ""},
    {"DeviceWsDiscoveryAnyType", Setup::Default, [](R r) { return nameOf(r.findDeviceModule(99, 7)); }, "WS-Discovery"},
    {"DeviceMdns", Setup::Default, [](R r) { return nameOf(r.findDeviceModule(0, 6)); }, "mDNS"},
    {"DeviceProtocolMinusOne", Setup::Default, [](R r) { return nameOf(r.findDeviceModule(1, -1)); }, ""},
    {"MuxAviGoesToAviMux", Setup::Default, [](R r) { return nameOf(r.findMuxModule(4)); }, "avi-mux"},
    {"MuxWav", Setup::Default, [](R r) { return nameOf(r.findMuxModule(8)); }, "wav-mux"},
    {"MuxOtherContainers", Setup::Default, [](R r) { return nameOf(r.findMuxModule(10)); }, "avformat-muxer"},
    {"MuxNone", Setup::Default, [](R r) { return nameOf(r.findMuxModule(5)); }, ""},
    {"PacketizerWhole", Setup::Default, [](R r) { return nameOf(r.findPacketizerModule(PacketType(1))); },
     "dummy-packetizer"},
    {"PacketizerMxPEG", Setup::Default, [](R r) { return nameOf(r.findPacketizerModule(PacketType(2))); },
     "mxpeg-packetizer"},
    {"PacketizerH264", Setup::Default, [](R r) { return nameOf(r.findPacketizerModule(PacketType(3))); },
     "h264-packetizer"},
    {"PacketizerH265", Setup::Default, [](R r) { return nameOf(r.findPacketizerModule(PacketType(4))); },
     "h265-packetizer"},
    {"PacketizerNone", Setup::Default, [](R r) { return nameOf(r.findPacketizerModule(PacketType(0))); }, ""},
    {"CodecJpegDecode", Setup::Default, [](R r) { return nameOf(r.findCodecModule(video(DataType::VideoJPEG), 1)); },
     "avcodec"},
    {"CodecJpegOptionalHeaderOnly", Setup::Default,
     [](R r) { return nameOf(r.findCodecModule(video(DataType::VideoJPEG), 1, 4)); }, "libjpeg-turbo"},
    {"CodecJpegPreferredKindFallsBack", Setup::Default,
     [](R r) { return nameOf(r.findCodecModule(video(DataType::VideoJPEG), 1, CodecLookupOptions(1, 16))); },
     "avcodec"},
    {"CodecJpegScaledRequired", Setup::Default,
     [](R r) { return nameOf(r.findCodecModule(video(DataType::VideoJPEG), 17)); }, "libjpeg-turbo"},
    {"CodecJpegEncode", Setup::Default, [](R r) { return nameOf(r.findCodecModule(video(DataType::VideoJPEG), 2)); },
     "libjpeg-turbo"},
    {"CodecH264Decode", Setup::Default, [](R r) { return nameOf(r.findCodecModule(video(DataType::VideoH264), 1)); },
     "avcodec"},
    {"CodecH264HeaderOnlyNone", Setup::Default,
     [](R r) { return nameOf(r.findCodecModule(video(DataType::VideoH264), 4)); }, ""},
    {"CodecG711", Setup::Default,
     [](R r) { return nameOf(r.findCodecModule(DataType::audio(DataType::AudioPCMA), 2)); }, "avcodec"},
    {"CodecAacNone", Setup::Default,
     [](R r) { return nameOf(r.findCodecModule(DataType::audio(DataType::AudioAAC), 1)); }, ""},
    {"AnalyserSwitchOff257", Setup::Default, [](R r) { return nameOf(r.findVideoAnalyserModule(257)); },
     "frame-difference"},
    {"AnalyserSwitchOff769", Setup::Default, [](R r) { return nameOf(r.findVideoAnalyserModule(769)); },
     "frame-difference"},
    {"AnalyserSwitchOff1281", Setup::Default, [](R r) { return nameOf(r.findVideoAnalyserModule(1281)); }, ""},
    {"AnalyserSwitchOffTracking", Setup::Default, [](R r) { return nameOf(r.findVideoAnalyserModule(4)); }, ""},
    {"AnalyserPlates", Setup::Default, [](R r) { return nameOf(r.findVideoAnalyserModule(8)); }, "anpr2"},
    {"AnalyserColour", Setup::Default, [](R r) { return nameOf(r.findVideoAnalyserModule(16384)); },
     "ColorRecognitionThresholding"},
    {"AnalyserSwitchOn257", Setup::ZipfianOn, [](R r) { return nameOf(r.findVideoAnalyserModule(257)); },
     "zipfian-estimation"},
    {"AnalyserSwitchOn1281", Setup::ZipfianOn, [](R r) { return nameOf(r.findVideoAnalyserModule(1281)); },
     "zipfian-estimation"},
    {"AnalyserSwitchOn1793", Setup::ZipfianOn, [](R r) { return nameOf(r.findVideoAnalyserModule(1793)); },
     "zipfian-estimation"},
    {"AnalyserSwitchOnTracking", Setup::ZipfianOn, [](R r) { return nameOf(r.findVideoAnalyserModule(4)); },
     "harris-detector"},
    {"AnalyserSwitchIsCaseSensitive", Setup::ZipfianUpperCase,
     [](R r) { return nameOf(r.findVideoAnalyserModule(257)); }, "frame-difference"},
    {"FilterConversion", Setup::Default,
     [](R r) { return nameOf(r.findVideoFilterModule(1, P(P::BGRA), P(P::YUV420P), VideoLookupOptions())); },
     "swscale"},
    {"FilterCrop", Setup::Default,
     [](R r) { return nameOf(r.findVideoFilterModule(4, P(P::BGRA), P(P::BGRA), VideoLookupOptions())); }, "avfilter"},
    {"FilterFisheyeSameFormat", Setup::Default,
     [](R r) { return nameOf(r.findVideoFilterModule(64, P(P::BGRA), P(P::BGRA), VideoLookupOptions())); },
     "fisheye-correction"},
    {"FilterFisheyeConversionNone", Setup::Default,
     [](R r) { return nameOf(r.findVideoFilterModule(65, P(P::BGRA), P(P::YUV420P), VideoLookupOptions())); }, ""},
    {"FilterOtherKindFallsBack", Setup::Default,
     [](R r) { return nameOf(r.findVideoFilterModule(1, P(P::GRAY), P(P::BGRA), VideoLookupOptions(5))); }, "swscale"},
    // The test programs have no X11 display: the native output refuses to
    // initialise there, as without its library, and lookups pass over it.
    {"OutputKind2RefusedWithoutX11", Setup::Default,
     [](R r) { return nameOf(r.findVideoOutputModule(VideoLookupOptions(2))); }, ""},
    {"OutputKind0None", Setup::Default, [](R r) { return nameOf(r.findVideoOutputModule(VideoLookupOptions(0))); }, ""},
    {"OutputDisabled", Setup::OutputDisabled,
     [](R r) { return nameOf(r.findVideoOutputModule(VideoLookupOptions(2))); }, ""},
    {"AudioFilterVolume", Setup::Default, [](R r) { return nameOf(r.findAudioFilterModule(1)); }, "avfilter"},
    {"AudioFilterNone", Setup::Default, [](R r) { return nameOf(r.findAudioFilterModule(2)); }, ""},
    {"AudioInput", Setup::Default, [](R r) { return nameOf(r.findAudioInputModule()); }, "qt-audioinput"},
    {"AudioOutputPlayback", Setup::Default, [](R r) { return nameOf(r.findAudioOutputModule(1)); }, "qt-audiooutput"},
    {"AudioOutputSending", Setup::Default, [](R r) { return nameOf(r.findAudioOutputModule(2)); },
     "libcurl-audiooutput"},
    {"AudioOutputOtherNone", Setup::Default, [](R r) { return nameOf(r.findAudioOutputModule(3)); }, ""},
    {"DisposedAccess", Setup::Disposed, [](R r) { return nameOf(r.findAccessModule(urlWithScheme("http"))); }, ""},
    {"DisposedDemux", Setup::Disposed, [](R r) { return nameOf(r.findDemuxModule(1)); }, ""},
    {"DisposedDevice", Setup::Disposed, [](R r) { return nameOf(r.findDeviceModule(4, 4)); }, ""},
    {"DisposedMux", Setup::Disposed, [](R r) { return nameOf(r.findMuxModule(4)); }, ""},
    {"DisposedPacketizer", Setup::Disposed, [](R r) { return nameOf(r.findPacketizerModule(PacketType(1))); }, ""},
    {"DisposedCodec", Setup::Disposed, [](R r) { return nameOf(r.findCodecModule(video(DataType::VideoJPEG), 1)); },
     ""},
    {"DisposedAnalyser", Setup::Disposed, [](R r) { return nameOf(r.findVideoAnalyserModule(8)); }, ""},
    {"DisposedFilter", Setup::Disposed,
     [](R r) { return nameOf(r.findVideoFilterModule(1, P(P::BGRA), P(P::BGRA), VideoLookupOptions())); }, ""},
    {"DisposedOutput", Setup::Disposed, [](R r) { return nameOf(r.findVideoOutputModule(VideoLookupOptions(2))); }, ""},
    {"DisposedAudioFilter", Setup::Disposed, [](R r) { return nameOf(r.findAudioFilterModule(1)); }, ""},
    {"DisposedAudioInput", Setup::Disposed, [](R r) { return nameOf(r.findAudioInputModule()); }, ""},
    {"DisposedAudioOutput", Setup::Disposed, [](R r) { return nameOf(r.findAudioOutputModule(1)); }, ""},
};

// Uses the case name instead of an index, so a single case can be picked with a test filter ending
// in, for example, AccessHttp.
INSTANTIATE_TEST_SUITE_P(Cases, RegistryLookup, ::testing::ValuesIn(lookupCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Checks the registration messages themselves, so a row added to the table, removed from it or
// moved within it can make this test fail even when lookups still work.
TEST(Registry, RegistrationFollowsTheTableAndItsSwitches)
{
    // A null switch means that the property is not set at all. The output field tells whether the
    // native video output is expected to be registered.
    struct Case {
        const char *zipfian;
        const char *disable;
        std::vector<std::string> analysers;
        bool output;
    } cases[] = {
        {nullptr, nullptr, {"frame-difference", "anpr2", "ColorRecognition", "ColorRecognitionThresholding"}, true},
        {"true",
         "true",
         {"zipfian-estimation", "harris-detector", "anpr2", "ColorRecognition", "ColorRecognitionThresholding"},
         false},
    };
    for (const Case &c : cases) {
        TkCore::Properties properties;
        if (c.zipfian)
            properties.setString(ModuleProperties::ZipfianEnabled, c.zipfian);
        if (c.disable)
            properties.setString(ModuleProperties::DirectDrawDisable, c.disable);
        // A key of the test's own, used below to show that the property set reaches a module
        // unchanged.
        properties.setString("custom.key", "kept");
        TvTest::LogCapture log;
        // A local registry, not a shared one, because this test disposes it.
        ModulesController registry;
        ASSERT_TRUE(ModuleRegistry::registerAllModules(&registry, properties));
        std::vector<std::string> adding;
        for (const std::string &text : log.texts()) {
            // Searching backwards from position 0 succeeds only when the text starts with the
            // prefix.
            if (text.rfind("[Modules] Adding ", 0) == 0)
                adding.push_back(text);
        }
        // 31 rows do not depend on the switches. By default the total is 31 + 4 + 1 = 36, and with
        // both switches on it is 31 + 5 + 0 = 36 too, so the total cannot tell the two apart; the
        // analysers are therefore counted separately below. A new unconditional row means raising
        // the 31. The check is fatal because positions are read next.
        ASSERT_EQ(adding.size(), 31 + c.analysers.size() + (c.output ? 1 : 0));
        // The first, seventh and last messages pin the order of the families: access modules come
        // first, demultiplexers start at index 6 and audio outputs end the table.
        EXPECT_EQ(adding.front(), "[Modules] Adding foxstream module as access module");
        EXPECT_EQ(adding[6], "[Modules] Adding dummy demux module");
        EXPECT_EQ(adding.back(), "[Modules] Adding libcurl-audiooutput module as audio output module");
        std::vector<std::string> analysers;
        for (const std::string &text : adding) {
            if (text.find("as video analyzer module") != std::string::npos)
                analysers.push_back(text);
        }
        // Fatal, because front() on an empty list is undefined.
        ASSERT_EQ(analysers.size(), c.analysers.size());
        // The first analyser is the one that the switch exchanges: frame-difference when it is
        // off, zipfian-estimation when it is on.
        EXPECT_NE(analysers.front().find(c.analysers.front()), std::string::npos);
        // Every module got the property set and was initialized.
        QSharedPointer<IDemuxModule> demux = registry.findDemuxModule(1);
        // The shared reference taken here is held past the disposal, so that the module's state
        // can still be read afterwards.
        ASSERT_TRUE(demux);
        EXPECT_EQ(demux->properties().getString("custom.key"), TkCore::String("kept"));
        EXPECT_EQ(demux->state(), IModule::StateInitialized);
        registry.disposeModules();
        EXPECT_EQ(demux->state(), IModule::StateDisposed); // alive while referenced
        EXPECT_TRUE(log.contains("[AudioInput::qt-audioinput] Module disposed"));
    }
}

TEST(Registry, CreateGivesRealContextsOrNoneForStandIns)
{
    ModulesController &registry = Registries::get(Setup::Default);
    // The creating functions return contexts that the caller owns, hence the unique_ptr around
    // each one. The container type 1 and the flags 5 must arrive in the context unchanged.
    std::unique_ptr<IDemuxModuleContext> demux(registry.createDemuxContext(1, 5));
    ASSERT_TRUE(demux);
    EXPECT_EQ(demux->containerType(), 1);
    EXPECT_EQ(demux->flags(), 5);
    std::unique_ptr<IPacketizerModuleContext> packetizer(registry.createPacketizerContext(PacketType(2)));
    ASSERT_TRUE(packetizer);
    EXPECT_EQ(packetizer->packetType(), PacketType(2));
    // Nothing in this test asks for this, so the setting has to come from the creation itself.
    EXPECT_TRUE(packetizer->timeCheckDisabled());
    std::unique_ptr<IAccessModuleContext> access(registry.createAccessContext(urlWithScheme("http"), 0));
    EXPECT_TRUE(access) << "the libcurl module is real";
    std::unique_ptr<IAccessModuleContext> file(registry.createAccessContext(urlWithScheme(""), 0));
    // A dynamic_cast of null gives null, so this one check covers both a missing context and one
    // of another class.
    EXPECT_TRUE(dynamic_cast<AVFormatAccessModuleContext *>(file.get())) << "files reach the real avformat module";
    std::unique_ptr<ICodecModuleContext> codec(registry.createCodecContext(video(DataType::VideoJPEG), 1));
    EXPECT_TRUE(codec) << "the codec modules are real";
    // Type 4 is the one that the MuxAviGoesToAviMux case maps to avi-mux.
    std::unique_ptr<IMuxModuleContext> mux(registry.createMuxContext("out.avi", 4));
    EXPECT_TRUE(dynamic_cast<AVIMuxModuleContext *>(mux.get())) << "AVI files reach the real AVI writer";
    // Kind 2 finds no output module without an X11 display, and creation then returns null.
    EXPECT_EQ(registry.createVideoOutputContext(0, VideoLookupOptions(2), 0), nullptr);
    // A class name that is not in the table is refused with false.
    EXPECT_FALSE(registry.setModuleFactory("NoSuchModule", &createModule<FailingDemux>));
}

// Goes one step beyond the device lookups in the case table: the context created for a type and
// protocol must be of the class that belongs to the module found.
TEST(Registry, DeviceLookupsGiveContextsOfTheRealDeviceModules)
{
    ModulesController &registry = Registries::get(Setup::Default);
    struct DeviceCase {
        int32_t type, protocol;
        // The functions in the table return the cast pointer, which std::function converts to
        // bool: null, meaning another class, becomes false.
        std::function<bool(IDeviceModuleContext *)> isOfModule;
    };
    // The joystick and keyboard rows use the exact type and protocol of their modules. For mDNS
    // and WS-Discovery the protocol decides: mDNS answers here for type 4 and in the case table
    // for type 0, and WS-Discovery answers for the arbitrary type 99.
    const DeviceCase cases[] = {
        {4, 4, [](IDeviceModuleContext *c) { return dynamic_cast<GenericJoystickDeviceModuleContext *>(c); }},
        {8, 2, [](IDeviceModuleContext *c) { return dynamic_cast<DefaultKeyboardDeviceModuleContext *>(c); }},
        {4, 6, [](IDeviceModuleContext *c) { return dynamic_cast<MdnsDeviceModuleContext *>(c); }},
        {99, 7, [](IDeviceModuleContext *c) { return dynamic_cast<WSDiscoveryDeviceModuleContext *>(c); }},
    };
    for (const DeviceCase &c : cases) {
        std::unique_ptr<IDeviceModuleContext> context(registry.createDeviceContext(c.type, c.protocol));
        ASSERT_TRUE(context) << c.type << "/" << c.protocol;
        EXPECT_TRUE(c.isOfModule(context.get())) << c.type << "/" << c.protocol;
    }
    // Starts after the successful lookups, so the warning can only come from the call that
    // follows.
    TvTest::LogCapture log;
    // Type 8 and protocol 4 each occur in a row above, but not together; a match on one of them is
    // not enough.
    EXPECT_EQ(registry.createDeviceContext(8, 4), nullptr);
    EXPECT_TRUE(log.contains("[Modules] No module device found for type=8 and protocol=4", TkCore::LogLevelWarning));
}

// A log handler that drops every message. The concurrent test makes 80000 lookups, and each could
// otherwise write a line.
void silent(int, const char *) {}

// Lookups from many threads at once only read the lists and copy shared
// references; the ThreadSanitizer build checks that.
TEST(Registry, ConcurrentLookupsAgree)
{
    // Fetched once before the threads start, because a first call registers the modules and fills
    // the shared map.
    ModulesController &registry = Registries::get(Setup::Default);
    // The handler is global to the process, so the current one is kept and put back once the
    // threads are done.
    const TkCore::LogHandler previous = TkCore::logHandler();
    TkCore::setLogHandler(&silent);
    // Threads only add to this counter, and the result is checked once at the end instead of by an
    // assertion in every turn.
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // The thread number is captured by value because the loop goes on changing it. The rest is
        // captured by reference, which holds because the threads are joined before these variables
        // go away.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10000; ++i) {
                std::string name;
                std::string expected;
                // Adding the thread number staggers the threads, so different kinds of lookup
                // overlap: in the first turn threads 0 to 4 take cases 0 to 4 and threads 5 to 7
                // take 0 to 2. Each thread runs each case 2000 times.
                switch ((i + t) % 5) {
                case 0:
                    name = nameOf(registry.findAccessModule(urlWithScheme("rtsp")));
                    expected = "livemedia";
                    break;
                case 1:
                    // The optional 4 makes libjpeg-turbo win over avcodec, as in the
                    // CodecJpegOptionalHeaderOnly case.
                    name = nameOf(registry.findCodecModule(video(DataType::VideoJPEG), 1, 4));
                    expected = "libjpeg-turbo";
                    break;
                case 2:
                    name = nameOf(registry.findPacketizerModule(PacketType(2)));
                    expected = "mxpeg-packetizer";
                    break;
                case 3:
                    name = nameOf(registry.findVideoAnalyserModule(769));
                    expected = "frame-difference";
                    break;
                default: {
                    // This case creates a context instead of only looking up a module, so creation
                    // runs concurrently too. Each thread deletes its own context, after reading
                    // the module's name through it.
                    std::unique_ptr<IDemuxModuleContext> context(registry.createDemuxContext(1, 0));
                    name = context ? context->module()->name() : "";
                    expected = "dummy-demux";
                }
                }
                // A missing module gives an empty name, so it counts as a mismatch as well.
                if (name != expected)
                    ++mismatches;
            }
        });
    }
    // All threads must have ended before the handler is put back and the counter is read;
    // destroying a thread that is still joinable would end the program.
    for (auto &thread : threads)
        thread.join();
    TkCore::setLogHandler(previous);
    EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
