/*
 * Holds the constant list that pairs each media module with the factory able to build it, and
 * hands that list to a ModulesController. Nothing is built by the table itself: a row only carries
 * a function pointer, and modules come into being when the controller runs registerModules.
 * Control therefore goes in two steps, first the table into the controller, then the registration
 * with the caller's properties. The list is the single source for both the installed table and the
 * read-only view, so the two cannot differ.
 */
#include "app/registry/ModuleRegistry.h"

#include "acquisition/audio/LibCURLAudioOutputModule.h"
#include "devices/discovery/InputDeviceModules.h"
#include "devices/discovery/MdnsDeviceModule.h"
#include "devices/discovery/WSDiscoveryDeviceModule.h"
#include "media/access/AVFormatAccessModule.h"
#include "media/access/FileAccessModule.h"
#include "media/access/FoxstreamAccessModule.h"
#include "media/access/IPX800AccessModule.h"
#include "media/access/LibCURLModule.h"
#include "media/access/LiveMediaModule.h"
#include "media/analysis/ColorRecognitionModule.h"
#include "media/analysis/FrameDifferenceMotionDetectionModule.h"
#include "media/analysis/HarrisDetectorObjectTrackingModule.h"
#include "media/analysis/ZipfianEstimationMotionDetectionModule.h"
#include "media/modules/ModulesController.h"
#include "media/modules/codecs/AVCodecModule.h"
#include "media/modules/codecs/TurboJPEGModule.h"
#include "media/modules/demux/DummyDemux.h"
#include "media/modules/demux/FoxstreamDemux.h"
#include "media/modules/demux/HttpMultipartDemux.h"
#include "media/modules/demux/VmsFileDemux.h"
#include "media/modules/packetizers/DummyPacketizer.h"
#include "media/modules/packetizers/H264Packetizer.h"
#include "media/modules/packetizers/H265Packetizer.h"
#include "media/modules/packetizers/MxPEGPacketizer.h"
#include "media/filters/AVFilterAudioModule.h"
#include "media/filters/AVFilterModule.h"
#include "media/output/writers/AVFormatMuxModule.h"
#include "media/output/writers/AVIMuxModule.h"
#include "media/output/video/DirectXModule.h"
#include "media/filters/FisheyeCorrectionFilterModule.h"
#include "media/output/audio/QtAudioInputModule.h"
#include "media/output/audio/QtAudioOutputModule.h"
#include "media/filters/SwScaleModule.h"
#include "media/filters/VideoDrawFilterModule.h"
#include "media/output/writers/WAVMuxModule.h"
#include "media/plates/ANPR2Module.h"

namespace
{

using F = ModuleFamily;
using C = ModuleCondition;

// Each row gives the family, the module's name, the condition under which it applies, the log text
// and the factory. The position in the array is the registration order, so moving a row changes
// behaviour even though it still compiles. The name repeats the class given to createModule in
// every row; keep the two in step when adding one. The class must also be declared by an include
// above, since the template is instantiated here. The array sits in the unnamed namespace, so
// other sources reach it only through the functions below.
const ModuleRow rows[] = {
    {F::Access, "FoxstreamAccessModule", C::Always, "[Modules] Adding foxstream module as access module",
     &createModule<FoxstreamAccessModule>},
    {F::Access, "IPX800AccessModule", C::Always, "[Modules] Adding ipx800 module as access module",
     &createModule<IPX800AccessModule>},
    {F::Access, "LibCURLModule", C::Always, "[Modules] Adding libcurl module as access module",
     &createModule<LibCURLModule>},
    {F::Access, "LiveMediaModule", C::Always, "[Modules] Adding livemedia module as access module",
     &createModule<LiveMediaModule>},
    {F::Access, "AVFormatAccessModule", C::Always, "[Modules] Adding avformat module as access module",
     &createModule<AVFormatAccessModule>},
    {F::Access, "FileAccessModule", C::Always, "[Modules] Adding file module as access module",
     &createModule<FileAccessModule>},
    {F::Demux, "DummyDemuxModule", C::Always, "[Modules] Adding dummy demux module", &createModule<DummyDemuxModule>},
    {F::Demux, "HttpMultipartDemuxModule", C::Always, "[Modules] Adding http-multipart demux module",
     &createModule<HttpMultipartDemuxModule>},
    {F::Demux, "VMSFileDemuxModule", C::Always, "[Modules] Adding vms-file demux module",
     &createModule<VMSFileDemuxModule>},
    {F::Demux, "FoxstreamDemuxModule", C::Always, "[Modules] Adding foxstream demux module",
     &createModule<FoxstreamDemuxModule>},
    {F::Device, "DefaultKeyboardDeviceModule", C::Always, "[Modules] Adding default-keyboard module as device module",
     &createModule<DefaultKeyboardDeviceModule>},
    {F::Device, "GenericJoystickDeviceModule", C::Always, "[Modules] Adding generic-joystick module as device module",
     &createModule<GenericJoystickDeviceModule>},
    {F::Device, "WSDiscoveryDeviceModule", C::Always, "[Modules] Adding ws-discovery module as device module",
     &createModule<WSDiscoveryDeviceModule>},
    {F::Device, "MdnsDeviceModule", C::Always, "[Modules] Adding mDNS module as device module",
     &createModule<MdnsDeviceModule>},
    {F::Mux, "AVIMuxModule", C::Always, "[Modules] Adding avi module as mux module", &createModule<AVIMuxModule>},
    {F::Mux, "WAVMuxModule", C::Always, "[Modules] Adding wav module as mux module", &createModule<WAVMuxModule>},
    {F::Mux, "AVFormatMuxModule", C::Always, "[Modules] Adding avformat module as mux module",
     &createModule<AVFormatMuxModule>},
    {F::Packetizer, "DummyPacketizerModule", C::Always, "[Modules] Adding dummy packetizer module as packetizer module",
     &createModule<DummyPacketizerModule>},
    {F::Packetizer, "MxPEGPacketizerModule", C::Always, "[Modules] Adding mxpeg packetizer module as packetizer module",
     &createModule<MxPEGPacketizerModule>},
    {F::Packetizer, "H264PacketizerModule", C::Always, "[Modules] Adding h264 packetizer module as packetizer module",
     &createModule<H264PacketizerModule>},
    {F::Packetizer, "H265PacketizerModule", C::Always, "[Modules] Adding h265 packetizer module as packetizer module",
     &createModule<H265PacketizerModule>},
    {F::Codec, "AVCodecModule", C::Always, "[Modules] Adding avcodec module as codec module",
     &createModule<AVCodecModule>},
    {F::Codec, "JPEGTurboModule", C::Always, "[Modules] Adding libjpeg-turbo module as codec module",
     &createModule<JPEGTurboModule>},
    {F::VideoAnalyser, "ZipfianEstimationMotionDetectionModule", C::ZipfianOn,
     "[Modules] Adding zipfian-estimation module as video analyzer module",
     &createModule<ZipfianEstimationMotionDetectionModule>},
    {F::VideoAnalyser, "HarrisDetectorObjectTrackingModule", C::ZipfianOn,
     "[Modules] Adding harris-detector module as video analyzer module", &createModule<HarrisDetectorObjectTrackingModule>},
    {F::VideoAnalyser, "FrameDifferenceMotionDetectionModule", C::ZipfianOff,
     "[Modules] Adding frame-difference module as video analyzer module",
     &createModule<FrameDifferenceMotionDetectionModule>},
    {F::VideoAnalyser, "ANPR2Module", C::Always, "[Modules] Adding anpr2 module as video analyzer module",
     &createModule<ANPR2Module>},
    {F::VideoAnalyser, "ColorRecognitionModule", C::Always,
     "[Modules] Adding color-recognition module as video analyzer module", &createModule<ColorRecognitionModule>},
    {F::VideoAnalyser, "ColorRecognitionThresholdingModule", C::Always,
     "[Modules] Adding color-recognition-thresholding module as video analyzer module",
     &createModule<ColorRecognitionThresholdingModule>},
    {F::VideoFilter, "SwScaleModule", C::Always, "[Modules] Adding swscale module as video filter module",
     &createModule<SwScaleModule>},
    {F::VideoFilter, "AVFilterModule", C::Always, "[Modules] Adding avfilter module as video filter module",
     &createModule<AVFilterModule>},
    {F::VideoFilter, "FisheyeCorrectionFilterModule", C::Always,
     "[Modules] Adding fisheye-correction module as video filter module", &createModule<FisheyeCorrectionFilterModule>},
    {F::VideoFilter, "VideoDrawFilterModule", C::Always, "[Modules] Adding video-draw module as video filter module",
     &createModule<VideoDrawFilterModule>},
    {F::VideoOutput, "DirectXModule", C::VideoOutputEnabled, "[Modules] Adding directx module as video output module",
     &createModule<DirectXModule>},
    {F::AudioFilter, "AVFilterAudioModule", C::Always, "[Modules] Adding avfilter module as audio filter module",
     &createModule<AVFilterAudioModule>},
    {F::AudioInput, "QtAudioInputModule", C::Always, "[Modules] Adding qt-audioinput module as audio input module",
     &createModule<QtAudioInputModule>},
    {F::AudioOutput, "QtAudioOutputModule", C::Always, "[Modules] Adding qt-audiooutput module as audio output module",
     &createModule<QtAudioOutputModule>},
    {F::AudioOutput, "LibCURLAudioOutputModule", C::Always,
     "[Modules] Adding libcurl-audiooutput module as audio output module", &createModule<LibCURLAudioOutputModule>},
};

} // namespace

namespace ModuleRegistry
{

// Gives a view of the table and not a copy: two calls describe the same rows, and the const
// element type keeps callers from editing them. Conditions are not applied here, so the view holds
// both the ZipfianOn and the ZipfianOff analysers although one setting cannot satisfy both.
std::span<const ModuleRow> moduleTable()
{
    // The span takes its length from the array's type, so a row added above is counted without any
    // number to update. The array has static storage, which is why a view of it may outlive this
    // call.
    return rows;
}

// Separate from registerAllModules so that a caller can act between the two steps, when the
// controller knows its rows but registerModules has not yet run.
void installModuleTable(ModulesController *registry)
{
    // A null registry is ignored without a message, and the void return leaves the caller no sign
    // of it; registerAllModules makes its own check because it has a result to give.
    if (registry)
        registry->setModuleTable(rows);
}

// Returns what registerModules reports, or false without a registry. The table is installed again
// on each call, so code that wants to replace factories goes through installModuleTable and then
// calls registerModules itself.
bool registerAllModules(ModulesController *registry, const TkCore::Properties &properties)
{
    // Tested before anything else because registry is dereferenced below; installModuleTable's own
    // null check would not protect that later call.
    if (!registry)
        return false;
    // Must come before registerModules, which works from the table the controller has been given.
    installModuleTable(registry);
    // The properties are passed on untouched; the conditions in the rows are plain data here and
    // are not tested in this function.
    return registry->registerModules(properties);
}

} // namespace ModuleRegistry
