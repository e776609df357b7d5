#pragma once
// The drawing layer on an X11 display: each window thread has a connection of
// its own (frame threads never wait on the toolkit's), child windows that
// select no input, off-screen surfaces in MIT-SHM segments (a plain put when
// the server has no shared memory) and a primary surface drawing into the
// clip window.

#include "media/output/video/DirectDraw.h"

#include <string>

namespace DirectDrawX11
{

struct Options {
    // Off-screen surfaces in shared memory when the server offers it.
    bool sharedMemory = true;
    // Needs the toolkit's GUI application on its "xcb" platform; without it
    // any reachable display will do (benchmarks).
    bool requireToolkitPlatform = true;
    // X display name; empty for the DISPLAY of the environment.
    std::string display;
};

std::shared_ptr<DirectDraw::Platform> makePlatform(const Options &options = Options());

// Off-screen lines are a multiple of this many bytes apart.
constexpr int32_t PitchAlignment = 64;
// Largest off-screen surface side.
constexpr int32_t MaxSurfaceSide = 8192;
// Longest sleep of the window thread between checks of events that another
// thread's reply wait may have queued.
constexpr int WindowThreadPollMs = 100;

} // namespace DirectDrawX11
