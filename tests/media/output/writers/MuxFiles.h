#pragma once
// What the writer tests share: a walker of RIFF chunk trees (the tests' own
// reading of the files), little-endian readers, ffprobe queries and frames.

#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace MuxTest
{

struct Chunk {
    std::string id;
    // List type of a RIFF or LIST chunk.
    std::string listType;
    uint32_t offset = 0;
    uint32_t size = 0;
    std::vector<Chunk> children;

    // The first child (depth first) with that id, or with that list type for "LIST".
    const Chunk *find(const std::string &id, const std::string &listType = std::string()) const;
    std::vector<std::string> childIds() const;
};

struct IndexEntry {
    std::string id;
    uint32_t flags;
    uint32_t offset;
    uint32_t size;
};

std::string readAll(const std::string &path);
uint16_t le16(const std::string &bytes, size_t at);
uint32_t le32(const std::string &bytes, size_t at);
// The top chunk of a file; false when a size runs past its parent.
bool parseRiff(const std::string &bytes, Chunk &top);
std::vector<IndexEntry> parseIndex(const std::string &bytes, const Chunk &top);
std::string chunkData(const std::string &bytes, const Chunk &chunk);

// ffprobe "-show_entries <entries> -of default=nw=1" of a stream selection (or every stream when empty).
std::string probe(const std::string &path, const std::string &entries, const std::string &streams = std::string());
// The value of "key=" in such output, empty when absent.
std::string probeValue(const std::string &output, const std::string &key);
// pkt_dts_time of every video packet, in milliseconds.
std::vector<int64_t> packetTimesMs(const std::string &path);

// Video or audio frames with metadata.
struct Frame {
    std::unique_ptr<FrameBuffer> buffer;
    FrameMeta meta;
};
Frame videoFrame(const std::vector<uint8_t> &bytes, uint32_t code, const TkCore::Timeval &time, bool key,
                 int width = 160, int height = 120);
Frame audioFrame(size_t size, uint32_t code, const TkCore::Timeval &time, uint8_t fill = 0xD5);

// 50 JPEG pictures of 160x120 made by ffmpeg.
const std::vector<std::vector<uint8_t>> &jpegPictures();
struct AnnexBFrame {
    std::vector<uint8_t> bytes;
    bool key;
};
// 50 H.264 Annex B frames of 160x120, a key frame every 25.
const std::vector<AnnexBFrame> &h264Frames();

} // namespace MuxTest
