/*
 * Composes ffmpeg argument strings for synthetic scenes of boxes over a plain background, and
 * turns such a string into frame buffers. The clip functions put the sources, the overlay filter
 * and a frame limit together; clipBuffers appends the encoder options and splits the encoded
 * output. The inputs must therefore carry no codec or output options of their own.
 */
#include "support/media/AnalysisClips.h"

#include "support/media/MediaClips.h"

namespace FhTest
{

namespace
{
constexpr const char *Background = "color=c=0x606060:s=640x360:r=25";
constexpr const char *PlainBox = "color=c=white:s=60x40:r=25";
constexpr const char *CheckeredBox = "testsrc2=size=60x40:rate=25";
constexpr const char *Frames = " -frames:v 125 ";

// The result is an overlay expression that ffmpeg evaluates for each frame, with t in seconds. The
// last of 125 frames has t = 4.96, so a box going right ends at 20 + 3.96 * 150 = 614, partly
// outside the 640 px picture.
std::string boxX(BoxMotion motion)
{
    switch (motion) {
    case BoxMotion::LeftToRight:
        return "20+(t-1)*150";
    case BoxMotion::RightToLeft:
        return "560-(t-1)*150";
    case BoxMotion::Still:
        break;
    }
    return "290";
}
} // namespace

std::string boxClipInputs(BoxMotion motion, bool checkered)
{
    // The single quotes keep the comma of gte(t,1) from ending the filter. The frame limit is what
    // ends the clip, as the lavfi sources run on without one.
    return std::string("-f lavfi -i ") + Background + " -f lavfi -i \"" + (checkered ? CheckeredBox : PlainBox) +
           "\" -filter_complex \"[0][1]overlay=x='" + boxX(motion) +
           "':y=160:enable='gte(t,1)':eof_action=repeat,format=yuv420p\"" + Frames;
}

std::string twoBoxClipInputs()
{
    return std::string("-f lavfi -i ") + Background + " -f lavfi -i " + PlainBox + " -f lavfi -i " + PlainBox +
           " -filter_complex \"[0][1]overlay=x='20+(t-1)*150':y=80:enable='gte(t,1)'[a];"
           "[a][2]overlay=x='560-(t-1)*150':y=240:enable='gte(t,1)',format=yuv420p\"" +
           Frames;
}

std::string boxGraph()
{
    // No frame limit here, so the graph runs for as long as it is read.
    return std::string(Background) + "[bg];" + PlainBox + "[box];[bg][box]overlay=x='" + boxX(BoxMotion::LeftToRight) +
           "':y=160:enable='gte(t,1)',format=yuv420p";
}

std::vector<std::unique_ptr<FrameBuffer>> clipBuffers(const std::string &inputs, bool h264)
{
    if (h264)
        return h264Buffers(makeMedia(inputs + " -c:v libx264 -bf 0 -g 25 -f h264", "h264"));
    return jpegBuffers(splitJpegs(makeMedia(inputs + " -c:v mjpeg -q:v 3 -f mjpeg", "mjpeg")));
}

} // namespace FhTest
