<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AccessFailureReason</name>
    <message>
        <source>the host name could not be resolved</source>
        <translation>le nom d&apos;hôte n&apos;a pas pu être résolu</translation>
    </message>
    <message>
        <source>the secure connection (TLS) could not be established</source>
        <translation>la connexion sécurisée (TLS) n&apos;a pas pu être établie</translation>
    </message>
    <message>
        <source>the server&apos;s certificate could not be verified</source>
        <translation>le certificat du serveur n&apos;a pas pu être vérifié</translation>
    </message>
    <message>
        <source>the request could not be sent to the server</source>
        <translation>la requête n&apos;a pas pu être envoyée au serveur</translation>
    </message>
    <message>
        <source>the connection was lost while receiving the answer</source>
        <translation>la connexion a été perdue pendant la réception de la réponse</translation>
    </message>
    <message>
        <source>the server closed the connection without answering</source>
        <translation>le serveur a fermé la connexion sans répondre</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not understood</source>
        <translation>la réponse du serveur est incompréhensible</translation>
    </message>
    <message>
        <source>network error (code %0)</source>
        <translation>erreur réseau (code %0)</translation>
    </message>
    <message>
        <source>the server refused the connection or cannot be reached</source>
        <translation>le serveur a refusé la connexion ou est injoignable</translation>
    </message>
    <message>
        <source>the connection was refused: nothing listens on that port</source>
        <translation>la connexion a été refusée&#xa0;: aucun service n&apos;écoute sur ce port</translation>
    </message>
    <message>
        <source>the address cannot be reached on the network</source>
        <translation>l&apos;adresse est injoignable sur le réseau</translation>
    </message>
</context>
<context>
    <name>AnalyticsSearchWorker</name>
    <message>
        <source>The date range must be valid.</source>
        <translation>La plage de dates doit être valide.</translation>
    </message>
</context>
<context>
    <name>ApplicationController</name>
    <message>
        <source>Unable to get device informations (%0)</source>
        <translation>Impossible d&apos;obtenir les informations du périphérique (%0)</translation>
    </message>
    <message>
        <source>Unable to get device informations</source>
        <translation>Impossible d&apos;obtenir les informations du périphérique</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Impossible d&apos;ouvrir la base de données.</translation>
    </message>
    <message>
        <source>Cannot save device informations to the database.</source>
        <translation>Impossible d&apos;enregistrer les informations du périphérique dans la base de données.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Impossible de mettre à jour la base de données.</translation>
    </message>
    <message>
        <source>Error for processing picture</source>
        <translation>Erreur lors du traitement de l&apos;image</translation>
    </message>
    <message>
        <source>File cannot be deleted: %s</source>
        <translation>Impossible de supprimer le fichier&#xa0;: %s</translation>
    </message>
    <message>
        <source>Cannot find overviews directory: %s</source>
        <translation>Dossier des aperçus introuvable&#xa0;: %s</translation>
    </message>
    <message>
        <source>Unable to create the directory: %s</source>
        <translation>Impossible de créer le dossier&#xa0;: %s</translation>
    </message>
    <message>
        <source>Unable to create the file: %s</source>
        <translation>Impossible de créer le fichier&#xa0;: %s</translation>
    </message>
    <message>
        <source>Unable to write the file: %s</source>
        <translation>Impossible d&apos;écrire le fichier&#xa0;: %s</translation>
    </message>
    <message>
        <source>File does not exist: %s</source>
        <translation>Le fichier n&apos;existe pas&#xa0;: %s</translation>
    </message>
    <message>
        <source>Unable to open the file: %s</source>
        <translation>Impossible d&apos;ouvrir le fichier&#xa0;: %s</translation>
    </message>
</context>
<context>
    <name>CashEventSearchWorker</name>
    <message>
        <source>The date range must be valid.</source>
        <translation>La plage de dates doit être valide.</translation>
    </message>
</context>
<context>
    <name>ChangeDatabaseAdminPasswordWorker</name>
    <message>
        <source>Cannot update database password.</source>
        <translation>Impossible de mettre à jour le mot de passe de la base de données.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Impossible d&apos;ouvrir la base de données.</translation>
    </message>
</context>
<context>
    <name>CommandServiceThread</name>
    <message>
        <source>Command service started on port %0</source>
        <translation>Service de commande démarré sur le port %0</translation>
    </message>
    <message>
        <source>The command service could not start on port %0: another program, such as the viewer of another user of this computer, may be using it. Choose another port in Preferences, General, Service.</source>
        <translation>Le service de commande n&apos;a pas pu démarrer sur le port %0&#xa0;: un autre programme, par exemple ce programme ouvert par un autre utilisateur de cet ordinateur, l&apos;utilise peut-être. Choisissez un autre port dans Préférences, Général, Service.</translation>
    </message>
</context>
<context>
    <name>DatabaseAdminWorker</name>
    <message>
        <source>TLS is set for the log database without a CA file (settings.database.tls.cafile). Give the file of the authority that signed the database server&apos;s certificate; it must hold that authority only, as the server&apos;s name is not checked. A server that offers no TLS is refused only after the login, as the database driver cannot ask for TLS before it.</source>
        <translation>TLS est activé pour la base de données du journal sans fichier d&apos;autorité de certification (settings.database.tls.cafile). Indiquez le fichier de l&apos;autorité qui a signé le certificat du serveur de base de données&#xa0;; il ne doit contenir que cette autorité, car le nom du serveur n&apos;est pas vérifié. Un serveur qui ne propose pas TLS n&apos;est refusé qu&apos;après la connexion, car le pilote de base de données ne peut pas demander TLS avant.</translation>
    </message>
    <message>
        <source>The database server did not encrypt the connection although TLS is set: the connection was closed.</source>
        <translation>Le serveur de base de données n&apos;a pas chiffré la connexion alors que TLS est activé&#xa0;: la connexion a été fermée.</translation>
    </message>
</context>
<context>
    <name>DownloadOverviewWorker</name>
    <message>
        <source>Unable to get the stream</source>
        <translation>Impossible d&apos;obtenir le flux</translation>
    </message>
    <message>
        <source>Error to download the file. Check the server connection.</source>
        <translation>Erreur lors du téléchargement du fichier. Vérifiez la connexion au serveur.</translation>
    </message>
</context>
<context>
    <name>IOPortControlWorker</name>
    <message>
        <source>Cannot activate this port.</source>
        <translation>Impossible d&apos;activer ce port.</translation>
    </message>
    <message>
        <source>Cannot deactivate this port.</source>
        <translation>Impossible de désactiver ce port.</translation>
    </message>
</context>
<context>
    <name>JoystickDeviceDiscoveryWorker</name>
    <message>
        <source>Unable to retrieve joysticks</source>
        <translation>Impossible de récupérer les joysticks</translation>
    </message>
</context>
<context>
    <name>KorvidTLSController</name>
    <message>
        <source>FTP transfer successfully completed</source>
        <translation>Transfert FTP terminé avec succès</translation>
    </message>
    <message>
        <source>FTP transfer failed</source>
        <translation>Échec du transfert FTP</translation>
    </message>
    <message numerus="yes">
        <source>Starting FTP transfer for %0 (%n files)</source>
        <translation>
            <numerusform>Démarrage du transfert FTP pour %0 (%n fichier)</numerusform>
            <numerusform>Démarrage du transfert FTP pour %0 (%n fichiers)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Number of files remaining: %n files</source>
        <translation>
            <numerusform>Fichiers restants&#xa0;: %n</numerusform>
            <numerusform>Fichiers restants&#xa0;: %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LoadDatabaseAdminPasswordWorker</name>
    <message>
        <source>Cannot get database password.</source>
        <translation>Impossible d&apos;obtenir le mot de passe de la base de données.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Impossible d&apos;ouvrir la base de données.</translation>
    </message>
</context>
<context>
    <name>LoadDatabaseNamesWorker</name>
    <message>
        <source>Cannot get database list.</source>
        <translation>Impossible d&apos;obtenir la liste des bases de données.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Impossible d&apos;ouvrir la base de données.</translation>
    </message>
</context>
<context>
    <name>LoadDatabaseVersionWorker</name>
    <message>
        <source>Cannot get database version.</source>
        <translation>Impossible d&apos;obtenir la version de la base de données.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Impossible d&apos;ouvrir la base de données.</translation>
    </message>
</context>
<context>
    <name>LoadDevicesAndMosaicsWorker</name>
    <message>
        <source>Cannot open the database.</source>
        <translation>Impossible d&apos;ouvrir la base de données.</translation>
    </message>
    <message>
        <source>Cannot get device list.</source>
        <translation>Impossible d&apos;obtenir la liste des périphériques.</translation>
    </message>
    <message>
        <source>Cannot get stream device list.</source>
        <translation>Impossible d&apos;obtenir la liste des flux des périphériques.</translation>
    </message>
    <message>
        <source>Cannot get mosaic list.</source>
        <translation>Impossible d&apos;obtenir la liste des mosaïques.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Serveurs</translation>
    </message>
    <message>
        <source>Mosaics</source>
        <translation>Mosaïques</translation>
    </message>
    <message>
        <source>Cycles</source>
        <translation>Cycles</translation>
    </message>
    <message>
        <source>Multi-views</source>
        <translation>Groupes de fenêtres</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Plans</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Périphériques</translation>
    </message>
    <message>
        <source>Other sources</source>
        <translation>Autres sources</translation>
    </message>
    <message>
        <source>Cannot initialize a user directory.</source>
        <translation>Impossible d&apos;initialiser un dossier utilisateur.</translation>
    </message>
    <message>
        <source>Cannot create overview directory.</source>
        <translation>Impossible de créer le dossier des aperçus.</translation>
    </message>
    <message>
        <source>Cannot initialize modules.</source>
        <translation>Impossible d&apos;initialiser les modules.</translation>
    </message>
    <message>
        <source>Application is already running</source>
        <translation>L&apos;application est déjà en cours d&apos;exécution</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Poste de travail</translation>
    </message>
    <message>
        <source>Cannot initialize a user directory: %0 is not a folder.</source>
        <translation>Impossible d&apos;initialiser un dossier utilisateur&#xa0;: %0 n&apos;est pas un dossier.</translation>
    </message>
</context>
<context>
    <name>QAboutDialog</name>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>About FFmpeg</source>
        <translation>À propos de FFmpeg</translation>
    </message>
    <message>
        <source>This software uses code of &lt;a href=&quot;%1&quot;&gt;FFmpeg&lt;/a&gt; licensed under the &lt;a href=&quot;%2&quot;&gt;%3&lt;/a&gt; and its source can be downloaded &lt;a href=&quot;%4&quot;&gt;here&lt;/a&gt;.</source>
        <translation>Ce logiciel utilise du code de &lt;a href=&quot;%1&quot;&gt;FFmpeg&lt;/a&gt; distribué sous licence &lt;a href=&quot;%2&quot;&gt;%3&lt;/a&gt;, dont la source peut être téléchargée &lt;a href=&quot;%4&quot;&gt;ici&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>FFmpeg libraries used by this program have been built with the following options:</source>
        <translation>Les bibliothèques FFmpeg utilisées par ce programme ont été compilées avec les options suivantes&#xa0;:</translation>
    </message>
    <message>
        <source>Linux version:</source>
        <translation>Version de Linux&#xa0;:</translation>
    </message>
    <message>
        <source>About libcurl</source>
        <translation>À propos de libcurl</translation>
    </message>
    <message>
        <source>This software uses code of &lt;a href=&quot;%1&quot;&gt;libcurl&lt;/a&gt; licensed under a &lt;a href=&quot;%2&quot;&gt;MIT/X derivate license&lt;/a&gt; and its source can be downloaded &lt;a href=&quot;%3&quot;&gt;here&lt;/a&gt;.</source>
        <translation>Ce logiciel utilise du code de &lt;a href=&quot;%1&quot;&gt;libcurl&lt;/a&gt; distribué sous une &lt;a href=&quot;%2&quot;&gt;licence dérivée MIT/X&lt;/a&gt;, dont la source peut être téléchargée &lt;a href=&quot;%3&quot;&gt;ici&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>À propos de Qt</translation>
    </message>
    <message>
        <source>Copyright © Talvenor. This program is free software under the GNU General Public License, version 3 or later.</source>
        <translation>Copyright © Talvenor. Ce programme est un logiciel libre sous la licence publique générale GNU, version 3 ou ultérieure.</translation>
    </message>
    <message>
        <source>This program comes with no warranty. The full text of its licence is in %5.</source>
        <translation>Ce programme est fourni sans aucune garantie. Le texte intégral de sa licence se trouve dans %5.</translation>
    </message>
    <message>
        <source>%1 is a product of %3: &lt;a href=&quot;%4&quot;&gt;%4&lt;/a&gt;</source>
        <translation>%1 est un produit de %3&#xa0;: &lt;a href=&quot;%4&quot;&gt;%4&lt;/a&gt;</translation>
    </message>
    <message>
        <source>This product uses open source software allowing commercial use:</source>
        <translation>Ce produit utilise des logiciels libres autorisant une utilisation commerciale&#xa0;:</translation>
    </message>
    <message>
        <source>LGPL version 2.1 or later</source>
        <translation>LGPL version 2.1 ou ultérieure</translation>
    </message>
    <message>
        <source>LGPL version 3 or later</source>
        <translation>LGPL version 3 ou ultérieure</translation>
    </message>
    <message>
        <source>GPL version 2 or later</source>
        <translation>GPL version 2 ou ultérieure</translation>
    </message>
    <message>
        <source>GPL version 3 or later</source>
        <translation>GPL version 3 ou ultérieure</translation>
    </message>
    <message>
        <source>nonfree and unredistributable</source>
        <translation>non libre et non redistribuable</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Lecteur</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
</context>
<context>
    <name>QApplicationActions</name>
    <message>
        <source>Sound alerts</source>
        <translation>Alertes sonores</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anonyme</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Views</source>
        <translation>Vues</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Serveurs</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Tiny mode</source>
        <translation>Mode réduit</translation>
    </message>
    <message>
        <source>Exit tiny mode</source>
        <translation>Quitter le mode réduit</translation>
    </message>
    <message>
        <source>Always fit window</source>
        <translation>Toujours ajuster à la fenêtre</translation>
    </message>
    <message>
        <source>Keep aspect ratio</source>
        <translation>Conserver les proportions</translation>
    </message>
    <message>
        <source>Fullscreen on other stream windows</source>
        <translation>Plein écran sur les autres fenêtres de flux</translation>
    </message>
    <message>
        <source>Stop other stream windows</source>
        <translation>Arrêter les autres fenêtres de flux</translation>
    </message>
    <message>
        <source>No search</source>
        <translation>Aucune recherche</translation>
    </message>
    <message>
        <source>Doubt removal</source>
        <translation>Levée de doute</translation>
    </message>
    <message>
        <source>Search by area</source>
        <translation>Recherche par zone</translation>
    </message>
    <message>
        <source>Line crossing</source>
        <translation>Franchissement de ligne</translation>
    </message>
    <message>
        <source>Externals events</source>
        <translation>Événements externes</translation>
    </message>
    <message>
        <source>Heat map</source>
        <translation>Carte de chaleur</translation>
    </message>
    <message>
        <source>License plate reading</source>
        <translation>Lecture de plaques d&apos;immatriculation</translation>
    </message>
    <message>
        <source>Shape search</source>
        <translation>Recherche de forme</translation>
    </message>
    <message>
        <source>Cash register event</source>
        <translation>Événement de caisse</translation>
    </message>
    <message>
        <source>Book marks search</source>
        <translation>Recherche de signets</translation>
    </message>
    <message>
        <source>Show motion blocks</source>
        <translation>Afficher les blocs de mouvement</translation>
    </message>
    <message>
        <source>Show search panel</source>
        <translation>Afficher le panneau de recherche</translation>
    </message>
    <message>
        <source>Highlight motion</source>
        <translation>Mettre en évidence le mouvement</translation>
    </message>
    <message>
        <source>Analyze report</source>
        <translation>Rapport d&apos;analyse</translation>
    </message>
    <message>
        <source>Update search automatically</source>
        <translation>Mettre à jour la recherche automatiquement</translation>
    </message>
</context>
<context>
    <name>QApplicationActionsController</name>
    <message>
        <source>Search in progress</source>
        <translation>Recherche en cours</translation>
    </message>
    <message>
        <source>Do you really want to cancel the current search?</source>
        <translation>Voulez-vous vraiment annuler la recherche en cours&#xa0;?</translation>
    </message>
    <message>
        <source>Video files (*.avi)</source>
        <translation>Fichiers vidéo (*.avi)</translation>
    </message>
    <message>
        <source>Secured file</source>
        <translation>Fichier sécurisé</translation>
    </message>
    <message>
        <source>Please enter the security password:</source>
        <translation>Veuillez saisir le mot de passe de sécurité&#xa0;:</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Mot de passe non valide</translation>
    </message>
    <message>
        <source>You have been disconnected from user session service.</source>
        <translation>Vous avez été déconnecté du service de sessions utilisateur.</translation>
    </message>
    <message>
        <source>You cannot change the configuration until to back connected.</source>
        <translation>Vous ne pouvez pas modifier la configuration tant que la connexion n&apos;est pas rétablie.</translation>
    </message>
</context>
<context>
    <name>QBookMarkDialog</name>
    <message>
        <source>New book mark</source>
        <translation>Nouveau signet</translation>
    </message>
    <message>
        <source>-- Select --</source>
        <translation>-- Sélectionner --</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Date&#xa0;:</translation>
    </message>
    <message>
        <source>Selection:</source>
        <translation>Sélection&#xa0;:</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Catégorie&#xa0;:</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Message&#xa0;:</translation>
    </message>
</context>
<context>
    <name>QCompactCategorizedListView</name>
    <message>
        <source>View category:</source>
        <translation>Catégorie de vues&#xa0;:</translation>
    </message>
    <message>
        <source>Server(s):</source>
        <translation>Serveur(s)&#xa0;:</translation>
    </message>
    <message>
        <source>There is no server to display or matching the search.</source>
        <translation>Aucun serveur à afficher, ou aucun ne correspond à la recherche.</translation>
    </message>
    <message>
        <source>List of views:</source>
        <translation>Liste des vues&#xa0;:</translation>
    </message>
    <message>
        <source>Click for changing item size</source>
        <translation>Cliquez pour changer la taille des éléments</translation>
    </message>
    <message>
        <source>There is no view to display or matching the search.</source>
        <translation>Aucune vue à afficher, ou aucune ne correspond à la recherche.</translation>
    </message>
    <message>
        <source>Holding Ctrl key to select multiple items makes possible to create mosaic on the fly.</source>
        <translation>Maintenez la touche Ctrl enfoncée pour sélectionner plusieurs éléments et créer une mosaïque à la volée.</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Désactiver</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Verrouiller</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Déverrouiller</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Déclencher</translation>
    </message>
    <message>
        <source>Tip:</source>
        <translation>Astuce&#xa0;:</translation>
    </message>
    <message>
        <source>List of views for &quot;%0&quot;:</source>
        <translation>Liste des vues pour «&#xa0;%0&#xa0;»&#xa0;:</translation>
    </message>
    <message>
        <source>Actions:</source>
        <translation>Actions&#xa0;:</translation>
    </message>
</context>
<context>
    <name>QConfigCycles</name>
    <message>
        <source>Cycles configuration</source>
        <translation>Configuration des cycles</translation>
    </message>
    <message>
        <source>Cycle streams</source>
        <translation>Flux du cycle</translation>
    </message>
    <message>
        <source>Delay (in seconds):</source>
        <translation>Délai (en secondes)&#xa0;:</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtre&#xa0;:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Enregistrement de la configuration...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Id:</source>
        <translation>Identifiant&#xa0;:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
</context>
<context>
    <name>QConfigCyclesController</name>
    <message>
        <source>The field name is too long.</source>
        <translation>Le nom est trop long.</translation>
    </message>
    <message>
        <source>Cannot add cycle in database.</source>
        <translation>Impossible d&apos;ajouter le cycle à la base de données.</translation>
    </message>
    <message>
        <source>Cannot update cycle in database.</source>
        <translation>Impossible de mettre à jour le cycle dans la base de données.</translation>
    </message>
    <message>
        <source>Cannot delete cycle from the database.</source>
        <translation>Impossible de supprimer le cycle de la base de données.</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>Impossible de trouver l&apos;élément courant.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Impossible d&apos;ouvrir la base de données.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Impossible de mettre à jour la base de données.</translation>
    </message>
</context>
<context>
    <name>QConfigDevices</name>
    <message>
        <source>Devices configuration</source>
        <translation>Configuration des périphériques</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtre&#xa0;:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Enregistrement de la configuration...</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Serveur</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Flux</translation>
    </message>
    <message>
        <source>Video encoder</source>
        <translation>Encodeur vidéo</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Divers</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Haut-parleur</translation>
    </message>
    <message>
        <source>Joystick</source>
        <translation>Joystick</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programme</translation>
    </message>
    <message>
        <source>Configuration of a device (Type %0)</source>
        <translation>Configuration d&apos;un périphérique (type %0)</translation>
    </message>
    <message>
        <source>Configuration of a service (Type Harnel)</source>
        <translation>Configuration d&apos;un service (type Harnel)</translation>
    </message>
    <message>
        <source>Importation of devices (Type Server)</source>
        <translation>Importation de périphériques (type Serveur)</translation>
    </message>
    <message>
        <source>Importation of programs</source>
        <translation>Importation de programmes</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Connection test</source>
        <translation>Test de connexion</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Downloads device informations</source>
        <translation>Télécharger les informations du périphérique</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>View mosaics</source>
        <translation>Afficher les mosaïques</translation>
    </message>
    <message>
        <source>Update device informations</source>
        <translation>Mettre à jour les informations du périphérique</translation>
    </message>
    <message>
        <source>Add a new stream</source>
        <translation>Ajouter un nouveau flux</translation>
    </message>
    <message>
        <source>Device properties</source>
        <translation>Propriétés du périphérique</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type&#xa0;:</translation>
    </message>
    <message>
        <source>Product:</source>
        <translation>Produit&#xa0;:</translation>
    </message>
    <message>
        <source>Id:</source>
        <translation>Identifiant&#xa0;:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
    <message>
        <source>Icon:</source>
        <translation>Icône&#xa0;:</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>Adresse IP&#xa0;:</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>Protocole&#xa0;:</translation>
    </message>
    <message>
        <source>Loopback Address:</source>
        <translation>Adresse de bouclage&#xa0;:</translation>
    </message>
    <message>
        <source>Loopback protocol:</source>
        <translation>Protocole de bouclage&#xa0;:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nom d&apos;utilisateur&#xa0;:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL&#xa0;:</translation>
    </message>
    <message>
        <source>Select a joystick</source>
        <translation>Sélectionnez un joystick</translation>
    </message>
    <message>
        <source>Update joystick list</source>
        <translation>Mettre à jour la liste des joysticks</translation>
    </message>
    <message>
        <source>Hot keys configuration</source>
        <translation>Configuration des raccourcis clavier</translation>
    </message>
    <message>
        <source>Imported devices </source>
        <translation>Périphériques importés </translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation>Paramètres d&apos;importation</translation>
    </message>
    <message>
        <source>Imported devices</source>
        <translation>Périphériques importés</translation>
    </message>
    <message>
        <source>Hostname:</source>
        <translation>Nom d&apos;hôte&#xa0;:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port&#xa0;:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Utilisateur&#xa0;:</translation>
    </message>
    <message>
        <source>Imported device User:</source>
        <translation>Utilisateur des périphériques importés&#xa0;:</translation>
    </message>
    <message>
        <source>Imported device password:</source>
        <translation>Mot de passe des périphériques importés&#xa0;:</translation>
    </message>
    <message>
        <source>Replace existing credentials:</source>
        <translation>Remplacer les identifiants existants&#xa0;:</translation>
    </message>
    <message>
        <source>Stream type</source>
        <translation>Type de flux</translation>
    </message>
    <message>
        <source>Please select the type of stream you want to add:</source>
        <translation>Veuillez sélectionner le type de flux à ajouter&#xa0;:</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>I/O Port</source>
        <translation>Port d&apos;E/S</translation>
    </message>
    <message>
        <source>Stream parameters</source>
        <translation>Paramètres du flux</translation>
    </message>
    <message>
        <source>Stream options</source>
        <translation>Options du flux</translation>
    </message>
    <message>
        <source>Streams import</source>
        <translation>Importation des flux</translation>
    </message>
    <message>
        <source>Import server streams now</source>
        <translation>Importer maintenant les flux du serveur</translation>
    </message>
    <message>
        <source>Create a mosaic with all imported streams</source>
        <translation>Créer une mosaïque avec tous les flux importés</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Emplacement</translation>
    </message>
    <message>
        <source>Informations</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Update reference image</source>
        <translation>Mettre à jour l&apos;image de référence</translation>
    </message>
    <message>
        <source>*Unable to get an overview for this device</source>
        <translation>*Impossible d&apos;obtenir un aperçu pour ce périphérique</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Canal&#xa0;:</translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation>Fréquence d&apos;images&#xa0;:</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Rotation&#xa0;:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Résolution&#xa0;:</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil&#xa0;:</translation>
    </message>
    <message>
        <source>Crop mode:</source>
        <translation>Mode de recadrage&#xa0;:</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Mode&#xa0;:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Emplacement&#xa0;:</translation>
    </message>
    <message>
        <source>Location:</source>
        <comment>where a fisheye camera is mounted</comment>
        <translation>Emplacement&#xa0;:</translation>
    </message>
    <message>
        <source>PTZ:</source>
        <translation>PTZ&#xa0;:</translation>
    </message>
    <message>
        <source>Pan:</source>
        <translation>Panoramique&#xa0;:</translation>
    </message>
    <message>
        <source>Tilt:</source>
        <translation>Inclinaison&#xa0;:</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom&#xa0;:</translation>
    </message>
    <message>
        <source>Capacities:</source>
        <translation>Capacités&#xa0;:</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>Latitude&#xa0;:</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>Longitude&#xa0;:</translation>
    </message>
    <message>
        <source>Add a device</source>
        <translation>Ajouter un périphérique</translation>
    </message>
    <message>
        <source>This form allows you to create a device and configure its streams. If you want to edit a device, please select it in the list on the left.</source>
        <translation>Ce formulaire vous permet de créer un périphérique et de configurer ses flux. Pour modifier un périphérique, veuillez le sélectionner dans la liste de gauche.</translation>
    </message>
    <message>
        <source>Now, select the type of device you want to add:</source>
        <translation>Sélectionnez maintenant le type de périphérique à ajouter&#xa0;:</translation>
    </message>
    <message>
        <source>Server %0</source>
        <translation>Serveur %0</translation>
    </message>
    <message>
        <source>Video encoder (Axis, Hikvision, Dahua...)</source>
        <translation>Encodeur vidéo (Axis, Hikvision, Dahua...)</translation>
    </message>
    <message>
        <source>Miscellaneous (Stream Capture)</source>
        <translation>Divers (capture de flux)</translation>
    </message>
    <message>
        <source>Generic stream (HTTP, RTSP)</source>
        <translation>Flux générique (HTTP, RTSP)</translation>
    </message>
    <message>
        <source>Speaker (Axis)</source>
        <translation>Haut-parleur (Axis)</translation>
    </message>
    <message>
        <source>Import devices</source>
        <translation>Importer des périphériques</translation>
    </message>
    <message>
        <source>This form allows you to import a servers list directly from your online service. You can edit a previous servers list too.</source>
        <translation>Ce formulaire vous permet d&apos;importer une liste de serveurs directement depuis votre service en ligne. Vous pouvez également modifier une liste de serveurs importée précédemment.</translation>
    </message>
    <message>
        <source>Now, select place from which you want to import devices:</source>
        <translation>Sélectionnez maintenant l&apos;emplacement depuis lequel importer les périphériques&#xa0;:</translation>
    </message>
    <message>
        <source>Import devices from customer center</source>
        <translation>Importer les périphériques depuis l&apos;espace client</translation>
    </message>
    <message>
        <source>Update imported devices</source>
        <translation>Mettre à jour les périphériques importés</translation>
    </message>
    <message>
        <source>Camera (Axis, HikVision, IQeye, DLink, Mobotix, Siemens, Sony, Vivotek...)</source>
        <translation>Caméra (Axis, HikVision, IQeye, DLink, Mobotix, Siemens, Sony, Vivotek...)</translation>
    </message>
</context>
<context>
    <name>QConfigDevicesController</name>
    <message>
        <source>Generic stream</source>
        <translation>Flux générique</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>Standard product</source>
        <translation>Produit standard</translation>
    </message>
    <message>
        <source>Connecting to the server...</source>
        <translation>Connexion au serveur...</translation>
    </message>
    <message>
        <source>Connection successful!</source>
        <translation>Connexion réussie&#xa0;!</translation>
    </message>
    <message>
        <source>The device connection is working.</source>
        <translation>La connexion au périphérique fonctionne.</translation>
    </message>
    <message>
        <source>The device connection is working passing by loopback (Main url is unreachable).</source>
        <translation>La connexion au périphérique fonctionne par l&apos;adresse de bouclage (l&apos;URL principale est injoignable).</translation>
    </message>
    <message>
        <source>Connection error!</source>
        <translation>Erreur de connexion&#xa0;!</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Identifiant</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Commande</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Détail</translation>
    </message>
    <message>
        <source>HostName</source>
        <translation>Nom d&apos;hôte</translation>
    </message>
    <message>
        <source>HostPort</source>
        <translation>Port de l&apos;hôte</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>-- Select --</source>
        <translation>-- Sélectionner --</translation>
    </message>
    <message>
        <source>Default icon</source>
        <translation>Icône par défaut</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Enregistrement de la configuration...</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Impossible d&apos;ouvrir la base de données.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Impossible de mettre à jour la base de données.</translation>
    </message>
    <message>
        <source>Cannot add device in database.</source>
        <translation>Impossible d&apos;ajouter le périphérique à la base de données.</translation>
    </message>
    <message>
        <source>Cannot add stream device in database.</source>
        <translation>Impossible d&apos;ajouter le flux du périphérique à la base de données.</translation>
    </message>
    <message>
        <source>Cannot add mosaic in database.</source>
        <translation>Impossible d&apos;ajouter la mosaïque à la base de données.</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>Impossible de trouver l&apos;élément courant.</translation>
    </message>
    <message>
        <source>Invalid selected item.</source>
        <translation>L&apos;élément sélectionné n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>Cannot delete stream device from the database.</source>
        <translation>Impossible de supprimer le flux du périphérique de la base de données.</translation>
    </message>
    <message>
        <source>Cannot delete device from the database.</source>
        <translation>Impossible de supprimer le périphérique de la base de données.</translation>
    </message>
    <message>
        <source>Cannot delete device program from the database.</source>
        <translation>Impossible de supprimer le programme du périphérique de la base de données.</translation>
    </message>
    <message>
        <source>Importing devices and streams...</source>
        <translation>Importation des périphériques et des flux...</translation>
    </message>
    <message>
        <source>Cannot save device informations to the database.</source>
        <translation>Impossible d&apos;enregistrer les informations du périphérique dans la base de données.</translation>
    </message>
    <message>
        <source>Cannot save device properties to the database.</source>
        <translation>Impossible d&apos;enregistrer les propriétés du périphérique dans la base de données.</translation>
    </message>
    <message>
        <source>Cannot add stream to the database.</source>
        <translation>Impossible d&apos;ajouter le flux à la base de données.</translation>
    </message>
    <message>
        <source>Cannot add program to the database.</source>
        <translation>Impossible d&apos;ajouter le programme à la base de données.</translation>
    </message>
    <message>
        <source>Retrieving connected joysticks...</source>
        <translation>Récupération des joysticks connectés...</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Erreur&#xa0;!</translation>
    </message>
    <message>
        <source>Cannot update hot keys in database.</source>
        <translation>Impossible de mettre à jour les raccourcis clavier dans la base de données.</translation>
    </message>
    <message>
        <source>The field name is mandatory</source>
        <translation>Le nom est obligatoire</translation>
    </message>
    <message>
        <source>You must select a joystick in a list</source>
        <translation>Vous devez sélectionner un joystick dans la liste</translation>
    </message>
    <message>
        <source>Error on hot keys: some values are incomplete or incorrect.</source>
        <translation>Erreur dans les raccourcis clavier&#xa0;: certaines valeurs sont incomplètes ou incorrectes.</translation>
    </message>
    <message>
        <source>Update overview pictures...</source>
        <translation>Mise à jour des images d&apos;aperçu...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Update device info</source>
        <translation>Mise à jour des informations du périphérique</translation>
    </message>
    <message>
        <source>Information dialog</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>The device informations have been successfully updated.</source>
        <translation>Les informations du périphérique ont été mises à jour avec succès.</translation>
    </message>
    <message>
        <source>Load overview image</source>
        <translation>Chargement de l&apos;image d&apos;aperçu</translation>
    </message>
    <message>
        <source>We have encountered at least one error during overview loading processus. Some thumbnails may not have been updated.</source>
        <translation>Au moins une erreur s&apos;est produite lors du chargement des aperçus. Certaines miniatures n&apos;ont peut-être pas été mises à jour.</translation>
    </message>
    <message>
        <source>Cannot update device in database.</source>
        <translation>Impossible de mettre à jour le périphérique dans la base de données.</translation>
    </message>
    <message>
        <source>Cannot update stream device in database.</source>
        <translation>Impossible de mettre à jour le flux du périphérique dans la base de données.</translation>
    </message>
    <message>
        <source>The field http IP address is mandatory.</source>
        <translation>L&apos;adresse IP HTTP est obligatoire.</translation>
    </message>
    <message>
        <source>Unable to connect to service (Return code: %0)</source>
        <translation>Impossible de se connecter au service (code de retour&#xa0;: %0)</translation>
    </message>
    <message>
        <source>Error to retrieve servers list (Return code: %0)</source>
        <translation>Erreur lors de la récupération de la liste des serveurs (code de retour&#xa0;: %0)</translation>
    </message>
    <message>
        <source>no server has been retrieved</source>
        <translation>aucun serveur n&apos;a été récupéré</translation>
    </message>
    <message>
        <source>The new credentials cannot be empty for all replacement</source>
        <translation>Les nouveaux identifiants ne peuvent pas être vides pour un remplacement complet</translation>
    </message>
    <message>
        <source>The field name is too long.</source>
        <translation>Le nom est trop long.</translation>
    </message>
    <message>
        <source>The field category is mandatory.</source>
        <translation>La catégorie est obligatoire.</translation>
    </message>
    <message>
        <source>The device product type cannot be used.</source>
        <translation>Ce type de produit ne peut pas être utilisé.</translation>
    </message>
    <message>
        <source>The field IP address is mandatory.</source>
        <translation>L&apos;adresse IP est obligatoire.</translation>
    </message>
    <message>
        <source>The field protocol is mandatory.</source>
        <translation>Le protocole est obligatoire.</translation>
    </message>
    <message>
        <source>Cannot add service in database.</source>
        <translation>Impossible d&apos;ajouter le service à la base de données.</translation>
    </message>
    <message>
        <source>Cannot update service in database.</source>
        <translation>Impossible de mettre à jour le service dans la base de données.</translation>
    </message>
    <message>
        <source>Connecting to the service...</source>
        <translation>Connexion au service...</translation>
    </message>
    <message>
        <source>The service connection is working.</source>
        <translation>La connexion au service fonctionne.</translation>
    </message>
    <message>
        <source>Imported streams cannot be modified.</source>
        <translation>Les flux importés ne peuvent pas être modifiés.</translation>
    </message>
    <message>
        <source>Maximum frame rate</source>
        <translation>Fréquence d&apos;images maximale</translation>
    </message>
    <message>
        <source>Default resolution</source>
        <translation>Résolution par défaut</translation>
    </message>
    <message>
        <source>Default profile</source>
        <translation>Profil par défaut</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Disponible</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Non disponible</translation>
    </message>
    <message>
        <source>Relative</source>
        <translation>Relatif</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Area zoom</source>
        <translation>Zoom sur zone</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Continu</translation>
    </message>
    <message>
        <source>No capacity</source>
        <translation>Aucune capacité</translation>
    </message>
    <message>
        <source>The field type of device is mandatory.</source>
        <translation>Le type de périphérique est obligatoire.</translation>
    </message>
    <message>
        <source>The field url is not valid.</source>
        <translation>L&apos;URL n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>Loading device info...</source>
        <translation>Chargement des informations du périphérique...</translation>
    </message>
    <message>
        <source>%1 (main stream)</source>
        <translation>%1 (flux principal)</translation>
    </message>
    <message>
        <source>%1 (sub-stream)</source>
        <translation>%1 (flux secondaire)</translation>
    </message>
    <message>
        <source>%1 (third stream)</source>
        <translation>%1 (troisième flux)</translation>
    </message>
    <message>
        <source>The field stream channel must be an integer &gt;= 0.</source>
        <translation>Le canal doit être un entier &gt;= 0.</translation>
    </message>
    <message>
        <source>The profile chosen cannot be used: the device does not offer it, or its name holds characters other than letters, digits, &apos;.&apos;, &apos;_&apos; and &apos;-&apos;.</source>
        <translation>Impossible d&apos;utiliser le profil choisi&#xa0;: le périphérique ne le propose pas, ou son nom contient des caractères autres que des lettres, des chiffres, «&#xa0;.&#xa0;», «&#xa0;_&#xa0;» et «&#xa0;-&#xa0;».</translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) per %1</source>
        <translation>
            <numerusform>%n image par %1</numerusform>
            <numerusform>%n images par %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (not yet known to the device)</source>
        <translation>%1 (pas encore connu du périphérique)</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; is not yet known to the device: until &quot;Update device informations&quot; has run, the stream plays the device&apos;s default profile.</source>
        <translation>Le périphérique ne connaît pas encore le profil «&#xa0;%1&#xa0;»&#xa0;: tant que «&#xa0;Mettre à jour les informations du périphérique&#xa0;» n&apos;a pas été exécuté, le flux utilise le profil par défaut du périphérique.</translation>
    </message>
    <message>
        <source>The field http port must be a number between 1 and 65535.</source>
        <translation>Le port HTTP doit être un nombre compris entre 1 et 65535.</translation>
    </message>
    <message>
        <source>The field port must be a number between 1 and 65535.</source>
        <translation>Le port doit être un nombre compris entre 1 et 65535.</translation>
    </message>
    <message>
        <source>%1 (not offered by the device)</source>
        <translation>%1 (non proposé par le périphérique)</translation>
    </message>
    <message>
        <source>The device does not offer the profile &quot;%1&quot;: the stream plays the device&apos;s default profile.</source>
        <translation>Le périphérique ne propose pas le profil «&#xa0;%1&#xa0;»&#xa0;: le flux lit le profil par défaut du périphérique.</translation>
    </message>
</context>
<context>
    <name>QConfigDialog</name>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Périphériques</translation>
    </message>
    <message>
        <source>Mosaics</source>
        <translation>Mosaïques</translation>
    </message>
    <message>
        <source>Cycles</source>
        <translation>Cycles</translation>
    </message>
    <message>
        <source>Multi Screens</source>
        <translation>Groupes de fenêtres</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Plans</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Configuration dialog</source>
        <translation>Configuration</translation>
    </message>
</context>
<context>
    <name>QConfigDialogController</name>
    <message>
        <source>Connecting to the server...</source>
        <translation>Connexion au serveur...</translation>
    </message>
</context>
<context>
    <name>QConfigGeneral</name>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Enregistrement de la configuration...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Base de données</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Hot keys</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Expert mode</source>
        <translation>Mode expert</translation>
    </message>
    <message>
        <source>(Not defined)</source>
        <translation>(Non défini)</translation>
    </message>
    <message>
        <source>Startup:</source>
        <translation>Démarrage&#xa0;:</translation>
    </message>
    <message>
        <source>Run at system startup:</source>
        <translation>Lancer au démarrage du système&#xa0;:</translation>
    </message>
    <message>
        <source>Startup in fullscreen:</source>
        <translation>Démarrer en plein écran&#xa0;:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>Last view</source>
        <translation>Dernière vue</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fixe</translation>
    </message>
    <message>
        <source>Startup view:</source>
        <translation>Vue au démarrage&#xa0;:</translation>
    </message>
    <message>
        <source>Startup search mode:</source>
        <translation>Mode de recherche au démarrage&#xa0;:</translation>
    </message>
    <message>
        <source>Start single instance only:</source>
        <translation>Une seule instance à la fois&#xa0;:</translation>
    </message>
    <message>
        <source>Password protection:</source>
        <translation>Protection par mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>Preferences:</source>
        <translation>Préférences&#xa0;:</translation>
    </message>
    <message>
        <source>Exit:</source>
        <translation>Quitter&#xa0;:</translation>
    </message>
    <message>
        <source>Exports:</source>
        <translation>Exportations&#xa0;:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>Directory exports:</source>
        <translation>Dossier d&apos;exportation&#xa0;:</translation>
    </message>
    <message>
        <source>Miscellaneous:</source>
        <translation>Divers&#xa0;:</translation>
    </message>
    <message>
        <source>Quick access link:</source>
        <translation>Lien d&apos;accès rapide&#xa0;:</translation>
    </message>
    <message>
        <source>Configuration backup:</source>
        <translation>Sauvegarde de la configuration&#xa0;:</translation>
    </message>
    <message>
        <source>Export configuration</source>
        <translation>Exporter la configuration</translation>
    </message>
    <message>
        <source>Import configuration</source>
        <translation>Importer la configuration</translation>
    </message>
    <message>
        <source>Sound alert:</source>
        <translation>Alerte sonore&#xa0;:</translation>
    </message>
    <message>
        <source>Enable : </source>
        <translation>Activer&#xa0;: </translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importer...</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>File type:</source>
        <translation>Type de fichier&#xa0;:</translation>
    </message>
    <message>
        <source>Filepath:</source>
        <translation>Chemin du fichier&#xa0;:</translation>
    </message>
    <message>
        <source>Connection information:</source>
        <translation>Informations de connexion&#xa0;:</translation>
    </message>
    <message>
        <source>Hostname:</source>
        <translation>Nom d&apos;hôte&#xa0;:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port&#xa0;:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nom d&apos;utilisateur&#xa0;:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>Base de données&#xa0;:</translation>
    </message>
    <message>
        <source>Connection test:</source>
        <translation>Test de connexion&#xa0;:</translation>
    </message>
    <message>
        <source>Check the database connection:</source>
        <translation>Vérifier la connexion à la base de données&#xa0;:</translation>
    </message>
    <message>
        <source>(Not tested)</source>
        <translation>(Non testé)</translation>
    </message>
    <message>
        <source>Install/Upgrade</source>
        <translation>Installer/Mettre à jour</translation>
    </message>
    <message>
        <source>Stream control:</source>
        <translation>Contrôle des flux&#xa0;:</translation>
    </message>
    <message>
        <source>Include main window in multi-view:</source>
        <translation>Inclure la fenêtre principale dans le groupe de fenêtres&#xa0;:</translation>
    </message>
    <message>
        <source>Invert joystick Axis:</source>
        <translation>Inverser l&apos;axe du joystick&#xa0;:</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Fixed columns</source>
        <translation>Colonnes fixes</translation>
    </message>
    <message>
        <source>Fixed rows</source>
        <translation>Lignes fixes</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dynamique</translation>
    </message>
    <message>
        <source>Tiny mode:</source>
        <translation>Mode réduit&#xa0;:</translation>
    </message>
    <message>
        <source>Don&apos;t regenerate overview:</source>
        <translation>Ne pas régénérer les aperçus&#xa0;:</translation>
    </message>
    <message>
        <source>Small cells play the camera&apos;s lower-resolution stream; a maximised or zoomed cell plays the stream configured for the camera. A snapshot of a small cell has the size of the stream it plays.</source>
        <translation>Les petites cellules lisent le flux de plus basse résolution de la caméra&#xa0;; une cellule agrandie ou zoomée lit le flux configuré pour la caméra. Un instantané d&apos;une petite cellule a la taille du flux qu&apos;elle lit.</translation>
    </message>
    <message>
        <source>Adapt camera streams to the cell size:</source>
        <translation>Adapter les flux des caméras à la taille des cellules&#xa0;:</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source>Hardware acceleration:</source>
        <translation>Accélération matérielle&#xa0;:</translation>
    </message>
    <message>
        <source>Fisheye rendering optimization:</source>
        <translation>Optimisation du rendu fisheye&#xa0;:</translation>
    </message>
    <message>
        <source>Stream information</source>
        <translation>Informations sur le flux</translation>
    </message>
    <message>
        <source>Stream name</source>
        <translation>Nom du flux</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>Nom du périphérique</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Microseconds</source>
        <translation>Microsecondes</translation>
    </message>
    <message>
        <source>Stream:</source>
        <translation>Flux&#xa0;:</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>IPS</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Débit</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>Hardware acceleration</source>
        <translation>Accélération matérielle</translation>
    </message>
    <message>
        <source>Video:</source>
        <translation>Vidéo&#xa0;:</translation>
    </message>
    <message>
        <source>Audio:</source>
        <translation>Audio&#xa0;:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>New key</source>
        <translation>Nouvelle touche</translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation>Minimal</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Complet</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Interface:</source>
        <translation>Interface&#xa0;:</translation>
    </message>
    <message>
        <source>Service:</source>
        <translation>Service&#xa0;:</translation>
    </message>
    <message>
        <source>Service can be used by the monitor to check if the program is alive</source>
        <translation>Un logiciel de supervision peut interroger ce service pour vérifier que le programme fonctionne</translation>
    </message>
    <message>
        <source>Video backup:</source>
        <translation>Sauvegarde vidéo&#xa0;:</translation>
    </message>
    <message>
        <source>FTP backup:</source>
        <translation>Sauvegarde FTP&#xa0;:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Chemin&#xa0;:</translation>
    </message>
    <message>
        <source>User session service:</source>
        <translation>Service de sessions utilisateur&#xa0;:</translation>
    </message>
    <message>
        <source>Activate:</source>
        <translation>Activer&#xa0;:</translation>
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
        <translation>Protocole&#xa0;:</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Hôte&#xa0;:</translation>
    </message>
    <message>
        <source>If you change service informations, you have to reboot the viewer.</source>
        <translation>Si vous modifiez les informations du service, vous devez redémarrer le logiciel.</translation>
    </message>
    <message>
        <source>None (Qt canvas)</source>
        <translation>Aucune (canevas Qt)</translation>
    </message>
    <message>
        <source>Auto (Qt canvas)</source>
        <translation>Automatique (canevas Qt)</translation>
    </message>
    <message>
        <source>Native X11 output (Direct Draw)</source>
        <translation>Sortie X11 native (Direct Draw)</translation>
    </message>
    <message>
        <source>Qt canvas (Direct 2D, Windows only)</source>
        <translation>Canevas Qt (Direct 2D, Windows uniquement)</translation>
    </message>
    <message>
        <source>Qt canvas (Direct 3D11, Windows only)</source>
        <translation>Canevas Qt (Direct 3D11, Windows uniquement)</translation>
    </message>
    <message>
        <source>Available on Windows only</source>
        <translation>Disponible sous Windows uniquement</translation>
    </message>
    <message>
        <source>None</source>
        <comment>search mode</comment>
        <translation>Aucun</translation>
    </message>
</context>
<context>
    <name>QConfigGeneralController</name>
    <message>
        <source>Command</source>
        <translation>Commande</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Identifiant</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Détail</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Touche</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Hot key denied: combination already used.</source>
        <translation>Raccourci refusé&#xa0;: combinaison déjà utilisée.</translation>
    </message>
    <message>
        <source>Hot key denied: invalid combination.</source>
        <translation>Raccourci refusé&#xa0;: combinaison non valide.</translation>
    </message>
    <message>
        <source>Hot key denied: no more than four keys in the combination.</source>
        <translation>Raccourci refusé&#xa0;: pas plus de quatre touches dans la combinaison.</translation>
    </message>
    <message>
        <source>File for exporting configuration</source>
        <translation>Fichier d&apos;exportation de la configuration</translation>
    </message>
    <message>
        <source>Cannot write the export file: %0</source>
        <translation>Impossible d&apos;écrire le fichier d&apos;exportation&#xa0;: %0</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Fichier enregistré</translation>
    </message>
    <message>
        <source>The export file has been created with success.</source>
        <translation>Le fichier d&apos;exportation a été créé avec succès.</translation>
    </message>
    <message>
        <source>File for importing configuration</source>
        <translation>Fichier d&apos;importation de la configuration</translation>
    </message>
    <message>
        <source>Bad Permission</source>
        <translation>Autorisation insuffisante</translation>
    </message>
    <message>
        <source>File is not readable!</source>
        <translation>Le fichier n&apos;est pas lisible&#xa0;!</translation>
    </message>
    <message>
        <source>Error for importing configuration file</source>
        <translation>Erreur lors de l&apos;importation du fichier de configuration</translation>
    </message>
    <message>
        <source>Error with the custom sound file, the file doesn&apos;t exist</source>
        <translation>Erreur avec le fichier son personnalisé&#xa0;: le fichier n&apos;existe pas</translation>
    </message>
    <message>
        <source>Error on hot keys: some values are incomplete or incorrect.</source>
        <translation>Erreur dans les raccourcis clavier&#xa0;: certaines valeurs sont incomplètes ou incorrectes.</translation>
    </message>
    <message>
        <source>Deleting all window groups...</source>
        <translation>Suppression de tous les groupes de fenêtres...</translation>
    </message>
    <message>
        <source>Deleting all cycles...</source>
        <translation>Suppression de tous les cycles...</translation>
    </message>
    <message>
        <source>Deleting all mosaics...</source>
        <translation>Suppression de toutes les mosaïques...</translation>
    </message>
    <message>
        <source>Deleting all stream devices...</source>
        <translation>Suppression de tous les flux des périphériques...</translation>
    </message>
    <message>
        <source>Deleting all devices...</source>
        <translation>Suppression de tous les périphériques...</translation>
    </message>
    <message>
        <source>Deleting all services...</source>
        <translation>Suppression de tous les services...</translation>
    </message>
    <message>
        <source>Deleting all device actions...</source>
        <translation>Suppression de toutes les actions des périphériques...</translation>
    </message>
    <message>
        <source>Cannot delete items in database.</source>
        <translation>Impossible de supprimer les éléments de la base de données.</translation>
    </message>
    <message>
        <source>Confirm to overwrite previous data</source>
        <translation>Confirmer l&apos;écrasement des données précédentes</translation>
    </message>
    <message>
        <source>Do you want to overwrite current preferences?</source>
        <translation>Voulez-vous écraser les préférences actuelles&#xa0;?</translation>
    </message>
    <message>
        <source>Do you want to overwrite all existing devices, mosaics, cycles and window groups?</source>
        <translation>Voulez-vous écraser l&apos;ensemble des périphériques, mosaïques, cycles et groupes de fenêtres existants&#xa0;?</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Impossible d&apos;ouvrir la base de données.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Impossible de mettre à jour la base de données.</translation>
    </message>
    <message>
        <source>Cannot update preferences in database.</source>
        <translation>Impossible de mettre à jour les préférences dans la base de données.</translation>
    </message>
    <message>
        <source>Config backup</source>
        <translation>Sauvegarde de la configuration</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>The configuration has been imported, but the pictures of its maps could not be installed.</source>
        <translation>La configuration a été importée, mais les images de ses plans n&apos;ont pas pu être installées.</translation>
    </message>
    <message>
        <source>Loading new items in application...</source>
        <translation>Chargement des nouveaux éléments dans l&apos;application...</translation>
    </message>
    <message>
        <source>Closing connection...</source>
        <translation>Fermeture de la connexion...</translation>
    </message>
    <message>
        <source>Importing new services...</source>
        <translation>Importation des nouveaux services...</translation>
    </message>
    <message>
        <source>Importing new devices...</source>
        <translation>Importation des nouveaux périphériques...</translation>
    </message>
    <message>
        <source>Importing new mosaics...</source>
        <translation>Importation des nouvelles mosaïques...</translation>
    </message>
    <message>
        <source>Importing new cycles...</source>
        <translation>Importation des nouveaux cycles...</translation>
    </message>
    <message>
        <source>Importing new window groups...</source>
        <translation>Importation des nouveaux groupes de fenêtres...</translation>
    </message>
    <message>
        <source>Importing new device actions...</source>
        <translation>Importation des nouvelles actions des périphériques...</translation>
    </message>
    <message>
        <source>Importing new map images...</source>
        <translation>Importation des nouvelles images de plans...</translation>
    </message>
    <message>
        <source>Expert mode</source>
        <translation>Mode expert</translation>
    </message>
    <message>
        <source>Standard mode</source>
        <translation>Mode standard</translation>
    </message>
    <message>
        <source>Key field is empty.</source>
        <translation>Le champ Touche est vide.</translation>
    </message>
    <message>
        <source>Cannot update hot keys in database.</source>
        <translation>Impossible de mettre à jour les raccourcis clavier dans la base de données.</translation>
    </message>
    <message>
        <source>Unable to register application for system startup.</source>
        <translation>Impossible d&apos;inscrire l&apos;application au démarrage du système.</translation>
    </message>
    <message>
        <source>Unable to unregister application for system startup.</source>
        <translation>Impossible de désinscrire l&apos;application du démarrage du système.</translation>
    </message>
    <message>
        <source>Import sound file</source>
        <translation>Importer un fichier son</translation>
    </message>
    <message>
        <source>Sound file (*.wav)</source>
        <translation>Fichier son (*.wav)</translation>
    </message>
    <message>
        <source>Cannot create sound directory.</source>
        <translation>Impossible de créer le dossier des sons.</translation>
    </message>
    <message>
        <source>Cannot copy the sound file</source>
        <translation>Impossible de copier le fichier son</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Sound file not found</source>
        <translation>Fichier son introuvable</translation>
    </message>
    <message>
        <source>No sound imported</source>
        <translation>Aucun son importé</translation>
    </message>
    <message>
        <source>Test successful</source>
        <translation>Test réussi</translation>
    </message>
    <message>
        <source>OK (Version is %0)</source>
        <translation>OK (version %0)</translation>
    </message>
    <message>
        <source>OK (Not installed)</source>
        <translation>OK (non installée)</translation>
    </message>
    <message>
        <source>Connecting to the server...</source>
        <translation>Connexion au serveur...</translation>
    </message>
    <message>
        <source>The FTP connection is working.</source>
        <translation>La connexion FTP fonctionne.</translation>
    </message>
    <message>
        <source>Connecting to the user session service...</source>
        <translation>Connexion au service de sessions utilisateur...</translation>
    </message>
    <message>
        <source>The user session service connection is working.</source>
        <translation>La connexion au service de sessions utilisateur fonctionne.</translation>
    </message>
    <message>
        <source>The preferences, devices, mosaics, cycles and window groups of the file have been imported.</source>
        <translation>Les préférences, les périphériques, les mosaïques, les cycles et les groupes de fenêtres du fichier ont été importés.</translation>
    </message>
    <message>
        <source>The devices, mosaics, cycles and window groups of the file have been imported.</source>
        <translation>Les périphériques, les mosaïques, les cycles et les groupes de fenêtres du fichier ont été importés.</translation>
    </message>
    <message>
        <source>The preferences of the file have been imported.</source>
        <translation>Les préférences du fichier ont été importées.</translation>
    </message>
    <message>
        <source>Configuration imported</source>
        <translation>Configuration importée</translation>
    </message>
    <message>
        <source>The stored profiles of these devices are not yet known to them: until &quot;Update device informations&quot; has run for each of them, their streams play the default profile: %1</source>
        <translation>Ces périphériques ne connaissent pas encore leurs profils enregistrés&#xa0;: tant que «&#xa0;Mettre à jour les informations du périphérique&#xa0;» n&apos;a pas été exécuté pour chacun d&apos;eux, leurs flux utilisent le profil par défaut&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>QConfigMapsImage</name>
    <message>
        <source>Maps configuration</source>
        <translation>Configuration des plans</translation>
    </message>
    <message>
        <source>Warning : The angle of view of cameras are not displayed at this zoom level.
Increase zoom level to see them.</source>
        <translation>Attention&#xa0;: les angles de vue des caméras ne sont pas affichés à ce niveau de zoom.
Augmentez le niveau de zoom pour les voir.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
    <message>
        <source>Select map</source>
        <translation>Sélectionner un plan</translation>
    </message>
    <message>
        <source>Add an item</source>
        <translation>Ajouter un élément</translation>
    </message>
    <message>
        <source>Delete an item</source>
        <translation>Supprimer un élément</translation>
    </message>
    <message>
        <source>Direction:</source>
        <translation>Direction&#xa0;:</translation>
    </message>
    <message>
        <source>Radius:</source>
        <translation>Rayon&#xa0;:</translation>
    </message>
    <message>
        <source>Angle:</source>
        <translation>Angle&#xa0;:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtre&#xa0;:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Enregistrement de la configuration...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
</context>
<context>
    <name>QConfigMapsImageController</name>
    <message>
        <source>Problem to find the current item.</source>
        <translation>Impossible de trouver l&apos;élément courant.</translation>
    </message>
    <message>
        <source>The field name is too long.</source>
        <translation>Le nom est trop long.</translation>
    </message>
    <message>
        <source>No map is selected</source>
        <translation>Aucun plan n&apos;est sélectionné</translation>
    </message>
    <message>
        <source>Unable to find the map image file</source>
        <translation>Impossible de trouver le fichier image du plan</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Impossible d&apos;ouvrir la base de données.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Impossible de mettre à jour la base de données.</translation>
    </message>
    <message>
        <source>Cannot add map in database.</source>
        <translation>Impossible d&apos;ajouter le plan à la base de données.</translation>
    </message>
    <message>
        <source>Cannot update map in database.</source>
        <translation>Impossible de mettre à jour le plan dans la base de données.</translation>
    </message>
    <message>
        <source>Error to copy the picture.</source>
        <translation>Erreur lors de la copie de l&apos;image.</translation>
    </message>
</context>
<context>
    <name>QConfigMediaPageController</name>
    <message>
        <source>The configuration could not be saved on the user session server.</source>
        <translation>La configuration n&apos;a pas pu être enregistrée sur le serveur de sessions utilisateur.</translation>
    </message>
</context>
<context>
    <name>QConfigMosaics</name>
    <message>
        <source>Mosaics configuration</source>
        <translation>Configuration des mosaïques</translation>
    </message>
    <message>
        <source>Mosaic streams</source>
        <translation>Flux de la mosaïque</translation>
    </message>
    <message>
        <source>Mosaic streams: %0</source>
        <translation>Flux de la mosaïque&#xa0;: %0</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtre&#xa0;:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Enregistrement de la configuration...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Id:</source>
        <translation>Identifiant&#xa0;:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
</context>
<context>
    <name>QConfigMosaicsController</name>
    <message>
        <source>-- Default mosaic</source>
        <translation>-- Mosaïque par défaut</translation>
    </message>
    <message>
        <source>The field name is too long.</source>
        <translation>Le nom est trop long.</translation>
    </message>
    <message>
        <source>Cannot add mosaic in database.</source>
        <translation>Impossible d&apos;ajouter la mosaïque à la base de données.</translation>
    </message>
    <message>
        <source>Cannot update mosaic in database.</source>
        <translation>Impossible de mettre à jour la mosaïque dans la base de données.</translation>
    </message>
    <message>
        <source>Cannot delete mosaic from the database.</source>
        <translation>Impossible de supprimer la mosaïque de la base de données.</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>Impossible de trouver l&apos;élément courant.</translation>
    </message>
    <message>
        <source>Cannot delete mosaic in database.</source>
        <translation>Impossible de supprimer la mosaïque de la base de données.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Impossible d&apos;ouvrir la base de données.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Impossible de mettre à jour la base de données.</translation>
    </message>
    <message numerus="yes">
        <source>%n stream(s) mosaic (%1)</source>
        <translation>
            <numerusform>Mosaïque de %n flux (%1)</numerusform>
            <numerusform>Mosaïque de %n flux (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stream(s) mosaic</source>
        <translation>
            <numerusform>Mosaïque de %n flux</numerusform>
            <numerusform>Mosaïque de %n flux</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QConfigWindowGroups</name>
    <message>
        <source>Multi screens configuration</source>
        <translation>Configuration des groupes de fenêtres</translation>
    </message>
    <message>
        <source>Display items</source>
        <translation>Éléments affichés</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtre&#xa0;:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Enregistrement de la configuration...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Id:</source>
        <translation>Identifiant&#xa0;:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
</context>
<context>
    <name>QConfigWindowGroupsController</name>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>The field name is too long.</source>
        <translation>Le nom est trop long.</translation>
    </message>
    <message>
        <source>Invalid item selected.</source>
        <translation>L&apos;élément sélectionné n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>Cannot add window group in database.</source>
        <translation>Impossible d&apos;ajouter le groupe de fenêtres à la base de données.</translation>
    </message>
    <message>
        <source>Cannot update window group in database.</source>
        <translation>Impossible de mettre à jour le groupe de fenêtres dans la base de données.</translation>
    </message>
    <message>
        <source>Cannot delete window group from the database.</source>
        <translation>Impossible de supprimer le groupe de fenêtres de la base de données.</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>Impossible de trouver l&apos;élément courant.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Impossible d&apos;ouvrir la base de données.</translation>
    </message>
    <message>
        <source>Cannot update database.</source>
        <translation>Impossible de mettre à jour la base de données.</translation>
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
        <translation>(système)</translation>
    </message>
    <message>
        <source>User #%0</source>
        <translation>Utilisateur n° %0</translation>
    </message>
    <message>
        <source>Stream #%0</source>
        <translation>Flux n° %0</translation>
    </message>
</context>
<context>
    <name>QExportCreationOptionsDialog</name>
    <message>
        <source>Exportation name:</source>
        <translation>Nom de l&apos;exportation&#xa0;:</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Add timecode:</source>
        <translation>Ajouter l&apos;horodatage&#xa0;:</translation>
    </message>
    <message>
        <source>Add sound:</source>
        <translation>Ajouter le son&#xa0;:</translation>
    </message>
    <message>
        <source>Compression:</source>
        <translation>Compression&#xa0;:</translation>
    </message>
    <message>
        <source>Frame rate per second:</source>
        <translation>Images par seconde&#xa0;:</translation>
    </message>
    <message>
        <source>Add logo:</source>
        <translation>Ajouter le logo&#xa0;:</translation>
    </message>
    <message>
        <source>Security level:</source>
        <translation>Niveau de sécurité&#xa0;:</translation>
    </message>
    <message>
        <source>Level 1 - Unsecured export</source>
        <translation>Niveau 1 - Exportation non sécurisée</translation>
    </message>
    <message>
        <source>Level 2 - Encrypted export</source>
        <translation>Niveau 2 - Exportation chiffrée</translation>
    </message>
    <message>
        <source>Level 3 - Encrypted export with password</source>
        <translation>Niveau 3 - Exportation chiffrée avec mot de passe</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>Password confirmation:</source>
        <translation>Confirmation du mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>Name is empty</source>
        <translation>Le nom est vide</translation>
    </message>
    <message>
        <source>Password empty</source>
        <translation>Le mot de passe est vide</translation>
    </message>
    <message>
        <source>Passwords are different</source>
        <translation>Les mots de passe sont différents</translation>
    </message>
</context>
<context>
    <name>QExportsListView</name>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Stop download</source>
        <translation>Arrêter le téléchargement</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Open containing folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Delete export</source>
        <translation>Supprimer l&apos;exportation</translation>
    </message>
    <message>
        <source>Copy with player</source>
        <translation>Copier avec le lecteur</translation>
    </message>
    <message>
        <source>Exports directory: %0</source>
        <translation>Dossier d&apos;exportation&#xa0;: %0</translation>
    </message>
    <message>
        <source>Used space : %0</source>
        <translation>Espace utilisé&#xa0;: %0</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation>Regarder dans&#xa0;:</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>&amp;Nom du fichier&#xa0;:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Fichiers de type&#xa0;:</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Dossier&#xa0;:</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Aller à l&apos;emplacement précédent</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>Aller à l&apos;emplacement suivant</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation>Dossier parent</translation>
    </message>
    <message>
        <source>Go to the parent directory</source>
        <translation>Aller au dossier parent</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>Créer un dossier</translation>
    </message>
    <message>
        <source>Create a New Folder</source>
        <translation>Créer un nouveau dossier</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Vue en liste</translation>
    </message>
    <message>
        <source>Change to list view mode</source>
        <translation>Passer en vue en liste</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Vue détaillée</translation>
    </message>
    <message>
        <source>Change to detail view mode</source>
        <translation>Passer en vue détaillée</translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translation>Panneau latéral</translation>
    </message>
    <message>
        <source>List of places and bookmarks</source>
        <translation>Liste des emplacements et des signets</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation>Emplacements récents</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;Choisir</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Find Directory</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Nouveau dossier</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>&amp;Nouveau dossier</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Renommer</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation>Afficher les fichiers &amp;cachés</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation>Voulez-vous vraiment supprimer «&#xa0;%1&#xa0;»&#xa0;?</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is write protected.
Do you want to delete it anyway?</source>
        <translation>«&#xa0;%1&#xa0;» est protégé en écriture.
Voulez-vous quand même le supprimer&#xa0;?</translation>
    </message>
    <message>
        <source>Could not delete directory.</source>
        <translation>Impossible de supprimer le dossier.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer&#xa0;?</translation>
    </message>
    <message>
        <source>%1
File not found.
Please verify the correct file name was given.</source>
        <translation>%1
Fichier introuvable.
Vérifiez que le nom du fichier est correct.</translation>
    </message>
    <message>
        <source>%1
Directory not found.
Please verify the correct directory name was given.</source>
        <translation>%1
Dossier introuvable.
Vérifiez que le nom du dossier est correct.</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Date de modification</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Ordinateur</translation>
    </message>
</context>
<context>
    <name>QHotKeyComboBoxDelegate</name>
    <message>
        <source>No search</source>
        <translation>Aucune recherche</translation>
    </message>
</context>
<context>
    <name>QHotKeyProxyModel</name>
    <message>
        <source>-- Choose --</source>
        <translation>-- Choisir --</translation>
    </message>
    <message>
        <source>Hot key denied: identifier already used.</source>
        <translation>Raccourci refusé&#xa0;: identifiant déjà utilisé.</translation>
    </message>
</context>
<context>
    <name>QImageCaptureDialog</name>
    <message>
        <source>Image capture parameters</source>
        <translation>Paramètres de l&apos;instantané</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>Export directory : </source>
        <translation>Dossier d&apos;exportation&#xa0;: </translation>
    </message>
    <message>
        <source>Filename : </source>
        <translation>Nom du fichier&#xa0;: </translation>
    </message>
    <message>
        <source>Encrust timestamp : </source>
        <translation>Incruster l&apos;horodatage&#xa0;: </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>_{StreamName}.jpg</source>
        <extracomment>The end of each picture&apos;s file name: the stream&apos;s name, then the extension. Name the placeholder in the language.</extracomment>
        <translation>_{NomDuFlux}.jpg</translation>
    </message>
</context>
<context>
    <name>QMapBoxCreditDialog</name>
    <message>
        <source>Credits</source>
        <translation>Crédits</translation>
    </message>
    <message>
        <source>This map uses the following services: &lt;br /&gt;&lt;br /&gt;</source>
        <translation>Ce plan utilise les services suivants&#xa0;: &lt;br /&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>The map service is provided by &lt;strong&gt;© Mapbox&lt;/strong&gt;: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;br /&gt;</source>
        <translation>Le service de cartographie est fourni par &lt;strong&gt;© Mapbox&lt;/strong&gt;&#xa0;: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>Based on the project &lt;strong&gt;© OpenStreetMap&lt;/strong&gt;: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;br /&gt;</source>
        <translation>Basé sur le projet &lt;strong&gt;© OpenStreetMap&lt;/strong&gt;&#xa0;: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>&lt;br /&gt;&lt;a href=&quot;%1&quot;&gt;Improve&lt;/a&gt; this map&lt;br /&gt;</source>
        <translation>&lt;br /&gt;&lt;a href=&quot;%1&quot;&gt;Améliorer&lt;/a&gt; ce plan&lt;br /&gt;</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>QMapImageViewController</name>
    <message>
        <source>Access</source>
        <translation>Accès</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Verrouiller</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Déverrouiller</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Désactiver</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Cannot access this door.</source>
        <translation>Impossible d&apos;accéder à cette porte.</translation>
    </message>
    <message>
        <source>Cannot lock this door.</source>
        <translation>Impossible de verrouiller cette porte.</translation>
    </message>
    <message>
        <source>Cannot unlock this door.</source>
        <translation>Impossible de déverrouiller cette porte.</translation>
    </message>
</context>
<context>
    <name>QMediaActionsView</name>
    <message>
        <source>Access</source>
        <translation>Accès</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Verrouiller</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Déverrouiller</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Désactiver</translation>
    </message>
    <message>
        <source>Click on the microphone to speak</source>
        <translation>Cliquez sur le microphone pour parler</translation>
    </message>
    <message>
        <source>Microphone:</source>
        <translation>Microphone&#xa0;:</translation>
    </message>
    <message>
        <source>Audio presets:</source>
        <translation>Préréglages audio&#xa0;:</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Déclencher</translation>
    </message>
</context>
<context>
    <name>QMediaItemManager</name>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Cycle has no item.</source>
        <translation>Le cycle ne contient aucun élément.</translation>
    </message>
    <message>
        <source>Unknown type item in cycle.</source>
        <translation>Type d&apos;élément inconnu dans le cycle.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Cannot activate this port.</source>
        <translation>Impossible d&apos;activer ce port.</translation>
    </message>
    <message>
        <source>Cannot deactivate this port.</source>
        <translation>Impossible de désactiver ce port.</translation>
    </message>
    <message>
        <source>Select the destination window:</source>
        <translation>Sélectionnez la fenêtre de destination&#xa0;:</translation>
    </message>
    <message>
        <source>Current window</source>
        <translation>Fenêtre courante</translation>
    </message>
    <message>
        <source>Main window</source>
        <translation>Fenêtre principale</translation>
    </message>
    <message>
        <source>Window #%0</source>
        <translation>Fenêtre n° %0</translation>
    </message>
    <message>
        <source>No destication has been selected</source>
        <translation>Aucune destination n&apos;a été sélectionnée</translation>
    </message>
    <message>
        <source>Window group has no item.</source>
        <translation>Le groupe de fenêtres ne contient aucun élément.</translation>
    </message>
    <message>
        <source>Close displayed windows</source>
        <translation>Fermer les fenêtres affichées</translation>
    </message>
    <message>
        <source>Starting new multi screens view will close all previously displayed windows.
 Do you want to continue?</source>
        <translation>L&apos;ouverture d&apos;un nouveau groupe de fenêtres fermera toutes les fenêtres affichées.
 Voulez-vous continuer&#xa0;?</translation>
    </message>
    <message>
        <source>An item in window group is unknown.</source>
        <translation>Un élément du groupe de fenêtres est inconnu.</translation>
    </message>
</context>
<context>
    <name>QMediaItemWindow</name>
    <message>
        <source>Window #%0</source>
        <translation>Fenêtre n° %0</translation>
    </message>
</context>
<context>
    <name>QMediaSelectorView</name>
    <message>
        <source>Search:</source>
        <translation>Rechercher&#xa0;:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
</context>
<context>
    <name>QMediaSelectorViewController</name>
    <message>
        <source>Problem for playing items</source>
        <translation>Problème de lecture des éléments</translation>
    </message>
    <message>
        <source>No one of selected items can be played.</source>
        <translation>Aucun des éléments sélectionnés ne peut être lu.</translation>
    </message>
    <message>
        <source>These items cannot be played together.</source>
        <translation>Ces éléments ne peuvent pas être lus ensemble.</translation>
    </message>
    <message>
        <source>You can use the arrow keys to navigate between views.</source>
        <translation>Vous pouvez utiliser les touches fléchées pour naviguer entre les vues.</translation>
    </message>
    <message>
        <source>In PTZ mode, holding Ctrl key and click into the view will move the device centered with the click point.</source>
        <translation>En mode PTZ, maintenez la touche Ctrl enfoncée et cliquez dans la vue pour centrer la caméra sur le point cliqué.</translation>
    </message>
    <message>
        <source>Holding Ctrl key to select multiple items makes possible to create mosaic on the fly.</source>
        <translation>Maintenez la touche Ctrl enfoncée pour sélectionner plusieurs éléments et créer une mosaïque à la volée.</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Cannot use this door.</source>
        <translation>Impossible d&apos;utiliser cette porte.</translation>
    </message>
    <message>
        <source>Failed to enable communication.</source>
        <translation>Impossible d&apos;activer la communication.</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>&lt;h3&gt;About Qt&lt;/h3&gt;&lt;p&gt;This program uses Qt version %1.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;À propos de Qt&lt;/h3&gt;&lt;p&gt;Ce programme utilise la version %1 de Qt.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Qt is a C++ toolkit for cross-platform application development.&lt;/p&gt;&lt;p&gt;Qt provides single-source portability across all major desktop operating systems. It is also available for embedded Linux and other embedded and mobile operating systems.&lt;/p&gt;&lt;p&gt;Qt is available under multiple licensing options designed to accommodate the needs of our various users.&lt;/p&gt;&lt;p&gt;Qt licensed under our commercial license agreement is appropriate for development of proprietary/commercial software where you do not want to share any source code with third parties or otherwise cannot comply with the terms of GNU (L)GPL.&lt;/p&gt;&lt;p&gt;Qt licensed under GNU (L)GPL is appropriate for the development of Qt&amp;nbsp;applications provided you can comply with the terms and conditions of the respective licenses.&lt;/p&gt;&lt;p&gt;Please see &lt;a href=&quot;http://%2/&quot;&gt;%2&lt;/a&gt; for an overview of Qt licensing.&lt;/p&gt;&lt;p&gt;Copyright (C) %1 The Qt Company Ltd and other contributors.&lt;/p&gt;&lt;p&gt;Qt and the Qt logo are trademarks of The Qt Company Ltd.&lt;/p&gt;&lt;p&gt;Qt is The Qt Company Ltd product developed as an open source project. See &lt;a href=&quot;http://%3/&quot;&gt;%3&lt;/a&gt; for more information.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Qt est une boîte à outils C++ pour le développement d&apos;applications multiplateformes.&lt;/p&gt;&lt;p&gt;Qt offre la portabilité d&apos;un même code source sur tous les principaux systèmes d&apos;exploitation de bureau. Il est également disponible pour Linux embarqué et d&apos;autres systèmes d&apos;exploitation embarqués et mobiles.&lt;/p&gt;&lt;p&gt;Qt est disponible sous plusieurs licences, conçues pour répondre aux besoins de ses différents utilisateurs.&lt;/p&gt;&lt;p&gt;Qt sous licence commerciale convient au développement de logiciels propriétaires ou commerciaux dont vous ne souhaitez partager aucun code source avec des tiers, ou pour lesquels vous ne pouvez pas respecter les termes de la GNU (L)GPL.&lt;/p&gt;&lt;p&gt;Qt sous licence GNU (L)GPL convient au développement d&apos;applications&amp;nbsp;Qt, à condition que vous puissiez respecter les termes et conditions des licences concernées.&lt;/p&gt;&lt;p&gt;Consultez &lt;a href=&quot;http://%2/&quot;&gt;%2&lt;/a&gt; pour une présentation des licences de Qt.&lt;/p&gt;&lt;p&gt;Copyright (C) %1 The Qt Company Ltd et d&apos;autres contributeurs.&lt;/p&gt;&lt;p&gt;Qt et le logo Qt sont des marques de The Qt Company Ltd.&lt;/p&gt;&lt;p&gt;Qt est un produit de The Qt Company Ltd, développé en tant que projet open source. Consultez &lt;a href=&quot;http://%3/&quot;&gt;%3&lt;/a&gt; pour plus d&apos;informations.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cannot create an export on the server: Insufficient storage.</source>
        <translation>Impossible de créer une exportation sur le serveur&#xa0;: stockage insuffisant.</translation>
    </message>
</context>
<context>
    <name>QOpenFileTypeChoiceDialog</name>
    <message>
        <source>What type of file do you want to open ?</source>
        <translation>Quel type de fichier voulez-vous ouvrir&#xa0;?</translation>
    </message>
    <message>
        <source>Video exportartion file</source>
        <translation>Fichier d&apos;exportation vidéo</translation>
    </message>
    <message>
        <source>Search event history file</source>
        <translation>Fichier d&apos;historique de recherche d&apos;événements</translation>
    </message>
</context>
<context>
    <name>QPTZManager</name>
    <message>
        <source>You can use PTZ control only in live mode.</source>
        <translation>Le contrôle PTZ n&apos;est disponible qu&apos;en mode direct.</translation>
    </message>
</context>
<context>
    <name>QPasswordDialog</name>
    <message>
        <source>Abort</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>The entered password is not valid!</source>
        <translation>Le mot de passe saisi n&apos;est pas valide&#xa0;!</translation>
    </message>
    <message>
        <source>Application locked</source>
        <translation>Application verrouillée</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Déverrouiller</translation>
    </message>
</context>
<context>
    <name>QPeerTrustQuestion</name>
    <message>
        <source>Trust this device?</source>
        <translation>Faire confiance à ce périphérique&#xa0;?</translation>
    </message>
    <message>
        <source>The configuration could not be saved on the user session server.</source>
        <translation>La configuration n&apos;a pas pu être enregistrée sur le serveur de sessions utilisateur.</translation>
    </message>
    <message>
        <source>The certificate of this device has changed.</source>
        <translation>Le certificat de ce périphérique a changé.</translation>
    </message>
    <message>
        <source>The certificate of %1 is not trusted.</source>
        <translation>Le certificat de %1 n&apos;est pas approuvé.</translation>
    </message>
    <message>
        <source>Subject: %1</source>
        <translation>Sujet&#xa0;: %1</translation>
    </message>
    <message>
        <source>Issuer: %1</source>
        <translation>Émetteur&#xa0;: %1</translation>
    </message>
    <message>
        <source>Valid from: %1</source>
        <translation>Valide à partir du&#xa0;: %1</translation>
    </message>
    <message>
        <source>Valid until: %1</source>
        <translation>Valide jusqu&apos;au&#xa0;: %1</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint: %1</source>
        <translation>Empreinte SHA-256&#xa0;: %1</translation>
    </message>
    <message>
        <source>Key pin: %1</source>
        <translation>Épinglage de clé&#xa0;: %1</translation>
    </message>
    <message>
        <source>Trust this certificate for %1?</source>
        <translation>Faire confiance à ce certificat pour %1&#xa0;?</translation>
    </message>
    <message>
        <source>The device %1 only accepts a password sent unencrypted (Basic authentication over plain HTTP).

May the password be sent unencrypted to %1?</source>
        <translation>Le périphérique %1 n&apos;accepte qu&apos;un mot de passe envoyé en clair (authentification Basic sur HTTP non chiffré).

Le mot de passe peut-il être envoyé en clair à %1&#xa0;?</translation>
    </message>
    <message>
        <source>No encryption is offered for the password at %1.

May the password be sent unencrypted to %1?</source>
        <translation>Aucun chiffrement n&apos;est proposé pour le mot de passe par %1.

Le mot de passe peut-il être envoyé en clair à %1&#xa0;?</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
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
        <translation>En attente de téléchargement</translation>
    </message>
    <message>
        <source>Downloading (%0%)</source>
        <translation>Téléchargement (%0%)</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Téléchargée</translation>
    </message>
    <message>
        <source>Download stopped</source>
        <translation>Téléchargement arrêté</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>Erreur de téléchargement</translation>
    </message>
    <message>
        <source>Waiting for extraction</source>
        <translation>En attente d&apos;extraction</translation>
    </message>
    <message>
        <source>Extracting (%0%)</source>
        <translation>Extraction (%0%)</translation>
    </message>
    <message>
        <source>Extracted</source>
        <translation>Extraite</translation>
    </message>
    <message>
        <source>Extraction error</source>
        <translation>Erreur d&apos;extraction</translation>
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
        <translation>Mémorisation de la position</translation>
    </message>
    <message>
        <source>Recording as:</source>
        <translation>Mémoriser en tant que&#xa0;:</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Préréglage</translation>
    </message>
    <message>
        <source>Home position</source>
        <translation>Position d&apos;origine</translation>
    </message>
</context>
<context>
    <name>QSearchEventListViewProxyModel</name>
    <message>
        <source>Unknown #</source>
        <translation>Inconnu n°</translation>
    </message>
    <message>
        <source> (Mask)</source>
        <translation> (masque)</translation>
    </message>
    <message>
        <source> (No mask)</source>
        <translation> (sans masque)</translation>
    </message>
    <message>
        <source>Stream #%1</source>
        <translation>Flux n° %1</translation>
    </message>
    <message>
        <source>Duration: 1 second</source>
        <translation>Durée&#xa0;: 1 seconde</translation>
    </message>
    <message>
        <source>Duration: &lt; 1 second</source>
        <translation>Durée&#xa0;: &lt; 1 seconde</translation>
    </message>
    <message numerus="yes">
        <source>Duration: %n seconds</source>
        <translation>
            <numerusform>Durée&#xa0;: %n seconde</numerusform>
            <numerusform>Durée&#xa0;: %n secondes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QSearchEventManager</name>
    <message>
        <source>You must select only one stream for the shape search</source>
        <translation>Vous ne devez sélectionner qu&apos;un seul flux pour la recherche de forme</translation>
    </message>
    <message>
        <source>An error occurs during the search</source>
        <translation>Une erreur s&apos;est produite pendant la recherche</translation>
    </message>
    <message>
        <source>Downloading data...</source>
        <translation>Téléchargement des données...</translation>
    </message>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%d/%m/%Y %H:%M:%S</translation>
    </message>
    <message>
        <source>%0 - incomplete results: the answer was too large</source>
        <translation>%0 - résultats incomplets&#xa0;: la réponse était trop volumineuse</translation>
    </message>
    <message>
        <source>Not implemented</source>
        <translation>Non implémenté</translation>
    </message>
    <message numerus="yes">
        <source>%n events (%1% - %2 =&gt; %3)</source>
        <translation>
            <numerusform>%n événement (%1% - %2 =&gt; %3)</numerusform>
            <numerusform>%n événements (%1% - %2 =&gt; %3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events</source>
        <translation>
            <numerusform>%n événement</numerusform>
            <numerusform>%n événements</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events from %1 to %2</source>
        <translation>
            <numerusform>%n événement du %1 au %2</numerusform>
            <numerusform>%n événements du %1 au %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QSearchEventTreeViewProxyModel</name>
    <message>
        <source>Unknown #</source>
        <translation>Inconnu n°</translation>
    </message>
    <message>
        <source> (Mask)</source>
        <translation> (masque)</translation>
    </message>
    <message>
        <source> (No mask)</source>
        <translation> (sans masque)</translation>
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
        <translation>Aucun mode de recherche sélectionné</translation>
    </message>
    <message>
        <source> -- All -- </source>
        <translation> -- Tous -- </translation>
    </message>
    <message>
        <source>-- All --</source>
        <translation>-- Tous --</translation>
    </message>
    <message>
        <source>Selection:</source>
        <translation>Sélection&#xa0;:</translation>
    </message>
    <message>
        <source>No area set</source>
        <translation>Aucune zone définie</translation>
    </message>
    <message>
        <source>Area:</source>
        <translation>Zone&#xa0;:</translation>
    </message>
    <message>
        <source>Minimal duration of wanted events</source>
        <translation>Durée minimale des événements recherchés</translation>
    </message>
    <message>
        <source>No one</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 seconde</translation>
    </message>
    <message>
        <source>Minimal duration:</source>
        <translation>Durée minimale&#xa0;:</translation>
    </message>
    <message>
        <source>Plate:</source>
        <translation>Plaque&#xa0;:</translation>
    </message>
    <message>
        <source>The search can allow a tolerance matching or a strict matching</source>
        <translation>La recherche peut accepter une correspondance avec tolérance ou une correspondance stricte</translation>
    </message>
    <message>
        <source>Contains</source>
        <translation>Contient</translation>
    </message>
    <message>
        <source>Exact match</source>
        <translation>Correspondance exacte</translation>
    </message>
    <message>
        <source>No more than 1 char</source>
        <translation>Pas plus d&apos;un caractère</translation>
    </message>
    <message>
        <source>No more than 2 char</source>
        <translation>Pas plus de 2 caractères</translation>
    </message>
    <message>
        <source>No more than 3 char</source>
        <translation>Pas plus de 3 caractères</translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>Tolérance&#xa0;:</translation>
    </message>
    <message>
        <source>Shape:</source>
        <translation>Forme&#xa0;:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Couleur&#xa0;:</translation>
    </message>
    <message>
        <source>Event:</source>
        <translation>Événement&#xa0;:</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Source&#xa0;:</translation>
    </message>
    <message>
        <source>Temperature abnormal</source>
        <translation>Température anormale</translation>
    </message>
    <message>
        <source>No mask</source>
        <translation>Sans masque</translation>
    </message>
    <message>
        <source>Temperature abnormal or no mask</source>
        <translation>Température anormale ou sans masque</translation>
    </message>
    <message>
        <source>Face:</source>
        <translation>Visage&#xa0;:</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Catégorie&#xa0;:</translation>
    </message>
    <message>
        <source>Contains:</source>
        <translation>Contient&#xa0;:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtre&#xa0;:</translation>
    </message>
    <message>
        <source>All person</source>
        <translation>Toutes les personnes</translation>
    </message>
    <message>
        <source>Person known</source>
        <translation>Personnes connues</translation>
    </message>
    <message>
        <source>Person unknown</source>
        <translation>Personnes inconnues</translation>
    </message>
    <message>
        <source>Person type:</source>
        <translation>Type de personne&#xa0;:</translation>
    </message>
    <message>
        <source>Person:</source>
        <translation>Personne&#xa0;:</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Recherche en cours...</translation>
    </message>
    <message>
        <source>Cancel search</source>
        <translation>Annuler la recherche</translation>
    </message>
    <message>
        <source>Play the event</source>
        <translation>Lire l&apos;événement</translation>
    </message>
    <message>
        <source>Pause the playing event</source>
        <translation>Mettre en pause la lecture de l&apos;événement</translation>
    </message>
    <message>
        <source>Show event filter</source>
        <translation>Afficher le filtre d&apos;événements</translation>
    </message>
    <message>
        <source>Show event provider</source>
        <translation>Afficher la source des événements</translation>
    </message>
    <message>
        <source>Details view mode</source>
        <translation>Mode d&apos;affichage détaillé</translation>
    </message>
    <message>
        <source>Overview mode</source>
        <translation>Mode aperçu</translation>
    </message>
    <message>
        <source>Table view</source>
        <translation>Affichage en tableau</translation>
    </message>
    <message>
        <source>Export the event list</source>
        <translation>Exporter la liste des événements</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n seconde</numerusform>
            <numerusform>%n secondes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events</source>
        <translation>
            <numerusform>%n événement</numerusform>
            <numerusform>%n événements</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Area set with %n block(s)</source>
        <translation>
            <numerusform>Zone définie avec %n bloc</numerusform>
            <numerusform>Zone définie avec %n blocs</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QSearchPanelViewController</name>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Événement</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Fichier enregistré</translation>
    </message>
    <message>
        <source>The file has been saved with success.</source>
        <translation>Le fichier a été enregistré avec succès.</translation>
    </message>
    <message>
        <source>Error during file saving.</source>
        <translation>Erreur lors de l&apos;enregistrement du fichier.</translation>
    </message>
    <message>
        <source>File for saving the current search</source>
        <translation>Fichier d&apos;enregistrement de la recherche en cours</translation>
    </message>
    <message>
        <source>Save event list</source>
        <translation>Enregistrer la liste des événements</translation>
    </message>
    <message>
        <source>%0 already exists.
Do you want to replace it?</source>
        <translation>%0 existe déjà.
Voulez-vous le remplacer&#xa0;?</translation>
    </message>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%d/%m/%Y %H:%M:%S</translation>
    </message>
    <message>
        <source>Stream:</source>
        <translation>Flux&#xa0;:</translation>
    </message>
    <message>
        <source>Streams:
</source>
        <translation>Flux&#xa0;:
</translation>
    </message>
    <message>
        <source>Datetime: %0
</source>
        <translation>Date et heure&#xa0;: %0
</translation>
    </message>
    <message>
        <source>Total:
</source>
        <translation>Total&#xa0;:
</translation>
    </message>
    <message numerus="yes">
        <source>	EUR  %0  (%1 product(s))
</source>
        <translation>
            <numerusform>	EUR  %0  (%1 produit)
</numerusform>
            <numerusform>	EUR  %0  (%1 produits)
</numerusform>
        </translation>
    </message>
    <message>
        <source>Payment:
</source>
        <translation>Paiement&#xa0;:
</translation>
    </message>
    <message>
        <source>	%0: 	EUR  %1
</source>
        <translation>	%0&#xa0;: 	EUR  %1
</translation>
    </message>
    <message>
        <source>Seller: %0 (#%1)
</source>
        <translation>Vendeur&#xa0;: %0 (n° %1)
</translation>
    </message>
    <message>
        <source>Customer: %0 (#%1)
</source>
        <translation>Client&#xa0;: %0 (n° %1)
</translation>
    </message>
    <message>
        <source>Former seller: %0 (#%1)
</source>
        <translation>Ancien vendeur&#xa0;: %0 (n° %1)
</translation>
    </message>
    <message>
        <source>New seller: %0 (#%1)
</source>
        <translation>Nouveau vendeur&#xa0;: %0 (n° %1)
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
        <translation>Fond de caisse déclaré&#xa0;: %0 EUR
</translation>
    </message>
    <message>
        <source>Amount remaining due:
</source>
        <translation>Montant restant dû&#xa0;:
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
        <translation>-- Tous --</translation>
    </message>
    <message>
        <source> -- All -- </source>
        <translation> -- Tous -- </translation>
    </message>
    <message>
        <source>(Ignore)</source>
        <translation>(Ignorer)</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
</context>
<context>
    <name>QSelectMapDialog</name>
    <message>
        <source>Map Mode : </source>
        <translation>Mode du plan&#xa0;: </translation>
    </message>
    <message>
        <source>Map image</source>
        <translation>Image de plan</translation>
    </message>
    <message>
        <source>Open Street Map</source>
        <translation>OpenStreetMap</translation>
    </message>
    <message>
        <source>Select an image</source>
        <translation>Sélectionner une image</translation>
    </message>
    <message>
        <source>Search by address : </source>
        <translation>Recherche par adresse&#xa0;: </translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Map background : </source>
        <translation>Fond du plan&#xa0;: </translation>
    </message>
    <message>
        <source>Satellite</source>
        <translation>Satellite</translation>
    </message>
    <message>
        <source>Search by address is not
available on this version</source>
        <translation>La recherche par adresse n&apos;est pas
disponible dans cette version</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmer</translation>
    </message>
</context>
<context>
    <name>QServersCreateExportView</name>
    <message>
        <source>Create an export:</source>
        <translation>Créer une exportation&#xa0;:</translation>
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
        <translation>Heure de début&#xa0;:</translation>
    </message>
    <message>
        <source>End time:</source>
        <translation>Heure de fin&#xa0;:</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>Used space : %0</source>
        <translation>Espace utilisé&#xa0;: %0</translation>
    </message>
</context>
<context>
    <name>QServersEventsLogView</name>
    <message>
        <source>Event type: </source>
        <translation>Type d&apos;événement&#xa0;: </translation>
    </message>
    <message>
        <source>User: </source>
        <translation>Utilisateur&#xa0;: </translation>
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
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>From: </source>
        <translation>Du&#xa0;: </translation>
    </message>
    <message>
        <source>to: </source>
        <translation>au&#xa0;: </translation>
    </message>
    <message>
        <source>Page %0</source>
        <translation>Page %0</translation>
    </message>
</context>
<context>
    <name>QServersView</name>
    <message>
        <source>Servers management</source>
        <translation>Gestion des serveurs</translation>
    </message>
    <message>
        <source>Available exports on server:</source>
        <translation>Exportations disponibles sur le serveur&#xa0;:</translation>
    </message>
    <message>
        <source>Server Export</source>
        <translation>Exportation serveur</translation>
    </message>
    <message>
        <source>Create Export</source>
        <translation>Créer une exportation</translation>
    </message>
    <message>
        <source>Retrieved exports on computer:</source>
        <translation>Exportations récupérées sur l&apos;ordinateur&#xa0;:</translation>
    </message>
    <message>
        <source>Exports</source>
        <translation>Exportations</translation>
    </message>
    <message>
        <source>Events log</source>
        <translation>Journal des événements</translation>
    </message>
    <message>
        <source>Servers list:</source>
        <translation>Liste des serveurs&#xa0;:</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtre&#xa0;:</translation>
    </message>
</context>
<context>
    <name>QServersViewController</name>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Libellé</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Flux</translation>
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
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Period start</source>
        <translation>Début de la période</translation>
    </message>
    <message>
        <source>Period end</source>
        <translation>Fin de la période</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Événement</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Commentaires</translation>
    </message>
    <message>
        <source> -- All --</source>
        <translation> -- Tous --</translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>Impossible de trouver l&apos;élément courant.</translation>
    </message>
    <message>
        <source>Retrieving server infos...</source>
        <translation>Récupération des informations du serveur...</translation>
    </message>
    <message>
        <source>Cannot import exports for device.</source>
        <translation>Impossible d&apos;importer les exportations du périphérique.</translation>
    </message>
    <message>
        <source>Cannot import recording data for streams.</source>
        <translation>Impossible d&apos;importer les données d&apos;enregistrement des flux.</translation>
    </message>
    <message>
        <source>%0/%1</source>
        <translation>%0/%1</translation>
    </message>
    <message>
        <source>Cannot import events log for device.</source>
        <translation>Impossible d&apos;importer le journal des événements du périphérique.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Please select a valid item.</source>
        <translation>Veuillez sélectionner un élément valide.</translation>
    </message>
    <message>
        <source>The required file does not exist.</source>
        <translation>Le fichier demandé n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The required file no longer exists.</source>
        <translation>Le fichier demandé n&apos;existe plus.</translation>
    </message>
    <message>
        <source>Secured file</source>
        <translation>Fichier sécurisé</translation>
    </message>
    <message>
        <source>Please enter the security password:</source>
        <translation>Veuillez saisir le mot de passe de sécurité&#xa0;:</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Mot de passe non valide</translation>
    </message>
    <message>
        <source>The directory is not valid.</source>
        <translation>Le dossier n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>The required directory no longer exists.</source>
        <translation>Le dossier demandé n&apos;existe plus.</translation>
    </message>
    <message>
        <source>The required directory cannot be open.</source>
        <translation>Le dossier demandé ne peut pas être ouvert.</translation>
    </message>
    <message>
        <source>Rename export...</source>
        <translation>Renommer l&apos;exportation...</translation>
    </message>
    <message>
        <source>Rename export</source>
        <translation>Renommer l&apos;exportation</translation>
    </message>
    <message>
        <source>Please enter the new name:</source>
        <translation>Veuillez saisir le nouveau nom&#xa0;:</translation>
    </message>
    <message>
        <source>Cannot rename exports for device.</source>
        <translation>Impossible de renommer les exportations du périphérique.</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these exports file? (This cannot be undone)</source>
        <translation>Voulez-vous vraiment supprimer ces fichiers d&apos;exportation&#xa0;? (Cette opération est irréversible)</translation>
    </message>
    <message>
        <source>Cannot delete export file.</source>
        <translation>Impossible de supprimer le fichier d&apos;exportation.</translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Impossible d&apos;ouvrir la base de données.</translation>
    </message>
    <message>
        <source>Cannot delete export from database.</source>
        <translation>Impossible de supprimer l&apos;exportation de la base de données.</translation>
    </message>
    <message>
        <source>Creating exports package...</source>
        <translation>Création du paquet d&apos;exportations...</translation>
    </message>
    <message>
        <source>Unable to copy application.</source>
        <translation>Impossible de copier l&apos;application.</translation>
    </message>
    <message>
        <source>Unable to create package directory.</source>
        <translation>Impossible de créer le dossier du paquet.</translation>
    </message>
    <message>
        <source>Unable to create application directory.</source>
        <translation>Impossible de créer le dossier de l&apos;application.</translation>
    </message>
    <message>
        <source>Unable to create data directory.</source>
        <translation>Impossible de créer le dossier des données.</translation>
    </message>
    <message>
        <source>Unable to create shortcut.</source>
        <translation>Impossible de créer le raccourci.</translation>
    </message>
    <message>
        <source>Cannot copy export file.</source>
        <translation>Impossible de copier le fichier d&apos;exportation.</translation>
    </message>
    <message>
        <source>Package created</source>
        <translation>Paquet créé</translation>
    </message>
    <message>
        <source>The exports package have been well created.</source>
        <translation>Le paquet d&apos;exportations a été créé avec succès.</translation>
    </message>
    <message>
        <source>The configuration could not be saved on the user session server.</source>
        <translation>La configuration n&apos;a pas pu être enregistrée sur le serveur de sessions utilisateur.</translation>
    </message>
    <message>
        <source>Creating exports on the server...</source>
        <translation>Création des exportations sur le serveur...</translation>
    </message>
    <message>
        <source>No valid stream selected.</source>
        <translation>Aucun flux valide sélectionné.</translation>
    </message>
    <message>
        <source>Cannot create export for this time range.</source>
        <translation>Impossible de créer une exportation pour cette plage horaire.</translation>
    </message>
    <message>
        <source>Confirmation required</source>
        <translation>Confirmation requise</translation>
    </message>
    <message>
        <source>You will start a long export, it stops after filling the available space if it is not sufficient. Do you want to continue anyway?</source>
        <translation>Vous allez lancer une longue exportation&#xa0;; elle s&apos;arrêtera une fois l&apos;espace disponible rempli s&apos;il est insuffisant. Voulez-vous continuer malgré tout&#xa0;?</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>Cannot add export in database.</source>
        <translation>Impossible d&apos;ajouter l&apos;exportation à la base de données.</translation>
    </message>
    <message>
        <source>Cannot rename export for device.</source>
        <translation>Impossible de renommer l&apos;exportation du périphérique.</translation>
    </message>
    <message>
        <source>Cannot rename local export for device.</source>
        <translation>Impossible de renommer l&apos;exportation locale du périphérique.</translation>
    </message>
    <message>
        <source>Deleting exports...</source>
        <translation>Suppression des exportations...</translation>
    </message>
    <message>
        <source>No valid export selected.</source>
        <translation>Aucune exportation valide sélectionnée.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these remote exports? (This cannot be undone)</source>
        <translation>Voulez-vous vraiment supprimer ces exportations distantes&#xa0;? (Cette opération est irréversible)</translation>
    </message>
    <message>
        <source>Cannot delete exports for device.</source>
        <translation>Impossible de supprimer les exportations du périphérique.</translation>
    </message>
</context>
<context>
    <name>QSignatureIcon</name>
    <message>
        <source>The file authenticity has not been verified.</source>
        <translation>L&apos;authenticité du fichier n&apos;a pas été vérifiée.</translation>
    </message>
    <message>
        <source>The file authenticity has been verified and validated.</source>
        <translation>L&apos;authenticité du fichier a été vérifiée et validée.</translation>
    </message>
    <message>
        <source>The file authenticity has not been validated.</source>
        <translation>L&apos;authenticité du fichier n&apos;a pas été validée.</translation>
    </message>
</context>
<context>
    <name>QStreamCtrlActionsView</name>
    <message>
        <source>PTZ
Control</source>
        <translation>Contrôle
PTZ</translation>
    </message>
    <message>
        <source>Updating...</source>
        <translation>Mise à jour...</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Presets:</source>
        <translation>Préréglages&#xa0;:</translation>
    </message>
    <message>
        <source>Guard tour:</source>
        <translation>Ronde&#xa0;:</translation>
    </message>
    <message>
        <source>Use Control key to control PTZ with mouse</source>
        <translation>Utilisez la touche Ctrl pour piloter la PTZ avec la souris</translation>
    </message>
    <message>
        <source>Digital
Zoom</source>
        <translation>Zoom
numérique</translation>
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
        <translation>Le nom du préréglage ne peut pas être vide.</translation>
    </message>
    <message>
        <source>Preset name cannot contains space or characters ,=;.</source>
        <translation>Le nom du préréglage ne peut contenir ni espace ni les caractères ,=;.</translation>
    </message>
    <message>
        <source>Preset name is too long.</source>
        <translation>Le nom du préréglage est trop long.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Preset name cannot be deleted.</source>
        <translation>Le préréglage ne peut pas être supprimé.</translation>
    </message>
    <message>
        <source>The PTZ informations cannot be updated.</source>
        <translation>Les informations PTZ ne peuvent pas être mises à jour.</translation>
    </message>
    <message>
        <source>Guard tour cannot be started.</source>
        <translation>La ronde ne peut pas être démarrée.</translation>
    </message>
    <message>
        <source>Guard tour cannot be stopped.</source>
        <translation>La ronde ne peut pas être arrêtée.</translation>
    </message>
</context>
<context>
    <name>QStreamCtrlImageCtrlBar</name>
    <message>
        <source>Video transformations</source>
        <translation>Transformations vidéo</translation>
    </message>
    <message>
        <source>Video transformation</source>
        <translation>Transformation vidéo</translation>
    </message>
    <message>
        <source>Extraction</source>
        <translation>Extraction</translation>
    </message>
    <message>
        <source>Extract image</source>
        <translation>Prendre un instantané</translation>
    </message>
    <message>
        <source>Export video</source>
        <translation>Exporter la vidéo</translation>
    </message>
    <message>
        <source>Motion search</source>
        <translation>Recherche de mouvement</translation>
    </message>
    <message>
        <source>Click to select motion search type</source>
        <translation>Cliquez pour choisir le type de recherche de mouvement</translation>
    </message>
    <message>
        <source>Search mode</source>
        <translation>Mode de recherche</translation>
    </message>
    <message>
        <source>Next event</source>
        <translation>Événement suivant</translation>
    </message>
    <message>
        <source>Previous event</source>
        <translation>Événement précédent</translation>
    </message>
    <message>
        <source>New book mark</source>
        <translation>Nouveau signet</translation>
    </message>
    <message>
        <source>Exclude from time bar</source>
        <translation>Exclure de la barre de temps</translation>
    </message>
    <message>
        <source>Manual search</source>
        <translation>Recherche manuelle</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>Arrière</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Qualité d&apos;image</translation>
    </message>
    <message>
        <source>Auto quality</source>
        <translation>Qualité automatique</translation>
    </message>
    <message>
        <source>Highest quality</source>
        <translation>Qualité maximale</translation>
    </message>
    <message>
        <source>Lowest quality</source>
        <translation>Qualité minimale</translation>
    </message>
    <message>
        <source>Video extraction</source>
        <translation>Extraction vidéo</translation>
    </message>
    <message>
        <source> From </source>
        <translation> Du </translation>
    </message>
    <message>
        <source>Save export</source>
        <translation>Enregistrer l&apos;exportation</translation>
    </message>
    <message>
        <source>Cancel export</source>
        <translation>Annuler l&apos;exportation</translation>
    </message>
    <message>
        <source> To </source>
        <translation> au </translation>
    </message>
</context>
<context>
    <name>QStreamCtrlMediaView</name>
    <message>
        <source>Door control</source>
        <translation>Contrôle de porte</translation>
    </message>
    <message>
        <source>Output port control</source>
        <translation>Contrôle du port de sortie</translation>
    </message>
    <message>
        <source>Speaker control</source>
        <translation>Contrôle du haut-parleur</translation>
    </message>
    <message>
        <source>Program control</source>
        <translation>Contrôle du programme</translation>
    </message>
</context>
<context>
    <name>QStreamCtrlMediaViewController</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Cannot access this door.</source>
        <translation>Impossible d&apos;accéder à cette porte.</translation>
    </message>
    <message>
        <source>Cannot lock this door.</source>
        <translation>Impossible de verrouiller cette porte.</translation>
    </message>
    <message>
        <source>Cannot unlock this door.</source>
        <translation>Impossible de déverrouiller cette porte.</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Verrouillée</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>Déverrouillée</translation>
    </message>
    <message>
        <source>Accessible</source>
        <translation>Accessible</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Bloquée</translation>
    </message>
    <message>
        <source>Locked down</source>
        <translation>Condamnée</translation>
    </message>
    <message>
        <source>Locked open</source>
        <translation>Maintenue ouverte</translation>
    </message>
    <message>
        <source>double-locked</source>
        <translation>double verrouillage</translation>
    </message>
    <message>
        <source>Unknown state</source>
        <translation>État inconnu</translation>
    </message>
    <message>
        <source>Unable to activate the output port.</source>
        <translation>Impossible d&apos;activer le port de sortie.</translation>
    </message>
    <message>
        <source>Unable to deactivate the output port.</source>
        <translation>Impossible de désactiver le port de sortie.</translation>
    </message>
    <message>
        <source>You can use speakers only in live mode.</source>
        <translation>Les haut-parleurs ne sont disponibles qu&apos;en mode direct.</translation>
    </message>
    <message>
        <source>Failed to enable communication.</source>
        <translation>Impossible d&apos;activer la communication.</translation>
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
        <translation>Reculer</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Image précédente</translation>
    </message>
    <message>
        <source>Play the stream(s)</source>
        <translation>Lire le(s) flux</translation>
    </message>
    <message>
        <source>Stop the playing stream(s)</source>
        <translation>Arrêter le(s) flux en lecture</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Image suivante</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>Avancer</translation>
    </message>
    <message>
        <source>Enable volume</source>
        <translation>Activer le son</translation>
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
        <translation>Aller</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Direct</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Enregistrements</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Contrôle</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Pause the playing stream(s)</source>
        <translation>Mettre en pause le(s) flux en lecture</translation>
    </message>
    <message>
        <source>Disable volume</source>
        <translation>Couper le son</translation>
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
        <translation>Pause</translation>
    </message>
    <message>
        <source>File play</source>
        <translation>Lecture de fichier</translation>
    </message>
    <message>
        <source>Live play</source>
        <translation>Lecture en direct</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Relecture</translation>
    </message>
    <message>
        <source>Backward replay</source>
        <translation>Relecture arrière</translation>
    </message>
    <message>
        <source> (%0x)</source>
        <translation> (%0x)</translation>
    </message>
    <message>
        <source>Error when saving the current image</source>
        <translation>Erreur lors de l&apos;enregistrement de l&apos;image courante</translation>
    </message>
    <message>
        <source>Image capture</source>
        <translation>Instantané</translation>
    </message>
    <message>
        <source>No stream currently playing</source>
        <translation>Aucun flux en cours de lecture</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Please select a valid stream</source>
        <translation>Veuillez sélectionner un flux valide</translation>
    </message>
    <message>
        <source>An error occurs</source>
        <translation>Une erreur s&apos;est produite</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Succès</translation>
    </message>
    <message>
        <source>This bookmark was successfully registered.</source>
        <translation>Ce signet a été enregistré avec succès.</translation>
    </message>
    <message>
        <source>New category</source>
        <translation>Nouvelle catégorie</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
    <message>
        <source>Field name is empty</source>
        <translation>Le nom est vide</translation>
    </message>
    <message>
        <source>This category was successfully created.</source>
        <translation>Cette catégorie a été créée avec succès.</translation>
    </message>
    <message>
        <source>This category was successfully deleted.</source>
        <translation>Cette catégorie a été supprimée avec succès.</translation>
    </message>
    <message>
        <source>Updating device informations...</source>
        <translation>Mise à jour des informations du périphérique...</translation>
    </message>
    <message>
        <source>Downloading data...</source>
        <translation>Téléchargement des données...</translation>
    </message>
    <message>
        <source>Computing data...</source>
        <translation>Calcul des données...</translation>
    </message>
    <message>
        <source>Information dialog</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>All exports have been created.</source>
        <translation>Toutes les exportations ont été créées.</translation>
    </message>
    <message>
        <source>Please select a valid date range.</source>
        <translation>Veuillez sélectionner une plage de dates valide.</translation>
    </message>
    <message>
        <source>Select the streams you want to export:</source>
        <translation>Sélectionnez les flux à exporter&#xa0;:</translation>
    </message>
    <message>
        <source>The list of stream is empty.</source>
        <translation>La liste des flux est vide.</translation>
    </message>
    <message>
        <source>Confirmation required</source>
        <translation>Confirmation requise</translation>
    </message>
    <message>
        <source>You will start a long export, it stops after filling the available space if it is not sufficient. Do you want to continue anyway?</source>
        <translation>Vous allez lancer une longue exportation&#xa0;; elle s&apos;arrêtera une fois l&apos;espace disponible rempli s&apos;il est insuffisant. Voulez-vous continuer malgré tout&#xa0;?</translation>
    </message>
    <message>
        <source>Export encryption is not supported by all selected streams.</source>
        <translation>Le chiffrement des exportations n&apos;est pas pris en charge par tous les flux sélectionnés.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>Creating exports on the server(s)...</source>
        <translation>Création des exportations sur le(s) serveur(s)...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cannot create an export on the server.</source>
        <translation>Impossible de créer une exportation sur le serveur.</translation>
    </message>
    <message>
        <source>Do you want to overwrite the existing file?</source>
        <translation>Voulez-vous écraser le fichier existant&#xa0;?</translation>
    </message>
    <message>
        <source>File already exists</source>
        <translation>Le fichier existe déjà</translation>
    </message>
    <message>
        <source>%1: saved at %2x%3, the size shown in its cell; the camera&apos;s configured stream is larger.</source>
        <translation>%1&#xa0;: image enregistrée en %2x%3, la taille affichée dans sa cellule&#xa0;; le flux configuré de la caméra est plus grand.</translation>
    </message>
    <message>
        <source>%1: saved at %2x%3, the size shown in its cell; the camera&apos;s configured stream is %4x%5.</source>
        <translation>%1&#xa0;: image enregistrée en %2x%3, la taille affichée dans sa cellule&#xa0;; le flux configuré de la caméra est en %4x%5.</translation>
    </message>
    <message>
        <source>%1: the configured stream sent no key picture in time; only the picture shown was saved.</source>
        <translation>%1&#xa0;: le flux configuré n&apos;a envoyé aucune image clé à temps&#xa0;; seule l&apos;image affichée a été enregistrée.</translation>
    </message>
    <message>
        <source>%1: the configured stream&apos;s next key picture saved at %2x%3 as %4.</source>
        <translation>%1&#xa0;: prochaine image clé du flux configuré enregistrée en %2x%3 sous %4.</translation>
    </message>
    <message>
        <source>Also save the configured stream&apos;s next key picture as a second file?</source>
        <translation>Enregistrer aussi la prochaine image clé du flux configuré dans un second fichier&#xa0;?</translation>
    </message>
    <message numerus="yes">
        <source>%n image(s) saved.</source>
        <translation>
            <numerusform>%n image enregistrée.</numerusform>
            <numerusform>%n images enregistrées.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QStreamLicensePlateView</name>
    <message>
        <source>Use left or right click to add or remove areas from the search</source>
        <translation>Utilisez le clic gauche ou droit pour ajouter ou retirer des zones de la recherche</translation>
    </message>
</context>
<context>
    <name>QStreamView</name>
    <message>
        <source>%0: %1</source>
        <translation>%0&#xa0;: %1</translation>
    </message>
    <message>
        <source>%0/%1 FPS</source>
        <translation>%0/%1 IPS</translation>
    </message>
    <message>
        <source>%0 FPS</source>
        <translation>%0 IPS</translation>
    </message>
    <message>
        <source>(%0 KB/s)</source>
        <translation>(%0 ko/s)</translation>
    </message>
    <message>
        <source>Pictures do not decode</source>
        <translation>Impossible de décoder les images</translation>
    </message>
    <message>
        <source>Pictures do not decode: last picture shown</source>
        <translation>Impossible de décoder les images&#xa0;: dernière image affichée</translation>
    </message>
    <message>
        <source>ddd dd MMM yyyy hh:mm:ss</source>
        <translation>ddd d MMM yyyy HH:mm:ss</translation>
    </message>
    <message>
        <source>The stream&apos;s data arrives but its pictures cannot be decoded: the cell keeps its last picture, if it has one, while the stream is tried again.</source>
        <translation>Les données du flux arrivent, mais ses images ne peuvent pas être décodées&#xa0;: la cellule garde sa dernière image, s&apos;il y en a une, pendant que le flux est relancé.</translation>
    </message>
    <message>
        <source>The camera does not answer: the cell keeps its last picture, if it has one, until the camera sends pictures again or the connection fails.</source>
        <translation>La caméra ne répond pas&#xa0;: la cellule garde sa dernière image, s&apos;il y en a une, jusqu&apos;à ce que la caméra envoie de nouveau des images ou que la connexion échoue.</translation>
    </message>
    <message>
        <source>Camera not answering: last picture shown</source>
        <translation>La caméra ne répond pas&#xa0;: dernière image affichée</translation>
    </message>
    <message>
        <source>Camera not answering</source>
        <translation>La caméra ne répond pas</translation>
    </message>
    <message>
        <source>The camera&apos;s pictures can be shown only from its next key picture, which some cameras send only every few seconds: until it comes, the cell keeps its last picture, if it has one.</source>
        <translation>Les images de la caméra ne peuvent être affichées qu&apos;à partir de sa prochaine image clé, que certaines caméras n&apos;envoient qu&apos;à plusieurs secondes d&apos;intervalle&#xa0;: en attendant, la cellule garde sa dernière image, s&apos;il y en a une.</translation>
    </message>
    <message>
        <source>Waiting for the camera&apos;s key picture</source>
        <translation>En attente de l&apos;image clé de la caméra</translation>
    </message>
    <message>
        <source>The device does not list the profile &quot;%1&quot; yet: until &quot;Update device informations&quot; has run for it, the stream uses the device&apos;s default profile.</source>
        <translation>Le périphérique ne connaît pas encore le profil «&#xa0;%1&#xa0;»&#xa0;: tant que «&#xa0;Mettre à jour les informations du périphérique&#xa0;» n&apos;a pas été exécuté pour lui, le flux utilise le profil par défaut du périphérique.</translation>
    </message>
    <message>
        <source>Default profile until the device is updated</source>
        <translation>Profil par défaut jusqu&apos;à la mise à jour du périphérique</translation>
    </message>
    <message>
        <source>The device does not offer the profile &quot;%1&quot;: the stream uses the device&apos;s default profile. Choose another profile in the stream&apos;s configuration.</source>
        <translation>Le périphérique ne propose pas le profil «&#xa0;%1&#xa0;»&#xa0;: le flux utilise le profil par défaut du périphérique. Choisissez un autre profil dans la configuration du flux.</translation>
    </message>
    <message>
        <source>Default profile: stored profile not offered</source>
        <translation>Profil par défaut&#xa0;: profil enregistré non proposé</translation>
    </message>
</context>
<context>
    <name>QStreamViewController</name>
    <message>
        <source>Not in live mode</source>
        <translation>Pas en mode direct</translation>
    </message>
    <message>
        <source>You have to use PTZ capacity in live mode !</source>
        <translation>Vous devez utiliser la fonction PTZ en mode direct&#xa0;!</translation>
    </message>
    <message>
        <source>You can use PTZ control only in live mode.</source>
        <translation>Le contrôle PTZ n&apos;est disponible qu&apos;en mode direct.</translation>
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
        <translation>Mise à jour des périphériques</translation>
    </message>
    <message>
        <source>Update options</source>
        <translation>Options de mise à jour</translation>
    </message>
    <message>
        <source>Update device informations</source>
        <translation>Mettre à jour les informations des périphériques</translation>
    </message>
    <message>
        <source>Update images references</source>
        <translation>Mettre à jour les images de référence</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Main : </source>
        <translation>Global&#xa0;: </translation>
    </message>
    <message>
        <source>Operation : </source>
        <translation>Opération&#xa0;: </translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>QUserLoginDialog</name>
    <message>
        <source>Connection</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Guest session</source>
        <translation>Session invité</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Login window</source>
        <translation>Fenêtre de connexion</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Identifiant</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Session loading...</source>
        <translation>Chargement de la session...</translation>
    </message>
    <message>
        <source>Hello, please enter your credentials for accessing to viewer client.</source>
        <translation>Bonjour, veuillez saisir vos identifiants pour accéder au logiciel client.</translation>
    </message>
    <message>
        <source>Advanced Options</source>
        <translation>Options avancées</translation>
    </message>
    <message>
        <source>Server protocol:</source>
        <translation>Protocole du serveur&#xa0;:</translation>
    </message>
    <message>
        <source>Server host:</source>
        <translation>Hôte du serveur&#xa0;:</translation>
    </message>
    <message>
        <source>Server port:</source>
        <translation>Port du serveur&#xa0;:</translation>
    </message>
</context>
<context>
    <name>QUserLoginDialogController</name>
    <message>
        <source>Cannot open the user session.</source>
        <translation>Impossible d&apos;ouvrir la session utilisateur.</translation>
    </message>
    <message>
        <source>You have to enter valid username and password.</source>
        <translation>Vous devez saisir un nom d&apos;utilisateur et un mot de passe valides.</translation>
    </message>
    <message>
        <source>You have to enter valid server address and port.</source>
        <translation>Vous devez saisir une adresse et un port de serveur valides.</translation>
    </message>
    <message>
        <source>You have to enter valid connection informations.</source>
        <translation>Vous devez saisir des informations de connexion valides.</translation>
    </message>
</context>
<context>
    <name>QUserSessionStatusDialog</name>
    <message>
        <source>User session status</source>
        <translation>État de la session utilisateur</translation>
    </message>
    <message>
        <source>You are currently connected as %0</source>
        <translation>Vous êtes actuellement connecté en tant que %0</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anonyme</translation>
    </message>
    <message>
        <source>Last save at: %0</source>
        <translation>Dernière sauvegarde&#xa0;: %0</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
</context>
<context>
    <name>QWindowMain</name>
    <message>
        <source>Identifier call</source>
        <translation>Appel par identifiant</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Contrôle</translation>
    </message>
    <message>
        <source>Multi screen</source>
        <translation>Groupe de fenêtres</translation>
    </message>
    <message>
        <source>00000 events from 00/00/0000 00:00:00 to 00/00/0000 00:00:00</source>
        <translation>00000 événements du 00/00/0000 00:00:00 au 00/00/0000 00:00:00</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>Connected as %0</source>
        <translation>Connecté en tant que %0</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <source>Currently disconnected</source>
        <translation>Actuellement déconnecté</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Monitor %0</source>
        <translation>Écran %0</translation>
    </message>
</context>
<context>
    <name>QWindowMainController</name>
    <message>
        <source>Logout</source>
        <translation>Déconnexion</translation>
    </message>
    <message>
        <source>Remove all exports downloaded during session ?</source>
        <translation>Supprimer toutes les exportations téléchargées pendant la session&#xa0;?</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>Quitter l&apos;application</translation>
    </message>
    <message>
        <source>Are you sure you want to quit the application?</source>
        <translation>Voulez-vous vraiment quitter l&apos;application&#xa0;?</translation>
    </message>
    <message>
        <source>Configuration saving...</source>
        <translation>Enregistrement de la configuration...</translation>
    </message>
    <message>
        <source>The configuration could not be saved on the user session server.</source>
        <translation>La configuration n&apos;a pas pu être enregistrée sur le serveur de sessions utilisateur.</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <source>You have been disconnected from user session server.
You will be disconnected, but some parameters modified during this session may not have been saved. </source>
        <translation>Vous avez été déconnecté du serveur de sessions utilisateur.
Vous allez être déconnecté, mais certains paramètres modifiés pendant cette session n&apos;ont peut-être pas été enregistrés. </translation>
    </message>
    <message>
        <source>Aborting session</source>
        <translation>Abandon de la session</translation>
    </message>
    <message numerus="yes">
        <source>The session will be automatically aborted in %n seconds.</source>
        <translation>
            <numerusform>La session sera automatiquement abandonnée dans %n seconde.</numerusform>
            <numerusform>La session sera automatiquement abandonnée dans %n secondes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordingEventSearchWorker</name>
    <message>
        <source>The date range must be valid.</source>
        <translation>La plage de dates doit être valide.</translation>
    </message>
    <message>
        <source>Area search must be done over only one stream.</source>
        <translation>La recherche par zone doit porter sur un seul flux.</translation>
    </message>
</context>
<context>
    <name>TaskThread</name>
    <message>
        <source>End of video compression for %0</source>
        <translation>Fin de la compression vidéo pour %0</translation>
    </message>
    <message numerus="yes">
        <source>Starting video compression for %0 (%n files)</source>
        <translation>
            <numerusform>Démarrage de la compression vidéo pour %0 (%n fichier)</numerusform>
            <numerusform>Démarrage de la compression vidéo pour %0 (%n fichiers)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TestFTPWorker</name>
    <message>
        <source>Error during FTP connection.</source>
        <translation>Erreur lors de la connexion FTP.</translation>
    </message>
</context>
<context>
    <name>TestServiceConnectionWorker</name>
    <message>
        <source>Unable to connect to service (Return code: %0)</source>
        <translation>Impossible de se connecter au service (code de retour&#xa0;: %0)</translation>
    </message>
</context>
<context>
    <name>TestUrlConnectionWorker</name>
    <message>
        <source>The URL is empty</source>
        <translation>L&apos;URL est vide</translation>
    </message>
    <message>
        <source>The URL is not valid (%0)</source>
        <translation>L&apos;URL n&apos;est pas valide (%0)</translation>
    </message>
    <message>
        <source>Unable to connect to device for this protocol</source>
        <translation>Impossible de se connecter au périphérique avec ce protocole</translation>
    </message>
    <message>
        <source>Unable to connect to device (result: %0)</source>
        <translation>Impossible de se connecter au périphérique (résultat&#xa0;: %0)</translation>
    </message>
    <message>
        <source>Unable to connect to device: 
%0</source>
        <translation>Impossible de se connecter au périphérique&#xa0;: 
%0</translation>
    </message>
    <message>
        <source>no answer before the time-out</source>
        <translation>pas de réponse avant l&apos;expiration du délai</translation>
    </message>
    <message>
        <source>Address tried: %0, port %1</source>
        <translation>Adresse essayée&#xa0;: %0, port %1</translation>
    </message>
    <message>
        <source>Reason: %0</source>
        <translation>Raison&#xa0;: %0</translation>
    </message>
</context>
<context>
    <name>TsHelper</name>
    <message>
        <source>Error dialog</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>No
Overview</source>
        <translation>Aucun
aperçu</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Erreur inattendue</translation>
    </message>
    <message>
        <source>Unable to connect to the stream</source>
        <translation>Impossible de se connecter au flux</translation>
    </message>
    <message>
        <source>Host is unreachable (timeout)</source>
        <translation>Hôte injoignable (délai dépassé)</translation>
    </message>
    <message>
        <source>Unauthorized access</source>
        <translation>Accès non autorisé</translation>
    </message>
    <message>
        <source>Forbidden access</source>
        <translation>Accès interdit</translation>
    </message>
    <message>
        <source>Stream not found</source>
        <translation>Flux introuvable</translation>
    </message>
    <message>
        <source>Unable to demux data</source>
        <translation>Impossible de démultiplexer les données</translation>
    </message>
    <message>
        <source>Mal-formed data</source>
        <translation>Données mal formées</translation>
    </message>
    <message>
        <source>Unable to decode the stream</source>
        <translation>Impossible de décoder le flux</translation>
    </message>
    <message>
        <source>No codec found</source>
        <translation>Aucun codec trouvé</translation>
    </message>
    <message>
        <source>Error for decoding the stream</source>
        <translation>Erreur lors du décodage du flux</translation>
    </message>
    <message>
        <source>Search mode</source>
        <translation>Mode de recherche</translation>
    </message>
    <message>
        <source>Search by area</source>
        <translation>Recherche par zone</translation>
    </message>
    <message>
        <source>Doubt removal</source>
        <translation>Levée de doute</translation>
    </message>
    <message>
        <source>Cash register event</source>
        <translation>Événement de caisse</translation>
    </message>
    <message>
        <source>Plate reading</source>
        <translation>Lecture de plaques</translation>
    </message>
    <message>
        <source>Externals events</source>
        <translation>Événements externes</translation>
    </message>
    <message>
        <source>Shape search</source>
        <translation>Recherche de forme</translation>
    </message>
    <message>
        <source>Heat map</source>
        <translation>Carte de chaleur</translation>
    </message>
    <message>
        <source>Book marks search</source>
        <translation>Recherche de signets</translation>
    </message>
    <message>
        <source>Motion detection</source>
        <translation>Détection de mouvement</translation>
    </message>
    <message>
        <source>Intrusion</source>
        <translation>Intrusion</translation>
    </message>
    <message>
        <source>Raiding</source>
        <translation>Maraudage</translation>
    </message>
    <message>
        <source>Static object</source>
        <translation>Objet statique</translation>
    </message>
    <message>
        <source>Line crossing</source>
        <translation>Franchissement de ligne</translation>
    </message>
    <message>
        <source>Area crossing</source>
        <translation>Franchissement de zone</translation>
    </message>
    <message>
        <source>License plate</source>
        <translation>Plaque d&apos;immatriculation</translation>
    </message>
    <message>
        <source>Port activating</source>
        <translation>Activation de port</translation>
    </message>
    <message>
        <source>Port deactivating</source>
        <translation>Désactivation de port</translation>
    </message>
    <message>
        <source>Port activating (virtual)</source>
        <translation>Activation de port (virtuel)</translation>
    </message>
    <message>
        <source>Port deactivating (virtual)</source>
        <translation>Désactivation de port (virtuel)</translation>
    </message>
    <message>
        <source>Video tampering</source>
        <translation>Sabotage vidéo</translation>
    </message>
    <message>
        <source>Global scene change</source>
        <translation>Changement global de scène</translation>
    </message>
    <message>
        <source>Shock detection</source>
        <translation>Détection de choc</translation>
    </message>
    <message>
        <source>PIR motion detection</source>
        <translation>Détection de mouvement IRP</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objet</translation>
    </message>
    <message>
        <source>Book mark</source>
        <translation>Signet</translation>
    </message>
    <message>
        <source>Defocus detection</source>
        <translation>Détection de flou</translation>
    </message>
    <message>
        <source>Fog detection</source>
        <translation>Détection de brouillard</translation>
    </message>
    <message>
        <source>Face detection</source>
        <translation>Détection de visage</translation>
    </message>
    <message>
        <source>Audio detection</source>
        <translation>Détection audio</translation>
    </message>
    <message>
        <source>People gathering</source>
        <translation>Rassemblement de personnes</translation>
    </message>
    <message>
        <source>Parking detection</source>
        <translation>Détection de stationnement</translation>
    </message>
    <message>
        <source>Missing object detection</source>
        <translation>Détection d&apos;objet disparu</translation>
    </message>
    <message>
        <source>Fire detection</source>
        <translation>Détection d&apos;incendie</translation>
    </message>
    <message>
        <source>Temperature alarm</source>
        <translation>Alarme de température</translation>
    </message>
    <message>
        <source>Temperature pre-alarm</source>
        <translation>Pré-alarme de température</translation>
    </message>
    <message>
        <source>Face recognition</source>
        <translation>Reconnaissance faciale</translation>
    </message>
    <message>
        <source>Change of seller</source>
        <translation>Changement de vendeur</translation>
    </message>
    <message>
        <source>Opening of cash drawer</source>
        <translation>Ouverture du tiroir-caisse</translation>
    </message>
    <message>
        <source>New ticket</source>
        <translation>Nouveau ticket</translation>
    </message>
    <message>
        <source>Cancellation of a line</source>
        <translation>Annulation d&apos;une ligne</translation>
    </message>
    <message>
        <source>Movement of cash drawer</source>
        <translation>Mouvement du tiroir-caisse</translation>
    </message>
    <message>
        <source>Correction of payment</source>
        <translation>Correction de paiement</translation>
    </message>
    <message>
        <source>Cashdrawer closure</source>
        <translation>Clôture de caisse</translation>
    </message>
    <message>
        <source>Cancellation of a ticket</source>
        <translation>Annulation d&apos;un ticket</translation>
    </message>
    <message>
        <source>Advance on account</source>
        <translation>Acompte</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Commande</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Changement</translation>
    </message>
    <message>
        <source>Opening</source>
        <translation>Ouverture</translation>
    </message>
    <message>
        <source>Receipt</source>
        <translation>Ticket</translation>
    </message>
    <message>
        <source>Cancellation (line)</source>
        <translation>Annulation (ligne)</translation>
    </message>
    <message>
        <source>Cashdrawer movement</source>
        <translation>Mouvement de caisse</translation>
    </message>
    <message>
        <source>Payment correction</source>
        <translation>Correction de paiement</translation>
    </message>
    <message>
        <source>Cancellation (ticket)</source>
        <translation>Annulation (ticket)</translation>
    </message>
    <message>
        <source>Server start</source>
        <translation>Démarrage du serveur</translation>
    </message>
    <message>
        <source>Server stop</source>
        <translation>Arrêt du serveur</translation>
    </message>
    <message>
        <source>Server stop (unexpected)</source>
        <translation>Arrêt du serveur (inattendu)</translation>
    </message>
    <message>
        <source>Live stream play</source>
        <translation>Lecture d&apos;un flux en direct</translation>
    </message>
    <message>
        <source>Pre-recorded stream play</source>
        <translation>Lecture d&apos;un flux enregistré</translation>
    </message>
    <message>
        <source>Export creation</source>
        <translation>Création d&apos;exportation</translation>
    </message>
    <message>
        <source>Export download</source>
        <translation>Téléchargement d&apos;exportation</translation>
    </message>
    <message>
        <source>Device connected</source>
        <translation>Périphérique connecté</translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation>Périphérique déconnecté</translation>
    </message>
    <message>
        <source>Program triggering</source>
        <translation>Déclenchement de programme</translation>
    </message>
    <message>
        <source>Device creating</source>
        <translation>Création de périphérique</translation>
    </message>
    <message>
        <source>Device changing</source>
        <translation>Modification de périphérique</translation>
    </message>
    <message>
        <source>Device deleting</source>
        <translation>Suppression de périphérique</translation>
    </message>
    <message>
        <source>User creating</source>
        <translation>Création d&apos;utilisateur</translation>
    </message>
    <message>
        <source>User changing</source>
        <translation>Modification d&apos;utilisateur</translation>
    </message>
    <message>
        <source>User deleting</source>
        <translation>Suppression d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Program creating</source>
        <translation>Création de programme</translation>
    </message>
    <message>
        <source>Program changing</source>
        <translation>Modification de programme</translation>
    </message>
    <message>
        <source>Program deleting</source>
        <translation>Suppression de programme</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Échec de connexion</translation>
    </message>
    <message>
        <source>View mosaic</source>
        <translation>Afficher une mosaïque</translation>
    </message>
    <message>
        <source>View multiscreen</source>
        <translation>Afficher un groupe de fenêtres</translation>
    </message>
    <message>
        <source>View server</source>
        <translation>Afficher un serveur</translation>
    </message>
    <message>
        <source>View stream</source>
        <translation>Afficher un flux</translation>
    </message>
    <message>
        <source>View map</source>
        <translation>Afficher un plan</translation>
    </message>
    <message>
        <source>View cycle</source>
        <translation>Afficher un cycle</translation>
    </message>
    <message>
        <source>View views screen</source>
        <translation>Afficher l&apos;écran des vues</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Identifier call</source>
        <translation>Appel par identifiant</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Lecture/Pause</translation>
    </message>
    <message>
        <source>Stream shot</source>
        <translation>Instantané du flux</translation>
    </message>
    <message>
        <source>Personal(s) Computer(s):</source>
        <translation>Ordinateur(s)&#xa0;:</translation>
    </message>
    <message>
        <source>Mosaic(s):</source>
        <translation>Mosaïque(s)&#xa0;:</translation>
    </message>
    <message>
        <source>Video device(s):</source>
        <translation>Périphérique(s) vidéo&#xa0;:</translation>
    </message>
    <message>
        <source>Server(s):</source>
        <translation>Serveur(s)&#xa0;:</translation>
    </message>
    <message>
        <source>Cycle(s):</source>
        <translation>Cycle(s)&#xa0;:</translation>
    </message>
    <message>
        <source>Multiscreen(s):</source>
        <translation>Groupe(s) de fenêtres&#xa0;:</translation>
    </message>
    <message>
        <source>Other(s) source(s):</source>
        <translation>Autre(s) source(s)&#xa0;:</translation>
    </message>
    <message>
        <source>Map(s):</source>
        <translation>Plan(s)&#xa0;:</translation>
    </message>
    <message>
        <source>Joystick(s):</source>
        <translation>Joystick(s)&#xa0;:</translation>
    </message>
    <message>
        <source>Car</source>
        <translation>Voiture</translation>
    </message>
    <message>
        <source>Utility vehicle</source>
        <translation>Véhicule utilitaire</translation>
    </message>
    <message>
        <source>Bicyle</source>
        <translation>Vélo</translation>
    </message>
    <message>
        <source>Bus</source>
        <translation>Bus</translation>
    </message>
    <message>
        <source>Truck</source>
        <translation>Camion</translation>
    </message>
    <message>
        <source>Motorbike</source>
        <translation>Moto</translation>
    </message>
    <message>
        <source>Person</source>
        <translation>Personne</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rose</translation>
    </message>
    <message>
        <source>Unknown event</source>
        <translation>Événement inconnu</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Stream #%1</source>
        <translation>Flux n° %1</translation>
    </message>
    <message>
        <source>Mosaic #%1</source>
        <translation>Mosaïque n° %1</translation>
    </message>
    <message>
        <source>Cycle #%1</source>
        <translation>Cycle n° %1</translation>
    </message>
    <message>
        <source>Multiscreen #%1</source>
        <translation>Groupe de fenêtres n° %1</translation>
    </message>
    <message>
        <source>Map #%1</source>
        <translation>Plan n° %1</translation>
    </message>
    <message>
        <source>Program #%1</source>
        <translation>Programme n° %1</translation>
    </message>
    <message>
        <source>Millisecond</source>
        <translation>Milliseconde</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Seconde</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Semaine</translation>
    </message>
    <message>
        <source>millisecond</source>
        <translation>milliseconde</translation>
    </message>
    <message>
        <source>second</source>
        <translation>seconde</translation>
    </message>
    <message>
        <source>minute</source>
        <translation>minute</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>heure</translation>
    </message>
    <message>
        <source>day</source>
        <translation>jour</translation>
    </message>
    <message>
        <source>week</source>
        <translation>semaine</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnu</translation>
    </message>
    <message>
        <source>%0 second ago, %1</source>
        <translation>il y a %0 seconde, %1</translation>
    </message>
    <message>
        <source>%0 minute ago, %1</source>
        <translation>il y a %0 minute, %1</translation>
    </message>
    <message>
        <source>%0 hour ago, %1</source>
        <translation>il y a %0 heure, %1</translation>
    </message>
    <message>
        <source>You do not have permissions to do this action.</source>
        <translation>Vous n&apos;avez pas l&apos;autorisation d&apos;effectuer cette action.</translation>
    </message>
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
        <translation>Identifiant du flux d&apos;origine distant</translation>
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
        <translation>Source</translation>
    </message>
    <message>
        <source>yyyy/MM/dd hh:mm:ss</source>
        <translation>dd/MM/yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Processing query</source>
        <translation>Traitement de la requête</translation>
    </message>
    <message>
        <source>The service is not reachable</source>
        <translation>Le service est injoignable</translation>
    </message>
    <message>
        <source>The request has succeeded</source>
        <translation>La requête a abouti</translation>
    </message>
    <message>
        <source>The request was redirected</source>
        <translation>La requête a été redirigée</translation>
    </message>
    <message>
        <source>The request is not correctly formed</source>
        <translation>La requête est mal formée</translation>
    </message>
    <message>
        <source>The username and/or password is not valid</source>
        <translation>Le nom d&apos;utilisateur et/ou le mot de passe ne sont pas valides</translation>
    </message>
    <message>
        <source>The permissions is not sufficient for the requested action</source>
        <translation>Les autorisations sont insuffisantes pour l&apos;action demandée</translation>
    </message>
    <message>
        <source>The request is not valid</source>
        <translation>La requête n&apos;est pas valide</translation>
    </message>
    <message>
        <source>The request take too many time</source>
        <translation>La requête a pris trop de temps</translation>
    </message>
    <message>
        <source>HTTP client error - Report this error to your administrator</source>
        <translation>Erreur du client HTTP - Signalez cette erreur à votre administrateur</translation>
    </message>
    <message>
        <source>The server encounter an error, please contact the administrator</source>
        <translation>Le serveur a rencontré une erreur, veuillez contacter l&apos;administrateur</translation>
    </message>
    <message>
        <source>The server is not ready</source>
        <translation>Le serveur n&apos;est pas prêt</translation>
    </message>
    <message>
        <source>HTTP Version not supported</source>
        <translation>Version HTTP non prise en charge</translation>
    </message>
    <message>
        <source>Insufficient storage</source>
        <translation>Stockage insuffisant</translation>
    </message>
    <message>
        <source>Bandwidth Limit Exceeded</source>
        <translation>Limite de bande passante dépassée</translation>
    </message>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%d/%m/%Y %H:%M:%S</translation>
    </message>
    <message>
        <source>Requested period from %0 to %1</source>
        <translation>Période demandée du %0 au %1</translation>
    </message>
    <message>
        <source>Requested time %0</source>
        <translation>Heure demandée&#xa0;: %0</translation>
    </message>
    <message>
        <source>%0 (#%1)</source>
        <translation>%0 (n° %1)</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Serveur</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>Video encoder</source>
        <translation>Encodeur vidéo</translation>
    </message>
    <message>
        <source>Virtual device</source>
        <translation>Périphérique virtuel</translation>
    </message>
    <message>
        <source>Compagny</source>
        <translation>Entreprise</translation>
    </message>
    <message>
        <source>Shop</source>
        <translation>Magasin</translation>
    </message>
    <message>
        <source>Factory</source>
        <translation>Usine</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Domicile</translation>
    </message>
    <message>
        <source>Townhall</source>
        <translation>Mairie</translation>
    </message>
    <message>
        <source>%0 from %1</source>
        <translation>%0 de %1</translation>
    </message>
    <message>
        <source>&apos;Today, &apos;hh:mm:ss</source>
        <translation>&apos;Aujourd&apos;&apos;hui, &apos;hh:mm:ss</translation>
    </message>
    <message>
        <source>&apos;Yesterday, &apos;hh:mm:ss</source>
        <translation>&apos;Hier, &apos;hh:mm:ss</translation>
    </message>
    <message>
        <source>ddd dd hh:mm:ss</source>
        <translation>ddd dd hh:mm:ss</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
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
        <translation>Recadrage à gauche</translation>
    </message>
    <message>
        <source>Crop right</source>
        <translation>Recadrage à droite</translation>
    </message>
    <message>
        <source>Fisheye (180%0 Pano)</source>
        <translation>Fisheye (panoramique 180%0)</translation>
    </message>
    <message>
        <source>Fisheye (360%0 Pano)</source>
        <translation>Fisheye (panoramique 360%0)</translation>
    </message>
    <message>
        <source>Fisheye (Quadview)</source>
        <translation>Fisheye (quatre vues)</translation>
    </message>
    <message>
        <source>Fisheye (View 1)</source>
        <translation>Fisheye (vue 1)</translation>
    </message>
    <message>
        <source>Fisheye (View 2)</source>
        <translation>Fisheye (vue 2)</translation>
    </message>
    <message>
        <source>Fisheye (View 3)</source>
        <translation>Fisheye (vue 3)</translation>
    </message>
    <message>
        <source>Fisheye (View 4)</source>
        <translation>Fisheye (vue 4)</translation>
    </message>
    <message>
        <source>Fisheye PTZ</source>
        <translation>Fisheye PTZ</translation>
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
        <translation>Sol</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Mur</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>Plafond</translation>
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
        <translation>ko</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>To</translation>
    </message>
    <message>
        <source>PB</source>
        <translation>Po</translation>
    </message>
    <message numerus="yes">
        <source>byte(s)</source>
        <translation>
            <numerusform>octet</numerusform>
            <numerusform>octets</numerusform>
        </translation>
    </message>
    <message>
        <source>None</source>
        <comment>image mode</comment>
        <translation>Aucun</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds ago, %1</source>
        <translation>
            <numerusform>il y a %n seconde, %1</numerusform>
            <numerusform>il y a %n secondes, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes ago, %1</source>
        <translation>
            <numerusform>il y a %n minute, %1</numerusform>
            <numerusform>il y a %n minutes, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours ago, %1</source>
        <translation>
            <numerusform>il y a %n heure, %1</numerusform>
            <numerusform>il y a %n heures, %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UserSessionServiceController</name>
    <message>
        <source>None configuration file found for this user.
Please contact your administrator</source>
        <translation>Aucun fichier de configuration trouvé pour cet utilisateur.
Veuillez contacter votre administrateur</translation>
    </message>
    <message>
        <source>Server is unavailable, maybe starting.</source>
        <translation>Le serveur n&apos;est pas disponible, il est peut-être en cours de démarrage.</translation>
    </message>
    <message>
        <source>No user session service found on this server.</source>
        <translation>Aucun service de sessions utilisateur trouvé sur ce serveur.</translation>
    </message>
    <message>
        <source>The credentials entered has no permission for this action.</source>
        <translation>Les identifiants saisis n&apos;ont pas l&apos;autorisation d&apos;effectuer cette action.</translation>
    </message>
    <message>
        <source>The credentials are invalid.</source>
        <translation>Les identifiants ne sont pas valides.</translation>
    </message>
    <message>
        <source>Server is unreachable. Maybe a problem with your connection.</source>
        <translation>Le serveur est injoignable. Il y a peut-être un problème avec votre connexion.</translation>
    </message>
    <message>
        <source>Unknown error during authentication of user (response code: %0)</source>
        <translation>Erreur inconnue lors de l&apos;authentification de l&apos;utilisateur (code de réponse&#xa0;: %0)</translation>
    </message>
    <message>
        <source>Cannot retrieve universally unique identifier for this user</source>
        <translation>Impossible de récupérer l&apos;identifiant universel unique de cet utilisateur</translation>
    </message>
</context>
<context>
    <name>VirtualEventWorker</name>
    <message>
        <source>Please select a valid stream</source>
        <translation>Veuillez sélectionner un flux valide</translation>
    </message>
</context>
</TS>
