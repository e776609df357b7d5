#pragma once
// What a cell's controller asks of the grid controller that owns it: the
// number of that grid. The grid controller lives in a higher library and
// implements this itself.

class IMediaGridIndex
{
public:
    virtual ~IMediaGridIndex() = default;
    // 0 main window, 1 search-panel player, -1 mosaic preview, 10 and up
    // detached windows.
    virtual int getGridIndex() const = 0;
};
