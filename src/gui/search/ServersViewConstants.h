#pragma once
// Numbers of the servers view controller and its export operations, shared
// with their tests.

namespace ServersViewConstants
{
// The quiet refresh of the current server's exports while the view shows.
constexpr int RefreshIntervalMs = 1000;
// A quiet refresh gives up on a server silent this long: it has no box to be
// cancelled from, and holds the window's input while it waits.
constexpr int RefreshLimitMs = 5000;

// Bits of the controller's record of what the models hold.
constexpr unsigned RetrievedExports = 0x1;
constexpr unsigned RetrievedEventsLog = 0x4;

// Main tabs of the servers view.
constexpr int TabExports = 0;
constexpr int TabEventsLog = 1;

// Button sets of the exports lists (flags of QExportsListView::setActions).
constexpr int ServerInitialActions = 0x3D0;
constexpr int LocalInitialEnabledActions = 0x80;
constexpr int LocalInitialDisabledActions = 0x740;
constexpr int LocalNoneSelected = 0x340;
constexpr int LocalOneSelected = 0x7C0;
constexpr int ServerNoneSelectedShown = 0x310;
constexpr int ServerNoneSelectedHidden = 0x4C0;

// Row flags of the export, stream and events-log rows: selectable,
// drag-enabled, user-checkable, enabled.
constexpr int RowFlags = 0x35;

// Kind mask of the servers list's proxy.
constexpr int ServerKindMask = 0x2;

// The create-export page starts with this range, ending now.
constexpr int DefaultExportRangeSeconds = 1800;
// Exports longer than this ask before they are made.
constexpr int LongExportSeconds = 1800;

// Progress range of the retrieval and of the server operations.
constexpr int RetrievalProgressMaximum = 100;
constexpr int OperationProgressMaximum = 10;

// Size of the overview picture shown on hovering a recorded stream.
constexpr int OverviewWidth = 160;
constexpr int OverviewHeight = 120;

// The events-log range's end covers its whole last second.
constexpr int LastMicrosecond = 999999;

// Server properties read by the export creation.
constexpr const char ExportsApiVersionKey[] = "device.global.api.exports.version";
constexpr const char ExportSecurityLevelKey[] = "device.export.security.level";
constexpr int SecuredExportsApiVersion = 3;
constexpr const char AdvancedOptionsVisibleKey[] = "settings.gui.exportationcreationsoptions.advancedoptions.visible";

// Database instance names of the operations.
constexpr const char DatabaseExportDownload[] = "export_download";
constexpr const char DatabaseExportRenameRemote[] = "export_renameremote";
constexpr const char DatabaseExportRenameLocal[] = "export_renamelocale";
constexpr const char DatabaseExportDelete[] = "export_deleteexport";

// The package of exports with the program.
constexpr const char PackageNamePattern[] = "EXPORT_%0";
constexpr const char PackageTimeFormat[] = "yyyy-MM-dd_hh'h'mm'm'ss's'";
constexpr const char PackageApplicationFolder[] = "application";
constexpr const char PackageDataFolder[] = "data";
constexpr const char PackageLauncherName[] = "Talvenor-viewer.desktop";
constexpr const char PackageExecutableName[] = "talvenor-viewer";
constexpr const char PackageIconName[] = "Talvenor-viewer.png";
} // namespace ServersViewConstants
