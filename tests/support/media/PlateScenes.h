#pragma once
// Licence-plate scenes drawn by the ffmpeg tool: a plate (border, white field,
// optional dark left band with a small letter, the number in a face the
// reader's reference table never used) on a background, then sheared,
// rotated, blurred, noisy or JPEG-compressed as a case asks. The plate's
// drawn rectangle is given back so that tests can check where a plate was found.

#include "support/Peer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace TvTest
{

struct PlateSpec {
    std::string text;      // drawn as it stands ("AB-123-CD")
    std::string secondRow; // a two-row plate's lower row, empty for one row
    int height = 60;       // plate height in pixels (each row's field for two rows)
    int x = 100;           // top-left corner on the background
    int y = 100;
    bool band = true; // dark left band with a small letter
};

struct PlateScene {
    std::string name;
    int width = 640;
    int height = 360;
    std::vector<PlateSpec> plates;
    double shear = 0.0;                          // horizontal shear factor of the plate (ffmpeg shear shx)
    double rotate = 0.0;                         // degrees, plate only
    double blur = 0.0;                           // sigma over the whole scene
    int noise = 0;                               // ffmpeg noise strength over the whole scene
    int jpegQuality = 0;                         // ffmpeg -q:v (2-31), 0: no compression
    std::string background = "color=c=0x707070"; // lavfi source without its size
    std::string texture;                         // filters drawn over the background (",geq=...")
    std::string expected;                        // the plate number read, without separators
};

// The held-out face, empty when fonts-urw-base35 is missing.
inline std::string heldOutPlateFace()
{
    std::string path;
    if (runCommand("fc-match -f '%{file}' 'Nimbus Sans Narrow:style=Bold'", &path) != 0)
        return {};
    return path.find("NimbusSansNarrow-Bold") == std::string::npos ? std::string() : path;
}

// Plate width for a number of the given height: 4.5 plate heights for one row
// (about a European plate's ratio), narrower for two rows.
inline int plateWidthOf(const PlateSpec &p)
{
    return p.secondRow.empty() ? p.height * 9 / 2 : p.height * 5 / 2;
}

inline int plateHeightOf(const PlateSpec &p)
{
    return p.secondRow.empty() ? p.height : p.height * 3 / 2;
}

// The filter chain drawing one plate onto a white field of its own size.
inline std::string plateFieldChain(const PlateSpec &p, const std::string &face)
{
    const int w = plateWidthOf(p);
    const int h = plateHeightOf(p);
    const int border = std::max(2, p.height / 20);
    const int band = p.band ? std::max(6, w / 12) : 0;
    const int fontSize = p.height * 3 / 4;
    char buffer[1024];
    std::string chain;
    std::snprintf(buffer, sizeof(buffer),
                  "color=c=white:s=%dx%d,format=gray,drawbox=x=0:y=0:w=%d:h=%d:color=black:t=%d", w, h, w, h, border);
    chain = buffer;
    if (p.band) {
        std::snprintf(buffer, sizeof(buffer),
                      ",drawbox=x=%d:y=%d:w=%d:h=%d:color=0x202020:t=fill,drawtext=fontfile='%s':text='F':"
                      "fontsize=%d:fontcolor=white:x=%d+(%d-text_w)/2:y=%d-text_h-%d",
                      border, border, band, h - 2 * border, face.c_str(), std::max(6, p.height / 4), border, band,
                      h - border, std::max(2, p.height / 12));
        chain += buffer;
    }
    const int left = border + band;
    auto row = [&](const std::string &text, const std::string &y) {
        std::snprintf(buffer, sizeof(buffer),
                      ",drawtext=fontfile='%s':text='%s':fontsize=%d:fontcolor=black:x=%d+(%d-text_w)/2:y=%s",
                      face.c_str(), text.c_str(), fontSize, left, w - left - border, y.c_str());
        chain += buffer;
    };
    if (p.secondRow.empty()) {
        row(p.text, "(h-text_h)/2");
    } else {
        // Rows close together, as on two-row plates.
        row(p.text, std::to_string(p.height * 45 / 100) + "-text_h/2");
        row(p.secondRow, std::to_string(p.height * 105 / 100) + "-text_h/2");
    }
    return chain;
}

// The ffmpeg arguments of one still frame of the scene (output options up to the format).
inline std::string plateSceneArguments(const PlateScene &s, const std::string &face, const std::string &outputOptions)
{
    char buffer[512];
    std::string graph;
    std::snprintf(buffer, sizeof(buffer), "%s%cs=%dx%d,format=gray[bg0];", s.background.c_str(),
                  s.background.find('=') == std::string::npos ? '=' : ':', s.width, s.height);
    graph += buffer;
    if (!s.texture.empty())
        graph = graph.substr(0, graph.size() - 6) + s.texture + "[bg0];";
    std::string current = "bg0";
    for (size_t i = 0; i < s.plates.size(); ++i) {
        const PlateSpec &p = s.plates[i];
        graph += plateFieldChain(p, face);
        if (s.shear != 0.0) {
            std::snprintf(buffer, sizeof(buffer), ",pad=iw+%d:ih:%d:0:white,shear=shx=%g:fillcolor=white",
                          plateHeightOf(p), plateHeightOf(p) / 2, s.shear);
            graph += buffer;
        }
        if (s.rotate != 0.0) {
            std::snprintf(buffer, sizeof(buffer),
                          ",format=gray,rotate=%g*PI/180:ow=rotw(%g*PI/180):oh=roth(%g*PI/180):c=0x707070", s.rotate,
                          s.rotate, s.rotate);
            graph += buffer;
        }
        const std::string next = "bg" + std::to_string(i + 1);
        std::snprintf(buffer, sizeof(buffer), "[p%zu];[%s][p%zu]overlay=x=%d:y=%d:format=auto[%s];", i, current.c_str(),
                      i, p.x, p.y, next.c_str());
        graph += buffer;
        current = next;
    }
    graph += "[" + current + "]null";
    if (s.blur > 0.0) {
        std::snprintf(buffer, sizeof(buffer), ",gblur=sigma=%g", s.blur);
        graph += buffer;
    }
    if (s.noise > 0) {
        std::snprintf(buffer, sizeof(buffer), ",noise=alls=%d:allf=u", s.noise);
        graph += buffer;
    }
    graph += ",format=gray";
    return "-filter_complex \"" + graph + "[out]\" -map \"[out]\" -frames:v 1 " + outputOptions;
}

// Grey bytes of the scene, width x height; empty when ffmpeg fails.
inline std::string makePlateScene(const PlateScene &s, const std::string &face)
{
    if (s.jpegQuality <= 0)
        return makeWithFfmpeg(plateSceneArguments(s, face, "-pix_fmt gray -f rawvideo"), "gray");
    const std::string jpeg = makeWithFfmpeg(
        plateSceneArguments(s, face, "-pix_fmt yuvj420p -q:v " + std::to_string(s.jpegQuality) + " -f mjpeg"), "jpg");
    if (jpeg.empty())
        return {};
    char path[] = "/tmp/tv-plate-scene-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return {};
    FILE *f = fdopen(fd, "wb");
    std::fwrite(jpeg.data(), 1, jpeg.size(), f);
    std::fclose(f);
    const std::string grey =
        makeWithFfmpeg(std::string("-f mjpeg -i '") + path + "' -pix_fmt gray -f rawvideo", "gray");
    std::remove(path);
    return grey;
}

// The drawn plate's rectangle on the background before any shear or rotation.
struct PlateBox {
    int x, y, width, height;
};
inline PlateBox drawnPlateBox(const PlateSpec &p)
{
    return PlateBox{p.x, p.y, plateWidthOf(p), plateHeightOf(p)};
}

} // namespace TvTest

namespace TvTest
{

inline PlateScene oneRowPlateScene(const std::string &name, const std::string &text, int plateHeight,
                                   const std::string &expected)
{
    PlateScene s;
    s.name = name;
    PlateSpec p;
    p.text = text;
    p.height = plateHeight;
    p.x = 60;
    p.y = 80;
    s.plates.push_back(p);
    s.expected = expected;
    return s;
}

// The clean one-row plates every build must read exactly.
inline std::vector<PlateScene> mustReadPlateScenes()
{
    return {oneRowPlateScene("one row 40 px", "AB-123-CD", 40, "AB123CD"),
            oneRowPlateScene("one row 60 px", "AB-123-CD", 60, "AB123CD"),
            oneRowPlateScene("one row 90 px", "AB-123-CD", 90, "AB123CD"),
            oneRowPlateScene("digits first 40 px", "1234-AB-56", 40, "1234AB56"),
            oneRowPlateScene("digits first 60 px", "1234-AB-56", 60, "1234AB56")};
}

// The whole table of the accuracy harness: the must-read set and the harder cases.
inline std::vector<PlateScene> allPlateScenes()
{
    std::vector<PlateScene> all = mustReadPlateScenes();
    all.push_back(oneRowPlateScene("digits first 90 px", "1234-AB-56", 90, "1234AB56"));
    auto variant = [&](const std::string &name, const std::string &text, int height, const std::string &expected,
                       auto change) {
        PlateScene s = oneRowPlateScene(name, text, height, expected);
        change(s);
        all.push_back(s);
    };
    variant("sheared +8 deg", "AB-123-CD", 60, "AB123CD", [](PlateScene &s) { s.shear = 0.14; });
    variant("sheared -8 deg", "AB-123-CD", 60, "AB123CD", [](PlateScene &s) { s.shear = -0.14; });
    variant("sheared +8 deg digits first", "1234-AB-56", 60, "1234AB56", [](PlateScene &s) { s.shear = 0.14; });
    variant("rotated +5 deg", "AB-123-CD", 60, "AB123CD", [](PlateScene &s) { s.rotate = 5; });
    variant("rotated -5 deg", "1234-AB-56", 60, "1234AB56", [](PlateScene &s) { s.rotate = -5; });
    variant("blurred sigma 1", "AB-123-CD", 60, "AB123CD", [](PlateScene &s) { s.blur = 1.0; });
    variant("blurred sigma 1 at 40 px", "1234-AB-56", 40, "1234AB56", [](PlateScene &s) { s.blur = 1.0; });
    variant("noisy", "AB-123-CD", 60, "AB123CD", [](PlateScene &s) { s.noise = 12; });
    variant("jpeg q 5", "AB-123-CD", 60, "AB123CD", [](PlateScene &s) { s.jpegQuality = 5; });
    variant("jpeg q 5 at 40 px", "1234-AB-56", 40, "1234AB56", [](PlateScene &s) { s.jpegQuality = 5; });
    variant("without band", "AB-123-CD", 60, "AB123CD", [](PlateScene &s) { s.plates[0].band = false; });
    variant("without band digits first", "1234-AB-56", 90, "1234AB56", [](PlateScene &s) { s.plates[0].band = false; });
    variant("other letters", "XY-789-ZW", 60, "XY789ZW", [](PlateScene &s) { (void)s; });
    variant("two rows", "AB", 60, "AB1234", [](PlateScene &s) {
        s.plates[0].secondRow = "1234";
        s.plates[0].height = 60;
    });
    variant("two plates at once", "AB-123-CD", 50, "AB123CD", [](PlateScene &s) {
        PlateSpec second = s.plates[0];
        second.text = "EF-456-GH";
        second.x = 360;
        second.y = 240;
        s.plates.push_back(second);
        s.height = 360;
    });
    return all;
}

// Scenes without a plate: each must give none.
inline std::vector<PlateScene> plateFreeScenes()
{
    PlateScene flat;
    flat.name = "flat grey";
    PlateScene noise;
    noise.name = "noise only";
    noise.noise = 40;
    PlateScene bars;
    bars.name = "smptebars";
    bars.background = "smptebars";
    return {flat, noise, bars};
}

// The numbers a scene's plates must read as, in drawing order.
inline std::vector<std::string> expectedPlateNumbers(const PlateScene &s)
{
    std::vector<std::string> out;
    for (const PlateSpec &p : s.plates) {
        std::string text;
        for (char c : p.text + p.secondRow)
            if (c != '-' && c != ' ')
                text += c;
        out.push_back(text);
    }
    return out;
}

} // namespace TvTest

namespace TvTest
{

// A filter graph of a textured car body (420 x 170) carrying the plate
// "AB-123-CD" (270 x 60) over a still textured 640 x 360 background, the car
// at x = xExpression (an ffmpeg expression of t), y = 95; output label [out0].
inline std::string carWithPlateGraph(const std::string &face, int fps, const std::string &xExpression)
{
    PlateSpec plate;
    plate.text = "AB-123-CD";
    plate.height = 60;
    const std::string rate = ":r=" + std::to_string(fps);
    return "color=c=0x808080:s=640x360" + rate + ",format=gray,geq=lum='128+40*sin(X/7)*cos(Y/5)'[bg];" +
           "color=c=0x505050:s=420x170" + rate + ",format=gray,geq=lum='70+30*sin(X/3+Y/11)'[car];" +
           plateFieldChain(plate, face) + "[p];[car][p]overlay=x=75:y=55[c];[bg][c]overlay=x='" + xExpression +
           "':y=95,format=gray[out0]";
}

} // namespace TvTest
