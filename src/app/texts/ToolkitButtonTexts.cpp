// Qt draws the standard buttons of dialogs and message boxes with texts of its
// own "QPlatformTheme" context. Debian's Qt catalogues hold that context for
// French, German and Spanish (qtbase_*), but Swedish has only the older qt_sv,
// which keeps those texts under other contexts: the program's own catalogues
// carry the buttons it shows, so they read the same in every language.
#include <QtGlobal>

namespace ToolkitButtonTexts
{
extern const char *const StandardButtons[];
const char *const StandardButtons[] = {
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),   QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Save"), QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&No"),  QT_TRANSLATE_NOOP("QPlatformTheme", "Close"),
};
} // namespace ToolkitButtonTexts
