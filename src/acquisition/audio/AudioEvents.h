#pragma once
// The custom events of audio (1600-1606), posted between the stream cells,
// the talk-back controller and the audio threads; an audio preset to play
// goes to the fast task thread.

#include "support/QUserEvent.h"

#include <QEvent>
#include <QSharedPointer>
#include <QString>

class Frame;
class NamedStreamDevice;
class QObject;
class IAudioInputModuleHandler;
namespace TkAudio
{
class AudioSample;
class AudioParameters;
} // namespace TkAudio

namespace AudioEventType
{
constexpr int Frame = QUserEvent::AudioFrame;
constexpr int Sample = QUserEvent::AudioSample;
constexpr int End = QUserEvent::AudioEnd;
constexpr int InputInit = QUserEvent::AudioInputInit;
constexpr int InputStart = QUserEvent::AudioInputStart;
constexpr int InputStop = QUserEvent::AudioInputStop;
constexpr int Preset = QUserEvent::AudioPreset;
} // namespace AudioEventType

// One audio frame for the audio output thread.
class QAudioFrameEvent : public QUserEvent
{
public:
    explicit QAudioFrameEvent(const QSharedPointer<Frame> &frame) : QUserEvent(AudioEventType::Frame), m_frame(frame) {}
    ~QAudioFrameEvent() override;
    const QSharedPointer<Frame> &frame() const { return m_frame; }

private:
    QSharedPointer<Frame> m_frame;
};

// One captured chunk for the remote thread; a chunk never taken is freed with the event.
class QAudioSampleEvent : public QUserEvent
{
public:
    explicit QAudioSampleEvent(TkAudio::AudioSample *sample) : QUserEvent(AudioEventType::Sample), m_sample(sample) {}
    ~QAudioSampleEvent() override;
    TkAudio::AudioSample *takeSample();

private:
    TkAudio::AudioSample *m_sample;
};

class QAudioEndEvent : public QUserEvent
{
public:
    QAudioEndEvent() : QUserEvent(AudioEventType::End) {}
    ~QAudioEndEvent() override;
};

class QAudioInputInitEvent : public QUserEvent
{
public:
    explicit QAudioInputInitEvent(IAudioInputModuleHandler *handler)
        : QUserEvent(AudioEventType::InputInit), m_handler(handler)
    {
    }
    ~QAudioInputInitEvent() override;
    IAudioInputModuleHandler *handler() const { return m_handler; }

private:
    IAudioInputModuleHandler *m_handler;
};

class QAudioInputStartEvent : public QUserEvent
{
public:
    explicit QAudioInputStartEvent(const QSharedPointer<TkAudio::AudioParameters> &parameters)
        : QUserEvent(AudioEventType::InputStart), m_parameters(parameters)
    {
    }
    ~QAudioInputStartEvent() override;
    const QSharedPointer<TkAudio::AudioParameters> &parameters() const { return m_parameters; }

private:
    QSharedPointer<TkAudio::AudioParameters> m_parameters;
};

class QAudioInputStopEvent : public QUserEvent
{
public:
    QAudioInputStopEvent() : QUserEvent(AudioEventType::InputStop) {}
    ~QAudioInputStopEvent() override;
};

// An audio output stream's preset to play, by its id as the preset list stores it.
class QAudioPresetEvent : public QUserEvent
{
public:
    QAudioPresetEvent(const QSharedPointer<NamedStreamDevice> &stream, const QString &presetId)
        : QUserEvent(AudioEventType::Preset), stream(stream), presetId(presetId)
    {
    }
    ~QAudioPresetEvent() override;

    QSharedPointer<NamedStreamDevice> stream;
    QString presetId;
};
