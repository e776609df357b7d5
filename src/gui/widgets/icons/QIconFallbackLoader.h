// The fallback icon theme: a freedesktop-style theme folder shipped with the
// program, asked after the toolkit's own theme. Every icon of the program is
// requested by name through QIconFallbackLoader.
#pragma once

#include <QDir>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QPixmap;

namespace TvIcons
{
// Most icons kept by the name cache (each costs 1).
constexpr int kIconCacheCost = 100;
constexpr const char *kPixmapKeyPrefix = "$qt_fallbacktheme_";
} // namespace TvIcons

class QIconThemeFallback
{
public:
    QIconThemeFallback();
    virtual ~QIconThemeFallback();

    // Null once the process-wide object was destroyed at exit.
    static QIconThemeFallback *instance();

    // Stores the name, then loads the theme from the toolkit's search paths.
    // A theme found also settles the toolkit theme its pictograms come from.
    void setThemeName(const QString &name);
    QString themeName() const;
    QDir themeDirectory() const;

private:
    void loadTheme();

    QString m_themeName;
    QDir m_themeDir;
};

class QIconEntry
{
public:
    QIconEntry(const QString &filePath, int size);
    virtual ~QIconEntry();
    QIconEntry(const QIconEntry &) = delete;
    QIconEntry &operator=(const QIconEntry &) = delete;

    QString filePath;
    int size = 0;
    // Loaded at the first draw that picks the entry; a file that fails to load
    // leaves a null pixmap that is kept.
    QPixmap *pixmap = nullptr;
};

class QIconFallbackLoader : public QObject
{
public:
    QIconFallbackLoader();
    ~QIconFallbackLoader() override;

    static QIconFallbackLoader *instance();

    // The fallback theme's icon, or the given fallback when the theme has no
    // image of that name (with an application object only).
    static QIcon icon(const QString &name, const QIcon &fallback = QIcon());
    // The toolkit theme's icon, else the fallback theme's, else the fallback.
    static QIcon fromTheme(const QString &name, const QIcon &fallback = QIcon());
    // What the fallback theme draws for the name in place of its letter
    // picture: the toolkit theme's icon of the freedesktop name that means the
    // same (IconPictograms.h), or a null icon when there is none.
    static QIcon pictogram(const QString &name);

    const QList<QIconEntry *> entries(const QString &name) const { return m_names.value(name); }
    void addEntry(const QString &name, QIconEntry *entry);
    // Deletes every entry and empties the icon cache (tests load several themes).
    void clear();

    static void clearIconCache();
    static int cachedIconCount();
    // Whether an application object exists; replaceable so that tests can take
    // the path of a process without one. An empty function restores the check.
    static void setApplicationCheck(std::function<bool()> check);

private:
    QHash<QString, QList<QIconEntry *>> m_names;
};

class QIconFallbackLoaderEngine : public QIconEngine
{
public:
    explicit QIconFallbackLoaderEngine(const QString &name);
    ~QIconFallbackLoaderEngine() override;

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode = QIcon::Normal, QIcon::State state = QIcon::Off) override;
    QString iconName() override;
    void virtual_hook(int id, void *data) override;
    QIconEngine *clone() const override;

    // The entry a request of that width draws (null for an unknown name).
    static QIconEntry *chooseEntry(const QList<QIconEntry *> &entries, int width);
    // The pixmap cache key of one variant.
    static QString pixmapKey(qint64 baseKey, int mode, qint64 paletteKey, int extent);

private:
    QString m_name;
};
