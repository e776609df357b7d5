<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>KorvidTLSController</name>
    <message numerus="yes">
        <source>Starting FTP transfer for %0 (%n files)</source>
        <translation>
            <numerusform>Starting FTP transfer for %0 (%n file)</numerusform>
            <numerusform>Starting FTP transfer for %0 (%n files)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Number of files remaining: %n files</source>
        <translation>
            <numerusform>Number of files remaining: %n file</numerusform>
            <numerusform>Number of files remaining: %n files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QConfigDevicesController</name>
    <message numerus="yes">
        <source>%n frame(s) per %1</source>
        <translation>
            <numerusform>%n frame per %1</numerusform>
            <numerusform>%n frames per %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QConfigMosaicsController</name>
    <message numerus="yes">
        <source>%n stream(s) mosaic (%1)</source>
        <translation>
            <numerusform>%n stream mosaic (%1)</numerusform>
            <numerusform>%n streams mosaic (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stream(s) mosaic</source>
        <translation>
            <numerusform>%n stream mosaic</numerusform>
            <numerusform>%n streams mosaic</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QSearchEventListViewProxyModel</name>
    <message numerus="yes">
        <source>Duration: %n seconds</source>
        <translation>
            <numerusform>Duration: %n second</numerusform>
            <numerusform>Duration: %n seconds</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QSearchEventManager</name>
    <message numerus="yes">
        <source>%n events (%1% - %2 =&gt; %3)</source>
        <translation>
            <numerusform>%n event (%1% - %2 =&gt; %3)</numerusform>
            <numerusform>%n events (%1% - %2 =&gt; %3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events</source>
        <translation>
            <numerusform>%n event</numerusform>
            <numerusform>%n events</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events from %1 to %2</source>
        <translation>
            <numerusform>%n event from %1 to %2</numerusform>
            <numerusform>%n events from %1 to %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QSearchPanelView</name>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n second</numerusform>
            <numerusform>%n seconds</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events</source>
        <translation>
            <numerusform>%n event</numerusform>
            <numerusform>%n events</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Area set with %n block(s)</source>
        <translation>
            <numerusform>Area set with %n block</numerusform>
            <numerusform>Area set with %n blocks</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QSearchPanelViewController</name>
    <message numerus="yes">
        <source>	EUR  %0  (%1 product(s))
</source>
        <translation>
            <numerusform>	EUR  %0  (%1 product)
</numerusform>
            <numerusform>	EUR  %0  (%1 products)
</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QStreamCtrlViewController</name>
    <message numerus="yes">
        <source>%n image(s) saved.</source>
        <translation>
            <numerusform>%n image saved.</numerusform>
            <numerusform>%n images saved.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QWindowMainController</name>
    <message numerus="yes">
        <source>The session will be automatically aborted in %n seconds.</source>
        <translation>
            <numerusform>The session will be automatically aborted in %n second.</numerusform>
            <numerusform>The session will be automatically aborted in %n seconds.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TaskThread</name>
    <message numerus="yes">
        <source>Starting video compression for %0 (%n files)</source>
        <translation>
            <numerusform>Starting video compression for %0 (%n file)</numerusform>
            <numerusform>Starting video compression for %0 (%n files)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TsHelper</name>
    <message numerus="yes">
        <source>byte(s)</source>
        <translation>
            <numerusform>byte</numerusform>
            <numerusform>bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n seconds ago, %1</source>
        <translation>
            <numerusform>%n second ago, %1</numerusform>
            <numerusform>%n seconds ago, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes ago, %1</source>
        <translation>
            <numerusform>%n minute ago, %1</numerusform>
            <numerusform>%n minutes ago, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours ago, %1</source>
        <translation>
            <numerusform>%n hour ago, %1</numerusform>
            <numerusform>%n hours ago, %1</numerusform>
        </translation>
    </message>
</context>
</TS>
