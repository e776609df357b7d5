#pragma once
// Process-wide accounting of frame memory: every frame creation, destruction
// and picture change is reported to one hook. Summed per kind, the deltas give
// the number of live frames and the bytes they hold.

#include <cstdint>

enum FrameMemoryKind : int32_t {
    // Frames of the acquisition layer.
    FrameMemoryAcquisition = 1,
    FrameMemoryDecoded = 2,
};

// Must be safe to call from several threads at once.
using MemoryAccountingCallback = void (*)(int32_t kind, int32_t countDelta, int64_t byteDelta);

// Replaces any previous hook; null removes it.
void setMemoryAccountingCallback(MemoryAccountingCallback callback);
void reportFrameMemory(int32_t kind, int32_t countDelta, int64_t byteDelta);
