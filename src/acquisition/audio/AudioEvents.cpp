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
    m_sample = nullptr;
    return sample;
}

QAudioEndEvent::~QAudioEndEvent() = default;

QAudioInputInitEvent::~QAudioInputInitEvent() = default;

QAudioInputStartEvent::~QAudioInputStartEvent() = default;

QAudioInputStopEvent::~QAudioInputStopEvent() = default;
QAudioPresetEvent::~QAudioPresetEvent() = default;

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void *address);
extern "C" void __tsan_release(void *address);
#endif

void postAudioEvent(QObject *receiver, QEvent *event)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(event);
#endif
    QCoreApplication::postEvent(receiver, event);
}

void takeAudioEvent(QEvent *event)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(event);
#else
    (void)event;
#endif
}
