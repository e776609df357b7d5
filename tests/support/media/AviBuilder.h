#pragma once
// A small AVI writer for the tests: what the system's AVI recordings carry
// and ffmpeg cannot write (custom INFO chunks, one or two data streams with a
// metadata text per frame), around video pictures made by ffmpeg.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace FhTest
{

class AviBuilder
{
public:
    using Bytes = std::vector<uint8_t>;

    // Streams are numbered in the order they are added.
    int addVideo(const std::string &fourcc, int width, int height, int fps);
    // 8-bit mono audio of the WAVE format tag (7: mu-law).
    int addAudio(uint16_t formatTag, int sampleRate);
    // A data stream of one text per frame, at fps.
    int addData(int fps);
    // A chunk of the INFO list (four-letter key).
    void addInfo(const std::string &key, const std::string &value);
    // Chunks in file order; key marks an index entry as a key frame.
    void addChunk(int stream, const Bytes &data, bool key = true);
    void addText(int stream, const std::string &text) { addChunk(stream, Bytes(text.begin(), text.end()), true); }

    Bytes build() const;
    bool write(const std::string &path) const;

    // "w4k-frame-meta;frame-timestamp:%ld,%06ld" with further items appended as given.
    static std::string frameMeta(int64_t seconds, int64_t microseconds, const std::string &more = std::string());

private:
    struct Stream {
        char kind; // 'v', 'a', 'd'
        std::string fourcc;
        int width = 0;
        int height = 0;
        int rate = 0;
        uint16_t formatTag = 0;
    };
    struct Chunk {
        int stream;
        Bytes data;
        bool key;
    };
    std::vector<Stream> m_streams;
    std::vector<std::pair<std::string, std::string>> m_infos;
    std::vector<Chunk> m_chunks;
};

} // namespace FhTest
