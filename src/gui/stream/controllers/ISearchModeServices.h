#pragma once
// The search mode as the stream cells read it. The search mode manager lives
// in a higher library and implements this itself (reached through
// QApplicationGUIManagers::getSearchModeServices). Acquisition threads read
// the mode for every key frame: an implementation keeps it in an atomic.

class ISearchModeServices
{
public:
    // The modes of the search panel.
    static constexpr int ModeNone = 0;
    static constexpr int ModeArea = 1;
    static constexpr int ModeDoubtRemoval = 2;
    static constexpr int ModeCashRegister = 3;
    static constexpr int ModePlateReading = 4;
    static constexpr int ModeExternalEvents = 5;
    static constexpr int ModeShapeSearch = 6;
    static constexpr int ModeHeatMap = 7;
    static constexpr int ModeBookmarks = 8;

    virtual ~ISearchModeServices() = default;

    // Any thread.
    virtual int getSearchMode() const = 0;
    bool isHeatMapMode() const { return getSearchMode() == ModeHeatMap; }
    bool isCashRegisterMode() const { return getSearchMode() == ModeCashRegister; }
};
