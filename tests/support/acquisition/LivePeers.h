#pragma once
// Registry set-up with the program's module table, suites' replacements of
// module rows, and the peers of the end-to-end tests.

#include "media/modules/ModuleTable.h"
#include "support/Peer.h"
#include "toolkit/core/Properties.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace AcqTest
{

// Registers the program's module table once per process; false when the
// registration fails.
bool registerRealModules(std::string *why);

struct ModuleReplacement {
    const char *className;
    ModuleFactory factory;
};

// For one suite: disposes the registry's modules, puts each replacement in
// place of its row and registers again; false for an unknown row.
bool replaceModules(std::span<const ModuleReplacement> replacements,
                    const TkCore::Properties &properties = TkCore::Properties());
// Gives the replaced rows back (the table's own factories) and registers
// again when asked.
void restoreModules(std::span<const ModuleReplacement> replacements, bool registerAgain = true);

// True while some socket listens on 127.0.0.1:port (read from /proc, so the
// one-client ffmpeg server is not used up by a probe).
bool isListening(int port);

// ffmpeg serving a live MJPEG multipart stream of a lavfi pattern (without
// its rate) at path (one client) on 127.0.0.1:port. A port of 0 takes a free
// one and is set to the port served (-1 when it could not start): another
// process may take a port before ffmpeg binds it, so a fresh one is tried a
// few times. Another port is served as it stands (a peer started again where
// its client looks). The peer counts as started only while its own process
// serves the port.
std::unique_ptr<TvTest::PeerProcess> startMjpegServer(int &port, int fps = 15,
                                                      const std::string &pattern = "testsrc2=size=640x360",
                                                      const std::string &path = "/video.mjpg");
// The same with a whole lavfi graph as the source (its sources give their own rates).
std::unique_ptr<TvTest::PeerProcess> startMjpegGraphServer(int &port, const std::string &graph,
                                                           const std::string &path);
// The same with ffmpeg's input options and input (ending with "-i" and its
// source) as they stand, at the given JPEG quality; offer gives the free
// ports to try (TvTest::freeTcpPort when empty).
std::unique_ptr<TvTest::PeerProcess> startMjpegInputServer(int &port, const std::vector<std::string> &input,
                                                           const std::string &path, int quality = 3,
                                                           const std::function<int()> &offer = {});

} // namespace AcqTest
