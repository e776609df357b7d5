// Bookmarks: the dialog's lists, the registration and the categories.
#include "gui/stream/controllers/QStreamCtrlViewController.h"

void QStreamCtrlViewController::updateBookMarkDialog(const QSharedPointer<NamedStreamDeviceList> &streams,
                                                     const QSharedPointer<NamedStreamDevice> &preselected)
{
    Q_UNUSED(streams);
    Q_UNUSED(preselected);
}

void QStreamCtrlViewController::bookMarkNewTypeButtonClicked()
{
    qWarning("[QStreamCtrlViewController:bookMarkNewTypeButtonClicked] Bookmark categories are not built yet");
}

void QStreamCtrlViewController::bookMarkDeleteTypeButtonClicked()
{
    qWarning("[QStreamCtrlViewController:bookMarkDeleteTypeButtonClicked] Bookmark categories are not built yet");
}

void QStreamCtrlViewController::bookMarkDialogAccepted()
{
    qWarning("[QStreamCtrlViewController:bookMarkDialogAccepted] Bookmarks are not built yet");
}
