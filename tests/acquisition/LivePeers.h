#pragma once
// Registry set-up with the real HTTP access module, multipart demux and
// video filters, suites' replacements of module rows, and the peers of the
// end-to-end tests.

#include "media/modules/ModuleTable.h"
#include "support/Peer.h"
#include "toolkit/core/Properties.h"

#include <memory>
#include <span>
#include <string>

namespace AcqTest
{

// Puts the real access, multipart demux and video filter modules (swscale,
// avfilter, videodraw) in the registry and registers once per process; false
// when a module is missing.
bool registerRealModules(std::string *why);

struct ModuleReplacement {
    const char *className;
    ModuleFactory factory;
};

// For one suite: disposes the registry's modules, puts each replacement in
// place of its row and registers again; false for an unknown row.
bool replaceModules(std::span<const ModuleReplacement> replacements,
                    const TkCore::Properties &properties = TkCore::Properties());
// Gives the replaced rows back (the real modules where registerRealModules
// put them, else the table's own) and registers again when asked.
void restoreModules(std::span<const ModuleReplacement> replacements, bool registerAgain = true);

// True while some socket listens on 127.0.0.1:port (read from /proc, so the
// one-client ffmpeg server is not used up by a probe).
bool isListening(int port);

// ffmpeg serving a live MJPEG multipart stream of a lavfi pattern (without
// its rate) at path (one client).
std::unique_ptr<TvTest::PeerProcess> startMjpegServer(int port, int fps = 15,
                                                      const std::string &pattern = "testsrc2=size=640x360",
                                                      const std::string &path = "/video.mjpg");

} // namespace AcqTest
