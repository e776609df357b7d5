<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv">
<context>
    <name>ApplicationController</name>
    <message>
        <source>Unable to get device informations (%0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to get device informations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save device informations to the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error for processing picture</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>All</source>
        <translation>Alla</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Servrar</translation>
    </message>
    <message>
        <source>Mosaics</source>
        <translation>Mosaiker</translation>
    </message>
    <message>
        <source>Cycles</source>
        <translation>Cykler</translation>
    </message>
    <message>
        <source>Multi-views</source>
        <translation>Multivyer</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Kartor</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Enheter</translation>
    </message>
    <message>
        <source>Other sources</source>
        <translation>Andra källor</translation>
    </message>
    <message>
        <source>Cannot initialize a user directory.</source>
        <translation>Det går inte att initiera en användarmapp.</translation>
    </message>
    <message>
        <source>Cannot create overview directory.</source>
        <translation>Det går inte att skapa översiktsmappen.</translation>
    </message>
    <message>
        <source>Cannot initialize modules.</source>
        <translation>Det går inte att initiera modulerna.</translation>
    </message>
    <message>
        <source>Application is already running</source>
        <translation>Programmet körs redan</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Den här datorn</translation>
    </message>
</context>
<context>
    <name>QEventsLogProxyModel</name>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(system)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User #%0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream #%0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QMediaActionsView</name>
    <message>
        <source>Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on the microphone to speak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio presets:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPasswordDialog</name>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the password to unlock the application:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entered password is not valid!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QRecordingExportProxyModel</name>
    <message>
        <source>%m/%d/%Y %H:%M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%Hh%Mm%Ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading (%0%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for extraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extracting (%0%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extracted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extraction error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0/%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QRecordingStreamDataProxyModel</name>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QSignatureIcon</name>
    <message>
        <source>The file authenticity has not been verified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file authenticity has been verified and validated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file authenticity has not been validated.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QStreamCtrlActionsView</name>
    <message>
        <source>PTZ
Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Presets:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guard tour:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Control key to control PTZ with mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Digital
Zoom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QStreamCtrlImageCtrlBar</name>
    <message>
        <source>Video transformations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video transformation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to select motion search type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New book mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclude from time bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowest quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video extraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> From </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> To </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QStreamCtrlMediaView</name>
    <message>
        <source>Door control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output port control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaker control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program control</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QStreamCtrlView</name>
    <message>
        <source>1s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go backward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play the stream(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop the playing stream(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dddd MMMM d yyyy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause the playing stream(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable volume</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QStreamLicensePlateView</name>
    <message>
        <source>Use left or right click to add or remove areas from the search</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QStreamView</name>
    <message>
        <source>%0: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QUserLoginDialog</name>
    <message>
        <source>User session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guest session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QUserLoginDialogController</name>
    <message>
        <source>Enter your login.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open the user session.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QWindowMain</name>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TsHelper</name>
    <message>
        <source>Error dialog</source>
        <translation>Feldialog</translation>
    </message>
    <message>
        <source>No
Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to connect to the stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host is unreachable (timeout)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unauthorized access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forbidden access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to demux data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mal-formed data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to decode the stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No codec found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error for decoding the stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search by area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doubt removal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash register event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate reading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Externals events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shape search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heat map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Book marks search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raiding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Static object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line crossing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area crossing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>License plate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port activating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port deactivating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port activating (virtual)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port deactivating (virtual)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video tampering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global scene change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shock detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIR motion detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Book mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defocus detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fog detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>People gathering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parking detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing object detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fire detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature pre-alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face recognition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change of seller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening of cash drawer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New ticket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancellation of a line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Movement of cash drawer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correction of payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cashdrawer closure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancellation of a ticket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advance on account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receipt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancellation (line)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cashdrawer movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancellation (ticket)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server stop (unexpected)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live stream play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-recorded stream play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export creation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program triggering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device creating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device changing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device deleting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User creating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User changing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User deleting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program creating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program changing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program deleting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View mosaic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View multiscreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View cycle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View views screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identifier call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream shot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Personal(s) Computer(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mosaic(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video device(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cycle(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiscreen(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other(s) source(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joystick(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Car</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Utility vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bicyle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Truck</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motorbike</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Person</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pink</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream #%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mosaic #%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cycle #%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiscreen #%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map #%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program #%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Millisecond</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>millisecond</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 second ago, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 seconds ago, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 minute ago, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 minutes ago, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 hour ago, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 hours ago, %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QAboutDialog</name>
    <message>
        <source>Copyright © Talvenor. This program is free software under the GNU General Public License, version 3 or later.</source>
        <translation>Copyright © Talvenor. Detta program är fri programvara under GNU General Public License, version 3 eller senare.</translation>
    </message>
</context>
</TS>
