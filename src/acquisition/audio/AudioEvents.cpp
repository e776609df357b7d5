/*
 * Defines the event destructors where the payload types are included, and lets a receiver take a
 * captured chunk out of its event.
 */
#include "acquisition/audio/AudioEvents.h"

#include "acquisition/frames/Frame.h"
#include "media/types/AudioParameters.h"
#include "media/types/AudioSample.h"

#include <QCoreApplication>

QAudioFrameEvent::~QAudioFrameEvent() = default;

QAudioSampleEvent::~QAudioSampleEvent()
{
    delete m_sample;
}

TkAudio::AudioSample *QAudioSampleEvent::takeSample()
{
    TkAudio::AudioSample *sample = m_sample;
    // Cleared so that the destructor does not free a chunk the receiver now owns.
    m_sample = nullptr;
    return sample;
}

QAudioEndEvent::~QAudioEndEvent() = default;

QAudioInputInitEvent::~QAudioInputInitEvent() = default;

QAudioInputStartEvent::~QAudioInputStartEvent() = default;

QAudioInputStopEvent::~QAudioInputStopEvent() = default;
QAudioPresetEvent::~QAudioPresetEvent() = default;
