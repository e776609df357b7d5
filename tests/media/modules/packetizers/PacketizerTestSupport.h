#pragma once
// What the packetizer tests share: units framed as an Annex B stream, and a
// handler that keeps every picture it is given.
#include "media/modules/IPacketizerModule.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace PacketizerTest
{

using Bytes = std::vector<uint8_t>;

// The units behind start codes of four bytes, or of three with shortCodes.
inline Bytes annexB(std::initializer_list<Bytes> units, bool shortCodes = false)
{
    Bytes out;
    for (const Bytes &u : units) {
        if (shortCodes)
            out.insert(out.end(), {0, 0, 1});
        else
            out.insert(out.end(), {0, 0, 0, 1});
        out.insert(out.end(), u.begin(), u.end());
    }
    return out;
}

class Handler : public IPacketizerModuleHandler
{
public:
    bool onPacketized(FrameBuffer *frame, FrameMeta *meta) override
    {
        frames.emplace_back(frame);
        metas.emplace_back(meta);
        return answer;
    }
    Bytes bytes(size_t i) const { return Bytes(frames[i]->data(), frames[i]->data() + frames[i]->size()); }
    std::vector<std::unique_ptr<FrameBuffer>> frames;
    std::vector<std::unique_ptr<FrameMeta>> metas;
    // What the packetizer is told back for each picture.
    bool answer = true;
};

} // namespace PacketizerTest
