<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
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
</context>
<context>
    <name>CommandServiceThread</name>
    <message>
        <source>The command service could not start on port %0</source>
        <translation>Le service de commande n&apos;a pas pu démarrer sur le port %0</translation>
    </message>
    <message>
        <source>Command service started on port %0</source>
        <translation>Service de commande démarré sur le port %0</translation>
    </message>
</context>
<context>
    <name>ConfigPage</name>
    <message>
        <source>Filter:</source>
        <translation>Filtre :</translation>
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
</context>
<context>
    <name>DatabaseAdminWorker</name>
    <message>
        <source>TLS is set for the log database without a CA file (settings.database.tls.cafile). Give the file of the authority that signed the database server&apos;s certificate; it must hold that authority only, as the server&apos;s name is not checked. A server that offers no TLS is refused only after the login, as the database driver cannot ask for TLS before it.</source>
        <translation>TLS est activé pour la base de données du journal sans fichier d&apos;autorité de certification (settings.database.tls.cafile). Indiquez le fichier de l&apos;autorité qui a signé le certificat du serveur de base de données ; il ne doit contenir que cette autorité, car le nom du serveur n&apos;est pas vérifié. Un serveur qui ne propose pas TLS n&apos;est refusé qu&apos;après la connexion, car le pilote de base de données ne peut pas demander TLS avant.</translation>
    </message>
    <message>
        <source>The database server did not encrypt the connection although TLS is set: the connection was closed.</source>
        <translation>Le serveur de base de données n&apos;a pas chiffré la connexion alors que TLS est activé : la connexion a été fermée.</translation>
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
        <source>Starting FTP transfer for %0 (%1 files)</source>
        <translation>Démarrage du transfert FTP pour %0 (%1 fichiers)</translation>
    </message>
    <message>
        <source>Number of files remaining: %0 files</source>
        <translation>Nombre de fichiers restants : %0 fichiers</translation>
    </message>
    <message>
        <source>FTP transfer successfully completed</source>
        <translation>Transfert FTP terminé avec succès</translation>
    </message>
    <message>
        <source>FTP transfer failed</source>
        <translation>Échec du transfert FTP</translation>
    </message>
</context>
<context>
    <name>LoadDatabaseAdminPasswordWorker</name>
    <message>
        <source>Cannot get database password.</source>
        <translation>Impossible d&apos;obtenir le mot de passe de la base de données.</translation>
    </message>
</context>
<context>
    <name>LoadDatabaseNamesWorker</name>
    <message>
        <source>Cannot get database list.</source>
        <translation>Impossible d&apos;obtenir la liste des bases de données.</translation>
    </message>
</context>
<context>
    <name>LoadDatabaseVersionWorker</name>
    <message>
        <source>Cannot get database version.</source>
        <translation>Impossible d&apos;obtenir la version de la base de données.</translation>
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
        <translation>Impossible d&apos;initialiser un répertoire utilisateur.</translation>
    </message>
    <message>
        <source>Cannot create overview directory.</source>
        <translation>Impossible de créer le répertoire des aperçus.</translation>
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
        <translation>Impossible d&apos;initialiser un répertoire utilisateur : %0 n&apos;est pas un dossier.</translation>
    </message>
</context>
<context>
    <name>QAboutDialog</name>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>%1 is a product %3: &lt;a href=&quot;http://%4&quot;&gt;%4&lt;/a&gt;</source>
        <translation>%1 est un produit %3 : &lt;a href=&quot;http://%4&quot;&gt;%4&lt;/a&gt;</translation>
    </message>
    <message>
        <source>This product uses open source softwares allowing commercial use:</source>
        <translation>Ce produit utilise des logiciels libres autorisant un usage commercial :</translation>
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
        <translation>Les bibliothèques FFmpeg utilisées par ce programme ont été compilées avec les options suivantes :</translation>
    </message>
    <message>
        <source>Linux version:</source>
        <translation>Version de Linux :</translation>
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
        <translation>Voulez-vous vraiment annuler la recherche en cours ?</translation>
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
        <translation>Veuillez saisir le mot de passe de sécurité :</translation>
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
        <translation>Date :</translation>
    </message>
    <message>
        <source>Selection:</source>
        <translation>Sélection :</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Catégorie :</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Message :</translation>
    </message>
</context>
<context>
    <name>QCompactCategorizedListView</name>
    <message>
        <source>View category:</source>
        <translation>Catégorie de vues :</translation>
    </message>
    <message>
        <source>Server(s):</source>
        <translation>Serveur(s) :</translation>
    </message>
    <message>
        <source>There is no server to display or matching the search.</source>
        <translation>Aucun serveur à afficher ou correspondant à la recherche.</translation>
    </message>
    <message>
        <source>List of views:</source>
        <translation>Liste des vues :</translation>
    </message>
    <message>
        <source>Click for changing item size</source>
        <translation>Cliquez pour changer la taille des éléments</translation>
    </message>
    <message>
        <source>There is no view to display or matching the search.</source>
        <translation>Aucune vue à afficher ou correspondant à la recherche.</translation>
    </message>
    <message>
        <source>Holding Ctrl key to select multiple items makes possible to create mosaic on the fly.</source>
        <translation>Maintenir la touche Ctrl enfoncée pour sélectionner plusieurs éléments permet de créer une mosaïque à la volée.</translation>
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
        <translation>Astuce :</translation>
    </message>
    <message>
        <source>List of views for &quot;%0&quot;:</source>
        <translation>Liste des vues pour « %0 » :</translation>
    </message>
    <message>
        <source>Actions:</source>
        <translation>Actions :</translation>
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
        <translation>Délai (en secondes) :</translation>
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
        <translation>Impossible d&apos;ajouter le cycle dans la base de données.</translation>
    </message>
    <message>
        <source>Cannot update cycle in database.</source>
        <translation>Impossible de mettre à jour le cycle dans la base de données.</translation>
    </message>
    <message>
        <source>Cannot delete cycle from the database.</source>
        <translation>Impossible de supprimer le cycle de la base de données.</translation>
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
        <translation>Filtre :</translation>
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
        <translation>Téléchargement des informations du périphérique</translation>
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
        <translation>Type :</translation>
    </message>
    <message>
        <source>Product:</source>
        <translation>Produit :</translation>
    </message>
    <message>
        <source>Id:</source>
        <translation>Id :</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Icon:</source>
        <translation>Icône :</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>Adresse IP :</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>Protocole :</translation>
    </message>
    <message>
        <source>Loopback Address:</source>
        <translation>Adresse de bouclage :</translation>
    </message>
    <message>
        <source>Loopback protocol:</source>
        <translation>Protocole de bouclage :</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nom d&apos;utilisateur :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL :</translation>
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
        <translation>Nom d&apos;hôte :</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port :</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Utilisateur :</translation>
    </message>
    <message>
        <source>Imported device User:</source>
        <translation>Utilisateur des périphériques importés :</translation>
    </message>
    <message>
        <source>Imported device password:</source>
        <translation>Mot de passe des périphériques importés :</translation>
    </message>
    <message>
        <source>Replace existing credentials:</source>
        <translation>Remplacer les identifiants existants :</translation>
    </message>
    <message>
        <source>Stream type</source>
        <translation>Type de flux</translation>
    </message>
    <message>
        <source>Please select the type of stream you want to add:</source>
        <translation>Veuillez sélectionner le type de flux à ajouter :</translation>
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
        <translation>Canal :</translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation>Fréquence d&apos;images :</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Rotation :</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Résolution :</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil :</translation>
    </message>
    <message>
        <source>Crop mode:</source>
        <translation>Mode de recadrage :</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Mode :</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Emplacement :</translation>
    </message>
    <message>
        <source>PTZ:</source>
        <translation>PTZ :</translation>
    </message>
    <message>
        <source>Pan:</source>
        <translation>Panoramique :</translation>
    </message>
    <message>
        <source>Tilt:</source>
        <translation>Inclinaison :</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom :</translation>
    </message>
    <message>
        <source>Capacities:</source>
        <translation>Capacités :</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>Latitude :</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>Longitude :</translation>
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
        <translation>Sélectionnez maintenant le type de périphérique à ajouter :</translation>
    </message>
    <message>
        <source>Server %0</source>
        <translation>Serveur %0</translation>
    </message>
    <message>
        <source>Camera (Axis, IQeye, DLink, Mobotix, Siemens, Sony, Vivotek...)</source>
        <translation>Caméra (Axis, IQeye, DLink, Mobotix, Siemens, Sony, Vivotek...)</translation>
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
        <translation>Sélectionnez maintenant l&apos;emplacement depuis lequel importer les périphériques :</translation>
    </message>
    <message>
        <source>Import devices from customer center</source>
        <translation>Importer les périphériques depuis l&apos;espace client</translation>
    </message>
    <message>
        <source>Update imported devices</source>
        <translation>Mettre à jour les périphériques importés</translation>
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
        <translation>Connexion réussie !</translation>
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
        <translation>Erreur de connexion !</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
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
        <translation>Impossible d&apos;ajouter le périphérique dans la base de données.</translation>
    </message>
    <message>
        <source>Cannot add stream device in database.</source>
        <translation>Impossible d&apos;ajouter le flux du périphérique dans la base de données.</translation>
    </message>
    <message>
        <source>Cannot add mosaic in database.</source>
        <translation>Impossible d&apos;ajouter la mosaïque dans la base de données.</translation>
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
        <translation>Impossible d&apos;ajouter le flux dans la base de données.</translation>
    </message>
    <message>
        <source>Cannot add program to the database.</source>
        <translation>Impossible d&apos;ajouter le programme dans la base de données.</translation>
    </message>
    <message>
        <source>Retrieving connected joysticks...</source>
        <translation>Récupération des joysticks connectés...</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Erreur !</translation>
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
        <translation>Erreur dans les raccourcis clavier : certaines valeurs sont incomplètes ou incorrectes.</translation>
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
        <source>The field http port must be a number between 1 and 65536.</source>
        <translation>Le port HTTP doit être un nombre compris entre 1 et 65536.</translation>
    </message>
    <message>
        <source>Unable to connect to service (Return code: %0)</source>
        <translation>Impossible de se connecter au service (code de retour : %0)</translation>
    </message>
    <message>
        <source>Error to retrieve servers list (Return code: %0)</source>
        <translation>Erreur lors de la récupération de la liste des serveurs (code de retour : %0)</translation>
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
        <source>The field port must be a number between 1 and 65536.</source>
        <translation>Le port doit être un nombre compris entre 1 et 65536.</translation>
    </message>
    <message>
        <source>Cannot add service in database.</source>
        <translation>Impossible d&apos;ajouter le service dans la base de données.</translation>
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
        <source>%0 frame(s) per %1</source>
        <translation>%0 image(s) par %1</translation>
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
        <source>The field stream channel must an integer &gt;= 0.</source>
        <translation>Le canal du flux doit être un entier &gt;= 0.</translation>
    </message>
    <message>
        <source>The field stream codec must an integer &gt;= 0.</source>
        <translation>Le codec du flux doit être un entier &gt;= 0.</translation>
    </message>
    <message>
        <source>Loading device info...</source>
        <translation>Chargement des informations du périphérique...</translation>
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
        <translation>Boîte de dialogue de configuration</translation>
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
        <translation>Démarrage :</translation>
    </message>
    <message>
        <source>Run at system startup:</source>
        <translation>Lancer au démarrage du système :</translation>
    </message>
    <message>
        <source>Startup in fullscreen:</source>
        <translation>Démarrer en plein écran :</translation>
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
        <translation>Vue au démarrage :</translation>
    </message>
    <message>
        <source>Startup search mode:</source>
        <translation>Mode de recherche au démarrage :</translation>
    </message>
    <message>
        <source>Start single instance only:</source>
        <translation>Une seule instance à la fois :</translation>
    </message>
    <message>
        <source>Password protection:</source>
        <translation>Protection par mot de passe :</translation>
    </message>
    <message>
        <source>Preferences:</source>
        <translation>Préférences :</translation>
    </message>
    <message>
        <source>Exit:</source>
        <translation>Quitter :</translation>
    </message>
    <message>
        <source>Exports:</source>
        <translation>Exportations :</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>Directory exports:</source>
        <translation>Répertoire des exportations :</translation>
    </message>
    <message>
        <source>Miscellaneous:</source>
        <translation>Divers :</translation>
    </message>
    <message>
        <source>Quick access link:</source>
        <translation>Lien d&apos;accès rapide :</translation>
    </message>
    <message>
        <source>Configuration backup:</source>
        <translation>Sauvegarde de la configuration :</translation>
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
        <translation>Alerte sonore :</translation>
    </message>
    <message>
        <source>Enable : </source>
        <translation>Activer : </translation>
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
        <translation>Type de fichier :</translation>
    </message>
    <message>
        <source>Filepath:</source>
        <translation>Chemin du fichier :</translation>
    </message>
    <message>
        <source>Connection information:</source>
        <translation>Informations de connexion :</translation>
    </message>
    <message>
        <source>Hostname:</source>
        <translation>Nom d&apos;hôte :</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port :</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nom d&apos;utilisateur :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>Base de données :</translation>
    </message>
    <message>
        <source>Connection test:</source>
        <translation>Test de connexion :</translation>
    </message>
    <message>
        <source>Check the database connection:</source>
        <translation>Vérifier la connexion à la base de données :</translation>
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
        <translation>Contrôle des flux :</translation>
    </message>
    <message>
        <source>Include main window in multi-view:</source>
        <translation>Inclure la fenêtre principale dans le groupe de fenêtres :</translation>
    </message>
    <message>
        <source>Invert joystick Axis:</source>
        <translation>Inverser l&apos;axe du joystick :</translation>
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
        <translation>Mode réduit :</translation>
    </message>
    <message>
        <source>Don&apos;t regenerate overview:</source>
        <translation>Ne pas régénérer les aperçus :</translation>
    </message>
    <message>
        <source>Small cells play the camera&apos;s lower-resolution stream; a maximised or zoomed cell plays the stream configured for the camera. A snapshot of a small cell has the size of the stream it plays.</source>
        <translation>Les petites cellules lisent le flux de plus basse résolution de la caméra ; une cellule agrandie ou zoomée lit le flux configuré pour la caméra. Un instantané d&apos;une petite cellule a la taille du flux qu&apos;elle lit.</translation>
    </message>
    <message>
        <source>Adapt camera streams to the cell size:</source>
        <translation>Adapter les flux des caméras à la taille des cellules :</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source>Hardware acceleration:</source>
        <translation>Accélération matérielle :</translation>
    </message>
    <message>
        <source>Fisheye rendering optimization:</source>
        <translation>Optimisation du rendu fisheye :</translation>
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
        <translation>Flux :</translation>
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
        <translation>Vidéo :</translation>
    </message>
    <message>
        <source>Audio:</source>
        <translation>Audio :</translation>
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
        <translation>Interface :</translation>
    </message>
    <message>
        <source>Service:</source>
        <translation>Service :</translation>
    </message>
    <message>
        <source>Service can be used by the monitor to check if the program is alive</source>
        <translation>Le service peut être utilisé par le moniteur pour vérifier que le programme fonctionne</translation>
    </message>
    <message>
        <source>Video backup:</source>
        <translation>Sauvegarde vidéo :</translation>
    </message>
    <message>
        <source>FTP backup:</source>
        <translation>Sauvegarde FTP :</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Chemin :</translation>
    </message>
    <message>
        <source>User session service:</source>
        <translation>Service de sessions utilisateur :</translation>
    </message>
    <message>
        <source>Activate:</source>
        <translation>Activer :</translation>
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
        <translation>Protocole :</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Hôte :</translation>
    </message>
    <message>
        <source>If you change service informations, you have to reboot the viewer.</source>
        <translation>Si vous modifiez les informations du service, vous devez redémarrer le logiciel.</translation>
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
        <translation>Raccourci refusé : combinaison déjà utilisée.</translation>
    </message>
    <message>
        <source>Hot key denied: invalid combination.</source>
        <translation>Raccourci refusé : combinaison non valide.</translation>
    </message>
    <message>
        <source>Hot key denied: no more than four keys in the combination.</source>
        <translation>Raccourci refusé : pas plus de quatre touches dans la combinaison.</translation>
    </message>
    <message>
        <source>File for exporting configuration</source>
        <translation>Fichier d&apos;exportation de la configuration</translation>
    </message>
    <message>
        <source>Cannot write the export file: %0</source>
        <translation>Impossible d&apos;écrire le fichier d&apos;exportation : %0</translation>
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
        <translation>Le fichier n&apos;est pas lisible !</translation>
    </message>
    <message>
        <source>Error for importing configuration file</source>
        <translation>Erreur lors de l&apos;importation du fichier de configuration</translation>
    </message>
    <message>
        <source>Error with the custom sound file, the file doesn&apos;t exist</source>
        <translation>Erreur avec le fichier son personnalisé : le fichier n&apos;existe pas</translation>
    </message>
    <message>
        <source>Error on hot keys: some values are incomplete or incorrect.</source>
        <translation>Erreur dans les raccourcis clavier : certaines valeurs sont incomplètes ou incorrectes.</translation>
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
        <translation>Voulez-vous écraser les préférences actuelles ?</translation>
    </message>
    <message>
        <source>Do you want to overwrite all existing devices, mosaics, cycles and window groups?</source>
        <translation>Voulez-vous écraser l&apos;ensemble des périphériques, mosaïques, cycles et groupes de fenêtres existants ?</translation>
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
        <translation>Impossible de créer le répertoire des sons.</translation>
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
        <translation>Attention : les angles de vue des caméras ne sont pas affichés à ce niveau de zoom.
Augmentez le niveau de zoom pour les voir.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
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
        <translation>Direction :</translation>
    </message>
    <message>
        <source>Radius:</source>
        <translation>Rayon :</translation>
    </message>
    <message>
        <source>Angle:</source>
        <translation>Angle :</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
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
        <translation>Impossible d&apos;ajouter le plan dans la base de données.</translation>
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
        <translation>Flux de la mosaïque : %0</translation>
    </message>
</context>
<context>
    <name>QConfigMosaicsController</name>
    <message>
        <source>-- Default mosaic</source>
        <translation>-- Mosaïque par défaut</translation>
    </message>
    <message>
        <source>%1 stream(s) mosaic (%2)</source>
        <translation>Mosaïque de %1 flux (%2)</translation>
    </message>
    <message>
        <source>%1 stream(s) mosaic</source>
        <translation>Mosaïque de %1 flux</translation>
    </message>
    <message>
        <source>The field name is too long.</source>
        <translation>Le nom est trop long.</translation>
    </message>
    <message>
        <source>Cannot add mosaic in database.</source>
        <translation>Impossible d&apos;ajouter la mosaïque dans la base de données.</translation>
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
        <translation>Impossible de supprimer la mosaïque dans la base de données.</translation>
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
        <translation>Impossible d&apos;ajouter le groupe de fenêtres dans la base de données.</translation>
    </message>
    <message>
        <source>Cannot update window group in database.</source>
        <translation>Impossible de mettre à jour le groupe de fenêtres dans la base de données.</translation>
    </message>
    <message>
        <source>Cannot delete window group from the database.</source>
        <translation>Impossible de supprimer le groupe de fenêtres de la base de données.</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add timecode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add sound:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compression:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame rate per second:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add logo:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security level:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level 1 - Unsecured export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level 2 - Encrypted export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level 3 - Encrypted export with password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>Password confirmation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords are different</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QExportsListView</name>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Open containing folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy with player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exports directory: %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used space : %0</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot key denied: identifier already used.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QImageCaptureDialog</name>
    <message>
        <source>Image capture parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>Export directory : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encrust timestamp : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>QMapBoxCreditDialog</name>
    <message>
        <source>Credits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This map uses the following services: &lt;br /&gt;&lt;br /&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The map service is provided by &lt;strong&gt;© Mapbox&lt;/strong&gt;: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;br /&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Based on the project &lt;strong&gt;© OpenStreetMap&lt;/strong&gt;: &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;br /&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br /&gt;&lt;a href=&quot;%1&quot;&gt;Improve&lt;/a&gt; this map&lt;br /&gt;</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot lock this door.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot unlock this door.</source>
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
        <translation>Déclencher</translation>
    </message>
</context>
<context>
    <name>QMediaItemManager</name>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cycle has no item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown type item in cycle.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window #%0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No destication has been selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window group has no item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close displayed windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting new multi screens view will close all previously displayed windows.
 Do you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An item in window group is unknown.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QMediaItemWindow</name>
    <message>
        <source>Window #%0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QMediaSelectorView</name>
    <message>
        <source>Search:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QMediaSelectorViewController</name>
    <message>
        <source>Problem for playing items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No one of selected items can be played.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These items cannot be played together.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can use the arrow keys to navigate between views.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In PTZ mode, holding Ctrl key and click into the view will move the device centered with the click point.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Holding Ctrl key to select multiple items makes possible to create mosaic on the fly.</source>
        <translation>Maintenir la touche Ctrl enfoncée pour sélectionner plusieurs éléments permet de créer une mosaïque à la volée.</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to enable communication.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cannot create an export on the server: Insufficient storage.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QOpenFileTypeChoiceDialog</name>
    <message>
        <source>What type of file do you want to open ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video exportartion file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search event history file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPTZManager</name>
    <message>
        <source>You can use PTZ control only in live mode.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Déverrouiller</translation>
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
        <translation>%d/%m/%Y %H:%M:%S</translation>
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
        <translation>%d/%m/%Y %H:%M:%S</translation>
    </message>
</context>
<context>
    <name>QSavePTZDialog</name>
    <message>
        <source>Recording the position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording as:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home position</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QSearchEventManager</name>
    <message>
        <source>You must select only one stream for the shape search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurs during the search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 events (%1% - %2 =&gt; %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%d/%m/%Y %H:%M:%S</translation>
    </message>
    <message>
        <source>%0 - incomplete results: the answer was too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 events from %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QSearchPanelView</name>
    <message>
        <source>No search mode selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> -- All -- </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-- All --</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection:</source>
        <translation>Sélection :</translation>
    </message>
    <message>
        <source>No area set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimal duration of wanted events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimal duration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The search can allow a tolerance matching or a strict matching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contains</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exact match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No more than 1 char</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No more than 2 char</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No more than 3 char</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shape:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature abnormal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature abnormal or no mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Catégorie :</translation>
    </message>
    <message>
        <source>Contains:</source>
        <translation type="unfinished"></translation>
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
        <translation>Filtre :</translation>
    </message>
    <message>
        <source>All person</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Person known</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Person unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Person type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Person:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play the event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause the playing event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show event filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show event provider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details view mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overview mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the event list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area set with %0 block(s)</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error during file saving.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File for saving the current search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save event list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%m/%d/%Y %H:%M:%S</source>
        <translation>%d/%m/%Y %H:%M:%S</translation>
    </message>
    <message>
        <source>Stream:</source>
        <translation>Flux :</translation>
    </message>
    <message>
        <source>Streams:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datetime: %0
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>	EUR  %0  (%1 product(s))
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>	%0: 	EUR  %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seller: %0 (#%1)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer: %0 (#%1)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Former seller: %0 (#%1)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New seller: %0 (#%1)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Declared cash fund: %0 EUR
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount remaining due:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>	EUR  %0  
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-- All --</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> -- All -- </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Ignore)</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Street Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search by address : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map background : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Satellite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search by address is not
available on this version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QServersCreateExportView</name>
    <message>
        <source>Create an export:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MM/dd/yyyy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>Used space : %0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QServersEventsLogView</name>
    <message>
        <source>Event type: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MM/dd/yyyy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QServersView</name>
    <message>
        <source>Servers management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available exports on server:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrieved exports on computer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servers list:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtre :</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Flux</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> -- All --</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problem to find the current item.</source>
        <translation>Impossible de trouver l&apos;élément courant.</translation>
    </message>
    <message>
        <source>Retrieving server infos...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot import exports for device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot import recording data for streams.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0/%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot import events log for device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Please select a valid item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The required file does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The required file no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secured file</source>
        <translation>Fichier sécurisé</translation>
    </message>
    <message>
        <source>Please enter the security password:</source>
        <translation>Veuillez saisir le mot de passe de sécurité :</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Mot de passe non valide</translation>
    </message>
    <message>
        <source>The directory is not valid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The required directory no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The required directory cannot be open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the new name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot rename exports for device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete these exports file? (This cannot be undone)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot delete export file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open the database.</source>
        <translation>Impossible d&apos;ouvrir la base de données.</translation>
    </message>
    <message>
        <source>Cannot delete export from database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating exports package...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to copy application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create package directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create application directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create data directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create shortcut.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot copy export file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Package created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The exports package have been well created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The configuration could not be saved on the user session server.</source>
        <translation>La configuration n&apos;a pas pu être enregistrée sur le serveur de sessions utilisateur.</translation>
    </message>
    <message>
        <source>Creating exports on the server...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No valid stream selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create export for this time range.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmation required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You will start a long export, it stops after filling the available space if it is not sufficient. Do you want to continue anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot add export in database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot rename export for device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot rename local export for device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting exports...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No valid export selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete these remote exports? (This cannot be undone)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot delete exports for device.</source>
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
        <translation>Arrêt</translation>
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
    <name>QStreamCtrlActionsViewController</name>
    <message>
        <source>%0*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset name cannot be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset name cannot contains space or characters ,=;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset name is too long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Preset name cannot be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PTZ informations cannot be updated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guard tour cannot be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guard tour cannot be stopped.</source>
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
        <translation>Nouveau signet</translation>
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
    <name>QStreamCtrlMediaViewController</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Cannot access this door.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot lock this door.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot unlock this door.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accessible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locked down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locked open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>double-locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to activate the output port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to deactivate the output port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can use speakers only in live mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to enable communication.</source>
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
        <translation>PTZ</translation>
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
    <name>QStreamCtrlViewController</name>
    <message>
        <source>%m/%d/%Y %Hh%Mm%Ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backward replay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%0x)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error when saving the current image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to overwrite existing file ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>image(s) has been successfully saved!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No stream currently playing</source>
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
    <name>QThread</name>
    <message>
        <source>Zoom %0x</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QUpdateDeviceDialog</name>
    <message>
        <source>Update devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update device informations</source>
        <translation>Mettre à jour les informations du périphérique</translation>
    </message>
    <message>
        <source>Update images references</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Session loading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hello, please enter your credentials for accessing to viewer client.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server protocol:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server host:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server port:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QUserLoginDialogController</name>
    <message>
        <source>Cannot open the user session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have to enter valid username and password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have to enter valid server address and port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have to enter valid connection informations.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QUserSessionStatusDialog</name>
    <message>
        <source>User session status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are currently connected as %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anonyme</translation>
    </message>
    <message>
        <source>Last save at: %0</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>00000 events from 00/00/0000 00:00:00 to 00/00/0000 00:00:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected as %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currently disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor %0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QWindowMainController</name>
    <message>
        <source>Logout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove all exports downloaded during session ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to quit the application?</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have been disconnected from user session server.
You will be disconnected, but some parameters modified during this session may not have been saved. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborting session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The session will be automatically aborted in %0 seconds.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskThread</name>
    <message>
        <source>Starting video compression for %0 (%1 files)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End of video compression for %0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestFTPWorker</name>
    <message>
        <source>Error during FTP connection.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestServiceConnectionWorker</name>
    <message>
        <source>Unable to connect to service (Return code: %0)</source>
        <translation>Impossible de se connecter au service (code de retour : %0)</translation>
    </message>
</context>
<context>
    <name>TestUrlConnectionWorker</name>
    <message>
        <source>The URL is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The URL is not valid (%0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to connect to device for this protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to connect to device (result: %0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to connect to device: 
%0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TsHelper</name>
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
        <translation type="unfinished"></translation>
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
        <translation>Franchissement de ligne</translation>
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
        <translation>Arrêt</translation>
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
        <translation>Serveur(s) :</translation>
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
        <translation>Inconnu</translation>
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
    <message>
        <source>You do not have permissions to do this action.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote stream id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote origin stream id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yyyy/MM/dd hh:mm:ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The service is not reachable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The request has succeeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The request was redirected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The request is not correctly formed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The username and/or password is not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The permissions is not sufficient for the requested action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The request is not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The request take too many time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTTP client error - Report this error to your administrator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server encounter an error, please contact the administrator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server is not ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTTP Version not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insufficient storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bandwidth Limit Exceeded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VirtualEventWorker</name>
    <message>
        <source>Please select a valid stream</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
