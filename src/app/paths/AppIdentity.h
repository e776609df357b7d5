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
} // namespace AppIdentity
