// The pictogram of each icon of the fallback theme: the freedesktop icon name
// that means the same, taken at run time through the toolkit's theme lookup.
// A name without one (null) keeps the theme's own letter picture, and so does
// every name when no installed theme has the freedesktop icon.
// Every name of resources/icons_themes/icon-names.txt has one row, in the
// same (byte) order as a sorted list; tests check both.
#pragma once

#include <QString>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace TvIcons
{

// The freedesktop theme that answers when the desktop names no theme of its
// own (a bare X server, the offscreen platform): installed with the program's
// packages, it becomes the toolkit's fallback theme.
constexpr const char *kPictogramTheme = "breeze";
// The freedesktop theme every other inherits.
constexpr const char *kBaseTheme = "hicolor";
// The icon themes' folder under each of the desktop's data folders.
constexpr const char *kDataIconFolder = "icons";

struct Pictogram {
    const char *name;
    const char *freedesktopName;
};

inline constexpr Pictogram kPictograms[] = {
    {"application-exit", "application-exit"},
    {"area-search", nullptr},
    {"book-mark", "bookmarks"},
    {"camera-photo", "camera-photo"},
    {"camera-web", "camera-web"},
    {"cash-drawer", "view-financial-account-cash"},
    {"chevron-right", "go-next"},
    {"computer", "computer"},
    {"cursor", "cursor-arrow"},
    {"document-new", "document-new"},
    {"document-open", "document-open"},
    {"document-revert", "document-revert"},
    {"document-save", "document-save"},
    {"door", nullptr},
    {"door-lock", "object-locked"},
    {"door-open", nullptr},
    {"door-unlock", "object-unlocked"},
    {"doubt-removal", nullptr},
    {"edit-clear", "edit-clear"},
    {"edit-copy", "edit-copy"},
    {"edit-delete", "edit-delete"},
    {"emblem-all", "view-list-icons"},
    {"emblem-cycles", "media-playlist-repeat"},
    {"emblem-maps", "mark-location"},
    {"emblem-mosaics", "view-grid"},
    {"emblem-multiscreen", "view-split-left-right"},
    {"emblem-options", "configure"},
    {"emblem-personal", "user-identity"},
    {"emblem-personal-nok", "user-offline"},
    {"emblem-personal-ok", "user-online"},
    {"emblem-programs", "system-run"},
    {"error", "dialog-error"},
    {"exclude-time-bar", "list-remove"},
    {"export-video", "document-export"},
    {"factory", nullptr},
    {"go-down", "go-down"},
    {"go-home", "go-home"},
    {"go-next", "go-next"},
    {"go-previous", "go-previous"},
    {"go-up", "go-up"},
    {"heat-map", nullptr},
    {"help-about", "help-about"},
    {"home", "go-home"},
    {"image-missing", "camera-video"},
    {"image-missing-wide", "image-missing"},
    {"ioport", "network-connect"},
    {"ioport-activate", "network-connect"},
    {"ioport-deactivate", "network-disconnect"},
    {"ioport-wide", "network-connect"},
    {"joystick", "input-gaming"},
    {"license-plate-reading", "car"},
    {"list-add", "list-add"},
    {"list-remove", "list-remove"},
    {"lock", "object-locked"},
    {"lock-open", "object-unlocked"},
    {"map-satellite", "map-globe"},
    {"media-playback-start", "media-playback-start"},
    {"menu-close~clear", "window-close"},
    {"menu~clear", "application-menu"},
    {"motion-search", "edit-find"},
    {"next-event", "media-skip-forward"},
    {"other", "applications-other"},
    {"preferences-desktop-peripherals", "preferences-desktop-peripherals"},
    {"preferences-other", "preferences-other"},
    {"previous-event", "media-skip-backward"},
    {"question", "dialog-question"},
    {"scanner", "scanner"},
    {"search~clear", "edit-find"},
    {"shape-search", "draw-polygon"},
    {"shop", nullptr},
    {"show-big-thumbnails", "view-preview"},
    {"show-small-thumbnails", "view-list-details"},
    {"show-thumbnails", "view-list-icons"},
    {"show-thumbnails-with-lines", "view-list-tree"},
    {"signature-nok", "security-low"},
    {"signature-ok", "security-high"},
    {"signature-unknown", "security-medium"},
    {"site", "preferences-system-network-server"},
    {"speaker", "audio-volume-high"},
    {"styled-application-exit", "application-exit"},
    {"styled-audio-microphone", "audio-input-microphone"},
    {"styled-computer", "preferences-system-network-server"},
    {"styled-media-playback-pause", "media-playback-pause"},
    {"styled-media-playback-start", "media-playback-start"},
    {"styled-media-playback-stop", "media-playback-stop"},
    {"styled-media-seek-backward", "media-seek-backward"},
    {"styled-media-seek-forward", "media-seek-forward"},
    {"styled-next-image", "go-next"},
    {"styled-preferences-other", "preferences-system"},
    {"styled-previous-image", "go-previous"},
    {"styled-return", "go-previous"},
    {"styled-show-control-bar", "input-tvremote"},
    {"styled-show-streams-list", "view-list-details"},
    {"styled-view-fullscreen", "view-fullscreen"},
    {"styled-view-restore", "view-restore"},
    {"townhall", nullptr},
    {"video-display", "video-display"},
    {"video-x-generic", "video-x-generic"},
    {"video_transfo_crop_left", "align-horizontal-left"},
    {"video_transfo_crop_right", "align-horizontal-right"},
    {"video_transfo_fish_pano", nullptr},
    {"video_transfo_fish_ptz", "transform-move"},
    {"video_transfo_fish_quad_view", "view-grid"},
    {"video_transfo_fish_view_1", nullptr},
    {"video_transfo_fish_view_2", nullptr},
    {"video_transfo_fish_view_3", nullptr},
    {"video_transfo_fish_view_4", nullptr},
    {"video_transfo_none", nullptr},
    {"view-fullscreen", "view-fullscreen"},
    {"view-refresh", "view-refresh"},
    {"volume-max~clear", "audio-volume-high"},
    {"volume-off~clear", "audio-volume-muted"},
    {"window-close", "window-close"},
    {"zoom-fit-best", "zoom-fit-best"},
    {"zoom-in", "zoom-in"},
    {"zoom-original", "zoom-original"},
    {"zoom-out", "zoom-out"},
};

// The freedesktop name drawn for an icon name of the program; null for a name
// without a row or without a pictogram.
inline const char *freedesktopName(const QString &name)
{
    const QByteArray key = name.toLatin1();
    const auto *end = std::end(kPictograms);
    const auto *row = std::lower_bound(std::begin(kPictograms), end, key, [](const Pictogram &p, const QByteArray &k) {
        return std::strcmp(p.name, k.constData()) < 0;
    });
    if (row == end || key != row->name)
        return nullptr;
    return row->freedesktopName;
}

} // namespace TvIcons
