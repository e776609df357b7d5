#pragma once
// Who the program says it is: to Qt (settings, the single-instance lock), to
// the user-session server (the application key) and in its own texts.

namespace AppIdentity
{
inline constexpr const char ApplicationName[] = "Talvenor Viewer";
inline constexpr const char ApplicationVersion[] = "4.4.1";
inline constexpr const char OrganizationName[] = "Talvenor";
inline constexpr const char ApplicationIdentifier[] = "Talvenor-viewer";
inline constexpr const char OrganizationDomain[] = "talvenor.example";
// Sent by the user-session client.
inline constexpr const char ApplicationKey[] = "viewer.talvenor.example";
// The maker's rights line of the about box.
inline constexpr const char RightsNotice[] = "Copyright \u00A9 Talvenor. All rights reserved.";
// Hosts of the map credits' links: the map service provider and the map data project.
inline constexpr const char MapProviderHost[] = "www.mapbox.com";
inline constexpr const char MapDataHost[] = "www.openstreetmap.org";
// The maker's address search service of the map selection (switched off).
inline constexpr const char GeocodingHost[] = "maps.talvenor.example";
} // namespace AppIdentity
