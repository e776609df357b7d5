#pragma once
// Bounds shared by the network discoveries: a host that keeps answering
// never keeps an engine listening or gathering without end.

namespace DiscoveryLimits
{

// Datagrams one engine keeps per run; later ones end its listening.
constexpr int MaxAnswers = 256;
// Listening of one engine ends this long after its query at the latest.
constexpr int ListenDeadlineMs = 30000;
// One datagram is read into a buffer of this size.
constexpr int ReceiveBufferSize = 8192;
// Socket send and receive time-out of the engines, in seconds.
constexpr int SocketTimeoutSeconds = 5;

} // namespace DiscoveryLimits
