#pragma once
// Sort and filter proxy over the media tree that admits rows by kind through
// a mask fixed at construction, then applies the search text, and gives
// stream and program rows their theme icon.

#include "gui/widgets/QDynamicSearchProxyModel.h"

class QDeviceSortFilterProxyModel : public QDynamicSearchProxyModel
{
public:
    // Bits of the kind mask.
    static constexpr int KindMosaic = 0x0001;
    static constexpr int KindServer = 0x0002;
    static constexpr int KindCamera = 0x0004;
    static constexpr int KindVideoEncoder = 0x0008;
    static constexpr int KindStreamCapture = 0x0010;
    static constexpr int KindGenericStream = 0x0020;
    static constexpr int KindVideoAudioStream = 0x0040;
    static constexpr int KindText = 0x0080;
    static constexpr int KindCycle = 0x0100;
    static constexpr int KindWindowGroup = 0x0200;
    static constexpr int KindMapImage = 0x0400;
    static constexpr int KindJoystick = 0x0800;
    static constexpr int KindIoStream = 0x1000;
    static constexpr int KindSpeaker = 0x2000;
    static constexpr int KindProgram = 0x4000;

    QDeviceSortFilterProxyModel(int kindMask, QObject *parent = nullptr);
    ~QDeviceSortFilterProxyModel() override;

    int kindMask() const { return m_kindMask; }
    // Keeps only the mosaics holding a stream of that device; 0 lifts the restriction.
    void setDeviceFilter(int deviceId);
    int deviceFilter() const { return m_deviceFilter; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    const int m_kindMask;
    int m_deviceFilter = 0;
};
