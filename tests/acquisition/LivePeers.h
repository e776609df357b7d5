#pragma once
// Registry set-up with the real HTTP access module and multipart demux, and
// the peers of the end-to-end tests.

#include "support/Peer.h"

#include <memory>
#include <string>

namespace AcqTest
{

// Registers the modules once per process; false when a module is missing.
bool registerRealModules(std::string *why);

// True while some socket listens on 127.0.0.1:port (read from /proc, so the
// one-client ffmpeg server is not used up by a probe).
bool isListening(int port);

// ffmpeg serving a live MJPEG multipart stream at /video.mjpg (one client).
std::unique_ptr<TvTest::PeerProcess> startMjpegServer(int port, int fps = 15);

} // namespace AcqTest
