<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AccessFailureReason</name>
    <message>
        <source>the host name could not be resolved</source>
        <translation>no se pudo resolver el nombre del host</translation>
    </message>
    <message>
        <source>the secure connection (TLS) could not be established</source>
        <translation>no se pudo establecer la conexión segura (TLS)</translation>
    </message>
    <message>
        <source>the server&apos;s certificate could not be verified</source>
        <translation>no se pudo verificar el certificado del servidor</translation>
    </message>
    <message>
        <source>the request could not be sent to the server</source>
        <translation>no se pudo enviar la solicitud al servidor</translation>
    </message>
    <message>
        <source>the connection was lost while receiving the answer</source>
        <translation>se perdió la conexión mientras se recibía la respuesta</translation>
    </message>
    <message>
        <source>the server closed the connection without answering</source>
        <translation>el servidor cerró la conexión sin responder</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not understood</source>
        <translation>no se pudo interpretar la respuesta del servidor</translation>
    </message>
    <message>
        <source>network error (code %0)</source>
        <translation>error de red (código %0)</translation>
    </message>
    <message>
        <source>the server refused the connection or cannot be reached</source>
        <translation>el servidor rechazó la conexión o no es accesible</translation>
    </message>
    <message>
        <source>the connection was refused: nothing listens on that port</source>
        <translation>se rechazó la conexión: ningún servicio escucha en ese puerto</translation>
    </message>
    <message>
        <source>the address cannot be reached on the network</source>
        <translation>la dirección no es accesible en la red</translation>
    </message>
</context>
<context>
    <name>AnalyticsSearchWorker</name>
    <message>
        <source>The date range must be valid.</source>
        <translation>El intervalo de fechas debe ser válido.</translation>
    </message>
</context>
<context>
    <name>ApplicationController</name>
    <message>
        <source>Unable to get device informations (%0)</source>
        <translation>No se puede obtener la información del dispositivo (%0)</translation>
    </message>
    <message>
        <source>Unable to get device informations</source>
        <translation>No se puede obtener la información del dispositivo</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>No se puede abrir la base de datos.</translation>
    </message>
    <message>
        <source>Cannot save device informations to the database.</source>
        <translation>No se puede guardar la información del dispositivo en la base de datos.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>No se puede actualizar la base de datos.</translation>
    </message>
    <message>
        <source>Error for processing picture</source>
        <translation>Error al procesar la imagen</translation>
    </message>
    <message>
        <source>File cannot be deleted: %s</source>
        <translation>No se puede eliminar el archivo: %s</translation>
    </message>
    <message>
        <source>Cannot find overviews directory: %s</source>
        <translation>No se encuentra la carpeta de vistas previas: %s</translation>
    </message>
    <message>
        <source>Unable to create the directory: %s</source>
        <translation>No se puede crear la carpeta: %s</translation>
    </message>
    <message>
        <source>Unable to create the file: %s</source>
        <translation>No se puede crear el archivo: %s</translation>
    </message>
    <message>
        <source>Unable to write the file: %s</source>
        <translation>No se puede escribir el archivo: %s</translation>
    </message>
    <message>
        <source>File does not exist: %s</source>
        <translation>El archivo no existe: %s</translation>
    </message>
    <message>
        <source>Unable to open the file: %s</source>
        <translation>No se puede abrir el archivo: %s</translation>
    </message>
</context>
<context>
    <name>CashEventSearchWorker</name>
    <message>
        <source>The date range must be valid.</source>
        <translation>El intervalo de fechas debe ser válido.</translation>
    </message>
</context>
<context>
    <name>ChangeDatabaseAdminPasswordWorker</name>
    <message>
        <source>Cannot update database password.</source>
        <translation>No se puede actualizar la contraseña de la base de datos.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>No se puede abrir la base de datos.</translation>
    </message>
</context>
<context>
    <name>CommandServiceThread</name>
    <message>
        <source>Command service started on port %0</source>
        <translation>Servicio de comandos iniciado en el puerto %0</translation>
    </message>
    <message>
        <source>The command service could not start on port %0: another program, such as the viewer of another user of this computer, may be using it. Choose another port in Preferences, General, Service.</source>
        <translation>El servicio de comandos no se pudo iniciar en el puerto %0: es posible que otro programa, como el visor de otro usuario de este equipo, lo esté usando. Elija otro puerto en Preferencias, General, Servicio.</translation>
    </message>
</context>
<context>
    <name>DatabaseAdminWorker</name>
    <message>
        <source>TLS is set for the log database without a CA file (settings.database.tls.cafile). Give the file of the authority that signed the database server&apos;s certificate; it must hold that authority only, as the server&apos;s name is not checked. A server that offers no TLS is refused only after the login, as the database driver cannot ask for TLS before it.</source>
        <translation>TLS está activado para la base de datos del registro sin archivo de autoridad de certificación (settings.database.tls.cafile). Indique el archivo de la autoridad que firmó el certificado del servidor de base de datos; debe contener solo esa autoridad, ya que no se comprueba el nombre del servidor. Un servidor que no ofrece TLS solo se rechaza después del inicio de sesión, ya que el controlador de la base de datos no puede solicitar TLS antes.</translation>
    </message>
    <message>
        <source>The database server did not encrypt the connection although TLS is set: the connection was closed.</source>
        <translation>El servidor de base de datos no ha cifrado la conexión aunque TLS está activado: se ha cerrado la conexión.</translation>
    </message>
</context>
<context>
    <name>DownloadOverviewWorker</name>
    <message>
        <source>Unable to get the stream</source>
        <translation>No se puede obtener el flujo</translation>
    </message>
    <message>
        <source>Error to download the file. Check the server connection.</source>
        <translation>Error al descargar el archivo. Compruebe la conexión con el servidor.</translation>
    </message>
</context>
<context>
    <name>IOPortControlWorker</name>
    <message>
        <source>Cannot activate this port.</source>
        <translation>No se puede activar este puerto.</translation>
    </message>
    <message>
        <source>Cannot deactivate this port.</source>
        <translation>No se puede desactivar este puerto.</translation>
    </message>
</context>
<context>
    <name>JoystickDeviceDiscoveryWorker</name>
    <message>
        <source>Unable to retrieve joysticks</source>
        <translation>No se pueden obtener los joysticks</translation>
    </message>
</context>
<context>
    <name>KorvidTLSController</name>
    <message>
        <source>FTP transfer successfully completed</source>
        <translation>Transferencia FTP completada correctamente</translation>
    </message>
    <message>
        <source>FTP transfer failed</source>
        <translation>Error en la transferencia FTP</translation>
    </message>
    <message numerus="yes">
        <source>Starting FTP transfer for %0 (%n files)</source>
        <translation>
            <numerusform>Iniciando la transferencia FTP de %0 (%n archivo)</numerusform>
            <numerusform>Iniciando la transferencia FTP de %0 (%n archivos)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Number of files remaining: %n files</source>
        <translation>
            <numerusform>Número de archivos restantes: %n archivo</numerusform>
            <numerusform>Número de archivos restantes: %n archivos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LoadDatabaseAdminPasswordWorker</name>
    <message>
        <source>Cannot get database password.</source>
        <translation>No se puede obtener la contraseña de la base de datos.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>No se puede abrir la base de datos.</translation>
    </message>
</context>
<context>
    <name>LoadDatabaseNamesWorker</name>
    <message>
        <source>Cannot get database list.</source>
        <translation>No se puede obtener la lista de bases de datos.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>No se puede abrir la base de datos.</translation>
    </message>
</context>
<context>
    <name>LoadDatabaseVersionWorker</name>
    <message>
        <source>Cannot get database version.</source>
        <translation>No se puede obtener la versión de la base de datos.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>No se puede abrir la base de datos.</translation>
    </message>
</context>
<context>
    <name>LoadDevicesAndMosaicsWorker</name>
    <message>
        <source>Cannot open the database.</source>
        <translation>No se puede abrir la base de datos.</translation>
    </message>
    <message>
        <source>Cannot get device list.</source>
        <translation>No se puede obtener la lista de dispositivos.</translation>
    </message>
    <message>
        <source>Cannot get stream device list.</source>
        <translation>No se puede obtener la lista de flujos de los dispositivos.</translation>
    </message>
    <message>
        <source>Cannot get mosaic list.</source>
        <translation>No se puede obtener la lista de mosaicos.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Servidores</translation>
    </message>
    <message>
        <source>Mosaics</source>
        <translation>Mosaicos</translation>
    </message>
    <message>
        <source>Cycles</source>
        <translation>Ciclos</translation>
    </message>
    <message>
        <source>Multi-views</source>
        <translation>Grupos de ventanas</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Mapas</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Dispositivos</translation>
    </message>
    <message>
        <source>Other sources</source>
        <translation>Otras fuentes</translation>
    </message>
    <message>
        <source>Cannot initialize a user directory.</source>
        <translation>No se puede inicializar una carpeta de usuario.</translation>
    </message>
    <message>
        <source>Cannot create overview directory.</source>
        <translation>No se puede crear la carpeta de vistas previas.</translation>
    </message>
    <message>
        <source>Cannot initialize modules.</source>
        <translation>No se pueden inicializar los módulos.</translation>
    </message>
    <message>
        <source>Application is already running</source>
        <translation>La aplicación ya se está ejecutando</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Mi equipo</translation>
    </message>
    <message>
        <source>Cannot initialize a user directory: %0 is not a folder.</source>
        <translation>No se puede inicializar una carpeta de usuario: %0 no es una carpeta.</translation>
    </message>
</context>
<context>
    <name>QAboutDialog</name>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>About FFmpeg</source>
        <translation>Acerca de FFmpeg</translation>
    </message>
    <message>
        <source>This software uses code of &lt;a href=&quot;%1&quot;&gt;FFmpeg&lt;/a&gt; licensed under the &lt;a href=&quot;%2&quot;&gt;%3&lt;/a&gt; and its source can be downloaded &lt;a href=&quot;%4&quot;&gt;here&lt;/a&gt;.</source>
        <translation>Este software utiliza código de &lt;a href=&quot;%1&quot;&gt;FFmpeg&lt;/a&gt; con licencia &lt;a href=&quot;%2&quot;&gt;%3&lt;/a&gt;, cuyo código fuente puede descargarse &lt;a href=&quot;%4&quot;&gt;aquí&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>FFmpeg libraries used by this program have been built with the following options:</source>
        <translation>Las bibliotecas FFmpeg que utiliza este programa se han compilado con las siguientes opciones:</translation>
    </message>
    <message>
        <source>Linux version:</source>
        <translation>Versión de Linux:</translation>
    </message>
    <message>
        <source>About libcurl</source>
        <translation>Acerca de libcurl</translation>
    </message>
    <message>
        <source>This software uses code of &lt;a href=&quot;%1&quot;&gt;libcurl&lt;/a&gt; licensed under a &lt;a href=&quot;%2&quot;&gt;MIT/X derivate license&lt;/a&gt; and its source can be downloaded &lt;a href=&quot;%3&quot;&gt;here&lt;/a&gt;.</source>
        <translation>Este software utiliza código de &lt;a href=&quot;%1&quot;&gt;libcurl&lt;/a&gt; con una &lt;a href=&quot;%2&quot;&gt;licencia derivada de MIT/X&lt;/a&gt;, cuyo código fuente puede descargarse &lt;a href=&quot;%3&quot;&gt;aquí&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>Acerca de Qt</translation>
    </message>
    <message>
        <source>Copyright © Talvenor. This program is free software under the GNU General Public License, version 3 or later.</source>
        <translation>Copyright © Talvenor. Este programa es software libre bajo la Licencia Pública General de GNU, versión 3 o posterior.</translation>
    </message>
    <message>
        <source>This program comes with no warranty. The full text of its licence is in %5.</source>
        <translation>Este programa se proporciona sin ninguna garantía. El texto completo de su licencia se encuentra en %5.</translation>
    </message>
    <message>
        <source>%1 is a product of %3: &lt;a href=&quot;%4&quot;&gt;%4&lt;/a&gt;</source>
        <translation>%1 es un producto de %3: &lt;a href=&quot;%4&quot;&gt;%4&lt;/a&gt;</translation>
    </message>
    <message>
        <source>This product uses open source software allowing commercial use:</source>
        <translation>Este producto utiliza software de código abierto que permite el uso comercial:</translation>
    </message>
    <message>
        <source>LGPL version 2.1 or later</source>
        <translation>LGPL versión 2.1 o posterior</translation>
    </message>
    <message>
        <source>LGPL version 3 or later</source>
        <translation>LGPL versión 3 o posterior</translation>
    </message>
    <message>
        <source>GPL version 2 or later</source>
        <translation>GPL versión 2 o posterior</translation>
    </message>
    <message>
        <source>GPL version 3 or later</source>
        <translation>GPL versión 3 o posterior</translation>
    </message>
    <message>
        <source>nonfree and unredistributable</source>
        <translation>no libre y no redistribuible</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
</context>
<context>
    <name>QApplicationActions</name>
    <message>
        <source>Sound alerts</source>
        <translation>Alertas sonoras</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anónimo</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Views</source>
        <translation>Vistas</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Servidores</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <source>Tiny mode</source>
        <translation>Modo reducido</translation>
    </message>
    <message>
        <source>Exit tiny mode</source>
        <translation>Salir del modo reducido</translation>
    </message>
    <message>
        <source>Always fit window</source>
        <translation>Ajustar siempre a la ventana</translation>
    </message>
    <message>
        <source>Keep aspect ratio</source>
        <translation>Mantener la relación de aspecto</translation>
    </message>
    <message>
        <source>Fullscreen on other stream windows</source>
        <translation>Pantalla completa en las demás ventanas de flujo</translation>
    </message>
    <message>
        <source>Stop other stream windows</source>
        <translation>Detener las demás ventanas de flujo</translation>
    </message>
    <message>
        <source>No search</source>
        <translation>Sin búsqueda</translation>
    </message>
    <message>
        <source>Doubt removal</source>
        <translation>Verificación de alarma</translation>
    </message>
    <message>
        <source>Search by area</source>
        <translation>Búsqueda por zona</translation>
    </message>
    <message>
        <source>Line crossing</source>
        <translation>Cruce de línea</translation>
    </message>
    <message>
        <source>Externals events</source>
        <translation>Eventos externos</translation>
    </message>
    <message>
        <source>Heat map</source>
        <translation>Mapa de calor</translation>
    </message>
    <message>
        <source>License plate reading</source>
        <translation>Lectura de matrículas</translation>
    </message>
    <message>
        <source>Shape search</source>
        <translation>Búsqueda por forma</translation>
    </message>
    <message>
        <source>Cash register event</source>
        <translation>Evento de caja registradora</translation>
    </message>
    <message>
        <source>Book marks search</source>
        <translation>Búsqueda de marcadores</translation>
    </message>
    <message>
        <source>Show motion blocks</source>
        <translation>Mostrar los bloques de movimiento</translation>
    </message>
    <message>
        <source>Show search panel</source>
        <translation>Mostrar el panel de búsqueda</translation>
    </message>
    <message>
        <source>Highlight motion</source>
        <translation>Resaltar el movimiento</translation>
    </message>
    <message>
        <source>Analyze report</source>
        <translation>Informe de análisis</translation>
    </message>
    <message>
        <source>Update search automatically</source>
        <translation>Actualizar la búsqueda automáticamente</translation>
    </message>
</context>
<context>
    <name>QApplicationActionsController</name>
    <message>
        <source>Search in progress</source>
        <translation>Búsqueda en curso</translation>
    </message>
    <message>
        <source>Do you really want to cancel the current search?</source>
        <translation>¿Realmente desea cancelar la búsqueda en curso?</translation>
    </message>
    <message>
        <source>Video files (*.avi)</source>
        <translation>Archivos de vídeo (*.avi)</translation>
    </message>
    <message>
        <source>Secured file</source>
        <translation>Archivo protegido</translation>
    </message>
    <message>
        <source>Please enter the security password:</source>
        <translation>Introduzca la contraseña de seguridad:</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Contraseña no válida</translation>
    </message>
    <message>
        <source>You have been disconnected from user session service.</source>
        <translation>Se ha desconectado del servicio de sesiones de usuario.</translation>
    </message>
    <message>
        <source>You cannot change the configuration until to back connected.</source>
        <translation>No puede modificar la configuración hasta que se restablezca la conexión.</translation>
    </message>
</context>
<context>
    <name>QBookMarkDialog</name>
    <message>
        <source>New book mark</source>
        <translation>Nuevo marcador</translation>
    </message>
    <message>
        <source>-- Select --</source>
        <translation>-- Seleccionar --</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>Selection:</source>
        <translation>Selección:</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Categoría:</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Mensaje:</translation>
    </message>
</context>
<context>
    <name>QCompactCategorizedListView</name>
    <message>
        <source>View category:</source>
        <translation>Categoría de vistas:</translation>
    </message>
    <message>
        <source>Server(s):</source>
        <translation>Servidor(es):</translation>
    </message>
    <message>
        <source>There is no server to display or matching the search.</source>
        <translation>No hay ningún servidor que mostrar o que coincida con la búsqueda.</translation>
    </message>
    <message>
        <source>List of views:</source>
        <translation>Lista de vistas:</translation>
    </message>
    <message>
        <source>Click for changing item size</source>
        <translation>Haga clic para cambiar el tamaño de los elementos</translation>
    </message>
    <message>
        <source>There is no view to display or matching the search.</source>
        <translation>No hay ninguna vista que mostrar o que coincida con la búsqueda.</translation>
    </message>
    <message>
        <source>Holding Ctrl key to select multiple items makes possible to create mosaic on the fly.</source>
        <translation>Mantenga pulsada la tecla Ctrl para seleccionar varios elementos y crear un mosaico al momento.</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Desactivar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Bloquear</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Desbloquear</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Disparar</translation>
    </message>
    <message>
        <source>Tip:</source>
        <translation>Consejo:</translation>
    </message>
    <message>
        <source>List of views for &quot;%0&quot;:</source>
        <translation>Lista de vistas de «%0»:</translation>
    </message>
    <message>
        <source>Actions:</source>
        <translation>Acciones:</translation>
    </message>
</context>
<context>
    <name>QConfigCycles</name>
    <message>
        <source>Cycles configuration</source>
        <translation>Configuración de ciclos</translation>
    </message>
    <message>
        <source>Cycle streams</source>
        <translation>Flujos del ciclo</translation>
    </message>
    <message>
        <source>Delay (in seconds):</source>
        <translation>Intervalo (en segundos):</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtro:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Guardando la configuración...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Id:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
</context>
<context>
    <name>QConfigCyclesController</name>
    <message>
        <source>The field name is too long.</source>
        <translation>El nombre es demasiado largo.</translation>
    </message>
    <message>
        <source>Cannot add cycle in database.</source>
        <translation>No se puede añadir el ciclo a la base de datos.</translation>
    </message>
    <message>
        <source>Cannot update cycle in database.</source>
        <translation>No se puede actualizar el ciclo en la base de datos.</translation>
    </message>
    <message>
        <source>Cannot delete cycle from the database.</source>
        <translation>No se puede eliminar el ciclo de la base de datos.</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>No se encuentra el elemento actual.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>No se puede abrir la base de datos.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>No se puede actualizar la base de datos.</translation>
    </message>
</context>
<context>
    <name>QConfigDevices</name>
    <message>
        <source>Devices configuration</source>
        <translation>Configuración de dispositivos</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtro:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Guardando la configuración...</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Flujo</translation>
    </message>
    <message>
        <source>Video encoder</source>
        <translation>Codificador de vídeo</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Varios</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Altavoz</translation>
    </message>
    <message>
        <source>Joystick</source>
        <translation>Joystick</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Servicio</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programa</translation>
    </message>
    <message>
        <source>Configuration of a device (Type %0)</source>
        <translation>Configuración de un dispositivo (tipo %0)</translation>
    </message>
    <message>
        <source>Configuration of a service (Type Harnel)</source>
        <translation>Configuración de un servicio (tipo Harnel)</translation>
    </message>
    <message>
        <source>Importation of devices (Type Server)</source>
        <translation>Importación de dispositivos (tipo Servidor)</translation>
    </message>
    <message>
        <source>Importation of programs</source>
        <translation>Importación de programas</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Conexión</translation>
    </message>
    <message>
        <source>Connection test</source>
        <translation>Prueba de conexión</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Downloads device informations</source>
        <translation>Descargar la información del dispositivo</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Acciones</translation>
    </message>
    <message>
        <source>View mosaics</source>
        <translation>Ver mosaicos</translation>
    </message>
    <message>
        <source>Update device informations</source>
        <translation>Actualizar la información del dispositivo</translation>
    </message>
    <message>
        <source>Add a new stream</source>
        <translation>Añadir un nuevo flujo</translation>
    </message>
    <message>
        <source>Device properties</source>
        <translation>Propiedades del dispositivo</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>Product:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Id:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Icon:</source>
        <translation>Icono:</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>Dirección IP:</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>Protocolo:</translation>
    </message>
    <message>
        <source>Loopback Address:</source>
        <translation>Dirección de bucle invertido:</translation>
    </message>
    <message>
        <source>Loopback protocol:</source>
        <translation>Protocolo de bucle invertido:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nombre de usuario:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Select a joystick</source>
        <translation>Seleccione un joystick</translation>
    </message>
    <message>
        <source>Update joystick list</source>
        <translation>Actualizar la lista de joysticks</translation>
    </message>
    <message>
        <source>Hot keys configuration</source>
        <translation>Configuración de atajos de teclado</translation>
    </message>
    <message>
        <source>Imported devices </source>
        <translation>Dispositivos importados </translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation>Parámetros de importación</translation>
    </message>
    <message>
        <source>Imported devices</source>
        <translation>Dispositivos importados</translation>
    </message>
    <message>
        <source>Hostname:</source>
        <translation>Nombre de host:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Puerto:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Imported device User:</source>
        <translation>Usuario de los dispositivos importados:</translation>
    </message>
    <message>
        <source>Imported device password:</source>
        <translation>Contraseña de los dispositivos importados:</translation>
    </message>
    <message>
        <source>Replace existing credentials:</source>
        <translation>Reemplazar las credenciales existentes:</translation>
    </message>
    <message>
        <source>Stream type</source>
        <translation>Tipo de flujo</translation>
    </message>
    <message>
        <source>Please select the type of stream you want to add:</source>
        <translation>Seleccione el tipo de flujo que desea añadir:</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>I/O Port</source>
        <translation>Puerto de E/S</translation>
    </message>
    <message>
        <source>Stream parameters</source>
        <translation>Parámetros del flujo</translation>
    </message>
    <message>
        <source>Stream options</source>
        <translation>Opciones del flujo</translation>
    </message>
    <message>
        <source>Streams import</source>
        <translation>Importación de flujos</translation>
    </message>
    <message>
        <source>Import server streams now</source>
        <translation>Importar ahora los flujos del servidor</translation>
    </message>
    <message>
        <source>Create a mosaic with all imported streams</source>
        <translation>Crear un mosaico con todos los flujos importados</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parámetros</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Informations</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Update reference image</source>
        <translation>Actualizar la imagen de referencia</translation>
    </message>
    <message>
        <source>*Unable to get an overview for this device</source>
        <translation>*No se puede obtener una vista previa de este dispositivo</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Canal:</translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation>Frecuencia de imagen:</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Rotación:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Resolución:</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Perfil:</translation>
    </message>
    <message>
        <source>Crop mode:</source>
        <translation>Modo de recorte:</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modo:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Ubicación:</translation>
    </message>
    <message>
        <source>Location:</source>
        <comment>where a fisheye camera is mounted</comment>
        <translation>Montaje:</translation>
    </message>
    <message>
        <source>PTZ:</source>
        <translation>PTZ:</translation>
    </message>
    <message>
        <source>Pan:</source>
        <translation>Giro:</translation>
    </message>
    <message>
        <source>Tilt:</source>
        <translation>Inclinación:</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>Capacities:</source>
        <translation>Capacidades:</translation>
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
        <translation>Añadir un dispositivo</translation>
    </message>
    <message>
        <source>This form allows you to create a device and configure its streams. If you want to edit a device, please select it in the list on the left.</source>
        <translation>Este formulario le permite crear un dispositivo y configurar sus flujos. Si desea modificar un dispositivo, selecciónelo en la lista de la izquierda.</translation>
    </message>
    <message>
        <source>Now, select the type of device you want to add:</source>
        <translation>Ahora, seleccione el tipo de dispositivo que desea añadir:</translation>
    </message>
    <message>
        <source>Server %0</source>
        <translation>Servidor %0</translation>
    </message>
    <message>
        <source>Video encoder (Axis, Hikvision, Dahua...)</source>
        <translation>Codificador de vídeo (Axis, Hikvision, Dahua...)</translation>
    </message>
    <message>
        <source>Miscellaneous (Stream Capture)</source>
        <translation>Varios (captura de flujo)</translation>
    </message>
    <message>
        <source>Generic stream (HTTP, RTSP)</source>
        <translation>Flujo genérico (HTTP, RTSP)</translation>
    </message>
    <message>
        <source>Speaker (Axis)</source>
        <translation>Altavoz (Axis)</translation>
    </message>
    <message>
        <source>Import devices</source>
        <translation>Importar dispositivos</translation>
    </message>
    <message>
        <source>This form allows you to import a servers list directly from your online service. You can edit a previous servers list too.</source>
        <translation>Este formulario le permite importar una lista de servidores directamente desde su servicio en línea. También puede modificar una lista de servidores importada anteriormente.</translation>
    </message>
    <message>
        <source>Now, select place from which you want to import devices:</source>
        <translation>Ahora, seleccione el origen desde el que desea importar los dispositivos:</translation>
    </message>
    <message>
        <source>Import devices from customer center</source>
        <translation>Importar los dispositivos desde el área de cliente</translation>
    </message>
    <message>
        <source>Update imported devices</source>
        <translation>Actualizar los dispositivos importados</translation>
    </message>
    <message>
        <source>Camera (Axis, HikVision, IQeye, DLink, Mobotix, Siemens, Sony, Vivotek...)</source>
        <translation>Cámara (Axis, HikVision, IQeye, DLink, Mobotix, Siemens, Sony, Vivotek...)</translation>
    </message>
</context>
<context>
    <name>QConfigDevicesController</name>
    <message>
        <source>Generic stream</source>
        <translation>Flujo genérico</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>Standard product</source>
        <translation>Producto estándar</translation>
    </message>
    <message>
        <source>Connecting to the server...</source>
        <translation>Conectando con el servidor...</translation>
    </message>
    <message>
        <source>Connection successful!</source>
        <translation>¡Conexión correcta!</translation>
    </message>
    <message>
        <source>The device connection is working.</source>
        <translation>La conexión con el dispositivo funciona.</translation>
    </message>
    <message>
        <source>The device connection is working passing by loopback (Main url is unreachable).</source>
        <translation>La conexión con el dispositivo funciona a través de la dirección de bucle invertido (la URL principal no es accesible).</translation>
    </message>
    <message>
        <source>Connection error!</source>
        <translation>¡Error de conexión!</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Comando</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Acción</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detalle</translation>
    </message>
    <message>
        <source>HostName</source>
        <translation>Nombre de host</translation>
    </message>
    <message>
        <source>HostPort</source>
        <translation>Puerto del host</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>-- Select --</source>
        <translation>-- Seleccionar --</translation>
    </message>
    <message>
        <source>Default icon</source>
        <translation>Icono predeterminado</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Guardando la configuración...</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>No se puede abrir la base de datos.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>No se puede actualizar la base de datos.</translation>
    </message>
    <message>
        <source>Cannot add device in database.</source>
        <translation>No se puede añadir el dispositivo a la base de datos.</translation>
    </message>
    <message>
        <source>Cannot add stream device in database.</source>
        <translation>No se puede añadir el flujo del dispositivo a la base de datos.</translation>
    </message>
    <message>
        <source>Cannot add mosaic in database.</source>
        <translation>No se puede añadir el mosaico a la base de datos.</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>No se encuentra el elemento actual.</translation>
    </message>
    <message>
        <source>Invalid selected item.</source>
        <translation>El elemento seleccionado no es válido.</translation>
    </message>
    <message>
        <source>Cannot delete stream device from the database.</source>
        <translation>No se puede eliminar el flujo del dispositivo de la base de datos.</translation>
    </message>
    <message>
        <source>Cannot delete device from the database.</source>
        <translation>No se puede eliminar el dispositivo de la base de datos.</translation>
    </message>
    <message>
        <source>Cannot delete device program from the database.</source>
        <translation>No se puede eliminar el programa del dispositivo de la base de datos.</translation>
    </message>
    <message>
        <source>Importing devices and streams...</source>
        <translation>Importando dispositivos y flujos...</translation>
    </message>
    <message>
        <source>Cannot save device informations to the database.</source>
        <translation>No se puede guardar la información del dispositivo en la base de datos.</translation>
    </message>
    <message>
        <source>Cannot save device properties to the database.</source>
        <translation>No se pueden guardar las propiedades del dispositivo en la base de datos.</translation>
    </message>
    <message>
        <source>Cannot add stream to the database.</source>
        <translation>No se puede añadir el flujo a la base de datos.</translation>
    </message>
    <message>
        <source>Cannot add program to the database.</source>
        <translation>No se puede añadir el programa a la base de datos.</translation>
    </message>
    <message>
        <source>Retrieving connected joysticks...</source>
        <translation>Buscando los joysticks conectados...</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>¡Error!</translation>
    </message>
    <message>
        <source>Cannot update hot keys in database.</source>
        <translation>No se pueden actualizar los atajos de teclado en la base de datos.</translation>
    </message>
    <message>
        <source>The field name is mandatory</source>
        <translation>El nombre es obligatorio</translation>
    </message>
    <message>
        <source>You must select a joystick in a list</source>
        <translation>Debe seleccionar un joystick de la lista</translation>
    </message>
    <message>
        <source>Error on hot keys: some values are incomplete or incorrect.</source>
        <translation>Error en los atajos de teclado: algunos valores están incompletos o son incorrectos.</translation>
    </message>
    <message>
        <source>Update overview pictures...</source>
        <translation>Actualizando las imágenes de vista previa...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Update device info</source>
        <translation>Actualizar la información del dispositivo</translation>
    </message>
    <message>
        <source>Information dialog</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>The device informations have been successfully updated.</source>
        <translation>La información del dispositivo se ha actualizado correctamente.</translation>
    </message>
    <message>
        <source>Load overview image</source>
        <translation>Carga de la imagen de vista previa</translation>
    </message>
    <message>
        <source>We have encountered at least one error during overview loading processus. Some thumbnails may not have been updated.</source>
        <translation>Se ha producido al menos un error durante la carga de las vistas previas. Es posible que algunas miniaturas no se hayan actualizado.</translation>
    </message>
    <message>
        <source>Cannot update device in database.</source>
        <translation>No se puede actualizar el dispositivo en la base de datos.</translation>
    </message>
    <message>
        <source>Cannot update stream device in database.</source>
        <translation>No se puede actualizar el flujo del dispositivo en la base de datos.</translation>
    </message>
    <message>
        <source>The field http IP address is mandatory.</source>
        <translation>La dirección IP HTTP es obligatoria.</translation>
    </message>
    <message>
        <source>Unable to connect to service (Return code: %0)</source>
        <translation>No se puede conectar con el servicio (código de retorno: %0)</translation>
    </message>
    <message>
        <source>Error to retrieve servers list (Return code: %0)</source>
        <translation>Error al obtener la lista de servidores (código de retorno: %0)</translation>
    </message>
    <message>
        <source>no server has been retrieved</source>
        <translation>no se ha obtenido ningún servidor</translation>
    </message>
    <message>
        <source>The new credentials cannot be empty for all replacement</source>
        <translation>Las nuevas credenciales no pueden estar vacías para un reemplazo completo</translation>
    </message>
    <message>
        <source>The field name is too long.</source>
        <translation>El nombre es demasiado largo.</translation>
    </message>
    <message>
        <source>The field category is mandatory.</source>
        <translation>La categoría es obligatoria.</translation>
    </message>
    <message>
        <source>The device product type cannot be used.</source>
        <translation>Este tipo de producto no se puede utilizar.</translation>
    </message>
    <message>
        <source>The field IP address is mandatory.</source>
        <translation>La dirección IP es obligatoria.</translation>
    </message>
    <message>
        <source>The field protocol is mandatory.</source>
        <translation>El protocolo es obligatorio.</translation>
    </message>
    <message>
        <source>Cannot add service in database.</source>
        <translation>No se puede añadir el servicio a la base de datos.</translation>
    </message>
    <message>
        <source>Cannot update service in database.</source>
        <translation>No se puede actualizar el servicio en la base de datos.</translation>
    </message>
    <message>
        <source>Connecting to the service...</source>
        <translation>Conectando con el servicio...</translation>
    </message>
    <message>
        <source>The service connection is working.</source>
        <translation>La conexión con el servicio funciona.</translation>
    </message>
    <message>
        <source>Imported streams cannot be modified.</source>
        <translation>Los flujos importados no se pueden modificar.</translation>
    </message>
    <message>
        <source>Maximum frame rate</source>
        <translation>Frecuencia de imagen máxima</translation>
    </message>
    <message>
        <source>Default resolution</source>
        <translation>Resolución predeterminada</translation>
    </message>
    <message>
        <source>Default profile</source>
        <translation>Perfil predeterminado</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Disponible</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>No disponible</translation>
    </message>
    <message>
        <source>Relative</source>
        <translation>Relativo</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Punto</translation>
    </message>
    <message>
        <source>Area zoom</source>
        <translation>Zoom en zona</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Continuo</translation>
    </message>
    <message>
        <source>No capacity</source>
        <translation>Sin capacidad</translation>
    </message>
    <message>
        <source>The field type of device is mandatory.</source>
        <translation>El tipo de dispositivo es obligatorio.</translation>
    </message>
    <message>
        <source>The field url is not valid.</source>
        <translation>La URL no es válida.</translation>
    </message>
    <message>
        <source>Loading device info...</source>
        <translation>Cargando la información del dispositivo...</translation>
    </message>
    <message>
        <source>%1 (main stream)</source>
        <translation>%1 (flujo principal)</translation>
    </message>
    <message>
        <source>%1 (sub-stream)</source>
        <translation>%1 (flujo secundario)</translation>
    </message>
    <message>
        <source>%1 (third stream)</source>
        <translation>%1 (tercer flujo)</translation>
    </message>
    <message>
        <source>The field stream channel must be an integer &gt;= 0.</source>
        <translation>El canal debe ser un número entero &gt;= 0.</translation>
    </message>
    <message>
        <source>The profile chosen cannot be used: the device does not offer it, or its name holds characters other than letters, digits, &apos;.&apos;, &apos;_&apos; and &apos;-&apos;.</source>
        <translation>No se puede usar el perfil elegido: el dispositivo no lo ofrece, o su nombre contiene caracteres distintos de letras, dígitos, «.», «_» y «-».</translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) per %1</source>
        <translation>
            <numerusform>%n imagen por %1</numerusform>
            <numerusform>%n imágenes por %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (not yet known to the device)</source>
        <translation>%1 (aún desconocido para el dispositivo)</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; is not yet known to the device: until &quot;Update device informations&quot; has run, the stream plays the device&apos;s default profile.</source>
        <translation>El dispositivo aún no conoce el perfil «%1»: hasta que se ejecute «Actualizar la información del dispositivo», el flujo usa el perfil predeterminado del dispositivo.</translation>
    </message>
    <message>
        <source>The field http port must be a number between 1 and 65535.</source>
        <translation>El puerto HTTP debe ser un número entre 1 y 65535.</translation>
    </message>
    <message>
        <source>The field port must be a number between 1 and 65535.</source>
        <translation>El puerto debe ser un número entre 1 y 65535.</translation>
    </message>
    <message>
        <source>%1 (not offered by the device)</source>
        <translation>%1 (no ofrecido por el dispositivo)</translation>
    </message>
    <message>
        <source>The device does not offer the profile &quot;%1&quot;: the stream plays the device&apos;s default profile.</source>
        <translation>El dispositivo no ofrece el perfil «%1»: el flujo reproduce el perfil predeterminado del dispositivo.</translation>
    </message>
</context>
<context>
    <name>QConfigDialog</name>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Dispositivos</translation>
    </message>
    <message>
        <source>Mosaics</source>
        <translation>Mosaicos</translation>
    </message>
    <message>
        <source>Cycles</source>
        <translation>Ciclos</translation>
    </message>
    <message>
        <source>Multi Screens</source>
        <translation>Grupos de ventanas</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Mapas</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Configuration dialog</source>
        <translation>Configuración</translation>
    </message>
</context>
<context>
    <name>QConfigDialogController</name>
    <message>
        <source>Connecting to the server...</source>
        <translation>Conectando con el servidor...</translation>
    </message>
</context>
<context>
    <name>QConfigGeneral</name>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Guardando la configuración...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Base de datos</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Aplicación</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Visualización</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Servicio</translation>
    </message>
    <message>
        <source>Hot keys</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>Expert mode</source>
        <translation>Modo experto</translation>
    </message>
    <message>
        <source>(Not defined)</source>
        <translation>(No definido)</translation>
    </message>
    <message>
        <source>Startup:</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <source>Run at system startup:</source>
        <translation>Ejecutar al iniciar el sistema:</translation>
    </message>
    <message>
        <source>Startup in fullscreen:</source>
        <translation>Iniciar en pantalla completa:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Last view</source>
        <translation>Última vista</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fija</translation>
    </message>
    <message>
        <source>Startup view:</source>
        <translation>Vista de inicio:</translation>
    </message>
    <message>
        <source>Startup search mode:</source>
        <translation>Modo de búsqueda al inicio:</translation>
    </message>
    <message>
        <source>Start single instance only:</source>
        <translation>Una sola instancia a la vez:</translation>
    </message>
    <message>
        <source>Password protection:</source>
        <translation>Protección con contraseña:</translation>
    </message>
    <message>
        <source>Preferences:</source>
        <translation>Preferencias:</translation>
    </message>
    <message>
        <source>Exit:</source>
        <translation>Salir:</translation>
    </message>
    <message>
        <source>Exports:</source>
        <translation>Exportaciones:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <source>Directory exports:</source>
        <translation>Carpeta de exportación:</translation>
    </message>
    <message>
        <source>Miscellaneous:</source>
        <translation>Varios:</translation>
    </message>
    <message>
        <source>Quick access link:</source>
        <translation>Enlace de acceso rápido:</translation>
    </message>
    <message>
        <source>Configuration backup:</source>
        <translation>Copia de seguridad de la configuración:</translation>
    </message>
    <message>
        <source>Export configuration</source>
        <translation>Exportar la configuración</translation>
    </message>
    <message>
        <source>Import configuration</source>
        <translation>Importar la configuración</translation>
    </message>
    <message>
        <source>Sound alert:</source>
        <translation>Alerta sonora:</translation>
    </message>
    <message>
        <source>Enable : </source>
        <translation>Activar: </translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importar...</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>File type:</source>
        <translation>Tipo de archivo:</translation>
    </message>
    <message>
        <source>Filepath:</source>
        <translation>Ruta del archivo:</translation>
    </message>
    <message>
        <source>Connection information:</source>
        <translation>Datos de conexión:</translation>
    </message>
    <message>
        <source>Hostname:</source>
        <translation>Nombre de host:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Puerto:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nombre de usuario:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>Base de datos:</translation>
    </message>
    <message>
        <source>Connection test:</source>
        <translation>Prueba de conexión:</translation>
    </message>
    <message>
        <source>Check the database connection:</source>
        <translation>Comprobar la conexión con la base de datos:</translation>
    </message>
    <message>
        <source>(Not tested)</source>
        <translation>(No probado)</translation>
    </message>
    <message>
        <source>Install/Upgrade</source>
        <translation>Instalar/Actualizar</translation>
    </message>
    <message>
        <source>Stream control:</source>
        <translation>Control de flujos:</translation>
    </message>
    <message>
        <source>Include main window in multi-view:</source>
        <translation>Incluir la ventana principal en el grupo de ventanas:</translation>
    </message>
    <message>
        <source>Invert joystick Axis:</source>
        <translation>Invertir el eje del joystick:</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>Fixed columns</source>
        <translation>Columnas fijas</translation>
    </message>
    <message>
        <source>Fixed rows</source>
        <translation>Filas fijas</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dinámico</translation>
    </message>
    <message>
        <source>Tiny mode:</source>
        <translation>Modo reducido:</translation>
    </message>
    <message>
        <source>Don&apos;t regenerate overview:</source>
        <translation>No regenerar las vistas previas:</translation>
    </message>
    <message>
        <source>Small cells play the camera&apos;s lower-resolution stream; a maximised or zoomed cell plays the stream configured for the camera. A snapshot of a small cell has the size of the stream it plays.</source>
        <translation>Las celdas pequeñas reproducen el flujo de menor resolución de la cámara; una celda maximizada o ampliada reproduce el flujo configurado para la cámara. Una instantánea de una celda pequeña tiene el tamaño del flujo que reproduce.</translation>
    </message>
    <message>
        <source>Adapt camera streams to the cell size:</source>
        <translation>Adaptar los flujos de las cámaras al tamaño de la celda:</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avanzado</translation>
    </message>
    <message>
        <source>Hardware acceleration:</source>
        <translation>Aceleración por hardware:</translation>
    </message>
    <message>
        <source>Fisheye rendering optimization:</source>
        <translation>Optimización del renderizado de ojo de pez:</translation>
    </message>
    <message>
        <source>Stream information</source>
        <translation>Información del flujo</translation>
    </message>
    <message>
        <source>Stream name</source>
        <translation>Nombre del flujo</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>Nombre del dispositivo</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Microseconds</source>
        <translation>Microsegundos</translation>
    </message>
    <message>
        <source>Stream:</source>
        <translation>Flujo:</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolución</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Tasa de bits</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Códec</translation>
    </message>
    <message>
        <source>Hardware acceleration</source>
        <translation>Aceleración por hardware</translation>
    </message>
    <message>
        <source>Video:</source>
        <translation>Vídeo:</translation>
    </message>
    <message>
        <source>Audio:</source>
        <translation>Audio:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>New key</source>
        <translation>Nueva tecla</translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Completo</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Interface:</source>
        <translation>Interfaz:</translation>
    </message>
    <message>
        <source>Service:</source>
        <translation>Servicio:</translation>
    </message>
    <message>
        <source>Service can be used by the monitor to check if the program is alive</source>
        <translation>Un programa de supervisión puede consultar este servicio para comprobar que el programa sigue en funcionamiento</translation>
    </message>
    <message>
        <source>Video backup:</source>
        <translation>Copia de seguridad de vídeo:</translation>
    </message>
    <message>
        <source>FTP backup:</source>
        <translation>Copia de seguridad FTP:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Ruta:</translation>
    </message>
    <message>
        <source>User session service:</source>
        <translation>Servicio de sesiones de usuario:</translation>
    </message>
    <message>
        <source>Activate:</source>
        <translation>Activar:</translation>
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
        <translation>Protocolo:</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>If you change service informations, you have to reboot the viewer.</source>
        <translation>Si modifica la información del servicio, debe reiniciar el programa.</translation>
    </message>
    <message>
        <source>None (Qt canvas)</source>
        <translation>Ninguna (lienzo de Qt)</translation>
    </message>
    <message>
        <source>Auto (Qt canvas)</source>
        <translation>Automática (lienzo de Qt)</translation>
    </message>
    <message>
        <source>Native X11 output (Direct Draw)</source>
        <translation>Salida X11 nativa (Direct Draw)</translation>
    </message>
    <message>
        <source>Qt canvas (Direct 2D, Windows only)</source>
        <translation>Lienzo de Qt (Direct 2D, solo Windows)</translation>
    </message>
    <message>
        <source>Qt canvas (Direct 3D11, Windows only)</source>
        <translation>Lienzo de Qt (Direct 3D11, solo Windows)</translation>
    </message>
    <message>
        <source>Available on Windows only</source>
        <translation>Disponible solo en Windows</translation>
    </message>
    <message>
        <source>None</source>
        <comment>search mode</comment>
        <translation>Ninguno</translation>
    </message>
</context>
<context>
    <name>QConfigGeneralController</name>
    <message>
        <source>Command</source>
        <translation>Comando</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Identificador</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Acción</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detalle</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Tecla</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Hot key denied: combination already used.</source>
        <translation>Atajo rechazado: combinación ya utilizada.</translation>
    </message>
    <message>
        <source>Hot key denied: invalid combination.</source>
        <translation>Atajo rechazado: combinación no válida.</translation>
    </message>
    <message>
        <source>Hot key denied: no more than four keys in the combination.</source>
        <translation>Atajo rechazado: no más de cuatro teclas en la combinación.</translation>
    </message>
    <message>
        <source>File for exporting configuration</source>
        <translation>Archivo de exportación de la configuración</translation>
    </message>
    <message>
        <source>Cannot write the export file: %0</source>
        <translation>No se puede escribir el archivo de exportación: %0</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Archivo guardado</translation>
    </message>
    <message>
        <source>The export file has been created with success.</source>
        <translation>El archivo de exportación se ha creado correctamente.</translation>
    </message>
    <message>
        <source>File for importing configuration</source>
        <translation>Archivo de importación de la configuración</translation>
    </message>
    <message>
        <source>Bad Permission</source>
        <translation>Permiso insuficiente</translation>
    </message>
    <message>
        <source>File is not readable!</source>
        <translation>¡El archivo no se puede leer!</translation>
    </message>
    <message>
        <source>Error for importing configuration file</source>
        <translation>Error al importar el archivo de configuración</translation>
    </message>
    <message>
        <source>Error with the custom sound file, the file doesn&apos;t exist</source>
        <translation>Error con el archivo de sonido personalizado: el archivo no existe</translation>
    </message>
    <message>
        <source>Error on hot keys: some values are incomplete or incorrect.</source>
        <translation>Error en los atajos de teclado: algunos valores están incompletos o son incorrectos.</translation>
    </message>
    <message>
        <source>Deleting all window groups...</source>
        <translation>Eliminando todos los grupos de ventanas...</translation>
    </message>
    <message>
        <source>Deleting all cycles...</source>
        <translation>Eliminando todos los ciclos...</translation>
    </message>
    <message>
        <source>Deleting all mosaics...</source>
        <translation>Eliminando todos los mosaicos...</translation>
    </message>
    <message>
        <source>Deleting all stream devices...</source>
        <translation>Eliminando todos los flujos de los dispositivos...</translation>
    </message>
    <message>
        <source>Deleting all devices...</source>
        <translation>Eliminando todos los dispositivos...</translation>
    </message>
    <message>
        <source>Deleting all services...</source>
        <translation>Eliminando todos los servicios...</translation>
    </message>
    <message>
        <source>Deleting all device actions...</source>
        <translation>Eliminando todas las acciones de los dispositivos...</translation>
    </message>
    <message>
        <source>Cannot delete items in database.</source>
        <translation>No se pueden eliminar los elementos de la base de datos.</translation>
    </message>
    <message>
        <source>Confirm to overwrite previous data</source>
        <translation>Confirmar la sobrescritura de los datos anteriores</translation>
    </message>
    <message>
        <source>Do you want to overwrite current preferences?</source>
        <translation>¿Desea sobrescribir las preferencias actuales?</translation>
    </message>
    <message>
        <source>Do you want to overwrite all existing devices, mosaics, cycles and window groups?</source>
        <translation>¿Desea sobrescribir todos los dispositivos, mosaicos, ciclos y grupos de ventanas existentes?</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>No se puede abrir la base de datos.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>No se puede actualizar la base de datos.</translation>
    </message>
    <message>
        <source>Cannot update preferences in database.</source>
        <translation>No se pueden actualizar las preferencias en la base de datos.</translation>
    </message>
    <message>
        <source>Config backup</source>
        <translation>Copia de seguridad de la configuración</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Anular</translation>
    </message>
    <message>
        <source>The configuration has been imported, but the pictures of its maps could not be installed.</source>
        <translation>La configuración se ha importado, pero no se han podido instalar las imágenes de sus mapas.</translation>
    </message>
    <message>
        <source>Loading new items in application...</source>
        <translation>Cargando los nuevos elementos en la aplicación...</translation>
    </message>
    <message>
        <source>Closing connection...</source>
        <translation>Cerrando la conexión...</translation>
    </message>
    <message>
        <source>Importing new services...</source>
        <translation>Importando los nuevos servicios...</translation>
    </message>
    <message>
        <source>Importing new devices...</source>
        <translation>Importando los nuevos dispositivos...</translation>
    </message>
    <message>
        <source>Importing new mosaics...</source>
        <translation>Importando los nuevos mosaicos...</translation>
    </message>
    <message>
        <source>Importing new cycles...</source>
        <translation>Importando los nuevos ciclos...</translation>
    </message>
    <message>
        <source>Importing new window groups...</source>
        <translation>Importando los nuevos grupos de ventanas...</translation>
    </message>
    <message>
        <source>Importing new device actions...</source>
        <translation>Importando las nuevas acciones de los dispositivos...</translation>
    </message>
    <message>
        <source>Importing new map images...</source>
        <translation>Importando las nuevas imágenes de mapas...</translation>
    </message>
    <message>
        <source>Expert mode</source>
        <translation>Modo experto</translation>
    </message>
    <message>
        <source>Standard mode</source>
        <translation>Modo estándar</translation>
    </message>
    <message>
        <source>Key field is empty.</source>
        <translation>El campo Tecla está vacío.</translation>
    </message>
    <message>
        <source>Cannot update hot keys in database.</source>
        <translation>No se pueden actualizar los atajos de teclado en la base de datos.</translation>
    </message>
    <message>
        <source>Unable to register application for system startup.</source>
        <translation>No se puede registrar la aplicación para el inicio del sistema.</translation>
    </message>
    <message>
        <source>Unable to unregister application for system startup.</source>
        <translation>No se puede anular el registro de la aplicación para el inicio del sistema.</translation>
    </message>
    <message>
        <source>Import sound file</source>
        <translation>Importar un archivo de sonido</translation>
    </message>
    <message>
        <source>Sound file (*.wav)</source>
        <translation>Archivo de sonido (*.wav)</translation>
    </message>
    <message>
        <source>Cannot create sound directory.</source>
        <translation>No se puede crear la carpeta de sonidos.</translation>
    </message>
    <message>
        <source>Cannot copy the sound file</source>
        <translation>No se puede copiar el archivo de sonido</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Sound file not found</source>
        <translation>Archivo de sonido no encontrado</translation>
    </message>
    <message>
        <source>No sound imported</source>
        <translation>Ningún sonido importado</translation>
    </message>
    <message>
        <source>Test successful</source>
        <translation>Prueba correcta</translation>
    </message>
    <message>
        <source>OK (Version is %0)</source>
        <translation>OK (versión %0)</translation>
    </message>
    <message>
        <source>OK (Not installed)</source>
        <translation>OK (no instalada)</translation>
    </message>
    <message>
        <source>Connecting to the server...</source>
        <translation>Conectando con el servidor...</translation>
    </message>
    <message>
        <source>The FTP connection is working.</source>
        <translation>La conexión FTP funciona.</translation>
    </message>
    <message>
        <source>Connecting to the user session service...</source>
        <translation>Conectando con el servicio de sesiones de usuario...</translation>
    </message>
    <message>
        <source>The user session service connection is working.</source>
        <translation>La conexión con el servicio de sesiones de usuario funciona.</translation>
    </message>
    <message>
        <source>The preferences, devices, mosaics, cycles and window groups of the file have been imported.</source>
        <translation>Se han importado las preferencias, los dispositivos, los mosaicos, los ciclos y los grupos de ventanas del archivo.</translation>
    </message>
    <message>
        <source>The devices, mosaics, cycles and window groups of the file have been imported.</source>
        <translation>Se han importado los dispositivos, los mosaicos, los ciclos y los grupos de ventanas del archivo.</translation>
    </message>
    <message>
        <source>The preferences of the file have been imported.</source>
        <translation>Se han importado las preferencias del archivo.</translation>
    </message>
    <message>
        <source>Configuration imported</source>
        <translation>Configuración importada</translation>
    </message>
    <message>
        <source>The stored profiles of these devices are not yet known to them: until &quot;Update device informations&quot; has run for each of them, their streams play the default profile: %1</source>
        <translation>Estos dispositivos aún no conocen sus perfiles guardados: hasta que se ejecute «Actualizar la información del dispositivo» para cada uno de ellos, sus flujos usan el perfil predeterminado: %1</translation>
    </message>
</context>
<context>
    <name>QConfigMapsImage</name>
    <message>
        <source>Maps configuration</source>
        <translation>Configuración de mapas</translation>
    </message>
    <message>
        <source>Warning : The angle of view of cameras are not displayed at this zoom level.
Increase zoom level to see them.</source>
        <translation>Atención: los ángulos de visión de las cámaras no se muestran con este nivel de zoom.
Aumente el nivel de zoom para verlos.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Select map</source>
        <translation>Seleccionar un mapa</translation>
    </message>
    <message>
        <source>Add an item</source>
        <translation>Añadir un elemento</translation>
    </message>
    <message>
        <source>Delete an item</source>
        <translation>Eliminar un elemento</translation>
    </message>
    <message>
        <source>Direction:</source>
        <translation>Dirección:</translation>
    </message>
    <message>
        <source>Radius:</source>
        <translation>Radio:</translation>
    </message>
    <message>
        <source>Angle:</source>
        <translation>Ángulo:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtro:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Guardando la configuración...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
</context>
<context>
    <name>QConfigMapsImageController</name>
    <message>
        <source>Problem to find the current item.</source>
        <translation>No se encuentra el elemento actual.</translation>
    </message>
    <message>
        <source>The field name is too long.</source>
        <translation>El nombre es demasiado largo.</translation>
    </message>
    <message>
        <source>No map is selected</source>
        <translation>No hay ningún mapa seleccionado</translation>
    </message>
    <message>
        <source>Unable to find the map image file</source>
        <translation>No se encuentra el archivo de imagen del mapa</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>No se puede abrir la base de datos.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>No se puede actualizar la base de datos.</translation>
    </message>
    <message>
        <source>Cannot add map in database.</source>
        <translation>No se puede añadir el mapa a la base de datos.</translation>
    </message>
    <message>
        <source>Cannot update map in database.</source>
        <translation>No se puede actualizar el mapa en la base de datos.</translation>
    </message>
    <message>
        <source>Error to copy the picture.</source>
        <translation>Error al copiar la imagen.</translation>
    </message>
</context>
<context>
    <name>QConfigMediaPageController</name>
    <message>
        <source>The configuration could not be saved on the user session server.</source>
        <translation>No se ha podido guardar la configuración en el servidor de sesiones de usuario.</translation>
    </message>
</context>
<context>
    <name>QConfigMosaics</name>
    <message>
        <source>Mosaics configuration</source>
        <translation>Configuración de mosaicos</translation>
    </message>
    <message>
        <source>Mosaic streams</source>
        <translation>Flujos del mosaico</translation>
    </message>
    <message>
        <source>Mosaic streams: %0</source>
        <translation>Flujos del mosaico: %0</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtro:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Guardando la configuración...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Id:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
</context>
<context>
    <name>QConfigMosaicsController</name>
    <message>
        <source>-- Default mosaic</source>
        <translation>-- Mosaico predeterminado</translation>
    </message>
    <message>
        <source>The field name is too long.</source>
        <translation>El nombre es demasiado largo.</translation>
    </message>
    <message>
        <source>Cannot add mosaic in database.</source>
        <translation>No se puede añadir el mosaico a la base de datos.</translation>
    </message>
    <message>
        <source>Cannot update mosaic in database.</source>
        <translation>No se puede actualizar el mosaico en la base de datos.</translation>
    </message>
    <message>
        <source>Cannot delete mosaic from the database.</source>
        <translation>No se puede eliminar el mosaico de la base de datos.</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>No se encuentra el elemento actual.</translation>
    </message>
    <message>
        <source>Cannot delete mosaic in database.</source>
        <translation>No se puede eliminar el mosaico en la base de datos.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>No se puede abrir la base de datos.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>No se puede actualizar la base de datos.</translation>
    </message>
    <message numerus="yes">
        <source>%n stream(s) mosaic (%1)</source>
        <translation>
            <numerusform>Mosaico de %n flujo (%1)</numerusform>
            <numerusform>Mosaico de %n flujos (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stream(s) mosaic</source>
        <translation>
            <numerusform>Mosaico de %n flujo</numerusform>
            <numerusform>Mosaico de %n flujos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QConfigWindowGroups</name>
    <message>
        <source>Multi screens configuration</source>
        <translation>Configuración de grupos de ventanas</translation>
    </message>
    <message>
        <source>Display items</source>
        <translation>Elementos mostrados</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtro:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Guardando la configuración...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Id:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
</context>
<context>
    <name>QConfigWindowGroupsController</name>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>The field name is too long.</source>
        <translation>El nombre es demasiado largo.</translation>
    </message>
    <message>
        <source>Invalid item selected.</source>
        <translation>El elemento seleccionado no es válido.</translation>
    </message>
    <message>
        <source>Cannot add window group in database.</source>
        <translation>No se puede añadir el grupo de ventanas a la base de datos.</translation>
    </message>
    <message>
        <source>Cannot update window group in database.</source>
        <translation>No se puede actualizar el grupo de ventanas en la base de datos.</translation>
    </message>
    <message>
        <source>Cannot delete window group from the database.</source>
        <translation>No se puede eliminar el grupo de ventanas de la base de datos.</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>No se encuentra el elemento actual.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>No se puede abrir la base de datos.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>No se puede actualizar la base de datos.</translation>
    </message>
</context>
<context>
    <name>QEventsLogProxyModel</name>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%d/%m/%Y %H:%M:%S</translation>
    </message>
    <message>
        <source>(system)</source>
        <translation>(sistema)</translation>
    </message>
    <message>
        <source>User #%0</source>
        <translation>Usuario n.º %0</translation>
    </message>
    <message>
        <source>Stream #%0</source>
        <translation>Flujo n.º %0</translation>
    </message>
</context>
<context>
    <name>QExportCreationOptionsDialog</name>
    <message>
        <source>Exportation name:</source>
        <translation>Nombre de la exportación:</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Add timecode:</source>
        <translation>Añadir marca de tiempo:</translation>
    </message>
    <message>
        <source>Add sound:</source>
        <translation>Añadir sonido:</translation>
    </message>
    <message>
        <source>Compression:</source>
        <translation>Compresión:</translation>
    </message>
    <message>
        <source>Frame rate per second:</source>
        <translation>Imágenes por segundo:</translation>
    </message>
    <message>
        <source>Add logo:</source>
        <translation>Añadir logotipo:</translation>
    </message>
    <message>
        <source>Security level:</source>
        <translation>Nivel de seguridad:</translation>
    </message>
    <message>
        <source>Level 1 - Unsecured export</source>
        <translation>Nivel 1 - Exportación no protegida</translation>
    </message>
    <message>
        <source>Level 2 - Encrypted export</source>
        <translation>Nivel 2 - Exportación cifrada</translation>
    </message>
    <message>
        <source>Level 3 - Encrypted export with password</source>
        <translation>Nivel 3 - Exportación cifrada con contraseña</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Password confirmation:</source>
        <translation>Confirmación de la contraseña:</translation>
    </message>
    <message>
        <source>Name is empty</source>
        <translation>El nombre está vacío</translation>
    </message>
    <message>
        <source>Password empty</source>
        <translation>La contraseña está vacía</translation>
    </message>
    <message>
        <source>Passwords are different</source>
        <translation>Las contraseñas no coinciden</translation>
    </message>
</context>
<context>
    <name>QExportsListView</name>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Stop download</source>
        <translation>Detener la descarga</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Open containing folder</source>
        <translation>Abrir la carpeta</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Cambiar nombre</translation>
    </message>
    <message>
        <source>Delete export</source>
        <translation>Eliminar la exportación</translation>
    </message>
    <message>
        <source>Copy with player</source>
        <translation>Copiar con el reproductor</translation>
    </message>
    <message>
        <source>Exports directory: %0</source>
        <translation>Carpeta de exportación: %0</translation>
    </message>
    <message>
        <source>Used space : %0</source>
        <translation>Espacio utilizado: %0</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation>Buscar en:</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>&amp;Nombre de archivo:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Archivos de tipo:</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Carpeta:</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Ir hacia atrás</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Adelante</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>Ir hacia adelante</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation>Carpeta superior</translation>
    </message>
    <message>
        <source>Go to the parent directory</source>
        <translation>Ir a la carpeta superior</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>Crear carpeta</translation>
    </message>
    <message>
        <source>Create a New Folder</source>
        <translation>Crear una carpeta nueva</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Vista de lista</translation>
    </message>
    <message>
        <source>Change to list view mode</source>
        <translation>Cambiar a la vista de lista</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Vista detallada</translation>
    </message>
    <message>
        <source>Change to detail view mode</source>
        <translation>Cambiar a la vista detallada</translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translation>Panel lateral</translation>
    </message>
    <message>
        <source>List of places and bookmarks</source>
        <translation>Lista de ubicaciones y marcadores</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation>Ubicaciones recientes</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;Seleccionar</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Find Directory</source>
        <translation>Seleccionar carpeta</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Carpetas</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Nueva carpeta</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>&amp;Nueva carpeta</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>Cambiar &amp;nombre</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation>Mostrar archivos &amp;ocultos</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation>¿Desea eliminar «%1»?</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is write protected.
Do you want to delete it anyway?</source>
        <translation>«%1» está protegido contra escritura.
¿Desea eliminarlo de todos modos?</translation>
    </message>
    <message>
        <source>Could not delete directory.</source>
        <translation>No se puede eliminar la carpeta.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ya existe.
¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <source>%1
File not found.
Please verify the correct file name was given.</source>
        <translation>%1
No se encuentra el archivo.
Compruebe que el nombre del archivo es correcto.</translation>
    </message>
    <message>
        <source>%1
Directory not found.
Please verify the correct directory name was given.</source>
        <translation>%1
No se encuentra la carpeta.
Compruebe que el nombre de la carpeta es correcto.</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Fecha de modificación</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Equipo</translation>
    </message>
</context>
<context>
    <name>QHotKeyComboBoxDelegate</name>
    <message>
        <source>No search</source>
        <translation>Sin búsqueda</translation>
    </message>
</context>
<context>
    <name>QHotKeyProxyModel</name>
    <message>
        <source>-- Choose --</source>
        <translation>-- Elegir --</translation>
    </message>
    <message>
        <source>Hot key denied: identifier already used.</source>
        <translation>Atajo rechazado: identificador ya utilizado.</translation>
    </message>
</context>
<context>
    <name>QImageCaptureDialog</name>
    <message>
        <source>Image capture parameters</source>
        <translation>Parámetros de la instantánea</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <source>Export directory : </source>
        <translation>Carpeta de exportación: </translation>
    </message>
    <message>
        <source>Filename : </source>
        <translation>Nombre del archivo: </translation>
    </message>
    <message>
        <source>Encrust timestamp : </source>
        <translation>Incrustar la marca de tiempo: </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>_{StreamName}.jpg</source>
        <extracomment>The end of each picture&apos;s file name: the stream&apos;s name, then the extension. Name the placeholder in the language.</extracomment>
        <translation>_{NombreDelFlujo}.jpg</translation>
    </message>
</context>
<context>
    <name>QMapBoxCreditDialog</name>
    <message>
        <source>Credits</source>
        <translation>Créditos</translation>
    </message>
    <message>
        <source>This map uses the following services: &lt;br /&gt;&lt;br /&gt;</source>
        <translation>Este mapa utiliza los siguientes servicios: &lt;br /&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>The map service is provided by &lt;strong&gt;© Mapbox&lt;/strong&gt;: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;br /&gt;</source>
        <translation>El servicio de mapas lo proporciona &lt;strong&gt;© Mapbox&lt;/strong&gt;: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>Based on the project &lt;strong&gt;© OpenStreetMap&lt;/strong&gt;: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;br /&gt;</source>
        <translation>Basado en el proyecto &lt;strong&gt;© OpenStreetMap&lt;/strong&gt;: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>&lt;br /&gt;&lt;a href=&quot;%1&quot;&gt;Improve&lt;/a&gt; this map&lt;br /&gt;</source>
        <translation>&lt;br /&gt;&lt;a href=&quot;%1&quot;&gt;Mejorar&lt;/a&gt; este mapa&lt;br /&gt;</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>QMapImageViewController</name>
    <message>
        <source>Access</source>
        <translation>Acceso</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Bloquear</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Desbloquear</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Desactivar</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Cannot access this door.</source>
        <translation>No se puede acceder a esta puerta.</translation>
    </message>
    <message>
        <source>Cannot lock this door.</source>
        <translation>No se puede bloquear esta puerta.</translation>
    </message>
    <message>
        <source>Cannot unlock this door.</source>
        <translation>No se puede desbloquear esta puerta.</translation>
    </message>
</context>
<context>
    <name>QMediaActionsView</name>
    <message>
        <source>Access</source>
        <translation>Acceso</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Bloquear</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Desbloquear</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Desactivar</translation>
    </message>
    <message>
        <source>Click on the microphone to speak</source>
        <translation>Haga clic en el micrófono para hablar</translation>
    </message>
    <message>
        <source>Microphone:</source>
        <translation>Micrófono:</translation>
    </message>
    <message>
        <source>Audio presets:</source>
        <translation>Preajustes de audio:</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Disparar</translation>
    </message>
</context>
<context>
    <name>QMediaItemManager</name>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Cycle has no item.</source>
        <translation>El ciclo no contiene ningún elemento.</translation>
    </message>
    <message>
        <source>Unknown type item in cycle.</source>
        <translation>Tipo de elemento desconocido en el ciclo.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Cannot activate this port.</source>
        <translation>No se puede activar este puerto.</translation>
    </message>
    <message>
        <source>Cannot deactivate this port.</source>
        <translation>No se puede desactivar este puerto.</translation>
    </message>
    <message>
        <source>Select the destination window:</source>
        <translation>Seleccione la ventana de destino:</translation>
    </message>
    <message>
        <source>Current window</source>
        <translation>Ventana actual</translation>
    </message>
    <message>
        <source>Main window</source>
        <translation>Ventana principal</translation>
    </message>
    <message>
        <source>Window #%0</source>
        <translation>Ventana n.º %0</translation>
    </message>
    <message>
        <source>No destication has been selected</source>
        <translation>No se ha seleccionado ningún destino</translation>
    </message>
    <message>
        <source>Window group has no item.</source>
        <translation>El grupo de ventanas no contiene ningún elemento.</translation>
    </message>
    <message>
        <source>Close displayed windows</source>
        <translation>Cerrar las ventanas mostradas</translation>
    </message>
    <message>
        <source>Starting new multi screens view will close all previously displayed windows.
 Do you want to continue?</source>
        <translation>Al abrir un nuevo grupo de ventanas se cerrarán todas las ventanas mostradas.
 ¿Desea continuar?</translation>
    </message>
    <message>
        <source>An item in window group is unknown.</source>
        <translation>Un elemento del grupo de ventanas es desconocido.</translation>
    </message>
</context>
<context>
    <name>QMediaItemWindow</name>
    <message>
        <source>Window #%0</source>
        <translation>Ventana n.º %0</translation>
    </message>
</context>
<context>
    <name>QMediaSelectorView</name>
    <message>
        <source>Search:</source>
        <translation>Buscar:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpiar</translation>
    </message>
</context>
<context>
    <name>QMediaSelectorViewController</name>
    <message>
        <source>Problem for playing items</source>
        <translation>Problema al reproducir los elementos</translation>
    </message>
    <message>
        <source>No one of selected items can be played.</source>
        <translation>Ninguno de los elementos seleccionados se puede reproducir.</translation>
    </message>
    <message>
        <source>These items cannot be played together.</source>
        <translation>Estos elementos no se pueden reproducir juntos.</translation>
    </message>
    <message>
        <source>You can use the arrow keys to navigate between views.</source>
        <translation>Puede utilizar las teclas de flecha para navegar entre las vistas.</translation>
    </message>
    <message>
        <source>In PTZ mode, holding Ctrl key and click into the view will move the device centered with the click point.</source>
        <translation>En modo PTZ, mantenga pulsada la tecla Ctrl y haga clic en la vista para centrar la cámara en ese punto.</translation>
    </message>
    <message>
        <source>Holding Ctrl key to select multiple items makes possible to create mosaic on the fly.</source>
        <translation>Mantenga pulsada la tecla Ctrl para seleccionar varios elementos y crear un mosaico al momento.</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Cannot use this door.</source>
        <translation>No se puede utilizar esta puerta.</translation>
    </message>
    <message>
        <source>Failed to enable communication.</source>
        <translation>No se ha podido activar la comunicación.</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>&lt;h3&gt;About Qt&lt;/h3&gt;&lt;p&gt;This program uses Qt version %1.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Acerca de Qt&lt;/h3&gt;&lt;p&gt;Este programa utiliza la versión %1 de Qt.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Qt is a C++ toolkit for cross-platform application development.&lt;/p&gt;&lt;p&gt;Qt provides single-source portability across all major desktop operating systems. It is also available for embedded Linux and other embedded and mobile operating systems.&lt;/p&gt;&lt;p&gt;Qt is available under multiple licensing options designed to accommodate the needs of our various users.&lt;/p&gt;&lt;p&gt;Qt licensed under our commercial license agreement is appropriate for development of proprietary/commercial software where you do not want to share any source code with third parties or otherwise cannot comply with the terms of GNU (L)GPL.&lt;/p&gt;&lt;p&gt;Qt licensed under GNU (L)GPL is appropriate for the development of Qt&amp;nbsp;applications provided you can comply with the terms and conditions of the respective licenses.&lt;/p&gt;&lt;p&gt;Please see &lt;a href=&quot;http://%2/&quot;&gt;%2&lt;/a&gt; for an overview of Qt licensing.&lt;/p&gt;&lt;p&gt;Copyright (C) %1 The Qt Company Ltd and other contributors.&lt;/p&gt;&lt;p&gt;Qt and the Qt logo are trademarks of The Qt Company Ltd.&lt;/p&gt;&lt;p&gt;Qt is The Qt Company Ltd product developed as an open source project. See &lt;a href=&quot;http://%3/&quot;&gt;%3&lt;/a&gt; for more information.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Qt es un conjunto de herramientas de C++ para el desarrollo de aplicaciones multiplataforma.&lt;/p&gt;&lt;p&gt;Qt ofrece portabilidad con un único código fuente en todos los principales sistemas operativos de escritorio. También está disponible para Linux embebido y otros sistemas operativos embebidos y móviles.&lt;/p&gt;&lt;p&gt;Qt está disponible con varias opciones de licencia, pensadas para atender las necesidades de sus distintos usuarios.&lt;/p&gt;&lt;p&gt;Qt con licencia comercial es adecuado para el desarrollo de software propietario o comercial cuyo código fuente no desee compartir con terceros o cuando no pueda cumplir los términos de la GNU (L)GPL.&lt;/p&gt;&lt;p&gt;Qt con licencia GNU (L)GPL es adecuado para el desarrollo de aplicaciones&amp;nbsp;Qt siempre que pueda cumplir los términos y condiciones de las licencias correspondientes.&lt;/p&gt;&lt;p&gt;Consulte &lt;a href=&quot;http://%2/&quot;&gt;%2&lt;/a&gt; para obtener una descripción general de las licencias de Qt.&lt;/p&gt;&lt;p&gt;Copyright (C) %1 The Qt Company Ltd y otros colaboradores.&lt;/p&gt;&lt;p&gt;Qt y el logotipo de Qt son marcas comerciales de The Qt Company Ltd.&lt;/p&gt;&lt;p&gt;Qt es un producto de The Qt Company Ltd desarrollado como proyecto de código abierto. Consulte &lt;a href=&quot;http://%3/&quot;&gt;%3&lt;/a&gt; para obtener más información.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cannot create an export on the server: Insufficient storage.</source>
        <translation>No se puede crear una exportación en el servidor: almacenamiento insuficiente.</translation>
    </message>
</context>
<context>
    <name>QOpenFileTypeChoiceDialog</name>
    <message>
        <source>What type of file do you want to open ?</source>
        <translation>¿Qué tipo de archivo desea abrir?</translation>
    </message>
    <message>
        <source>Video exportartion file</source>
        <translation>Archivo de exportación de vídeo</translation>
    </message>
    <message>
        <source>Search event history file</source>
        <translation>Archivo de historial de búsqueda de eventos</translation>
    </message>
</context>
<context>
    <name>QPTZManager</name>
    <message>
        <source>You can use PTZ control only in live mode.</source>
        <translation>El control PTZ solo está disponible en directo.</translation>
    </message>
</context>
<context>
    <name>QPasswordDialog</name>
    <message>
        <source>Abort</source>
        <translation>Anular</translation>
    </message>
    <message>
        <source>The entered password is not valid!</source>
        <translation>¡La contraseña introducida no es válida!</translation>
    </message>
    <message>
        <source>Application locked</source>
        <translation>Aplicación bloqueada</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Desbloquear</translation>
    </message>
</context>
<context>
    <name>QPeerTrustQuestion</name>
    <message>
        <source>Trust this device?</source>
        <translation>¿Confiar en este dispositivo?</translation>
    </message>
    <message>
        <source>The configuration could not be saved on the user session server.</source>
        <translation>No se ha podido guardar la configuración en el servidor de sesiones de usuario.</translation>
    </message>
    <message>
        <source>The certificate of this device has changed.</source>
        <translation>El certificado de este dispositivo ha cambiado.</translation>
    </message>
    <message>
        <source>The certificate of %1 is not trusted.</source>
        <translation>El certificado de %1 no es de confianza.</translation>
    </message>
    <message>
        <source>Subject: %1</source>
        <translation>Sujeto: %1</translation>
    </message>
    <message>
        <source>Issuer: %1</source>
        <translation>Emisor: %1</translation>
    </message>
    <message>
        <source>Valid from: %1</source>
        <translation>Válido desde: %1</translation>
    </message>
    <message>
        <source>Valid until: %1</source>
        <translation>Válido hasta: %1</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint: %1</source>
        <translation>Huella digital SHA-256: %1</translation>
    </message>
    <message>
        <source>Key pin: %1</source>
        <translation>Anclaje de clave: %1</translation>
    </message>
    <message>
        <source>Trust this certificate for %1?</source>
        <translation>¿Confiar en este certificado para %1?</translation>
    </message>
    <message>
        <source>The device %1 only accepts a password sent unencrypted (Basic authentication over plain HTTP).

May the password be sent unencrypted to %1?</source>
        <translation>El dispositivo %1 solo acepta una contraseña enviada sin cifrar (autenticación Basic sobre HTTP sin cifrar).

¿Se puede enviar la contraseña sin cifrar a %1?</translation>
    </message>
    <message>
        <source>No encryption is offered for the password at %1.

May the password be sent unencrypted to %1?</source>
        <translation>%1 no ofrece ningún cifrado para la contraseña.

¿Se puede enviar la contraseña sin cifrar a %1?</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>QRecordingExportProxyModel</name>
    <message>
        <source>%m/%d/%Y %H:%M</source>
        <translation>%d/%m/%Y %H:%M</translation>
    </message>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%d/%m/%Y %H:%M:%S</translation>
    </message>
    <message>
        <source>%Hh%Mm%Ss</source>
        <translation>%Hh%Mm%Ss</translation>
    </message>
    <message>
        <source>Waiting for download</source>
        <translation>En espera de descarga</translation>
    </message>
    <message>
        <source>Downloading (%0%)</source>
        <translation>Descargando (%0%)</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Descargada</translation>
    </message>
    <message>
        <source>Download stopped</source>
        <translation>Descarga detenida</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>Error de descarga</translation>
    </message>
    <message>
        <source>Waiting for extraction</source>
        <translation>En espera de extracción</translation>
    </message>
    <message>
        <source>Extracting (%0%)</source>
        <translation>Extrayendo (%0%)</translation>
    </message>
    <message>
        <source>Extracted</source>
        <translation>Extraída</translation>
    </message>
    <message>
        <source>Extraction error</source>
        <translation>Error de extracción</translation>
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
        <translation>%d/%m/%Y %H:%M:%S</translation>
    </message>
</context>
<context>
    <name>QSavePTZDialog</name>
    <message>
        <source>Recording the position</source>
        <translation>Guardar la posición</translation>
    </message>
    <message>
        <source>Recording as:</source>
        <translation>Guardar como:</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preajuste</translation>
    </message>
    <message>
        <source>Home position</source>
        <translation>Posición de inicio</translation>
    </message>
</context>
<context>
    <name>QSearchEventListViewProxyModel</name>
    <message>
        <source>Unknown #</source>
        <translation>Desconocido n.º</translation>
    </message>
    <message>
        <source> (Mask)</source>
        <translation> (mascarilla)</translation>
    </message>
    <message>
        <source> (No mask)</source>
        <translation> (sin mascarilla)</translation>
    </message>
    <message>
        <source>Stream #%1</source>
        <translation>Flujo n.º %1</translation>
    </message>
    <message>
        <source>Duration: 1 second</source>
        <translation>Duración: 1 segundo</translation>
    </message>
    <message>
        <source>Duration: &lt; 1 second</source>
        <translation>Duración: &lt; 1 segundo</translation>
    </message>
    <message numerus="yes">
        <source>Duration: %n seconds</source>
        <translation>
            <numerusform>Duración: %n segundo</numerusform>
            <numerusform>Duración: %n segundos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QSearchEventManager</name>
    <message>
        <source>You must select only one stream for the shape search</source>
        <translation>Debe seleccionar un único flujo para la búsqueda por forma</translation>
    </message>
    <message>
        <source>An error occurs during the search</source>
        <translation>Se ha producido un error durante la búsqueda</translation>
    </message>
    <message>
        <source>Downloading data...</source>
        <translation>Descargando los datos...</translation>
    </message>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%d/%m/%Y %H:%M:%S</translation>
    </message>
    <message>
        <source>%0 - incomplete results: the answer was too large</source>
        <translation>%0 - resultados incompletos: la respuesta era demasiado grande</translation>
    </message>
    <message>
        <source>Not implemented</source>
        <translation>No implementado</translation>
    </message>
    <message numerus="yes">
        <source>%n events (%1% - %2 =&gt; %3)</source>
        <translation>
            <numerusform>%n evento (%1% - %2 =&gt; %3)</numerusform>
            <numerusform>%n eventos (%1% - %2 =&gt; %3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events</source>
        <translation>
            <numerusform>%n evento</numerusform>
            <numerusform>%n eventos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events from %1 to %2</source>
        <translation>
            <numerusform>%n evento del %1 al %2</numerusform>
            <numerusform>%n eventos del %1 al %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QSearchEventTreeViewProxyModel</name>
    <message>
        <source>Unknown #</source>
        <translation>Desconocido n.º</translation>
    </message>
    <message>
        <source> (Mask)</source>
        <translation> (mascarilla)</translation>
    </message>
    <message>
        <source> (No mask)</source>
        <translation> (sin mascarilla)</translation>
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
        <translation>Ningún modo de búsqueda seleccionado</translation>
    </message>
    <message>
        <source> -- All -- </source>
        <translation> -- Todos -- </translation>
    </message>
    <message>
        <source>-- All --</source>
        <translation>-- Todos --</translation>
    </message>
    <message>
        <source>Selection:</source>
        <translation>Selección:</translation>
    </message>
    <message>
        <source>No area set</source>
        <translation>Ninguna zona definida</translation>
    </message>
    <message>
        <source>Area:</source>
        <translation>Zona:</translation>
    </message>
    <message>
        <source>Minimal duration of wanted events</source>
        <translation>Duración mínima de los eventos buscados</translation>
    </message>
    <message>
        <source>No one</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 segundo</translation>
    </message>
    <message>
        <source>Minimal duration:</source>
        <translation>Duración mínima:</translation>
    </message>
    <message>
        <source>Plate:</source>
        <translation>Matrícula:</translation>
    </message>
    <message>
        <source>The search can allow a tolerance matching or a strict matching</source>
        <translation>La búsqueda puede admitir una coincidencia con tolerancia o una coincidencia estricta</translation>
    </message>
    <message>
        <source>Contains</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>Exact match</source>
        <translation>Coincidencia exacta</translation>
    </message>
    <message>
        <source>No more than 1 char</source>
        <translation>No más de 1 carácter</translation>
    </message>
    <message>
        <source>No more than 2 char</source>
        <translation>No más de 2 caracteres</translation>
    </message>
    <message>
        <source>No more than 3 char</source>
        <translation>No más de 3 caracteres</translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>Tolerancia:</translation>
    </message>
    <message>
        <source>Shape:</source>
        <translation>Forma:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>Event:</source>
        <translation>Evento:</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Origen:</translation>
    </message>
    <message>
        <source>Temperature abnormal</source>
        <translation>Temperatura anormal</translation>
    </message>
    <message>
        <source>No mask</source>
        <translation>Sin mascarilla</translation>
    </message>
    <message>
        <source>Temperature abnormal or no mask</source>
        <translation>Temperatura anormal o sin mascarilla</translation>
    </message>
    <message>
        <source>Face:</source>
        <translation>Rostro:</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Categoría:</translation>
    </message>
    <message>
        <source>Contains:</source>
        <translation>Contiene:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtro:</translation>
    </message>
    <message>
        <source>All person</source>
        <translation>Todas las personas</translation>
    </message>
    <message>
        <source>Person known</source>
        <translation>Personas conocidas</translation>
    </message>
    <message>
        <source>Person unknown</source>
        <translation>Personas desconocidas</translation>
    </message>
    <message>
        <source>Person type:</source>
        <translation>Tipo de persona:</translation>
    </message>
    <message>
        <source>Person:</source>
        <translation>Persona:</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Buscando...</translation>
    </message>
    <message>
        <source>Cancel search</source>
        <translation>Cancelar la búsqueda</translation>
    </message>
    <message>
        <source>Play the event</source>
        <translation>Reproducir el evento</translation>
    </message>
    <message>
        <source>Pause the playing event</source>
        <translation>Pausar la reproducción del evento</translation>
    </message>
    <message>
        <source>Show event filter</source>
        <translation>Mostrar el filtro de eventos</translation>
    </message>
    <message>
        <source>Show event provider</source>
        <translation>Mostrar el origen de los eventos</translation>
    </message>
    <message>
        <source>Details view mode</source>
        <translation>Vista detallada</translation>
    </message>
    <message>
        <source>Overview mode</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Table view</source>
        <translation>Vista de tabla</translation>
    </message>
    <message>
        <source>Export the event list</source>
        <translation>Exportar la lista de eventos</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n segundo</numerusform>
            <numerusform>%n segundos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events</source>
        <translation>
            <numerusform>%n evento</numerusform>
            <numerusform>%n eventos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Area set with %n block(s)</source>
        <translation>
            <numerusform>Zona definida con %n bloque</numerusform>
            <numerusform>Zona definida con %n bloques</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QSearchPanelViewController</name>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Archivo guardado</translation>
    </message>
    <message>
        <source>The file has been saved with success.</source>
        <translation>El archivo se ha guardado correctamente.</translation>
    </message>
    <message>
        <source>Error during file saving.</source>
        <translation>Error al guardar el archivo.</translation>
    </message>
    <message>
        <source>File for saving the current search</source>
        <translation>Archivo para guardar la búsqueda actual</translation>
    </message>
    <message>
        <source>Save event list</source>
        <translation>Guardar la lista de eventos</translation>
    </message>
    <message>
        <source>%0 already exists.
Do you want to replace it?</source>
        <translation>%0 ya existe.
¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%d/%m/%Y %H:%M:%S</translation>
    </message>
    <message>
        <source>Stream:</source>
        <translation>Flujo:</translation>
    </message>
    <message>
        <source>Streams:
</source>
        <translation>Flujos:
</translation>
    </message>
    <message>
        <source>Datetime: %0
</source>
        <translation>Fecha y hora: %0
</translation>
    </message>
    <message>
        <source>Total:
</source>
        <translation>Total:
</translation>
    </message>
    <message numerus="yes">
        <source>	EUR  %0  (%1 product(s))
</source>
        <translation>
            <numerusform>	EUR  %0  (%1 producto)
</numerusform>
            <numerusform>	EUR  %0  (%1 productos)
</numerusform>
        </translation>
    </message>
    <message>
        <source>Payment:
</source>
        <translation>Pago:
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
        <translation>Vendedor: %0 (n.º %1)
</translation>
    </message>
    <message>
        <source>Customer: %0 (#%1)
</source>
        <translation>Cliente: %0 (n.º %1)
</translation>
    </message>
    <message>
        <source>Former seller: %0 (#%1)
</source>
        <translation>Vendedor anterior: %0 (n.º %1)
</translation>
    </message>
    <message>
        <source>New seller: %0 (#%1)
</source>
        <translation>Nuevo vendedor: %0 (n.º %1)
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
        <translation>Fondo de caja declarado: %0 EUR
</translation>
    </message>
    <message>
        <source>Amount remaining due:
</source>
        <translation>Importe pendiente:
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
        <translation>-- Todos --</translation>
    </message>
    <message>
        <source> -- All -- </source>
        <translation> -- Todos -- </translation>
    </message>
    <message>
        <source>(Ignore)</source>
        <translation>(Ignorar)</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
</context>
<context>
    <name>QSelectMapDialog</name>
    <message>
        <source>Map Mode : </source>
        <translation>Modo de mapa: </translation>
    </message>
    <message>
        <source>Map image</source>
        <translation>Imagen de mapa</translation>
    </message>
    <message>
        <source>Open Street Map</source>
        <translation>OpenStreetMap</translation>
    </message>
    <message>
        <source>Select an image</source>
        <translation>Seleccionar una imagen</translation>
    </message>
    <message>
        <source>Search by address : </source>
        <translation>Búsqueda por dirección: </translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Map background : </source>
        <translation>Fondo del mapa: </translation>
    </message>
    <message>
        <source>Satellite</source>
        <translation>Satélite</translation>
    </message>
    <message>
        <source>Search by address is not
available on this version</source>
        <translation>La búsqueda por dirección no está
disponible en esta versión</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
</context>
<context>
    <name>QServersCreateExportView</name>
    <message>
        <source>Create an export:</source>
        <translation>Crear una exportación:</translation>
    </message>
    <message>
        <source>MM/dd/yyyy</source>
        <translation>dd/MM/yyyy</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation>Hora de inicio:</translation>
    </message>
    <message>
        <source>End time:</source>
        <translation>Hora de fin:</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>Used space : %0</source>
        <translation>Espacio utilizado: %0</translation>
    </message>
</context>
<context>
    <name>QServersEventsLogView</name>
    <message>
        <source>Event type: </source>
        <translation>Tipo de evento: </translation>
    </message>
    <message>
        <source>User: </source>
        <translation>Usuario: </translation>
    </message>
    <message>
        <source>MM/dd/yyyy</source>
        <translation>dd/MM/yyyy</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>From: </source>
        <translation>Desde: </translation>
    </message>
    <message>
        <source>to: </source>
        <translation>hasta: </translation>
    </message>
    <message>
        <source>Page %0</source>
        <translation>Página %0</translation>
    </message>
</context>
<context>
    <name>QServersView</name>
    <message>
        <source>Servers management</source>
        <translation>Gestión de servidores</translation>
    </message>
    <message>
        <source>Available exports on server:</source>
        <translation>Exportaciones disponibles en el servidor:</translation>
    </message>
    <message>
        <source>Server Export</source>
        <translation>Exportación del servidor</translation>
    </message>
    <message>
        <source>Create Export</source>
        <translation>Crear exportación</translation>
    </message>
    <message>
        <source>Retrieved exports on computer:</source>
        <translation>Exportaciones descargadas en el equipo:</translation>
    </message>
    <message>
        <source>Exports</source>
        <translation>Exportaciones</translation>
    </message>
    <message>
        <source>Events log</source>
        <translation>Registro de eventos</translation>
    </message>
    <message>
        <source>Servers list:</source>
        <translation>Lista de servidores:</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtro:</translation>
    </message>
</context>
<context>
    <name>QServersViewController</name>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Flujo</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Fecha de inicio</translation>
    </message>
    <message>
        <source>End date</source>
        <translation>Fecha de fin</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Period start</source>
        <translation>Inicio del periodo</translation>
    </message>
    <message>
        <source>Period end</source>
        <translation>Fin del periodo</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Comentarios</translation>
    </message>
    <message>
        <source> -- All --</source>
        <translation> -- Todos --</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>No se encuentra el elemento actual.</translation>
    </message>
    <message>
        <source>Retrieving server infos...</source>
        <translation>Obteniendo la información del servidor...</translation>
    </message>
    <message>
        <source>Cannot import exports for device.</source>
        <translation>No se pueden importar las exportaciones del dispositivo.</translation>
    </message>
    <message>
        <source>Cannot import recording data for streams.</source>
        <translation>No se pueden importar los datos de grabación de los flujos.</translation>
    </message>
    <message>
        <source>%0/%1</source>
        <translation>%0/%1</translation>
    </message>
    <message>
        <source>Cannot import events log for device.</source>
        <translation>No se puede importar el registro de eventos del dispositivo.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Please select a valid item.</source>
        <translation>Seleccione un elemento válido.</translation>
    </message>
    <message>
        <source>The required file does not exist.</source>
        <translation>El archivo solicitado no existe.</translation>
    </message>
    <message>
        <source>The required file no longer exists.</source>
        <translation>El archivo solicitado ya no existe.</translation>
    </message>
    <message>
        <source>Secured file</source>
        <translation>Archivo protegido</translation>
    </message>
    <message>
        <source>Please enter the security password:</source>
        <translation>Introduzca la contraseña de seguridad:</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Contraseña no válida</translation>
    </message>
    <message>
        <source>The directory is not valid.</source>
        <translation>La carpeta no es válida.</translation>
    </message>
    <message>
        <source>The required directory no longer exists.</source>
        <translation>La carpeta solicitada ya no existe.</translation>
    </message>
    <message>
        <source>The required directory cannot be open.</source>
        <translation>No se puede abrir la carpeta solicitada.</translation>
    </message>
    <message>
        <source>Rename export...</source>
        <translation>Cambiar el nombre de la exportación...</translation>
    </message>
    <message>
        <source>Rename export</source>
        <translation>Cambiar el nombre de la exportación</translation>
    </message>
    <message>
        <source>Please enter the new name:</source>
        <translation>Introduzca el nuevo nombre:</translation>
    </message>
    <message>
        <source>Cannot rename exports for device.</source>
        <translation>No se puede cambiar el nombre de las exportaciones del dispositivo.</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these exports file? (This cannot be undone)</source>
        <translation>¿Está seguro de que desea eliminar estos archivos de exportación? (Esta operación no se puede deshacer)</translation>
    </message>
    <message>
        <source>Cannot delete export file.</source>
        <translation>No se puede eliminar el archivo de exportación.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>No se puede abrir la base de datos.</translation>
    </message>
    <message>
        <source>Cannot delete export from database.</source>
        <translation>No se puede eliminar la exportación de la base de datos.</translation>
    </message>
    <message>
        <source>Creating exports package...</source>
        <translation>Creando el paquete de exportaciones...</translation>
    </message>
    <message>
        <source>Unable to copy application.</source>
        <translation>No se puede copiar la aplicación.</translation>
    </message>
    <message>
        <source>Unable to create package directory.</source>
        <translation>No se puede crear la carpeta del paquete.</translation>
    </message>
    <message>
        <source>Unable to create application directory.</source>
        <translation>No se puede crear la carpeta de la aplicación.</translation>
    </message>
    <message>
        <source>Unable to create data directory.</source>
        <translation>No se puede crear la carpeta de datos.</translation>
    </message>
    <message>
        <source>Unable to create shortcut.</source>
        <translation>No se puede crear el acceso directo.</translation>
    </message>
    <message>
        <source>Cannot copy export file.</source>
        <translation>No se puede copiar el archivo de exportación.</translation>
    </message>
    <message>
        <source>Package created</source>
        <translation>Paquete creado</translation>
    </message>
    <message>
        <source>The exports package have been well created.</source>
        <translation>El paquete de exportaciones se ha creado correctamente.</translation>
    </message>
    <message>
        <source>The configuration could not be saved on the user session server.</source>
        <translation>No se ha podido guardar la configuración en el servidor de sesiones de usuario.</translation>
    </message>
    <message>
        <source>Creating exports on the server...</source>
        <translation>Creando las exportaciones en el servidor...</translation>
    </message>
    <message>
        <source>No valid stream selected.</source>
        <translation>Ningún flujo válido seleccionado.</translation>
    </message>
    <message>
        <source>Cannot create export for this time range.</source>
        <translation>No se puede crear una exportación para este intervalo de tiempo.</translation>
    </message>
    <message>
        <source>Confirmation required</source>
        <translation>Confirmación necesaria</translation>
    </message>
    <message>
        <source>You will start a long export, it stops after filling the available space if it is not sufficient. Do you want to continue anyway?</source>
        <translation>Va a iniciar una exportación larga; se detendrá al llenarse el espacio disponible si no es suficiente. ¿Desea continuar de todos modos?</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Cannot add export in database.</source>
        <translation>No se puede añadir la exportación a la base de datos.</translation>
    </message>
    <message>
        <source>Cannot rename export for device.</source>
        <translation>No se puede cambiar el nombre de la exportación del dispositivo.</translation>
    </message>
    <message>
        <source>Cannot rename local export for device.</source>
        <translation>No se puede cambiar el nombre de la exportación local del dispositivo.</translation>
    </message>
    <message>
        <source>Deleting exports...</source>
        <translation>Eliminando las exportaciones...</translation>
    </message>
    <message>
        <source>No valid export selected.</source>
        <translation>Ninguna exportación válida seleccionada.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these remote exports? (This cannot be undone)</source>
        <translation>¿Está seguro de que desea eliminar estas exportaciones remotas? (Esta operación no se puede deshacer)</translation>
    </message>
    <message>
        <source>Cannot delete exports for device.</source>
        <translation>No se pueden eliminar las exportaciones del dispositivo.</translation>
    </message>
</context>
<context>
    <name>QSignatureIcon</name>
    <message>
        <source>The file authenticity has not been verified.</source>
        <translation>No se ha verificado la autenticidad del archivo.</translation>
    </message>
    <message>
        <source>The file authenticity has been verified and validated.</source>
        <translation>La autenticidad del archivo se ha verificado y validado.</translation>
    </message>
    <message>
        <source>The file authenticity has not been validated.</source>
        <translation>No se ha validado la autenticidad del archivo.</translation>
    </message>
</context>
<context>
    <name>QStreamCtrlActionsView</name>
    <message>
        <source>PTZ
Control</source>
        <translation>Control
PTZ</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Actualizando...</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Presets:</source>
        <translation>Preajustes:</translation>
    </message>
    <message>
        <source>Guard tour:</source>
        <translation>Ronda:</translation>
    </message>
    <message>
        <source>Use Control key to control PTZ with mouse</source>
        <translation>Utilice la tecla Ctrl para controlar la PTZ con el ratón</translation>
    </message>
    <message>
        <source>Digital
Zoom</source>
        <translation>Zoom
digital</translation>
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
        <translation>El nombre del preajuste no puede estar vacío.</translation>
    </message>
    <message>
        <source>Preset name cannot contains space or characters ,=;.</source>
        <translation>El nombre del preajuste no puede contener espacios ni los caracteres ,=;.</translation>
    </message>
    <message>
        <source>Preset name is too long.</source>
        <translation>El nombre del preajuste es demasiado largo.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Preset name cannot be deleted.</source>
        <translation>No se puede eliminar el preajuste.</translation>
    </message>
    <message>
        <source>The PTZ informations cannot be updated.</source>
        <translation>No se puede actualizar la información PTZ.</translation>
    </message>
    <message>
        <source>Guard tour cannot be started.</source>
        <translation>No se puede iniciar la ronda.</translation>
    </message>
    <message>
        <source>Guard tour cannot be stopped.</source>
        <translation>No se puede detener la ronda.</translation>
    </message>
</context>
<context>
    <name>QStreamCtrlImageCtrlBar</name>
    <message>
        <source>Video transformations</source>
        <translation>Transformaciones de vídeo</translation>
    </message>
    <message>
        <source>Video transformation</source>
        <translation>Transformación de vídeo</translation>
    </message>
    <message>
        <source>Extraction</source>
        <translation>Extracción</translation>
    </message>
    <message>
        <source>Extract image</source>
        <translation>Tomar una instantánea</translation>
    </message>
    <message>
        <source>Export video</source>
        <translation>Exportar el vídeo</translation>
    </message>
    <message>
        <source>Motion search</source>
        <translation>Búsqueda de movimiento</translation>
    </message>
    <message>
        <source>Click to select motion search type</source>
        <translation>Haga clic para elegir el tipo de búsqueda de movimiento</translation>
    </message>
    <message>
        <source>Search mode</source>
        <translation>Modo de búsqueda</translation>
    </message>
    <message>
        <source>Next event</source>
        <translation>Evento siguiente</translation>
    </message>
    <message>
        <source>Previous event</source>
        <translation>Evento anterior</translation>
    </message>
    <message>
        <source>New book mark</source>
        <translation>Nuevo marcador</translation>
    </message>
    <message>
        <source>Exclude from time bar</source>
        <translation>Excluir de la barra de tiempo</translation>
    </message>
    <message>
        <source>Manual search</source>
        <translation>Búsqueda manual</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Adelante</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Calidad de imagen</translation>
    </message>
    <message>
        <source>Auto quality</source>
        <translation>Calidad automática</translation>
    </message>
    <message>
        <source>Highest quality</source>
        <translation>Calidad máxima</translation>
    </message>
    <message>
        <source>Lowest quality</source>
        <translation>Calidad mínima</translation>
    </message>
    <message>
        <source>Video extraction</source>
        <translation>Extracción de vídeo</translation>
    </message>
    <message>
        <source> From </source>
        <translation> Desde </translation>
    </message>
    <message>
        <source>Save export</source>
        <translation>Guardar la exportación</translation>
    </message>
    <message>
        <source>Cancel export</source>
        <translation>Cancelar la exportación</translation>
    </message>
    <message>
        <source> To </source>
        <translation> hasta </translation>
    </message>
</context>
<context>
    <name>QStreamCtrlMediaView</name>
    <message>
        <source>Door control</source>
        <translation>Control de puerta</translation>
    </message>
    <message>
        <source>Output port control</source>
        <translation>Control del puerto de salida</translation>
    </message>
    <message>
        <source>Speaker control</source>
        <translation>Control del altavoz</translation>
    </message>
    <message>
        <source>Program control</source>
        <translation>Control del programa</translation>
    </message>
</context>
<context>
    <name>QStreamCtrlMediaViewController</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Cannot access this door.</source>
        <translation>No se puede acceder a esta puerta.</translation>
    </message>
    <message>
        <source>Cannot lock this door.</source>
        <translation>No se puede bloquear esta puerta.</translation>
    </message>
    <message>
        <source>Cannot unlock this door.</source>
        <translation>No se puede desbloquear esta puerta.</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Bloqueada</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>Desbloqueada</translation>
    </message>
    <message>
        <source>Accessible</source>
        <translation>Accesible</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Inhabilitada</translation>
    </message>
    <message>
        <source>Locked down</source>
        <translation>Bloqueada por seguridad</translation>
    </message>
    <message>
        <source>Locked open</source>
        <translation>Mantenida abierta</translation>
    </message>
    <message>
        <source>double-locked</source>
        <translation>doble bloqueo</translation>
    </message>
    <message>
        <source>Unknown state</source>
        <translation>Estado desconocido</translation>
    </message>
    <message>
        <source>Unable to activate the output port.</source>
        <translation>No se puede activar el puerto de salida.</translation>
    </message>
    <message>
        <source>Unable to deactivate the output port.</source>
        <translation>No se puede desactivar el puerto de salida.</translation>
    </message>
    <message>
        <source>You can use speakers only in live mode.</source>
        <translation>Los altavoces solo están disponibles en directo.</translation>
    </message>
    <message>
        <source>Failed to enable communication.</source>
        <translation>No se ha podido activar la comunicación.</translation>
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
        <translation>Retroceder</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Imagen anterior</translation>
    </message>
    <message>
        <source>Play the stream(s)</source>
        <translation>Reproducir los flujos</translation>
    </message>
    <message>
        <source>Stop the playing stream(s)</source>
        <translation>Detener la reproducción</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Imagen siguiente</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>Avanzar</translation>
    </message>
    <message>
        <source>Enable volume</source>
        <translation>Activar el sonido</translation>
    </message>
    <message>
        <source>dddd MMMM d yyyy</source>
        <translation>dddd d &apos;de&apos; MMMM &apos;de&apos; yyyy</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Ir</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>En directo</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Grabaciones</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Pause the playing stream(s)</source>
        <translation>Pausar la reproducción</translation>
    </message>
    <message>
        <source>Disable volume</source>
        <translation>Silenciar</translation>
    </message>
</context>
<context>
    <name>QStreamCtrlViewController</name>
    <message>
        <source>%m/%d/%Y %Hh%Mm%Ss</source>
        <translation>%d/%m/%Y %Hh%Mm%Ss</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>File play</source>
        <translation>Reproducción de archivo</translation>
    </message>
    <message>
        <source>Live play</source>
        <translation>Reproducción en directo</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Reproducción grabada</translation>
    </message>
    <message>
        <source>Backward replay</source>
        <translation>Reproducción grabada hacia atrás</translation>
    </message>
    <message>
        <source> (%0x)</source>
        <translation> (%0x)</translation>
    </message>
    <message>
        <source>Error when saving the current image</source>
        <translation>Error al guardar la imagen actual</translation>
    </message>
    <message>
        <source>Image capture</source>
        <translation>Instantánea</translation>
    </message>
    <message>
        <source>No stream currently playing</source>
        <translation>Ningún flujo en reproducción</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Please select a valid stream</source>
        <translation>Seleccione un flujo válido</translation>
    </message>
    <message>
        <source>An error occurs</source>
        <translation>Se ha producido un error</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Operación correcta</translation>
    </message>
    <message>
        <source>This bookmark was successfully registered.</source>
        <translation>El marcador se ha registrado correctamente.</translation>
    </message>
    <message>
        <source>New category</source>
        <translation>Nueva categoría</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Field name is empty</source>
        <translation>El nombre está vacío</translation>
    </message>
    <message>
        <source>This category was successfully created.</source>
        <translation>La categoría se ha creado correctamente.</translation>
    </message>
    <message>
        <source>This category was successfully deleted.</source>
        <translation>La categoría se ha eliminado correctamente.</translation>
    </message>
    <message>
        <source>Updating device informations...</source>
        <translation>Actualizando la información del dispositivo...</translation>
    </message>
    <message>
        <source>Downloading data...</source>
        <translation>Descargando los datos...</translation>
    </message>
    <message>
        <source>Computing data...</source>
        <translation>Calculando los datos...</translation>
    </message>
    <message>
        <source>Information dialog</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>All exports have been created.</source>
        <translation>Se han creado todas las exportaciones.</translation>
    </message>
    <message>
        <source>Please select a valid date range.</source>
        <translation>Seleccione un intervalo de fechas válido.</translation>
    </message>
    <message>
        <source>Select the streams you want to export:</source>
        <translation>Seleccione los flujos que desea exportar:</translation>
    </message>
    <message>
        <source>The list of stream is empty.</source>
        <translation>La lista de flujos está vacía.</translation>
    </message>
    <message>
        <source>Confirmation required</source>
        <translation>Confirmación necesaria</translation>
    </message>
    <message>
        <source>You will start a long export, it stops after filling the available space if it is not sufficient. Do you want to continue anyway?</source>
        <translation>Va a iniciar una exportación larga; se detendrá al llenarse el espacio disponible si no es suficiente. ¿Desea continuar de todos modos?</translation>
    </message>
    <message>
        <source>Export encryption is not supported by all selected streams.</source>
        <translation>No todos los flujos seleccionados admiten el cifrado de exportaciones.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Creating exports on the server(s)...</source>
        <translation>Creando las exportaciones en el/los servidor(es)...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Cannot create an export on the server.</source>
        <translation>No se puede crear una exportación en el servidor.</translation>
    </message>
    <message>
        <source>Do you want to overwrite the existing file?</source>
        <translation>¿Desea sobrescribir el archivo existente?</translation>
    </message>
    <message>
        <source>File already exists</source>
        <translation>El archivo ya existe</translation>
    </message>
    <message>
        <source>%1: saved at %2x%3, the size shown in its cell; the camera&apos;s configured stream is larger.</source>
        <translation>%1: imagen guardada en %2x%3, el tamaño que muestra su celda; el flujo configurado de la cámara es mayor.</translation>
    </message>
    <message>
        <source>%1: saved at %2x%3, the size shown in its cell; the camera&apos;s configured stream is %4x%5.</source>
        <translation>%1: imagen guardada en %2x%3, el tamaño que muestra su celda; el flujo configurado de la cámara es de %4x%5.</translation>
    </message>
    <message>
        <source>%1: the configured stream sent no key picture in time; only the picture shown was saved.</source>
        <translation>%1: el flujo configurado no envió ninguna imagen clave a tiempo; solo se guardó la imagen mostrada.</translation>
    </message>
    <message>
        <source>%1: the configured stream&apos;s next key picture saved at %2x%3 as %4.</source>
        <translation>%1: próxima imagen clave del flujo configurado guardada en %2x%3 como %4.</translation>
    </message>
    <message>
        <source>Also save the configured stream&apos;s next key picture as a second file?</source>
        <translation>¿Desea guardar también la próxima imagen clave del flujo configurado como un segundo archivo?</translation>
    </message>
    <message numerus="yes">
        <source>%n image(s) saved.</source>
        <translation>
            <numerusform>Se ha guardado %n imagen.</numerusform>
            <numerusform>Se han guardado %n imágenes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QStreamLicensePlateView</name>
    <message>
        <source>Use left or right click to add or remove areas from the search</source>
        <translation>Utilice el clic izquierdo o derecho para añadir o quitar zonas de la búsqueda</translation>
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
        <translation>No se pueden decodificar las imágenes</translation>
    </message>
    <message>
        <source>Pictures do not decode: last picture shown</source>
        <translation>No se pueden decodificar las imágenes: se muestra la última</translation>
    </message>
    <message>
        <source>ddd dd MMM yyyy hh:mm:ss</source>
        <translation>ddd d MMM yyyy HH:mm:ss</translation>
    </message>
    <message>
        <source>The stream&apos;s data arrives but its pictures cannot be decoded: the cell keeps its last picture, if it has one, while the stream is tried again.</source>
        <translation>Los datos del flujo llegan, pero sus imágenes no se pueden decodificar: la celda conserva su última imagen, si la tiene, mientras se vuelve a iniciar el flujo.</translation>
    </message>
    <message>
        <source>The camera does not answer: the cell keeps its last picture, if it has one, until the camera sends pictures again or the connection fails.</source>
        <translation>La cámara no responde: la celda conserva su última imagen, si la tiene, hasta que la cámara vuelva a enviar imágenes o la conexión falle.</translation>
    </message>
    <message>
        <source>Camera not answering: last picture shown</source>
        <translation>La cámara no responde: se muestra la última imagen</translation>
    </message>
    <message>
        <source>Camera not answering</source>
        <translation>La cámara no responde</translation>
    </message>
    <message>
        <source>The camera&apos;s pictures can be shown only from its next key picture, which some cameras send only every few seconds: until it comes, the cell keeps its last picture, if it has one.</source>
        <translation>Las imágenes de la cámara solo se pueden mostrar a partir de su próxima imagen clave, que algunas cámaras envían solo cada pocos segundos: hasta que llegue, la celda conserva su última imagen, si la tiene.</translation>
    </message>
    <message>
        <source>Waiting for the camera&apos;s key picture</source>
        <translation>Esperando la imagen clave de la cámara</translation>
    </message>
    <message>
        <source>The device does not list the profile &quot;%1&quot; yet: until &quot;Update device informations&quot; has run for it, the stream uses the device&apos;s default profile.</source>
        <translation>El dispositivo aún no conoce el perfil «%1»: hasta que se ejecute «Actualizar la información del dispositivo» para él, el flujo usa el perfil predeterminado del dispositivo.</translation>
    </message>
    <message>
        <source>Default profile until the device is updated</source>
        <translation>Perfil predeterminado hasta actualizar el dispositivo</translation>
    </message>
    <message>
        <source>The device does not offer the profile &quot;%1&quot;: the stream uses the device&apos;s default profile. Choose another profile in the stream&apos;s configuration.</source>
        <translation>El dispositivo no ofrece el perfil «%1»: el flujo usa el perfil predeterminado del dispositivo. Elija otro perfil en la configuración del flujo.</translation>
    </message>
    <message>
        <source>Default profile: stored profile not offered</source>
        <translation>Perfil predeterminado: perfil guardado no ofrecido</translation>
    </message>
</context>
<context>
    <name>QStreamViewController</name>
    <message>
        <source>Not in live mode</source>
        <translation>No está en directo</translation>
    </message>
    <message>
        <source>You have to use PTZ capacity in live mode !</source>
        <translation>¡Debe utilizar la función PTZ en directo!</translation>
    </message>
    <message>
        <source>You can use PTZ control only in live mode.</source>
        <translation>El control PTZ solo está disponible en directo.</translation>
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
        <translation>Actualización de dispositivos</translation>
    </message>
    <message>
        <source>Update options</source>
        <translation>Opciones de actualización</translation>
    </message>
    <message>
        <source>Update device informations</source>
        <translation>Actualizar la información de los dispositivos</translation>
    </message>
    <message>
        <source>Update images references</source>
        <translation>Actualizar las imágenes de referencia</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Main : </source>
        <translation>Global: </translation>
    </message>
    <message>
        <source>Operation : </source>
        <translation>Operación: </translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>QUserLoginDialog</name>
    <message>
        <source>Connection</source>
        <translation>Conexión</translation>
    </message>
    <message>
        <source>Guest session</source>
        <translation>Sesión de invitado</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Login window</source>
        <translation>Ventana de inicio de sesión</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Session loading...</source>
        <translation>Cargando la sesión...</translation>
    </message>
    <message>
        <source>Hello, please enter your credentials for accessing to viewer client.</source>
        <translation>Hola, introduzca sus credenciales para acceder al programa cliente.</translation>
    </message>
    <message>
        <source>Advanced Options</source>
        <translation>Opciones avanzadas</translation>
    </message>
    <message>
        <source>Server protocol:</source>
        <translation>Protocolo del servidor:</translation>
    </message>
    <message>
        <source>Server host:</source>
        <translation>Host del servidor:</translation>
    </message>
    <message>
        <source>Server port:</source>
        <translation>Puerto del servidor:</translation>
    </message>
</context>
<context>
    <name>QUserLoginDialogController</name>
    <message>
        <source>Cannot open the user session.</source>
        <translation>No se puede abrir la sesión de usuario.</translation>
    </message>
    <message>
        <source>You have to enter valid username and password.</source>
        <translation>Debe introducir un nombre de usuario y una contraseña válidos.</translation>
    </message>
    <message>
        <source>You have to enter valid server address and port.</source>
        <translation>Debe introducir una dirección y un puerto de servidor válidos.</translation>
    </message>
    <message>
        <source>You have to enter valid connection informations.</source>
        <translation>Debe introducir unos datos de conexión válidos.</translation>
    </message>
</context>
<context>
    <name>QUserSessionStatusDialog</name>
    <message>
        <source>User session status</source>
        <translation>Estado de la sesión de usuario</translation>
    </message>
    <message>
        <source>You are currently connected as %0</source>
        <translation>Actualmente está conectado como %0</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anónimo</translation>
    </message>
    <message>
        <source>Last save at: %0</source>
        <translation>Último guardado: %0</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
</context>
<context>
    <name>QWindowMain</name>
    <message>
        <source>Identifier call</source>
        <translation>Llamada por identificador</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>Multi screen</source>
        <translation>Grupo de ventanas</translation>
    </message>
    <message>
        <source>00000 events from 00/00/0000 00:00:00 to 00/00/0000 00:00:00</source>
        <translation>00000 eventos del 00/00/0000 00:00:00 al 00/00/0000 00:00:00</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Connected as %0</source>
        <translation>Conectado como %0</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <source>Currently disconnected</source>
        <translation>Actualmente desconectado</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Monitor %0</source>
        <translation>Monitor %0</translation>
    </message>
</context>
<context>
    <name>QWindowMainController</name>
    <message>
        <source>Logout</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>Remove all exports downloaded during session ?</source>
        <translation>¿Eliminar todas las exportaciones descargadas durante la sesión?</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>Salir de la aplicación</translation>
    </message>
    <message>
        <source>Are you sure you want to quit the application?</source>
        <translation>¿Está seguro de que desea salir de la aplicación?</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Guardando la configuración...</translation>
    </message>
    <message>
        <source>The configuration could not be saved on the user session server.</source>
        <translation>No se ha podido guardar la configuración en el servidor de sesiones de usuario.</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <source>You have been disconnected from user session server.
You will be disconnected, but some parameters modified during this session may not have been saved. </source>
        <translation>Se ha desconectado del servidor de sesiones de usuario.
Se cerrará la sesión, pero es posible que algunos parámetros modificados durante esta sesión no se hayan guardado. </translation>
    </message>
    <message>
        <source>Aborting session</source>
        <translation>Cancelación de la sesión</translation>
    </message>
    <message numerus="yes">
        <source>The session will be automatically aborted in %n seconds.</source>
        <translation>
            <numerusform>La sesión se cancelará automáticamente en %n segundo.</numerusform>
            <numerusform>La sesión se cancelará automáticamente en %n segundos.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordingEventSearchWorker</name>
    <message>
        <source>The date range must be valid.</source>
        <translation>El intervalo de fechas debe ser válido.</translation>
    </message>
    <message>
        <source>Area search must be done over only one stream.</source>
        <translation>La búsqueda por zona debe realizarse en un único flujo.</translation>
    </message>
</context>
<context>
    <name>TaskThread</name>
    <message>
        <source>End of video compression for %0</source>
        <translation>Fin de la compresión de vídeo de %0</translation>
    </message>
    <message numerus="yes">
        <source>Starting video compression for %0 (%n files)</source>
        <translation>
            <numerusform>Iniciando la compresión de vídeo de %0 (%n archivo)</numerusform>
            <numerusform>Iniciando la compresión de vídeo de %0 (%n archivos)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TestFTPWorker</name>
    <message>
        <source>Error during FTP connection.</source>
        <translation>Error durante la conexión FTP.</translation>
    </message>
</context>
<context>
    <name>TestServiceConnectionWorker</name>
    <message>
        <source>Unable to connect to service (Return code: %0)</source>
        <translation>No se puede conectar con el servicio (código de retorno: %0)</translation>
    </message>
</context>
<context>
    <name>TestUrlConnectionWorker</name>
    <message>
        <source>The URL is empty</source>
        <translation>La URL está vacía</translation>
    </message>
    <message>
        <source>The URL is not valid (%0)</source>
        <translation>La URL no es válida (%0)</translation>
    </message>
    <message>
        <source>Unable to connect to device for this protocol</source>
        <translation>No se puede conectar con el dispositivo mediante este protocolo</translation>
    </message>
    <message>
        <source>Unable to connect to device (result: %0)</source>
        <translation>No se puede conectar con el dispositivo (resultado: %0)</translation>
    </message>
    <message>
        <source>Unable to connect to device: 
%0</source>
        <translation>No se puede conectar con el dispositivo: 
%0</translation>
    </message>
    <message>
        <source>no answer before the time-out</source>
        <translation>sin respuesta antes de agotarse el tiempo de espera</translation>
    </message>
    <message>
        <source>Address tried: %0, port %1</source>
        <translation>Dirección probada: %0, puerto %1</translation>
    </message>
    <message>
        <source>Reason: %0</source>
        <translation>Motivo: %0</translation>
    </message>
</context>
<context>
    <name>TsHelper</name>
    <message>
        <source>Error dialog</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>No
Overview</source>
        <translation>Sin
vista previa</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Error inesperado</translation>
    </message>
    <message>
        <source>Unable to connect to the stream</source>
        <translation>No se puede conectar con el flujo</translation>
    </message>
    <message>
        <source>Host is unreachable (timeout)</source>
        <translation>Host inaccesible (tiempo de espera agotado)</translation>
    </message>
    <message>
        <source>Unauthorized access</source>
        <translation>Acceso no autorizado</translation>
    </message>
    <message>
        <source>Forbidden access</source>
        <translation>Acceso prohibido</translation>
    </message>
    <message>
        <source>Stream not found</source>
        <translation>Flujo no encontrado</translation>
    </message>
    <message>
        <source>Unable to demux data</source>
        <translation>No se pueden demultiplexar los datos</translation>
    </message>
    <message>
        <source>Mal-formed data</source>
        <translation>Datos mal formados</translation>
    </message>
    <message>
        <source>Unable to decode the stream</source>
        <translation>No se puede decodificar el flujo</translation>
    </message>
    <message>
        <source>No codec found</source>
        <translation>No se ha encontrado ningún códec</translation>
    </message>
    <message>
        <source>Error for decoding the stream</source>
        <translation>Error al decodificar el flujo</translation>
    </message>
    <message>
        <source>Search mode</source>
        <translation>Modo de búsqueda</translation>
    </message>
    <message>
        <source>Search by area</source>
        <translation>Búsqueda por zona</translation>
    </message>
    <message>
        <source>Doubt removal</source>
        <translation>Verificación de alarma</translation>
    </message>
    <message>
        <source>Cash register event</source>
        <translation>Evento de caja registradora</translation>
    </message>
    <message>
        <source>Plate reading</source>
        <translation>Lectura de matrículas</translation>
    </message>
    <message>
        <source>Externals events</source>
        <translation>Eventos externos</translation>
    </message>
    <message>
        <source>Shape search</source>
        <translation>Búsqueda por forma</translation>
    </message>
    <message>
        <source>Heat map</source>
        <translation>Mapa de calor</translation>
    </message>
    <message>
        <source>Book marks search</source>
        <translation>Búsqueda de marcadores</translation>
    </message>
    <message>
        <source>Motion detection</source>
        <translation>Detección de movimiento</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Intrusión</translation>
    </message>
    <message>
        <source>Raiding</source>
        <translation>Merodeo</translation>
    </message>
    <message>
        <source>Static object</source>
        <translation>Objeto estático</translation>
    </message>
    <message>
        <source>Line crossing</source>
        <translation>Cruce de línea</translation>
    </message>
    <message>
        <source>Area crossing</source>
        <translation>Cruce de zona</translation>
    </message>
    <message>
        <source>License plate</source>
        <translation>Matrícula</translation>
    </message>
    <message>
        <source>Port activating</source>
        <translation>Activación de puerto</translation>
    </message>
    <message>
        <source>Port deactivating</source>
        <translation>Desactivación de puerto</translation>
    </message>
    <message>
        <source>Port activating (virtual)</source>
        <translation>Activación de puerto (virtual)</translation>
    </message>
    <message>
        <source>Port deactivating (virtual)</source>
        <translation>Desactivación de puerto (virtual)</translation>
    </message>
    <message>
        <source>Video tampering</source>
        <translation>Sabotaje de vídeo</translation>
    </message>
    <message>
        <source>Global scene change</source>
        <translation>Cambio global de escena</translation>
    </message>
    <message>
        <source>Shock detection</source>
        <translation>Detección de golpes</translation>
    </message>
    <message>
        <source>PIR motion detection</source>
        <translation>Detección de movimiento PIR</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objeto</translation>
    </message>
    <message>
        <source>Book mark</source>
        <translation>Marcador</translation>
    </message>
    <message>
        <source>Defocus detection</source>
        <translation>Detección de desenfoque</translation>
    </message>
    <message>
        <source>Fog detection</source>
        <translation>Detección de niebla</translation>
    </message>
    <message>
        <source>Face detection</source>
        <translation>Detección de rostros</translation>
    </message>
    <message>
        <source>Audio detection</source>
        <translation>Detección de audio</translation>
    </message>
    <message>
        <source>People gathering</source>
        <translation>Aglomeración de personas</translation>
    </message>
    <message>
        <source>Parking detection</source>
        <translation>Detección de estacionamiento</translation>
    </message>
    <message>
        <source>Missing object detection</source>
        <translation>Detección de objeto desaparecido</translation>
    </message>
    <message>
        <source>Fire detection</source>
        <translation>Detección de incendio</translation>
    </message>
    <message>
        <source>Temperature alarm</source>
        <translation>Alarma de temperatura</translation>
    </message>
    <message>
        <source>Temperature pre-alarm</source>
        <translation>Prealarma de temperatura</translation>
    </message>
    <message>
        <source>Face recognition</source>
        <translation>Reconocimiento facial</translation>
    </message>
    <message>
        <source>Change of seller</source>
        <translation>Cambio de vendedor</translation>
    </message>
    <message>
        <source>Opening of cash drawer</source>
        <translation>Apertura del cajón portamonedas</translation>
    </message>
    <message>
        <source>New ticket</source>
        <translation>Nuevo tique</translation>
    </message>
    <message>
        <source>Cancellation of a line</source>
        <translation>Anulación de una línea</translation>
    </message>
    <message>
        <source>Movement of cash drawer</source>
        <translation>Movimiento del cajón portamonedas</translation>
    </message>
    <message>
        <source>Correction of payment</source>
        <translation>Corrección de pago</translation>
    </message>
    <message>
        <source>Cashdrawer closure</source>
        <translation>Cierre de caja</translation>
    </message>
    <message>
        <source>Cancellation of a ticket</source>
        <translation>Anulación de un tique</translation>
    </message>
    <message>
        <source>Advance on account</source>
        <translation>Anticipo a cuenta</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambio</translation>
    </message>
    <message>
        <source>Opening</source>
        <translation>Apertura</translation>
    </message>
    <message>
        <source>Receipt</source>
        <translation>Tique</translation>
    </message>
    <message>
        <source>Cancellation (line)</source>
        <translation>Anulación (línea)</translation>
    </message>
    <message>
        <source>Cashdrawer movement</source>
        <translation>Movimiento de caja</translation>
    </message>
    <message>
        <source>Payment correction</source>
        <translation>Corrección de pago</translation>
    </message>
    <message>
        <source>Cancellation (ticket)</source>
        <translation>Anulación (tique)</translation>
    </message>
    <message>
        <source>Server start</source>
        <translation>Inicio del servidor</translation>
    </message>
    <message>
        <source>Server stop</source>
        <translation>Parada del servidor</translation>
    </message>
    <message>
        <source>Server stop (unexpected)</source>
        <translation>Parada del servidor (inesperada)</translation>
    </message>
    <message>
        <source>Live stream play</source>
        <translation>Reproducción de un flujo en directo</translation>
    </message>
    <message>
        <source>Pre-recorded stream play</source>
        <translation>Reproducción de un flujo grabado</translation>
    </message>
    <message>
        <source>Export creation</source>
        <translation>Creación de exportación</translation>
    </message>
    <message>
        <source>Export download</source>
        <translation>Descarga de exportación</translation>
    </message>
    <message>
        <source>Device connected</source>
        <translation>Dispositivo conectado</translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation>Dispositivo desconectado</translation>
    </message>
    <message>
        <source>Program triggering</source>
        <translation>Disparo de programa</translation>
    </message>
    <message>
        <source>Device creating</source>
        <translation>Creación de dispositivo</translation>
    </message>
    <message>
        <source>Device changing</source>
        <translation>Modificación de dispositivo</translation>
    </message>
    <message>
        <source>Device deleting</source>
        <translation>Eliminación de dispositivo</translation>
    </message>
    <message>
        <source>User creating</source>
        <translation>Creación de usuario</translation>
    </message>
    <message>
        <source>User changing</source>
        <translation>Modificación de usuario</translation>
    </message>
    <message>
        <source>User deleting</source>
        <translation>Eliminación de usuario</translation>
    </message>
    <message>
        <source>Program creating</source>
        <translation>Creación de programa</translation>
    </message>
    <message>
        <source>Program changing</source>
        <translation>Modificación de programa</translation>
    </message>
    <message>
        <source>Program deleting</source>
        <translation>Eliminación de programa</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Error de inicio de sesión</translation>
    </message>
    <message>
        <source>View mosaic</source>
        <translation>Ver un mosaico</translation>
    </message>
    <message>
        <source>View multiscreen</source>
        <translation>Ver un grupo de ventanas</translation>
    </message>
    <message>
        <source>View server</source>
        <translation>Ver un servidor</translation>
    </message>
    <message>
        <source>View stream</source>
        <translation>Ver un flujo</translation>
    </message>
    <message>
        <source>View map</source>
        <translation>Ver un mapa</translation>
    </message>
    <message>
        <source>View cycle</source>
        <translation>Ver un ciclo</translation>
    </message>
    <message>
        <source>View views screen</source>
        <translation>Ver la pantalla de vistas</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Identifier call</source>
        <translation>Llamada por identificador</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Reproducir/Pausa</translation>
    </message>
    <message>
        <source>Stream shot</source>
        <translation>Instantánea del flujo</translation>
    </message>
    <message>
        <source>Personal(s) Computer(s):</source>
        <translation>Equipo(s):</translation>
    </message>
    <message>
        <source>Mosaic(s):</source>
        <translation>Mosaico(s):</translation>
    </message>
    <message>
        <source>Video device(s):</source>
        <translation>Dispositivo(s) de vídeo:</translation>
    </message>
    <message>
        <source>Server(s):</source>
        <translation>Servidor(es):</translation>
    </message>
    <message>
        <source>Cycle(s):</source>
        <translation>Ciclo(s):</translation>
    </message>
    <message>
        <source>Multiscreen(s):</source>
        <translation>Grupo(s) de ventanas:</translation>
    </message>
    <message>
        <source>Other(s) source(s):</source>
        <translation>Otra(s) fuente(s):</translation>
    </message>
    <message>
        <source>Map(s):</source>
        <translation>Mapa(s):</translation>
    </message>
    <message>
        <source>Joystick(s):</source>
        <translation>Joystick(s):</translation>
    </message>
    <message>
        <source>Car</source>
        <translation>Coche</translation>
    </message>
    <message>
        <source>Utility vehicle</source>
        <translation>Vehículo utilitario</translation>
    </message>
    <message>
        <source>Bicyle</source>
        <translation>Bicicleta</translation>
    </message>
    <message>
        <source>Bus</source>
        <translation>Autobús</translation>
    </message>
    <message>
        <source>Truck</source>
        <translation>Camión</translation>
    </message>
    <message>
        <source>Motorbike</source>
        <translation>Motocicleta</translation>
    </message>
    <message>
        <source>Person</source>
        <translation>Persona</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanco</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Naranja</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Morado</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Unknown event</source>
        <translation>Evento desconocido</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>Stream #%1</source>
        <translation>Flujo n.º %1</translation>
    </message>
    <message>
        <source>Mosaic #%1</source>
        <translation>Mosaico n.º %1</translation>
    </message>
    <message>
        <source>Cycle #%1</source>
        <translation>Ciclo n.º %1</translation>
    </message>
    <message>
        <source>Multiscreen #%1</source>
        <translation>Grupo de ventanas n.º %1</translation>
    </message>
    <message>
        <source>Map #%1</source>
        <translation>Mapa n.º %1</translation>
    </message>
    <message>
        <source>Program #%1</source>
        <translation>Programa n.º %1</translation>
    </message>
    <message>
        <source>Millisecond</source>
        <translation>Milisegundo</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Segundo</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minuto</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Semana</translation>
    </message>
    <message>
        <source>millisecond</source>
        <translation>milisegundo</translation>
    </message>
    <message>
        <source>second</source>
        <translation>segundo</translation>
    </message>
    <message>
        <source>minute</source>
        <translation>minuto</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>hora</translation>
    </message>
    <message>
        <source>day</source>
        <translation>día</translation>
    </message>
    <message>
        <source>week</source>
        <translation>semana</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>desconocido</translation>
    </message>
    <message>
        <source>%0 second ago, %1</source>
        <translation>hace %0 segundo, %1</translation>
    </message>
    <message>
        <source>%0 minute ago, %1</source>
        <translation>hace %0 minuto, %1</translation>
    </message>
    <message>
        <source>%0 hour ago, %1</source>
        <translation>hace %0 hora, %1</translation>
    </message>
    <message>
        <source>You do not have permissions to do this action.</source>
        <translation>No tiene permisos para realizar esta acción.</translation>
    </message>
    <message>
        <source>Remote id</source>
        <translation>ID remoto</translation>
    </message>
    <message>
        <source>Device id</source>
        <translation>ID del dispositivo</translation>
    </message>
    <message>
        <source>Remote stream id</source>
        <translation>ID del flujo remoto</translation>
    </message>
    <message>
        <source>Remote origin stream id</source>
        <translation>ID del flujo de origen remoto</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Fecha de inicio</translation>
    </message>
    <message>
        <source>End date</source>
        <translation>Fecha de fin</translation>
    </message>
    <message>
        <source>Type event</source>
        <translation>Tipo de evento</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Datos</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>yyyy/MM/dd hh:mm:ss</source>
        <translation>dd/MM/yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Processing query</source>
        <translation>Procesando la consulta</translation>
    </message>
    <message>
        <source>The service is not reachable</source>
        <translation>El servicio no es accesible</translation>
    </message>
    <message>
        <source>The request has succeeded</source>
        <translation>La solicitud se ha realizado correctamente</translation>
    </message>
    <message>
        <source>The request was redirected</source>
        <translation>La solicitud se ha redirigido</translation>
    </message>
    <message>
        <source>The request is not correctly formed</source>
        <translation>La solicitud no tiene el formato correcto</translation>
    </message>
    <message>
        <source>The username and/or password is not valid</source>
        <translation>El nombre de usuario o la contraseña no son válidos</translation>
    </message>
    <message>
        <source>The permissions is not sufficient for the requested action</source>
        <translation>Los permisos no son suficientes para la acción solicitada</translation>
    </message>
    <message>
        <source>The request is not valid</source>
        <translation>La solicitud no es válida</translation>
    </message>
    <message>
        <source>The request take too many time</source>
        <translation>La solicitud ha tardado demasiado</translation>
    </message>
    <message>
        <source>HTTP client error - Report this error to your administrator</source>
        <translation>Error del cliente HTTP: informe de este error a su administrador</translation>
    </message>
    <message>
        <source>The server encounter an error, please contact the administrator</source>
        <translation>El servidor ha encontrado un error; póngase en contacto con el administrador</translation>
    </message>
    <message>
        <source>The server is not ready</source>
        <translation>El servidor no está preparado</translation>
    </message>
    <message>
        <source>HTTP Version not supported</source>
        <translation>Versión de HTTP no compatible</translation>
    </message>
    <message>
        <source>Insufficient storage</source>
        <translation>Almacenamiento insuficiente</translation>
    </message>
    <message>
        <source>Bandwidth Limit Exceeded</source>
        <translation>Límite de ancho de banda superado</translation>
    </message>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%d/%m/%Y %H:%M:%S</translation>
    </message>
    <message>
        <source>Requested period from %0 to %1</source>
        <translation>Periodo solicitado del %0 al %1</translation>
    </message>
    <message>
        <source>Requested time %0</source>
        <translation>Hora solicitada: %0</translation>
    </message>
    <message>
        <source>%0 (#%1)</source>
        <translation>%0 (n.º %1)</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>Video encoder</source>
        <translation>Codificador de vídeo</translation>
    </message>
    <message>
        <source>Virtual device</source>
        <translation>Dispositivo virtual</translation>
    </message>
    <message>
        <source>Compagny</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Shop</source>
        <translation>Tienda</translation>
    </message>
    <message>
        <source>Factory</source>
        <translation>Fábrica</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Vivienda</translation>
    </message>
    <message>
        <source>Townhall</source>
        <translation>Ayuntamiento</translation>
    </message>
    <message>
        <source>%0 from %1</source>
        <translation>%0 de %1</translation>
    </message>
    <message>
        <source>&apos;Today, &apos;hh:mm:ss</source>
        <translation>&apos;Hoy, &apos;hh:mm:ss</translation>
    </message>
    <message>
        <source>&apos;Yesterday, &apos;hh:mm:ss</source>
        <translation>&apos;Ayer, &apos;hh:mm:ss</translation>
    </message>
    <message>
        <source>ddd dd hh:mm:ss</source>
        <translation>ddd dd hh:mm:ss</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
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
        <translation>Recorte a la izquierda</translation>
    </message>
    <message>
        <source>Crop right</source>
        <translation>Recorte a la derecha</translation>
    </message>
    <message>
        <source>Fisheye (180%0 Pano)</source>
        <translation>Ojo de pez (panorámica 180%0)</translation>
    </message>
    <message>
        <source>Fisheye (360%0 Pano)</source>
        <translation>Ojo de pez (panorámica 360%0)</translation>
    </message>
    <message>
        <source>Fisheye (Quadview)</source>
        <translation>Ojo de pez (cuatro vistas)</translation>
    </message>
    <message>
        <source>Fisheye (View 1)</source>
        <translation>Ojo de pez (vista 1)</translation>
    </message>
    <message>
        <source>Fisheye (View 2)</source>
        <translation>Ojo de pez (vista 2)</translation>
    </message>
    <message>
        <source>Fisheye (View 3)</source>
        <translation>Ojo de pez (vista 3)</translation>
    </message>
    <message>
        <source>Fisheye (View 4)</source>
        <translation>Ojo de pez (vista 4)</translation>
    </message>
    <message>
        <source>Fisheye PTZ</source>
        <translation>Ojo de pez PTZ</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>Fisheye</source>
        <translation>Ojo de pez</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>Suelo</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Pared</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>Techo</translation>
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
            <numerusform>bytes</numerusform>
        </translation>
    </message>
    <message>
        <source>None</source>
        <comment>image mode</comment>
        <translation>Ninguno</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds ago, %1</source>
        <translation>
            <numerusform>hace %n segundo, %1</numerusform>
            <numerusform>hace %n segundos, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes ago, %1</source>
        <translation>
            <numerusform>hace %n minuto, %1</numerusform>
            <numerusform>hace %n minutos, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours ago, %1</source>
        <translation>
            <numerusform>hace %n hora, %1</numerusform>
            <numerusform>hace %n horas, %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UserSessionServiceController</name>
    <message>
        <source>None configuration file found for this user.
Please contact your administrator</source>
        <translation>No se ha encontrado ningún archivo de configuración para este usuario.
Póngase en contacto con su administrador</translation>
    </message>
    <message>
        <source>Server is unavailable, maybe starting.</source>
        <translation>El servidor no está disponible; puede que se esté iniciando.</translation>
    </message>
    <message>
        <source>No user session service found on this server.</source>
        <translation>No se ha encontrado ningún servicio de sesiones de usuario en este servidor.</translation>
    </message>
    <message>
        <source>The credentials entered has no permission for this action.</source>
        <translation>Las credenciales introducidas no tienen permiso para esta acción.</translation>
    </message>
    <message>
        <source>The credentials are invalid.</source>
        <translation>Las credenciales no son válidas.</translation>
    </message>
    <message>
        <source>Server is unreachable. Maybe a problem with your connection.</source>
        <translation>El servidor no es accesible. Puede que haya un problema con su conexión.</translation>
    </message>
    <message>
        <source>Unknown error during authentication of user (response code: %0)</source>
        <translation>Error desconocido durante la autenticación del usuario (código de respuesta: %0)</translation>
    </message>
    <message>
        <source>Cannot retrieve universally unique identifier for this user</source>
        <translation>No se puede obtener el identificador único universal de este usuario</translation>
    </message>
</context>
<context>
    <name>VirtualEventWorker</name>
    <message>
        <source>Please select a valid stream</source>
        <translation>Seleccione un flujo válido</translation>
    </message>
</context>
</TS>
