// One byte string as an SPS, through the bit readers and the SEI type reader,
// and cut into units fed to the access-unit assembler.
#include "fuzz_support.h"
#include "media/types/H264Utils.h"
#include "toolkit/core/ByteBuffer.h"
#include "toolkit/core/Log.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TkCore::setLogHandler(&FuzzSupport::silentLog);
    if (size > 1024 * 1024)
        return 0;
    H264SeqParameterSet sps;
    H264Utils::parseSeqParameterSet(data, size, sps);
    H264Utils::pictureSize(sps);
    uint32_t pos = 0;
    for (int i = 0; i < 8; ++i) {
        H264Utils::readUE(data, size, pos);
        H264Utils::readSE(data, size, pos);
        H264Utils::readBits(uint8_t(i * 4), data, size, pos);
    }
    H264FuHeader fu;
    H264Utils::parseFuHeader(data, size, fu);
    bool first = false;
    H264Utils::isFirstSliceOfPicture(data, size, first);
    H264Utils::isOrdinarySeiPayload(H264Utils::seiPayloadType(data, size));

    // Every 0xFF byte ends a unit.
    H264RepackFrame repack;
    repack.setOptions(size > 0 ? data[0] & 1 : 0);
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != 0xFF)
            continue;
        repack.pushNalUnit(data + start, uint32_t(i - start), H264NalUnitMetaInfos());
        if (repack.hasFrame()) {
            std::unique_ptr<TkCore::ByteBuffer> frame(repack.takeFrame());
            if (frame)
                H264Utils::isKeyFrameData(frame->data(), frame->size());
        }
        start = i + 1;
    }
    return 0;
}
