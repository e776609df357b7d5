#pragma once
// Who the program says it is: to Qt (settings, the single-instance lock), to
// the user-session server (the application key) and in its own texts.

#include <QtGlobal>

namespace AppIdentity
{
inline constexpr const char ApplicationName[] = "Talvenor Viewer";
inline constexpr const char ApplicationVersion[] = "4.4.1";
inline constexpr const char OrganizationName[] = "Talvenor";
inline constexpr const char ApplicationIdentifier[] = "Talvenor-viewer";
inline constexpr const char OrganizationDomain[] = "talvenor.example";
// Sent by the user-session client.
inline constexpr const char ApplicationKey[] = "viewer.talvenor.example";
// The rights line of the about box (the catalogues translate it in the about box's context).
inline constexpr const char RightsNotice[] = QT_TRANSLATE_NOOP(
    "QAboutDialog", "Copyright \u00A9 Talvenor. This program is free software under the GNU General Public License, "
                    "version 3 or later.");
// The application id of the installed launcher, icons and AppStream file (reverse DNS of the organisation domain).
inline constexpr const char DesktopId[] = "example.talvenor.viewer";
// Hosts of the map credits' links: the map service provider and the map data project.
inline constexpr const char MapProviderHost[] = "www.mapbox.com";
inline constexpr const char MapDataHost[] = "www.openstreetmap.org";
// The maker's address search service of the map selection (switched off).
inline constexpr const char GeocodingHost[] = "maps.talvenor.example";
} // namespace AppIdentity
