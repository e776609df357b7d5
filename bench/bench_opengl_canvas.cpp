// The OpenGL canvas's cost per frame: upload of a 1920x1080 BGRA picture and
// the paint of a 1280x720 canvas, plain and dewarping, against a bare
// QOpenGLWidget that uploads the same bytes with glTexImage2D and draws one
// textured quad. Needs an X server with OpenGL: an Xvfb of its own is started
// when DISPLAY is not set. The pixels per frame that the aspect-keeping
// picture size saves for a 16:9 source are reported as counters.
#include "gui/stream/QOpenGLImageCanvas.h"
#include "media/filters/IVideoFilterParams.h"

#include <QApplication>
#include <QImage>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>
#include <QProcess>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int kPictureWidth = 1920;
constexpr int kPictureHeight = 1080;
constexpr int kCanvasWidth = 1280;
constexpr int kCanvasHeight = 720;

QSharedPointer<QImage> picture(QRgb colour)
{
    auto p = QSharedPointer<QImage>::create(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    p->fill(colour);
    return p;
}

class BareGLWidget : public QOpenGLWidget, protected QOpenGLFunctions
{
public:
    QSharedPointer<QImage> next;
    int frames = 0;
    void paintNow()
    {
        makeCurrent();
        paintGL();
        glFinish();
        doneCurrent();
    }

protected:
    void initializeGL() override
    {
        initializeOpenGLFunctions();
        m_program.addShaderFromSourceCode(QOpenGLShader::Vertex, "attribute highp vec4 vertex;\n"
                                                                 "attribute mediump vec2 texCoord;\n"
                                                                 "varying mediump vec2 texc;\n"
                                                                 "void main(void) {\n"
                                                                 "  gl_Position = vertex; texc = texCoord;\n"
                                                                 "}\n");
        m_program.addShaderFromSourceCode(QOpenGLShader::Fragment, "uniform sampler2D texture;\n"
                                                                   "varying mediump vec2 texc;\n"
                                                                   "void main(void) {\n"
                                                                   "  vec4 c = texture2D(texture, texc);\n"
                                                                   "  gl_FragColor = vec4(c.b, c.g, c.r, 1.0);\n"
                                                                   "}\n");
        m_program.bindAttributeLocation("vertex", 0);
        m_program.bindAttributeLocation("texCoord", 1);
        m_program.link();
        glGenTextures(1, &m_texture);
    }
    void paintGL() override
    {
        static const GLfloat vertices[] = {1, -1, -1, -1, -1, 1, 1, 1};
        static const GLfloat coords[] = {1, 1, 0, 1, 0, 0, 1, 0};
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        if (next) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, next->width(), next->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         next->constBits());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            next.reset();
        }
        m_program.bind();
        m_program.enableAttributeArray(0);
        m_program.enableAttributeArray(1);
        m_program.setAttributeArray(0, GL_FLOAT, vertices, 2);
        m_program.setAttributeArray(1, GL_FLOAT, coords, 2);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        ++frames;
    }

private:
    QOpenGLShaderProgram m_program;
    GLuint m_texture = 0;
};

// Both paint into their framebuffer object directly, waiting for the GL work to end;
// the window system's composition is left out of both.
class PaintingCanvas : public QOpenGLImageCanvas
{
public:
    using QOpenGLImageCanvas::QOpenGLImageCanvas;
    void paintNow()
    {
        makeCurrent();
        paintGL();
        context()->functions()->glFinish();
        doneCurrent();
    }
};

void BM_BareUploadAndPaint(benchmark::State &state)
{
    BareGLWidget widget;
    widget.resize(kCanvasWidth, kCanvasHeight);
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget)) {
        state.SkipWithError("window not exposed");
        return;
    }
    const auto a = picture(qRgb(200, 40, 40));
    const auto b = picture(qRgb(40, 40, 200));
    bool flip = false;
    for (auto _ : state) {
        widget.next = flip ? a : b;
        flip = !flip;
        widget.paintNow();
    }
    state.counters["frames"] = widget.frames;
}
BENCHMARK(BM_BareUploadAndPaint)->Unit(benchmark::kMillisecond);

void canvasUploadAndPaint(benchmark::State &state, bool fisheye)
{
    int counter = 0;
    PaintingCanvas canvas(&counter, nullptr, Qt::black);
    canvas.resize(kCanvasWidth, kCanvasHeight);
    canvas.show();
    if (!QTest::qWaitForWindowExposed(&canvas)) {
        state.SkipWithError("window not exposed");
        return;
    }
    QTest::qWait(50);
    counter = 0;
    if (fisheye) {
        IVideoFilterParams dewarp;
        dewarp.setFisheyeMode(OpenGLCanvas::FisheyeToPerspPtz);
        dewarp.setViewPoint(2);
        canvas.setVideoFilterParams(&dewarp);
    }
    const auto a = picture(qRgb(200, 40, 40));
    const auto b = picture(qRgb(40, 40, 200));
    bool flip = false;
    for (auto _ : state) {
        // In the GUI thread the hand-over uploads at once and asks for a paint.
        canvas.setPicture(flip ? a : b);
        flip = !flip;
        canvas.paintNow();
    }
    state.counters["frames"] = counter;
}

void BM_CanvasUploadAndPaintPlain(benchmark::State &state)
{
    canvasUploadAndPaint(state, false);
}
BENCHMARK(BM_CanvasUploadAndPaintPlain)->Unit(benchmark::kMillisecond);

void BM_CanvasUploadAndPaintFisheye(benchmark::State &state)
{
    canvasUploadAndPaint(state, true);
}
BENCHMARK(BM_CanvasUploadAndPaintFisheye)->Unit(benchmark::kMillisecond);

// Not a timing: the picture the canvas asks for of a 1920x1080 source in a
// 640-wide cell, against the width-over-height height it replaced.
void BM_PictureSizeSaving(benchmark::State &state)
{
    int counter = 0;
    QOpenGLImageCanvas canvas(&counter, nullptr, Qt::black);
    canvas.resize(640, 360);
    TkCore::Size size;
    for (auto _ : state)
        benchmark::DoNotOptimize(size = canvas.pictureSize(TkCore::Size(kPictureWidth, kPictureHeight)));
    const int64_t oldHeight = (int64_t(size.width) * kPictureWidth / kPictureHeight + 3) / 4 * 4;
    state.counters["pixels"] = double(int64_t(size.width) * size.height);
    state.counters["pixels_before"] = double(int64_t(size.width) * oldHeight);
    state.counters["pixels_saved"] = double(int64_t(size.width) * (oldHeight - size.height));
}
BENCHMARK(BM_PictureSizeSaving);
} // namespace

int main(int argc, char **argv)
{
    QProcess xvfb;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
        if (!xvfb.waitForReadyRead(10000))
            return 1;
        qputenv("DISPLAY", ":" + xvfb.readLine().trimmed());
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    }
    return 0;
}
