/*
 * Writes an AVI file chunk by chunk: header lists with provisional values, an optional INFO list,
 * the movi list with the frames, and the index. begin() leaves the movi list open, write() appends
 * to it, and end() adds what is still held back, closes the lists and overwrites the provisional
 * headers with the final counts, sizes and times. This works because the positions are remembered
 * in the context and the rewritten blocks keep their length. Audio newer than the last video frame
 * waits in a queue, and gaps between video frames are filled with empty chunks to keep a fixed
 * frame rate.
 */
#include "media/output/writers/AVIMuxModule.h"

#include "media/output/writers/RiffBytes.h"
#include "toolkit/core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// "0", the stream digit, then the two-character code.
void chunkId(char out[4], int stream, const char *code)
{
    // Stream 0 with "dc" gives "00dc", stream 1 with "wb" gives "01wb". One digit is enough
    // because writeHeaderList() numbers at most five streams. No terminator is written.
    out[0] = '0';
    out[1] = char('0' + stream);
    out[2] = code[0];
    out[3] = code[1];
}

// Builds the whole chunk, 8 bytes of id and size plus 56 of data, so finish() can overwrite all 64
// bytes with a second image made from the final counters. Fields not set here stay zero.
std::array<uint8_t, 64> avihImage(const AVIMuxModuleContext *c)
{
    std::array<uint8_t, 64> out{};
    std::memcpy(out.data(), "avih", 4);
    RiffBytes::putLe32(out.data() + 4, 56);
    uint8_t *d = out.data() + 8;
    RiffBytes::putLe32(d + 12, AviMux::AvihFlags);
    RiffBytes::putLe32(d + 16, c->begun ? c->videoChunks : 0);
    RiffBytes::putLe32(d + 24, c->streamCount);
    RiffBytes::putLe32(d + 28, c->largestVideo);
    RiffBytes::putLe32(d + 32, c->width);
    RiffBytes::putLe32(d + 36, c->height);
    return out;
}

// Has 40 bytes whatever the picture size, so the header written by begin() with size 0 x 0 can
// later be replaced in place.
std::vector<uint8_t> bitmapHeader(uint32_t compression, uint32_t width, uint32_t height)
{
    std::vector<uint8_t> out(40, 0);
    RiffBytes::putLe32(out.data(), 40);
    RiffBytes::putLe32(out.data() + 4, width);
    RiffBytes::putLe32(out.data() + 8, height);
    RiffBytes::putLe16(out.data() + 12, 1);
    RiffBytes::putLe16(out.data() + 14, 24);
    RiffBytes::putLe32(out.data() + 16, compression);
    return out;
}

// Describes 8 kHz mono with 8 bits per sample, hence 8000 x 1 = 8000 bytes per second and a block
// of one byte. Only the tag varies, so a later change of format keeps the 18 bytes.
std::vector<uint8_t> waveFormat(uint16_t tag)
{
    std::vector<uint8_t> out(18, 0);
    RiffBytes::putLe16(out.data(), tag);
    RiffBytes::putLe16(out.data() + 2, 1);
    RiffBytes::putLe32(out.data() + 4, 8000);
    RiffBytes::putLe32(out.data() + 8, 8000);
    RiffBytes::putLe16(out.data() + 12, 1);
    RiffBytes::putLe16(out.data() + 14, 8);
    return out;
}

std::vector<uint8_t> dataFormat()
{
    std::vector<uint8_t> out(8, 0);
    RiffBytes::putLe32(out.data(), 8);
    RiffBytes::putLe32(out.data() + 4, 1);
    return out;
}

// Leaves the strf data, the length and the buffer size alone; callers fill those in separately.
// The type is copied as four characters without a terminator.
void setStream(AviStreamRecord &s, int number, const char *type, uint32_t handler, uint32_t scale, uint32_t rate,
               uint32_t quality, uint32_t sampleSize)
{
    s.number = number;
    std::memcpy(s.type, type, 4);
    s.handler = handler;
    s.scale = scale;
    s.rate = rate;
    s.quality = quality;
    s.sampleSize = sampleSize;
}

uint32_t textBytes(const TkCore::String &s)
{
    return uint32_t(s.length());
}

bool writeTextChunk(RIFFFile &w, const char *id, const TkCore::String &text)
{
    // The chunk size is the text length, so no terminator goes into the file.
    return w.writeChunk(id, textBytes(text), text.c_str());
}

// Negative when the second time lies before the first, which writeVideo() uses to detect a clock
// that went back. A difference of 1.5 s gives 1 * 1000 + 500000 / 1000 = 1500.
int64_t elapsedMs(const TkCore::Timeval &from, const TkCore::Timeval &to)
{
    TkCore::Timeval d;
    TkCore::Timeval::diff(d, to, from);
    return d.seconds() * 1000 + d.microseconds() / 1000;
}

} // namespace

// Like the avih image, this is the complete 64-byte chunk, written once by begin() and again by
// finish(). Rate divided by scale gives the units per second of the stream; right and bottom are
// 16-bit fields.
std::array<uint8_t, 64> AviStreamRecord::strhImage() const
{
    std::array<uint8_t, 64> out{};
    std::memcpy(out.data(), "strh", 4);
    RiffBytes::putLe32(out.data() + 4, 56);
    uint8_t *d = out.data() + 8;
    std::memcpy(d, type, 4);
    RiffBytes::putLe32(d + 4, handler);
    RiffBytes::putLe32(d + 20, scale);
    RiffBytes::putLe32(d + 24, rate);
    RiffBytes::putLe32(d + 32, length);
    RiffBytes::putLe32(d + 36, suggestedBufferSize);
    RiffBytes::putLe32(d + 40, quality);
    RiffBytes::putLe32(d + 44, sampleSize);
    RiffBytes::putLe16(d + 52, right);
    RiffBytes::putLe16(d + 54, bottom);
    return out;
}

AVIMuxModuleContext::AVIMuxModuleContext(IModule *module, const TkCore::String &name)
    : IMuxModuleContext(module), fileName(name)
{
}

AVIMuxModuleContext::~AVIMuxModuleContext() = default;

AVIMuxModule::AVIMuxModule(TkThreading::IModuleThreading *threading) : IMuxModule("avi-mux", threading) {}

AVIMuxModule::~AVIMuxModule() = default;

bool AVIMuxModule::supports(int32_t containerKind) const
{
    return containerKind == ContainerKind::AVI;
}

IMuxModuleContext *AVIMuxModule::createContext(const TkCore::String &fileName)
{
    return new AVIMuxModuleContext(this, fileName);
}

// Builds a list of name:value; pairs. The timestamp field, and for video the blocks field, are
// there even when their value is empty; the last field appears only when the meta has a text.
std::string AVIMuxModule::frameMetaText(const FrameMeta &meta, bool video)
{
    std::string text = "w4k-frame-meta;frame-timestamp:";
    const TkCore::String time = meta.timestamp().toString();
    if (time.c_str())
        text += time.c_str();
    text += ";";
    if (video) {
        text += "frame-motion-detection-blocks:";
        // The hex text is handed over as allocated memory and has to be freed here; a null result
        // leaves the field's value empty.
        if (char *hex = meta.blocks().toHex()) {
            text += hex;
            std::free(hex);
        }
        text += ";";
    }
    if (!meta.text().isEmpty()) {
        text += "frame-video-transformation-mode:";
        text += meta.text().c_str();
        text += ";";
    }
    return text;
}

// The result has the same size for every time, with zeros behind a shorter text, so finish() can
// put it over a chunk written earlier.
std::array<char, AviMux::DateChunkBytes> AVIMuxModule::dateChunkData(const TkCore::Timeval &time)
{
    std::array<char, AviMux::DateChunkBytes> out{};
    const TkCore::String text = time.toString();
    // A text of 18 characters fills the chunk without a terminator, which
    // readers add from the chunk size; a longer one would spill into the
    // next chunk, so the time is left unknown.
    if (text.c_str() && size_t(text.length()) <= out.size())
        std::memcpy(out.data(), text.c_str(), size_t(text.length()));
    else if (!time.isNull())
        TkCore::logWarning("[MUX::avi] Time %s does not fit its date chunk", text.c_str() ? text.c_str() : "");
    return out;
}

// Writes everything that comes before the frames. On success the RIFF chunk and the movi list are
// still open; finish() closes them in reverse order.
bool AVIMuxModule::begin(IMuxModuleContext *context)
{
    auto *c = static_cast<AVIMuxModuleContext *>(context);
    if (!c)
        return false;
    // The data type's code goes into the video stream header and the bitmap header, so it has to
    // be known before anything is written.
    if (c->dataType().isNull()) {
        TkCore::logError("[MUX::avi] Video datatype must be set");
        return false;
    }
    if (c->begun)
        return false;
    TkCore::logInfo("[MUX::avi] Creating output file: %s", c->fileName.c_str() ? c->fileName.c_str() : "");
    c->writer.setFileName(c->fileName);
    if (!c->writer.open()) {
        TkCore::logWarning("[MUX::avi] Cannot create output file: %s", c->fileName.c_str() ? c->fileName.c_str() : "");
        return false;
    }
    c->begun = true;
    c->timingMs = 0;

    RIFFFile &w = c->writer;
    if (!w.beginChunk("RIFF", 4, "AVI "))
        return false;
    // Written unless the option turns it off.
    if (!c->options().getBool(MuxKeys::AviNoCsetChunk, false)) {
        uint8_t cset[16] = {};
        RiffBytes::putLe32(cset, 1004);
        RiffBytes::putLe32(cset + 4, 1);
        RiffBytes::putLe32(cset + 8, 9);
        RiffBytes::putLe32(cset + 12, 1);
        if (!w.beginChunk("CSET", 0, nullptr) || !w.writeData(sizeof cset, cset) || !w.endChunk())
            return false;
    }
    if (!writeHeaderList(c))
        return false;
    if (c->metadataEnabled() && !writeInfoList(c))
        return false;
    return w.beginChunk("LIST", 4, "movi");
}

// Numbers the enabled streams without gaps: with all of them video is 0, audio 1, video metadata
// 2, audio metadata 3 and subtitles 4; with only video and subtitles, the subtitles are 1. Chunk
// ids carry these numbers, and readers count the strl lists to match them, so the loop below must
// keep the same order.
bool AVIMuxModule::writeHeaderList(AVIMuxModuleContext *c)
{
    int next = 0;
    const uint32_t code = c->dataType().code();
    setStream(c->video, next++, "vids", code, AviMux::VideoScale, AviMux::VideoRate, 0xFFFFFFFF, 0);
    // The picture size is not known yet; writeVideo() replaces this header in memory and finish()
    // in the file.
    c->video.strf = bitmapHeader(code, 0, 0);
    if (c->audioEnabled()) {
        setStream(c->audio, next++, "auds", 1, 1, 8000, 0xFFFFFFFF, 1);
        // A-law is provisional until the first audio frame has shown its data type in
        // writeAudio().
        c->audioFormatSettled = false;
        c->audioFormatTag = AviMux::FormatALaw;
        c->audio.strf = waveFormat(c->audioFormatTag);
    }
    if (c->metadataEnabled()) {
        setStream(c->videoMeta, next++, "dats", 0, AviMux::VideoScale, AviMux::VideoRate, 0xFFFFFFFF, 0);
        c->videoMeta.strf = dataFormat();
    }
    if (c->audioEnabled() && c->metadataEnabled()) {
        setStream(c->audioMeta, next++, "dats", 0, 1, 8000, 0xFFFFFFFF, 0);
        c->audioMeta.strf = dataFormat();
    }
    if (c->subtitlesEnabled()) {
        // finish() does not rewrite this stream's header, so its length and buffer size must be
        // final here. A scale of 5000 at a rate of 1000 makes one unit last 5 seconds.
        setStream(c->subtitleStream, next++, "txts", 0, 5000, 1000, 0, 0);
        c->subtitleStream.length = 1;
        c->subtitleStream.suggestedBufferSize = 256;
    }
    c->streamCount = uint32_t(next);

    RIFFFile &w = c->writer;
    if (!w.beginChunk("LIST", 4, "hdrl"))
        return false;
    // Taken before the write, so it points to the chunk's id; finish() overwrites the chunk with
    // its header.
    c->avihPosition = w.position();
    const auto avih = avihImage(c);
    if (!w.writeData(uint32_t(avih.size()), avih.data()))
        return false;
    for (AviStreamRecord *s : {&c->video, &c->audio, &c->videoMeta, &c->audioMeta, &c->subtitleStream}) {
        if (!s->enabled())
            continue;
        if (!w.beginChunk("LIST", 4, "strl"))
            return false;
        s->strhPosition = w.position();
        const auto strh = s->strhImage();
        if (!w.writeData(uint32_t(strh.size()), strh.data()))
            return false;
        // Skips the 8 bytes of id and size, because finish() replaces only the data of this chunk.
        s->strfDataPosition = w.position() + 8;
        if (!w.writeChunk("strf", uint32_t(s->strf.size()), s->strf.data()) || !w.endChunk())
            return false;
    }
    return w.endChunk();
}

bool AVIMuxModule::writeInfoList(AVIMuxModuleContext *c)
{
    RIFFFile &w = c->writer;
    if (!w.beginChunk("LIST", 4, "INFO") || !w.writeChunk("W4VE", 4, "0001") ||
        !writeTextChunk(w, "CSET", c->metadataValue(MuxKeys::Charset)))
        return false;
    if (c->signatureLength() > 0) {
        // Reserves room for the signature with '0' characters. The offset handed on is that of the
        // first of them, behind the 8-byte chunk header.
        const std::string zeros(size_t(c->signatureLength()), '0');
        const uint64_t offset = w.position() + 8;
        if (!w.writeChunk("JSIG", uint32_t(zeros.size()), zeros.data()))
            return false;
        c->placeSignature(int32_t(offset));
    }
    if (!writeTextChunk(w, "INAM", c->metadataValue(MuxKeys::Title)) ||
        !writeTextChunk(w, "LOCA", c->metadataValue(MuxKeys::Location)))
        return false;
    // Unlike title and location, whose chunks are written even when empty, this one is left out
    // when the value is not set.
    if (c->hasMetadata(MuxKeys::Properties) && !writeTextChunk(w, "JPRO", c->metadataValue(MuxKeys::Properties)))
        return false;
    const uint32_t placeholder = uint32_t(std::strlen(AviMux::DatePlaceholder));
    // Both date chunks get a placeholder now, since the first and last video times are known only
    // at the end. The positions are those of the chunk headers, which rewriteChunk() is given
    // together with the id.
    c->jdtbPosition = w.position();
    if (!w.writeChunk("JDTB", placeholder, AviMux::DatePlaceholder))
        return false;
    c->jdtePosition = w.position();
    if (!w.writeChunk("JDTE", placeholder, AviMux::DatePlaceholder))
        return false;
    return w.endChunk();
}

// The frame, metadata and subtitle chunks of the movi list all go through here, so that each gets
// its index entry. The position is read before the write, and the entry is added only after the
// write succeeded, so the index never lists a chunk that failed.
bool AVIMuxModule::writeMovieChunk(AVIMuxModuleContext *c, const char id[4], uint32_t size, const void *data,
                                   uint32_t flags)
{
    AviIndexEntry entry{};
    std::memcpy(entry.id, id, 4);
    entry.flags = flags;
    entry.offset = uint32_t(c->writer.position());
    entry.size = size;
    if (!c->writer.writeChunk(id, size, data))
        return false;
    c->index.push_back(entry);
    return true;
}

// Called before the matching frame chunk is written, so metadata precedes its frame. A null meta
// still produces a chunk and an index entry, only with size 0.
bool AVIMuxModule::writeMetaChunk(AVIMuxModuleContext *c, AviStreamRecord &stream, const FrameMeta *meta, bool video,
                                  uint32_t flags)
{
    char id[4];
    chunkId(id, stream.number, "w4");
    // A filler's metadata chunk is empty.
    const std::string text = meta ? frameMetaText(*meta, video) : std::string();
    if (!writeMovieChunk(c, id, uint32_t(text.size()), text.data(), flags))
        return false;
    stream.suggestedBufferSize = std::max(stream.suggestedBufferSize, uint32_t(text.size()));
    return true;
}

bool AVIMuxModule::writeAudio(AVIMuxModuleContext *c, const FrameBuffer &frame, const FrameMeta &meta)
{
    // The first audio frame decides the format for the whole file; other data types keep the
    // provisional A-law. Only the record changes here, the file is updated by finish().
    if (!c->audioFormatSettled) {
        if (frame.dataType().code() == DataType::AudioPCMU)
            c->audioFormatTag = AviMux::FormatMuLaw;
        else if (frame.dataType().code() == DataType::AudioPCMA)
            c->audioFormatTag = AviMux::FormatALaw;
        c->audio.strf = waveFormat(c->audioFormatTag);
        c->audioFormatSettled = true;
    }
    if (c->metadataEnabled())
        writeMetaChunk(c, c->audioMeta, &meta, false, AviMux::IndexKeyFlag);
    char id[4];
    chunkId(id, c->audio.number, "wb");
    const uint32_t size = uint32_t(std::max(frame.size(), 0));
    if (!writeMovieChunk(c, id, size, frame.data(), AviMux::IndexKeyFlag))
        return false;
    ++c->audioChunks;
    c->audio.suggestedBufferSize = std::max(c->audio.suggestedBufferSize, size);
    // Frames without a time do not touch the span from which finish() works out the mean chunk
    // spacing.
    if (!meta.timestamp().isNull()) {
        if (c->firstAudioTime.isNull())
            c->firstAudioTime = meta.timestamp();
        c->lastAudioTime = meta.timestamp();
    }
    return true;
}

// timingMs is the time that has passed but is not yet covered by chunks; each chunk, filler or
// frame, covers ChunkMs. From a balance of 0, a gap of three times ChunkMs writes two fillers and
// the frame and ends at 0 again. Frames that come faster make the balance negative, which puts off
// later fillers.
bool AVIMuxModule::writeVideo(AVIMuxModuleContext *c, const FrameBuffer &frame, const FrameMeta &meta)
{
    const TkCore::Timeval &time = meta.timestamp();
    bool ok = true;
    if (!c->lastVideoTime.isNull() && !time.isNull()) {
        const int64_t elapsed = elapsedMs(c->lastVideoTime, time);
        // Time going back or jumping far ahead restarts the balance, as for a first frame. Without
        // the upper limit a clock change would fill the file with empty chunks.
        if (elapsed < 0 || elapsed > AviMux::MaxFillerGapMs) {
            TkCore::logInfo("[MUX::avi] Discontinuity of %lld ms between video frames: no filler",
                            static_cast<long long>(elapsed));
            c->timingMs = 0;
        } else {
            c->timingMs += elapsed;
        }
        while (c->timingMs > AviMux::ChunkMs && ok) {
            // Each filler gets its own metadata chunk, because finish() gives the video and
            // metadata streams the same length.
            if (c->metadataEnabled() && !writeMetaChunk(c, c->videoMeta, nullptr, true, 0)) {
                ok = false;
                break;
            }
            char id[4];
            chunkId(id, c->video.number, "dc");
            // Players take a video chunk of size 0 as a repeat of the previous picture.
            ok = writeMovieChunk(c, id, 0, nullptr, 0);
            if (ok)
                ++c->videoChunks;
            c->timingMs -= AviMux::ChunkMs;
        }
    }
    const TkCore::Size &size = meta.frameSize();
    // The last size that is not 0 x 0 ends up in the headers. Negative values become 0, and the
    // 16-bit rectangle is capped: a width of 70000 is stored there as 65535 but kept whole in the
    // other headers.
    if (size.width != 0 || size.height != 0) {
        c->width = uint32_t(std::max(size.width, 0));
        c->height = uint32_t(std::max(size.height, 0));
        c->video.right = uint16_t(std::min<uint32_t>(c->width, 0xFFFF));
        c->video.bottom = uint16_t(std::min<uint32_t>(c->height, 0xFFFF));
        c->video.strf = bitmapHeader(c->dataType().code(), c->width, c->height);
    }
    if (ok) {
        const uint32_t flags = frame.isKeyFrame() ? AviMux::IndexKeyFlag : 0;
        if (c->metadataEnabled())
            ok = writeMetaChunk(c, c->videoMeta, &meta, true, flags);
        if (ok) {
            char id[4];
            chunkId(id, c->video.number, "dc");
            const uint32_t bytes = uint32_t(std::max(frame.size(), 0));
            ok = writeMovieChunk(c, id, bytes, frame.data(), flags);
            if (ok) {
                ++c->videoChunks;
                c->largestVideo = std::max(c->largestVideo, bytes);
                if (c->subtitlesEnabled())
                    c->subtitles.addEntry(time, c->metadataValue(MuxKeys::Title));
            }
        }
    }
    // Charged for frames without a time too, and even when the write failed.
    c->timingMs -= AviMux::ChunkMs;
    if (!time.isNull()) {
        if (c->firstVideoTime.isNull())
            c->firstVideoTime = time;
        // write() compares audio times with this value to decide what to hold back, and finish()
        // stores it as the end date.
        c->lastVideoTime = time;
    }
    return ok;
}

// Writes the held frames stamped strictly before the given time, or all of them when it is null.
// The search goes on past frames that must wait, since the queue need not be sorted by time. A
// frame leaves the queue only after it was written.
bool AVIMuxModule::writeHeldAudio(AVIMuxModuleContext *c, const TkCore::Timeval *before)
{
    for (auto it = c->heldAudio.begin(); it != c->heldAudio.end();) {
        AviBufferedFrame &held = **it;
        if (before && !TkCore::Timeval::lessThan(held.meta.timestamp(), *before)) {
            ++it;
            continue;
        }
        if (!writeAudio(c, held.buffer, held.meta))
            return false;
        it = c->heldAudio.erase(it);
    }
    return true;
}

bool AVIMuxModule::write(IMuxModuleContext *context, FrameBuffer *frame, FrameMeta *meta)
{
    auto *c = static_cast<AVIMuxModuleContext *>(context);
    // begun stays set after end(), so the open writer is what tells a running file from a finished
    // one.
    if (!c || !frame || !c->begun || !c->writer.isOpen())
        return false;
    const FrameMeta none;
    const FrameMeta &m = meta ? *meta : none;
    if (frame->dataType().isVideo()) {
        // Earlier audio goes out first, which keeps the movi list in time order. With the last
        // video at 1.00 s, audio at 1.02 s is held; the video frame at 1.04 s then releases it and
        // follows it.
        if (!writeHeldAudio(c, &m.timestamp()))
            return false;
        return writeVideo(c, *frame, m);
    }
    if (frame->dataType().isAudio()) {
        // Without an audio stream there is nowhere to put the frame.
        if (!c->audioEnabled())
            return true;
        if (!m.timestamp().isNull() && TkCore::Timeval::greaterThan(m.timestamp(), c->lastVideoTime)) {
            // Limits the queue when video stays away: the oldest frame is written early instead of
            // being dropped. It is moved out before pop_front(), so that it outlives its place in
            // the queue.
            if (c->heldAudio.size() >= AviMux::MaxHeldAudioFrames) {
                std::unique_ptr<AviBufferedFrame> oldest = std::move(c->heldAudio.front());
                c->heldAudio.pop_front();
                if (!writeAudio(c, oldest->buffer, oldest->meta))
                    return false;
            }
            c->heldAudio.push_back(std::make_unique<AviBufferedFrame>(*frame, m));
            return true;
        }
        return writeAudio(c, *frame, m);
    }
    // Frames that are neither video nor audio are ignored, which counts as success.
    return true;
}

// The order matters: the subtitle chunk belongs inside the movi list, the index behind it, and the
// headers are overwritten only after the index and the RIFF chunk have been closed.
bool AVIMuxModule::finish(AVIMuxModuleContext *c)
{
    RIFFFile &w = c->writer;
    if (c->subtitlesEnabled()) {
        const TkCore::String title = c->metadataValue(MuxKeys::Title);
        // The subtitle text is closed before its payload is taken, so the payload includes the
        // last entry.
        c->subtitles.finish(title);
        const std::vector<uint8_t> payload = c->subtitles.payload();
        char id[4];
        chunkId(id, c->subtitleStream.number, "tx");
        if (!writeMovieChunk(c, id, uint32_t(payload.size()), payload.data(), AviMux::IndexKeyFlag))
            return false;
    }
    // This endChunk() closes the movi list opened by begin(); of the two after the entries, the
    // first closes the index and the second the RIFF chunk.
    if (!w.endChunk() || !w.beginChunk("idx1", 0, nullptr))
        return false;
    // Each entry takes 16 bytes: id, flags, offset and size, four bytes each, in the order in
    // which the chunks were written.
    std::vector<uint8_t> entries(c->index.size() * 16);
    for (size_t i = 0; i < c->index.size(); ++i) {
        uint8_t *e = entries.data() + i * 16;
        std::memcpy(e, c->index[i].id, 4);
        RiffBytes::putLe32(e + 4, c->index[i].flags);
        RiffBytes::putLe32(e + 8, c->index[i].offset);
        RiffBytes::putLe32(e + 12, c->index[i].size);
    }
    if (!w.writeData(uint32_t(entries.size()), entries.data()) || !w.endChunk() || !w.endChunk())
        return false;

    const auto avih = avihImage(c);
    // Length and buffer size must be set before strhImage() is called below, as it copies them
    // into the image.
    c->video.length = c->videoChunks;
    c->video.suggestedBufferSize = c->largestVideo;
    if (!w.overwrite(c->avihPosition, 64, avih.data()) ||
        !w.overwrite(c->video.strhPosition, 64, c->video.strhImage().data()) ||
        !w.overwrite(c->video.strfDataPosition, uint32_t(c->video.strf.size()), c->video.strf.data()))
        return false;
    if (c->audioEnabled()) {
        c->audio.length = c->audioChunks;
        if (!w.overwrite(c->audio.strhPosition, 64, c->audio.strhImage().data()) ||
            !w.overwrite(c->audio.strfDataPosition, uint32_t(c->audio.strf.size()), c->audio.strf.data()))
            return false;
    }
    if (c->metadataEnabled()) {
        c->videoMeta.length = c->videoChunks;
        if (!w.overwrite(c->videoMeta.strhPosition, 64, c->videoMeta.strhImage().data()))
            return false;
    }
    if (c->audioEnabled() && c->metadataEnabled()) {
        c->audioMeta.length = c->audioChunks;
        // The mean spacing of the audio chunks; it needs two chunks to exist.
        if (!c->firstAudioTime.isNull() && !c->lastAudioTime.isNull() && c->audioChunks > 1) {
            const int64_t spanMs = elapsedMs(c->firstAudioTime, c->lastAudioTime);
            if (spanMs > 0) {
                // The scale is in microseconds to go with a rate of 1000000. Eleven chunks
                // spanning 200 ms give 200 * 1000 / 10 = 20000, that is 20 ms per chunk. Without a
                // positive span the values from writeHeaderList() stay.
                const int64_t scale = spanMs * 1000 / int64_t(c->audioChunks - 1);
                c->audioMeta.scale = uint32_t(std::min<int64_t>(scale, 0xFFFFFFFF));
                c->audioMeta.rate = 1000000;
            }
        }
        if (!w.overwrite(c->audioMeta.strhPosition, 64, c->audioMeta.strhImage().data()))
            return false;
    }
    // Same condition as in begin(): the date chunks exist only when the INFO list was written.
    if (c->metadataEnabled()) {
        const auto first = dateChunkData(c->firstVideoTime);
        const auto last = dateChunkData(c->lastVideoTime);
        if (!w.rewriteChunk(c->jdtbPosition, "JDTB", uint32_t(first.size()), first.data()) ||
            !w.rewriteChunk(c->jdtePosition, "JDTE", uint32_t(last.size()), last.data()))
            return false;
    }
    return true;
}

// Held audio has to go out before finish() closes the movi list and writes the index. The queue is
// emptied and the file closed even after a failure, so a second call returns false.
bool AVIMuxModule::end(IMuxModuleContext *context)
{
    auto *c = static_cast<AVIMuxModuleContext *>(context);
    if (!c || !c->begun || !c->writer.isOpen())
        return false;
    bool ok = writeHeldAudio(c, nullptr);
    ok = ok && finish(c);
    c->heldAudio.clear();
    c->writer.close();
    return ok;
}

// Closes the file without finishing it: held audio is not written, no index is added and the
// headers keep their provisional values.
void AVIMuxModule::close(IMuxModuleContext *context)
{
    if (auto *c = static_cast<AVIMuxModuleContext *>(context))
        c->writer.close();
}

// Estimates the size the file would have if it ended now. With 100 video and 50 audio chunks, 32 *
// 150 + 8 = 4808 bytes are added for the index. Without metadata each chunk has only one 16-byte
// entry, so the estimate is then too high; audio still held back is not counted.
int64_t AVIMuxModule::currentSize(IMuxModuleContext *context)
{
    auto *c = static_cast<AVIMuxModuleContext *>(context);
    if (!c)
        return 0;
    // Two index entries per frame still to come, plus what the end always
    // appends: the index header and, with subtitles, the subtitle chunk with
    // its header, index entry and closing entry.
    int64_t size = int64_t(c->writer.position()) + int64_t(c->subtitles.textSize()) +
                   32 * (int64_t(c->videoChunks) + int64_t(c->audioChunks)) + 8;
    if (c->subtitlesEnabled())
        size += 8 + AviSubtitles::PayloadHeaderBytes + 1 + 16 + int64_t(AviSubtitles::MaxEntryBytes);
    return size;
}
