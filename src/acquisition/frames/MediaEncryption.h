#pragma once
// Clear and encrypted forms of one unit of media in an encrypted export. An
// encrypted unit has the program's own code of its kind ("W4VC", "W4AC",
// "W4DC"); its bytes are the integer 1, the clear unit's code (4 bytes for
// video, 2 for audio, none for data) and the cipher text.

#include "media/types/FrameBuffer.h"
#include "media/types/PacketBuffer.h"
#include "support/EncryptionParams.h"

namespace MediaEncryption
{
// False when the packet or the address is null, when the packet is shorter than
// its header, or when the cipher fails; otherwise a new packet owned by the caller.
bool decryptPacket(const PacketBuffer *packet, const EncryptionParams &params, PacketBuffer **output);
// False when the buffer or the address is null or the cipher fails; otherwise a
// new buffer owned by the caller.
bool encryptBuffer(const FrameBuffer *buffer, const EncryptionParams &params, FrameBuffer **output);
} // namespace MediaEncryption
