/*
 * Changes the volume of audio samples by passing each one through a libavfilter graph that stays
 * in the context between calls. filter() checks the sample, compares it and the wanted volume with
 * what the graph was built for, and has buildGraph() make another graph when they differ. It then
 * lends the input's bytes to a frame, pushes that into the graph's source, pulls a frame from the
 * sink and copies it into a new AudioSampleAVFilter for the caller. The graph and its remembered
 * settings are shared by successive calls on a context, and nothing here locks them.
 */
#include "media/filters/AVFilterAudioModule.h"

#include "toolkit/core/Log.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libavutil/samplefmt.h>
}

#include <charconv>
#include <cstdio>
#include <cstring>

namespace
{

// The layout text holds at most 63 characters and its terminator, so the aformat arguments, made
// of that text, a format name and a rate, fit well within the larger buffer.
constexpr int AudioLayoutTextSize = 64;
constexpr int AudioFormatArgsSize = 1024;
// Channels an FFmpeg frame can carry as separate planes.
constexpr int AudioMaxChannels = AV_NUM_DATA_POINTERS;

// Numbers pass through unchanged, so the program's sample format values must stay equal to
// FFmpeg's from 0 (U8) to 9 (planar double). A value outside that range, such as 10 or -1, becomes
// AV_SAMPLE_FMT_NONE, which usableInput() rejects.
AVSampleFormat toAVSampleFormat(int32_t format)
{
    return format >= 0 && format <= 9 ? AVSampleFormat(format) : AV_SAMPLE_FMT_NONE;
}

// The reverse mapping over the same range. filter() treats a negative result as a format it cannot
// hand out.
int32_t fromAVSampleFormat(int format)
{
    return format >= 0 && format <= 9 ? format : TkAudio::SampleFormatNone;
}

// A sample the graph can take: known format, rate, 1 to 8 channels and bytes.
bool usableInput(TkAudio::AudioSample *input)
{
    const int32_t channels = input->channelCount();
    if (toAVSampleFormat(input->format()) == AV_SAMPLE_FMT_NONE || input->sampleRate() <= 0 || channels <= 0 ||
        channels > AudioMaxChannels || input->sampleCount() <= 0 || !input->data())
        return false;
    // A planar sample has one plane per channel and filter() gives each pointer to FFmpeg, so
    // planar stereo needs both plane 0 and plane 1.
    if (av_sample_fmt_is_planar(toAVSampleFormat(input->format())))
        for (int i = 0; i < channels; ++i)
            if (!input->plane(i))
                return false;
    return true;
}

// Shared exit for the failures in buildGraph(): it drops the half-built graph, so that the next
// filter() call starts from nothing, and returns a negative code in every case. A code of 0 or
// above turns into EINVAL, because the caller tests for a result below 0.
int failGraph(AVAudioFilterModuleContext *context, int code, const char *message)
{
    TkCore::logError("%s", message);
    context->freeGraph();
    return code < 0 ? code : AVERROR(EINVAL);
}

} // namespace

AudioSampleAVFilter::AudioSampleAVFilter(int32_t sampleFormat, int32_t sampleCount)
    : TkAudio::AudioSample(sampleFormat, sampleCount)
{
}

AudioSampleAVFilter::~AudioSampleAVFilter()
{
    // A nonzero size marks a plane that setPlane() allocated; the others were never filled and
    // have nothing to free.
    for (int i = 0; i < MaxPlanes; ++i)
        if (planeSizes[i] != 0)
            av_free(planes[i]);
}

// Replaces a plane with a private copy of the source. The old buffer is freed before the copy is
// made, so source must not point into the plane being replaced.
bool AudioSampleAVFilter::setPlane(int index, const uint8_t *source, int32_t size)
{
    if (index < 0 || index >= MaxPlanes || !source || size <= 0)
        return false;
    if (planeSizes[index] != 0)
        av_free(planes[index]);
    planes[index] = static_cast<uint8_t *>(av_malloc(size_t(size)));
    // The size stays 0 when the allocation fails, which keeps pointer and size in step: the
    // destructor and a later setPlane() then skip the free.
    planeSizes[index] = planes[index] ? size : 0;
    if (!planes[index])
        return false;
    std::memcpy(planes[index], source, size_t(size));
    return true;
}

AVAudioFilterModuleContext::~AVAudioFilterModuleContext()
{
    freeGraph();
}

// The graph owns its filters, so freeing it also ends source and sink; they are only borrowed
// pointers and are cleared with it. Calling this again on an empty context does nothing.
void AVAudioFilterModuleContext::freeGraph()
{
    if (graph)
        avfilter_graph_free(&graph);
    graph = nullptr;
    source = nullptr;
    sink = nullptr;
}

AVFilterAudioModule::AVFilterAudioModule(TkThreading::IModuleThreading *threading)
    : IAudioFilterModule("avfilter", threading)
{
}

AVFilterAudioModule::~AVFilterAudioModule() = default;

IAudioFilterModuleContext *AVFilterAudioModule::createContext()
{
    return new AVAudioFilterModuleContext(this);
}

int32_t AVFilterAudioModule::outputFormatFor(int32_t sampleFormat)
{
    // Planar S16 becomes packed S16, while 32-bit integers and doubles fall to the default and
    // become float.
    switch (sampleFormat) {
    case TkAudio::SampleFormatU8:
    case TkAudio::SampleFormatS16:
    case TkAudio::SampleFormatU8Planar:
    case TkAudio::SampleFormatS16Planar:
        return TkAudio::SampleFormatS16;
    default:
        return TkAudio::SampleFormatFloat;
    }
}

// The volume is a percentage: 50 gives "0.5" and 150 gives "1.5".
std::string AVFilterAudioModule::volumeText(uint16_t volume)
{
    char text[32];
    // std::to_chars ignores the locale, so the decimal mark is a dot even where the user's
    // language writes a comma. It adds no terminator, hence the string made from the pointer
    // range.
    const auto result = std::to_chars(text, text + sizeof text, volume / 100.0, std::chars_format::general);
    return std::string(text, result.ptr);
}

// Allocates and initializes the four filters, links them in a row and configures the whole. The
// input must have passed usableInput(), since the format names and the time base are used here
// without another check.
int AVFilterAudioModule::buildGraph(AVAudioFilterModuleContext *c, const TkAudio::AudioSample *input, uint16_t volume)
{
    c->freeGraph();
    const AVSampleFormat format = toAVSampleFormat(input->format());
    const char *formatName = av_get_sample_fmt_name(format);
    const char *outputName = av_get_sample_fmt_name(toAVSampleFormat(outputFormatFor(input->format())));
    AVChannelLayout layout;
    // The sample carries only a channel count, so FFmpeg's default layout for it is taken, for
    // example stereo for 2. The same text goes to abuffer and aformat, which keeps the channels as
    // they came.
    av_channel_layout_default(&layout, input->channelCount());
    char layoutText[AudioLayoutTextSize] = {};
    av_channel_layout_describe(&layout, layoutText, sizeof layoutText);
    av_channel_layout_uninit(&layout);

    c->graph = avfilter_graph_alloc();
    if (!c->graph)
        return failGraph(c, AVERROR(ENOMEM), "[AudioFilter::avfilter] Unable to create filter graph");

    const AVFilter *abuffer = avfilter_get_by_name("abuffer");
    if (!abuffer)
        return failGraph(c, AVERROR_FILTER_NOT_FOUND, "[AudioFilter::avfilter] Could not find the abuffer filter");
    c->source = avfilter_graph_alloc_filter(c->graph, abuffer, "src");
    if (!c->source)
        return failGraph(c, AVERROR(ENOMEM), "Could not allocate the abuffer instance");
    // The source was allocated without being initialized; its options have to be set before
    // avfilter_init_str() reads them.
    av_opt_set(c->source, "channel_layout", layoutText, AV_OPT_SEARCH_CHILDREN);
    av_opt_set(c->source, "sample_fmt", formatName, AV_OPT_SEARCH_CHILDREN);
    // One tick is one sample: at 48000 Hz the time base is 1/48000.
    av_opt_set_q(c->source, "time_base", AVRational{1, input->sampleRate()}, AV_OPT_SEARCH_CHILDREN);
    av_opt_set_int(c->source, "sample_rate", input->sampleRate(), AV_OPT_SEARCH_CHILDREN);
    int r = avfilter_init_str(c->source, nullptr);
    if (r < 0)
        return failGraph(c, r, "[AudioFilter::avfilter] Could not initialize the abuffer filter");

    const AVFilter *volumeFilter = avfilter_get_by_name("volume");
    if (!volumeFilter)
        return failGraph(c, AVERROR_FILTER_NOT_FOUND, "[AudioFilter::avfilter] Could not find the volume filter");
    AVFilterContext *volumeContext = avfilter_graph_alloc_filter(c->graph, volumeFilter, "volume");
    if (!volumeContext)
        return failGraph(c, AVERROR(ENOMEM), "[AudioFilter::avfilter] Could not allocate the volume instance");
    AVDictionary *options = nullptr;
    av_dict_set(&options, "volume", volumeText(volume).c_str(), 0);
    r = avfilter_init_dict(volumeContext, &options);
    // avfilter_init_dict() leaves the options it did not use in the dictionary, so it is freed on
    // success and on failure, before the result is looked at.
    av_dict_free(&options);
    if (r < 0)
        return failGraph(c, r, "[AudioFilter::avfilter] Could not initialize the volume filter");

    const AVFilter *aformat = avfilter_get_by_name("aformat");
    if (!aformat)
        return failGraph(c, AVERROR_FILTER_NOT_FOUND, "[AudioFilter::avfilter] Could not find the aformat filter");
    AVFilterContext *formatContext = avfilter_graph_alloc_filter(c->graph, aformat, "aformat");
    if (!formatContext)
        return failGraph(c, AVERROR(ENOMEM), "[AudioFilter::avfilter] Could not allocate the aformat instance");
    char args[AudioFormatArgsSize];
    // For planar S16 stereo at 48000 Hz this gives
    // "sample_fmts=s16:sample_rates=48000:channel_layouts=stereo": only the sample format changes,
    // not the rate or the channels.
    std::snprintf(args, sizeof args, "sample_fmts=%s:sample_rates=%d:channel_layouts=%s", outputName,
                  input->sampleRate(), layoutText);
    r = avfilter_init_str(formatContext, args);
    if (r < 0)
        return failGraph(c, r, "[AudioFilter::avfilter] Could not initialize the aformat filter");

    const AVFilter *abuffersink = avfilter_get_by_name("abuffersink");
    if (!abuffersink)
        return failGraph(c, AVERROR_FILTER_NOT_FOUND, "[AudioFilter::avfilter] Could not find the abuffersink filter");
    c->sink = avfilter_graph_alloc_filter(c->graph, abuffersink, "sink");
    if (!c->sink)
        return failGraph(c, AVERROR(ENOMEM), "[AudioFilter::avfilter] Could not allocate the abuffersink instance");
    r = avfilter_init_str(c->sink, nullptr);
    if (r < 0)
        return failGraph(c, r, "[AudioFilter::avfilter] Could not initialize the abuffersink instance");

    // The first failed link leaves its code in r and skips the remaining ones, so a single check
    // covers all three.
    r = avfilter_link(c->source, 0, volumeContext, 0);
    if (r >= 0)
        r = avfilter_link(volumeContext, 0, formatContext, 0);
    if (r >= 0)
        r = avfilter_link(formatContext, 0, c->sink, 0);
    if (r < 0)
        return failGraph(c, r, "[AudioFilter::avfilter] Error connecting filters");
    // Formats are negotiated across the finished chain, so this has to follow the last link.
    r = avfilter_graph_config(c->graph, nullptr);
    if (r < 0)
        return failGraph(c, r, "[AudioFilter::avfilter] Error configuring the filter graph");
    // Stored only once the graph works; filter() compares these four values to decide whether it
    // can be kept.
    c->graphVolume = volume;
    c->graphFormat = input->format();
    c->graphRate = input->sampleRate();
    c->graphChannels = input->channelCount();
    return 0;
}

// The result tells whether the source took the frame. *output is written only when a filtered
// frame was also copied, so the caller should set it to null beforehand and test it afterwards.
// The caller owns the sample it gets.
bool AVFilterAudioModule::filter(IAudioFilterModuleContext *context, TkAudio::AudioSample *input,
                                 const IAudioFilterParams &params, TkAudio::AudioSample **output)
{
    auto *c = static_cast<AVAudioFilterModuleContext *>(context);
    if (!input || !c)
        return true;
    if (!usableInput(input)) {
        TkCore::logError("[AudioFilter::avfilter] Unusable audio sample (format %d, %d Hz, %d channels)",
                         input->format(), input->sampleRate(), input->channelCount());
        return false;
    }
    // A new volume, or another input format without a release in between
    // (the source would refuse the frame), needs another graph.
    if (c->graph && (c->graphVolume != params.volume() || c->graphFormat != input->format() ||
                     c->graphRate != input->sampleRate() || c->graphChannels != input->channelCount()))
        c->freeGraph();
    if (!c->graph && buildGraph(c, input, params.volume()) < 0) {
        TkCore::logError("[AudioFilter::avfilter] Unable to init fiter graph");
        return false;
    }

    const AVSampleFormat format = toAVSampleFormat(input->format());
    const int channels = input->channelCount();
    const bool planar = av_sample_fmt_is_planar(format);
    AVFrame *in = av_frame_alloc();
    AVFrame *out = av_frame_alloc();
    if (!in || !out) {
        av_frame_free(&in);
        av_frame_free(&out);
        return false;
    }
    // The input's bytes are lent to FFmpeg: the source copies them (no buffer
    // reference to keep) and the frame gives them back before it is freed.
    in->nb_samples = input->sampleCount();
    in->format = format;
    av_channel_layout_default(&in->ch_layout, channels);
    in->sample_rate = input->sampleRate();
    // The size of one plane, which for audio is the same for all of them. 1024 samples of S16
    // stereo make 4096 bytes when packed, but 2048 for each plane when planar.
    in->linesize[0] = input->sampleCount() * av_get_bytes_per_sample(format) * (planar ? 1 : channels);
    for (int i = 0; i < (planar ? channels : 1); ++i)
        in->data[i] = input->plane(i);
    // The plane pointers fit in data because usableInput() refuses more channels than it has
    // entries.
    in->extended_data = in->data;

    bool accepted = av_buffersrc_add_frame_flags(c->source, in, AV_BUFFERSRC_FLAG_KEEP_REF) >= 0;
    // The sink may have no frame to give yet; the call then still succeeds, without a sample.
    if (accepted && av_buffersink_get_frame(c->sink, out) >= 0) {
        const int32_t outFormat = fromAVSampleFormat(out->format);
        const int outChannels = out->ch_layout.nb_channels;
        auto *sample = new AudioSampleAVFilter(outFormat, out->nb_samples);
        const bool outPlanar = av_sample_fmt_is_planar(AVSampleFormat(out->format));
        const int planes = outPlanar ? std::min(outChannels, AudioSampleAVFilter::MaxPlanes) : 1;
        // Worked out in 64 bits and compared with INT32_MAX below, because setPlane() takes a
        // 32-bit size.
        const int64_t planeBytes = int64_t(out->nb_samples) * av_get_bytes_per_sample(AVSampleFormat(out->format)) *
                                   (outPlanar ? 1 : outChannels);
        bool copied = outFormat >= 0 && planeBytes > 0 && planeBytes <= INT32_MAX;
        for (int i = 0; copied && i < planes; ++i)
            copied = out->extended_data[i] && sample->setPlane(i, out->extended_data[i], int32_t(planeBytes));
        sample->setChannelCount(outChannels);
        sample->setSampleRate(out->sample_rate);
        if (copied) {
            *output = sample;
        } else {
            TkCore::logError("[AudioFilter::avfilter] Unable to copy the filtered audio");
            delete sample;
        }
    }
    for (int i = 0; i < AV_NUM_DATA_POINTERS; ++i)
        in->data[i] = nullptr;
    av_frame_free(&in);
    av_frame_free(&out);
    return accepted;
}
