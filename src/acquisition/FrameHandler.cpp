/*
 * The base reset() only counts its calls, atomically, for resetCount().
 */
#include "acquisition/FrameHandler.h"

FrameHandler::FrameHandler(const QString &name) : m_name(name) {}

FrameHandler::~FrameHandler() = default;

void FrameHandler::reset()
{
    ++m_resetCount;
}
