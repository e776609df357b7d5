#pragma once
// The canvas that draws a cell's pictures as one OpenGL texture over the whole
// widget: unchanged, or dewarped on the graphics card from a fisheye picture
// into a perspective view that pointer, joystick or PTZ pad turns and zooms.

#include "gui/stream/QImageCanvasInterface.h"
#include "gui/stream/VirtualPtz.h"

#include <QColor>
#include <QImage>
#include <QMatrix4x4>
#include <QMutex>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QSharedPointer>
#include <QVector2D>
#include <QVector>

#include <atomic>

class QOpenGLShader;
class QOpenGLShaderProgram;

namespace OpenGLCanvas
{
constexpr int ShaderPlain = 0;
constexpr int ShaderFisheye = 1;
// The renderer's fisheye mode word the canvas dewarps itself ("fisheye_to_persp_ptz").
constexpr uint32_t FisheyeToPerspPtz = 9;
// Full field of view of the lens, in radians.
constexpr float LensAngle = 3.14159274f;
} // namespace OpenGLCanvas

class QOpenGLImageCanvas : public QOpenGLWidget, protected QOpenGLFunctions, public QImageCanvasInterface
{
    Q_OBJECT
public:
    QOpenGLImageCanvas(int *counter, QWidget *parent, Qt::GlobalColor background);
    ~QOpenGLImageCanvas() override;

    // The host's factory for this canvas.
    static QWidget *create(int *counter, QWidget *parent, Qt::GlobalColor background);

    // Never makes the widget native.
    WId winId() const override { return effectiveWinId(); }
    void setPaintPictures(bool) override {}
    bool isQtPainted() const override { return true; }
    void setQtRendering(bool) override {}
    void setPicture(const QSharedPointer<QImage> &picture) override;
    void notifyMoved() override { emit moved(); }
    void setErrorState(bool error) override;
    int flags() const override { return 0; }
    bool testFlags(int) const override { return false; }
    void setFlags(int) override {}
    void clearFlags(int) override {}
    int canvasKind() const override { return CanvasKindOpenGL; }
    bool acceptsKind(int kinds) const override { return (kinds & CanvasKindOpenGL) != 0; }
    void setVideoFilterParams(const IVideoFilterParams *params) override;
    TkCore::Size pictureSize(const TkCore::Size &size) override;
    TkImage::PicturePixmap *createPicture(const TkCore::Size &size) override;
    int width() const override { return QOpenGLWidget::width(); }
    int height() const override { return QOpenGLWidget::height(); }

    // Tests and benchmarks.
    int shaderMode() const;
    VirtualPtz virtualPtz() const;
    int uploadCount() const { return m_uploads; }
    GLuint textureName() const { return m_texture; }
    QSize textureSize() const;
    const QColor &backgroundColor() const { return m_background; }

signals:
    void updateCurrentImage();
    void updateCurrentShaderMode();
    void resized();
    void moved();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private slots:
    void myUpdateGL();
    void updateShaderProgram();

private:
    // Both need the context current.
    void upload();
    void buildProgram();
    void freeGL();

    QColor m_background;
    int *m_counter = nullptr;
    // Set from the renderer's thread, read by the paint.
    std::atomic<bool> m_error{false};

    // Guards what the renderer's thread writes: the picture, its pending state, the
    // texture size, the shader mode and the virtual PTZ.
    mutable QMutex m_lock;
    QSharedPointer<QImage> m_picture;
    // A handed-over picture waits for its upload; cleared when the upload takes it.
    bool m_pending = false;
    int m_textureWidth = -1;
    int m_textureHeight = -1;
    int m_shaderMode = OpenGLCanvas::ShaderPlain;
    VirtualPtz m_ptz;

    // GUI thread only.
    bool m_glReady = false;
    // An uploaded picture not painted yet: the next paint counts it.
    bool m_unpainted = false;
    bool m_warnedFormat = false;
    int m_uploads = 0;
    GLuint m_texture = 0;
    QVector<QVector2D> m_vertices;
    QVector<QVector2D> m_texCoords;
    QMatrix4x4 m_projection;
    QOpenGLShaderProgram *m_program = nullptr;
    QOpenGLShader *m_vertexShader = nullptr;
    QOpenGLShader *m_fragmentShader = nullptr;
    QMetaObject::Connection m_contextGone;
};
