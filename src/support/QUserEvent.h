#pragma once
// Base of the program's own events, posted between threads. The type numbers
// are fixed and never taken from Qt's registry, so that every receiver can
// switch on them; each fits QEvent's 16-bit type field.

#include <QEvent>

class QUserEvent : public QEvent
{
public:
    enum TypeNumber {
        DownloadRecordingExport = 1100,
        Preferences = 1101,
        PurgeLog = 1102,
        ServerRecordingStreamData = 1120,
        ServerSyncProgress = 1122,
        ServerDataFrame = 1123,
        ServerPlateFrame = 1124,
        StreamRestart = 1200,
        StreamPlay = 1201,
        StreamOverview = 1202,
        StreamStartupFullscreen = 1203,
        StreamLinesComputed = 1204,
        StreamMovePTZContinuous = 1205,
        StreamMovePTZRel = 1206,
        StreamMovePTZPoint = 1207,
        StreamMovePTZArea = 1208,
        StreamUpdateContentInfos = 1209,
        StreamCheckSignature = 1210,
        StreamUpdateSignatureState = 1211,
        StreamUpdateFisheyePTZ = 1212,
        StreamIOPortActivate = 1213,
        StreamIOPortDeactivate = 1214,
        StreamPTZPreset = 1215,
        DatabasePreferences = 1300,
        DatabaseDataLoad = 1301,
        CommandServiceRestart = 1400,
        KorvidTLSEndSession = 1401,
        KorvidTLSProcessPendingScreenCast = 1402,
        KorvidTLSVideoBackupCreate = 1403,
        KorvidTLSVideoBackupBuilt = 1404,
        GuiSysTrayMessage = 1500,
        AudioFrame = 1600,
        AudioSample = 1601,
        AudioEnd = 1602,
        AudioInputInit = 1603,
        AudioInputStart = 1604,
        AudioInputStop = 1605,
        AudioPreset = 1606,
        Joystick = 1700,
        CustomIdentifierCall = 1800,
        DeviceAction = 1801,
        SearchEventProgress = 1900,
        SearchEventRestart = 1901,
        SearchEventList = 1902,
        SearchEventLive = 1903,
    };

    explicit QUserEvent(int type) : QEvent(static_cast<QEvent::Type>(type)) {}
    // Only the concrete events are made.
    ~QUserEvent() override = 0;
};
