/*
 * Supplies the writer tests with input frames and takes the finished files apart again. Reading
 * starts with the whole file as one byte string, from which parseRiff builds a tree of chunks. The
 * tree holds offsets and sizes but not the payload, so parseIndex and chunkData need the same
 * string passed in again. A second way of reading goes through ffprobe, whose printed lines are
 * searched by key. The sample pictures are made on first use and shared by later callers.
 */
#include "MuxFiles.h"

#include "support/Peer.h"
#include "support/media/MediaClips.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace MuxTest
{

// The search covers the descendants and not the chunk itself, and looks inside each child before
// it moves on to the next sibling. The pointer leads into this tree, so it is good only while the
// tree lives and is left unchanged.
const Chunk *Chunk::find(const std::string &wanted, const std::string &type) const
{
    for (const Chunk &c : children) {
        // An empty type accepts a chunk of any list type, so a plain id such as "idx1" needs no
        // second argument.
        if (c.id == wanted && (type.empty() || c.listType == type))
            return &c;
        if (const Chunk *inner = c.find(wanted, type))
            return inner;
    }
    return nullptr;
}

// Names the direct children in file order, with lists written like "LIST:hdrl", so a test can
// compare a whole level at once.
std::vector<std::string> Chunk::childIds() const
{
    std::vector<std::string> out;
    for (const Chunk &c : children)
        out.push_back(c.listType.empty() ? c.id : c.id + ":" + c.listType);
    return out;
}

std::string readAll(const std::string &path)
{
    // A file that can't be opened gives an empty string, so the caller notices it by the length or
    // the content.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint16_t le16(const std::string &b, size_t at)
{
    if (at + 2 > b.size())
        return 0;
    // The casts to uint8_t keep a byte such as 0xD5 from being sign-extended where char is signed.
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

uint32_t le32(const std::string &b, size_t at)
{
    if (at + 4 > b.size())
        return 0;
    // The low half comes first: the bytes 04 02 00 00 give 0x0204, which is 516.
    return uint32_t(le16(b, at)) | uint32_t(le16(b, at + 2)) << 16;
}

namespace
{

// Reads the chunks lying side by side between from and to, and calls itself for the inside of
// lists. False means that the sizes don't add up at some level, and out may then be partly filled.
bool walkChunks(const std::string &b, size_t from, size_t to, std::vector<Chunk> &out)
{
    size_t at = from;
    while (at + 8 <= to) {
        Chunk c;
        c.id = b.substr(at, 4);
        c.offset = uint32_t(at);
        c.size = le32(b, at + 4);
        const size_t end = at + 8 + c.size;
        if (end > to)
            return false;
        // A list too short to hold its four-byte type is kept as a plain chunk without children.
        if ((c.id == "RIFF" || c.id == "LIST") && c.size >= 4) {
            c.listType = b.substr(at + 8, 4);
            if (!walkChunks(b, at + 12, end, c.children))
                return false;
        }
        out.push_back(c);
        // The pad byte after odd data is not part of the size: a chunk of size 5 moves the
        // position by 8 + 5 + 1 = 14.
        at = end + (c.size & 1u);
    }
    // One step past the end is accepted because the last chunk may have an odd size whose pad byte
    // lies outside the range.
    return at == to || at == to + 1;
}

} // namespace

// A second chunk at the top level makes the parse fail, and top is left as it was on failure.
bool parseRiff(const std::string &bytes, Chunk &top)
{
    std::vector<Chunk> chunks;
    if (!walkChunks(bytes, 0, bytes.size(), chunks) || chunks.size() != 1)
        return false;
    top = chunks.front();
    return true;
}

std::vector<IndexEntry> parseIndex(const std::string &bytes, const Chunk &top)
{
    std::vector<IndexEntry> out;
    const Chunk *idx = top.find("idx1");
    if (!idx)
        return out;
    // Entries are 16 bytes each, and a shorter rest is dropped: 40 bytes of index give two
    // entries.
    for (size_t at = idx->offset + 8; at + 16 <= size_t(idx->offset) + 8 + idx->size; at += 16)
        out.push_back({bytes.substr(at, 4), le32(bytes, at + 4), le32(bytes, at + 8), le32(bytes, at + 12)});
    return out;
}

std::string chunkData(const std::string &bytes, const Chunk &chunk)
{
    // For a list the data begins with the four-byte list type.
    return bytes.substr(chunk.offset + 8, chunk.size);
}

std::string probe(const std::string &path, const std::string &entries, const std::string &streams)
{
    std::string output;
    TvTest::runCommand("ffprobe -v error " + (streams.empty() ? std::string() : "-select_streams " + streams + " ") +
                           "-show_entries " + entries + " -of default=nw=1 '" + path + "'",
                       &output);
    return output;
}

std::string probeValue(const std::string &output, const std::string &key)
{
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return std::string();
}

std::vector<int64_t> packetTimesMs(const std::string &path)
{
    // Adding 0.5 before the cut rounds to the nearest millisecond, as 0.04 s times 1000 may come
    // out just below 40.
    std::vector<int64_t> out;
    std::istringstream in(probe(path, "packet=dts_time", "v:0"));
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("dts_time=", 0) == 0)
            out.push_back(int64_t(std::stod(line.substr(9)) * 1000 + 0.5));
    return out;
}

Frame videoFrame(const std::vector<uint8_t> &bytes, uint32_t code, const TkCore::Timeval &time, bool key, int width,
                 int height)
{
    Frame f;
    f.buffer =
        std::make_unique<FrameBuffer>(FrameBuffer::wrap, DataType::video(code), int32_t(bytes.size()), bytes.data());
    f.buffer->setKeyFrame(key);
    f.meta.setTimestamp(time);
    f.meta.setFrameSize(TkCore::Size(width, height));
    return f;
}

Frame audioFrame(size_t size, uint32_t code, const TkCore::Timeval &time, uint8_t fill)
{
    Frame f;
    f.buffer = std::make_unique<FrameBuffer>(DataType::audio(code), 0);
    const std::vector<uint8_t> bytes(size, fill);
    f.buffer->append(bytes.data(), bytes.size());
    f.meta.setTimestamp(time);
    return f;
}

const std::vector<std::vector<uint8_t>> &jpegPictures()
{
    static const std::vector<std::vector<uint8_t>> pictures = FhTest::splitJpegs(FhTest::makeMjpeg("160x120", 50));
    return pictures;
}

const std::vector<AnnexBFrame> &h264Frames()
{
    // The lambda runs once, at the first call, and copies the bytes out of the encoder's buffers
    // so that the returned frames stand on their own.
    static const std::vector<AnnexBFrame> frames = [] {
        std::vector<AnnexBFrame> out;
        for (const auto &buffer : FhTest::h264Buffers(FhTest::makeH264("160x120", 50)))
            out.push_back(
                {std::vector<uint8_t>(buffer->data(), buffer->data() + buffer->size()), buffer->isKeyFrame()});
        return out;
    }();
    return frames;
}

} // namespace MuxTest
