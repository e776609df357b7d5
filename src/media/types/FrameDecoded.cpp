/*
 * Owns the decoded picture and sample and reports frame count and picture bytes to the memory
 * hook; the sums balance as long as totalSize does not change while a picture is held.
 */
#include "media/types/FrameDecoded.h"

#include "media/types/FrameMemory.h"

FrameDecoded::FrameDecoded(const DataType &type) : m_dataType(type)
{
    reportFrameMemory(FrameMemoryDecoded, +1, 0);
}

FrameDecoded::~FrameDecoded()
{
    if (m_pixmap) {
        reportFrameMemory(FrameMemoryDecoded, 0, -int64_t(m_pixmap->totalSize()));
        delete m_pixmap;
    }
    delete m_audioSample;
    reportFrameMemory(FrameMemoryDecoded, -1, 0);
}

void FrameDecoded::setPixmap(TkImage::PicturePixmap *pixmap)
{
    // Setting the held picture again must not delete it.
    if (pixmap == m_pixmap)
        return;
    if (m_pixmap) {
        // totalSize has to be read before the delete.
        reportFrameMemory(FrameMemoryDecoded, 0, -int64_t(m_pixmap->totalSize()));
        delete m_pixmap;
    }
    m_pixmap = pixmap;
    reportFrameMemory(FrameMemoryDecoded, 0, pixmap ? int64_t(pixmap->totalSize()) : 0);
}

void FrameDecoded::setAudioSample(TkAudio::AudioSample *sample)
{
    if (sample == m_audioSample)
        return;
    delete m_audioSample;
    m_audioSample = sample;
}
