/*
 * Each packet is parsed by MxPEGUtils::parseFrame, becomes one video frame that takes over the
 * packet's bytes and, when it holds a usable audio block, a second frame with a copy of that
 * block. The per-stream context keeps the picture count and the last known picture size between
 * packets. Both frames leave through the context's notifyPacketized, video first. A packet whose
 * audio block fails the size or bounds check still gives its video frame, and its bytes may be
 * dumped to the logs folder at a limited rate shared by all contexts of the module.
 */
#include "media/modules/packetizers/MxPEGPacketizer.h"

#include "media/modules/ModuleProperties.h"
#include "media/modules/packetizers/DummyPacketizer.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "media/types/MxPEGUtils.h"
#include "media/types/PacketBuffer.h"
#include "toolkit/core/Log.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace
{

// Marks a module that has not dumped yet. It has to be tested before any subtraction, because now
// - INT64_MIN would overflow.
constexpr int64_t NeverDumped = INT64_MIN;

// The steady clock never goes back, so a change of the system time can neither block dumps nor let
// extra ones through.
int64_t monotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

MxPEGPacketizerModuleContext::~MxPEGPacketizerModuleContext() = default;

MxPEGPacketizerModule::MxPEGPacketizerModule(TkThreading::IModuleThreading *threading)
    : IPacketizerModule("mxpeg-packetizer", threading), m_lastDumpMs(NeverDumped)
{
}

MxPEGPacketizerModule::~MxPEGPacketizerModule() = default;

IPacketizerModuleContext *MxPEGPacketizerModule::createContext(const PacketType &type)
{
    return new MxPEGPacketizerModuleContext(this, type);
}

bool MxPEGPacketizerModule::supports(const PacketType &type) const
{
    return type.value() == PacketType::MxPEG;
}

// Claims the interval first and opens the file after, so an attempt that then fails to open or
// write still uses up the interval.
bool MxPEGPacketizerModule::dumpBadSample(const PacketBuffer &packet)
{
    const TkCore::String folder = properties().getString(ModuleProperties::LogsFolder);
    if (folder.isEmpty() || !folder.c_str())
        return false;
    // One dump per interval for the whole module, whichever thread asks.
    const int64_t now = monotonicMs();
    // With a last dump at 100000 ms, a call at 130000 is refused (30000 < 60000) and one at 160000
    // goes on. When another thread stores its time first, the exchange fails and reloads last, so
    // the loser tests the interval again against the winner's time and gives up.
    int64_t last = m_lastDumpMs.load();
    do {
        if (last != NeverDumped && now - last < BadSampleIntervalMs)
            return false;
    } while (!m_lastDumpMs.compare_exchange_weak(last, now));

    const std::string path = std::string(folder.c_str()) + "/" + BadSampleFileName;
    // O_TRUNC replaces the previous dump, so the folder holds one sample at most. O_NOFOLLOW makes
    // the open fail when the name is a symbolic link, and 0600 leaves the file to its owner.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        TkCore::logDebug("[MxPEGPacketizer] Cannot write %s: %s", BadSampleFileName, std::strerror(errno));
        return false;
    }
    const uint8_t *data = packet.data();
    size_t left = packet.size() > 0 ? size_t(packet.size()) : 0;
    if (left > size_t(BadSampleMaxBytes))
        left = size_t(BadSampleMaxBytes);
    bool ok = true;
    while (left > 0 && data) {
        // write may take fewer bytes than asked: the loop moves on by what was taken, retries
        // after a signal, and counts a return of 0 as failure rather than spin.
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        left -= size_t(n);
    }
    ::close(fd);
    return ok;
}

bool MxPEGPacketizerModule::packetize(IPacketizerModuleContext *context, PacketBuffer *packet)
{
    if (!packet || !supports(packet->packetType()))
        return false;
    auto *c = dynamic_cast<MxPEGPacketizerModuleContext *>(context);
    if (!c) {
        TkCore::logError("[MxPEGPacketizer] Context is not MxPEG packetizer context");
        return false;
    }
    // The pointers and sizes in infos describe bytes inside the packet, so they are only good
    // while the packet's data lives.
    MxPEGFrameInfos infos;
    if (!MxPEGUtils::parseFrame(*packet, infos))
        return false;

    // Delta pictures carry no SOF0: they keep the size of the last full one.
    if (packet->frameSize().isNull())
        packet->setFrameSize(c->m_lastFrameSize);
    else if (packet->frameSize() != c->m_lastFrameSize)
        c->m_lastFrameSize = packet->frameSize();

    int64_t audioSize = infos.audioSize;
    const uint8_t *begin = packet->data();
    const uint8_t *end = begin + (packet->size() > 0 ? packet->size() : 0);
    // The block must start within the packet and fit in what remains: in a 1000-byte packet, audio
    // at offset 900 may have 100 bytes at most. Comparing with the remaining length avoids forming
    // a pointer past the end.
    const bool inside = audioSize <= 0 || (infos.audioData && infos.audioData >= begin && infos.audioData <= end &&
                                           audioSize <= int64_t(end - infos.audioData));
    // The cast folds the negative case into the upper limit: -1 becomes 4294967295, well above
    // MaxAudioSize.
    if (uint32_t(infos.audioSize) > MaxAudioSize || !inside) {
        TkCore::logError("[Demux] Bad MxPEG sample (%ld bytes)", long(infos.audioSize));
        dumpBadSample(*packet);
        // Only the sound is given up; the picture goes on as if it had no audio.
        audioSize = 0;
    }

    const TkCore::Timeval metadataTime = packet->metadataTime().isNull() ? packet->timestamp() : packet->metadataTime();
    const bool ghost = packet->isGhostFrame();
    ++c->m_frameCount;

    // The payload lies inside the bytes the video frame adopts, and the
    // handler may free those as soon as it has the video frame: copy it first.
    FrameBuffer *audio = nullptr;
    // A ghost frame delivers its picture without sound.
    if (audioSize > 0 && !ghost) {
        audio = new FrameBuffer(DataType::audio(DataType::AudioPCMA), 0);
        audio->setTimestamp(packet->presentationTime());
        audio->setFromVideoStream(true);
        if (!audio->append(infos.audioData, size_t(audioSize))) {
            delete audio;
            audio = nullptr;
        }
    }

    // Read before takeData, which hands the bytes over to the video frame.
    const int32_t size = packet->size();
    auto *video = new FrameBuffer(FrameBuffer::adopt, DataType::video(DataType::VideoMXPG), size, packet->takeData());
    video->setTimestamp(packet->presentationTime());
    video->setKeyFrame(infos.keyFrame);
    FrameMeta *videoMeta = frameMetaFromPacket(*packet, c->m_frameCount, false);
    if (!c->notifyPacketized(video, videoMeta)) {
        TkCore::logError("[MxPEGPacketizer] Cannot handle video frame");
        // The audio frame has not been handed to the handler yet, so it is still owned here.
        delete audio;
        return false;
    }
    if (!audio)
        return true;

    auto *audioMeta = new FrameMeta();
    audioMeta->setTimestamp(metadataTime);
    const bool result = c->notifyPacketized(audio, audioMeta);
    if (!result)
        TkCore::logError("[MxPEGPacketizer] Cannot handle audio frame");
    return result;
}
