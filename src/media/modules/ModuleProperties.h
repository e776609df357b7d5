#pragma once
// Keys of the property set the registry hands to every module at start-up.

namespace ModuleProperties
{
// "true" (exactly) registers the zipfian and harris analysers instead of frame-difference.
constexpr const char *ZipfianEnabled = "modules.videoanalyser.zipfian.enabled";
// true leaves the DirectDraw output out.
constexpr const char *DirectDrawDisable = "modules.videooutput.directdraw.disable";
// The logs folder, where diagnostic dumps go; none written without it.
constexpr const char *LogsFolder = "modules.logs.folder";
} // namespace ModuleProperties
