#pragma once
// How the devices page calls its controller back: the page informs it of the
// form type of every form it shows and of every reset of its fields.

class QConfigDevicesHandler
{
public:
    virtual ~QConfigDevicesHandler() = default;

    // The form type of the form being shown.
    virtual void addDeviceTypeChosen(int formType) = 0;
    // The page has just reset the fields of its forms.
    virtual void resetFormCache() = 0;
};
