#pragma once
// What the stream control bar asks of the search panel's controller, which
// lives in a higher library and implements this itself (reached through
// QApplicationGUIControllers::getSearchPanelServices). GUI thread only.

#include <QSharedPointer>

class NamedStreamDevice;
class NamedStreamDeviceList;

class ISearchPanelServices
{
public:
    virtual ~ISearchPanelServices() = default;

    // The panel's new-bookmark buttons.
    virtual void setBookmarkButtonsEnabled(bool enabled) = 0;
    // The filters' choices follow the displayed streams; 'selected' may be null.
    virtual void updateFilterChoices(const QSharedPointer<NamedStreamDeviceList> &streams,
                                     const QSharedPointer<NamedStreamDevice> &selected) = 0;
};
