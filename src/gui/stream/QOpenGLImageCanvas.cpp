/*
 * Shows pictures in an OpenGL widget, either flat or as a perspective view cut out of a fisheye
 * picture. Setters store the picture, view and shader mode under m_lock and emit a signal; the
 * connected slots do the OpenGL work in the widget's own thread. A picture travels from setPicture
 * through upload into a texture, and paintGL draws that texture on a rectangle filling the widget.
 * Textures and programs belong to one context, so they are freed with it and built again by
 * initializeGL.
 */
#include "gui/stream/QOpenGLImageCanvas.h"

#include "media/filters/IVideoFilterParams.h"
#include "media/types/PicturePixmap.h"

#include <QMutexLocker>
#include <QOpenGLContext>
#include <QOpenGLShader>
#include <QOpenGLShaderProgram>

#include <cstring>
#include <vector>

namespace
{
const char *const kVertexShader = R"(
attribute highp vec4 vertex;
attribute mediump vec2 texCoord;
uniform mediump mat4 matrix;
varying mediump vec2 texc;
void main(void)
{
    gl_Position = matrix * vertex;
    texc = texCoord;
}
)";

// Texture coordinate y is 1 at the top of the widget, while the picture's first line lies at
// texture row 0, so y is turned round: 1 becomes 0. The colour swap also sets alpha to 1, which
// makes the fourth byte of a pixel irrelevant.
const char *const kPlainShader = R"(
uniform sampler2D texture;
uniform int iConversion_RGBA_to_BGRA;
varying mediump vec2 texc;
void main(void)
{
    vec4 c = texture2D(texture, vec2(texc.x, abs(texc.y - 1.0)));
    if (iConversion_RGBA_to_BGRA == 1)
        gl_FragColor = vec4(c.b, c.g, c.r, 1.0);
    else
        gl_FragColor = c;
}
)";

// Directions outside the lens circle show the background colour.
const char *const kFisheyeShader = R"(
uniform sampler2D texture;
uniform float fPerspTheta;
uniform float fishTheta;
uniform float fzangle;
uniform float fyangle;
uniform float fxangle;
uniform int iConversion_RGBA_to_BGRA;
uniform vec4 background;
varying mediump vec2 texc;
const float DTOR = 0.0174532925;
void main(void)
{
    float d = tan(fPerspTheta * DTOR / 2.0);
    vec3 q = normalize(vec3(-d + 2.0 * d * texc.x, 1.0, d - 2.0 * d * texc.y));
    float t = fzangle * DTOR;
    if (t != 0.0)
        q = vec3(q.x * cos(t) + q.y * sin(t), -q.x * sin(t) + q.y * cos(t), q.z);
    t = -fxangle * DTOR;
    if (t != 0.0)
        q = vec3(q.x, q.y * cos(t) + q.z * sin(t), -q.y * sin(t) + q.z * cos(t));
    t = fyangle * DTOR;
    if (t != 0.0)
        q = vec3(q.x * cos(t) - q.z * sin(t), q.y, q.x * sin(t) + q.z * cos(t));
    float theta = atan(sqrt(q.x * q.x + q.z * q.z), q.y);
    float phi = atan(q.z, q.x);
    float fr = 0.5 * theta / (0.5 * fishTheta);
    if (fr > 0.5) {
        gl_FragColor = background;
        return;
    }
    float u = 0.5 + fr * cos(phi);
    float v = 0.5 + fr * sin(phi);
    vec4 c = texture2D(texture, vec2(u, v));
    if (iConversion_RGBA_to_BGRA == 1)
        gl_FragColor = vec4(c.b, c.g, c.r, 1.0);
    else
        gl_FragColor = c;
}
)";

const char *fragmentSource(int mode)
{
    switch (mode) {
    case OpenGLCanvas::ShaderPlain:
        return kPlainShader;
    case OpenGLCanvas::ShaderFisheye:
        return kFisheyeShader;
    default:
        return nullptr;
    }
}

// Compared with 1 in the shaders. 32-bit QImage pixels lie in memory as blue, green, red, alpha on
// little-endian machines but are uploaded as GL_RGBA, so red and blue have to change places.
constexpr int ColourExchange = 1;

// Formats whose bytes can be uploaded as they are; upload converts the others to Format_RGB32.
bool is32Bit(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}
} // namespace

// The canvas keeps the counter pointer and increments through it while painting, so a counter that
// is not null must outlive the widget.
QOpenGLImageCanvas::QOpenGLImageCanvas(int *counter, QWidget *parent, Qt::GlobalColor background)
    : QOpenGLWidget(parent), m_background(background), m_counter(counter)
{
    // These automatic connections queue the call when a signal is emitted in another thread, which
    // keeps OpenGL calls in the widget's thread.
    connect(this, &QOpenGLImageCanvas::updateCurrentImage, this, &QOpenGLImageCanvas::myUpdateGL);
    connect(this, &QOpenGLImageCanvas::updateCurrentShaderMode, this, &QOpenGLImageCanvas::updateShaderProgram);
}

QOpenGLImageCanvas::~QOpenGLImageCanvas()
{
    // The base class destroys the context after this body: nothing of ours may run then.
    disconnect(m_contextGone);
    // False if no context was ever set up or if it has already been destroyed; there is nothing to
    // free then.
    if (m_glReady) {
        makeCurrent();
        freeGL();
        doneCurrent();
    }
}

QWidget *QOpenGLImageCanvas::create(int *counter, QWidget *parent, Qt::GlobalColor background)
{
    return new QOpenGLImageCanvas(counter, parent, background);
}

// Keeps just the newest picture. If three arrive before the first is uploaded, one signal is
// emitted and the third picture is shown.
void QOpenGLImageCanvas::setPicture(const QSharedPointer<QImage> &picture)
{
    bool announce = false;
    {
        QMutexLocker locker(&m_lock);
        m_picture = picture;
        if (!picture) {
            // Taken away: the next paint shows the background only.
            m_pending = false;
            announce = true;
        } else if (!m_pending) {
            m_pending = true;
            announce = true;
        }
    }
    // Emitted after the lock is released: in the widget's own thread the slot runs at once, and
    // upload takes m_lock again.
    if (announce)
        emit updateCurrentImage();
}

void QOpenGLImageCanvas::setErrorState(bool error)
{
    // The exchange reads and sets the flag in one step, so repeating the same state causes no
    // repaint.
    if (m_error.exchange(error) == error)
        return;
    // A paint is what clears the error's hold on the pictures.
    QMetaObject::invokeMethod(
        this, [this] { update(); }, Qt::AutoConnection);
}

// Picks the shader from the parameters; null or any mode other than FisheyeToPerspPtz means the
// plain one. The view is stepped at every fisheye call, but the program is rebuilt just when the
// mode changes. A changed view alone requests no paint and shows with the next one.
void QOpenGLImageCanvas::setVideoFilterParams(const IVideoFilterParams *params)
{
    int wanted = OpenGLCanvas::ShaderPlain;
    bool changed = false;
    {
        QMutexLocker locker(&m_lock);
        if (params && params->hasFisheyeMode() && params->fisheyeMode() == OpenGLCanvas::FisheyeToPerspPtz) {
            m_ptz.viewPoint = params->viewPoint();
            m_ptz.step(float(params->pointerX()), float(params->pointerY()), float(params->zoom()), params->joystick(),
                       width(), height());
            wanted = OpenGLCanvas::ShaderFisheye;
        }
        if (m_shaderMode != wanted) {
            m_shaderMode = wanted;
            changed = true;
        }
    }
    // Outside the lock for the same reason as in setPicture: buildProgram locks m_lock to read the
    // mode.
    if (changed)
        emit updateCurrentShaderMode();
}

TkCore::Size QOpenGLImageCanvas::pictureSize(const TkCore::Size &size)
{
    QMutexLocker locker(&m_lock);
    return m_ptz.pictureSize(size, width());
}

// BGRA is the byte order the shaders' colour swap expects. The canvas keeps no pointer to the new
// object, so it is the caller's to release.
TkImage::PicturePixmap *QOpenGLImageCanvas::createPicture(const TkCore::Size &size)
{
    return new TkImage::PicturePixmapDefault(TkImage::PixmapFormat(TkImage::PixmapFormat::BGRA), size.width,
                                             size.height, true);
}

int QOpenGLImageCanvas::shaderMode() const
{
    QMutexLocker locker(&m_lock);
    return m_shaderMode;
}

// Returns a copy, so the caller sees angles that belong together even if another thread steps the
// view.
VirtualPtz QOpenGLImageCanvas::virtualPtz() const
{
    QMutexLocker locker(&m_lock);
    return m_ptz;
}

QSize QOpenGLImageCanvas::textureSize() const
{
    QMutexLocker locker(&m_lock);
    return QSize(m_textureWidth, m_textureHeight);
}

void QOpenGLImageCanvas::initializeGL()
{
    // Also runs again when the widget moves to another top-level window, with a new
    // context: the old texture and program went with the old one.
    initializeOpenGLFunctions();
    m_texture = 0;
    m_program = nullptr;
    m_vertexShader = nullptr;
    m_fragmentShader = nullptr;
    {
        QMutexLocker locker(&m_lock);
        // No picture has this size, so the first upload in the new context creates a texture.
        m_textureWidth = -1;
        m_textureHeight = -1;
        // The picture may have been uploaded to the former context already; marking it pending
        // sends it to the new one.
        if (m_picture)
            m_pending = true;
    }
    disconnect(m_contextGone);
    // Frees the objects while their context can still be made current. freeGL also clears
    // m_glReady, so the slots do nothing until initializeGL has run again.
    m_contextGone = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        freeGL();
        doneCurrent();
    });

    // Corner (0.5, -0.5) has texture coordinate (1, 1) and, through the projection below, lands at
    // the top right of the widget.
    m_vertices = {QVector2D(0.5f, -0.5f), QVector2D(-0.5f, -0.5f), QVector2D(-0.5f, 0.5f), QVector2D(0.5f, 0.5f)};
    m_texCoords = {QVector2D(1, 1), QVector2D(0, 1), QVector2D(0, 0), QVector2D(1, 0)};
    m_projection.setToIdentity();
    // Bottom and top are exchanged, so y -0.5 is the upper edge. This also makes the corners run
    // counter-clockwise on screen; with an upright projection they would run clockwise and face
    // culling would drop the rectangle.
    m_projection.ortho(-0.5f, 0.5f, 0.5f, -0.5f, 0.0f, 1.0f);
    glEnable(GL_CULL_FACE);
    buildProgram();
    // Set last, as it lets the slots use the program.
    m_glReady = true;
}

void QOpenGLImageCanvas::resizeGL(int w, int h)
{
    glViewport(0, 0, w, h);
    emit resized();
}

// Needs a current context. Compile and link errors are logged and do not stop the canvas.
void QOpenGLImageCanvas::buildProgram()
{
    int mode;
    {
        QMutexLocker locker(&m_lock);
        mode = m_shaderMode;
    }
    m_vertexShader = new QOpenGLShader(QOpenGLShader::Vertex, this);
    m_fragmentShader = new QOpenGLShader(QOpenGLShader::Fragment, this);
    if (const char *fragment = fragmentSource(mode)) {
        if (!m_vertexShader->compileSourceCode(kVertexShader))
            qWarning("[GUI] OpenGL canvas: vertex shader: %s", qPrintable(m_vertexShader->log()));
        if (!m_fragmentShader->compileSourceCode(fragment))
            qWarning("[GUI] OpenGL canvas: fragment shader: %s", qPrintable(m_fragmentShader->log()));
    }
    m_program = new QOpenGLShaderProgram(this);
    m_program->addShader(m_vertexShader);
    m_program->addShader(m_fragmentShader);
    // Attribute locations take effect at linking, so they must be bound before link().
    m_program->bindAttributeLocation("vertex", 0);
    m_program->bindAttributeLocation("texCoord", 1);
    if (!m_program->link())
        qWarning("[GUI] OpenGL canvas: program link: %s", qPrintable(m_program->log()));
    m_program->bind();
    m_program->setUniformValue("texture", 0);
    m_program->setUniformValue("iConversion_RGBA_to_BGRA", ColourExchange);
    m_program->setUniformValue("matrix", m_projection);
    m_program->enableAttributeArray(0);
    m_program->enableAttributeArray(1);
    // OpenGL reads these arrays from the members at drawing time, so the members must stay alive
    // and unchanged in place.
    m_program->setAttributeArray(0, m_vertices.constData());
    m_program->setAttributeArray(1, m_texCoords.constData());
}

// Needs a current context. Pointers are reset after deletion, so a second call does nothing
// harmful.
void QOpenGLImageCanvas::freeGL()
{
    if (m_texture) {
        glDeleteTextures(1, &m_texture);
        m_texture = 0;
    }
    delete m_program;
    delete m_vertexShader;
    delete m_fragmentShader;
    m_program = nullptr;
    m_vertexShader = nullptr;
    m_fragmentShader = nullptr;
    m_glReady = false;
}

void QOpenGLImageCanvas::updateShaderProgram()
{
    // Nothing is lost by returning: initializeGL builds the program for the mode stored by then.
    if (!m_glReady)
        return;
    makeCurrent();
    m_program->removeAllShaders();
    m_program->release();
    delete m_program;
    delete m_vertexShader;
    delete m_fragmentShader;
    buildProgram();
    if (m_texture)
        glBindTexture(GL_TEXTURE_2D, m_texture);
    doneCurrent();
}

void QOpenGLImageCanvas::myUpdateGL()
{
    // Before the context exists the picture waits for the first paint.
    if (!m_glReady)
        return;
    makeCurrent();
    // The texture is filled before the paint is requested; paintGL calls upload too, for pictures
    // that came before the context existed.
    upload();
    doneCurrent();
    update();
}

// Needs a current context. The lock is held just long enough to take a shared pointer, which keeps
// the picture alive during the slow transfer even if setPicture replaces it meanwhile.
void QOpenGLImageCanvas::upload()
{
    QSharedPointer<QImage> picture;
    bool remake = false;
    {
        QMutexLocker locker(&m_lock);
        if (!m_pending || !m_picture)
            return;
        // From here on a new picture announces itself again, so one arriving during the transfer
        // is not missed.
        m_pending = false;
        picture = m_picture;
        if (picture->width() != m_textureWidth || picture->height() != m_textureHeight) {
            m_textureWidth = picture->width();
            m_textureHeight = picture->height();
            remake = true;
        }
    }
    QImage converted;
    const QImage *source = picture.data();
    if (!is32Bit(source->format())) {
        if (!m_warnedFormat) {
            qWarning("[GUI] OpenGL canvas: pictures of format %d are converted before upload", int(source->format()));
            m_warnedFormat = true;
        }
        converted = source->convertToFormat(QImage::Format_RGB32);
        source = &converted;
    }
    // Lines must lie without filler: 32-bit lines of a wider stride are packed first.
    std::vector<uchar> packed;
    const uchar *bytes = source->constBits();
    const qsizetype line = qsizetype(source->width()) * 4;
    // A picture 100 pixels wide needs 400 bytes a line; with a stride of 512, the 112 bytes
    // between lines would otherwise be read as pixels.
    if (source->bytesPerLine() != line) {
        packed.resize(size_t(line) * size_t(source->height()));
        for (int y = 0; y < source->height(); ++y)
            std::memcpy(packed.data() + size_t(y) * size_t(line), source->constScanLine(y), size_t(line));
        bytes = packed.data();
    }
    // A size change needs a new texture, and so does a context that has none yet.
    if (remake || !m_texture) {
        // Generated before the old one goes, so that a new size always gets a new name.
        GLuint texture = 0;
        glGenTextures(1, &texture);
        if (m_texture)
            glDeleteTextures(1, &m_texture);
        m_texture = texture;
    }
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, source->width(), source->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The default minifying filter expects mipmaps. None are made here, and the texture would
    // count as incomplete without this line.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ++m_uploads;
    // Lets paintGL tell a new picture from a mere repaint.
    m_unpainted = true;
}

void QOpenGLImageCanvas::paintGL()
{
    // Cleared first, so that every early return below leaves the plain background.
    glClearColor(m_background.redF(), m_background.greenF(), m_background.blueF(), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (m_error || !m_program)
        return;
    upload();
    if (!m_texture)
        return;
    {
        // The texture outlives a picture taken away.
        QMutexLocker locker(&m_lock);
        if (!m_picture)
            return;
    }
    VirtualPtz ptz;
    {
        QMutexLocker locker(&m_lock);
        // Copied under the lock so that one frame is drawn with angles from a single step.
        ptz = m_ptz;
    }
    m_program->bind();
    // The shader converts fPerspTheta and the three rotation angles from degrees, but compares
    // fishTheta directly with an angle in radians, so LensAngle has to be in radians. A ray along
    // the lens axis reads the texture centre (0.5, 0.5); one at half of fishTheta lies on the edge
    // of the circle.
    m_program->setUniformValue("fPerspTheta", ptz.viewAngle);
    m_program->setUniformValue("fishTheta", OpenGLCanvas::LensAngle);
    m_program->setUniformValue("fxangle", ptz.xAngle);
    m_program->setUniformValue("fyangle", ptz.yAngle);
    m_program->setUniformValue("fzangle", ptz.zAngle);
    m_program->setUniformValue("background", m_background);
    // The widget's framebuffer object is bound anew each paint; the arrays are client-side.
    m_program->enableAttributeArray(0);
    m_program->enableAttributeArray(1);
    m_program->setAttributeArray(0, m_vertices.constData());
    m_program->setAttributeArray(1, m_texCoords.constData());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    // Counts pictures that reached the screen: a repaint of the same picture adds nothing, and two
    // uploads before one paint add 1.
    if (m_unpainted) {
        m_unpainted = false;
        if (m_counter)
            ++*m_counter;
    }
}
