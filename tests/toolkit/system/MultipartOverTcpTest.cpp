#include "toolkit/system/HttpSimpleMultipartParser.h"
#include "toolkit/system/Socket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int PartCount = 100;

std::string partBody(int i)
{
    std::string body(static_cast<size_t>(50 + i * 37), '\0');
    for (size_t j = 0; j < body.size(); ++j)
        body[j] = static_cast<char>((i * 7 + j * 13) % 251);
    return body;
}

// An MJPEG-style answer: even parts carry a Content-Length, odd ones are found by their boundary.
std::string multipartStream()
{
    std::string out = "HTTP/1.0 200 OK\r\n"
                      "Content-Type: multipart/x-mixed-replace;boundary=myboundary\r\n"
                      "\r\n";
    for (int i = 0; i < PartCount; ++i) {
        const std::string body = partBody(i);
        out += "--myboundary\r\nContent-Type: image/jpeg\r\n";
        if (i % 2 == 0)
            out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        out += "\r\n" + body + "\r\n";
    }
    out += "--myboundary--\r\n";
    return out;
}

class CollectingParser : public TkCore::HttpSimpleMultipartParser
{
public:
    std::vector<std::string> parts;
    int partHeaders = 0;
    bool ended = false;

protected:
    void onPartHeaderLine(const char *, int) override { ++partHeaders; }
    bool onPartData(unsigned char *block, int length) override
    {
        parts.emplace_back(reinterpret_cast<const char *>(block), static_cast<size_t>(length));
        free(block);
        return true;
    }
    void onEnd() override { ended = true; }
};

class MultipartOverTcp : public ::testing::TestWithParam<size_t>
{
};

TEST_P(MultipartOverTcp, ClientFeedsTheParserExactParts)
{
    const size_t chunk = GetParam();
    const std::string stream = multipartStream();

    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);

    std::thread server([&] {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0)
            return;
        for (size_t done = 0; done < stream.size();) {
            const size_t n = std::min(chunk, stream.size() - done);
            const ssize_t sent = send(client, stream.data() + done, n, MSG_NOSIGNAL);
            if (sent <= 0)
                break;
            done += static_cast<size_t>(sent);
        }
        close(client);
    });

    CollectingParser parser;
    TkNetwork::TcpSocket socket;
    ASSERT_TRUE(socket.connect("127.0.0.1", ntohs(address.sin_port)));
    while (!parser.ended && socket.waitForReadyRead()) {
        const TkCore::ByteBuffer block = socket.readBytes(16384);
        if (block.isEmpty())
            break;
        ASSERT_EQ(parser.appendData(block.constData(), block.length()), 0);
    }
    server.join();
    close(listener);

    ASSERT_EQ(parser.parts.size(), static_cast<size_t>(PartCount));
    for (int i = 0; i < PartCount; ++i)
        EXPECT_TRUE(parser.parts[static_cast<size_t>(i)] == partBody(i)) << "part " << i;
    EXPECT_EQ(parser.partHeaders, PartCount + PartCount / 2);
    EXPECT_TRUE(parser.ended);
}

INSTANTIATE_TEST_SUITE_P(WriteSizes, MultipartOverTcp, ::testing::Values(size_t(1), size_t(7), size_t(1) << 20),
                         [](const auto &info) { return "chunk" + std::to_string(info.param); });

} // namespace
