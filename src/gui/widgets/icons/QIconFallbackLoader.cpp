#include "gui/widgets/icons/QIconFallbackLoader.h"

#include "gui/widgets/icons/IconPictograms.h"

#include <QApplication>
#include <QCache>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSettings>
#include <QStyle>
#include <QStyleOption>
#include <QtDebug>

#include <atomic>
#include <cstdlib>

namespace
{

using IconCache = QCache<QString, QIcon>;

IconCache *g_iconCache = nullptr;

// What fromTheme answered for names asked without a fallback of the caller,
// for the toolkit theme and search paths it was answered under: the toolkit's
// own lookup costs ten icon copies, and views ask for the same few names again
// at every refresh.
// The fallback theme's pictograms, by icon name of the program, are kept the
// same way (a null icon for a name without one).
struct ResolvedIcons {
    QString theme;
    QString fallbackTheme;
    QStringList searchPaths;
    QHash<QString, QIcon> icons;
    QHash<QString, QIcon> pictograms;
};
ResolvedIcons *g_resolved = nullptr;
bool g_postRoutineAdded = false;
std::function<bool()> g_applicationCheck;

bool hasApplication()
{
    if (g_applicationCheck)
        return g_applicationCheck();
    return QCoreApplication::instance() != nullptr;
}

// Nothing asks for icons once the application object is gone; the icons
// themselves must go before the toolkit's pixmap machinery does.
void deleteIconCache()
{
    delete g_iconCache;
    g_iconCache = nullptr;
    delete g_resolved;
    g_resolved = nullptr;
    g_postRoutineAdded = false;
}

IconCache *iconCache();

// The answers kept for the toolkit theme as it stands; emptied when its name,
// its fallback or its search paths changed.
ResolvedIcons *resolvedIcons()
{
    iconCache(); // registers the post-routine that also empties this one
    if (!g_resolved)
        g_resolved = new ResolvedIcons;
    const QString theme = QIcon::themeName();
    const QString fallbackTheme = QIcon::fallbackThemeName();
    const QStringList searchPaths = QIcon::themeSearchPaths();
    if (g_resolved->theme != theme || g_resolved->fallbackTheme != fallbackTheme ||
        g_resolved->searchPaths != searchPaths) {
        g_resolved->icons.clear();
        g_resolved->pictograms.clear();
        g_resolved->theme = theme;
        g_resolved->fallbackTheme = fallbackTheme;
        g_resolved->searchPaths = searchPaths;
    }
    return g_resolved;
}

bool themeInstalled(const QString &name)
{
    const QStringList searchPaths = QIcon::themeSearchPaths();
    for (const QString &searchPath : searchPaths)
        if (QFileInfo::exists(QDir(searchPath).filePath(name + QStringLiteral("/index.theme"))))
            return true;
    return false;
}

// The pictograms are asked of the toolkit's theme lookup. A session whose
// desktop names no theme (a bare X server: the base theme; the offscreen platform:
// none) would answer none of them: there the pictogram theme, when installed,
// becomes the toolkit's fallback theme. A desktop's own choices are kept.
void usePictogramTheme()
{
    const QString pictogramTheme = QString::fromLatin1(TvIcons::kPictogramTheme);
    if (!themeInstalled(pictogramTheme))
        return;
    const QString base = QString::fromLatin1(TvIcons::kBaseTheme);
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(base);
    const QString fallbackTheme = QIcon::fallbackThemeName();
    if (fallbackTheme.isEmpty() || fallbackTheme == base)
        QIcon::setFallbackThemeName(pictogramTheme);
}

IconCache *iconCache()
{
    if (!g_iconCache)
        g_iconCache = new IconCache(TvIcons::kIconCacheCost);
    if (!g_postRoutineAdded && QCoreApplication::instance()) {
        qAddPostRoutine(deleteIconCache);
        g_postRoutineAdded = true;
    }
    return g_iconCache;
}

// Process-wide objects published with a compare-and-swap; the winner deletes
// its object at exit and marks the holder destroyed, after which instance()
// answers null.
template <typename T> struct SingleHolder {
    static inline std::atomic<T *> object{nullptr};
    static inline std::atomic<bool> destroyed{false};

    static void destroy()
    {
        T *old = object.exchange(nullptr);
        destroyed = true;
        delete old;
    }

    static T *get()
    {
        if (destroyed)
            return nullptr;
        T *current = object.load();
        if (current)
            return current;
        T *made = new T;
        T *expected = nullptr;
        if (!object.compare_exchange_strong(expected, made)) {
            delete made;
            return expected;
        }
        std::atexit(&SingleHolder<T>::destroy);
        return made;
    }
};

void appendLittleEndianHex(QString &out, quint64 value, int bytes)
{
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < bytes; ++i) {
        const unsigned byte = (value >> (8 * i)) & 0xff;
        // Low nibble first, as the keys have always been written.
        out += QLatin1Char(digits[byte & 0xf]);
        out += QLatin1Char(digits[byte >> 4]);
    }
}

} // namespace

QIconThemeFallback::QIconThemeFallback() : m_themeDir(QString()) {}

QIconThemeFallback::~QIconThemeFallback() = default;

QIconThemeFallback *QIconThemeFallback::instance()
{
    return SingleHolder<QIconThemeFallback>::get();
}

void QIconThemeFallback::setThemeName(const QString &name)
{
    m_themeName = name;
    loadTheme();
}

QString QIconThemeFallback::themeName() const
{
    return m_themeName;
}

QDir QIconThemeFallback::themeDirectory() const
{
    return m_themeDir;
}

void QIconThemeFallback::loadTheme()
{
    QIconFallbackLoader::clearIconCache();
    QString themePath;
    const QStringList searchPaths = QIcon::themeSearchPaths();
    for (const QString &searchPath : searchPaths) {
        const QString candidate = QDir(searchPath).path() + QLatin1Char('/') + m_themeName;
        if (QFileInfo::exists(candidate + QStringLiteral("/index.theme"))) {
            themePath = candidate;
            break;
        }
    }
    if (themePath.isEmpty())
        return;
    m_themeDir = QDir(themePath);
    usePictogramTheme();

    QSettings index(themePath + QStringLiteral("/index.theme"), QSettings::IniFormat);
    QStringList directories;
    const QStringList keys = index.allKeys();
    for (const QString &key : keys) {
        if (key == QLatin1String("Icon Theme/Directories")) {
            directories = index.value(key).toStringList();
            break;
        }
    }
    QIconFallbackLoader *loader = QIconFallbackLoader::instance();
    if (!loader)
        return;
    const QStringList patterns{QStringLiteral("*.png"), QStringLiteral("*.svg")};
    for (const QString &directory : directories) {
        const QDir folder(m_themeDir.path() + QLatin1Char('/') + directory);
        if (!folder.exists()) {
            qWarning("Icon theme path invalid: %s", qPrintable(directory));
            continue;
        }
        bool ok = false;
        int size = index.value(directory + QStringLiteral("/Size")).toInt(&ok);
        if (!ok)
            size = 0;
        const QFileInfoList files = folder.entryInfoList(patterns, QDir::Files, QDir::Name);
        for (const QFileInfo &file : files) {
            const QString name = file.fileName().section(QLatin1Char('.'), 0, 0);
            loader->addEntry(name, new QIconEntry(folder.path() + QLatin1Char('/') + file.fileName(), size));
        }
    }
}

QIconEntry::QIconEntry(const QString &filePath, int size) : filePath(filePath), size(size) {}

QIconEntry::~QIconEntry()
{
    delete pixmap;
}

QIconFallbackLoader::QIconFallbackLoader() = default;

QIconFallbackLoader::~QIconFallbackLoader()
{
    for (const QList<QIconEntry *> &list : std::as_const(m_names))
        qDeleteAll(list);
}

QIconFallbackLoader *QIconFallbackLoader::instance()
{
    return SingleHolder<QIconFallbackLoader>::get();
}

void QIconFallbackLoader::addEntry(const QString &name, QIconEntry *entry)
{
    m_names[name].append(entry);
}

void QIconFallbackLoader::clear()
{
    clearIconCache();
    for (const QList<QIconEntry *> &list : std::as_const(m_names))
        qDeleteAll(list);
    m_names.clear();
}

void QIconFallbackLoader::clearIconCache()
{
    if (g_iconCache)
        g_iconCache->clear();
    if (g_resolved) {
        g_resolved->icons.clear();
        g_resolved->pictograms.clear();
    }
}

int QIconFallbackLoader::cachedIconCount()
{
    return g_iconCache ? int(g_iconCache->size()) : 0;
}

void QIconFallbackLoader::setApplicationCheck(std::function<bool()> check)
{
    g_applicationCheck = std::move(check);
}

QIcon QIconFallbackLoader::icon(const QString &name, const QIcon &fallback)
{
    IconCache *cache = iconCache();
    QIcon *taken = cache->object(name);
    if (!taken) {
        taken = new QIcon(new QIconFallbackLoaderEngine(name));
        // The cache owns the icon from here and may delete it at once only when
        // it cannot hold a single one, which its cost of 100 rules out.
        cache->insert(name, taken, 1);
        taken = cache->object(name);
        if (!taken)
            return fallback;
    }
    if (hasApplication() && taken->availableSizes(QIcon::Normal, QIcon::Off).isEmpty())
        return fallback;
    return *taken;
}

QIcon QIconFallbackLoader::fromTheme(const QString &name, const QIcon &fallback)
{
    if (!fallback.isNull() || !QCoreApplication::instance())
        return QIcon::fromTheme(name, icon(name, fallback));
    ResolvedIcons *resolved = resolvedIcons();
    const auto found = resolved->icons.constFind(name);
    if (found != resolved->icons.constEnd())
        return *found;
    const QIcon answer = QIcon::fromTheme(name, icon(name, fallback));
    if (resolved->icons.size() >= TvIcons::kIconCacheCost)
        resolved->icons.clear();
    resolved->icons.insert(name, answer);
    return answer;
}

QIcon QIconFallbackLoader::pictogram(const QString &name)
{
    const char *freedesktopName = TvIcons::freedesktopName(name);
    // The toolkit's theme lookup needs a GUI application.
    if (!freedesktopName || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QIcon();
    ResolvedIcons *resolved = resolvedIcons();
    const auto found = resolved->pictograms.constFind(name);
    if (found != resolved->pictograms.constEnd())
        return *found;
    const QString wanted = QString::fromLatin1(freedesktopName);
    QIcon answer = QIcon::fromTheme(wanted);
    // The toolkit also answers with a shorter name ("lock" for "lock-open"),
    // which means something else.
    if (answer.name() != wanted)
        answer = QIcon();
    resolved->pictograms.insert(name, answer);
    return answer;
}

QIconFallbackLoaderEngine::QIconFallbackLoaderEngine(const QString &name) : m_name(name) {}

QIconFallbackLoaderEngine::~QIconFallbackLoaderEngine() = default;

QIconEntry *QIconFallbackLoaderEngine::chooseEntry(const QList<QIconEntry *> &entries, int width)
{
    if (entries.isEmpty())
        return nullptr;
    QIconEntry *chosen = entries.first();
    for (qsizetype i = 1; i < entries.size(); ++i) {
        QIconEntry *entry = entries.at(i);
        if (!entry)
            continue;
        if (entry->size <= width && (!chosen || entry->size > chosen->size))
            chosen = entry;
    }
    return chosen;
}

QString QIconFallbackLoaderEngine::pixmapKey(qint64 baseKey, int mode, qint64 paletteKey, int extent)
{
    QString key = QString::fromLatin1(TvIcons::kPixmapKeyPrefix);
    key.reserve(key.size() + 48);
    appendLittleEndianHex(key, quint64(baseKey), 8);
    appendLittleEndianHex(key, quint32(mode), 4);
    appendLittleEndianHex(key, quint64(paletteKey), 8);
    appendLittleEndianHex(key, quint32(extent), 4);
    return key;
}

QPixmap QIconFallbackLoaderEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    QIconFallbackLoader *loader = QIconFallbackLoader::instance();
    if (!loader)
        return QPixmap();
    QIconEntry *entry = chooseEntry(loader->entries(m_name), size.width());
    if (!entry)
        return QPixmap();
    // The theme's letter picture is drawn only for a name without a pictogram.
    const QIcon picture = QIconFallbackLoader::pictogram(m_name);
    if (!picture.isNull())
        return picture.pixmap(size, mode, state);
    if (!entry->pixmap)
        entry->pixmap = new QPixmap(entry->filePath);
    const QPixmap &base = *entry->pixmap;
    // Without an application there is neither a palette nor a style to derive
    // the variants from.
    if (base.isNull() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return base;
    const QPalette palette = QApplication::palette();
    const QString key = pixmapKey(base.cacheKey(), int(mode), palette.cacheKey(), qMin(size.width(), size.height()));
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QStyleOption option(0);
    option.palette = palette;
    const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, base, &option);
    QPixmapCache::insert(key, generated);
    return generated;
}

void QIconFallbackLoaderEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const QPixmap drawn = pixmap(rect.size(), mode, state);
    painter->drawPixmap(QRectF(rect), drawn, QRectF(drawn.rect()));
}

QList<QSize> QIconFallbackLoaderEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    QIconFallbackLoader *loader = QIconFallbackLoader::instance();
    if (!loader)
        return sizes;
    const QList<QIconEntry *> entries = loader->entries(m_name);
    for (const QIconEntry *entry : entries) {
        if (entry)
            sizes.append(QSize(entry->size, entry->size));
    }
    return sizes;
}

QString QIconFallbackLoaderEngine::iconName()
{
    return m_name;
}

void QIconFallbackLoaderEngine::virtual_hook(int id, void *data)
{
    QIconEngine::virtual_hook(id, data);
}

QIconEngine *QIconFallbackLoaderEngine::clone() const
{
    // Qt detaches an icon through its engine's clone; an engine holds only
    // its name, so a copy is as good as the original.
    return new QIconFallbackLoaderEngine(m_name);
}
