<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv">
<context>
    <name>AccessFailureReason</name>
    <message>
        <source>the host name could not be resolved</source>
        <translation>värdnamnet kunde inte slås upp</translation>
    </message>
    <message>
        <source>the secure connection (TLS) could not be established</source>
        <translation>den säkra anslutningen (TLS) kunde inte upprättas</translation>
    </message>
    <message>
        <source>the server&apos;s certificate could not be verified</source>
        <translation>serverns certifikat kunde inte verifieras</translation>
    </message>
    <message>
        <source>the request could not be sent to the server</source>
        <translation>begäran kunde inte skickas till servern</translation>
    </message>
    <message>
        <source>the connection was lost while receiving the answer</source>
        <translation>anslutningen bröts medan svaret togs emot</translation>
    </message>
    <message>
        <source>the server closed the connection without answering</source>
        <translation>servern stängde anslutningen utan att svara</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not understood</source>
        <translation>serverns svar kunde inte tolkas</translation>
    </message>
    <message>
        <source>network error (code %0)</source>
        <translation>nätverksfel (kod %0)</translation>
    </message>
    <message>
        <source>the server refused the connection or cannot be reached</source>
        <translation>servern nekade anslutningen eller kunde inte nås</translation>
    </message>
    <message>
        <source>the connection was refused: nothing listens on that port</source>
        <translation>anslutningen nekades: ingenting lyssnar på den porten</translation>
    </message>
    <message>
        <source>the address cannot be reached on the network</source>
        <translation>adressen kan inte nås i nätverket</translation>
    </message>
</context>
<context>
    <name>AnalyticsSearchWorker</name>
    <message>
        <source>The date range must be valid.</source>
        <translation>Datumintervallet måste vara giltigt.</translation>
    </message>
</context>
<context>
    <name>ApplicationController</name>
    <message>
        <source>Unable to get device informations (%0)</source>
        <translation>Det gick inte att hämta enhetsinformationen (%0)</translation>
    </message>
    <message>
        <source>Unable to get device informations</source>
        <translation>Det gick inte att hämta enhetsinformationen</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Det går inte att öppna databasen.</translation>
    </message>
    <message>
        <source>Cannot save device informations to the database.</source>
        <translation>Det går inte att spara enhetsinformationen i databasen.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Det går inte att uppdatera databasen.</translation>
    </message>
    <message>
        <source>Error for processing picture</source>
        <translation>Fel vid bildbehandling</translation>
    </message>
    <message>
        <source>File cannot be deleted: %s</source>
        <translation>Det går inte att ta bort filen: %s</translation>
    </message>
    <message>
        <source>Cannot find overviews directory: %s</source>
        <translation>Mappen för översiktsbilder hittades inte: %s</translation>
    </message>
    <message>
        <source>Unable to create the directory: %s</source>
        <translation>Det gick inte att skapa mappen: %s</translation>
    </message>
    <message>
        <source>Unable to create the file: %s</source>
        <translation>Det gick inte att skapa filen: %s</translation>
    </message>
    <message>
        <source>Unable to write the file: %s</source>
        <translation>Det gick inte att skriva filen: %s</translation>
    </message>
    <message>
        <source>File does not exist: %s</source>
        <translation>Filen finns inte: %s</translation>
    </message>
    <message>
        <source>Unable to open the file: %s</source>
        <translation>Det gick inte att öppna filen: %s</translation>
    </message>
</context>
<context>
    <name>CashEventSearchWorker</name>
    <message>
        <source>The date range must be valid.</source>
        <translation>Datumintervallet måste vara giltigt.</translation>
    </message>
</context>
<context>
    <name>ChangeDatabaseAdminPasswordWorker</name>
    <message>
        <source>Cannot update database password.</source>
        <translation>Det går inte att uppdatera databaslösenordet.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Det går inte att öppna databasen.</translation>
    </message>
</context>
<context>
    <name>CommandServiceThread</name>
    <message>
        <source>Command service started on port %0</source>
        <translation>Kommandotjänsten startade på port %0</translation>
    </message>
    <message>
        <source>The command service could not start on port %0: another program, such as the viewer of another user of this computer, may be using it. Choose another port in Preferences, General, Service.</source>
        <translation>Kommandotjänsten kunde inte starta på port %0: ett annat program, till exempel visningsprogrammet för en annan användare på den här datorn, använder den kanske. Välj en annan port under Inställningar, Allmänt, Tjänst.</translation>
    </message>
</context>
<context>
    <name>DatabaseAdminWorker</name>
    <message>
        <source>TLS is set for the log database without a CA file (settings.database.tls.cafile). Give the file of the authority that signed the database server&apos;s certificate; it must hold that authority only, as the server&apos;s name is not checked. A server that offers no TLS is refused only after the login, as the database driver cannot ask for TLS before it.</source>
        <translation>TLS är inställt för loggdatabasen utan CA-fil (settings.database.tls.cafile). Ange filen för den certifikatutfärdare som har signerat databasserverns certifikat; den får bara innehålla den utfärdaren, eftersom serverns namn inte kontrolleras. En server som inte erbjuder TLS avvisas först efter inloggningen, eftersom databasdrivrutinen inte kan begära TLS före den.</translation>
    </message>
    <message>
        <source>The database server did not encrypt the connection although TLS is set: the connection was closed.</source>
        <translation>Databasservern krypterade inte anslutningen trots att TLS är inställt: anslutningen stängdes.</translation>
    </message>
</context>
<context>
    <name>DownloadOverviewWorker</name>
    <message>
        <source>Unable to get the stream</source>
        <translation>Det gick inte att hämta strömmen</translation>
    </message>
    <message>
        <source>Error to download the file. Check the server connection.</source>
        <translation>Fel vid nedladdning av filen. Kontrollera anslutningen till servern.</translation>
    </message>
</context>
<context>
    <name>IOPortControlWorker</name>
    <message>
        <source>Cannot activate this port.</source>
        <translation>Det går inte att aktivera den här porten.</translation>
    </message>
    <message>
        <source>Cannot deactivate this port.</source>
        <translation>Det går inte att inaktivera den här porten.</translation>
    </message>
</context>
<context>
    <name>JoystickDeviceDiscoveryWorker</name>
    <message>
        <source>Unable to retrieve joysticks</source>
        <translation>Det gick inte att hämta joystickar</translation>
    </message>
</context>
<context>
    <name>KorvidTLSController</name>
    <message>
        <source>FTP transfer successfully completed</source>
        <translation>FTP-överföringen slutfördes</translation>
    </message>
    <message>
        <source>FTP transfer failed</source>
        <translation>FTP-överföringen misslyckades</translation>
    </message>
    <message numerus="yes">
        <source>Starting FTP transfer for %0 (%n files)</source>
        <translation>
            <numerusform>Startar FTP-överföring för %0 (%n fil)</numerusform>
            <numerusform>Startar FTP-överföring för %0 (%n filer)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Number of files remaining: %n files</source>
        <translation>
            <numerusform>Återstående filer: %n</numerusform>
            <numerusform>Återstående filer: %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LoadDatabaseAdminPasswordWorker</name>
    <message>
        <source>Cannot get database password.</source>
        <translation>Det går inte att hämta databaslösenordet.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Det går inte att öppna databasen.</translation>
    </message>
</context>
<context>
    <name>LoadDatabaseNamesWorker</name>
    <message>
        <source>Cannot get database list.</source>
        <translation>Det går inte att hämta databaslistan.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Det går inte att öppna databasen.</translation>
    </message>
</context>
<context>
    <name>LoadDatabaseVersionWorker</name>
    <message>
        <source>Cannot get database version.</source>
        <translation>Det går inte att hämta databasversionen.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Det går inte att öppna databasen.</translation>
    </message>
</context>
<context>
    <name>LoadDevicesAndMosaicsWorker</name>
    <message>
        <source>Cannot open the database.</source>
        <translation>Det går inte att öppna databasen.</translation>
    </message>
    <message>
        <source>Cannot get device list.</source>
        <translation>Det går inte att hämta enhetslistan.</translation>
    </message>
    <message>
        <source>Cannot get stream device list.</source>
        <translation>Det går inte att hämta strömlistan.</translation>
    </message>
    <message>
        <source>Cannot get mosaic list.</source>
        <translation>Det går inte att hämta mosaiklistan.</translation>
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
        <translation>Fönstergrupper</translation>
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
        <translation>Det går inte att skapa mappen för översiktsbilder.</translation>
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
    <message>
        <source>Cannot initialize a user directory: %0 is not a folder.</source>
        <translation>Det går inte att initiera en användarmapp: %0 är inte en mapp.</translation>
    </message>
</context>
<context>
    <name>QAboutDialog</name>
    <message>
        <source>About %1</source>
        <translation>Om %1</translation>
    </message>
    <message>
        <source>About FFmpeg</source>
        <translation>Om FFmpeg</translation>
    </message>
    <message>
        <source>This software uses code of &lt;a href=&quot;%1&quot;&gt;FFmpeg&lt;/a&gt; licensed under the &lt;a href=&quot;%2&quot;&gt;%3&lt;/a&gt; and its source can be downloaded &lt;a href=&quot;%4&quot;&gt;here&lt;/a&gt;.</source>
        <translation>Den här programvaran använder kod från &lt;a href=&quot;%1&quot;&gt;FFmpeg&lt;/a&gt; som är licensierad under &lt;a href=&quot;%2&quot;&gt;%3&lt;/a&gt;, och källkoden kan laddas ned &lt;a href=&quot;%4&quot;&gt;här&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>FFmpeg libraries used by this program have been built with the following options:</source>
        <translation>FFmpeg-biblioteken som det här programmet använder har byggts med följande alternativ:</translation>
    </message>
    <message>
        <source>Linux version:</source>
        <translation>Linux-version:</translation>
    </message>
    <message>
        <source>About libcurl</source>
        <translation>Om libcurl</translation>
    </message>
    <message>
        <source>This software uses code of &lt;a href=&quot;%1&quot;&gt;libcurl&lt;/a&gt; licensed under a &lt;a href=&quot;%2&quot;&gt;MIT/X derivate license&lt;/a&gt; and its source can be downloaded &lt;a href=&quot;%3&quot;&gt;here&lt;/a&gt;.</source>
        <translation>Den här programvaran använder kod från &lt;a href=&quot;%1&quot;&gt;libcurl&lt;/a&gt; som är licensierad under en &lt;a href=&quot;%2&quot;&gt;MIT/X-härledd licens&lt;/a&gt;, och källkoden kan laddas ned &lt;a href=&quot;%3&quot;&gt;här&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>Om Qt</translation>
    </message>
    <message>
        <source>Copyright © Talvenor. This program is free software under the GNU General Public License, version 3 or later.</source>
        <translation>Copyright © Talvenor. Det här programmet är fri programvara under GNU General Public License, version 3 eller senare.</translation>
    </message>
    <message>
        <source>This program comes with no warranty. The full text of its licence is in %5.</source>
        <translation>Det här programmet levereras utan någon garanti. Licensens fullständiga text finns i %5.</translation>
    </message>
    <message>
        <source>%1 is a product of %3: &lt;a href=&quot;%4&quot;&gt;%4&lt;/a&gt;</source>
        <translation>%1 är en produkt från %3: &lt;a href=&quot;%4&quot;&gt;%4&lt;/a&gt;</translation>
    </message>
    <message>
        <source>This product uses open source software allowing commercial use:</source>
        <translation>Denna produkt använder programvara med öppen källkod som tillåter kommersiell användning:</translation>
    </message>
    <message>
        <source>LGPL version 2.1 or later</source>
        <translation>LGPL version 2.1 eller senare</translation>
    </message>
    <message>
        <source>LGPL version 3 or later</source>
        <translation>LGPL version 3 eller senare</translation>
    </message>
    <message>
        <source>GPL version 2 or later</source>
        <translation>GPL version 2 eller senare</translation>
    </message>
    <message>
        <source>GPL version 3 or later</source>
        <translation>GPL version 3 eller senare</translation>
    </message>
    <message>
        <source>nonfree and unredistributable</source>
        <translation>en icke-fri licens som inte tillåter vidarespridning</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>Mapp</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fil</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Enhet</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Okänd</translation>
    </message>
</context>
<context>
    <name>QApplicationActions</name>
    <message>
        <source>Sound alerts</source>
        <translation>Ljudsignaler</translation>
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
        <translation>Vyer</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Tillbaka</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Servrar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öppna</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Inställningar</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Avsluta</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Spela upp</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppa</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Helskärm</translation>
    </message>
    <message>
        <source>Tiny mode</source>
        <translation>Miniläge</translation>
    </message>
    <message>
        <source>Exit tiny mode</source>
        <translation>Avsluta miniläge</translation>
    </message>
    <message>
        <source>Always fit window</source>
        <translation>Anpassa alltid till fönstret</translation>
    </message>
    <message>
        <source>Keep aspect ratio</source>
        <translation>Behåll bildförhållandet</translation>
    </message>
    <message>
        <source>Fullscreen on other stream windows</source>
        <translation>Helskärm i övriga strömfönster</translation>
    </message>
    <message>
        <source>Stop other stream windows</source>
        <translation>Stoppa övriga strömfönster</translation>
    </message>
    <message>
        <source>No search</source>
        <translation>Ingen sökning</translation>
    </message>
    <message>
        <source>Doubt removal</source>
        <translation>Larmverifiering</translation>
    </message>
    <message>
        <source>Search by area</source>
        <translation>Områdessökning</translation>
    </message>
    <message>
        <source>Line crossing</source>
        <translation>Linjekorsning</translation>
    </message>
    <message>
        <source>Externals events</source>
        <translation>Externa händelser</translation>
    </message>
    <message>
        <source>Heat map</source>
        <translation>Värmekarta</translation>
    </message>
    <message>
        <source>License plate reading</source>
        <translation>Läsning av registreringsskyltar</translation>
    </message>
    <message>
        <source>Shape search</source>
        <translation>Formsökning</translation>
    </message>
    <message>
        <source>Cash register event</source>
        <translation>Kassahändelse</translation>
    </message>
    <message>
        <source>Book marks search</source>
        <translation>Bokmärkessökning</translation>
    </message>
    <message>
        <source>Show motion blocks</source>
        <translation>Visa rörelseblock</translation>
    </message>
    <message>
        <source>Show search panel</source>
        <translation>Visa sökpanelen</translation>
    </message>
    <message>
        <source>Highlight motion</source>
        <translation>Markera rörelse</translation>
    </message>
    <message>
        <source>Analyze report</source>
        <translation>Analysrapport</translation>
    </message>
    <message>
        <source>Update search automatically</source>
        <translation>Uppdatera sökningen automatiskt</translation>
    </message>
</context>
<context>
    <name>QApplicationActionsController</name>
    <message>
        <source>Search in progress</source>
        <translation>Sökning pågår</translation>
    </message>
    <message>
        <source>Do you really want to cancel the current search?</source>
        <translation>Vill du avbryta den pågående sökningen?</translation>
    </message>
    <message>
        <source>Video files (*.avi)</source>
        <translation>Videofiler (*.avi)</translation>
    </message>
    <message>
        <source>Secured file</source>
        <translation>Skyddad fil</translation>
    </message>
    <message>
        <source>Please enter the security password:</source>
        <translation>Ange säkerhetslösenordet:</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Ogiltigt lösenord</translation>
    </message>
    <message>
        <source>You have been disconnected from user session service.</source>
        <translation>Anslutningen till användarsessionstjänsten har brutits.</translation>
    </message>
    <message>
        <source>You cannot change the configuration until to back connected.</source>
        <translation>Konfigurationen kan inte ändras förrän anslutningen har återupprättats.</translation>
    </message>
</context>
<context>
    <name>QBookMarkDialog</name>
    <message>
        <source>New book mark</source>
        <translation>Nytt bokmärke</translation>
    </message>
    <message>
        <source>-- Select --</source>
        <translation>-- Välj --</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Lägg till</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Selection:</source>
        <translation>Urval:</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Kategori:</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Meddelande:</translation>
    </message>
</context>
<context>
    <name>QCompactCategorizedListView</name>
    <message>
        <source>View category:</source>
        <translation>Vykategori:</translation>
    </message>
    <message>
        <source>Server(s):</source>
        <translation>Servrar:</translation>
    </message>
    <message>
        <source>There is no server to display or matching the search.</source>
        <translation>Det finns ingen server att visa eller som matchar sökningen.</translation>
    </message>
    <message>
        <source>List of views:</source>
        <translation>Lista över vyer:</translation>
    </message>
    <message>
        <source>Click for changing item size</source>
        <translation>Klicka för att ändra objektens storlek</translation>
    </message>
    <message>
        <source>There is no view to display or matching the search.</source>
        <translation>Det finns ingen vy att visa eller som matchar sökningen.</translation>
    </message>
    <message>
        <source>Holding Ctrl key to select multiple items makes possible to create mosaic on the fly.</source>
        <translation>Håll ned Ctrl och markera flera objekt för att skapa en mosaik direkt.</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktivera</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Inaktivera</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öppna</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lås</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Lås upp</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Utlös</translation>
    </message>
    <message>
        <source>Tip:</source>
        <translation>Tips:</translation>
    </message>
    <message>
        <source>List of views for &quot;%0&quot;:</source>
        <translation>Lista över vyer för ”%0”:</translation>
    </message>
    <message>
        <source>Actions:</source>
        <translation>Åtgärder:</translation>
    </message>
</context>
<context>
    <name>QConfigCycles</name>
    <message>
        <source>Cycles configuration</source>
        <translation>Konfiguration av cykler</translation>
    </message>
    <message>
        <source>Cycle streams</source>
        <translation>Cykelns strömmar</translation>
    </message>
    <message>
        <source>Delay (in seconds):</source>
        <translation>Fördröjning (i sekunder):</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Lägg till</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Konfigurationen sparas...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Spara</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Skapa</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allmänt</translation>
    </message>
    <message>
        <source>Id:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Namn:</translation>
    </message>
</context>
<context>
    <name>QConfigCyclesController</name>
    <message>
        <source>The field name is too long.</source>
        <translation>Namnet är för långt.</translation>
    </message>
    <message>
        <source>Cannot add cycle in database.</source>
        <translation>Det går inte att lägga till cykeln i databasen.</translation>
    </message>
    <message>
        <source>Cannot update cycle in database.</source>
        <translation>Det går inte att uppdatera cykeln i databasen.</translation>
    </message>
    <message>
        <source>Cannot delete cycle from the database.</source>
        <translation>Det går inte att ta bort cykeln från databasen.</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>Det aktuella objektet hittades inte.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Det går inte att öppna databasen.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Det går inte att uppdatera databasen.</translation>
    </message>
</context>
<context>
    <name>QConfigDevices</name>
    <message>
        <source>Devices configuration</source>
        <translation>Konfiguration av enheter</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Lägg till</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Konfigurationen sparas...</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Föregående</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nästa</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Spara</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Skapa</translation>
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
        <translation>Ström</translation>
    </message>
    <message>
        <source>Video encoder</source>
        <translation>Videokodare</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Övrigt</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Högtalare</translation>
    </message>
    <message>
        <source>Joystick</source>
        <translation>Joystick</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Tjänst</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Configuration of a device (Type %0)</source>
        <translation>Konfiguration av en enhet (typ %0)</translation>
    </message>
    <message>
        <source>Configuration of a service (Type Harnel)</source>
        <translation>Konfiguration av en tjänst (typ Harnel)</translation>
    </message>
    <message>
        <source>Importation of devices (Type Server)</source>
        <translation>Import av enheter (typ Server)</translation>
    </message>
    <message>
        <source>Importation of programs</source>
        <translation>Import av program</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allmänt</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Anslutning</translation>
    </message>
    <message>
        <source>Connection test</source>
        <translation>Testa anslutningen</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Downloads device informations</source>
        <translation>Hämta enhetsinformation</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Åtgärder</translation>
    </message>
    <message>
        <source>View mosaics</source>
        <translation>Visa mosaiker</translation>
    </message>
    <message>
        <source>Update device informations</source>
        <translation>Uppdatera enhetsinformation</translation>
    </message>
    <message>
        <source>Add a new stream</source>
        <translation>Lägg till en ny ström</translation>
    </message>
    <message>
        <source>Device properties</source>
        <translation>Enhetsegenskaper</translation>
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
        <translation>Namn:</translation>
    </message>
    <message>
        <source>Icon:</source>
        <translation>Ikon:</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP-adress:</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>Protokoll:</translation>
    </message>
    <message>
        <source>Loopback Address:</source>
        <translation>Loopback-adress:</translation>
    </message>
    <message>
        <source>Loopback protocol:</source>
        <translation>Loopback-protokoll:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Användarnamn:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Lösenord:</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Select a joystick</source>
        <translation>Välj en joystick</translation>
    </message>
    <message>
        <source>Update joystick list</source>
        <translation>Uppdatera joysticklistan</translation>
    </message>
    <message>
        <source>Hot keys configuration</source>
        <translation>Konfiguration av snabbtangenter</translation>
    </message>
    <message>
        <source>Imported devices </source>
        <translation>Importerade enheter </translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation>Importinställningar</translation>
    </message>
    <message>
        <source>Imported devices</source>
        <translation>Importerade enheter</translation>
    </message>
    <message>
        <source>Hostname:</source>
        <translation>Värdnamn:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Användare:</translation>
    </message>
    <message>
        <source>Imported device User:</source>
        <translation>Användare för importerade enheter:</translation>
    </message>
    <message>
        <source>Imported device password:</source>
        <translation>Lösenord för importerade enheter:</translation>
    </message>
    <message>
        <source>Replace existing credentials:</source>
        <translation>Ersätt befintliga inloggningsuppgifter:</translation>
    </message>
    <message>
        <source>Stream type</source>
        <translation>Strömtyp</translation>
    </message>
    <message>
        <source>Please select the type of stream you want to add:</source>
        <translation>Välj vilken typ av ström du vill lägga till:</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Ljud</translation>
    </message>
    <message>
        <source>I/O Port</source>
        <translation>I/O-port</translation>
    </message>
    <message>
        <source>Stream parameters</source>
        <translation>Strömparametrar</translation>
    </message>
    <message>
        <source>Stream options</source>
        <translation>Strömalternativ</translation>
    </message>
    <message>
        <source>Streams import</source>
        <translation>Import av strömmar</translation>
    </message>
    <message>
        <source>Import server streams now</source>
        <translation>Importera serverns strömmar nu</translation>
    </message>
    <message>
        <source>Create a mosaic with all imported streams</source>
        <translation>Skapa en mosaik med alla importerade strömmar</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parametrar</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Placering</translation>
    </message>
    <message>
        <source>Informations</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Översiktsbild</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Radera</translation>
    </message>
    <message>
        <source>Update reference image</source>
        <translation>Uppdatera referensbilden</translation>
    </message>
    <message>
        <source>*Unable to get an overview for this device</source>
        <translation>*Det går inte att hämta en översiktsbild för den här enheten</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Kanal:</translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation>Bildfrekvens:</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Rotation:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Upplösning:</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Crop mode:</source>
        <translation>Beskärningsläge:</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Läge:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Placering:</translation>
    </message>
    <message>
        <source>Location:</source>
        <comment>where a fisheye camera is mounted</comment>
        <translation>Placering:</translation>
    </message>
    <message>
        <source>PTZ:</source>
        <translation>PTZ:</translation>
    </message>
    <message>
        <source>Pan:</source>
        <translation>Panorering:</translation>
    </message>
    <message>
        <source>Tilt:</source>
        <translation>Lutning:</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>Capacities:</source>
        <translation>Funktioner:</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>Latitud:</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>Longitud:</translation>
    </message>
    <message>
        <source>Add a device</source>
        <translation>Lägg till en enhet</translation>
    </message>
    <message>
        <source>This form allows you to create a device and configure its streams. If you want to edit a device, please select it in the list on the left.</source>
        <translation>I det här formuläret skapar du en enhet och konfigurerar dess strömmar. Om du vill redigera en enhet markerar du den i listan till vänster.</translation>
    </message>
    <message>
        <source>Now, select the type of device you want to add:</source>
        <translation>Välj nu vilken typ av enhet du vill lägga till:</translation>
    </message>
    <message>
        <source>Server %0</source>
        <translation>%0-server</translation>
    </message>
    <message>
        <source>Video encoder (Axis, Hikvision, Dahua...)</source>
        <translation>Videokodare (Axis, Hikvision, Dahua...)</translation>
    </message>
    <message>
        <source>Miscellaneous (Stream Capture)</source>
        <translation>Övrigt (strömfångst)</translation>
    </message>
    <message>
        <source>Generic stream (HTTP, RTSP)</source>
        <translation>Generisk ström (HTTP, RTSP)</translation>
    </message>
    <message>
        <source>Speaker (Axis)</source>
        <translation>Högtalare (Axis)</translation>
    </message>
    <message>
        <source>Import devices</source>
        <translation>Importera enheter</translation>
    </message>
    <message>
        <source>This form allows you to import a servers list directly from your online service. You can edit a previous servers list too.</source>
        <translation>I det här formuläret importerar du en serverlista direkt från din onlinetjänst. Du kan även redigera en tidigare serverlista.</translation>
    </message>
    <message>
        <source>Now, select place from which you want to import devices:</source>
        <translation>Välj nu varifrån du vill importera enheter:</translation>
    </message>
    <message>
        <source>Import devices from customer center</source>
        <translation>Importera enheter från kundcentret</translation>
    </message>
    <message>
        <source>Update imported devices</source>
        <translation>Uppdatera importerade enheter</translation>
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
        <translation>Generisk ström</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Övriga</translation>
    </message>
    <message>
        <source>Standard product</source>
        <translation>Standardprodukt</translation>
    </message>
    <message>
        <source>Connecting to the server...</source>
        <translation>Ansluter till servern...</translation>
    </message>
    <message>
        <source>Connection successful!</source>
        <translation>Anslutningen lyckades</translation>
    </message>
    <message>
        <source>The device connection is working.</source>
        <translation>Anslutningen till enheten fungerar.</translation>
    </message>
    <message>
        <source>The device connection is working passing by loopback (Main url is unreachable).</source>
        <translation>Anslutningen till enheten fungerar via loopback (huvudadressen går inte att nå).</translation>
    </message>
    <message>
        <source>Connection error!</source>
        <translation>Anslutningsfel</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Namn</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Kommando</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Åtgärd</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detalj</translation>
    </message>
    <message>
        <source>HostName</source>
        <translation>Värdnamn</translation>
    </message>
    <message>
        <source>HostPort</source>
        <translation>Värdport</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Användare</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Lösenord</translation>
    </message>
    <message>
        <source>-- Select --</source>
        <translation>-- Välj --</translation>
    </message>
    <message>
        <source>Default icon</source>
        <translation>Standardikon</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Konfigurationen sparas...</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Det går inte att öppna databasen.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Det går inte att uppdatera databasen.</translation>
    </message>
    <message>
        <source>Cannot add device in database.</source>
        <translation>Det går inte att lägga till enheten i databasen.</translation>
    </message>
    <message>
        <source>Cannot add stream device in database.</source>
        <translation>Det går inte att lägga till strömmen i databasen.</translation>
    </message>
    <message>
        <source>Cannot add mosaic in database.</source>
        <translation>Det går inte att lägga till mosaiken i databasen.</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>Det aktuella objektet hittades inte.</translation>
    </message>
    <message>
        <source>Invalid selected item.</source>
        <translation>Ogiltigt valt objekt.</translation>
    </message>
    <message>
        <source>Cannot delete stream device from the database.</source>
        <translation>Det går inte att ta bort strömmen från databasen.</translation>
    </message>
    <message>
        <source>Cannot delete device from the database.</source>
        <translation>Det går inte att ta bort enheten från databasen.</translation>
    </message>
    <message>
        <source>Cannot delete device program from the database.</source>
        <translation>Det går inte att ta bort enhetens program från databasen.</translation>
    </message>
    <message>
        <source>Importing devices and streams...</source>
        <translation>Importerar enheter och strömmar...</translation>
    </message>
    <message>
        <source>Cannot save device informations to the database.</source>
        <translation>Det går inte att spara enhetsinformationen i databasen.</translation>
    </message>
    <message>
        <source>Cannot save device properties to the database.</source>
        <translation>Det går inte att spara enhetens egenskaper i databasen.</translation>
    </message>
    <message>
        <source>Cannot add stream to the database.</source>
        <translation>Det går inte att lägga till strömmen i databasen.</translation>
    </message>
    <message>
        <source>Cannot add program to the database.</source>
        <translation>Det går inte att lägga till programmet i databasen.</translation>
    </message>
    <message>
        <source>Retrieving connected joysticks...</source>
        <translation>Hämtar anslutna joystickar...</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>Cannot update hot keys in database.</source>
        <translation>Det går inte att uppdatera snabbtangenterna i databasen.</translation>
    </message>
    <message>
        <source>The field name is mandatory</source>
        <translation>Fältet Namn är obligatoriskt</translation>
    </message>
    <message>
        <source>You must select a joystick in a list</source>
        <translation>Välj en joystick i listan</translation>
    </message>
    <message>
        <source>Error on hot keys: some values are incomplete or incorrect.</source>
        <translation>Fel i snabbtangenterna: vissa värden är ofullständiga eller felaktiga.</translation>
    </message>
    <message>
        <source>Update overview pictures...</source>
        <translation>Uppdaterar översiktsbilder...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>Update device info</source>
        <translation>Uppdatera enhetsinformation</translation>
    </message>
    <message>
        <source>Information dialog</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>The device informations have been successfully updated.</source>
        <translation>Enhetsinformationen har uppdaterats.</translation>
    </message>
    <message>
        <source>Load overview image</source>
        <translation>Läs in översiktsbild</translation>
    </message>
    <message>
        <source>We have encountered at least one error during overview loading processus. Some thumbnails may not have been updated.</source>
        <translation>Minst ett fel uppstod när översiktsbilderna lästes in. Vissa miniatyrer kanske inte har uppdaterats.</translation>
    </message>
    <message>
        <source>Cannot update device in database.</source>
        <translation>Det går inte att uppdatera enheten i databasen.</translation>
    </message>
    <message>
        <source>Cannot update stream device in database.</source>
        <translation>Det går inte att uppdatera strömmen i databasen.</translation>
    </message>
    <message>
        <source>The field http IP address is mandatory.</source>
        <translation>IP-adressen är obligatorisk.</translation>
    </message>
    <message>
        <source>Unable to connect to service (Return code: %0)</source>
        <translation>Det gick inte att ansluta till tjänsten (returkod: %0)</translation>
    </message>
    <message>
        <source>Error to retrieve servers list (Return code: %0)</source>
        <translation>Fel vid hämtning av serverlistan (returkod: %0)</translation>
    </message>
    <message>
        <source>no server has been retrieved</source>
        <translation>ingen server hämtades</translation>
    </message>
    <message>
        <source>The new credentials cannot be empty for all replacement</source>
        <translation>De nya inloggningsuppgifterna får inte vara tomma när alla ska ersättas</translation>
    </message>
    <message>
        <source>The field name is too long.</source>
        <translation>Namnet är för långt.</translation>
    </message>
    <message>
        <source>The field category is mandatory.</source>
        <translation>Typen är obligatorisk.</translation>
    </message>
    <message>
        <source>The device product type cannot be used.</source>
        <translation>Enhetens produkttyp kan inte användas.</translation>
    </message>
    <message>
        <source>The field IP address is mandatory.</source>
        <translation>Fältet IP-adress är obligatoriskt.</translation>
    </message>
    <message>
        <source>The field protocol is mandatory.</source>
        <translation>Protokollet är obligatoriskt.</translation>
    </message>
    <message>
        <source>Cannot add service in database.</source>
        <translation>Det går inte att lägga till tjänsten i databasen.</translation>
    </message>
    <message>
        <source>Cannot update service in database.</source>
        <translation>Det går inte att uppdatera tjänsten i databasen.</translation>
    </message>
    <message>
        <source>Connecting to the service...</source>
        <translation>Ansluter till tjänsten...</translation>
    </message>
    <message>
        <source>The service connection is working.</source>
        <translation>Anslutningen till tjänsten fungerar.</translation>
    </message>
    <message>
        <source>Imported streams cannot be modified.</source>
        <translation>Importerade strömmar kan inte ändras.</translation>
    </message>
    <message>
        <source>Maximum frame rate</source>
        <translation>Maximal bildfrekvens</translation>
    </message>
    <message>
        <source>Default resolution</source>
        <translation>Standardupplösning</translation>
    </message>
    <message>
        <source>Default profile</source>
        <translation>Standardprofil</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Tillgänglig</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Inte tillgänglig</translation>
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
        <translation>Områdeszoom</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Kontinuerlig</translation>
    </message>
    <message>
        <source>No capacity</source>
        <translation>Inga funktioner</translation>
    </message>
    <message>
        <source>The field type of device is mandatory.</source>
        <translation>Fältet Produkt är obligatoriskt.</translation>
    </message>
    <message>
        <source>The field url is not valid.</source>
        <translation>Fältet URL är ogiltigt.</translation>
    </message>
    <message>
        <source>Loading device info...</source>
        <translation>Läser in enhetsinformation...</translation>
    </message>
    <message>
        <source>%1 (main stream)</source>
        <translation>%1 (huvudström)</translation>
    </message>
    <message>
        <source>%1 (sub-stream)</source>
        <translation>%1 (underström)</translation>
    </message>
    <message>
        <source>%1 (third stream)</source>
        <translation>%1 (tredje ström)</translation>
    </message>
    <message>
        <source>The field stream channel must be an integer &gt;= 0.</source>
        <translation>Fältet Kanal måste vara ett heltal &gt;= 0.</translation>
    </message>
    <message>
        <source>The profile chosen cannot be used: the device does not offer it, or its name holds characters other than letters, digits, &apos;.&apos;, &apos;_&apos; and &apos;-&apos;.</source>
        <translation>Det går inte att använda den valda profilen: enheten erbjuder den inte, eller så innehåller namnet andra tecken än bokstäver, siffror, ”.”, ”_” och ”-”.</translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) per %1</source>
        <translation>
            <numerusform>%n bild per %1</numerusform>
            <numerusform>%n bilder per %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (not yet known to the device)</source>
        <translation>%1 (ännu okänd för enheten)</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; is not yet known to the device: until &quot;Update device informations&quot; has run, the stream plays the device&apos;s default profile.</source>
        <translation>Enheten känner ännu inte till profilen ”%1”: tills ”Uppdatera enhetsinformation” har körts använder strömmen enhetens standardprofil.</translation>
    </message>
    <message>
        <source>The field http port must be a number between 1 and 65535.</source>
        <translation>HTTP-porten måste vara ett tal mellan 1 och 65535.</translation>
    </message>
    <message>
        <source>The field port must be a number between 1 and 65535.</source>
        <translation>Porten måste vara ett tal mellan 1 och 65535.</translation>
    </message>
    <message>
        <source>%1 (not offered by the device)</source>
        <translation>%1 (erbjuds inte av enheten)</translation>
    </message>
    <message>
        <source>The device does not offer the profile &quot;%1&quot;: the stream plays the device&apos;s default profile.</source>
        <translation>Enheten erbjuder inte profilen ”%1”: strömmen spelar upp enhetens standardprofil.</translation>
    </message>
</context>
<context>
    <name>QConfigDialog</name>
    <message>
        <source>General</source>
        <translation>Allmänt</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Enheter</translation>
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
        <source>Multi Screens</source>
        <translation>Fönstergrupper</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Kartor</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Om</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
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
        <translation>Ansluter till servern...</translation>
    </message>
</context>
<context>
    <name>QConfigGeneral</name>
    <message>
        <source>General</source>
        <translation>Allmänt</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Konfigurationen sparas...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Spara</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Databas</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Applikation</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Visning</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Ljud</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Tjänst</translation>
    </message>
    <message>
        <source>Hot keys</source>
        <translation>Snabbtangenter</translation>
    </message>
    <message>
        <source>Expert mode</source>
        <translation>Expertläge</translation>
    </message>
    <message>
        <source>(Not defined)</source>
        <translation>(Inte angivet)</translation>
    </message>
    <message>
        <source>Startup:</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>Run at system startup:</source>
        <translation>Kör vid systemstart:</translation>
    </message>
    <message>
        <source>Startup in fullscreen:</source>
        <translation>Starta i helskärm:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ingen</translation>
    </message>
    <message>
        <source>Last view</source>
        <translation>Senaste vyn</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Startup view:</source>
        <translation>Startvy:</translation>
    </message>
    <message>
        <source>Startup search mode:</source>
        <translation>Sökläge vid start:</translation>
    </message>
    <message>
        <source>Start single instance only:</source>
        <translation>Tillåt bara en instans:</translation>
    </message>
    <message>
        <source>Password protection:</source>
        <translation>Lösenordsskydd:</translation>
    </message>
    <message>
        <source>Preferences:</source>
        <translation>Inställningar:</translation>
    </message>
    <message>
        <source>Exit:</source>
        <translation>Avsluta:</translation>
    </message>
    <message>
        <source>Exports:</source>
        <translation>Exporter:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Bläddra...</translation>
    </message>
    <message>
        <source>Directory exports:</source>
        <translation>Exportmapp:</translation>
    </message>
    <message>
        <source>Miscellaneous:</source>
        <translation>Övrigt:</translation>
    </message>
    <message>
        <source>Quick access link:</source>
        <translation>Snabbåtkomstlänk:</translation>
    </message>
    <message>
        <source>Configuration backup:</source>
        <translation>Säkerhetskopia av konfigurationen:</translation>
    </message>
    <message>
        <source>Export configuration</source>
        <translation>Exportera konfigurationen</translation>
    </message>
    <message>
        <source>Import configuration</source>
        <translation>Importera konfigurationen</translation>
    </message>
    <message>
        <source>Sound alert:</source>
        <translation>Ljudsignal:</translation>
    </message>
    <message>
        <source>Enable : </source>
        <translation>Aktivera: </translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Anpassad</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importera...</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testa</translation>
    </message>
    <message>
        <source>File type:</source>
        <translation>Filtyp:</translation>
    </message>
    <message>
        <source>Filepath:</source>
        <translation>Filsökväg:</translation>
    </message>
    <message>
        <source>Connection information:</source>
        <translation>Anslutningsinformation:</translation>
    </message>
    <message>
        <source>Hostname:</source>
        <translation>Värdnamn:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Användarnamn:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Lösenord:</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>Databas:</translation>
    </message>
    <message>
        <source>Connection test:</source>
        <translation>Anslutningstest:</translation>
    </message>
    <message>
        <source>Check the database connection:</source>
        <translation>Kontrollera databasanslutningen:</translation>
    </message>
    <message>
        <source>(Not tested)</source>
        <translation>(Inte testad)</translation>
    </message>
    <message>
        <source>Install/Upgrade</source>
        <translation>Installera/uppgradera</translation>
    </message>
    <message>
        <source>Stream control:</source>
        <translation>Strömstyrning:</translation>
    </message>
    <message>
        <source>Include main window in multi-view:</source>
        <translation>Inkludera huvudfönstret i fönstergruppen:</translation>
    </message>
    <message>
        <source>Invert joystick Axis:</source>
        <translation>Invertera joystickens axlar:</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Fixed columns</source>
        <translation>Fasta kolumner</translation>
    </message>
    <message>
        <source>Fixed rows</source>
        <translation>Fasta rader</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dynamisk</translation>
    </message>
    <message>
        <source>Tiny mode:</source>
        <translation>Miniläge:</translation>
    </message>
    <message>
        <source>Don&apos;t regenerate overview:</source>
        <translation>Generera inte om översiktsbilder:</translation>
    </message>
    <message>
        <source>Small cells play the camera&apos;s lower-resolution stream; a maximised or zoomed cell plays the stream configured for the camera. A snapshot of a small cell has the size of the stream it plays.</source>
        <translation>Små celler spelar upp kamerans ström med lägre upplösning; en maximerad eller zoomad cell spelar upp den ström som är konfigurerad för kameran. En ögonblicksbild av en liten cell har samma storlek som strömmen den spelar upp.</translation>
    </message>
    <message>
        <source>Adapt camera streams to the cell size:</source>
        <translation>Anpassa kameraströmmar till cellstorleken:</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avancerat</translation>
    </message>
    <message>
        <source>Hardware acceleration:</source>
        <translation>Maskinvaruacceleration:</translation>
    </message>
    <message>
        <source>Fisheye rendering optimization:</source>
        <translation>Optimering av fisheye-rendering:</translation>
    </message>
    <message>
        <source>Stream information</source>
        <translation>Ströminformation</translation>
    </message>
    <message>
        <source>Stream name</source>
        <translation>Strömnamn</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>Enhetsnamn</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Microseconds</source>
        <translation>Mikrosekunder</translation>
    </message>
    <message>
        <source>Stream:</source>
        <translation>Ström:</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Upplösning</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Bithastighet</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Kodek</translation>
    </message>
    <message>
        <source>Hardware acceleration</source>
        <translation>Maskinvaruacceleration</translation>
    </message>
    <message>
        <source>Video:</source>
        <translation>Video:</translation>
    </message>
    <message>
        <source>Audio:</source>
        <translation>Ljud:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Lägg till</translation>
    </message>
    <message>
        <source>New key</source>
        <translation>Ny nyckel</translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation>Minimal</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Fullständig</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Verkställ</translation>
    </message>
    <message>
        <source>Interface:</source>
        <translation>Gränssnitt:</translation>
    </message>
    <message>
        <source>Service:</source>
        <translation>Tjänst:</translation>
    </message>
    <message>
        <source>Service can be used by the monitor to check if the program is alive</source>
        <translation>Ett program för driftövervakning kan fråga tjänsten om programmet körs</translation>
    </message>
    <message>
        <source>Video backup:</source>
        <translation>Säkerhetskopiering av video:</translation>
    </message>
    <message>
        <source>FTP backup:</source>
        <translation>FTP-säkerhetskopiering:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Sökväg:</translation>
    </message>
    <message>
        <source>User session service:</source>
        <translation>Användarsessionstjänst:</translation>
    </message>
    <message>
        <source>Activate:</source>
        <translation>Aktivera:</translation>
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
        <translation>Värd:</translation>
    </message>
    <message>
        <source>If you change service informations, you have to reboot the viewer.</source>
        <translation>Om du ändrar tjänstinformationen måste du starta om programmet.</translation>
    </message>
    <message>
        <source>None (Qt canvas)</source>
        <translation>Ingen (Qt-yta)</translation>
    </message>
    <message>
        <source>Auto (Qt canvas)</source>
        <translation>Automatisk (Qt-yta)</translation>
    </message>
    <message>
        <source>Native X11 output (Direct Draw)</source>
        <translation>Inbyggd X11-utdata (Direct Draw)</translation>
    </message>
    <message>
        <source>Qt canvas (Direct 2D, Windows only)</source>
        <translation>Qt-yta (Direct 2D, endast Windows)</translation>
    </message>
    <message>
        <source>Qt canvas (Direct 3D11, Windows only)</source>
        <translation>Qt-yta (Direct 3D11, endast Windows)</translation>
    </message>
    <message>
        <source>Available on Windows only</source>
        <translation>Endast tillgängligt i Windows</translation>
    </message>
    <message>
        <source>None</source>
        <comment>search mode</comment>
        <translation>Inget</translation>
    </message>
</context>
<context>
    <name>QConfigGeneralController</name>
    <message>
        <source>Command</source>
        <translation>Kommando</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Åtgärd</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detalj</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Nyckel</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Värde</translation>
    </message>
    <message>
        <source>Hot key denied: combination already used.</source>
        <translation>Snabbtangenten avvisades: kombinationen används redan.</translation>
    </message>
    <message>
        <source>Hot key denied: invalid combination.</source>
        <translation>Snabbtangenten avvisades: ogiltig kombination.</translation>
    </message>
    <message>
        <source>Hot key denied: no more than four keys in the combination.</source>
        <translation>Snabbtangenten avvisades: högst fyra tangenter i kombinationen.</translation>
    </message>
    <message>
        <source>File for exporting configuration</source>
        <translation>Fil för export av konfigurationen</translation>
    </message>
    <message>
        <source>Cannot write the export file: %0</source>
        <translation>Det går inte att skriva exportfilen: %0</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Filen har sparats</translation>
    </message>
    <message>
        <source>The export file has been created with success.</source>
        <translation>Exportfilen har skapats.</translation>
    </message>
    <message>
        <source>File for importing configuration</source>
        <translation>Fil för import av konfigurationen</translation>
    </message>
    <message>
        <source>Bad Permission</source>
        <translation>Otillräcklig behörighet</translation>
    </message>
    <message>
        <source>File is not readable!</source>
        <translation>Filen går inte att läsa.</translation>
    </message>
    <message>
        <source>Error for importing configuration file</source>
        <translation>Fel vid import av konfigurationsfilen</translation>
    </message>
    <message>
        <source>Error with the custom sound file, the file doesn&apos;t exist</source>
        <translation>Fel i den anpassade ljudfilen: filen finns inte</translation>
    </message>
    <message>
        <source>Error on hot keys: some values are incomplete or incorrect.</source>
        <translation>Fel i snabbtangenterna: vissa värden är ofullständiga eller felaktiga.</translation>
    </message>
    <message>
        <source>Deleting all window groups...</source>
        <translation>Tar bort alla fönstergrupper...</translation>
    </message>
    <message>
        <source>Deleting all cycles...</source>
        <translation>Tar bort alla cykler...</translation>
    </message>
    <message>
        <source>Deleting all mosaics...</source>
        <translation>Tar bort alla mosaiker...</translation>
    </message>
    <message>
        <source>Deleting all stream devices...</source>
        <translation>Tar bort alla strömmar...</translation>
    </message>
    <message>
        <source>Deleting all devices...</source>
        <translation>Tar bort alla enheter...</translation>
    </message>
    <message>
        <source>Deleting all services...</source>
        <translation>Tar bort alla tjänster...</translation>
    </message>
    <message>
        <source>Deleting all device actions...</source>
        <translation>Tar bort alla enhetsåtgärder...</translation>
    </message>
    <message>
        <source>Cannot delete items in database.</source>
        <translation>Det går inte att ta bort objekt i databasen.</translation>
    </message>
    <message>
        <source>Confirm to overwrite previous data</source>
        <translation>Bekräfta att tidigare data skrivs över</translation>
    </message>
    <message>
        <source>Do you want to overwrite current preferences?</source>
        <translation>Vill du skriva över de nuvarande inställningarna?</translation>
    </message>
    <message>
        <source>Do you want to overwrite all existing devices, mosaics, cycles and window groups?</source>
        <translation>Vill du skriva över alla befintliga enheter, mosaiker, cykler och fönstergrupper?</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Det går inte att öppna databasen.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Det går inte att uppdatera databasen.</translation>
    </message>
    <message>
        <source>Cannot update preferences in database.</source>
        <translation>Det går inte att uppdatera inställningarna i databasen.</translation>
    </message>
    <message>
        <source>Config backup</source>
        <translation>Säkerhetskopia av konfigurationen</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>The configuration has been imported, but the pictures of its maps could not be installed.</source>
        <translation>Konfigurationen har importerats, men bilderna till dess kartor kunde inte installeras.</translation>
    </message>
    <message>
        <source>Loading new items in application...</source>
        <translation>Läser in nya objekt i programmet...</translation>
    </message>
    <message>
        <source>Closing connection...</source>
        <translation>Stänger anslutningen...</translation>
    </message>
    <message>
        <source>Importing new services...</source>
        <translation>Importerar nya tjänster...</translation>
    </message>
    <message>
        <source>Importing new devices...</source>
        <translation>Importerar nya enheter...</translation>
    </message>
    <message>
        <source>Importing new mosaics...</source>
        <translation>Importerar nya mosaiker...</translation>
    </message>
    <message>
        <source>Importing new cycles...</source>
        <translation>Importerar nya cykler...</translation>
    </message>
    <message>
        <source>Importing new window groups...</source>
        <translation>Importerar nya fönstergrupper...</translation>
    </message>
    <message>
        <source>Importing new device actions...</source>
        <translation>Importerar nya enhetsåtgärder...</translation>
    </message>
    <message>
        <source>Importing new map images...</source>
        <translation>Importerar nya kartbilder...</translation>
    </message>
    <message>
        <source>Expert mode</source>
        <translation>Expertläge</translation>
    </message>
    <message>
        <source>Standard mode</source>
        <translation>Standardläge</translation>
    </message>
    <message>
        <source>Key field is empty.</source>
        <translation>Nyckelfältet är tomt.</translation>
    </message>
    <message>
        <source>Cannot update hot keys in database.</source>
        <translation>Det går inte att uppdatera snabbtangenterna i databasen.</translation>
    </message>
    <message>
        <source>Unable to register application for system startup.</source>
        <translation>Det gick inte att registrera programmet för systemstart.</translation>
    </message>
    <message>
        <source>Unable to unregister application for system startup.</source>
        <translation>Det gick inte att avregistrera programmet från systemstart.</translation>
    </message>
    <message>
        <source>Import sound file</source>
        <translation>Importera ljudfil</translation>
    </message>
    <message>
        <source>Sound file (*.wav)</source>
        <translation>Ljudfil (*.wav)</translation>
    </message>
    <message>
        <source>Cannot create sound directory.</source>
        <translation>Det går inte att skapa ljudmappen.</translation>
    </message>
    <message>
        <source>Cannot copy the sound file</source>
        <translation>Det går inte att kopiera ljudfilen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>Sound file not found</source>
        <translation>Ljudfilen hittades inte</translation>
    </message>
    <message>
        <source>No sound imported</source>
        <translation>Inget ljud har importerats</translation>
    </message>
    <message>
        <source>Test successful</source>
        <translation>Testet lyckades</translation>
    </message>
    <message>
        <source>OK (Version is %0)</source>
        <translation>OK (version %0)</translation>
    </message>
    <message>
        <source>OK (Not installed)</source>
        <translation>OK (inte installerad)</translation>
    </message>
    <message>
        <source>Connecting to the server...</source>
        <translation>Ansluter till servern...</translation>
    </message>
    <message>
        <source>The FTP connection is working.</source>
        <translation>FTP-anslutningen fungerar.</translation>
    </message>
    <message>
        <source>Connecting to the user session service...</source>
        <translation>Ansluter till användarsessionstjänsten...</translation>
    </message>
    <message>
        <source>The user session service connection is working.</source>
        <translation>Anslutningen till användarsessionstjänsten fungerar.</translation>
    </message>
    <message>
        <source>The preferences, devices, mosaics, cycles and window groups of the file have been imported.</source>
        <translation>Filens inställningar, enheter, mosaiker, cykler och fönstergrupper har importerats.</translation>
    </message>
    <message>
        <source>The devices, mosaics, cycles and window groups of the file have been imported.</source>
        <translation>Filens enheter, mosaiker, cykler och fönstergrupper har importerats.</translation>
    </message>
    <message>
        <source>The preferences of the file have been imported.</source>
        <translation>Filens inställningar har importerats.</translation>
    </message>
    <message>
        <source>Configuration imported</source>
        <translation>Konfigurationen har importerats</translation>
    </message>
    <message>
        <source>The stored profiles of these devices are not yet known to them: until &quot;Update device informations&quot; has run for each of them, their streams play the default profile: %1</source>
        <translation>De här enheterna känner ännu inte till sina sparade profiler: tills ”Uppdatera enhetsinformation” har körts för var och en av dem använder deras strömmar standardprofilen: %1</translation>
    </message>
</context>
<context>
    <name>QConfigMapsImage</name>
    <message>
        <source>Maps configuration</source>
        <translation>Konfiguration av kartor</translation>
    </message>
    <message>
        <source>Warning : The angle of view of cameras are not displayed at this zoom level.
Increase zoom level to see them.</source>
        <translation>Varning: Kamerornas synfält visas inte på den här zoomnivån.
Öka zoomnivån för att se dem.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allmänt</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Namn:</translation>
    </message>
    <message>
        <source>Select map</source>
        <translation>Välj karta</translation>
    </message>
    <message>
        <source>Add an item</source>
        <translation>Lägg till ett objekt</translation>
    </message>
    <message>
        <source>Delete an item</source>
        <translation>Ta bort ett objekt</translation>
    </message>
    <message>
        <source>Direction:</source>
        <translation>Riktning:</translation>
    </message>
    <message>
        <source>Radius:</source>
        <translation>Radie:</translation>
    </message>
    <message>
        <source>Angle:</source>
        <translation>Vinkel:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Lägg till</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Konfigurationen sparas...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Spara</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Skapa</translation>
    </message>
</context>
<context>
    <name>QConfigMapsImageController</name>
    <message>
        <source>Problem to find the current item.</source>
        <translation>Det aktuella objektet hittades inte.</translation>
    </message>
    <message>
        <source>The field name is too long.</source>
        <translation>Namnet är för långt.</translation>
    </message>
    <message>
        <source>No map is selected</source>
        <translation>Ingen karta är vald</translation>
    </message>
    <message>
        <source>Unable to find the map image file</source>
        <translation>Kartbildfilen hittades inte</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Det går inte att öppna databasen.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Det går inte att uppdatera databasen.</translation>
    </message>
    <message>
        <source>Cannot add map in database.</source>
        <translation>Det går inte att lägga till kartan i databasen.</translation>
    </message>
    <message>
        <source>Cannot update map in database.</source>
        <translation>Det går inte att uppdatera kartan i databasen.</translation>
    </message>
    <message>
        <source>Error to copy the picture.</source>
        <translation>Fel vid kopiering av bilden.</translation>
    </message>
</context>
<context>
    <name>QConfigMediaPageController</name>
    <message>
        <source>The configuration could not be saved on the user session server.</source>
        <translation>Konfigurationen kunde inte sparas på användarsessionsservern.</translation>
    </message>
</context>
<context>
    <name>QConfigMosaics</name>
    <message>
        <source>Mosaics configuration</source>
        <translation>Konfiguration av mosaiker</translation>
    </message>
    <message>
        <source>Mosaic streams</source>
        <translation>Mosaikens strömmar</translation>
    </message>
    <message>
        <source>Mosaic streams: %0</source>
        <translation>Mosaikens strömmar: %0</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Lägg till</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Konfigurationen sparas...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Spara</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Skapa</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allmänt</translation>
    </message>
    <message>
        <source>Id:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Namn:</translation>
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
        <translation>Namnet är för långt.</translation>
    </message>
    <message>
        <source>Cannot add mosaic in database.</source>
        <translation>Det går inte att lägga till mosaiken i databasen.</translation>
    </message>
    <message>
        <source>Cannot update mosaic in database.</source>
        <translation>Det går inte att uppdatera mosaiken i databasen.</translation>
    </message>
    <message>
        <source>Cannot delete mosaic from the database.</source>
        <translation>Det går inte att ta bort mosaiken från databasen.</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>Det aktuella objektet hittades inte.</translation>
    </message>
    <message>
        <source>Cannot delete mosaic in database.</source>
        <translation>Det går inte att ta bort mosaiken i databasen.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Det går inte att öppna databasen.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Det går inte att uppdatera databasen.</translation>
    </message>
    <message numerus="yes">
        <source>%n stream(s) mosaic (%1)</source>
        <translation>
            <numerusform>Mosaik med %n ström (%1)</numerusform>
            <numerusform>Mosaik med %n strömmar (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stream(s) mosaic</source>
        <translation>
            <numerusform>Mosaik med %n ström</numerusform>
            <numerusform>Mosaik med %n strömmar</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QConfigWindowGroups</name>
    <message>
        <source>Multi screens configuration</source>
        <translation>Konfiguration av fönstergrupper</translation>
    </message>
    <message>
        <source>Display items</source>
        <translation>Objekt att visa</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Lägg till</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Konfigurationen sparas...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Spara</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Skapa</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allmänt</translation>
    </message>
    <message>
        <source>Id:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Namn:</translation>
    </message>
</context>
<context>
    <name>QConfigWindowGroupsController</name>
    <message>
        <source>Unknown</source>
        <translation>Okänd</translation>
    </message>
    <message>
        <source>The field name is too long.</source>
        <translation>Namnet är för långt.</translation>
    </message>
    <message>
        <source>Invalid item selected.</source>
        <translation>Ogiltigt objekt valt.</translation>
    </message>
    <message>
        <source>Cannot add window group in database.</source>
        <translation>Det går inte att lägga till fönstergruppen i databasen.</translation>
    </message>
    <message>
        <source>Cannot update window group in database.</source>
        <translation>Det går inte att uppdatera fönstergruppen i databasen.</translation>
    </message>
    <message>
        <source>Cannot delete window group from the database.</source>
        <translation>Det går inte att ta bort fönstergruppen från databasen.</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>Det aktuella objektet hittades inte.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Det går inte att öppna databasen.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Det går inte att uppdatera databasen.</translation>
    </message>
</context>
<context>
    <name>QEventsLogProxyModel</name>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%Y-%m-%d %H:%M:%S</translation>
    </message>
    <message>
        <source>(system)</source>
        <translation>(system)</translation>
    </message>
    <message>
        <source>User #%0</source>
        <translation>Användare #%0</translation>
    </message>
    <message>
        <source>Stream #%0</source>
        <translation>Ström #%0</translation>
    </message>
</context>
<context>
    <name>QExportCreationOptionsDialog</name>
    <message>
        <source>Exportation name:</source>
        <translation>Exportens namn:</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Alternativ</translation>
    </message>
    <message>
        <source>Add timecode:</source>
        <translation>Lägg till tidskod:</translation>
    </message>
    <message>
        <source>Add sound:</source>
        <translation>Lägg till ljud:</translation>
    </message>
    <message>
        <source>Compression:</source>
        <translation>Komprimering:</translation>
    </message>
    <message>
        <source>Frame rate per second:</source>
        <translation>Bildfrekvens (bilder per sekund):</translation>
    </message>
    <message>
        <source>Add logo:</source>
        <translation>Lägg till logotyp:</translation>
    </message>
    <message>
        <source>Security level:</source>
        <translation>Säkerhetsnivå:</translation>
    </message>
    <message>
        <source>Level 1 - Unsecured export</source>
        <translation>Nivå 1 – Oskyddad export</translation>
    </message>
    <message>
        <source>Level 2 - Encrypted export</source>
        <translation>Nivå 2 – Krypterad export</translation>
    </message>
    <message>
        <source>Level 3 - Encrypted export with password</source>
        <translation>Nivå 3 – Krypterad export med lösenord</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Lösenord:</translation>
    </message>
    <message>
        <source>Password confirmation:</source>
        <translation>Bekräfta lösenordet:</translation>
    </message>
    <message>
        <source>Name is empty</source>
        <translation>Namnet är tomt</translation>
    </message>
    <message>
        <source>Password empty</source>
        <translation>Lösenordet är tomt</translation>
    </message>
    <message>
        <source>Passwords are different</source>
        <translation>Lösenorden stämmer inte överens</translation>
    </message>
</context>
<context>
    <name>QExportsListView</name>
    <message>
        <source>Download</source>
        <translation>Ladda ned</translation>
    </message>
    <message>
        <source>Stop download</source>
        <translation>Stoppa nedladdningen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Spela upp</translation>
    </message>
    <message>
        <source>Open containing folder</source>
        <translation>Öppna mappen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Byt namn</translation>
    </message>
    <message>
        <source>Delete export</source>
        <translation>Ta bort exporten</translation>
    </message>
    <message>
        <source>Copy with player</source>
        <translation>Kopiera med spelare</translation>
    </message>
    <message>
        <source>Exports directory: %0</source>
        <translation>Exportmapp: %0</translation>
    </message>
    <message>
        <source>Used space : %0</source>
        <translation>Använt utrymme: %0</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation>Leta i:</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>Fil&amp;namn:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Filer av typen:</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Mapp:</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Bakåt</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Gå bakåt</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Framåt</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>Gå framåt</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation>Överordnad mapp</translation>
    </message>
    <message>
        <source>Go to the parent directory</source>
        <translation>Gå till den överordnade mappen</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>Skapa ny mapp</translation>
    </message>
    <message>
        <source>Create a New Folder</source>
        <translation>Skapa en ny mapp</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Listvy</translation>
    </message>
    <message>
        <source>Change to list view mode</source>
        <translation>Växla till listvy</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Detaljvy</translation>
    </message>
    <message>
        <source>Change to detail view mode</source>
        <translation>Växla till detaljvy</translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translation>Sidopanel</translation>
    </message>
    <message>
        <source>List of places and bookmarks</source>
        <translation>Lista över platser och bokmärken</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation>Senaste platser</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öppna</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Öppna</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Spara</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;Välj</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Spara som</translation>
    </message>
    <message>
        <source>Find Directory</source>
        <translation>Välj mapp</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Filer</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Mappar</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alla filer (*)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alla filer (*)</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Ny mapp</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>&amp;Ny mapp</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Byt namn</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Ta bort</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation>Visa &amp;dolda filer</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation>Vill du ta bort ”%1”?</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is write protected.
Do you want to delete it anyway?</source>
        <translation>”%1” är skrivskyddad.
Vill du ta bort den ändå?</translation>
    </message>
    <message>
        <source>Could not delete directory.</source>
        <translation>Det gick inte att ta bort mappen.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 finns redan.
Vill du ersätta den?</translation>
    </message>
    <message>
        <source>%1
File not found.
Please verify the correct file name was given.</source>
        <translation>%1
Filen hittades inte.
Kontrollera att filnamnet är rätt.</translation>
    </message>
    <message>
        <source>%1
Directory not found.
Please verify the correct directory name was given.</source>
        <translation>%1
Mappen hittades inte.
Kontrollera att mappnamnet är rätt.</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Name</source>
        <translation>Namn</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Storlek</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Ändringsdatum</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Dator</translation>
    </message>
</context>
<context>
    <name>QHotKeyComboBoxDelegate</name>
    <message>
        <source>No search</source>
        <translation>Ingen sökning</translation>
    </message>
</context>
<context>
    <name>QHotKeyProxyModel</name>
    <message>
        <source>-- Choose --</source>
        <translation>-- Välj --</translation>
    </message>
    <message>
        <source>Hot key denied: identifier already used.</source>
        <translation>Snabbtangenten avvisades: id:t används redan.</translation>
    </message>
</context>
<context>
    <name>QImageCaptureDialog</name>
    <message>
        <source>Image capture parameters</source>
        <translation>Inställningar för ögonblicksbild</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Bläddra...</translation>
    </message>
    <message>
        <source>Export directory : </source>
        <translation>Exportmapp: </translation>
    </message>
    <message>
        <source>Filename : </source>
        <translation>Filnamn: </translation>
    </message>
    <message>
        <source>Encrust timestamp : </source>
        <translation>Bränn in tidsstämpel: </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Spara</translation>
    </message>
    <message>
        <source>_{StreamName}.jpg</source>
        <extracomment>The end of each picture&apos;s file name: the stream&apos;s name, then the extension. Name the placeholder in the language.</extracomment>
        <translation>_{Strömnamn}.jpg</translation>
    </message>
</context>
<context>
    <name>QMapBoxCreditDialog</name>
    <message>
        <source>Credits</source>
        <translation>Erkännanden</translation>
    </message>
    <message>
        <source>This map uses the following services: &lt;br /&gt;&lt;br /&gt;</source>
        <translation>Den här kartan använder följande tjänster: &lt;br /&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>The map service is provided by &lt;strong&gt;© Mapbox&lt;/strong&gt;: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;br /&gt;</source>
        <translation>Karttjänsten tillhandahålls av &lt;strong&gt;© Mapbox&lt;/strong&gt;: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>Based on the project &lt;strong&gt;© OpenStreetMap&lt;/strong&gt;: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;br /&gt;</source>
        <translation>Baserad på projektet &lt;strong&gt;© OpenStreetMap&lt;/strong&gt;: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>&lt;br /&gt;&lt;a href=&quot;%1&quot;&gt;Improve&lt;/a&gt; this map&lt;br /&gt;</source>
        <translation>&lt;br /&gt;&lt;a href=&quot;%1&quot;&gt;Förbättra&lt;/a&gt; den här kartan&lt;br /&gt;</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
</context>
<context>
    <name>QMapImageViewController</name>
    <message>
        <source>Access</source>
        <translation>Åtkomst</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lås</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Lås upp</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktivera</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Inaktivera</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>Cannot access this door.</source>
        <translation>Det går inte att ge åtkomst via den här dörren.</translation>
    </message>
    <message>
        <source>Cannot lock this door.</source>
        <translation>Det går inte att låsa den här dörren.</translation>
    </message>
    <message>
        <source>Cannot unlock this door.</source>
        <translation>Det går inte att låsa upp den här dörren.</translation>
    </message>
</context>
<context>
    <name>QMediaActionsView</name>
    <message>
        <source>Access</source>
        <translation>Åtkomst</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lås</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Lås upp</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktivera</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Inaktivera</translation>
    </message>
    <message>
        <source>Click on the microphone to speak</source>
        <translation>Klicka på mikrofonen för att tala</translation>
    </message>
    <message>
        <source>Microphone:</source>
        <translation>Mikrofon:</translation>
    </message>
    <message>
        <source>Audio presets:</source>
        <translation>Ljudförinställningar:</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Utlös</translation>
    </message>
</context>
<context>
    <name>QMediaItemManager</name>
    <message>
        <source>Pause</source>
        <translation>Pausad</translation>
    </message>
    <message>
        <source>Cycle has no item.</source>
        <translation>Cykeln har inga objekt.</translation>
    </message>
    <message>
        <source>Unknown type item in cycle.</source>
        <translation>Okänd objekttyp i cykeln.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>Cannot activate this port.</source>
        <translation>Det går inte att aktivera den här porten.</translation>
    </message>
    <message>
        <source>Cannot deactivate this port.</source>
        <translation>Det går inte att inaktivera den här porten.</translation>
    </message>
    <message>
        <source>Select the destination window:</source>
        <translation>Välj målfönster:</translation>
    </message>
    <message>
        <source>Current window</source>
        <translation>Aktuellt fönster</translation>
    </message>
    <message>
        <source>Main window</source>
        <translation>Huvudfönster</translation>
    </message>
    <message>
        <source>Window #%0</source>
        <translation>Fönster #%0</translation>
    </message>
    <message>
        <source>No destication has been selected</source>
        <translation>Inget mål har valts</translation>
    </message>
    <message>
        <source>Window group has no item.</source>
        <translation>Fönstergruppen har inga objekt.</translation>
    </message>
    <message>
        <source>Close displayed windows</source>
        <translation>Stäng visade fönster</translation>
    </message>
    <message>
        <source>Starting new multi screens view will close all previously displayed windows.
 Do you want to continue?</source>
        <translation>När en ny fönstergrupp startas stängs alla tidigare visade fönster.
 Vill du fortsätta?</translation>
    </message>
    <message>
        <source>An item in window group is unknown.</source>
        <translation>Ett objekt i fönstergruppen är okänt.</translation>
    </message>
</context>
<context>
    <name>QMediaItemWindow</name>
    <message>
        <source>Window #%0</source>
        <translation>Fönster #%0</translation>
    </message>
</context>
<context>
    <name>QMediaSelectorView</name>
    <message>
        <source>Search:</source>
        <translation>Sök:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Rensa</translation>
    </message>
</context>
<context>
    <name>QMediaSelectorViewController</name>
    <message>
        <source>Problem for playing items</source>
        <translation>Problem vid uppspelning av objekt</translation>
    </message>
    <message>
        <source>No one of selected items can be played.</source>
        <translation>Inget av de valda objekten kan spelas upp.</translation>
    </message>
    <message>
        <source>These items cannot be played together.</source>
        <translation>De här objekten kan inte spelas upp tillsammans.</translation>
    </message>
    <message>
        <source>You can use the arrow keys to navigate between views.</source>
        <translation>Du kan använda piltangenterna för att navigera mellan vyer.</translation>
    </message>
    <message>
        <source>In PTZ mode, holding Ctrl key and click into the view will move the device centered with the click point.</source>
        <translation>I PTZ-läge centreras enheten på klickpunkten om du håller ned Ctrl och klickar i vyn.</translation>
    </message>
    <message>
        <source>Holding Ctrl key to select multiple items makes possible to create mosaic on the fly.</source>
        <translation>Håll ned Ctrl och markera flera objekt för att skapa en mosaik direkt.</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Spela upp</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>Cannot use this door.</source>
        <translation>Det går inte att använda den här dörren.</translation>
    </message>
    <message>
        <source>Failed to enable communication.</source>
        <translation>Det gick inte att aktivera kommunikationen.</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>&lt;h3&gt;About Qt&lt;/h3&gt;&lt;p&gt;This program uses Qt version %1.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Om Qt&lt;/h3&gt;&lt;p&gt;Det här programmet använder Qt version %1.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Qt is a C++ toolkit for cross-platform application development.&lt;/p&gt;&lt;p&gt;Qt provides single-source portability across all major desktop operating systems. It is also available for embedded Linux and other embedded and mobile operating systems.&lt;/p&gt;&lt;p&gt;Qt is available under multiple licensing options designed to accommodate the needs of our various users.&lt;/p&gt;&lt;p&gt;Qt licensed under our commercial license agreement is appropriate for development of proprietary/commercial software where you do not want to share any source code with third parties or otherwise cannot comply with the terms of GNU (L)GPL.&lt;/p&gt;&lt;p&gt;Qt licensed under GNU (L)GPL is appropriate for the development of Qt&amp;nbsp;applications provided you can comply with the terms and conditions of the respective licenses.&lt;/p&gt;&lt;p&gt;Please see &lt;a href=&quot;http://%2/&quot;&gt;%2&lt;/a&gt; for an overview of Qt licensing.&lt;/p&gt;&lt;p&gt;Copyright (C) %1 The Qt Company Ltd and other contributors.&lt;/p&gt;&lt;p&gt;Qt and the Qt logo are trademarks of The Qt Company Ltd.&lt;/p&gt;&lt;p&gt;Qt is The Qt Company Ltd product developed as an open source project. See &lt;a href=&quot;http://%3/&quot;&gt;%3&lt;/a&gt; for more information.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Qt är en C++-verktygslåda för plattformsoberoende programutveckling.&lt;/p&gt;&lt;p&gt;Qt ger portabilitet med en och samma källkod för alla stora operativsystem för skrivbordsdatorer. Qt finns även för inbyggt Linux och andra inbyggda och mobila operativsystem.&lt;/p&gt;&lt;p&gt;Qt finns under flera licensalternativ som är utformade för att passa de olika användarnas behov.&lt;/p&gt;&lt;p&gt;Qt under kommersiell licens är lämpligt för utveckling av proprietär eller kommersiell programvara där du inte vill dela någon källkod med tredje part eller av andra skäl inte kan följa villkoren i GNU (L)GPL.&lt;/p&gt;&lt;p&gt;Qt under GNU (L)GPL är lämpligt för utveckling av Qt-program förutsatt att du kan följa villkoren i respektive licens.&lt;/p&gt;&lt;p&gt;Se &lt;a href=&quot;http://%2/&quot;&gt;%2&lt;/a&gt; för en översikt över licenserna för Qt.&lt;/p&gt;&lt;p&gt;Copyright (C) %1 The Qt Company Ltd och andra bidragsgivare.&lt;/p&gt;&lt;p&gt;Qt och Qt-logotypen är varumärken som tillhör The Qt Company Ltd.&lt;/p&gt;&lt;p&gt;Qt är en produkt från The Qt Company Ltd som utvecklas som ett projekt med öppen källkod. Se &lt;a href=&quot;http://%3/&quot;&gt;%3&lt;/a&gt; för mer information.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cannot create an export on the server: Insufficient storage.</source>
        <translation>Det går inte att skapa en export på servern: otillräckligt lagringsutrymme.</translation>
    </message>
</context>
<context>
    <name>QOpenFileTypeChoiceDialog</name>
    <message>
        <source>What type of file do you want to open ?</source>
        <translation>Vilken typ av fil vill du öppna?</translation>
    </message>
    <message>
        <source>Video exportartion file</source>
        <translation>Videoexportfil</translation>
    </message>
    <message>
        <source>Search event history file</source>
        <translation>Fil med sökhistorik för händelser</translation>
    </message>
</context>
<context>
    <name>QPTZManager</name>
    <message>
        <source>You can use PTZ control only in live mode.</source>
        <translation>PTZ-styrning kan bara användas i liveläge.</translation>
    </message>
</context>
<context>
    <name>QPasswordDialog</name>
    <message>
        <source>Abort</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>The entered password is not valid!</source>
        <translation>Det angivna lösenordet är ogiltigt.</translation>
    </message>
    <message>
        <source>Application locked</source>
        <translation>Programmet är låst</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Lösenord:</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Lås upp</translation>
    </message>
</context>
<context>
    <name>QPeerTrustQuestion</name>
    <message>
        <source>Trust this device?</source>
        <translation>Lita på den här enheten?</translation>
    </message>
    <message>
        <source>The configuration could not be saved on the user session server.</source>
        <translation>Konfigurationen kunde inte sparas på användarsessionsservern.</translation>
    </message>
    <message>
        <source>The certificate of this device has changed.</source>
        <translation>Certifikatet för den här enheten har ändrats.</translation>
    </message>
    <message>
        <source>The certificate of %1 is not trusted.</source>
        <translation>Certifikatet för %1 är inte betrott.</translation>
    </message>
    <message>
        <source>Subject: %1</source>
        <translation>Innehavare: %1</translation>
    </message>
    <message>
        <source>Issuer: %1</source>
        <translation>Utfärdare: %1</translation>
    </message>
    <message>
        <source>Valid from: %1</source>
        <translation>Giltigt från: %1</translation>
    </message>
    <message>
        <source>Valid until: %1</source>
        <translation>Giltigt till: %1</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint: %1</source>
        <translation>SHA-256-fingeravtryck: %1</translation>
    </message>
    <message>
        <source>Key pin: %1</source>
        <translation>Nyckel-pin: %1</translation>
    </message>
    <message>
        <source>Trust this certificate for %1?</source>
        <translation>Lita på det här certifikatet för %1?</translation>
    </message>
    <message>
        <source>The device %1 only accepts a password sent unencrypted (Basic authentication over plain HTTP).

May the password be sent unencrypted to %1?</source>
        <translation>Enheten %1 accepterar bara ett lösenord som skickas okrypterat (Basic-autentisering över okrypterad HTTP).

Får lösenordet skickas okrypterat till %1?</translation>
    </message>
    <message>
        <source>No encryption is offered for the password at %1.

May the password be sent unencrypted to %1?</source>
        <translation>%1 erbjuder ingen kryptering för lösenordet.

Får lösenordet skickas okrypterat till %1?</translation>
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
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Spara</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nej</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
</context>
<context>
    <name>QRecordingExportProxyModel</name>
    <message>
        <source>%m/%d/%Y %H:%M</source>
        <translation>%Y-%m-%d %H:%M</translation>
    </message>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%Y-%m-%d %H:%M:%S</translation>
    </message>
    <message>
        <source>%Hh%Mm%Ss</source>
        <translation>%Hh%Mm%Ss</translation>
    </message>
    <message>
        <source>Waiting for download</source>
        <translation>Väntar på nedladdning</translation>
    </message>
    <message>
        <source>Downloading (%0%)</source>
        <translation>Laddar ned (%0%)</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Nedladdad</translation>
    </message>
    <message>
        <source>Download stopped</source>
        <translation>Nedladdningen stoppad</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>Nedladdningsfel</translation>
    </message>
    <message>
        <source>Waiting for extraction</source>
        <translation>Väntar på extrahering</translation>
    </message>
    <message>
        <source>Extracting (%0%)</source>
        <translation>Extraherar (%0%)</translation>
    </message>
    <message>
        <source>Extracted</source>
        <translation>Extraherad</translation>
    </message>
    <message>
        <source>Extraction error</source>
        <translation>Extraheringsfel</translation>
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
        <translation>%Y-%m-%d %H:%M:%S</translation>
    </message>
</context>
<context>
    <name>QSavePTZDialog</name>
    <message>
        <source>Recording the position</source>
        <translation>Spara positionen</translation>
    </message>
    <message>
        <source>Recording as:</source>
        <translation>Spara som:</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Förinställning</translation>
    </message>
    <message>
        <source>Home position</source>
        <translation>Hemposition</translation>
    </message>
</context>
<context>
    <name>QSearchEventListViewProxyModel</name>
    <message>
        <source>Unknown #</source>
        <translation>Okänd #</translation>
    </message>
    <message>
        <source> (Mask)</source>
        <translation> (munskydd)</translation>
    </message>
    <message>
        <source> (No mask)</source>
        <translation> (utan munskydd)</translation>
    </message>
    <message>
        <source>Stream #%1</source>
        <translation>Ström #%1</translation>
    </message>
    <message>
        <source>Duration: 1 second</source>
        <translation>Varaktighet: 1 sekund</translation>
    </message>
    <message>
        <source>Duration: &lt; 1 second</source>
        <translation>Varaktighet: &lt; 1 sekund</translation>
    </message>
    <message numerus="yes">
        <source>Duration: %n seconds</source>
        <translation>
            <numerusform>Varaktighet: %n sekund</numerusform>
            <numerusform>Varaktighet: %n sekunder</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QSearchEventManager</name>
    <message>
        <source>You must select only one stream for the shape search</source>
        <translation>Välj bara en ström för formsökningen</translation>
    </message>
    <message>
        <source>An error occurs during the search</source>
        <translation>Ett fel uppstod under sökningen</translation>
    </message>
    <message>
        <source>Downloading data...</source>
        <translation>Hämtar data...</translation>
    </message>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%Y-%m-%d %H:%M:%S</translation>
    </message>
    <message>
        <source>%0 - incomplete results: the answer was too large</source>
        <translation>%0 - ofullständiga resultat: svaret var för stort</translation>
    </message>
    <message>
        <source>Not implemented</source>
        <translation>Inte implementerat</translation>
    </message>
    <message numerus="yes">
        <source>%n events (%1% - %2 =&gt; %3)</source>
        <translation>
            <numerusform>%n händelse (%1% - %2 =&gt; %3)</numerusform>
            <numerusform>%n händelser (%1% - %2 =&gt; %3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events</source>
        <translation>
            <numerusform>%n händelse</numerusform>
            <numerusform>%n händelser</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events from %1 to %2</source>
        <translation>
            <numerusform>%n händelse från %1 till %2</numerusform>
            <numerusform>%n händelser från %1 till %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QSearchEventTreeViewProxyModel</name>
    <message>
        <source>Unknown #</source>
        <translation>Okänd #</translation>
    </message>
    <message>
        <source> (Mask)</source>
        <translation> (munskydd)</translation>
    </message>
    <message>
        <source> (No mask)</source>
        <translation> (utan munskydd)</translation>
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
        <translation>Inget sökläge valt</translation>
    </message>
    <message>
        <source> -- All -- </source>
        <translation> -- Alla -- </translation>
    </message>
    <message>
        <source>-- All --</source>
        <translation>-- Alla --</translation>
    </message>
    <message>
        <source>Selection:</source>
        <translation>Urval:</translation>
    </message>
    <message>
        <source>No area set</source>
        <translation>Inget område angivet</translation>
    </message>
    <message>
        <source>Area:</source>
        <translation>Område:</translation>
    </message>
    <message>
        <source>Minimal duration of wanted events</source>
        <translation>Minsta varaktighet för de sökta händelserna</translation>
    </message>
    <message>
        <source>No one</source>
        <translation>Ingen</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 sekund</translation>
    </message>
    <message>
        <source>Minimal duration:</source>
        <translation>Minsta varaktighet:</translation>
    </message>
    <message>
        <source>Plate:</source>
        <translation>Skylt:</translation>
    </message>
    <message>
        <source>The search can allow a tolerance matching or a strict matching</source>
        <translation>Sökningen kan tillåta en tolerans eller kräva exakt matchning</translation>
    </message>
    <message>
        <source>Contains</source>
        <translation>Innehåller</translation>
    </message>
    <message>
        <source>Exact match</source>
        <translation>Exakt matchning</translation>
    </message>
    <message>
        <source>No more than 1 char</source>
        <translation>Högst 1 tecken</translation>
    </message>
    <message>
        <source>No more than 2 char</source>
        <translation>Högst 2 tecken</translation>
    </message>
    <message>
        <source>No more than 3 char</source>
        <translation>Högst 3 tecken</translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>Tolerans:</translation>
    </message>
    <message>
        <source>Shape:</source>
        <translation>Form:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Färg:</translation>
    </message>
    <message>
        <source>Event:</source>
        <translation>Händelse:</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Källa:</translation>
    </message>
    <message>
        <source>Temperature abnormal</source>
        <translation>Onormal temperatur</translation>
    </message>
    <message>
        <source>No mask</source>
        <translation>Utan munskydd</translation>
    </message>
    <message>
        <source>Temperature abnormal or no mask</source>
        <translation>Onormal temperatur eller utan munskydd</translation>
    </message>
    <message>
        <source>Face:</source>
        <translation>Ansikte:</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Kategori:</translation>
    </message>
    <message>
        <source>Contains:</source>
        <translation>Innehåller:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Lägg till</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>All person</source>
        <translation>Alla personer</translation>
    </message>
    <message>
        <source>Person known</source>
        <translation>Känd person</translation>
    </message>
    <message>
        <source>Person unknown</source>
        <translation>Okänd person</translation>
    </message>
    <message>
        <source>Person type:</source>
        <translation>Persontyp:</translation>
    </message>
    <message>
        <source>Person:</source>
        <translation>Person:</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Söker...</translation>
    </message>
    <message>
        <source>Cancel search</source>
        <translation>Avbryt sökningen</translation>
    </message>
    <message>
        <source>Play the event</source>
        <translation>Spela upp händelsen</translation>
    </message>
    <message>
        <source>Pause the playing event</source>
        <translation>Pausa händelsen som spelas upp</translation>
    </message>
    <message>
        <source>Show event filter</source>
        <translation>Visa händelsefilter</translation>
    </message>
    <message>
        <source>Show event provider</source>
        <translation>Visa händelsekälla</translation>
    </message>
    <message>
        <source>Details view mode</source>
        <translation>Detaljvy</translation>
    </message>
    <message>
        <source>Overview mode</source>
        <translation>Visning med översiktsbilder</translation>
    </message>
    <message>
        <source>Table view</source>
        <translation>Tabellvy</translation>
    </message>
    <message>
        <source>Export the event list</source>
        <translation>Exportera händelselistan</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n sekund</numerusform>
            <numerusform>%n sekunder</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events</source>
        <translation>
            <numerusform>%n händelse</numerusform>
            <numerusform>%n händelser</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Area set with %n block(s)</source>
        <translation>
            <numerusform>Område angivet med %n block</numerusform>
            <numerusform>Område angivet med %n block</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QSearchPanelViewController</name>
    <message>
        <source>Stop</source>
        <translation>Stoppa</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Händelse</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Filen har sparats</translation>
    </message>
    <message>
        <source>The file has been saved with success.</source>
        <translation>Filen har sparats.</translation>
    </message>
    <message>
        <source>Error during file saving.</source>
        <translation>Fel när filen sparades.</translation>
    </message>
    <message>
        <source>File for saving the current search</source>
        <translation>Fil för att spara den aktuella sökningen</translation>
    </message>
    <message>
        <source>Save event list</source>
        <translation>Spara händelselistan</translation>
    </message>
    <message>
        <source>%0 already exists.
Do you want to replace it?</source>
        <translation>%0 finns redan.
Vill du ersätta den?</translation>
    </message>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%Y-%m-%d %H:%M:%S</translation>
    </message>
    <message>
        <source>Stream:</source>
        <translation>Ström:</translation>
    </message>
    <message>
        <source>Streams:
</source>
        <translation>Strömmar:
</translation>
    </message>
    <message>
        <source>Datetime: %0
</source>
        <translation>Datum och tid: %0
</translation>
    </message>
    <message>
        <source>Total:
</source>
        <translation>Totalt:
</translation>
    </message>
    <message numerus="yes">
        <source>	EUR  %0  (%1 product(s))
</source>
        <translation>
            <numerusform>	EUR  %0  (%1 produkt)
</numerusform>
            <numerusform>	EUR  %0  (%1 produkter)
</numerusform>
        </translation>
    </message>
    <message>
        <source>Payment:
</source>
        <translation>Betalning:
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
        <translation>Säljare: %0 (#%1)
</translation>
    </message>
    <message>
        <source>Customer: %0 (#%1)
</source>
        <translation>Kund: %0 (#%1)
</translation>
    </message>
    <message>
        <source>Former seller: %0 (#%1)
</source>
        <translation>Tidigare säljare: %0 (#%1)
</translation>
    </message>
    <message>
        <source>New seller: %0 (#%1)
</source>
        <translation>Ny säljare: %0 (#%1)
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
        <translation>Angiven växelkassa: %0 EUR
</translation>
    </message>
    <message>
        <source>Amount remaining due:
</source>
        <translation>Återstående belopp att betala:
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
        <translation>-- Alla --</translation>
    </message>
    <message>
        <source> -- All -- </source>
        <translation> -- Alla -- </translation>
    </message>
    <message>
        <source>(Ignore)</source>
        <translation>(Ignorera)</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Spela upp</translation>
    </message>
</context>
<context>
    <name>QSelectMapDialog</name>
    <message>
        <source>Map Mode : </source>
        <translation>Kartläge: </translation>
    </message>
    <message>
        <source>Map image</source>
        <translation>Kartbild</translation>
    </message>
    <message>
        <source>Open Street Map</source>
        <translation>OpenStreetMap</translation>
    </message>
    <message>
        <source>Select an image</source>
        <translation>Välj en bild</translation>
    </message>
    <message>
        <source>Search by address : </source>
        <translation>Sök efter adress: </translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Sök</translation>
    </message>
    <message>
        <source>Map background : </source>
        <translation>Kartbakgrund: </translation>
    </message>
    <message>
        <source>Satellite</source>
        <translation>Satellit</translation>
    </message>
    <message>
        <source>Search by address is not
available on this version</source>
        <translation>Sökning efter adress är inte
tillgänglig i den här versionen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bekräfta</translation>
    </message>
</context>
<context>
    <name>QServersCreateExportView</name>
    <message>
        <source>Create an export:</source>
        <translation>Skapa en export:</translation>
    </message>
    <message>
        <source>MM/dd/yyyy</source>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation>Starttid:</translation>
    </message>
    <message>
        <source>End time:</source>
        <translation>Sluttid:</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Skapa</translation>
    </message>
    <message>
        <source>Used space : %0</source>
        <translation>Använt utrymme: %0</translation>
    </message>
</context>
<context>
    <name>QServersEventsLogView</name>
    <message>
        <source>Event type: </source>
        <translation>Händelsetyp: </translation>
    </message>
    <message>
        <source>User: </source>
        <translation>Användare: </translation>
    </message>
    <message>
        <source>MM/dd/yyyy</source>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Sök</translation>
    </message>
    <message>
        <source>From: </source>
        <translation>Från: </translation>
    </message>
    <message>
        <source>to: </source>
        <translation>till: </translation>
    </message>
    <message>
        <source>Page %0</source>
        <translation>Sida %0</translation>
    </message>
</context>
<context>
    <name>QServersView</name>
    <message>
        <source>Servers management</source>
        <translation>Serverhantering</translation>
    </message>
    <message>
        <source>Available exports on server:</source>
        <translation>Tillgängliga exporter på servern:</translation>
    </message>
    <message>
        <source>Server Export</source>
        <translation>Serverexport</translation>
    </message>
    <message>
        <source>Create Export</source>
        <translation>Skapa export</translation>
    </message>
    <message>
        <source>Retrieved exports on computer:</source>
        <translation>Hämtade exporter på datorn:</translation>
    </message>
    <message>
        <source>Exports</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Events log</source>
        <translation>Händelselogg</translation>
    </message>
    <message>
        <source>Servers list:</source>
        <translation>Serverlista:</translation>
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
        <translation>Etikett</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Ström</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Startdatum</translation>
    </message>
    <message>
        <source>End date</source>
        <translation>Slutdatum</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Varaktighet</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Storlek</translation>
    </message>
    <message>
        <source>Period start</source>
        <translation>Periodens början</translation>
    </message>
    <message>
        <source>Period end</source>
        <translation>Periodens slut</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Händelse</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Användare</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Klient</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Slut</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Kommentarer</translation>
    </message>
    <message>
        <source> -- All --</source>
        <translation> -- Alla --</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>Det aktuella objektet hittades inte.</translation>
    </message>
    <message>
        <source>Retrieving server infos...</source>
        <translation>Hämtar serverinformation...</translation>
    </message>
    <message>
        <source>Cannot import exports for device.</source>
        <translation>Det går inte att importera exporter för enheten.</translation>
    </message>
    <message>
        <source>Cannot import recording data for streams.</source>
        <translation>Det går inte att importera inspelningsdata för strömmarna.</translation>
    </message>
    <message>
        <source>%0/%1</source>
        <translation>%0/%1</translation>
    </message>
    <message>
        <source>Cannot import events log for device.</source>
        <translation>Det går inte att importera händelseloggen för enheten.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Please select a valid item.</source>
        <translation>Välj ett giltigt objekt.</translation>
    </message>
    <message>
        <source>The required file does not exist.</source>
        <translation>Den begärda filen finns inte.</translation>
    </message>
    <message>
        <source>The required file no longer exists.</source>
        <translation>Den begärda filen finns inte längre.</translation>
    </message>
    <message>
        <source>Secured file</source>
        <translation>Skyddad fil</translation>
    </message>
    <message>
        <source>Please enter the security password:</source>
        <translation>Ange säkerhetslösenordet:</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Ogiltigt lösenord</translation>
    </message>
    <message>
        <source>The directory is not valid.</source>
        <translation>Mappen är ogiltig.</translation>
    </message>
    <message>
        <source>The required directory no longer exists.</source>
        <translation>Den begärda mappen finns inte längre.</translation>
    </message>
    <message>
        <source>The required directory cannot be open.</source>
        <translation>Den begärda mappen kan inte öppnas.</translation>
    </message>
    <message>
        <source>Rename export...</source>
        <translation>Byt namn på export...</translation>
    </message>
    <message>
        <source>Rename export</source>
        <translation>Byt namn på export</translation>
    </message>
    <message>
        <source>Please enter the new name:</source>
        <translation>Ange det nya namnet:</translation>
    </message>
    <message>
        <source>Cannot rename exports for device.</source>
        <translation>Det går inte att byta namn på exporter för enheten.</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bekräftelse</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these exports file? (This cannot be undone)</source>
        <translation>Vill du verkligen ta bort de här exportfilerna? (Det kan inte ångras)</translation>
    </message>
    <message>
        <source>Cannot delete export file.</source>
        <translation>Det går inte att ta bort exportfilen.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Det går inte att öppna databasen.</translation>
    </message>
    <message>
        <source>Cannot delete export from database.</source>
        <translation>Det går inte att ta bort exporten från databasen.</translation>
    </message>
    <message>
        <source>Creating exports package...</source>
        <translation>Skapar exportpaket...</translation>
    </message>
    <message>
        <source>Unable to copy application.</source>
        <translation>Det gick inte att kopiera programmet.</translation>
    </message>
    <message>
        <source>Unable to create package directory.</source>
        <translation>Det gick inte att skapa paketmappen.</translation>
    </message>
    <message>
        <source>Unable to create application directory.</source>
        <translation>Det gick inte att skapa programmappen.</translation>
    </message>
    <message>
        <source>Unable to create data directory.</source>
        <translation>Det gick inte att skapa datamappen.</translation>
    </message>
    <message>
        <source>Unable to create shortcut.</source>
        <translation>Det gick inte att skapa genvägen.</translation>
    </message>
    <message>
        <source>Cannot copy export file.</source>
        <translation>Det går inte att kopiera exportfilen.</translation>
    </message>
    <message>
        <source>Package created</source>
        <translation>Paketet har skapats</translation>
    </message>
    <message>
        <source>The exports package have been well created.</source>
        <translation>Exportpaketet har skapats.</translation>
    </message>
    <message>
        <source>The configuration could not be saved on the user session server.</source>
        <translation>Konfigurationen kunde inte sparas på användarsessionsservern.</translation>
    </message>
    <message>
        <source>Creating exports on the server...</source>
        <translation>Skapar exporter på servern...</translation>
    </message>
    <message>
        <source>No valid stream selected.</source>
        <translation>Ingen giltig ström har valts.</translation>
    </message>
    <message>
        <source>Cannot create export for this time range.</source>
        <translation>Det går inte att skapa en export för det här tidsintervallet.</translation>
    </message>
    <message>
        <source>Confirmation required</source>
        <translation>Bekräftelse krävs</translation>
    </message>
    <message>
        <source>You will start a long export, it stops after filling the available space if it is not sufficient. Do you want to continue anyway?</source>
        <translation>Du startar en lång export, som stoppas när det tillgängliga utrymmet är fullt om det inte räcker. Vill du fortsätta ändå?</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisk</translation>
    </message>
    <message>
        <source>Cannot add export in database.</source>
        <translation>Det går inte att lägga till exporten i databasen.</translation>
    </message>
    <message>
        <source>Cannot rename export for device.</source>
        <translation>Det går inte att byta namn på exporten för enheten.</translation>
    </message>
    <message>
        <source>Cannot rename local export for device.</source>
        <translation>Det går inte att byta namn på den lokala exporten för enheten.</translation>
    </message>
    <message>
        <source>Deleting exports...</source>
        <translation>Tar bort exporter...</translation>
    </message>
    <message>
        <source>No valid export selected.</source>
        <translation>Ingen giltig export har valts.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these remote exports? (This cannot be undone)</source>
        <translation>Vill du verkligen ta bort de här fjärrexporterna? (Det kan inte ångras)</translation>
    </message>
    <message>
        <source>Cannot delete exports for device.</source>
        <translation>Det går inte att ta bort exporter för enheten.</translation>
    </message>
</context>
<context>
    <name>QSignatureIcon</name>
    <message>
        <source>The file authenticity has not been verified.</source>
        <translation>Filens äkthet har inte verifierats.</translation>
    </message>
    <message>
        <source>The file authenticity has been verified and validated.</source>
        <translation>Filens äkthet har verifierats och godkänts.</translation>
    </message>
    <message>
        <source>The file authenticity has not been validated.</source>
        <translation>Filens äkthet har inte godkänts.</translation>
    </message>
</context>
<context>
    <name>QStreamCtrlActionsView</name>
    <message>
        <source>PTZ
Control</source>
        <translation>PTZ-
styrning</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Uppdaterar...</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starta</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppa</translation>
    </message>
    <message>
        <source>Presets:</source>
        <translation>Förinställningar:</translation>
    </message>
    <message>
        <source>Guard tour:</source>
        <translation>Bevakningsrunda:</translation>
    </message>
    <message>
        <source>Use Control key to control PTZ with mouse</source>
        <translation>Håll ned Ctrl för att styra PTZ med musen</translation>
    </message>
    <message>
        <source>Digital
Zoom</source>
        <translation>Digital
zoom</translation>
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
        <translation>Förinställningens namn får inte vara tomt.</translation>
    </message>
    <message>
        <source>Preset name cannot contains space or characters ,=;.</source>
        <translation>Förinställningens namn får inte innehålla mellanslag eller tecknen ,=;.</translation>
    </message>
    <message>
        <source>Preset name is too long.</source>
        <translation>Förinställningens namn är för långt.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>Preset name cannot be deleted.</source>
        <translation>Förinställningen kan inte tas bort.</translation>
    </message>
    <message>
        <source>The PTZ informations cannot be updated.</source>
        <translation>PTZ-informationen kan inte uppdateras.</translation>
    </message>
    <message>
        <source>Guard tour cannot be started.</source>
        <translation>Bevakningsrundan kan inte startas.</translation>
    </message>
    <message>
        <source>Guard tour cannot be stopped.</source>
        <translation>Bevakningsrundan kan inte stoppas.</translation>
    </message>
</context>
<context>
    <name>QStreamCtrlImageCtrlBar</name>
    <message>
        <source>Video transformations</source>
        <translation>Videotransformationer</translation>
    </message>
    <message>
        <source>Video transformation</source>
        <translation>Videotransformation</translation>
    </message>
    <message>
        <source>Extraction</source>
        <translation>Extrahering</translation>
    </message>
    <message>
        <source>Extract image</source>
        <translation>Ta ögonblicksbild</translation>
    </message>
    <message>
        <source>Export video</source>
        <translation>Exportera video</translation>
    </message>
    <message>
        <source>Motion search</source>
        <translation>Rörelsesökning</translation>
    </message>
    <message>
        <source>Click to select motion search type</source>
        <translation>Klicka för att välja typ av rörelsesökning</translation>
    </message>
    <message>
        <source>Search mode</source>
        <translation>Sökläge</translation>
    </message>
    <message>
        <source>Next event</source>
        <translation>Nästa händelse</translation>
    </message>
    <message>
        <source>Previous event</source>
        <translation>Föregående händelse</translation>
    </message>
    <message>
        <source>New book mark</source>
        <translation>Nytt bokmärke</translation>
    </message>
    <message>
        <source>Exclude from time bar</source>
        <translation>Uteslut från tidslinjen</translation>
    </message>
    <message>
        <source>Manual search</source>
        <translation>Manuell sökning</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>Bakåt</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Framåt</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Återställ</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Bildkvalitet</translation>
    </message>
    <message>
        <source>Auto quality</source>
        <translation>Automatisk kvalitet</translation>
    </message>
    <message>
        <source>Highest quality</source>
        <translation>Högsta kvalitet</translation>
    </message>
    <message>
        <source>Lowest quality</source>
        <translation>Lägsta kvalitet</translation>
    </message>
    <message>
        <source>Video extraction</source>
        <translation>Videoextrahering</translation>
    </message>
    <message>
        <source> From </source>
        <translation> Från </translation>
    </message>
    <message>
        <source>Save export</source>
        <translation>Spara exporten</translation>
    </message>
    <message>
        <source>Cancel export</source>
        <translation>Avbryt exporten</translation>
    </message>
    <message>
        <source> To </source>
        <translation> Till </translation>
    </message>
</context>
<context>
    <name>QStreamCtrlMediaView</name>
    <message>
        <source>Door control</source>
        <translation>Dörrstyrning</translation>
    </message>
    <message>
        <source>Output port control</source>
        <translation>Styrning av utgångsport</translation>
    </message>
    <message>
        <source>Speaker control</source>
        <translation>Högtalarstyrning</translation>
    </message>
    <message>
        <source>Program control</source>
        <translation>Programstyrning</translation>
    </message>
</context>
<context>
    <name>QStreamCtrlMediaViewController</name>
    <message>
        <source>Error</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>Cannot access this door.</source>
        <translation>Det går inte att ge åtkomst via den här dörren.</translation>
    </message>
    <message>
        <source>Cannot lock this door.</source>
        <translation>Det går inte att låsa den här dörren.</translation>
    </message>
    <message>
        <source>Cannot unlock this door.</source>
        <translation>Det går inte att låsa upp den här dörren.</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Låst</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>Olåst</translation>
    </message>
    <message>
        <source>Accessible</source>
        <translation>Åtkomlig</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Blockerad</translation>
    </message>
    <message>
        <source>Locked down</source>
        <translation>Spärrad</translation>
    </message>
    <message>
        <source>Locked open</source>
        <translation>Låst i öppet läge</translation>
    </message>
    <message>
        <source>double-locked</source>
        <translation>dubbellåst</translation>
    </message>
    <message>
        <source>Unknown state</source>
        <translation>Okänt tillstånd</translation>
    </message>
    <message>
        <source>Unable to activate the output port.</source>
        <translation>Det gick inte att aktivera utgångsporten.</translation>
    </message>
    <message>
        <source>Unable to deactivate the output port.</source>
        <translation>Det gick inte att inaktivera utgångsporten.</translation>
    </message>
    <message>
        <source>You can use speakers only in live mode.</source>
        <translation>Högtalare kan bara användas i liveläge.</translation>
    </message>
    <message>
        <source>Failed to enable communication.</source>
        <translation>Det gick inte att aktivera kommunikationen.</translation>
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
        <translation>Gå bakåt</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Föregående bild</translation>
    </message>
    <message>
        <source>Play the stream(s)</source>
        <translation>Spela upp</translation>
    </message>
    <message>
        <source>Stop the playing stream(s)</source>
        <translation>Stoppa uppspelningen</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Nästa bild</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>Gå framåt</translation>
    </message>
    <message>
        <source>Enable volume</source>
        <translation>Slå på ljudet</translation>
    </message>
    <message>
        <source>dddd MMMM d yyyy</source>
        <translation>dddd d MMMM yyyy</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Gå</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Inspelningar</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Styrning</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Pause the playing stream(s)</source>
        <translation>Pausa uppspelningen</translation>
    </message>
    <message>
        <source>Disable volume</source>
        <translation>Stäng av ljudet</translation>
    </message>
</context>
<context>
    <name>QStreamCtrlViewController</name>
    <message>
        <source>%m/%d/%Y %Hh%Mm%Ss</source>
        <translation>%Y-%m-%d %H:%M:%S</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausad</translation>
    </message>
    <message>
        <source>File play</source>
        <translation>Filuppspelning</translation>
    </message>
    <message>
        <source>Live play</source>
        <translation>Liveuppspelning</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Uppspelning</translation>
    </message>
    <message>
        <source>Backward replay</source>
        <translation>Bakåtuppspelning</translation>
    </message>
    <message>
        <source> (%0x)</source>
        <translation> (%0x)</translation>
    </message>
    <message>
        <source>Error when saving the current image</source>
        <translation>Fel när den aktuella bilden sparades</translation>
    </message>
    <message>
        <source>Image capture</source>
        <translation>Ögonblicksbild</translation>
    </message>
    <message>
        <source>No stream currently playing</source>
        <translation>Ingen ström spelas upp just nu</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>Please select a valid stream</source>
        <translation>Välj en giltig ström</translation>
    </message>
    <message>
        <source>An error occurs</source>
        <translation>Ett fel uppstod</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Klart</translation>
    </message>
    <message>
        <source>This bookmark was successfully registered.</source>
        <translation>Bokmärket har sparats.</translation>
    </message>
    <message>
        <source>New category</source>
        <translation>Ny kategori</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Namn:</translation>
    </message>
    <message>
        <source>Field name is empty</source>
        <translation>Fältet Namn är tomt</translation>
    </message>
    <message>
        <source>This category was successfully created.</source>
        <translation>Kategorin har skapats.</translation>
    </message>
    <message>
        <source>This category was successfully deleted.</source>
        <translation>Kategorin har tagits bort.</translation>
    </message>
    <message>
        <source>Updating device informations...</source>
        <translation>Uppdaterar enhetsinformation...</translation>
    </message>
    <message>
        <source>Downloading data...</source>
        <translation>Hämtar data...</translation>
    </message>
    <message>
        <source>Computing data...</source>
        <translation>Beräknar data...</translation>
    </message>
    <message>
        <source>Information dialog</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>All exports have been created.</source>
        <translation>Alla exporter har skapats.</translation>
    </message>
    <message>
        <source>Please select a valid date range.</source>
        <translation>Välj ett giltigt datumintervall.</translation>
    </message>
    <message>
        <source>Select the streams you want to export:</source>
        <translation>Välj de strömmar du vill exportera:</translation>
    </message>
    <message>
        <source>The list of stream is empty.</source>
        <translation>Strömlistan är tom.</translation>
    </message>
    <message>
        <source>Confirmation required</source>
        <translation>Bekräftelse krävs</translation>
    </message>
    <message>
        <source>You will start a long export, it stops after filling the available space if it is not sufficient. Do you want to continue anyway?</source>
        <translation>Du startar en lång export, som stoppas när det tillgängliga utrymmet är fullt om det inte räcker. Vill du fortsätta ändå?</translation>
    </message>
    <message>
        <source>Export encryption is not supported by all selected streams.</source>
        <translation>Alla valda strömmar stöder inte kryptering av exporten.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisk</translation>
    </message>
    <message>
        <source>Creating exports on the server(s)...</source>
        <translation>Skapar exporter på servern/servrarna...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Cannot create an export on the server.</source>
        <translation>Det går inte att skapa en export på servern.</translation>
    </message>
    <message>
        <source>Do you want to overwrite the existing file?</source>
        <translation>Vill du skriva över den befintliga filen?</translation>
    </message>
    <message>
        <source>File already exists</source>
        <translation>Filen finns redan</translation>
    </message>
    <message>
        <source>%1: saved at %2x%3, the size shown in its cell; the camera&apos;s configured stream is larger.</source>
        <translation>%1: sparad i %2x%3, storleken som visas i dess cell; kamerans konfigurerade ström är större.</translation>
    </message>
    <message>
        <source>%1: saved at %2x%3, the size shown in its cell; the camera&apos;s configured stream is %4x%5.</source>
        <translation>%1: sparad i %2x%3, storleken som visas i dess cell; kamerans konfigurerade ström är %4x%5.</translation>
    </message>
    <message>
        <source>%1: the configured stream sent no key picture in time; only the picture shown was saved.</source>
        <translation>%1: den konfigurerade strömmen skickade ingen nyckelbild i tid; endast den visade bilden sparades.</translation>
    </message>
    <message>
        <source>%1: the configured stream&apos;s next key picture saved at %2x%3 as %4.</source>
        <translation>%1: den konfigurerade strömmens nästa nyckelbild sparades i %2x%3 som %4.</translation>
    </message>
    <message>
        <source>Also save the configured stream&apos;s next key picture as a second file?</source>
        <translation>Vill du även spara den konfigurerade strömmens nästa nyckelbild som en andra fil?</translation>
    </message>
    <message numerus="yes">
        <source>%n image(s) saved.</source>
        <translation>
            <numerusform>%n bild sparades.</numerusform>
            <numerusform>%n bilder sparades.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QStreamLicensePlateView</name>
    <message>
        <source>Use left or right click to add or remove areas from the search</source>
        <translation>Vänster- eller högerklicka för att lägga till eller ta bort områden i sökningen</translation>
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
        <translation>Bilderna kan inte avkodas</translation>
    </message>
    <message>
        <source>Pictures do not decode: last picture shown</source>
        <translation>Bilderna kan inte avkodas: senaste bilden visas</translation>
    </message>
    <message>
        <source>ddd dd MMM yyyy hh:mm:ss</source>
        <translation>ddd d MMM yyyy HH:mm:ss</translation>
    </message>
    <message>
        <source>The stream&apos;s data arrives but its pictures cannot be decoded: the cell keeps its last picture, if it has one, while the stream is tried again.</source>
        <translation>Strömmens data kommer fram, men dess bilder kan inte avkodas: cellen behåller sin senaste bild, om den har någon, medan strömmen startas på nytt.</translation>
    </message>
    <message>
        <source>The camera does not answer: the cell keeps its last picture, if it has one, until the camera sends pictures again or the connection fails.</source>
        <translation>Kameran svarar inte: cellen behåller sin senaste bild, om den har någon, tills kameran skickar bilder igen eller anslutningen misslyckas.</translation>
    </message>
    <message>
        <source>Camera not answering: last picture shown</source>
        <translation>Kameran svarar inte: senaste bilden visas</translation>
    </message>
    <message>
        <source>Camera not answering</source>
        <translation>Kameran svarar inte</translation>
    </message>
    <message>
        <source>The camera&apos;s pictures can be shown only from its next key picture, which some cameras send only every few seconds: until it comes, the cell keeps its last picture, if it has one.</source>
        <translation>Kamerans bilder kan visas först från dess nästa nyckelbild, som vissa kameror bara skickar med några sekunders mellanrum: tills den kommer behåller cellen sin senaste bild, om den har någon.</translation>
    </message>
    <message>
        <source>Waiting for the camera&apos;s key picture</source>
        <translation>Väntar på kamerans nyckelbild</translation>
    </message>
    <message>
        <source>The device does not list the profile &quot;%1&quot; yet: until &quot;Update device informations&quot; has run for it, the stream uses the device&apos;s default profile.</source>
        <translation>Enheten känner ännu inte till profilen ”%1”: tills ”Uppdatera enhetsinformation” har körts för den använder strömmen enhetens standardprofil.</translation>
    </message>
    <message>
        <source>Default profile until the device is updated</source>
        <translation>Standardprofil tills enheten har uppdaterats</translation>
    </message>
    <message>
        <source>The device does not offer the profile &quot;%1&quot;: the stream uses the device&apos;s default profile. Choose another profile in the stream&apos;s configuration.</source>
        <translation>Enheten erbjuder inte profilen ”%1”: strömmen använder enhetens standardprofil. Välj en annan profil i strömmens konfiguration.</translation>
    </message>
    <message>
        <source>Default profile: stored profile not offered</source>
        <translation>Standardprofil: den sparade profilen erbjuds inte</translation>
    </message>
</context>
<context>
    <name>QStreamViewController</name>
    <message>
        <source>Not in live mode</source>
        <translation>Inte i liveläge</translation>
    </message>
    <message>
        <source>You have to use PTZ capacity in live mode !</source>
        <translation>PTZ-funktionerna kan bara användas i liveläge.</translation>
    </message>
    <message>
        <source>You can use PTZ control only in live mode.</source>
        <translation>PTZ-styrning kan bara användas i liveläge.</translation>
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
        <translation>ddd d MMM yyyy</translation>
    </message>
    <message>
        <source>ddd MMM d HH:mm:ss yyyy</source>
        <translation>ddd d MMM yyyy HH:mm:ss</translation>
    </message>
</context>
<context>
    <name>QUpdateDeviceDialog</name>
    <message>
        <source>Update devices</source>
        <translation>Uppdatera enheter</translation>
    </message>
    <message>
        <source>Update options</source>
        <translation>Uppdateringsalternativ</translation>
    </message>
    <message>
        <source>Update device informations</source>
        <translation>Uppdatera enhetsinformation</translation>
    </message>
    <message>
        <source>Update images references</source>
        <translation>Uppdatera referensbilder</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Förlopp</translation>
    </message>
    <message>
        <source>Main : </source>
        <translation>Totalt: </translation>
    </message>
    <message>
        <source>Operation : </source>
        <translation>Åtgärd: </translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Uppdatera</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
</context>
<context>
    <name>QUserLoginDialog</name>
    <message>
        <source>Connection</source>
        <translation>Anslut</translation>
    </message>
    <message>
        <source>Guest session</source>
        <translation>Gästsession</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Avsluta</translation>
    </message>
    <message>
        <source>Login window</source>
        <translation>Inloggning</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Användarnamn</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Lösenord</translation>
    </message>
    <message>
        <source>Session loading...</source>
        <translation>Sessionen läses in...</translation>
    </message>
    <message>
        <source>Hello, please enter your credentials for accessing to viewer client.</source>
        <translation>Välkommen! Ange dina inloggningsuppgifter för att få åtkomst till klienten.</translation>
    </message>
    <message>
        <source>Advanced Options</source>
        <translation>Avancerade alternativ</translation>
    </message>
    <message>
        <source>Server protocol:</source>
        <translation>Serverprotokoll:</translation>
    </message>
    <message>
        <source>Server host:</source>
        <translation>Servervärd:</translation>
    </message>
    <message>
        <source>Server port:</source>
        <translation>Serverport:</translation>
    </message>
</context>
<context>
    <name>QUserLoginDialogController</name>
    <message>
        <source>Cannot open the user session.</source>
        <translation>Det går inte att öppna användarsessionen.</translation>
    </message>
    <message>
        <source>You have to enter valid username and password.</source>
        <translation>Ange ett giltigt användarnamn och lösenord.</translation>
    </message>
    <message>
        <source>You have to enter valid server address and port.</source>
        <translation>Ange en giltig serveradress och port.</translation>
    </message>
    <message>
        <source>You have to enter valid connection informations.</source>
        <translation>Ange giltig anslutningsinformation.</translation>
    </message>
</context>
<context>
    <name>QUserSessionStatusDialog</name>
    <message>
        <source>User session status</source>
        <translation>Användarsessionens status</translation>
    </message>
    <message>
        <source>You are currently connected as %0</source>
        <translation>Du är ansluten som %0</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anonym</translation>
    </message>
    <message>
        <source>Last save at: %0</source>
        <translation>Senast sparad: %0</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Okänd</translation>
    </message>
</context>
<context>
    <name>QWindowMain</name>
    <message>
        <source>Identifier call</source>
        <translation>Anrop med id</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Styrning</translation>
    </message>
    <message>
        <source>Multi screen</source>
        <translation>Fönstergrupp</translation>
    </message>
    <message>
        <source>00000 events from 00/00/0000 00:00:00 to 00/00/0000 00:00:00</source>
        <translation>00000 händelser från 0000-00-00 00:00:00 till 0000-00-00 00:00:00</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Ansluten</translation>
    </message>
    <message>
        <source>Connected as %0</source>
        <translation>Ansluten som %0</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Frånkopplad</translation>
    </message>
    <message>
        <source>Currently disconnected</source>
        <translation>Frånkopplad för närvarande</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Monitor %0</source>
        <translation>Skärm %0</translation>
    </message>
</context>
<context>
    <name>QWindowMainController</name>
    <message>
        <source>Logout</source>
        <translation>Logga ut</translation>
    </message>
    <message>
        <source>Remove all exports downloaded during session ?</source>
        <translation>Vill du ta bort alla exporter som har laddats ned under sessionen?</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>Avsluta programmet</translation>
    </message>
    <message>
        <source>Are you sure you want to quit the application?</source>
        <translation>Vill du avsluta programmet?</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Konfigurationen sparas...</translation>
    </message>
    <message>
        <source>The configuration could not be saved on the user session server.</source>
        <translation>Konfigurationen kunde inte sparas på användarsessionsservern.</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Frånkopplad</translation>
    </message>
    <message>
        <source>You have been disconnected from user session server.
You will be disconnected, but some parameters modified during this session may not have been saved. </source>
        <translation>Anslutningen till användarsessionsservern har brutits.
Du kopplas från, men vissa parametrar som har ändrats under den här sessionen kanske inte har sparats. </translation>
    </message>
    <message>
        <source>Aborting session</source>
        <translation>Sessionen avbryts</translation>
    </message>
    <message numerus="yes">
        <source>The session will be automatically aborted in %n seconds.</source>
        <translation>
            <numerusform>Sessionen avbryts automatiskt om %n sekund.</numerusform>
            <numerusform>Sessionen avbryts automatiskt om %n sekunder.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordingEventSearchWorker</name>
    <message>
        <source>The date range must be valid.</source>
        <translation>Datumintervallet måste vara giltigt.</translation>
    </message>
    <message>
        <source>Area search must be done over only one stream.</source>
        <translation>Områdessökning får bara göras i en enda ström.</translation>
    </message>
</context>
<context>
    <name>TaskThread</name>
    <message>
        <source>End of video compression for %0</source>
        <translation>Videokomprimeringen för %0 är klar</translation>
    </message>
    <message numerus="yes">
        <source>Starting video compression for %0 (%n files)</source>
        <translation>
            <numerusform>Startar videokomprimering för %0 (%n fil)</numerusform>
            <numerusform>Startar videokomprimering för %0 (%n filer)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TestFTPWorker</name>
    <message>
        <source>Error during FTP connection.</source>
        <translation>Fel vid FTP-anslutningen.</translation>
    </message>
</context>
<context>
    <name>TestServiceConnectionWorker</name>
    <message>
        <source>Unable to connect to service (Return code: %0)</source>
        <translation>Det gick inte att ansluta till tjänsten (returkod: %0)</translation>
    </message>
</context>
<context>
    <name>TestUrlConnectionWorker</name>
    <message>
        <source>The URL is empty</source>
        <translation>URL:en är tom</translation>
    </message>
    <message>
        <source>The URL is not valid (%0)</source>
        <translation>URL:en är ogiltig (%0)</translation>
    </message>
    <message>
        <source>Unable to connect to device for this protocol</source>
        <translation>Det går inte att ansluta till enheten med det här protokollet</translation>
    </message>
    <message>
        <source>Unable to connect to device (result: %0)</source>
        <translation>Det gick inte att ansluta till enheten (resultat: %0)</translation>
    </message>
    <message>
        <source>Unable to connect to device: 
%0</source>
        <translation>Det gick inte att ansluta till enheten: 
%0</translation>
    </message>
    <message>
        <source>no answer before the time-out</source>
        <translation>inget svar innan tidsgränsen nåddes</translation>
    </message>
    <message>
        <source>Address tried: %0, port %1</source>
        <translation>Adress som provades: %0, port %1</translation>
    </message>
    <message>
        <source>Reason: %0</source>
        <translation>Orsak: %0</translation>
    </message>
</context>
<context>
    <name>TsHelper</name>
    <message>
        <source>No
Overview</source>
        <translation>Ingen
översiktsbild</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Oväntat fel</translation>
    </message>
    <message>
        <source>Unable to connect to the stream</source>
        <translation>Det gick inte att ansluta till strömmen</translation>
    </message>
    <message>
        <source>Host is unreachable (timeout)</source>
        <translation>Värden går inte att nå (tidsgränsen överskreds)</translation>
    </message>
    <message>
        <source>Unauthorized access</source>
        <translation>Obehörig åtkomst</translation>
    </message>
    <message>
        <source>Forbidden access</source>
        <translation>Åtkomst nekad</translation>
    </message>
    <message>
        <source>Stream not found</source>
        <translation>Strömmen hittades inte</translation>
    </message>
    <message>
        <source>Unable to demux data</source>
        <translation>Det gick inte att demultiplexa data</translation>
    </message>
    <message>
        <source>Mal-formed data</source>
        <translation>Felaktigt formaterade data</translation>
    </message>
    <message>
        <source>Unable to decode the stream</source>
        <translation>Det gick inte att avkoda strömmen</translation>
    </message>
    <message>
        <source>No codec found</source>
        <translation>Ingen kodek hittades</translation>
    </message>
    <message>
        <source>Error for decoding the stream</source>
        <translation>Fel vid avkodning av strömmen</translation>
    </message>
    <message>
        <source>Search mode</source>
        <translation>Sökläge</translation>
    </message>
    <message>
        <source>Search by area</source>
        <translation>Områdessökning</translation>
    </message>
    <message>
        <source>Doubt removal</source>
        <translation>Larmverifiering</translation>
    </message>
    <message>
        <source>Cash register event</source>
        <translation>Kassahändelse</translation>
    </message>
    <message>
        <source>Plate reading</source>
        <translation>Skyltläsning</translation>
    </message>
    <message>
        <source>Externals events</source>
        <translation>Externa händelser</translation>
    </message>
    <message>
        <source>Shape search</source>
        <translation>Formsökning</translation>
    </message>
    <message>
        <source>Heat map</source>
        <translation>Värmekarta</translation>
    </message>
    <message>
        <source>Book marks search</source>
        <translation>Bokmärkessökning</translation>
    </message>
    <message>
        <source>Motion detection</source>
        <translation>Rörelsedetektering</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Intrång</translation>
    </message>
    <message>
        <source>Raiding</source>
        <translation>Kvardröjande</translation>
    </message>
    <message>
        <source>Static object</source>
        <translation>Statiskt objekt</translation>
    </message>
    <message>
        <source>Line crossing</source>
        <translation>Linjekorsning</translation>
    </message>
    <message>
        <source>Area crossing</source>
        <translation>Områdespassage</translation>
    </message>
    <message>
        <source>License plate</source>
        <translation>Registreringsskylt</translation>
    </message>
    <message>
        <source>Port activating</source>
        <translation>Portaktivering</translation>
    </message>
    <message>
        <source>Port deactivating</source>
        <translation>Portinaktivering</translation>
    </message>
    <message>
        <source>Port activating (virtual)</source>
        <translation>Portaktivering (virtuell)</translation>
    </message>
    <message>
        <source>Port deactivating (virtual)</source>
        <translation>Portinaktivering (virtuell)</translation>
    </message>
    <message>
        <source>Video tampering</source>
        <translation>Videosabotage</translation>
    </message>
    <message>
        <source>Global scene change</source>
        <translation>Global scenförändring</translation>
    </message>
    <message>
        <source>Shock detection</source>
        <translation>Stötdetektering</translation>
    </message>
    <message>
        <source>PIR motion detection</source>
        <translation>PIR-rörelsedetektering</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>Book mark</source>
        <translation>Bokmärke</translation>
    </message>
    <message>
        <source>Defocus detection</source>
        <translation>Detektering av oskärpa</translation>
    </message>
    <message>
        <source>Fog detection</source>
        <translation>Dimdetektering</translation>
    </message>
    <message>
        <source>Face detection</source>
        <translation>Ansiktsdetektering</translation>
    </message>
    <message>
        <source>Audio detection</source>
        <translation>Ljuddetektering</translation>
    </message>
    <message>
        <source>People gathering</source>
        <translation>Folksamling</translation>
    </message>
    <message>
        <source>Parking detection</source>
        <translation>Parkeringsdetektering</translation>
    </message>
    <message>
        <source>Missing object detection</source>
        <translation>Detektering av saknat objekt</translation>
    </message>
    <message>
        <source>Fire detection</source>
        <translation>Branddetektering</translation>
    </message>
    <message>
        <source>Temperature alarm</source>
        <translation>Temperaturlarm</translation>
    </message>
    <message>
        <source>Temperature pre-alarm</source>
        <translation>Temperaturförlarm</translation>
    </message>
    <message>
        <source>Face recognition</source>
        <translation>Ansiktsigenkänning</translation>
    </message>
    <message>
        <source>Change of seller</source>
        <translation>Byte av säljare</translation>
    </message>
    <message>
        <source>Opening of cash drawer</source>
        <translation>Öppning av kassalåda</translation>
    </message>
    <message>
        <source>New ticket</source>
        <translation>Nytt kvitto</translation>
    </message>
    <message>
        <source>Cancellation of a line</source>
        <translation>Annullering av en rad</translation>
    </message>
    <message>
        <source>Movement of cash drawer</source>
        <translation>Kassarörelse</translation>
    </message>
    <message>
        <source>Correction of payment</source>
        <translation>Korrigering av betalning</translation>
    </message>
    <message>
        <source>Cashdrawer closure</source>
        <translation>Stängning av kassalåda</translation>
    </message>
    <message>
        <source>Cancellation of a ticket</source>
        <translation>Annullering av ett kvitto</translation>
    </message>
    <message>
        <source>Advance on account</source>
        <translation>Förskottsbetalning</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Beställning</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Säljarbyte</translation>
    </message>
    <message>
        <source>Opening</source>
        <translation>Öppning</translation>
    </message>
    <message>
        <source>Receipt</source>
        <translation>Kvitto</translation>
    </message>
    <message>
        <source>Cancellation (line)</source>
        <translation>Annullering (rad)</translation>
    </message>
    <message>
        <source>Cashdrawer movement</source>
        <translation>Kassarörelse</translation>
    </message>
    <message>
        <source>Payment correction</source>
        <translation>Betalningskorrigering</translation>
    </message>
    <message>
        <source>Cancellation (ticket)</source>
        <translation>Annullering (kvitto)</translation>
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
        <translation>Serverstopp (oväntat)</translation>
    </message>
    <message>
        <source>Live stream play</source>
        <translation>Uppspelning av liveström</translation>
    </message>
    <message>
        <source>Pre-recorded stream play</source>
        <translation>Uppspelning av inspelad ström</translation>
    </message>
    <message>
        <source>Export creation</source>
        <translation>Export skapad</translation>
    </message>
    <message>
        <source>Export download</source>
        <translation>Export nedladdad</translation>
    </message>
    <message>
        <source>Device connected</source>
        <translation>Enhet ansluten</translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation>Enhet frånkopplad</translation>
    </message>
    <message>
        <source>Program triggering</source>
        <translation>Program utlöst</translation>
    </message>
    <message>
        <source>Device creating</source>
        <translation>Enhet skapad</translation>
    </message>
    <message>
        <source>Device changing</source>
        <translation>Enhet ändrad</translation>
    </message>
    <message>
        <source>Device deleting</source>
        <translation>Enhet borttagen</translation>
    </message>
    <message>
        <source>User creating</source>
        <translation>Användare skapad</translation>
    </message>
    <message>
        <source>User changing</source>
        <translation>Användare ändrad</translation>
    </message>
    <message>
        <source>User deleting</source>
        <translation>Användare borttagen</translation>
    </message>
    <message>
        <source>Program creating</source>
        <translation>Program skapat</translation>
    </message>
    <message>
        <source>Program changing</source>
        <translation>Program ändrat</translation>
    </message>
    <message>
        <source>Program deleting</source>
        <translation>Program borttaget</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Inloggningen misslyckades</translation>
    </message>
    <message>
        <source>View mosaic</source>
        <translation>Visa mosaik</translation>
    </message>
    <message>
        <source>View multiscreen</source>
        <translation>Visa fönstergrupp</translation>
    </message>
    <message>
        <source>View server</source>
        <translation>Visa server</translation>
    </message>
    <message>
        <source>View stream</source>
        <translation>Visa ström</translation>
    </message>
    <message>
        <source>View map</source>
        <translation>Visa karta</translation>
    </message>
    <message>
        <source>View cycle</source>
        <translation>Visa cykel</translation>
    </message>
    <message>
        <source>View views screen</source>
        <translation>Visa vylistan</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppa</translation>
    </message>
    <message>
        <source>Identifier call</source>
        <translation>Anrop med id</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Spela upp/pausa</translation>
    </message>
    <message>
        <source>Stream shot</source>
        <translation>Ögonblicksbild</translation>
    </message>
    <message>
        <source>Personal(s) Computer(s):</source>
        <translation>Datorer:</translation>
    </message>
    <message>
        <source>Mosaic(s):</source>
        <translation>Mosaiker:</translation>
    </message>
    <message>
        <source>Video device(s):</source>
        <translation>Videoenheter:</translation>
    </message>
    <message>
        <source>Server(s):</source>
        <translation>Servrar:</translation>
    </message>
    <message>
        <source>Cycle(s):</source>
        <translation>Cykler:</translation>
    </message>
    <message>
        <source>Multiscreen(s):</source>
        <translation>Fönstergrupper:</translation>
    </message>
    <message>
        <source>Other(s) source(s):</source>
        <translation>Andra källor:</translation>
    </message>
    <message>
        <source>Map(s):</source>
        <translation>Kartor:</translation>
    </message>
    <message>
        <source>Joystick(s):</source>
        <translation>Joystickar:</translation>
    </message>
    <message>
        <source>Car</source>
        <translation>Bil</translation>
    </message>
    <message>
        <source>Utility vehicle</source>
        <translation>Nyttofordon</translation>
    </message>
    <message>
        <source>Bicyle</source>
        <translation>Cykel</translation>
    </message>
    <message>
        <source>Bus</source>
        <translation>Buss</translation>
    </message>
    <message>
        <source>Truck</source>
        <translation>Lastbil</translation>
    </message>
    <message>
        <source>Motorbike</source>
        <translation>Motorcykel</translation>
    </message>
    <message>
        <source>Person</source>
        <translation>Person</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Svart</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Vit</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Grå</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Röd</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gul</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grön</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blå</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Unknown event</source>
        <translation>Okänd händelse</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Okänd</translation>
    </message>
    <message>
        <source>Stream #%1</source>
        <translation>Ström #%1</translation>
    </message>
    <message>
        <source>Mosaic #%1</source>
        <translation>Mosaik #%1</translation>
    </message>
    <message>
        <source>Cycle #%1</source>
        <translation>Cykel #%1</translation>
    </message>
    <message>
        <source>Multiscreen #%1</source>
        <translation>Fönstergrupp #%1</translation>
    </message>
    <message>
        <source>Map #%1</source>
        <translation>Karta #%1</translation>
    </message>
    <message>
        <source>Program #%1</source>
        <translation>Program #%1</translation>
    </message>
    <message>
        <source>Millisecond</source>
        <translation>Millisekund</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Sekund</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minut</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Timme</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Dag</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Vecka</translation>
    </message>
    <message>
        <source>millisecond</source>
        <translation>millisekund</translation>
    </message>
    <message>
        <source>second</source>
        <translation>sekund</translation>
    </message>
    <message>
        <source>minute</source>
        <translation>minut</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>timme</translation>
    </message>
    <message>
        <source>day</source>
        <translation>dag</translation>
    </message>
    <message>
        <source>week</source>
        <translation>vecka</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>okänd</translation>
    </message>
    <message>
        <source>%0 second ago, %1</source>
        <translation>för %0 sekund sedan, %1</translation>
    </message>
    <message>
        <source>%0 minute ago, %1</source>
        <translation>för %0 minut sedan, %1</translation>
    </message>
    <message>
        <source>%0 hour ago, %1</source>
        <translation>för %0 timme sedan, %1</translation>
    </message>
    <message>
        <source>You do not have permissions to do this action.</source>
        <translation>Du har inte behörighet att utföra den här åtgärden.</translation>
    </message>
    <message>
        <source>Remote id</source>
        <translation>Fjärr-id</translation>
    </message>
    <message>
        <source>Device id</source>
        <translation>Enhets-id</translation>
    </message>
    <message>
        <source>Remote stream id</source>
        <translation>Fjärrströms-id</translation>
    </message>
    <message>
        <source>Remote origin stream id</source>
        <translation>Id för fjärrursprungsström</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Startdatum</translation>
    </message>
    <message>
        <source>End date</source>
        <translation>Slutdatum</translation>
    </message>
    <message>
        <source>Type event</source>
        <translation>Händelsetyp</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Källa</translation>
    </message>
    <message>
        <source>yyyy/MM/dd hh:mm:ss</source>
        <translation>yyyy-MM-dd hh:mm:ss</translation>
    </message>
    <message>
        <source>Processing query</source>
        <translation>Begäran bearbetas</translation>
    </message>
    <message>
        <source>The service is not reachable</source>
        <translation>Tjänsten går inte att nå</translation>
    </message>
    <message>
        <source>The request has succeeded</source>
        <translation>Begäran lyckades</translation>
    </message>
    <message>
        <source>The request was redirected</source>
        <translation>Begäran omdirigerades</translation>
    </message>
    <message>
        <source>The request is not correctly formed</source>
        <translation>Begäran är felaktigt utformad</translation>
    </message>
    <message>
        <source>The username and/or password is not valid</source>
        <translation>Användarnamnet och/eller lösenordet är ogiltigt</translation>
    </message>
    <message>
        <source>The permissions is not sufficient for the requested action</source>
        <translation>Behörigheten räcker inte för den begärda åtgärden</translation>
    </message>
    <message>
        <source>The request is not valid</source>
        <translation>Begäran är ogiltig</translation>
    </message>
    <message>
        <source>The request take too many time</source>
        <translation>Begäran tog för lång tid</translation>
    </message>
    <message>
        <source>HTTP client error - Report this error to your administrator</source>
        <translation>HTTP-klientfel - Rapportera felet till administratören</translation>
    </message>
    <message>
        <source>The server encounter an error, please contact the administrator</source>
        <translation>Ett fel uppstod på servern, kontakta administratören</translation>
    </message>
    <message>
        <source>The server is not ready</source>
        <translation>Servern är inte redo</translation>
    </message>
    <message>
        <source>HTTP Version not supported</source>
        <translation>HTTP-versionen stöds inte</translation>
    </message>
    <message>
        <source>Insufficient storage</source>
        <translation>Otillräckligt lagringsutrymme</translation>
    </message>
    <message>
        <source>Bandwidth Limit Exceeded</source>
        <translation>Bandbreddsgränsen har överskridits</translation>
    </message>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%Y-%m-%d %H:%M:%S</translation>
    </message>
    <message>
        <source>Requested period from %0 to %1</source>
        <translation>Begärd period från %0 till %1</translation>
    </message>
    <message>
        <source>Requested time %0</source>
        <translation>Begärd tidpunkt %0</translation>
    </message>
    <message>
        <source>%0 (#%1)</source>
        <translation>%0 (#%1)</translation>
    </message>
    <message>
        <source>Error dialog</source>
        <translation>Felmeddelande</translation>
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
        <translation>Övrigt</translation>
    </message>
    <message>
        <source>Video encoder</source>
        <translation>Videokodare</translation>
    </message>
    <message>
        <source>Virtual device</source>
        <translation>Virtuell enhet</translation>
    </message>
    <message>
        <source>Compagny</source>
        <translation>Företag</translation>
    </message>
    <message>
        <source>Shop</source>
        <translation>Butik</translation>
    </message>
    <message>
        <source>Factory</source>
        <translation>Fabrik</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Bostad</translation>
    </message>
    <message>
        <source>Townhall</source>
        <translation>Rådhus</translation>
    </message>
    <message>
        <source>%0 from %1</source>
        <translation>%0 från %1</translation>
    </message>
    <message>
        <source>&apos;Today, &apos;hh:mm:ss</source>
        <translation>&apos;I dag, &apos;hh:mm:ss</translation>
    </message>
    <message>
        <source>&apos;Yesterday, &apos;hh:mm:ss</source>
        <translation>&apos;I går, &apos;hh:mm:ss</translation>
    </message>
    <message>
        <source>ddd dd hh:mm:ss</source>
        <translation>ddd dd hh:mm:ss</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ingen</translation>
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
        <translation>Beskär vänster</translation>
    </message>
    <message>
        <source>Crop right</source>
        <translation>Beskär höger</translation>
    </message>
    <message>
        <source>Fisheye (180%0 Pano)</source>
        <translation>Fisheye (180%0 panorama)</translation>
    </message>
    <message>
        <source>Fisheye (360%0 Pano)</source>
        <translation>Fisheye (360%0 panorama)</translation>
    </message>
    <message>
        <source>Fisheye (Quadview)</source>
        <translation>Fisheye (fyrdelad vy)</translation>
    </message>
    <message>
        <source>Fisheye (View 1)</source>
        <translation>Fisheye (vy 1)</translation>
    </message>
    <message>
        <source>Fisheye (View 2)</source>
        <translation>Fisheye (vy 2)</translation>
    </message>
    <message>
        <source>Fisheye (View 3)</source>
        <translation>Fisheye (vy 3)</translation>
    </message>
    <message>
        <source>Fisheye (View 4)</source>
        <translation>Fisheye (vy 4)</translation>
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
        <translation>Golv</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Vägg</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>Tak</translation>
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
            <numerusform>byte</numerusform>
            <numerusform>byte</numerusform>
        </translation>
    </message>
    <message>
        <source>None</source>
        <comment>image mode</comment>
        <translation>Inget</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds ago, %1</source>
        <translation>
            <numerusform>för %n sekund sedan, %1</numerusform>
            <numerusform>för %n sekunder sedan, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes ago, %1</source>
        <translation>
            <numerusform>för %n minut sedan, %1</numerusform>
            <numerusform>för %n minuter sedan, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours ago, %1</source>
        <translation>
            <numerusform>för %n timme sedan, %1</numerusform>
            <numerusform>för %n timmar sedan, %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UserSessionServiceController</name>
    <message>
        <source>None configuration file found for this user.
Please contact your administrator</source>
        <translation>Ingen konfigurationsfil hittades för den här användaren.
Kontakta administratören</translation>
    </message>
    <message>
        <source>Server is unavailable, maybe starting.</source>
        <translation>Servern är inte tillgänglig, den kanske håller på att starta.</translation>
    </message>
    <message>
        <source>No user session service found on this server.</source>
        <translation>Ingen användarsessionstjänst hittades på den här servern.</translation>
    </message>
    <message>
        <source>The credentials entered has no permission for this action.</source>
        <translation>De angivna inloggningsuppgifterna har inte behörighet för den här åtgärden.</translation>
    </message>
    <message>
        <source>The credentials are invalid.</source>
        <translation>Inloggningsuppgifterna är ogiltiga.</translation>
    </message>
    <message>
        <source>Server is unreachable. Maybe a problem with your connection.</source>
        <translation>Servern går inte att nå. Det kan vara ett problem med din anslutning.</translation>
    </message>
    <message>
        <source>Unknown error during authentication of user (response code: %0)</source>
        <translation>Okänt fel vid autentisering av användaren (svarskod: %0)</translation>
    </message>
    <message>
        <source>Cannot retrieve universally unique identifier for this user</source>
        <translation>Det går inte att hämta den universellt unika identifieraren (UUID) för den här användaren</translation>
    </message>
</context>
<context>
    <name>VirtualEventWorker</name>
    <message>
        <source>Please select a valid stream</source>
        <translation>Välj en giltig ström</translation>
    </message>
</context>
</TS>
