<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>TsHelper</name>
    <message>
        <source>Remote id</source>
        <translation>Identifiant distant</translation>
    </message>
    <message>
        <source>Device id</source>
        <translation>Identifiant du périphérique</translation>
    </message>
    <message>
        <source>Remote stream id</source>
        <translation>Identifiant du flux distant</translation>
    </message>
    <message>
        <source>Remote origin stream id</source>
        <translation>Identifiant du flux d&apos;origine</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Date de début</translation>
    </message>
    <message>
        <source>End date</source>
        <translation>Date de fin</translation>
    </message>
    <message>
        <source>Type event</source>
        <translation>Type d&apos;événement</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Données</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source; origine</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>yyyy/MM/dd hh:mm:ss</source>
        <translation>dd/MM/yyyy hh&apos;h&apos;mm:ss</translation>
    </message>
</context>
</TS>
