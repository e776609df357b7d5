<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AccessFailureReason</name>
    <message>
        <source>the host name could not be resolved</source>
        <translation>Der Hostname konnte nicht aufgelöst werden</translation>
    </message>
    <message>
        <source>the secure connection (TLS) could not be established</source>
        <translation>Die sichere Verbindung (TLS) konnte nicht hergestellt werden</translation>
    </message>
    <message>
        <source>the server&apos;s certificate could not be verified</source>
        <translation>Das Zertifikat des Servers konnte nicht geprüft werden</translation>
    </message>
    <message>
        <source>the request could not be sent to the server</source>
        <translation>Die Anfrage konnte nicht an den Server gesendet werden</translation>
    </message>
    <message>
        <source>the connection was lost while receiving the answer</source>
        <translation>Die Verbindung wurde beim Empfang der Antwort unterbrochen</translation>
    </message>
    <message>
        <source>the server closed the connection without answering</source>
        <translation>Der Server hat die Verbindung ohne Antwort geschlossen</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not understood</source>
        <translation>Die Antwort des Servers konnte nicht ausgewertet werden</translation>
    </message>
    <message>
        <source>network error (code %0)</source>
        <translation>Netzwerkfehler (Code %0)</translation>
    </message>
    <message>
        <source>the server refused the connection or cannot be reached</source>
        <translation>Der Server hat die Verbindung abgelehnt oder ist nicht erreichbar</translation>
    </message>
    <message>
        <source>the connection was refused: nothing listens on that port</source>
        <translation>Die Verbindung wurde abgelehnt: An diesem Port lauscht kein Dienst</translation>
    </message>
    <message>
        <source>the address cannot be reached on the network</source>
        <translation>Die Adresse ist im Netzwerk nicht erreichbar</translation>
    </message>
</context>
<context>
    <name>AnalyticsSearchWorker</name>
    <message>
        <source>The date range must be valid.</source>
        <translation>Der Datumsbereich muss gültig sein.</translation>
    </message>
</context>
<context>
    <name>ApplicationController</name>
    <message>
        <source>Unable to get device informations (%0)</source>
        <translation>Die Geräteinformationen konnten nicht abgerufen werden (%0)</translation>
    </message>
    <message>
        <source>Unable to get device informations</source>
        <translation>Die Geräteinformationen konnten nicht abgerufen werden</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Die Datenbank kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Cannot save device informations to the database.</source>
        <translation>Die Geräteinformationen können nicht in der Datenbank gespeichert werden.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Die Datenbank kann nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Error for processing picture</source>
        <translation>Fehler bei der Bildverarbeitung</translation>
    </message>
    <message>
        <source>File cannot be deleted: %s</source>
        <translation>Die Datei kann nicht gelöscht werden: %s</translation>
    </message>
    <message>
        <source>Cannot find overviews directory: %s</source>
        <translation>Der Ordner für Übersichtsbilder wurde nicht gefunden: %s</translation>
    </message>
    <message>
        <source>Unable to create the directory: %s</source>
        <translation>Der Ordner konnte nicht erstellt werden: %s</translation>
    </message>
    <message>
        <source>Unable to create the file: %s</source>
        <translation>Die Datei konnte nicht erstellt werden: %s</translation>
    </message>
    <message>
        <source>Unable to write the file: %s</source>
        <translation>Die Datei konnte nicht geschrieben werden: %s</translation>
    </message>
    <message>
        <source>File does not exist: %s</source>
        <translation>Die Datei existiert nicht: %s</translation>
    </message>
    <message>
        <source>Unable to open the file: %s</source>
        <translation>Die Datei konnte nicht geöffnet werden: %s</translation>
    </message>
</context>
<context>
    <name>CashEventSearchWorker</name>
    <message>
        <source>The date range must be valid.</source>
        <translation>Der Datumsbereich muss gültig sein.</translation>
    </message>
</context>
<context>
    <name>ChangeDatabaseAdminPasswordWorker</name>
    <message>
        <source>Cannot update database password.</source>
        <translation>Das Datenbankpasswort kann nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Die Datenbank kann nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>CommandServiceThread</name>
    <message>
        <source>Command service started on port %0</source>
        <translation>Befehlsdienst auf Port %0 gestartet</translation>
    </message>
    <message>
        <source>The command service could not start on port %0: another program, such as the viewer of another user of this computer, may be using it. Choose another port in Preferences, General, Service.</source>
        <translation>Der Befehlsdienst konnte nicht auf Port %0 gestartet werden: Möglicherweise verwendet ihn ein anderes Programm, etwa eine zweite Instanz dieses Programms bei einem anderen Benutzer dieses Computers. Wählen Sie unter Einstellungen, Allgemein, Dienst einen anderen Port.</translation>
    </message>
</context>
<context>
    <name>DatabaseAdminWorker</name>
    <message>
        <source>TLS is set for the log database without a CA file (settings.database.tls.cafile). Give the file of the authority that signed the database server&apos;s certificate; it must hold that authority only, as the server&apos;s name is not checked. A server that offers no TLS is refused only after the login, as the database driver cannot ask for TLS before it.</source>
        <translation>TLS ist für die Protokolldatenbank ohne CA-Datei eingestellt (settings.database.tls.cafile). Geben Sie die Datei der Zertifizierungsstelle an, die das Zertifikat des Datenbankservers signiert hat; sie darf nur diese Zertifizierungsstelle enthalten, da der Name des Servers nicht geprüft wird. Ein Server, der kein TLS anbietet, wird erst nach der Anmeldung abgewiesen, da der Datenbanktreiber TLS nicht vorher anfordern kann.</translation>
    </message>
    <message>
        <source>The database server did not encrypt the connection although TLS is set: the connection was closed.</source>
        <translation>Der Datenbankserver hat die Verbindung nicht verschlüsselt, obwohl TLS eingestellt ist: Die Verbindung wurde geschlossen.</translation>
    </message>
</context>
<context>
    <name>DownloadOverviewWorker</name>
    <message>
        <source>Unable to get the stream</source>
        <translation>Der Stream konnte nicht abgerufen werden</translation>
    </message>
    <message>
        <source>Error to download the file. Check the server connection.</source>
        <translation>Fehler beim Herunterladen der Datei. Prüfen Sie die Verbindung zum Server.</translation>
    </message>
</context>
<context>
    <name>IOPortControlWorker</name>
    <message>
        <source>Cannot activate this port.</source>
        <translation>Dieser Port kann nicht aktiviert werden.</translation>
    </message>
    <message>
        <source>Cannot deactivate this port.</source>
        <translation>Dieser Port kann nicht deaktiviert werden.</translation>
    </message>
</context>
<context>
    <name>JoystickDeviceDiscoveryWorker</name>
    <message>
        <source>Unable to retrieve joysticks</source>
        <translation>Die Joysticks konnten nicht abgerufen werden</translation>
    </message>
</context>
<context>
    <name>KorvidTLSController</name>
    <message>
        <source>FTP transfer successfully completed</source>
        <translation>FTP-Übertragung erfolgreich abgeschlossen</translation>
    </message>
    <message>
        <source>FTP transfer failed</source>
        <translation>FTP-Übertragung fehlgeschlagen</translation>
    </message>
    <message numerus="yes">
        <source>Starting FTP transfer for %0 (%n files)</source>
        <translation>
            <numerusform>FTP-Übertragung für %0 wird gestartet (%n Datei)</numerusform>
            <numerusform>FTP-Übertragung für %0 wird gestartet (%n Dateien)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Number of files remaining: %n files</source>
        <translation>
            <numerusform>Verbleibende Dateien: %n</numerusform>
            <numerusform>Verbleibende Dateien: %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LoadDatabaseAdminPasswordWorker</name>
    <message>
        <source>Cannot get database password.</source>
        <translation>Das Datenbankpasswort kann nicht abgerufen werden.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Die Datenbank kann nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>LoadDatabaseNamesWorker</name>
    <message>
        <source>Cannot get database list.</source>
        <translation>Die Datenbankliste kann nicht abgerufen werden.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Die Datenbank kann nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>LoadDatabaseVersionWorker</name>
    <message>
        <source>Cannot get database version.</source>
        <translation>Die Datenbankversion kann nicht abgerufen werden.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Die Datenbank kann nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>LoadDevicesAndMosaicsWorker</name>
    <message>
        <source>Cannot open the database.</source>
        <translation>Die Datenbank kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Cannot get device list.</source>
        <translation>Die Geräteliste kann nicht abgerufen werden.</translation>
    </message>
    <message>
        <source>Cannot get stream device list.</source>
        <translation>Die Streamliste kann nicht abgerufen werden.</translation>
    </message>
    <message>
        <source>Cannot get mosaic list.</source>
        <translation>Die Mosaikliste kann nicht abgerufen werden.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Mosaics</source>
        <translation>Mosaiken</translation>
    </message>
    <message>
        <source>Cycles</source>
        <translation>Zyklen</translation>
    </message>
    <message>
        <source>Multi-views</source>
        <translation>Fenstergruppen</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>Other sources</source>
        <translation>Andere Quellen</translation>
    </message>
    <message>
        <source>Cannot initialize a user directory.</source>
        <translation>Ein Benutzerordner kann nicht initialisiert werden.</translation>
    </message>
    <message>
        <source>Cannot create overview directory.</source>
        <translation>Der Ordner für Übersichtsbilder kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Cannot initialize modules.</source>
        <translation>Die Module können nicht initialisiert werden.</translation>
    </message>
    <message>
        <source>Application is already running</source>
        <translation>Die Anwendung wird bereits ausgeführt</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Dieser Computer</translation>
    </message>
    <message>
        <source>Cannot initialize a user directory: %0 is not a folder.</source>
        <translation>Ein Benutzerordner kann nicht initialisiert werden: %0 ist kein Ordner.</translation>
    </message>
</context>
<context>
    <name>QAboutDialog</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>About FFmpeg</source>
        <translation>Über FFmpeg</translation>
    </message>
    <message>
        <source>This software uses code of &lt;a href=&quot;%1&quot;&gt;FFmpeg&lt;/a&gt; licensed under the &lt;a href=&quot;%2&quot;&gt;%3&lt;/a&gt; and its source can be downloaded &lt;a href=&quot;%4&quot;&gt;here&lt;/a&gt;.</source>
        <translation>Diese Software verwendet Code von &lt;a href=&quot;%1&quot;&gt;FFmpeg&lt;/a&gt;, lizenziert unter der &lt;a href=&quot;%2&quot;&gt;%3&lt;/a&gt;; der Quellcode kann &lt;a href=&quot;%4&quot;&gt;hier&lt;/a&gt; heruntergeladen werden.</translation>
    </message>
    <message>
        <source>FFmpeg libraries used by this program have been built with the following options:</source>
        <translation>Die von diesem Programm verwendeten FFmpeg-Bibliotheken wurden mit den folgenden Optionen erstellt:</translation>
    </message>
    <message>
        <source>Linux version:</source>
        <translation>Linux-Version:</translation>
    </message>
    <message>
        <source>About libcurl</source>
        <translation>Über libcurl</translation>
    </message>
    <message>
        <source>This software uses code of &lt;a href=&quot;%1&quot;&gt;libcurl&lt;/a&gt; licensed under a &lt;a href=&quot;%2&quot;&gt;MIT/X derivate license&lt;/a&gt; and its source can be downloaded &lt;a href=&quot;%3&quot;&gt;here&lt;/a&gt;.</source>
        <translation>Diese Software verwendet Code von &lt;a href=&quot;%1&quot;&gt;libcurl&lt;/a&gt;, lizenziert unter einer &lt;a href=&quot;%2&quot;&gt;von MIT/X abgeleiteten Lizenz&lt;/a&gt;; der Quellcode kann &lt;a href=&quot;%3&quot;&gt;hier&lt;/a&gt; heruntergeladen werden.</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>Über Qt</translation>
    </message>
    <message>
        <source>Copyright © Talvenor. This program is free software under the GNU General Public License, version 3 or later.</source>
        <translation>Copyright © Talvenor. Dieses Programm ist freie Software unter der GNU General Public License, Version 3 oder später.</translation>
    </message>
    <message>
        <source>This program comes with no warranty. The full text of its licence is in %5.</source>
        <translation>Für dieses Programm besteht keinerlei Gewährleistung. Der vollständige Text seiner Lizenz befindet sich in %5.</translation>
    </message>
    <message>
        <source>%1 is a product of %3: &lt;a href=&quot;%4&quot;&gt;%4&lt;/a&gt;</source>
        <translation>%1 ist ein Produkt von %3: &lt;a href=&quot;%4&quot;&gt;%4&lt;/a&gt;</translation>
    </message>
    <message>
        <source>This product uses open source software allowing commercial use:</source>
        <translation>Dieses Produkt verwendet Open-Source-Software, die eine kommerzielle Nutzung erlaubt:</translation>
    </message>
    <message>
        <source>LGPL version 2.1 or later</source>
        <translation>LGPL Version 2.1 oder später</translation>
    </message>
    <message>
        <source>LGPL version 3 or later</source>
        <translation>LGPL Version 3 oder später</translation>
    </message>
    <message>
        <source>GPL version 2 or later</source>
        <translation>GPL Version 2 oder später</translation>
    </message>
    <message>
        <source>GPL version 3 or later</source>
        <translation>GPL Version 3 oder später</translation>
    </message>
    <message>
        <source>nonfree and unredistributable</source>
        <translation>nicht freien Lizenz, die keine Weitergabe erlaubt</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
</context>
<context>
    <name>QApplicationActions</name>
    <message>
        <source>Sound alerts</source>
        <translation>Tonsignale</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anonym</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Views</source>
        <translation>Ansichten</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Tiny mode</source>
        <translation>Minimodus</translation>
    </message>
    <message>
        <source>Exit tiny mode</source>
        <translation>Minimodus verlassen</translation>
    </message>
    <message>
        <source>Always fit window</source>
        <translation>Immer an Fenster anpassen</translation>
    </message>
    <message>
        <source>Keep aspect ratio</source>
        <translation>Seitenverhältnis beibehalten</translation>
    </message>
    <message>
        <source>Fullscreen on other stream windows</source>
        <translation>Vollbild in den anderen Stream-Fenstern</translation>
    </message>
    <message>
        <source>Stop other stream windows</source>
        <translation>Andere Stream-Fenster stoppen</translation>
    </message>
    <message>
        <source>No search</source>
        <translation>Keine Suche</translation>
    </message>
    <message>
        <source>Doubt removal</source>
        <translation>Alarmverifizierung</translation>
    </message>
    <message>
        <source>Search by area</source>
        <translation>Bereichssuche</translation>
    </message>
    <message>
        <source>Line crossing</source>
        <translation>Linienüberschreitung</translation>
    </message>
    <message>
        <source>Externals events</source>
        <translation>Externe Ereignisse</translation>
    </message>
    <message>
        <source>Heat map</source>
        <translation>Heatmap</translation>
    </message>
    <message>
        <source>License plate reading</source>
        <translation>Kennzeichenerkennung</translation>
    </message>
    <message>
        <source>Shape search</source>
        <translation>Formsuche</translation>
    </message>
    <message>
        <source>Cash register event</source>
        <translation>Kassenereignis</translation>
    </message>
    <message>
        <source>Book marks search</source>
        <translation>Lesezeichensuche</translation>
    </message>
    <message>
        <source>Show motion blocks</source>
        <translation>Bewegungsblöcke anzeigen</translation>
    </message>
    <message>
        <source>Show search panel</source>
        <translation>Suchleiste anzeigen</translation>
    </message>
    <message>
        <source>Highlight motion</source>
        <translation>Bewegung hervorheben</translation>
    </message>
    <message>
        <source>Analyze report</source>
        <translation>Analysebericht</translation>
    </message>
    <message>
        <source>Update search automatically</source>
        <translation>Suche automatisch aktualisieren</translation>
    </message>
</context>
<context>
    <name>QApplicationActionsController</name>
    <message>
        <source>Search in progress</source>
        <translation>Suche läuft</translation>
    </message>
    <message>
        <source>Do you really want to cancel the current search?</source>
        <translation>Möchten Sie die laufende Suche wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Video files (*.avi)</source>
        <translation>Videodateien (*.avi)</translation>
    </message>
    <message>
        <source>Secured file</source>
        <translation>Geschützte Datei</translation>
    </message>
    <message>
        <source>Please enter the security password:</source>
        <translation>Bitte geben Sie das Sicherheitspasswort ein:</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Ungültiges Passwort</translation>
    </message>
    <message>
        <source>You have been disconnected from user session service.</source>
        <translation>Die Verbindung zum Benutzersitzungsdienst wurde getrennt.</translation>
    </message>
    <message>
        <source>You cannot change the configuration until to back connected.</source>
        <translation>Die Konfiguration kann erst geändert werden, wenn die Verbindung wiederhergestellt ist.</translation>
    </message>
</context>
<context>
    <name>QBookMarkDialog</name>
    <message>
        <source>New book mark</source>
        <translation>Neues Lesezeichen</translation>
    </message>
    <message>
        <source>-- Select --</source>
        <translation>-- Auswählen --</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Selection:</source>
        <translation>Auswahl:</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Nachricht:</translation>
    </message>
</context>
<context>
    <name>QCompactCategorizedListView</name>
    <message>
        <source>View category:</source>
        <translation>Ansichtskategorie:</translation>
    </message>
    <message>
        <source>Server(s):</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>There is no server to display or matching the search.</source>
        <translation>Es gibt keinen Server, der angezeigt werden kann oder der Suche entspricht.</translation>
    </message>
    <message>
        <source>List of views:</source>
        <translation>Liste der Ansichten:</translation>
    </message>
    <message>
        <source>Click for changing item size</source>
        <translation>Klicken, um die Elementgröße zu ändern</translation>
    </message>
    <message>
        <source>There is no view to display or matching the search.</source>
        <translation>Es gibt keine Ansicht, die angezeigt werden kann oder der Suche entspricht.</translation>
    </message>
    <message>
        <source>Holding Ctrl key to select multiple items makes possible to create mosaic on the fly.</source>
        <translation>Halten Sie die Strg-Taste gedrückt, um mehrere Elemente auszuwählen und direkt ein Mosaik zu erstellen.</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Deaktivieren</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Auslösen</translation>
    </message>
    <message>
        <source>Tip:</source>
        <translation>Tipp:</translation>
    </message>
    <message>
        <source>List of views for &quot;%0&quot;:</source>
        <translation>Liste der Ansichten für „%0“:</translation>
    </message>
    <message>
        <source>Actions:</source>
        <translation>Aktionen:</translation>
    </message>
</context>
<context>
    <name>QConfigCycles</name>
    <message>
        <source>Cycles configuration</source>
        <translation>Konfiguration der Zyklen</translation>
    </message>
    <message>
        <source>Cycle streams</source>
        <translation>Streams des Zyklus</translation>
    </message>
    <message>
        <source>Delay (in seconds):</source>
        <translation>Anzeigedauer (Sekunden):</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Konfiguration wird gespeichert...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Id:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
</context>
<context>
    <name>QConfigCyclesController</name>
    <message>
        <source>The field name is too long.</source>
        <translation>Der Name ist zu lang.</translation>
    </message>
    <message>
        <source>Cannot add cycle in database.</source>
        <translation>Der Zyklus kann nicht zur Datenbank hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Cannot update cycle in database.</source>
        <translation>Der Zyklus kann in der Datenbank nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Cannot delete cycle from the database.</source>
        <translation>Der Zyklus kann nicht aus der Datenbank gelöscht werden.</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>Das aktuelle Element wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Die Datenbank kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Die Datenbank kann nicht aktualisiert werden.</translation>
    </message>
</context>
<context>
    <name>QConfigDevices</name>
    <message>
        <source>Devices configuration</source>
        <translation>Konfiguration der Geräte</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Konfiguration wird gespeichert...</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Stream</translation>
    </message>
    <message>
        <source>Video encoder</source>
        <translation>Video-Encoder</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Lautsprecher</translation>
    </message>
    <message>
        <source>Joystick</source>
        <translation>Joystick</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Dienst</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Configuration of a device (Type %0)</source>
        <translation>Konfiguration eines Geräts (Typ %0)</translation>
    </message>
    <message>
        <source>Configuration of a service (Type Harnel)</source>
        <translation>Konfiguration eines Dienstes (Typ Harnel)</translation>
    </message>
    <message>
        <source>Importation of devices (Type Server)</source>
        <translation>Import von Geräten (Typ Server)</translation>
    </message>
    <message>
        <source>Importation of programs</source>
        <translation>Import von Programmen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Connection test</source>
        <translation>Verbindungstest</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Downloads device informations</source>
        <translation>Geräteinformationen herunterladen</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
    <message>
        <source>View mosaics</source>
        <translation>Mosaiken anzeigen</translation>
    </message>
    <message>
        <source>Update device informations</source>
        <translation>Geräteinformationen aktualisieren</translation>
    </message>
    <message>
        <source>Add a new stream</source>
        <translation>Neuen Stream hinzufügen</translation>
    </message>
    <message>
        <source>Device properties</source>
        <translation>Geräteeigenschaften</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Product:</source>
        <translation>Produkt:</translation>
    </message>
    <message>
        <source>Id:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Icon:</source>
        <translation>Symbol:</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>Protokoll:</translation>
    </message>
    <message>
        <source>Loopback Address:</source>
        <translation>Loopback-Adresse:</translation>
    </message>
    <message>
        <source>Loopback protocol:</source>
        <translation>Loopback-Protokoll:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Select a joystick</source>
        <translation>Joystick auswählen</translation>
    </message>
    <message>
        <source>Update joystick list</source>
        <translation>Joystick-Liste aktualisieren</translation>
    </message>
    <message>
        <source>Hot keys configuration</source>
        <translation>Konfiguration der Tastenkürzel</translation>
    </message>
    <message>
        <source>Imported devices </source>
        <translation>Importierte Geräte </translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation>Importeinstellungen</translation>
    </message>
    <message>
        <source>Imported devices</source>
        <translation>Importierte Geräte</translation>
    </message>
    <message>
        <source>Hostname:</source>
        <translation>Hostname:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <source>Imported device User:</source>
        <translation>Benutzer der importierten Geräte:</translation>
    </message>
    <message>
        <source>Imported device password:</source>
        <translation>Passwort der importierten Geräte:</translation>
    </message>
    <message>
        <source>Replace existing credentials:</source>
        <translation>Vorhandene Anmeldedaten ersetzen:</translation>
    </message>
    <message>
        <source>Stream type</source>
        <translation>Stream-Typ</translation>
    </message>
    <message>
        <source>Please select the type of stream you want to add:</source>
        <translation>Bitte wählen Sie den Typ des Streams, den Sie hinzufügen möchten:</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>I/O Port</source>
        <translation>E/A-Port</translation>
    </message>
    <message>
        <source>Stream parameters</source>
        <translation>Stream-Parameter</translation>
    </message>
    <message>
        <source>Stream options</source>
        <translation>Stream-Optionen</translation>
    </message>
    <message>
        <source>Streams import</source>
        <translation>Import von Streams</translation>
    </message>
    <message>
        <source>Import server streams now</source>
        <translation>Streams des Servers jetzt importieren</translation>
    </message>
    <message>
        <source>Create a mosaic with all imported streams</source>
        <translation>Mosaik mit allen importierten Streams erstellen</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Standort</translation>
    </message>
    <message>
        <source>Informations</source>
        <translation>Informationen</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Übersichtsbild</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Update reference image</source>
        <translation>Referenzbild aktualisieren</translation>
    </message>
    <message>
        <source>*Unable to get an overview for this device</source>
        <translation>*Für dieses Gerät kann kein Übersichtsbild abgerufen werden</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Kanal:</translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Drehung:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Crop mode:</source>
        <translation>Zuschneidemodus:</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modus:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Standort:</translation>
    </message>
    <message>
        <source>Location:</source>
        <comment>where a fisheye camera is mounted</comment>
        <translation>Montageort:</translation>
    </message>
    <message>
        <source>PTZ:</source>
        <translation>PTZ:</translation>
    </message>
    <message>
        <source>Pan:</source>
        <translation>Schwenken:</translation>
    </message>
    <message>
        <source>Tilt:</source>
        <translation>Neigen:</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>Capacities:</source>
        <translation>Funktionen:</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>Breitengrad:</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>Längengrad:</translation>
    </message>
    <message>
        <source>Add a device</source>
        <translation>Gerät hinzufügen</translation>
    </message>
    <message>
        <source>This form allows you to create a device and configure its streams. If you want to edit a device, please select it in the list on the left.</source>
        <translation>Mit diesem Formular erstellen Sie ein Gerät und konfigurieren seine Streams. Um ein Gerät zu bearbeiten, wählen Sie es bitte in der Liste links aus.</translation>
    </message>
    <message>
        <source>Now, select the type of device you want to add:</source>
        <translation>Wählen Sie nun den Typ des Geräts, das Sie hinzufügen möchten:</translation>
    </message>
    <message>
        <source>Server %0</source>
        <translation>%0-Server</translation>
    </message>
    <message>
        <source>Video encoder (Axis, Hikvision, Dahua...)</source>
        <translation>Video-Encoder (Axis, Hikvision, Dahua...)</translation>
    </message>
    <message>
        <source>Miscellaneous (Stream Capture)</source>
        <translation>Sonstiges (Stream-Erfassung)</translation>
    </message>
    <message>
        <source>Generic stream (HTTP, RTSP)</source>
        <translation>Generischer Stream (HTTP, RTSP)</translation>
    </message>
    <message>
        <source>Speaker (Axis)</source>
        <translation>Lautsprecher (Axis)</translation>
    </message>
    <message>
        <source>Import devices</source>
        <translation>Geräte importieren</translation>
    </message>
    <message>
        <source>This form allows you to import a servers list directly from your online service. You can edit a previous servers list too.</source>
        <translation>Mit diesem Formular importieren Sie eine Serverliste direkt aus Ihrem Onlinedienst. Sie können auch eine frühere Serverliste bearbeiten.</translation>
    </message>
    <message>
        <source>Now, select place from which you want to import devices:</source>
        <translation>Wählen Sie nun, woher Sie Geräte importieren möchten:</translation>
    </message>
    <message>
        <source>Import devices from customer center</source>
        <translation>Geräte aus dem Kundencenter importieren</translation>
    </message>
    <message>
        <source>Update imported devices</source>
        <translation>Importierte Geräte aktualisieren</translation>
    </message>
    <message>
        <source>Camera (Axis, HikVision, IQeye, DLink, Mobotix, Siemens, Sony, Vivotek...)</source>
        <translation>Kamera (Axis, HikVision, IQeye, DLink, Mobotix, Siemens, Sony, Vivotek...)</translation>
    </message>
</context>
<context>
    <name>QConfigDevicesController</name>
    <message>
        <source>Generic stream</source>
        <translation>Generischer Stream</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>Standard product</source>
        <translation>Standardprodukt</translation>
    </message>
    <message>
        <source>Connecting to the server...</source>
        <translation>Verbindung zum Server wird hergestellt...</translation>
    </message>
    <message>
        <source>Connection successful!</source>
        <translation>Verbindung erfolgreich!</translation>
    </message>
    <message>
        <source>The device connection is working.</source>
        <translation>Die Verbindung zum Gerät funktioniert.</translation>
    </message>
    <message>
        <source>The device connection is working passing by loopback (Main url is unreachable).</source>
        <translation>Die Verbindung zum Gerät funktioniert über Loopback (die Hauptadresse ist nicht erreichbar).</translation>
    </message>
    <message>
        <source>Connection error!</source>
        <translation>Verbindungsfehler!</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>HostName</source>
        <translation>Hostname</translation>
    </message>
    <message>
        <source>HostPort</source>
        <translation>Host-Port</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>-- Select --</source>
        <translation>-- Auswählen --</translation>
    </message>
    <message>
        <source>Default icon</source>
        <translation>Standardsymbol</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Konfiguration wird gespeichert...</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Die Datenbank kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Die Datenbank kann nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Cannot add device in database.</source>
        <translation>Das Gerät kann nicht zur Datenbank hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Cannot add stream device in database.</source>
        <translation>Der Stream kann nicht zur Datenbank hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Cannot add mosaic in database.</source>
        <translation>Das Mosaik kann nicht zur Datenbank hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>Das aktuelle Element wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Invalid selected item.</source>
        <translation>Ungültiges ausgewähltes Element.</translation>
    </message>
    <message>
        <source>Cannot delete stream device from the database.</source>
        <translation>Der Stream kann nicht aus der Datenbank gelöscht werden.</translation>
    </message>
    <message>
        <source>Cannot delete device from the database.</source>
        <translation>Das Gerät kann nicht aus der Datenbank gelöscht werden.</translation>
    </message>
    <message>
        <source>Cannot delete device program from the database.</source>
        <translation>Das Programm des Geräts kann nicht aus der Datenbank gelöscht werden.</translation>
    </message>
    <message>
        <source>Importing devices and streams...</source>
        <translation>Geräte und Streams werden importiert...</translation>
    </message>
    <message>
        <source>Cannot save device informations to the database.</source>
        <translation>Die Geräteinformationen können nicht in der Datenbank gespeichert werden.</translation>
    </message>
    <message>
        <source>Cannot save device properties to the database.</source>
        <translation>Die Geräteeigenschaften können nicht in der Datenbank gespeichert werden.</translation>
    </message>
    <message>
        <source>Cannot add stream to the database.</source>
        <translation>Der Stream kann nicht zur Datenbank hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Cannot add program to the database.</source>
        <translation>Das Programm kann nicht zur Datenbank hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Retrieving connected joysticks...</source>
        <translation>Angeschlossene Joysticks werden abgerufen...</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>Cannot update hot keys in database.</source>
        <translation>Die Tastenkürzel können in der Datenbank nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>The field name is mandatory</source>
        <translation>Das Feld „Name“ ist ein Pflichtfeld</translation>
    </message>
    <message>
        <source>You must select a joystick in a list</source>
        <translation>Sie müssen einen Joystick in der Liste auswählen</translation>
    </message>
    <message>
        <source>Error on hot keys: some values are incomplete or incorrect.</source>
        <translation>Fehler bei den Tastenkürzeln: Einige Werte sind unvollständig oder falsch.</translation>
    </message>
    <message>
        <source>Update overview pictures...</source>
        <translation>Übersichtsbilder werden aktualisiert...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Update device info</source>
        <translation>Geräteinformationen aktualisieren</translation>
    </message>
    <message>
        <source>Information dialog</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>The device informations have been successfully updated.</source>
        <translation>Die Geräteinformationen wurden erfolgreich aktualisiert.</translation>
    </message>
    <message>
        <source>Load overview image</source>
        <translation>Übersichtsbild laden</translation>
    </message>
    <message>
        <source>We have encountered at least one error during overview loading processus. Some thumbnails may not have been updated.</source>
        <translation>Beim Laden der Übersichtsbilder ist mindestens ein Fehler aufgetreten. Einige Miniaturansichten wurden möglicherweise nicht aktualisiert.</translation>
    </message>
    <message>
        <source>Cannot update device in database.</source>
        <translation>Das Gerät kann in der Datenbank nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Cannot update stream device in database.</source>
        <translation>Der Stream kann in der Datenbank nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>The field http IP address is mandatory.</source>
        <translation>Die IP-Adresse ist ein Pflichtfeld.</translation>
    </message>
    <message>
        <source>Unable to connect to service (Return code: %0)</source>
        <translation>Verbindung zum Dienst nicht möglich (Rückgabecode: %0)</translation>
    </message>
    <message>
        <source>Error to retrieve servers list (Return code: %0)</source>
        <translation>Fehler beim Abrufen der Serverliste (Rückgabecode: %0)</translation>
    </message>
    <message>
        <source>no server has been retrieved</source>
        <translation>es wurde kein Server abgerufen</translation>
    </message>
    <message>
        <source>The new credentials cannot be empty for all replacement</source>
        <translation>Die neuen Anmeldedaten dürfen nicht leer sein, wenn alle ersetzt werden</translation>
    </message>
    <message>
        <source>The field name is too long.</source>
        <translation>Der Name ist zu lang.</translation>
    </message>
    <message>
        <source>The field category is mandatory.</source>
        <translation>Der Typ ist ein Pflichtfeld.</translation>
    </message>
    <message>
        <source>The device product type cannot be used.</source>
        <translation>Der Produkttyp des Geräts kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>The field IP address is mandatory.</source>
        <translation>Das Feld „IP-Adresse“ ist ein Pflichtfeld.</translation>
    </message>
    <message>
        <source>The field protocol is mandatory.</source>
        <translation>Das Protokoll ist ein Pflichtfeld.</translation>
    </message>
    <message>
        <source>Cannot add service in database.</source>
        <translation>Der Dienst kann nicht zur Datenbank hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Cannot update service in database.</source>
        <translation>Der Dienst kann in der Datenbank nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Connecting to the service...</source>
        <translation>Verbindung zum Dienst wird hergestellt...</translation>
    </message>
    <message>
        <source>The service connection is working.</source>
        <translation>Die Verbindung zum Dienst funktioniert.</translation>
    </message>
    <message>
        <source>Imported streams cannot be modified.</source>
        <translation>Importierte Streams können nicht geändert werden.</translation>
    </message>
    <message>
        <source>Maximum frame rate</source>
        <translation>Maximale Bildrate</translation>
    </message>
    <message>
        <source>Default resolution</source>
        <translation>Standardauflösung</translation>
    </message>
    <message>
        <source>Default profile</source>
        <translation>Standardprofil</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Verfügbar</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>Relative</source>
        <translation>Relativ</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>Area zoom</source>
        <translation>Bereichszoom</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Kontinuierlich</translation>
    </message>
    <message>
        <source>No capacity</source>
        <translation>Keine Funktionen</translation>
    </message>
    <message>
        <source>The field type of device is mandatory.</source>
        <translation>Das Feld „Produkt“ ist ein Pflichtfeld.</translation>
    </message>
    <message>
        <source>The field url is not valid.</source>
        <translation>Das Feld „URL“ ist ungültig.</translation>
    </message>
    <message>
        <source>Loading device info...</source>
        <translation>Geräteinformationen werden geladen...</translation>
    </message>
    <message>
        <source>%1 (main stream)</source>
        <translation>%1 (Hauptstream)</translation>
    </message>
    <message>
        <source>%1 (sub-stream)</source>
        <translation>%1 (Substream)</translation>
    </message>
    <message>
        <source>%1 (third stream)</source>
        <translation>%1 (dritter Stream)</translation>
    </message>
    <message>
        <source>The field stream channel must be an integer &gt;= 0.</source>
        <translation>Das Feld „Kanal“ muss eine ganze Zahl &gt;= 0 sein.</translation>
    </message>
    <message>
        <source>The profile chosen cannot be used: the device does not offer it, or its name holds characters other than letters, digits, &apos;.&apos;, &apos;_&apos; and &apos;-&apos;.</source>
        <translation>Das gewählte Profil kann nicht verwendet werden: Das Gerät bietet es nicht an, oder sein Name enthält andere Zeichen als Buchstaben, Ziffern, „.“, „_“ und „-“.</translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) per %1</source>
        <translation>
            <numerusform>%n Bild pro %1</numerusform>
            <numerusform>%n Bilder pro %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (not yet known to the device)</source>
        <translation>%1 (dem Gerät noch nicht bekannt)</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; is not yet known to the device: until &quot;Update device informations&quot; has run, the stream plays the device&apos;s default profile.</source>
        <translation>Das Gerät kennt das Profil „%1“ noch nicht: Bis „Geräteinformationen aktualisieren“ ausgeführt wurde, verwendet der Stream das Standardprofil des Geräts.</translation>
    </message>
    <message>
        <source>The field http port must be a number between 1 and 65535.</source>
        <translation>Der HTTP-Port muss eine Zahl zwischen 1 und 65535 sein.</translation>
    </message>
    <message>
        <source>The field port must be a number between 1 and 65535.</source>
        <translation>Das Feld „Port“ muss eine Zahl zwischen 1 und 65535 sein.</translation>
    </message>
    <message>
        <source>%1 (not offered by the device)</source>
        <translation>%1 (vom Gerät nicht angeboten)</translation>
    </message>
    <message>
        <source>The device does not offer the profile &quot;%1&quot;: the stream plays the device&apos;s default profile.</source>
        <translation>Das Gerät bietet das Profil „%1“ nicht an: Der Stream gibt das Standardprofil des Geräts wieder.</translation>
    </message>
</context>
<context>
    <name>QConfigDialog</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>Mosaics</source>
        <translation>Mosaiken</translation>
    </message>
    <message>
        <source>Cycles</source>
        <translation>Zyklen</translation>
    </message>
    <message>
        <source>Multi Screens</source>
        <translation>Fenstergruppen</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Configuration dialog</source>
        <translation>Konfiguration</translation>
    </message>
</context>
<context>
    <name>QConfigDialogController</name>
    <message>
        <source>Connecting to the server...</source>
        <translation>Verbindung zum Server wird hergestellt...</translation>
    </message>
</context>
<context>
    <name>QConfigGeneral</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Konfiguration wird gespeichert...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Dienst</translation>
    </message>
    <message>
        <source>Hot keys</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Expert mode</source>
        <translation>Expertenmodus</translation>
    </message>
    <message>
        <source>(Not defined)</source>
        <translation>(Nicht festgelegt)</translation>
    </message>
    <message>
        <source>Startup:</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>Run at system startup:</source>
        <translation>Beim Systemstart ausführen:</translation>
    </message>
    <message>
        <source>Startup in fullscreen:</source>
        <translation>Im Vollbild starten:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Last view</source>
        <translation>Letzte Ansicht</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fest</translation>
    </message>
    <message>
        <source>Startup view:</source>
        <translation>Startansicht:</translation>
    </message>
    <message>
        <source>Startup search mode:</source>
        <translation>Suchmodus beim Start:</translation>
    </message>
    <message>
        <source>Start single instance only:</source>
        <translation>Nur eine Instanz starten:</translation>
    </message>
    <message>
        <source>Password protection:</source>
        <translation>Passwortschutz:</translation>
    </message>
    <message>
        <source>Preferences:</source>
        <translation>Einstellungen:</translation>
    </message>
    <message>
        <source>Exit:</source>
        <translation>Beenden:</translation>
    </message>
    <message>
        <source>Exports:</source>
        <translation>Exporte:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Directory exports:</source>
        <translation>Exportordner:</translation>
    </message>
    <message>
        <source>Miscellaneous:</source>
        <translation>Sonstiges:</translation>
    </message>
    <message>
        <source>Quick access link:</source>
        <translation>Schnellzugriffslink:</translation>
    </message>
    <message>
        <source>Configuration backup:</source>
        <translation>Sicherung der Konfiguration:</translation>
    </message>
    <message>
        <source>Export configuration</source>
        <translation>Konfiguration exportieren</translation>
    </message>
    <message>
        <source>Import configuration</source>
        <translation>Konfiguration importieren</translation>
    </message>
    <message>
        <source>Sound alert:</source>
        <translation>Tonsignal:</translation>
    </message>
    <message>
        <source>Enable : </source>
        <translation>Aktivieren: </translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importieren...</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testen</translation>
    </message>
    <message>
        <source>File type:</source>
        <translation>Dateityp:</translation>
    </message>
    <message>
        <source>Filepath:</source>
        <translation>Dateipfad:</translation>
    </message>
    <message>
        <source>Connection information:</source>
        <translation>Verbindungsinformationen:</translation>
    </message>
    <message>
        <source>Hostname:</source>
        <translation>Hostname:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>Datenbank:</translation>
    </message>
    <message>
        <source>Connection test:</source>
        <translation>Verbindungstest:</translation>
    </message>
    <message>
        <source>Check the database connection:</source>
        <translation>Datenbankverbindung prüfen:</translation>
    </message>
    <message>
        <source>(Not tested)</source>
        <translation>(Nicht getestet)</translation>
    </message>
    <message>
        <source>Install/Upgrade</source>
        <translation>Installieren/Aktualisieren</translation>
    </message>
    <message>
        <source>Stream control:</source>
        <translation>Stream-Steuerung:</translation>
    </message>
    <message>
        <source>Include main window in multi-view:</source>
        <translation>Hauptfenster in die Fenstergruppe einbeziehen:</translation>
    </message>
    <message>
        <source>Invert joystick Axis:</source>
        <translation>Joystick-Achsen umkehren:</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Fixed columns</source>
        <translation>Feste Spalten</translation>
    </message>
    <message>
        <source>Fixed rows</source>
        <translation>Feste Zeilen</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dynamisch</translation>
    </message>
    <message>
        <source>Tiny mode:</source>
        <translation>Minimodus:</translation>
    </message>
    <message>
        <source>Don&apos;t regenerate overview:</source>
        <translation>Übersichtsbilder nicht neu erzeugen:</translation>
    </message>
    <message>
        <source>Small cells play the camera&apos;s lower-resolution stream; a maximised or zoomed cell plays the stream configured for the camera. A snapshot of a small cell has the size of the stream it plays.</source>
        <translation>Kleine Zellen geben den Stream der Kamera mit niedrigerer Auflösung wieder; eine maximierte oder gezoomte Zelle gibt den für die Kamera konfigurierten Stream wieder. Eine Momentaufnahme einer kleinen Zelle hat die Größe des Streams, den sie wiedergibt.</translation>
    </message>
    <message>
        <source>Adapt camera streams to the cell size:</source>
        <translation>Kamera-Streams an die Zellengröße anpassen:</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Hardware acceleration:</source>
        <translation>Hardwarebeschleunigung:</translation>
    </message>
    <message>
        <source>Fisheye rendering optimization:</source>
        <translation>Optimierung der Fisheye-Darstellung:</translation>
    </message>
    <message>
        <source>Stream information</source>
        <translation>Stream-Informationen</translation>
    </message>
    <message>
        <source>Stream name</source>
        <translation>Stream-Name</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>Gerätename</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Microseconds</source>
        <translation>Mikrosekunden</translation>
    </message>
    <message>
        <source>Stream:</source>
        <translation>Stream:</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>Hardware acceleration</source>
        <translation>Hardwarebeschleunigung</translation>
    </message>
    <message>
        <source>Video:</source>
        <translation>Video:</translation>
    </message>
    <message>
        <source>Audio:</source>
        <translation>Audio:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>New key</source>
        <translation>Neuer Schlüssel</translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation>Minimal</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Vollständig</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Interface:</source>
        <translation>Oberfläche:</translation>
    </message>
    <message>
        <source>Service:</source>
        <translation>Dienst:</translation>
    </message>
    <message>
        <source>Service can be used by the monitor to check if the program is alive</source>
        <translation>Ein Monitoring-Programm kann über diesen Dienst prüfen, ob das Programm läuft</translation>
    </message>
    <message>
        <source>Video backup:</source>
        <translation>Videosicherung:</translation>
    </message>
    <message>
        <source>FTP backup:</source>
        <translation>FTP-Sicherung:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Pfad:</translation>
    </message>
    <message>
        <source>User session service:</source>
        <translation>Benutzersitzungsdienst:</translation>
    </message>
    <message>
        <source>Activate:</source>
        <translation>Aktivieren:</translation>
    </message>
    <message>
        <source>http</source>
        <translation>http</translation>
    </message>
    <message>
        <source>https</source>
        <translation>https</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>Protokoll:</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>If you change service informations, you have to reboot the viewer.</source>
        <translation>Wenn Sie die Dienstinformationen ändern, müssen Sie das Programm neu starten.</translation>
    </message>
    <message>
        <source>None (Qt canvas)</source>
        <translation>Keine (Qt-Zeichenfläche)</translation>
    </message>
    <message>
        <source>Auto (Qt canvas)</source>
        <translation>Automatisch (Qt-Zeichenfläche)</translation>
    </message>
    <message>
        <source>Native X11 output (Direct Draw)</source>
        <translation>Native X11-Ausgabe (Direct Draw)</translation>
    </message>
    <message>
        <source>Qt canvas (Direct 2D, Windows only)</source>
        <translation>Qt-Zeichenfläche (Direct 2D, nur Windows)</translation>
    </message>
    <message>
        <source>Qt canvas (Direct 3D11, Windows only)</source>
        <translation>Qt-Zeichenfläche (Direct 3D11, nur Windows)</translation>
    </message>
    <message>
        <source>Available on Windows only</source>
        <translation>Nur unter Windows verfügbar</translation>
    </message>
    <message>
        <source>None</source>
        <comment>search mode</comment>
        <translation>Kein</translation>
    </message>
</context>
<context>
    <name>QConfigGeneralController</name>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Kennung</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Hot key denied: combination already used.</source>
        <translation>Tastenkürzel abgelehnt: Die Kombination wird bereits verwendet.</translation>
    </message>
    <message>
        <source>Hot key denied: invalid combination.</source>
        <translation>Tastenkürzel abgelehnt: ungültige Kombination.</translation>
    </message>
    <message>
        <source>Hot key denied: no more than four keys in the combination.</source>
        <translation>Tastenkürzel abgelehnt: höchstens vier Tasten in der Kombination.</translation>
    </message>
    <message>
        <source>File for exporting configuration</source>
        <translation>Datei für den Export der Konfiguration</translation>
    </message>
    <message>
        <source>Cannot write the export file: %0</source>
        <translation>Die Exportdatei kann nicht geschrieben werden: %0</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Datei gespeichert</translation>
    </message>
    <message>
        <source>The export file has been created with success.</source>
        <translation>Die Exportdatei wurde erfolgreich erstellt.</translation>
    </message>
    <message>
        <source>File for importing configuration</source>
        <translation>Datei für den Import der Konfiguration</translation>
    </message>
    <message>
        <source>Bad Permission</source>
        <translation>Unzureichende Berechtigung</translation>
    </message>
    <message>
        <source>File is not readable!</source>
        <translation>Die Datei ist nicht lesbar!</translation>
    </message>
    <message>
        <source>Error for importing configuration file</source>
        <translation>Fehler beim Importieren der Konfigurationsdatei</translation>
    </message>
    <message>
        <source>Error with the custom sound file, the file doesn&apos;t exist</source>
        <translation>Fehler bei der benutzerdefinierten Tondatei: Die Datei existiert nicht</translation>
    </message>
    <message>
        <source>Error on hot keys: some values are incomplete or incorrect.</source>
        <translation>Fehler bei den Tastenkürzeln: Einige Werte sind unvollständig oder falsch.</translation>
    </message>
    <message>
        <source>Deleting all window groups...</source>
        <translation>Alle Fenstergruppen werden gelöscht...</translation>
    </message>
    <message>
        <source>Deleting all cycles...</source>
        <translation>Alle Zyklen werden gelöscht...</translation>
    </message>
    <message>
        <source>Deleting all mosaics...</source>
        <translation>Alle Mosaiken werden gelöscht...</translation>
    </message>
    <message>
        <source>Deleting all stream devices...</source>
        <translation>Alle Streams werden gelöscht...</translation>
    </message>
    <message>
        <source>Deleting all devices...</source>
        <translation>Alle Geräte werden gelöscht...</translation>
    </message>
    <message>
        <source>Deleting all services...</source>
        <translation>Alle Dienste werden gelöscht...</translation>
    </message>
    <message>
        <source>Deleting all device actions...</source>
        <translation>Alle Geräteaktionen werden gelöscht...</translation>
    </message>
    <message>
        <source>Cannot delete items in database.</source>
        <translation>Die Elemente können in der Datenbank nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Confirm to overwrite previous data</source>
        <translation>Überschreiben der bisherigen Daten bestätigen</translation>
    </message>
    <message>
        <source>Do you want to overwrite current preferences?</source>
        <translation>Möchten Sie die aktuellen Einstellungen überschreiben?</translation>
    </message>
    <message>
        <source>Do you want to overwrite all existing devices, mosaics, cycles and window groups?</source>
        <translation>Möchten Sie alle vorhandenen Geräte, Mosaiken, Zyklen und Fenstergruppen überschreiben?</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Die Datenbank kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Die Datenbank kann nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Cannot update preferences in database.</source>
        <translation>Die Einstellungen können in der Datenbank nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Config backup</source>
        <translation>Sicherung der Konfiguration</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The configuration has been imported, but the pictures of its maps could not be installed.</source>
        <translation>Die Konfiguration wurde importiert, aber die Bilder ihrer Karten konnten nicht installiert werden.</translation>
    </message>
    <message>
        <source>Loading new items in application...</source>
        <translation>Neue Elemente werden in die Anwendung geladen...</translation>
    </message>
    <message>
        <source>Closing connection...</source>
        <translation>Verbindung wird geschlossen...</translation>
    </message>
    <message>
        <source>Importing new services...</source>
        <translation>Neue Dienste werden importiert...</translation>
    </message>
    <message>
        <source>Importing new devices...</source>
        <translation>Neue Geräte werden importiert...</translation>
    </message>
    <message>
        <source>Importing new mosaics...</source>
        <translation>Neue Mosaiken werden importiert...</translation>
    </message>
    <message>
        <source>Importing new cycles...</source>
        <translation>Neue Zyklen werden importiert...</translation>
    </message>
    <message>
        <source>Importing new window groups...</source>
        <translation>Neue Fenstergruppen werden importiert...</translation>
    </message>
    <message>
        <source>Importing new device actions...</source>
        <translation>Neue Geräteaktionen werden importiert...</translation>
    </message>
    <message>
        <source>Importing new map images...</source>
        <translation>Neue Kartenbilder werden importiert...</translation>
    </message>
    <message>
        <source>Expert mode</source>
        <translation>Expertenmodus</translation>
    </message>
    <message>
        <source>Standard mode</source>
        <translation>Standardmodus</translation>
    </message>
    <message>
        <source>Key field is empty.</source>
        <translation>Das Feld „Schlüssel“ ist leer.</translation>
    </message>
    <message>
        <source>Cannot update hot keys in database.</source>
        <translation>Die Tastenkürzel können in der Datenbank nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Unable to register application for system startup.</source>
        <translation>Die Anwendung konnte nicht für den Systemstart registriert werden.</translation>
    </message>
    <message>
        <source>Unable to unregister application for system startup.</source>
        <translation>Die Registrierung der Anwendung für den Systemstart konnte nicht aufgehoben werden.</translation>
    </message>
    <message>
        <source>Import sound file</source>
        <translation>Tondatei importieren</translation>
    </message>
    <message>
        <source>Sound file (*.wav)</source>
        <translation>Tondatei (*.wav)</translation>
    </message>
    <message>
        <source>Cannot create sound directory.</source>
        <translation>Der Ordner für Tondateien kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Cannot copy the sound file</source>
        <translation>Die Tondatei kann nicht kopiert werden</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Sound file not found</source>
        <translation>Tondatei nicht gefunden</translation>
    </message>
    <message>
        <source>No sound imported</source>
        <translation>Kein Ton importiert</translation>
    </message>
    <message>
        <source>Test successful</source>
        <translation>Test erfolgreich</translation>
    </message>
    <message>
        <source>OK (Version is %0)</source>
        <translation>OK (Version %0)</translation>
    </message>
    <message>
        <source>OK (Not installed)</source>
        <translation>OK (nicht installiert)</translation>
    </message>
    <message>
        <source>Connecting to the server...</source>
        <translation>Verbindung zum Server wird hergestellt...</translation>
    </message>
    <message>
        <source>The FTP connection is working.</source>
        <translation>Die FTP-Verbindung funktioniert.</translation>
    </message>
    <message>
        <source>Connecting to the user session service...</source>
        <translation>Verbindung zum Benutzersitzungsdienst wird hergestellt...</translation>
    </message>
    <message>
        <source>The user session service connection is working.</source>
        <translation>Die Verbindung zum Benutzersitzungsdienst funktioniert.</translation>
    </message>
    <message>
        <source>The preferences, devices, mosaics, cycles and window groups of the file have been imported.</source>
        <translation>Die Einstellungen, Geräte, Mosaiken, Zyklen und Fenstergruppen der Datei wurden importiert.</translation>
    </message>
    <message>
        <source>The devices, mosaics, cycles and window groups of the file have been imported.</source>
        <translation>Die Geräte, Mosaiken, Zyklen und Fenstergruppen der Datei wurden importiert.</translation>
    </message>
    <message>
        <source>The preferences of the file have been imported.</source>
        <translation>Die Einstellungen der Datei wurden importiert.</translation>
    </message>
    <message>
        <source>Configuration imported</source>
        <translation>Konfiguration importiert</translation>
    </message>
    <message>
        <source>The stored profiles of these devices are not yet known to them: until &quot;Update device informations&quot; has run for each of them, their streams play the default profile: %1</source>
        <translation>Diese Geräte kennen ihre gespeicherten Profile noch nicht: Bis „Geräteinformationen aktualisieren“ für jedes von ihnen ausgeführt wurde, verwenden ihre Streams das Standardprofil: %1</translation>
    </message>
</context>
<context>
    <name>QConfigMapsImage</name>
    <message>
        <source>Maps configuration</source>
        <translation>Konfiguration der Karten</translation>
    </message>
    <message>
        <source>Warning : The angle of view of cameras are not displayed at this zoom level.
Increase zoom level to see them.</source>
        <translation>Warnung: Die Blickwinkel der Kameras werden in dieser Zoomstufe nicht angezeigt.
Erhöhen Sie die Zoomstufe, um sie zu sehen.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Select map</source>
        <translation>Karte auswählen</translation>
    </message>
    <message>
        <source>Add an item</source>
        <translation>Element hinzufügen</translation>
    </message>
    <message>
        <source>Delete an item</source>
        <translation>Element löschen</translation>
    </message>
    <message>
        <source>Direction:</source>
        <translation>Richtung:</translation>
    </message>
    <message>
        <source>Radius:</source>
        <translation>Radius:</translation>
    </message>
    <message>
        <source>Angle:</source>
        <translation>Winkel:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Konfiguration wird gespeichert...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
</context>
<context>
    <name>QConfigMapsImageController</name>
    <message>
        <source>Problem to find the current item.</source>
        <translation>Das aktuelle Element wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The field name is too long.</source>
        <translation>Der Name ist zu lang.</translation>
    </message>
    <message>
        <source>No map is selected</source>
        <translation>Keine Karte ausgewählt</translation>
    </message>
    <message>
        <source>Unable to find the map image file</source>
        <translation>Die Kartenbilddatei wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Die Datenbank kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Die Datenbank kann nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Cannot add map in database.</source>
        <translation>Die Karte kann nicht zur Datenbank hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Cannot update map in database.</source>
        <translation>Die Karte kann in der Datenbank nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Error to copy the picture.</source>
        <translation>Fehler beim Kopieren des Bildes.</translation>
    </message>
</context>
<context>
    <name>QConfigMediaPageController</name>
    <message>
        <source>The configuration could not be saved on the user session server.</source>
        <translation>Die Konfiguration konnte nicht auf dem Benutzersitzungsserver gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>QConfigMosaics</name>
    <message>
        <source>Mosaics configuration</source>
        <translation>Konfiguration der Mosaiken</translation>
    </message>
    <message>
        <source>Mosaic streams</source>
        <translation>Streams des Mosaiks</translation>
    </message>
    <message>
        <source>Mosaic streams: %0</source>
        <translation>Streams des Mosaiks: %0</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Konfiguration wird gespeichert...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Id:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
</context>
<context>
    <name>QConfigMosaicsController</name>
    <message>
        <source>-- Default mosaic</source>
        <translation>-- Standardmosaik</translation>
    </message>
    <message>
        <source>The field name is too long.</source>
        <translation>Der Name ist zu lang.</translation>
    </message>
    <message>
        <source>Cannot add mosaic in database.</source>
        <translation>Das Mosaik kann nicht zur Datenbank hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Cannot update mosaic in database.</source>
        <translation>Das Mosaik kann in der Datenbank nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Cannot delete mosaic from the database.</source>
        <translation>Das Mosaik kann nicht aus der Datenbank gelöscht werden.</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>Das aktuelle Element wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Cannot delete mosaic in database.</source>
        <translation>Das Mosaik kann in der Datenbank nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Die Datenbank kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Die Datenbank kann nicht aktualisiert werden.</translation>
    </message>
    <message numerus="yes">
        <source>%n stream(s) mosaic (%1)</source>
        <translation>
            <numerusform>Mosaik mit %n Stream (%1)</numerusform>
            <numerusform>Mosaik mit %n Streams (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stream(s) mosaic</source>
        <translation>
            <numerusform>Mosaik mit %n Stream</numerusform>
            <numerusform>Mosaik mit %n Streams</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QConfigWindowGroups</name>
    <message>
        <source>Multi screens configuration</source>
        <translation>Konfiguration der Fenstergruppen</translation>
    </message>
    <message>
        <source>Display items</source>
        <translation>Anzuzeigende Elemente</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Konfiguration wird gespeichert...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Id:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
</context>
<context>
    <name>QConfigWindowGroupsController</name>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>The field name is too long.</source>
        <translation>Der Name ist zu lang.</translation>
    </message>
    <message>
        <source>Invalid item selected.</source>
        <translation>Ungültiges Element ausgewählt.</translation>
    </message>
    <message>
        <source>Cannot add window group in database.</source>
        <translation>Die Fenstergruppe kann nicht zur Datenbank hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Cannot update window group in database.</source>
        <translation>Die Fenstergruppe kann in der Datenbank nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Cannot delete window group from the database.</source>
        <translation>Die Fenstergruppe kann nicht aus der Datenbank gelöscht werden.</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>Das aktuelle Element wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Die Datenbank kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Die Datenbank kann nicht aktualisiert werden.</translation>
    </message>
</context>
<context>
    <name>QEventsLogProxyModel</name>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%d.%m.%Y %H:%M:%S</translation>
    </message>
    <message>
        <source>(system)</source>
        <translation>(System)</translation>
    </message>
    <message>
        <source>User #%0</source>
        <translation>Benutzer #%0</translation>
    </message>
    <message>
        <source>Stream #%0</source>
        <translation>Stream #%0</translation>
    </message>
</context>
<context>
    <name>QExportCreationOptionsDialog</name>
    <message>
        <source>Exportation name:</source>
        <translation>Name des Exports:</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Add timecode:</source>
        <translation>Timecode hinzufügen:</translation>
    </message>
    <message>
        <source>Add sound:</source>
        <translation>Ton hinzufügen:</translation>
    </message>
    <message>
        <source>Compression:</source>
        <translation>Komprimierung:</translation>
    </message>
    <message>
        <source>Frame rate per second:</source>
        <translation>Bildrate (Bilder pro Sekunde):</translation>
    </message>
    <message>
        <source>Add logo:</source>
        <translation>Logo hinzufügen:</translation>
    </message>
    <message>
        <source>Security level:</source>
        <translation>Sicherheitsstufe:</translation>
    </message>
    <message>
        <source>Level 1 - Unsecured export</source>
        <translation>Stufe 1 – Ungeschützter Export</translation>
    </message>
    <message>
        <source>Level 2 - Encrypted export</source>
        <translation>Stufe 2 – Verschlüsselter Export</translation>
    </message>
    <message>
        <source>Level 3 - Encrypted export with password</source>
        <translation>Stufe 3 – Verschlüsselter Export mit Passwort</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Password confirmation:</source>
        <translation>Passwort bestätigen:</translation>
    </message>
    <message>
        <source>Name is empty</source>
        <translation>Der Name ist leer</translation>
    </message>
    <message>
        <source>Password empty</source>
        <translation>Das Passwort ist leer</translation>
    </message>
    <message>
        <source>Passwords are different</source>
        <translation>Die Passwörter stimmen nicht überein</translation>
    </message>
</context>
<context>
    <name>QExportsListView</name>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Stop download</source>
        <translation>Herunterladen stoppen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Open containing folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Delete export</source>
        <translation>Export löschen</translation>
    </message>
    <message>
        <source>Copy with player</source>
        <translation>Mit Player kopieren</translation>
    </message>
    <message>
        <source>Exports directory: %0</source>
        <translation>Exportordner: %0</translation>
    </message>
    <message>
        <source>Used space : %0</source>
        <translation>Belegter Speicher: %0</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation>Suchen in:</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>Datei&amp;name:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Dateityp:</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation>Übergeordneter Ordner</translation>
    </message>
    <message>
        <source>Go to the parent directory</source>
        <translation>Zum übergeordneten Ordner wechseln</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>Neuen Ordner erstellen</translation>
    </message>
    <message>
        <source>Create a New Folder</source>
        <translation>Einen neuen Ordner erstellen</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Listenansicht</translation>
    </message>
    <message>
        <source>Change to list view mode</source>
        <translation>Zur Listenansicht wechseln</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Detailansicht</translation>
    </message>
    <message>
        <source>Change to detail view mode</source>
        <translation>Zur Detailansicht wechseln</translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translation>Seitenleiste</translation>
    </message>
    <message>
        <source>List of places and bookmarks</source>
        <translation>Liste der Orte und Lesezeichen</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation>Zuletzt besuchte Orte</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Öffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;Auswählen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Find Directory</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>&amp;Neuer Ordner</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation>&amp;Versteckte Dateien anzeigen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation>Möchten Sie „%1“ wirklich löschen?</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is write protected.
Do you want to delete it anyway?</source>
        <translation>„%1“ ist schreibgeschützt.
Möchten Sie es trotzdem löschen?</translation>
    </message>
    <message>
        <source>Could not delete directory.</source>
        <translation>Der Ordner konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>%1
File not found.
Please verify the correct file name was given.</source>
        <translation>%1
Die Datei wurde nicht gefunden.
Bitte prüfen Sie, ob der Dateiname richtig ist.</translation>
    </message>
    <message>
        <source>%1
Directory not found.
Please verify the correct directory name was given.</source>
        <translation>%1
Der Ordner wurde nicht gefunden.
Bitte prüfen Sie, ob der Ordnername richtig ist.</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Änderungsdatum</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
</context>
<context>
    <name>QHotKeyComboBoxDelegate</name>
    <message>
        <source>No search</source>
        <translation>Keine Suche</translation>
    </message>
</context>
<context>
    <name>QHotKeyProxyModel</name>
    <message>
        <source>-- Choose --</source>
        <translation>-- Auswählen --</translation>
    </message>
    <message>
        <source>Hot key denied: identifier already used.</source>
        <translation>Tastenkürzel abgelehnt: Die Kennung wird bereits verwendet.</translation>
    </message>
</context>
<context>
    <name>QImageCaptureDialog</name>
    <message>
        <source>Image capture parameters</source>
        <translation>Einstellungen der Momentaufnahme</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Export directory : </source>
        <translation>Exportordner: </translation>
    </message>
    <message>
        <source>Filename : </source>
        <translation>Dateiname: </translation>
    </message>
    <message>
        <source>Encrust timestamp : </source>
        <translation>Zeitstempel einblenden: </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>_{StreamName}.jpg</source>
        <extracomment>The end of each picture&apos;s file name: the stream&apos;s name, then the extension. Name the placeholder in the language.</extracomment>
        <translation>_{Streamname}.jpg</translation>
    </message>
</context>
<context>
    <name>QMapBoxCreditDialog</name>
    <message>
        <source>Credits</source>
        <translation>Quellenangaben</translation>
    </message>
    <message>
        <source>This map uses the following services: &lt;br /&gt;&lt;br /&gt;</source>
        <translation>Diese Karte verwendet die folgenden Dienste: &lt;br /&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>The map service is provided by &lt;strong&gt;© Mapbox&lt;/strong&gt;: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;br /&gt;</source>
        <translation>Der Kartendienst wird bereitgestellt von &lt;strong&gt;© Mapbox&lt;/strong&gt;: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>Based on the project &lt;strong&gt;© OpenStreetMap&lt;/strong&gt;: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;br /&gt;</source>
        <translation>Basierend auf dem Projekt &lt;strong&gt;© OpenStreetMap&lt;/strong&gt;: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>&lt;br /&gt;&lt;a href=&quot;%1&quot;&gt;Improve&lt;/a&gt; this map&lt;br /&gt;</source>
        <translation>&lt;br /&gt;Diese Karte &lt;a href=&quot;%1&quot;&gt;verbessern&lt;/a&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>QMapImageViewController</name>
    <message>
        <source>Access</source>
        <translation>Zutritt</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Deaktivieren</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Cannot access this door.</source>
        <translation>Für diese Tür kann kein Zutritt gewährt werden.</translation>
    </message>
    <message>
        <source>Cannot lock this door.</source>
        <translation>Diese Tür kann nicht gesperrt werden.</translation>
    </message>
    <message>
        <source>Cannot unlock this door.</source>
        <translation>Diese Tür kann nicht entsperrt werden.</translation>
    </message>
</context>
<context>
    <name>QMediaActionsView</name>
    <message>
        <source>Access</source>
        <translation>Zutritt</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Deaktivieren</translation>
    </message>
    <message>
        <source>Click on the microphone to speak</source>
        <translation>Klicken Sie auf das Mikrofon, um zu sprechen</translation>
    </message>
    <message>
        <source>Microphone:</source>
        <translation>Mikrofon:</translation>
    </message>
    <message>
        <source>Audio presets:</source>
        <translation>Audio-Presets:</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Auslösen</translation>
    </message>
</context>
<context>
    <name>QMediaItemManager</name>
    <message>
        <source>Pause</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>Cycle has no item.</source>
        <translation>Der Zyklus enthält keine Elemente.</translation>
    </message>
    <message>
        <source>Unknown type item in cycle.</source>
        <translation>Unbekannter Elementtyp im Zyklus.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Cannot activate this port.</source>
        <translation>Dieser Port kann nicht aktiviert werden.</translation>
    </message>
    <message>
        <source>Cannot deactivate this port.</source>
        <translation>Dieser Port kann nicht deaktiviert werden.</translation>
    </message>
    <message>
        <source>Select the destination window:</source>
        <translation>Zielfenster auswählen:</translation>
    </message>
    <message>
        <source>Current window</source>
        <translation>Aktuelles Fenster</translation>
    </message>
    <message>
        <source>Main window</source>
        <translation>Hauptfenster</translation>
    </message>
    <message>
        <source>Window #%0</source>
        <translation>Fenster #%0</translation>
    </message>
    <message>
        <source>No destication has been selected</source>
        <translation>Es wurde kein Ziel ausgewählt</translation>
    </message>
    <message>
        <source>Window group has no item.</source>
        <translation>Die Fenstergruppe enthält keine Elemente.</translation>
    </message>
    <message>
        <source>Close displayed windows</source>
        <translation>Angezeigte Fenster schließen</translation>
    </message>
    <message>
        <source>Starting new multi screens view will close all previously displayed windows.
 Do you want to continue?</source>
        <translation>Beim Starten einer neuen Fenstergruppe werden alle zuvor angezeigten Fenster geschlossen.
 Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>An item in window group is unknown.</source>
        <translation>Ein Element der Fenstergruppe ist unbekannt.</translation>
    </message>
</context>
<context>
    <name>QMediaItemWindow</name>
    <message>
        <source>Window #%0</source>
        <translation>Fenster #%0</translation>
    </message>
</context>
<context>
    <name>QMediaSelectorView</name>
    <message>
        <source>Search:</source>
        <translation>Suche:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
</context>
<context>
    <name>QMediaSelectorViewController</name>
    <message>
        <source>Problem for playing items</source>
        <translation>Problem bei der Wiedergabe der Elemente</translation>
    </message>
    <message>
        <source>No one of selected items can be played.</source>
        <translation>Keines der ausgewählten Elemente kann wiedergegeben werden.</translation>
    </message>
    <message>
        <source>These items cannot be played together.</source>
        <translation>Diese Elemente können nicht zusammen wiedergegeben werden.</translation>
    </message>
    <message>
        <source>You can use the arrow keys to navigate between views.</source>
        <translation>Mit den Pfeiltasten können Sie zwischen den Ansichten wechseln.</translation>
    </message>
    <message>
        <source>In PTZ mode, holding Ctrl key and click into the view will move the device centered with the click point.</source>
        <translation>Im PTZ-Modus wird das Gerät auf den angeklickten Punkt zentriert, wenn Sie bei gedrückter Strg-Taste in die Ansicht klicken.</translation>
    </message>
    <message>
        <source>Holding Ctrl key to select multiple items makes possible to create mosaic on the fly.</source>
        <translation>Halten Sie die Strg-Taste gedrückt, um mehrere Elemente auszuwählen und direkt ein Mosaik zu erstellen.</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Cannot use this door.</source>
        <translation>Diese Tür kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>Failed to enable communication.</source>
        <translation>Die Kommunikation konnte nicht aktiviert werden.</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>&lt;h3&gt;About Qt&lt;/h3&gt;&lt;p&gt;This program uses Qt version %1.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Über Qt&lt;/h3&gt;&lt;p&gt;Dieses Programm verwendet Qt Version %1.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Qt is a C++ toolkit for cross-platform application development.&lt;/p&gt;&lt;p&gt;Qt provides single-source portability across all major desktop operating systems. It is also available for embedded Linux and other embedded and mobile operating systems.&lt;/p&gt;&lt;p&gt;Qt is available under multiple licensing options designed to accommodate the needs of our various users.&lt;/p&gt;&lt;p&gt;Qt licensed under our commercial license agreement is appropriate for development of proprietary/commercial software where you do not want to share any source code with third parties or otherwise cannot comply with the terms of GNU (L)GPL.&lt;/p&gt;&lt;p&gt;Qt licensed under GNU (L)GPL is appropriate for the development of Qt&amp;nbsp;applications provided you can comply with the terms and conditions of the respective licenses.&lt;/p&gt;&lt;p&gt;Please see &lt;a href=&quot;http://%2/&quot;&gt;%2&lt;/a&gt; for an overview of Qt licensing.&lt;/p&gt;&lt;p&gt;Copyright (C) %1 The Qt Company Ltd and other contributors.&lt;/p&gt;&lt;p&gt;Qt and the Qt logo are trademarks of The Qt Company Ltd.&lt;/p&gt;&lt;p&gt;Qt is The Qt Company Ltd product developed as an open source project. See &lt;a href=&quot;http://%3/&quot;&gt;%3&lt;/a&gt; for more information.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Qt ist ein C++-Toolkit für die plattformübergreifende Anwendungsentwicklung.&lt;/p&gt;&lt;p&gt;Qt bietet Portierbarkeit aus einer einzigen Codebasis für alle gängigen Desktop-Betriebssysteme. Es ist auch für Embedded Linux und andere eingebettete und mobile Betriebssysteme verfügbar.&lt;/p&gt;&lt;p&gt;Qt ist unter mehreren Lizenzmodellen erhältlich, die auf die Bedürfnisse der verschiedenen Benutzer zugeschnitten sind.&lt;/p&gt;&lt;p&gt;Qt unter der kommerziellen Lizenz eignet sich für die Entwicklung proprietärer oder kommerzieller Software, deren Quellcode Sie nicht mit Dritten teilen möchten oder bei der Sie die Bedingungen der GNU (L)GPL nicht einhalten können.&lt;/p&gt;&lt;p&gt;Qt unter der GNU (L)GPL eignet sich für die Entwicklung von Qt-Anwendungen, sofern Sie die Bedingungen der jeweiligen Lizenzen einhalten können.&lt;/p&gt;&lt;p&gt;Einen Überblick über die Lizenzierung von Qt finden Sie unter &lt;a href=&quot;http://%2/&quot;&gt;%2&lt;/a&gt;.&lt;/p&gt;&lt;p&gt;Copyright (C) %1 The Qt Company Ltd und andere Mitwirkende.&lt;/p&gt;&lt;p&gt;Qt und das Qt-Logo sind Marken von The Qt Company Ltd.&lt;/p&gt;&lt;p&gt;Qt ist ein Produkt von The Qt Company Ltd, das als Open-Source-Projekt entwickelt wird. Weitere Informationen finden Sie unter &lt;a href=&quot;http://%3/&quot;&gt;%3&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cannot create an export on the server: Insufficient storage.</source>
        <translation>Auf dem Server kann kein Export erstellt werden: unzureichender Speicherplatz.</translation>
    </message>
</context>
<context>
    <name>QOpenFileTypeChoiceDialog</name>
    <message>
        <source>What type of file do you want to open ?</source>
        <translation>Welchen Dateityp möchten Sie öffnen?</translation>
    </message>
    <message>
        <source>Video exportartion file</source>
        <translation>Videoexportdatei</translation>
    </message>
    <message>
        <source>Search event history file</source>
        <translation>Datei mit Suchverlauf der Ereignisse</translation>
    </message>
</context>
<context>
    <name>QPTZManager</name>
    <message>
        <source>You can use PTZ control only in live mode.</source>
        <translation>Die PTZ-Steuerung ist nur im Live-Modus verfügbar.</translation>
    </message>
</context>
<context>
    <name>QPasswordDialog</name>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The entered password is not valid!</source>
        <translation>Das eingegebene Passwort ist ungültig!</translation>
    </message>
    <message>
        <source>Application locked</source>
        <translation>Anwendung gesperrt</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
</context>
<context>
    <name>QPeerTrustQuestion</name>
    <message>
        <source>Trust this device?</source>
        <translation>Diesem Gerät vertrauen?</translation>
    </message>
    <message>
        <source>The configuration could not be saved on the user session server.</source>
        <translation>Die Konfiguration konnte nicht auf dem Benutzersitzungsserver gespeichert werden.</translation>
    </message>
    <message>
        <source>The certificate of this device has changed.</source>
        <translation>Das Zertifikat dieses Geräts hat sich geändert.</translation>
    </message>
    <message>
        <source>The certificate of %1 is not trusted.</source>
        <translation>Dem Zertifikat von %1 wird nicht vertraut.</translation>
    </message>
    <message>
        <source>Subject: %1</source>
        <translation>Inhaber: %1</translation>
    </message>
    <message>
        <source>Issuer: %1</source>
        <translation>Aussteller: %1</translation>
    </message>
    <message>
        <source>Valid from: %1</source>
        <translation>Gültig ab: %1</translation>
    </message>
    <message>
        <source>Valid until: %1</source>
        <translation>Gültig bis: %1</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint: %1</source>
        <translation>SHA-256-Fingerabdruck: %1</translation>
    </message>
    <message>
        <source>Key pin: %1</source>
        <translation>Schlüssel-Pin: %1</translation>
    </message>
    <message>
        <source>Trust this certificate for %1?</source>
        <translation>Diesem Zertifikat für %1 vertrauen?</translation>
    </message>
    <message>
        <source>The device %1 only accepts a password sent unencrypted (Basic authentication over plain HTTP).

May the password be sent unencrypted to %1?</source>
        <translation>Das Gerät %1 akzeptiert nur ein unverschlüsselt gesendetes Passwort (Basic-Authentifizierung über unverschlüsseltes HTTP).

Darf das Passwort unverschlüsselt an %1 gesendet werden?</translation>
    </message>
    <message>
        <source>No encryption is offered for the password at %1.

May the password be sent unencrypted to %1?</source>
        <translation>%1 bietet keine Verschlüsselung für das Passwort an.

Darf das Passwort unverschlüsselt an %1 gesendet werden?</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>QRecordingExportProxyModel</name>
    <message>
        <source>%m/%d/%Y %H:%M</source>
        <translation>%d.%m.%Y %H:%M</translation>
    </message>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%d.%m.%Y %H:%M:%S</translation>
    </message>
    <message>
        <source>%Hh%Mm%Ss</source>
        <translation>%Hh%Mm%Ss</translation>
    </message>
    <message>
        <source>Waiting for download</source>
        <translation>Warten auf Download</translation>
    </message>
    <message>
        <source>Downloading (%0%)</source>
        <translation>Wird heruntergeladen (%0%)</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Heruntergeladen</translation>
    </message>
    <message>
        <source>Download stopped</source>
        <translation>Download gestoppt</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>Downloadfehler</translation>
    </message>
    <message>
        <source>Waiting for extraction</source>
        <translation>Wartet auf Extraktion</translation>
    </message>
    <message>
        <source>Extracting (%0%)</source>
        <translation>Wird extrahiert (%0%)</translation>
    </message>
    <message>
        <source>Extracted</source>
        <translation>Extrahiert</translation>
    </message>
    <message>
        <source>Extraction error</source>
        <translation>Extraktionsfehler</translation>
    </message>
    <message>
        <source>%0/%1</source>
        <translation>%0/%1</translation>
    </message>
</context>
<context>
    <name>QRecordingStreamDataProxyModel</name>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%d.%m.%Y %H:%M:%S</translation>
    </message>
</context>
<context>
    <name>QSavePTZDialog</name>
    <message>
        <source>Recording the position</source>
        <translation>Position speichern</translation>
    </message>
    <message>
        <source>Recording as:</source>
        <translation>Speichern als:</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Home position</source>
        <translation>Ausgangsposition</translation>
    </message>
</context>
<context>
    <name>QSearchEventListViewProxyModel</name>
    <message>
        <source>Unknown #</source>
        <translation>Unbekannt #</translation>
    </message>
    <message>
        <source> (Mask)</source>
        <translation> (Maske)</translation>
    </message>
    <message>
        <source> (No mask)</source>
        <translation> (keine Maske)</translation>
    </message>
    <message>
        <source>Stream #%1</source>
        <translation>Stream #%1</translation>
    </message>
    <message>
        <source>Duration: 1 second</source>
        <translation>Dauer: 1 Sekunde</translation>
    </message>
    <message>
        <source>Duration: &lt; 1 second</source>
        <translation>Dauer: &lt; 1 Sekunde</translation>
    </message>
    <message numerus="yes">
        <source>Duration: %n seconds</source>
        <translation>
            <numerusform>Dauer: %n Sekunde</numerusform>
            <numerusform>Dauer: %n Sekunden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QSearchEventManager</name>
    <message>
        <source>You must select only one stream for the shape search</source>
        <translation>Für die Formsuche darf nur ein Stream ausgewählt werden</translation>
    </message>
    <message>
        <source>An error occurs during the search</source>
        <translation>Bei der Suche ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Downloading data...</source>
        <translation>Daten werden heruntergeladen...</translation>
    </message>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%d.%m.%Y %H:%M:%S</translation>
    </message>
    <message>
        <source>%0 - incomplete results: the answer was too large</source>
        <translation>%0 - unvollständige Ergebnisse: Die Antwort war zu groß</translation>
    </message>
    <message>
        <source>Not implemented</source>
        <translation>Nicht implementiert</translation>
    </message>
    <message numerus="yes">
        <source>%n events (%1% - %2 =&gt; %3)</source>
        <translation>
            <numerusform>%n Ereignis (%1% - %2 =&gt; %3)</numerusform>
            <numerusform>%n Ereignisse (%1% - %2 =&gt; %3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events</source>
        <translation>
            <numerusform>%n Ereignis</numerusform>
            <numerusform>%n Ereignisse</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events from %1 to %2</source>
        <translation>
            <numerusform>%n Ereignis von %1 bis %2</numerusform>
            <numerusform>%n Ereignisse von %1 bis %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QSearchEventTreeViewProxyModel</name>
    <message>
        <source>Unknown #</source>
        <translation>Unbekannt #</translation>
    </message>
    <message>
        <source> (Mask)</source>
        <translation> (Maske)</translation>
    </message>
    <message>
        <source> (No mask)</source>
        <translation> (keine Maske)</translation>
    </message>
    <message>
        <source>(%0s)</source>
        <translation>(%0s)</translation>
    </message>
</context>
<context>
    <name>QSearchPanelView</name>
    <message>
        <source>No search mode selected</source>
        <translation>Kein Suchmodus ausgewählt</translation>
    </message>
    <message>
        <source> -- All -- </source>
        <translation> -- Alle -- </translation>
    </message>
    <message>
        <source>-- All --</source>
        <translation>-- Alle --</translation>
    </message>
    <message>
        <source>Selection:</source>
        <translation>Auswahl:</translation>
    </message>
    <message>
        <source>No area set</source>
        <translation>Kein Bereich festgelegt</translation>
    </message>
    <message>
        <source>Area:</source>
        <translation>Bereich:</translation>
    </message>
    <message>
        <source>Minimal duration of wanted events</source>
        <translation>Mindestdauer der gesuchten Ereignisse</translation>
    </message>
    <message>
        <source>No one</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 Sekunde</translation>
    </message>
    <message>
        <source>Minimal duration:</source>
        <translation>Mindestdauer:</translation>
    </message>
    <message>
        <source>Plate:</source>
        <translation>Kennzeichen:</translation>
    </message>
    <message>
        <source>The search can allow a tolerance matching or a strict matching</source>
        <translation>Die Suche kann eine Toleranz zulassen oder eine exakte Übereinstimmung verlangen</translation>
    </message>
    <message>
        <source>Contains</source>
        <translation>Enthält</translation>
    </message>
    <message>
        <source>Exact match</source>
        <translation>Exakte Übereinstimmung</translation>
    </message>
    <message>
        <source>No more than 1 char</source>
        <translation>Höchstens 1 Zeichen</translation>
    </message>
    <message>
        <source>No more than 2 char</source>
        <translation>Höchstens 2 Zeichen</translation>
    </message>
    <message>
        <source>No more than 3 char</source>
        <translation>Höchstens 3 Zeichen</translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>Toleranz:</translation>
    </message>
    <message>
        <source>Shape:</source>
        <translation>Form:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Event:</source>
        <translation>Ereignis:</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>Temperature abnormal</source>
        <translation>Abnormale Temperatur</translation>
    </message>
    <message>
        <source>No mask</source>
        <translation>Keine Maske</translation>
    </message>
    <message>
        <source>Temperature abnormal or no mask</source>
        <translation>Abnormale Temperatur oder keine Maske</translation>
    </message>
    <message>
        <source>Face:</source>
        <translation>Gesicht:</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message>
        <source>Contains:</source>
        <translation>Enthält:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>All person</source>
        <translation>Alle Personen</translation>
    </message>
    <message>
        <source>Person known</source>
        <translation>Bekannte Person</translation>
    </message>
    <message>
        <source>Person unknown</source>
        <translation>Unbekannte Person</translation>
    </message>
    <message>
        <source>Person type:</source>
        <translation>Personentyp:</translation>
    </message>
    <message>
        <source>Person:</source>
        <translation>Person:</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <source>Cancel search</source>
        <translation>Suche abbrechen</translation>
    </message>
    <message>
        <source>Play the event</source>
        <translation>Ereignis wiedergeben</translation>
    </message>
    <message>
        <source>Pause the playing event</source>
        <translation>Wiedergabe des Ereignisses anhalten</translation>
    </message>
    <message>
        <source>Show event filter</source>
        <translation>Ereignisfilter anzeigen</translation>
    </message>
    <message>
        <source>Show event provider</source>
        <translation>Ereignisquelle anzeigen</translation>
    </message>
    <message>
        <source>Details view mode</source>
        <translation>Detailansicht</translation>
    </message>
    <message>
        <source>Overview mode</source>
        <translation>Ansicht mit Übersichtsbildern</translation>
    </message>
    <message>
        <source>Table view</source>
        <translation>Tabellenansicht</translation>
    </message>
    <message>
        <source>Export the event list</source>
        <translation>Ereignisliste exportieren</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n Sekunde</numerusform>
            <numerusform>%n Sekunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events</source>
        <translation>
            <numerusform>%n Ereignis</numerusform>
            <numerusform>%n Ereignisse</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Area set with %n block(s)</source>
        <translation>
            <numerusform>Bereich mit %n Block festgelegt</numerusform>
            <numerusform>Bereich mit %n Blöcken festgelegt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QSearchPanelViewController</name>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Datei gespeichert</translation>
    </message>
    <message>
        <source>The file has been saved with success.</source>
        <translation>Die Datei wurde erfolgreich gespeichert.</translation>
    </message>
    <message>
        <source>Error during file saving.</source>
        <translation>Fehler beim Speichern der Datei.</translation>
    </message>
    <message>
        <source>File for saving the current search</source>
        <translation>Datei zum Speichern der aktuellen Suche</translation>
    </message>
    <message>
        <source>Save event list</source>
        <translation>Ereignisliste speichern</translation>
    </message>
    <message>
        <source>%0 already exists.
Do you want to replace it?</source>
        <translation>%0 ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%d.%m.%Y %H:%M:%S</translation>
    </message>
    <message>
        <source>Stream:</source>
        <translation>Stream:</translation>
    </message>
    <message>
        <source>Streams:
</source>
        <translation>Streams:
</translation>
    </message>
    <message>
        <source>Datetime: %0
</source>
        <translation>Datum und Uhrzeit: %0
</translation>
    </message>
    <message>
        <source>Total:
</source>
        <translation>Summe:
</translation>
    </message>
    <message numerus="yes">
        <source>	EUR  %0  (%1 product(s))
</source>
        <translation>
            <numerusform>	EUR  %0  (%1 Artikel)
</numerusform>
            <numerusform>	EUR  %0  (%1 Artikel)
</numerusform>
        </translation>
    </message>
    <message>
        <source>Payment:
</source>
        <translation>Zahlung:
</translation>
    </message>
    <message>
        <source>	%0: 	EUR  %1
</source>
        <translation>	%0: 	EUR  %1
</translation>
    </message>
    <message>
        <source>Seller: %0 (#%1)
</source>
        <translation>Verkäufer: %0 (#%1)
</translation>
    </message>
    <message>
        <source>Customer: %0 (#%1)
</source>
        <translation>Kunde: %0 (#%1)
</translation>
    </message>
    <message>
        <source>Former seller: %0 (#%1)
</source>
        <translation>Bisheriger Verkäufer: %0 (#%1)
</translation>
    </message>
    <message>
        <source>New seller: %0 (#%1)
</source>
        <translation>Neuer Verkäufer: %0 (#%1)
</translation>
    </message>
    <message>
        <source>%0
</source>
        <translation>%0
</translation>
    </message>
    <message>
        <source>Declared cash fund: %0 EUR
</source>
        <translation>Angegebener Kassenbestand: %0 EUR
</translation>
    </message>
    <message>
        <source>Amount remaining due:
</source>
        <translation>Noch zu zahlender Betrag:
</translation>
    </message>
    <message>
        <source>	EUR  %0  
</source>
        <translation>	EUR  %0  
</translation>
    </message>
    <message>
        <source>-- All --</source>
        <translation>-- Alle --</translation>
    </message>
    <message>
        <source> -- All -- </source>
        <translation> -- Alle -- </translation>
    </message>
    <message>
        <source>(Ignore)</source>
        <translation>(Ignorieren)</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
</context>
<context>
    <name>QSelectMapDialog</name>
    <message>
        <source>Map Mode : </source>
        <translation>Kartenmodus: </translation>
    </message>
    <message>
        <source>Map image</source>
        <translation>Kartenbild</translation>
    </message>
    <message>
        <source>Open Street Map</source>
        <translation>OpenStreetMap</translation>
    </message>
    <message>
        <source>Select an image</source>
        <translation>Bild auswählen</translation>
    </message>
    <message>
        <source>Search by address : </source>
        <translation>Suche nach Adresse: </translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Map background : </source>
        <translation>Kartenhintergrund: </translation>
    </message>
    <message>
        <source>Satellite</source>
        <translation>Satellit</translation>
    </message>
    <message>
        <source>Search by address is not
available on this version</source>
        <translation>Die Suche nach Adresse ist in
dieser Version nicht verfügbar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
</context>
<context>
    <name>QServersCreateExportView</name>
    <message>
        <source>Create an export:</source>
        <translation>Export erstellen:</translation>
    </message>
    <message>
        <source>MM/dd/yyyy</source>
        <translation>dd.MM.yyyy</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation>Startzeit:</translation>
    </message>
    <message>
        <source>End time:</source>
        <translation>Endzeit:</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Used space : %0</source>
        <translation>Belegter Speicher: %0</translation>
    </message>
</context>
<context>
    <name>QServersEventsLogView</name>
    <message>
        <source>Event type: </source>
        <translation>Ereignistyp: </translation>
    </message>
    <message>
        <source>User: </source>
        <translation>Benutzer: </translation>
    </message>
    <message>
        <source>MM/dd/yyyy</source>
        <translation>dd.MM.yyyy</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>From: </source>
        <translation>Von: </translation>
    </message>
    <message>
        <source>to: </source>
        <translation>bis: </translation>
    </message>
    <message>
        <source>Page %0</source>
        <translation>Seite %0</translation>
    </message>
</context>
<context>
    <name>QServersView</name>
    <message>
        <source>Servers management</source>
        <translation>Serververwaltung</translation>
    </message>
    <message>
        <source>Available exports on server:</source>
        <translation>Verfügbare Exporte auf dem Server:</translation>
    </message>
    <message>
        <source>Server Export</source>
        <translation>Server-Export</translation>
    </message>
    <message>
        <source>Create Export</source>
        <translation>Export erstellen</translation>
    </message>
    <message>
        <source>Retrieved exports on computer:</source>
        <translation>Abgerufene Exporte auf dem Computer:</translation>
    </message>
    <message>
        <source>Exports</source>
        <translation>Exporte</translation>
    </message>
    <message>
        <source>Events log</source>
        <translation>Ereignisprotokoll</translation>
    </message>
    <message>
        <source>Servers list:</source>
        <translation>Serverliste:</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
</context>
<context>
    <name>QServersViewController</name>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Stream</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Startdatum</translation>
    </message>
    <message>
        <source>End date</source>
        <translation>Enddatum</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Period start</source>
        <translation>Beginn des Zeitraums</translation>
    </message>
    <message>
        <source>Period end</source>
        <translation>Ende des Zeitraums</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message>
        <source> -- All --</source>
        <translation> -- Alle --</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>Das aktuelle Element wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Retrieving server infos...</source>
        <translation>Serverinformationen werden abgerufen...</translation>
    </message>
    <message>
        <source>Cannot import exports for device.</source>
        <translation>Die Exporte des Geräts können nicht importiert werden.</translation>
    </message>
    <message>
        <source>Cannot import recording data for streams.</source>
        <translation>Die Aufzeichnungsdaten der Streams können nicht importiert werden.</translation>
    </message>
    <message>
        <source>%0/%1</source>
        <translation>%0/%1</translation>
    </message>
    <message>
        <source>Cannot import events log for device.</source>
        <translation>Das Ereignisprotokoll des Geräts kann nicht importiert werden.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please select a valid item.</source>
        <translation>Bitte wählen Sie ein gültiges Element aus.</translation>
    </message>
    <message>
        <source>The required file does not exist.</source>
        <translation>Die angeforderte Datei existiert nicht.</translation>
    </message>
    <message>
        <source>The required file no longer exists.</source>
        <translation>Die angeforderte Datei existiert nicht mehr.</translation>
    </message>
    <message>
        <source>Secured file</source>
        <translation>Geschützte Datei</translation>
    </message>
    <message>
        <source>Please enter the security password:</source>
        <translation>Bitte geben Sie das Sicherheitspasswort ein:</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Ungültiges Passwort</translation>
    </message>
    <message>
        <source>The directory is not valid.</source>
        <translation>Der Ordner ist ungültig.</translation>
    </message>
    <message>
        <source>The required directory no longer exists.</source>
        <translation>Der angeforderte Ordner existiert nicht mehr.</translation>
    </message>
    <message>
        <source>The required directory cannot be open.</source>
        <translation>Der angeforderte Ordner kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Rename export...</source>
        <translation>Export umbenennen...</translation>
    </message>
    <message>
        <source>Rename export</source>
        <translation>Export umbenennen</translation>
    </message>
    <message>
        <source>Please enter the new name:</source>
        <translation>Bitte geben Sie den neuen Namen ein:</translation>
    </message>
    <message>
        <source>Cannot rename exports for device.</source>
        <translation>Die Exporte des Geräts können nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these exports file? (This cannot be undone)</source>
        <translation>Möchten Sie diese Exportdateien wirklich löschen? (Dies kann nicht rückgängig gemacht werden)</translation>
    </message>
    <message>
        <source>Cannot delete export file.</source>
        <translation>Die Exportdatei kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Die Datenbank kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Cannot delete export from database.</source>
        <translation>Der Export kann nicht aus der Datenbank gelöscht werden.</translation>
    </message>
    <message>
        <source>Creating exports package...</source>
        <translation>Exportpaket wird erstellt...</translation>
    </message>
    <message>
        <source>Unable to copy application.</source>
        <translation>Die Anwendung konnte nicht kopiert werden.</translation>
    </message>
    <message>
        <source>Unable to create package directory.</source>
        <translation>Der Paketordner konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Unable to create application directory.</source>
        <translation>Der Anwendungsordner konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Unable to create data directory.</source>
        <translation>Der Datenordner konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Unable to create shortcut.</source>
        <translation>Die Verknüpfung konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Cannot copy export file.</source>
        <translation>Die Exportdatei kann nicht kopiert werden.</translation>
    </message>
    <message>
        <source>Package created</source>
        <translation>Paket erstellt</translation>
    </message>
    <message>
        <source>The exports package have been well created.</source>
        <translation>Das Exportpaket wurde erfolgreich erstellt.</translation>
    </message>
    <message>
        <source>The configuration could not be saved on the user session server.</source>
        <translation>Die Konfiguration konnte nicht auf dem Benutzersitzungsserver gespeichert werden.</translation>
    </message>
    <message>
        <source>Creating exports on the server...</source>
        <translation>Exporte werden auf dem Server erstellt...</translation>
    </message>
    <message>
        <source>No valid stream selected.</source>
        <translation>Kein gültiger Stream ausgewählt.</translation>
    </message>
    <message>
        <source>Cannot create export for this time range.</source>
        <translation>Für diesen Zeitraum kann kein Export erstellt werden.</translation>
    </message>
    <message>
        <source>Confirmation required</source>
        <translation>Bestätigung erforderlich</translation>
    </message>
    <message>
        <source>You will start a long export, it stops after filling the available space if it is not sufficient. Do you want to continue anyway?</source>
        <translation>Sie starten einen langen Export; er endet, sobald der verfügbare Speicherplatz voll ist, falls dieser nicht ausreicht. Möchten Sie trotzdem fortfahren?</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Cannot add export in database.</source>
        <translation>Der Export kann nicht zur Datenbank hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Cannot rename export for device.</source>
        <translation>Der Export des Geräts kann nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>Cannot rename local export for device.</source>
        <translation>Der lokale Export des Geräts kann nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>Deleting exports...</source>
        <translation>Exporte werden gelöscht...</translation>
    </message>
    <message>
        <source>No valid export selected.</source>
        <translation>Kein gültiger Export ausgewählt.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these remote exports? (This cannot be undone)</source>
        <translation>Möchten Sie diese Exporte auf dem Server wirklich löschen? (Dies kann nicht rückgängig gemacht werden)</translation>
    </message>
    <message>
        <source>Cannot delete exports for device.</source>
        <translation>Die Exporte des Geräts können nicht gelöscht werden.</translation>
    </message>
</context>
<context>
    <name>QSignatureIcon</name>
    <message>
        <source>The file authenticity has not been verified.</source>
        <translation>Die Echtheit der Datei wurde nicht überprüft.</translation>
    </message>
    <message>
        <source>The file authenticity has been verified and validated.</source>
        <translation>Die Echtheit der Datei wurde überprüft und bestätigt.</translation>
    </message>
    <message>
        <source>The file authenticity has not been validated.</source>
        <translation>Die Echtheit der Datei wurde nicht bestätigt.</translation>
    </message>
</context>
<context>
    <name>QStreamCtrlActionsView</name>
    <message>
        <source>PTZ
Control</source>
        <translation>PTZ-
Steuerung</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Wird aktualisiert...</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Presets:</source>
        <translation>Presets:</translation>
    </message>
    <message>
        <source>Guard tour:</source>
        <translation>Kontrollrundgang:</translation>
    </message>
    <message>
        <source>Use Control key to control PTZ with mouse</source>
        <translation>Halten Sie die Strg-Taste gedrückt, um PTZ mit der Maus zu steuern</translation>
    </message>
    <message>
        <source>Digital
Zoom</source>
        <translation>Digitaler
Zoom</translation>
    </message>
</context>
<context>
    <name>QStreamCtrlActionsViewController</name>
    <message>
        <source>%0*</source>
        <translation>%0*</translation>
    </message>
    <message>
        <source>Preset name cannot be empty.</source>
        <translation>Der Name des Presets darf nicht leer sein.</translation>
    </message>
    <message>
        <source>Preset name cannot contains space or characters ,=;.</source>
        <translation>Im Namen des Presets sind Leerzeichen und die folgenden Zeichen nicht erlaubt: ,=;.</translation>
    </message>
    <message>
        <source>Preset name is too long.</source>
        <translation>Der Name des Presets ist zu lang.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Preset name cannot be deleted.</source>
        <translation>Das Preset kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>The PTZ informations cannot be updated.</source>
        <translation>Die PTZ-Informationen können nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Guard tour cannot be started.</source>
        <translation>Der Kontrollrundgang kann nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Guard tour cannot be stopped.</source>
        <translation>Der Kontrollrundgang kann nicht gestoppt werden.</translation>
    </message>
</context>
<context>
    <name>QStreamCtrlImageCtrlBar</name>
    <message>
        <source>Video transformations</source>
        <translation>Videotransformationen</translation>
    </message>
    <message>
        <source>Video transformation</source>
        <translation>Videotransformation</translation>
    </message>
    <message>
        <source>Extraction</source>
        <translation>Extraktion</translation>
    </message>
    <message>
        <source>Extract image</source>
        <translation>Momentaufnahme erstellen</translation>
    </message>
    <message>
        <source>Export video</source>
        <translation>Video exportieren</translation>
    </message>
    <message>
        <source>Motion search</source>
        <translation>Bewegungssuche</translation>
    </message>
    <message>
        <source>Click to select motion search type</source>
        <translation>Klicken, um die Art der Bewegungssuche auszuwählen</translation>
    </message>
    <message>
        <source>Search mode</source>
        <translation>Suchmodus</translation>
    </message>
    <message>
        <source>Next event</source>
        <translation>Nächstes Ereignis</translation>
    </message>
    <message>
        <source>Previous event</source>
        <translation>Vorheriges Ereignis</translation>
    </message>
    <message>
        <source>New book mark</source>
        <translation>Neues Lesezeichen</translation>
    </message>
    <message>
        <source>Exclude from time bar</source>
        <translation>Von der Zeitleiste ausschließen</translation>
    </message>
    <message>
        <source>Manual search</source>
        <translation>Manuelle Suche</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>Rückwärts</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Bildqualität</translation>
    </message>
    <message>
        <source>Auto quality</source>
        <translation>Automatische Qualität</translation>
    </message>
    <message>
        <source>Highest quality</source>
        <translation>Höchste Qualität</translation>
    </message>
    <message>
        <source>Lowest quality</source>
        <translation>Niedrigste Qualität</translation>
    </message>
    <message>
        <source>Video extraction</source>
        <translation>Videoextraktion</translation>
    </message>
    <message>
        <source> From </source>
        <translation> Von </translation>
    </message>
    <message>
        <source>Save export</source>
        <translation>Export speichern</translation>
    </message>
    <message>
        <source>Cancel export</source>
        <translation>Export abbrechen</translation>
    </message>
    <message>
        <source> To </source>
        <translation> Bis </translation>
    </message>
</context>
<context>
    <name>QStreamCtrlMediaView</name>
    <message>
        <source>Door control</source>
        <translation>Türsteuerung</translation>
    </message>
    <message>
        <source>Output port control</source>
        <translation>Steuerung des Ausgangs</translation>
    </message>
    <message>
        <source>Speaker control</source>
        <translation>Lautsprechersteuerung</translation>
    </message>
    <message>
        <source>Program control</source>
        <translation>Programmsteuerung</translation>
    </message>
</context>
<context>
    <name>QStreamCtrlMediaViewController</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Cannot access this door.</source>
        <translation>Für diese Tür kann kein Zutritt gewährt werden.</translation>
    </message>
    <message>
        <source>Cannot lock this door.</source>
        <translation>Diese Tür kann nicht gesperrt werden.</translation>
    </message>
    <message>
        <source>Cannot unlock this door.</source>
        <translation>Diese Tür kann nicht entsperrt werden.</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Gesperrt</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>Entsperrt</translation>
    </message>
    <message>
        <source>Accessible</source>
        <translation>Zugänglich</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Blockiert</translation>
    </message>
    <message>
        <source>Locked down</source>
        <translation>Abgeriegelt</translation>
    </message>
    <message>
        <source>Locked open</source>
        <translation>Dauerhaft offen</translation>
    </message>
    <message>
        <source>double-locked</source>
        <translation>doppelt verriegelt</translation>
    </message>
    <message>
        <source>Unknown state</source>
        <translation>Unbekannter Zustand</translation>
    </message>
    <message>
        <source>Unable to activate the output port.</source>
        <translation>Der Ausgang konnte nicht aktiviert werden.</translation>
    </message>
    <message>
        <source>Unable to deactivate the output port.</source>
        <translation>Der Ausgang konnte nicht deaktiviert werden.</translation>
    </message>
    <message>
        <source>You can use speakers only in live mode.</source>
        <translation>Lautsprecher sind nur im Live-Modus verfügbar.</translation>
    </message>
    <message>
        <source>Failed to enable communication.</source>
        <translation>Die Kommunikation konnte nicht aktiviert werden.</translation>
    </message>
</context>
<context>
    <name>QStreamCtrlView</name>
    <message>
        <source>1s</source>
        <translation>1s</translation>
    </message>
    <message>
        <source>2s</source>
        <translation>2s</translation>
    </message>
    <message>
        <source>5s</source>
        <translation>5s</translation>
    </message>
    <message>
        <source>10s</source>
        <translation>10s</translation>
    </message>
    <message>
        <source>30s</source>
        <translation>30s</translation>
    </message>
    <message>
        <source>1m</source>
        <translation>1m</translation>
    </message>
    <message>
        <source>2m</source>
        <translation>2m</translation>
    </message>
    <message>
        <source>5m</source>
        <translation>5m</translation>
    </message>
    <message>
        <source>10m</source>
        <translation>10m</translation>
    </message>
    <message>
        <source>30m</source>
        <translation>30m</translation>
    </message>
    <message>
        <source>1h</source>
        <translation>1h</translation>
    </message>
    <message>
        <source>2h</source>
        <translation>2h</translation>
    </message>
    <message>
        <source>4h</source>
        <translation>4h</translation>
    </message>
    <message>
        <source>Go backward</source>
        <translation>Zurückspringen</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Vorheriges Bild</translation>
    </message>
    <message>
        <source>Play the stream(s)</source>
        <translation>Stream(s) wiedergeben</translation>
    </message>
    <message>
        <source>Stop the playing stream(s)</source>
        <translation>Wiedergabe des Streams/der Streams stoppen</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Nächstes Bild</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>Vorspringen</translation>
    </message>
    <message>
        <source>Enable volume</source>
        <translation>Ton einschalten</translation>
    </message>
    <message>
        <source>dddd MMMM d yyyy</source>
        <translation>dddd, d. MMMM yyyy</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Springen</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Aufzeichnungen</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Pause the playing stream(s)</source>
        <translation>Wiedergabe des Streams/der Streams anhalten</translation>
    </message>
    <message>
        <source>Disable volume</source>
        <translation>Ton ausschalten</translation>
    </message>
</context>
<context>
    <name>QStreamCtrlViewController</name>
    <message>
        <source>%m/%d/%Y %Hh%Mm%Ss</source>
        <translation>%d.%m.%Y %H:%M:%S</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>File play</source>
        <translation>Dateiwiedergabe</translation>
    </message>
    <message>
        <source>Live play</source>
        <translation>Live-Wiedergabe</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Aufzeichnungswiedergabe</translation>
    </message>
    <message>
        <source>Backward replay</source>
        <translation>Rückwärtswiedergabe</translation>
    </message>
    <message>
        <source> (%0x)</source>
        <translation> (%0x)</translation>
    </message>
    <message>
        <source>Error when saving the current image</source>
        <translation>Fehler beim Speichern des aktuellen Bildes</translation>
    </message>
    <message>
        <source>Image capture</source>
        <translation>Momentaufnahme</translation>
    </message>
    <message>
        <source>No stream currently playing</source>
        <translation>Derzeit wird kein Stream wiedergegeben</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Please select a valid stream</source>
        <translation>Bitte wählen Sie einen gültigen Stream aus</translation>
    </message>
    <message>
        <source>An error occurs</source>
        <translation>Ein Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>This bookmark was successfully registered.</source>
        <translation>Das Lesezeichen wurde erfolgreich gespeichert.</translation>
    </message>
    <message>
        <source>New category</source>
        <translation>Neue Kategorie</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Field name is empty</source>
        <translation>Das Feld „Name“ ist leer</translation>
    </message>
    <message>
        <source>This category was successfully created.</source>
        <translation>Die Kategorie wurde erfolgreich erstellt.</translation>
    </message>
    <message>
        <source>This category was successfully deleted.</source>
        <translation>Die Kategorie wurde erfolgreich gelöscht.</translation>
    </message>
    <message>
        <source>Updating device informations...</source>
        <translation>Geräteinformationen werden aktualisiert...</translation>
    </message>
    <message>
        <source>Downloading data...</source>
        <translation>Daten werden heruntergeladen...</translation>
    </message>
    <message>
        <source>Computing data...</source>
        <translation>Daten werden berechnet...</translation>
    </message>
    <message>
        <source>Information dialog</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>All exports have been created.</source>
        <translation>Alle Exporte wurden erstellt.</translation>
    </message>
    <message>
        <source>Please select a valid date range.</source>
        <translation>Bitte wählen Sie einen gültigen Datumsbereich.</translation>
    </message>
    <message>
        <source>Select the streams you want to export:</source>
        <translation>Wählen Sie die Streams, die Sie exportieren möchten:</translation>
    </message>
    <message>
        <source>The list of stream is empty.</source>
        <translation>Die Streamliste ist leer.</translation>
    </message>
    <message>
        <source>Confirmation required</source>
        <translation>Bestätigung erforderlich</translation>
    </message>
    <message>
        <source>You will start a long export, it stops after filling the available space if it is not sufficient. Do you want to continue anyway?</source>
        <translation>Sie starten einen langen Export; er endet, sobald der verfügbare Speicherplatz voll ist, falls dieser nicht ausreicht. Möchten Sie trotzdem fortfahren?</translation>
    </message>
    <message>
        <source>Export encryption is not supported by all selected streams.</source>
        <translation>Die Verschlüsselung des Exports wird nicht von allen ausgewählten Streams unterstützt.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Creating exports on the server(s)...</source>
        <translation>Exporte werden auf dem Server/den Servern erstellt...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cannot create an export on the server.</source>
        <translation>Auf dem Server kann kein Export erstellt werden.</translation>
    </message>
    <message>
        <source>Do you want to overwrite the existing file?</source>
        <translation>Möchten Sie die vorhandene Datei überschreiben?</translation>
    </message>
    <message>
        <source>File already exists</source>
        <translation>Die Datei ist bereits vorhanden</translation>
    </message>
    <message>
        <source>%1: saved at %2x%3, the size shown in its cell; the camera&apos;s configured stream is larger.</source>
        <translation>%1: gespeichert in %2x%3, der in ihrer Zelle angezeigten Größe; der konfigurierte Stream der Kamera ist größer.</translation>
    </message>
    <message>
        <source>%1: saved at %2x%3, the size shown in its cell; the camera&apos;s configured stream is %4x%5.</source>
        <translation>%1: gespeichert in %2x%3, der in ihrer Zelle angezeigten Größe; der konfigurierte Stream der Kamera hat %4x%5.</translation>
    </message>
    <message>
        <source>%1: the configured stream sent no key picture in time; only the picture shown was saved.</source>
        <translation>%1: Der konfigurierte Stream hat nicht rechtzeitig ein Schlüsselbild gesendet; nur das angezeigte Bild wurde gespeichert.</translation>
    </message>
    <message>
        <source>%1: the configured stream&apos;s next key picture saved at %2x%3 as %4.</source>
        <translation>%1: Nächstes Schlüsselbild des konfigurierten Streams in %2x%3 als %4 gespeichert.</translation>
    </message>
    <message>
        <source>Also save the configured stream&apos;s next key picture as a second file?</source>
        <translation>Auch das nächste Schlüsselbild des konfigurierten Streams als zweite Datei speichern?</translation>
    </message>
    <message numerus="yes">
        <source>%n image(s) saved.</source>
        <translation>
            <numerusform>%n Bild gespeichert.</numerusform>
            <numerusform>%n Bilder gespeichert.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QStreamLicensePlateView</name>
    <message>
        <source>Use left or right click to add or remove areas from the search</source>
        <translation>Klicken Sie mit der linken oder rechten Maustaste, um der Suche Bereiche hinzuzufügen oder daraus zu entfernen</translation>
    </message>
</context>
<context>
    <name>QStreamView</name>
    <message>
        <source>%0: %1</source>
        <translation>%0: %1</translation>
    </message>
    <message>
        <source>%0/%1 FPS</source>
        <translation>%0/%1 FPS</translation>
    </message>
    <message>
        <source>%0 FPS</source>
        <translation>%0 FPS</translation>
    </message>
    <message>
        <source>(%0 KB/s)</source>
        <translation>(%0 kB/s)</translation>
    </message>
    <message>
        <source>Pictures do not decode</source>
        <translation>Bilder nicht dekodierbar</translation>
    </message>
    <message>
        <source>Pictures do not decode: last picture shown</source>
        <translation>Bilder nicht dekodierbar: letztes Bild wird angezeigt</translation>
    </message>
    <message>
        <source>ddd dd MMM yyyy hh:mm:ss</source>
        <translation>ddd, d. MMM yyyy HH:mm:ss</translation>
    </message>
    <message>
        <source>The stream&apos;s data arrives but its pictures cannot be decoded: the cell keeps its last picture, if it has one, while the stream is tried again.</source>
        <translation>Die Daten des Streams kommen an, aber seine Bilder können nicht dekodiert werden: Die Zelle behält ihr letztes Bild, falls vorhanden, während der Stream erneut gestartet wird.</translation>
    </message>
    <message>
        <source>The camera does not answer: the cell keeps its last picture, if it has one, until the camera sends pictures again or the connection fails.</source>
        <translation>Die Kamera antwortet nicht: Die Zelle behält ihr letztes Bild, falls vorhanden, bis die Kamera wieder Bilder sendet oder die Verbindung fehlschlägt.</translation>
    </message>
    <message>
        <source>Camera not answering: last picture shown</source>
        <translation>Kamera antwortet nicht: letztes Bild wird angezeigt</translation>
    </message>
    <message>
        <source>Camera not answering</source>
        <translation>Kamera antwortet nicht</translation>
    </message>
    <message>
        <source>The camera&apos;s pictures can be shown only from its next key picture, which some cameras send only every few seconds: until it comes, the cell keeps its last picture, if it has one.</source>
        <translation>Die Bilder der Kamera können erst ab ihrem nächsten Schlüsselbild angezeigt werden, das manche Kameras nur alle paar Sekunden senden: Bis dahin behält die Zelle ihr letztes Bild, falls vorhanden.</translation>
    </message>
    <message>
        <source>Waiting for the camera&apos;s key picture</source>
        <translation>Warten auf das Schlüsselbild der Kamera</translation>
    </message>
    <message>
        <source>The device does not list the profile &quot;%1&quot; yet: until &quot;Update device informations&quot; has run for it, the stream uses the device&apos;s default profile.</source>
        <translation>Das Gerät kennt das Profil „%1“ noch nicht: Bis „Geräteinformationen aktualisieren“ für das Gerät ausgeführt wurde, verwendet der Stream das Standardprofil des Geräts.</translation>
    </message>
    <message>
        <source>Default profile until the device is updated</source>
        <translation>Standardprofil bis zur Aktualisierung des Geräts</translation>
    </message>
    <message>
        <source>The device does not offer the profile &quot;%1&quot;: the stream uses the device&apos;s default profile. Choose another profile in the stream&apos;s configuration.</source>
        <translation>Das Gerät bietet das Profil „%1“ nicht an: Der Stream verwendet das Standardprofil des Geräts. Wählen Sie in der Konfiguration des Streams ein anderes Profil.</translation>
    </message>
    <message>
        <source>Default profile: stored profile not offered</source>
        <translation>Standardprofil: gespeichertes Profil nicht angeboten</translation>
    </message>
</context>
<context>
    <name>QStreamViewController</name>
    <message>
        <source>Not in live mode</source>
        <translation>Nicht im Live-Modus</translation>
    </message>
    <message>
        <source>You have to use PTZ capacity in live mode !</source>
        <translation>PTZ-Funktionen können nur im Live-Modus verwendet werden!</translation>
    </message>
    <message>
        <source>You can use PTZ control only in live mode.</source>
        <translation>Die PTZ-Steuerung ist nur im Live-Modus verfügbar.</translation>
    </message>
</context>
<context>
    <name>QThread</name>
    <message>
        <source>Zoom %0x</source>
        <translation>Zoom %0x</translation>
    </message>
</context>
<context>
    <name>QTimeBar</name>
    <message>
        <source>ddd MMM d yyyy</source>
        <translation>ddd, d. MMM yyyy</translation>
    </message>
    <message>
        <source>ddd MMM d HH:mm:ss yyyy</source>
        <translation>ddd, d. MMM yyyy HH:mm:ss</translation>
    </message>
</context>
<context>
    <name>QUpdateDeviceDialog</name>
    <message>
        <source>Update devices</source>
        <translation>Geräte aktualisieren</translation>
    </message>
    <message>
        <source>Update options</source>
        <translation>Aktualisierungsoptionen</translation>
    </message>
    <message>
        <source>Update device informations</source>
        <translation>Geräteinformationen aktualisieren</translation>
    </message>
    <message>
        <source>Update images references</source>
        <translation>Referenzbilder aktualisieren</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Main : </source>
        <translation>Gesamt: </translation>
    </message>
    <message>
        <source>Operation : </source>
        <translation>Vorgang: </translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>QUserLoginDialog</name>
    <message>
        <source>Connection</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Guest session</source>
        <translation>Gastsitzung</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Login window</source>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Session loading...</source>
        <translation>Sitzung wird geladen...</translation>
    </message>
    <message>
        <source>Hello, please enter your credentials for accessing to viewer client.</source>
        <translation>Willkommen! Bitte geben Sie Ihre Anmeldedaten ein, um auf den Client zuzugreifen.</translation>
    </message>
    <message>
        <source>Advanced Options</source>
        <translation>Erweiterte Optionen</translation>
    </message>
    <message>
        <source>Server protocol:</source>
        <translation>Serverprotokoll:</translation>
    </message>
    <message>
        <source>Server host:</source>
        <translation>Server-Host:</translation>
    </message>
    <message>
        <source>Server port:</source>
        <translation>Server-Port:</translation>
    </message>
</context>
<context>
    <name>QUserLoginDialogController</name>
    <message>
        <source>Cannot open the user session.</source>
        <translation>Die Benutzersitzung kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>You have to enter valid username and password.</source>
        <translation>Sie müssen einen gültigen Benutzernamen und ein gültiges Passwort eingeben.</translation>
    </message>
    <message>
        <source>You have to enter valid server address and port.</source>
        <translation>Sie müssen eine gültige Serveradresse und einen gültigen Port eingeben.</translation>
    </message>
    <message>
        <source>You have to enter valid connection informations.</source>
        <translation>Sie müssen gültige Verbindungsinformationen eingeben.</translation>
    </message>
</context>
<context>
    <name>QUserSessionStatusDialog</name>
    <message>
        <source>User session status</source>
        <translation>Status der Benutzersitzung</translation>
    </message>
    <message>
        <source>You are currently connected as %0</source>
        <translation>Sie sind derzeit angemeldet als %0</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anonym</translation>
    </message>
    <message>
        <source>Last save at: %0</source>
        <translation>Zuletzt gespeichert: %0</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
</context>
<context>
    <name>QWindowMain</name>
    <message>
        <source>Identifier call</source>
        <translation>Aufruf per Kennung</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>Multi screen</source>
        <translation>Fenstergruppe</translation>
    </message>
    <message>
        <source>00000 events from 00/00/0000 00:00:00 to 00/00/0000 00:00:00</source>
        <translation>00000 Ereignisse von 00.00.0000 00:00:00 bis 00.00.0000 00:00:00</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Connected as %0</source>
        <translation>Verbunden als %0</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>Currently disconnected</source>
        <translation>Derzeit getrennt</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Monitor %0</source>
        <translation>Bildschirm %0</translation>
    </message>
</context>
<context>
    <name>QWindowMainController</name>
    <message>
        <source>Logout</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Remove all exports downloaded during session ?</source>
        <translation>Alle während der Sitzung heruntergeladenen Exporte entfernen?</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>Anwendung beenden</translation>
    </message>
    <message>
        <source>Are you sure you want to quit the application?</source>
        <translation>Möchten Sie die Anwendung wirklich beenden?</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Konfiguration wird gespeichert...</translation>
    </message>
    <message>
        <source>The configuration could not be saved on the user session server.</source>
        <translation>Die Konfiguration konnte nicht auf dem Benutzersitzungsserver gespeichert werden.</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>You have been disconnected from user session server.
You will be disconnected, but some parameters modified during this session may not have been saved. </source>
        <translation>Die Verbindung zum Benutzersitzungsserver wurde getrennt.
Sie werden abgemeldet, aber einige während dieser Sitzung geänderte Parameter wurden möglicherweise nicht gespeichert. </translation>
    </message>
    <message>
        <source>Aborting session</source>
        <translation>Sitzung wird beendet</translation>
    </message>
    <message numerus="yes">
        <source>The session will be automatically aborted in %n seconds.</source>
        <translation>
            <numerusform>Die Sitzung wird in %n Sekunde automatisch beendet.</numerusform>
            <numerusform>Die Sitzung wird in %n Sekunden automatisch beendet.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordingEventSearchWorker</name>
    <message>
        <source>The date range must be valid.</source>
        <translation>Der Datumsbereich muss gültig sein.</translation>
    </message>
    <message>
        <source>Area search must be done over only one stream.</source>
        <translation>Die Bereichssuche darf nur über einen einzigen Stream erfolgen.</translation>
    </message>
</context>
<context>
    <name>TaskThread</name>
    <message>
        <source>End of video compression for %0</source>
        <translation>Videokomprimierung für %0 beendet</translation>
    </message>
    <message numerus="yes">
        <source>Starting video compression for %0 (%n files)</source>
        <translation>
            <numerusform>Videokomprimierung für %0 wird gestartet (%n Datei)</numerusform>
            <numerusform>Videokomprimierung für %0 wird gestartet (%n Dateien)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TestFTPWorker</name>
    <message>
        <source>Error during FTP connection.</source>
        <translation>Fehler bei der FTP-Verbindung.</translation>
    </message>
</context>
<context>
    <name>TestServiceConnectionWorker</name>
    <message>
        <source>Unable to connect to service (Return code: %0)</source>
        <translation>Verbindung zum Dienst nicht möglich (Rückgabecode: %0)</translation>
    </message>
</context>
<context>
    <name>TestUrlConnectionWorker</name>
    <message>
        <source>The URL is empty</source>
        <translation>Die URL ist leer</translation>
    </message>
    <message>
        <source>The URL is not valid (%0)</source>
        <translation>Die URL ist ungültig (%0)</translation>
    </message>
    <message>
        <source>Unable to connect to device for this protocol</source>
        <translation>Mit diesem Protokoll ist keine Verbindung zum Gerät möglich</translation>
    </message>
    <message>
        <source>Unable to connect to device (result: %0)</source>
        <translation>Verbindung zum Gerät nicht möglich (Ergebnis: %0)</translation>
    </message>
    <message>
        <source>Unable to connect to device: 
%0</source>
        <translation>Verbindung zum Gerät nicht möglich: 
%0</translation>
    </message>
    <message>
        <source>no answer before the time-out</source>
        <translation>keine Antwort vor Ablauf des Zeitlimits</translation>
    </message>
    <message>
        <source>Address tried: %0, port %1</source>
        <translation>Versuchte Adresse: %0, Port %1</translation>
    </message>
    <message>
        <source>Reason: %0</source>
        <translation>Grund: %0</translation>
    </message>
</context>
<context>
    <name>TsHelper</name>
    <message>
        <source>No
Overview</source>
        <translation>Kein
Übersichtsbild</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Unerwarteter Fehler</translation>
    </message>
    <message>
        <source>Unable to connect to the stream</source>
        <translation>Verbindung zum Stream nicht möglich</translation>
    </message>
    <message>
        <source>Host is unreachable (timeout)</source>
        <translation>Host nicht erreichbar (Zeitüberschreitung)</translation>
    </message>
    <message>
        <source>Unauthorized access</source>
        <translation>Nicht autorisierter Zugriff</translation>
    </message>
    <message>
        <source>Forbidden access</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Stream not found</source>
        <translation>Stream nicht gefunden</translation>
    </message>
    <message>
        <source>Unable to demux data</source>
        <translation>Die Daten können nicht demultiplext werden</translation>
    </message>
    <message>
        <source>Mal-formed data</source>
        <translation>Fehlerhafte Daten</translation>
    </message>
    <message>
        <source>Unable to decode the stream</source>
        <translation>Der Stream kann nicht dekodiert werden</translation>
    </message>
    <message>
        <source>No codec found</source>
        <translation>Kein Codec gefunden</translation>
    </message>
    <message>
        <source>Error for decoding the stream</source>
        <translation>Fehler beim Dekodieren des Streams</translation>
    </message>
    <message>
        <source>Search mode</source>
        <translation>Suchmodus</translation>
    </message>
    <message>
        <source>Search by area</source>
        <translation>Bereichssuche</translation>
    </message>
    <message>
        <source>Doubt removal</source>
        <translation>Alarmverifizierung</translation>
    </message>
    <message>
        <source>Cash register event</source>
        <translation>Kassenereignis</translation>
    </message>
    <message>
        <source>Plate reading</source>
        <translation>Kennzeichenerkennung</translation>
    </message>
    <message>
        <source>Externals events</source>
        <translation>Externe Ereignisse</translation>
    </message>
    <message>
        <source>Shape search</source>
        <translation>Formsuche</translation>
    </message>
    <message>
        <source>Heat map</source>
        <translation>Heatmap</translation>
    </message>
    <message>
        <source>Book marks search</source>
        <translation>Lesezeichensuche</translation>
    </message>
    <message>
        <source>Motion detection</source>
        <translation>Bewegungserkennung</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Eindringen</translation>
    </message>
    <message>
        <source>Raiding</source>
        <translation>Herumlungern</translation>
    </message>
    <message>
        <source>Static object</source>
        <translation>Statisches Objekt</translation>
    </message>
    <message>
        <source>Line crossing</source>
        <translation>Linienüberschreitung</translation>
    </message>
    <message>
        <source>Area crossing</source>
        <translation>Bereichsüberschreitung</translation>
    </message>
    <message>
        <source>License plate</source>
        <translation>Kennzeichen</translation>
    </message>
    <message>
        <source>Port activating</source>
        <translation>Portaktivierung</translation>
    </message>
    <message>
        <source>Port deactivating</source>
        <translation>Portdeaktivierung</translation>
    </message>
    <message>
        <source>Port activating (virtual)</source>
        <translation>Portaktivierung (virtuell)</translation>
    </message>
    <message>
        <source>Port deactivating (virtual)</source>
        <translation>Portdeaktivierung (virtuell)</translation>
    </message>
    <message>
        <source>Video tampering</source>
        <translation>Videosabotage</translation>
    </message>
    <message>
        <source>Global scene change</source>
        <translation>Globale Szenenänderung</translation>
    </message>
    <message>
        <source>Shock detection</source>
        <translation>Erschütterungserkennung</translation>
    </message>
    <message>
        <source>PIR motion detection</source>
        <translation>PIR-Bewegungserkennung</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>Book mark</source>
        <translation>Lesezeichen</translation>
    </message>
    <message>
        <source>Defocus detection</source>
        <translation>Unschärfeerkennung</translation>
    </message>
    <message>
        <source>Fog detection</source>
        <translation>Nebelerkennung</translation>
    </message>
    <message>
        <source>Face detection</source>
        <translation>Gesichtserkennung</translation>
    </message>
    <message>
        <source>Audio detection</source>
        <translation>Audioerkennung</translation>
    </message>
    <message>
        <source>People gathering</source>
        <translation>Personenansammlung</translation>
    </message>
    <message>
        <source>Parking detection</source>
        <translation>Parkerkennung</translation>
    </message>
    <message>
        <source>Missing object detection</source>
        <translation>Erkennung fehlender Objekte</translation>
    </message>
    <message>
        <source>Fire detection</source>
        <translation>Branderkennung</translation>
    </message>
    <message>
        <source>Temperature alarm</source>
        <translation>Temperaturalarm</translation>
    </message>
    <message>
        <source>Temperature pre-alarm</source>
        <translation>Temperaturvoralarm</translation>
    </message>
    <message>
        <source>Face recognition</source>
        <translation>Gesichtswiedererkennung</translation>
    </message>
    <message>
        <source>Change of seller</source>
        <translation>Verkäuferwechsel</translation>
    </message>
    <message>
        <source>Opening of cash drawer</source>
        <translation>Öffnen der Kassenschublade</translation>
    </message>
    <message>
        <source>New ticket</source>
        <translation>Neuer Bon</translation>
    </message>
    <message>
        <source>Cancellation of a line</source>
        <translation>Stornierung einer Zeile</translation>
    </message>
    <message>
        <source>Movement of cash drawer</source>
        <translation>Kassenbewegung</translation>
    </message>
    <message>
        <source>Correction of payment</source>
        <translation>Korrektur der Zahlung</translation>
    </message>
    <message>
        <source>Cashdrawer closure</source>
        <translation>Schließen der Kassenschublade</translation>
    </message>
    <message>
        <source>Cancellation of a ticket</source>
        <translation>Stornierung eines Bons</translation>
    </message>
    <message>
        <source>Advance on account</source>
        <translation>Anzahlung</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Bestellung</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Wechsel</translation>
    </message>
    <message>
        <source>Opening</source>
        <translation>Öffnung</translation>
    </message>
    <message>
        <source>Receipt</source>
        <translation>Bon</translation>
    </message>
    <message>
        <source>Cancellation (line)</source>
        <translation>Stornierung (Zeile)</translation>
    </message>
    <message>
        <source>Cashdrawer movement</source>
        <translation>Kassenbewegung</translation>
    </message>
    <message>
        <source>Payment correction</source>
        <translation>Zahlungskorrektur</translation>
    </message>
    <message>
        <source>Cancellation (ticket)</source>
        <translation>Stornierung (Bon)</translation>
    </message>
    <message>
        <source>Server start</source>
        <translation>Serverstart</translation>
    </message>
    <message>
        <source>Server stop</source>
        <translation>Serverstopp</translation>
    </message>
    <message>
        <source>Server stop (unexpected)</source>
        <translation>Serverstopp (unerwartet)</translation>
    </message>
    <message>
        <source>Live stream play</source>
        <translation>Wiedergabe eines Live-Streams</translation>
    </message>
    <message>
        <source>Pre-recorded stream play</source>
        <translation>Wiedergabe eines aufgezeichneten Streams</translation>
    </message>
    <message>
        <source>Export creation</source>
        <translation>Export erstellt</translation>
    </message>
    <message>
        <source>Export download</source>
        <translation>Export heruntergeladen</translation>
    </message>
    <message>
        <source>Device connected</source>
        <translation>Gerät verbunden</translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation>Gerät getrennt</translation>
    </message>
    <message>
        <source>Program triggering</source>
        <translation>Programm ausgelöst</translation>
    </message>
    <message>
        <source>Device creating</source>
        <translation>Gerät erstellt</translation>
    </message>
    <message>
        <source>Device changing</source>
        <translation>Gerät geändert</translation>
    </message>
    <message>
        <source>Device deleting</source>
        <translation>Gerät gelöscht</translation>
    </message>
    <message>
        <source>User creating</source>
        <translation>Benutzer erstellt</translation>
    </message>
    <message>
        <source>User changing</source>
        <translation>Benutzer geändert</translation>
    </message>
    <message>
        <source>User deleting</source>
        <translation>Benutzer gelöscht</translation>
    </message>
    <message>
        <source>Program creating</source>
        <translation>Programm erstellt</translation>
    </message>
    <message>
        <source>Program changing</source>
        <translation>Programm geändert</translation>
    </message>
    <message>
        <source>Program deleting</source>
        <translation>Programm gelöscht</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Anmeldung fehlgeschlagen</translation>
    </message>
    <message>
        <source>View mosaic</source>
        <translation>Mosaik anzeigen</translation>
    </message>
    <message>
        <source>View multiscreen</source>
        <translation>Fenstergruppe anzeigen</translation>
    </message>
    <message>
        <source>View server</source>
        <translation>Server anzeigen</translation>
    </message>
    <message>
        <source>View stream</source>
        <translation>Stream anzeigen</translation>
    </message>
    <message>
        <source>View map</source>
        <translation>Karte anzeigen</translation>
    </message>
    <message>
        <source>View cycle</source>
        <translation>Zyklus anzeigen</translation>
    </message>
    <message>
        <source>View views screen</source>
        <translation>Ansichtenliste anzeigen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Identifier call</source>
        <translation>Aufruf per Kennung</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Wiedergabe/Pause</translation>
    </message>
    <message>
        <source>Stream shot</source>
        <translation>Momentaufnahme</translation>
    </message>
    <message>
        <source>Personal(s) Computer(s):</source>
        <translation>Computer:</translation>
    </message>
    <message>
        <source>Mosaic(s):</source>
        <translation>Mosaiken:</translation>
    </message>
    <message>
        <source>Video device(s):</source>
        <translation>Videogeräte:</translation>
    </message>
    <message>
        <source>Server(s):</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Cycle(s):</source>
        <translation>Zyklen:</translation>
    </message>
    <message>
        <source>Multiscreen(s):</source>
        <translation>Fenstergruppen:</translation>
    </message>
    <message>
        <source>Other(s) source(s):</source>
        <translation>Andere Quellen:</translation>
    </message>
    <message>
        <source>Map(s):</source>
        <translation>Karten:</translation>
    </message>
    <message>
        <source>Joystick(s):</source>
        <translation>Joysticks:</translation>
    </message>
    <message>
        <source>Car</source>
        <translation>Pkw</translation>
    </message>
    <message>
        <source>Utility vehicle</source>
        <translation>Nutzfahrzeug</translation>
    </message>
    <message>
        <source>Bicyle</source>
        <translation>Fahrrad</translation>
    </message>
    <message>
        <source>Bus</source>
        <translation>Bus</translation>
    </message>
    <message>
        <source>Truck</source>
        <translation>Lkw</translation>
    </message>
    <message>
        <source>Motorbike</source>
        <translation>Motorrad</translation>
    </message>
    <message>
        <source>Person</source>
        <translation>Person</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Unknown event</source>
        <translation>Unbekanntes Ereignis</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Stream #%1</source>
        <translation>Stream #%1</translation>
    </message>
    <message>
        <source>Mosaic #%1</source>
        <translation>Mosaik #%1</translation>
    </message>
    <message>
        <source>Cycle #%1</source>
        <translation>Zyklus #%1</translation>
    </message>
    <message>
        <source>Multiscreen #%1</source>
        <translation>Fenstergruppe #%1</translation>
    </message>
    <message>
        <source>Map #%1</source>
        <translation>Karte #%1</translation>
    </message>
    <message>
        <source>Program #%1</source>
        <translation>Programm #%1</translation>
    </message>
    <message>
        <source>Millisecond</source>
        <translation>Millisekunde</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Sekunde</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Woche</translation>
    </message>
    <message>
        <source>millisecond</source>
        <translation>Millisekunde</translation>
    </message>
    <message>
        <source>second</source>
        <translation>Sekunde</translation>
    </message>
    <message>
        <source>minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>week</source>
        <translation>Woche</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>%0 second ago, %1</source>
        <translation>vor %0 Sekunde, %1</translation>
    </message>
    <message>
        <source>%0 minute ago, %1</source>
        <translation>vor %0 Minute, %1</translation>
    </message>
    <message>
        <source>%0 hour ago, %1</source>
        <translation>vor %0 Stunde, %1</translation>
    </message>
    <message>
        <source>You do not have permissions to do this action.</source>
        <translation>Sie haben keine Berechtigung für diese Aktion.</translation>
    </message>
    <message>
        <source>Remote id</source>
        <translation>Remote-ID</translation>
    </message>
    <message>
        <source>Device id</source>
        <translation>Geräte-ID</translation>
    </message>
    <message>
        <source>Remote stream id</source>
        <translation>Remote-Stream-ID</translation>
    </message>
    <message>
        <source>Remote origin stream id</source>
        <translation>Remote-ID des Ursprungsstreams</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Startdatum</translation>
    </message>
    <message>
        <source>End date</source>
        <translation>Enddatum</translation>
    </message>
    <message>
        <source>Type event</source>
        <translation>Ereignistyp</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>yyyy/MM/dd hh:mm:ss</source>
        <translation>dd.MM.yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Processing query</source>
        <translation>Anfrage wird verarbeitet</translation>
    </message>
    <message>
        <source>The service is not reachable</source>
        <translation>Der Dienst ist nicht erreichbar</translation>
    </message>
    <message>
        <source>The request has succeeded</source>
        <translation>Die Anfrage war erfolgreich</translation>
    </message>
    <message>
        <source>The request was redirected</source>
        <translation>Die Anfrage wurde umgeleitet</translation>
    </message>
    <message>
        <source>The request is not correctly formed</source>
        <translation>Die Anfrage ist fehlerhaft aufgebaut</translation>
    </message>
    <message>
        <source>The username and/or password is not valid</source>
        <translation>Benutzername und/oder Passwort ungültig</translation>
    </message>
    <message>
        <source>The permissions is not sufficient for the requested action</source>
        <translation>Die Berechtigungen reichen für die angeforderte Aktion nicht aus</translation>
    </message>
    <message>
        <source>The request is not valid</source>
        <translation>Die Anfrage ist ungültig</translation>
    </message>
    <message>
        <source>The request take too many time</source>
        <translation>Die Anfrage hat zu lange gedauert</translation>
    </message>
    <message>
        <source>HTTP client error - Report this error to your administrator</source>
        <translation>HTTP-Clientfehler - Melden Sie diesen Fehler Ihrem Administrator</translation>
    </message>
    <message>
        <source>The server encounter an error, please contact the administrator</source>
        <translation>Auf dem Server ist ein Fehler aufgetreten, bitte wenden Sie sich an den Administrator</translation>
    </message>
    <message>
        <source>The server is not ready</source>
        <translation>Der Server ist nicht bereit</translation>
    </message>
    <message>
        <source>HTTP Version not supported</source>
        <translation>HTTP-Version nicht unterstützt</translation>
    </message>
    <message>
        <source>Insufficient storage</source>
        <translation>Unzureichender Speicherplatz</translation>
    </message>
    <message>
        <source>Bandwidth Limit Exceeded</source>
        <translation>Bandbreitenlimit überschritten</translation>
    </message>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%d.%m.%Y %H:%M:%S</translation>
    </message>
    <message>
        <source>Requested period from %0 to %1</source>
        <translation>Angeforderter Zeitraum von %0 bis %1</translation>
    </message>
    <message>
        <source>Requested time %0</source>
        <translation>Angeforderter Zeitpunkt %0</translation>
    </message>
    <message>
        <source>%0 (#%1)</source>
        <translation>%0 (#%1)</translation>
    </message>
    <message>
        <source>Error dialog</source>
        <translation>Fehlermeldung</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Video encoder</source>
        <translation>Video-Encoder</translation>
    </message>
    <message>
        <source>Virtual device</source>
        <translation>Virtuelles Gerät</translation>
    </message>
    <message>
        <source>Compagny</source>
        <translation>Unternehmen</translation>
    </message>
    <message>
        <source>Shop</source>
        <translation>Geschäft</translation>
    </message>
    <message>
        <source>Factory</source>
        <translation>Fabrik</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Wohnhaus</translation>
    </message>
    <message>
        <source>Townhall</source>
        <translation>Rathaus</translation>
    </message>
    <message>
        <source>%0 from %1</source>
        <translation>%0 von %1</translation>
    </message>
    <message>
        <source>&apos;Today, &apos;hh:mm:ss</source>
        <translation>&apos;Heute, &apos;hh:mm:ss</translation>
    </message>
    <message>
        <source>&apos;Yesterday, &apos;hh:mm:ss</source>
        <translation>&apos;Gestern, &apos;hh:mm:ss</translation>
    </message>
    <message>
        <source>ddd dd hh:mm:ss</source>
        <translation>ddd dd hh:mm:ss</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>90</source>
        <translation>90</translation>
    </message>
    <message>
        <source>180</source>
        <translation>180</translation>
    </message>
    <message>
        <source>270</source>
        <translation>270</translation>
    </message>
    <message>
        <source>Crop left</source>
        <translation>Links zuschneiden</translation>
    </message>
    <message>
        <source>Crop right</source>
        <translation>Rechts zuschneiden</translation>
    </message>
    <message>
        <source>Fisheye (180%0 Pano)</source>
        <translation>Fisheye (180%0-Panorama)</translation>
    </message>
    <message>
        <source>Fisheye (360%0 Pano)</source>
        <translation>Fisheye (360%0-Panorama)</translation>
    </message>
    <message>
        <source>Fisheye (Quadview)</source>
        <translation>Fisheye (Vierfachansicht)</translation>
    </message>
    <message>
        <source>Fisheye (View 1)</source>
        <translation>Fisheye (Ansicht 1)</translation>
    </message>
    <message>
        <source>Fisheye (View 2)</source>
        <translation>Fisheye (Ansicht 2)</translation>
    </message>
    <message>
        <source>Fisheye (View 3)</source>
        <translation>Fisheye (Ansicht 3)</translation>
    </message>
    <message>
        <source>Fisheye (View 4)</source>
        <translation>Fisheye (Ansicht 4)</translation>
    </message>
    <message>
        <source>Fisheye PTZ</source>
        <translation>Fisheye-PTZ</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Fisheye</source>
        <translation>Fisheye</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>Boden</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Wand</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>Decke</translation>
    </message>
    <message>
        <source>%0%1%2</source>
        <translation>%0%1%2</translation>
    </message>
    <message>
        <source>%0:%1:%2</source>
        <translation>%0:%1:%2</translation>
    </message>
    <message>
        <source>hh:mm:ss</source>
        <translation>hh:mm:ss</translation>
    </message>
    <message>
        <source>kB</source>
        <translation>kB</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>TB</translation>
    </message>
    <message>
        <source>PB</source>
        <translation>PB</translation>
    </message>
    <message numerus="yes">
        <source>byte(s)</source>
        <translation>
            <numerusform>Byte</numerusform>
            <numerusform>Byte</numerusform>
        </translation>
    </message>
    <message>
        <source>None</source>
        <comment>image mode</comment>
        <translation>Kein</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds ago, %1</source>
        <translation>
            <numerusform>vor %n Sekunde, %1</numerusform>
            <numerusform>vor %n Sekunden, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes ago, %1</source>
        <translation>
            <numerusform>vor %n Minute, %1</numerusform>
            <numerusform>vor %n Minuten, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours ago, %1</source>
        <translation>
            <numerusform>vor %n Stunde, %1</numerusform>
            <numerusform>vor %n Stunden, %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UserSessionServiceController</name>
    <message>
        <source>None configuration file found for this user.
Please contact your administrator</source>
        <translation>Für diesen Benutzer wurde keine Konfigurationsdatei gefunden.
Bitte wenden Sie sich an Ihren Administrator</translation>
    </message>
    <message>
        <source>Server is unavailable, maybe starting.</source>
        <translation>Der Server ist nicht verfügbar, er wird möglicherweise gerade gestartet.</translation>
    </message>
    <message>
        <source>No user session service found on this server.</source>
        <translation>Auf diesem Server wurde kein Benutzersitzungsdienst gefunden.</translation>
    </message>
    <message>
        <source>The credentials entered has no permission for this action.</source>
        <translation>Die eingegebenen Anmeldedaten haben keine Berechtigung für diese Aktion.</translation>
    </message>
    <message>
        <source>The credentials are invalid.</source>
        <translation>Die Anmeldedaten sind ungültig.</translation>
    </message>
    <message>
        <source>Server is unreachable. Maybe a problem with your connection.</source>
        <translation>Der Server ist nicht erreichbar. Möglicherweise liegt ein Problem mit Ihrer Verbindung vor.</translation>
    </message>
    <message>
        <source>Unknown error during authentication of user (response code: %0)</source>
        <translation>Unbekannter Fehler bei der Authentifizierung des Benutzers (Antwortcode: %0)</translation>
    </message>
    <message>
        <source>Cannot retrieve universally unique identifier for this user</source>
        <translation>Die universell eindeutige Kennung (UUID) dieses Benutzers kann nicht abgerufen werden</translation>
    </message>
</context>
<context>
    <name>VirtualEventWorker</name>
    <message>
        <source>Please select a valid stream</source>
        <translation>Bitte wählen Sie einen gültigen Stream aus</translation>
    </message>
</context>
</TS>
