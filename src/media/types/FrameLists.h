#pragma once
// Named containers of frame pointers. None of them owns its elements.

#include "toolkit/core/List.h"
#include "toolkit/core/Queue.h"

class FrameBuffer;
class FrameDecoded;

class FrameBufferList : public TkCore::List<FrameBuffer *>
{
};

class FrameDecodedRawList : public TkCore::List<FrameDecoded *>
{
};

class FrameBufferQueue : public TkCore::Queue<FrameBuffer *>
{
};

class FrameDecodedRawQueue : public TkCore::Queue<FrameDecoded *>
{
};
