#pragma once
// A request the RTSP peer (tests/peers/rtsp_peer.py) logged, as
// "DESCRIBE rtsp://127.0.0.1:port/path auth=0 session=0" after its "REQUEST "
// prefix: the method and the path of the stream it names. A TEARDOWN names the
// aggregate with a closing slash and a SETUP its track ("/stream=0"): both
// come back as the stream's own path.

#include <string>

namespace TvTest
{

struct RtspRequestLine {
    std::string method;
    std::string path;
};

inline RtspRequestLine parseRtspRequestLine(const std::string &line)
{
    RtspRequestLine request;
    const size_t space = line.find(' ');
    request.method = line.substr(0, space);
    std::string uri = space == std::string::npos ? std::string() : line.substr(space + 1);
    uri = uri.substr(0, uri.find(' '));
    const size_t host = uri.find("//");
    const size_t at = host == std::string::npos ? 0 : uri.find('/', host + 2);
    std::string path = at == std::string::npos ? uri : uri.substr(at);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const size_t track = path.find("/stream=");
    if (track != std::string::npos)
        path.erase(track);
    request.path = path;
    return request;
}

} // namespace TvTest
