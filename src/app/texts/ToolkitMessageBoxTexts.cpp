// The texts of Qt's About Qt box, in the "QMessageBox" context Qt looks them
// up in. Debian's qtbase catalogues hold an older wording of the licence
// paragraphs, so French, German and Spanish showed the heading translated
// and the rest in English, and Swedish (no qtbase_sv) showed it all in
// English. The program's catalogues, installed after Qt's, answer first.
// The sources are Qt 6.4's own, to the letter: a Qt that rewords them shows
// its new English until these follow.
#include <QtGlobal>

namespace ToolkitMessageBoxTexts
{
extern const char *const AboutQt[];
const char *const AboutQt[] = {
    QT_TRANSLATE_NOOP("QMessageBox", "<h3>About Qt</h3><p>This program uses Qt version %1.</p>"),
    QT_TRANSLATE_NOOP("QMessageBox",
                      "<p>Qt is a C++ toolkit for cross-platform application development.</p><p>Qt provides "
                      "single-source portability across all major desktop operating systems. It is also available "
                      "for embedded Linux and other embedded and mobile operating systems.</p><p>Qt is available "
                      "under multiple licensing options designed to accommodate the needs of our various "
                      "users.</p><p>Qt licensed under our commercial license agreement is appropriate for "
                      "development of proprietary/commercial software where you do not want to share any source "
                      "code with third parties or otherwise cannot comply with the terms of GNU (L)GPL.</p><p>Qt "
                      "licensed under GNU (L)GPL is appropriate for the development of Qt&nbsp;applications "
                      "provided you can comply with the terms and conditions of the respective "
                      "licenses.</p><p>Please see <a href=\"http://%2/\">%2</a> for an overview of Qt "
                      "licensing.</p><p>Copyright (C) %1 The Qt Company Ltd and other contributors.</p><p>Qt and "
                      "the Qt logo are trademarks of The Qt Company Ltd.</p><p>Qt is The Qt Company Ltd product "
                      "developed as an open source project. See <a href=\"http://%3/\">%3</a> for more "
                      "information.</p>"),
};
} // namespace ToolkitMessageBoxTexts
