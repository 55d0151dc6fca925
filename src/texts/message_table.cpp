// Message texts, shown to users exactly as written here ("\r\n" and "\r" are the line joins the
// boxes show). Source files are UTF-8.
#include "texts/message_table.h"

namespace {

// Keeps the message texts in two languages and hands them out by number. Each row gives a number,
// a button value, then a title and prompt in French and the same pair in English. Lookup goes by
// place in the array: row() turns a number into a pointer to its row, and text() uses that pointer
// to pick one language and copy it out. The leading number is never compared here, so it must
// equal the row's position. A nullptr pair means the message doesn't exist in that language. The
// table is constant, so calls share no changing state.
const Message_Row Rows[] = {
    {0, 64, "Remise à zéro des compteurs", "Le fichier a été sauvegardé avec succès. Tous les compteurs sont remis à zéro!", "Resetting all counters", "The file was successfully saved. All counters were reset to zero!"},
    {1, 65, "Sauvegarder le fichier!", "Les données ont été modifiées! Voulez-vous les sauvegarder?", "Saving file!", "Data were modified! Would you like to save them?"},
    {2, 48, "Acquisition non disponible", "La case ''Afficher Temps ralentit'' n'est pas cochée ou le numéro de véhicule n'est pas trouvé!", "Acquisition unavailable", "The case ''Show idle time'' is not checked or number of vehicle is not found!"},
    {3, 48, "Acquisition non disponible", "Le numéro de véhicule n'est pas compatible!", "Acquisition unavailable", "The number of vehicle is not pas compatible!"},
    {4, 64, "Exporter dans un fichier texte", "Le fichier a été exporté avec succès!", "Exporting a text file", "The current file was exported with success!"},
    {5, 64, "Exporter dans un fichier texte", "Le fichier a été exporté sans succès!", nullptr, nullptr},
    {6, 64, "Disponiblité de sauvegarde", "Aucun fichier n'est ouvert!", "Save unavalable", "No file is found!"},
    {7, 48, "Fichier non disponible", "Ouvrir un fichier pour exporter!", "File unavailable", "Open a file for exporting!"},
    {8, 48, "Ligne non disponible", "Cette ligne n'est pas disponible!", "Row unavailable", "This row is not available!"},
    {9, 48, "Graphique non disponible", "Aucun data pour l'affichage graphique!", "Plot unavailable", "No data to generate graphic!"},
    {10, 48, "Port d'anti-démarrage non disponible", "Ce port n'est pas disponible pour l'anti-démarrage!", "Anti-starting port unavalable", "This port is not available for anti-starting the vehicle!"},
    {11, 48, "Port d'entrée non disponible", "Ce port n'est pas disponible pour la gestion de ralentit!", "Input unavailable", "This port is not available for controlling the idle time!"},
    {12, 65, "Téléchargement vers l'ordinateur!", "Voulez-vous télécharger vers l'ordinateur?", "Download to PC", "Would you like to download to PC?"},
    {13, 65, "Téléchargement vers la module!", "Voulez-vous télécharger vers le module?", "Upload to module!", "Would you like to upload to the module?"},
    {14, 309, "Vérifier communication", "Erreur de communication! SVP, vérifiez la communication !", "Verifying communication", "Communication error! Please verify the communication!"},
    {15, 64, "Attention", "Le numéro de véhicule n'a pas été trouvé! La collection de données n'est pas permise!", "Attention", "The number of vehicle is not found! The data collection is not enabled!"},
    {16, 64, "Dossier inexistant", "Le dossier des données n'a pas été trouvé!", "Folder inexistent", "Data folder is not found!"},
    {17, 64, "Création du fichier", "Le fichier a été créé avec succes!", "Creation of file", "The file was created with success!"},
    {18, 321, "Enregistrement de la limit-ralentit", "Voulez-vous enregistrer la limite ralentit!", "Save the idle setting", "Would you like to save the idle speed limit?"},
    {19, 64, "Erreur de communication avec module KESTRELON", "Erreur de communication! SVP, vérifiez la communication !", "Device communication error", "Communication error with the module! Please verify and try again!"},
    {20, 64, "Fermeture de la page d'analyse IDLE!", "La page d'analyse IDLE a été fermée pour télécharger un nouveau véhicule." "\r" " Activer la page de nouveau pour l'ouvrir!", "Closure of Analyse IDLE page!", "The page of Analyse IDLE is closed to load a new number of vehicle" "\r" " Click on Analyse IDLE menu to reopen!"},
    {21, 48, "Vérification de la communication", "Erreur de communication! Vérifier le cable USB, la configuration du port," "\r\n" "l'ignition ou la compatibilité du firmware et recommencer!", "Communication verification", "Communication error! Verify the USB cable, the port configuration , " "\r\n" "the ignition or the firmware compatibility and try again! "},
    {22, 48, "Port de démarrage non disponible", "Ce port n'est pas disponible pour le démarrage!", "Starting port unavailable", "This port is not available to start the vehicle!"},
    {23, 48, "Erreur de connection de port", "Erreur d'ouverture le port COM! Vérifier la connection et recommencer!", "Error on COM port", "Error detected in opening the COM port! Verify the communication and try again!"},
    {24, 65, "Attention", "Voulez-vous configurer des entrées pour chaque relais" "\r" " Les relais fonctionnent séparément!", "Attention", "Would you like to configure the input setting for every relay" "\r" "These relays will be activated separately!"},
    {25, 48, "Attention", "Une erreur s'est passée en créant le fichier!" "\r\n" "Le fichier n'a pas été crée!", nullptr, nullptr},
    {26, 48, "Acquisition non disponible", "Le ficher du véhicule n'est pas trouvé!", "Acquisition unavailable", "The vehicle file is not found!"},
    {27, 67, "Dossier inexistant", "Le dossier de données n'est pas trouvé! Voudriez-vous le créer?", "Folder inexistent", "Data folder is not found! Do you want te create?"},
    {28, 64, "Attention", "La case d'affichage de temps de ralentit n'est pas cochée! La collection de données n'est pas permise!", "Attention", "The case ''Show idle time'' is not checked! The data collection is not enabled!"},
    {29, 68, "Dossier inexistant", "Le dossier de données n'est pas trouvé! Voudriez-vous le créer?", "Folder inexistent", "Data folder is not found! Do you want te create?"},
    {30, 64, "Configuration de démarrage non disponible", "Veuillez sélectionner -ACTIVER LE DÉMARRAGE-", "Starting configuration unavailable", "This configuration is available only if an auxiliary output is configuratd for START!"},
    {31, 64, "Configuration de démarrage non disponible", "Une auxiliaire sortie a été configurée pour le démarrage!", "Starting configuration unavailable", "Another auxiliairy output was configured for START!"},
    {32, 68, "Confirmation de sortie", "La boîte de configuration est ouverte? Voulez-vous la sauvegarder avant de sortir", "Save Confirmation", "The configuration box is opened! Do you want to save before quitting?"},
    {33, 48, "Sélection de port COM invalide", "Le port COM actuel n'est pas valide! Veuiller sélectionner un autre et recommencer!", "COM port selection invalid", "The current COM port is invalid! Please take another one and retry!"},
    {34, 48, "Sélection de sortie invalide", "Cette sortie a été déjà configuré! Veillez sélectionner une autre ou la désactiver dans la page de configuration auxiliaire!", "Output selection invalid", "This output configuration was configured! Please take another one or unselect it in auxiliary configuration page!"},
    {35, 48, "Sélection de sortie invalide", "Cette sortie a été déjà configuré! Veillez sélectionner une autre ou la désactiver dans la page de configuration de démarrage!", "Output selection invalid", "This output configuration was configured! Please take another one or unselect it in the start configuration page!"},
    {36, 64, "Attention", "La valeur max. de la résistance est de 20000!", "Attention", "The max. value of resistor is of 20000!"},
    {37, 65, "Attention", "Vous entrez dans le mode d'indépendance où les relais sont configurés de façon d'indépendance!" "\r" "Voulez-vous continuer?", "Attention", "You enter in the independence mode where every relay will be configured separately!" "\r" "Do you want to continue?"},
    {38, 68, "Télécharger configuration", "La courante configuration a été modifié! Voulez-vous la télécharger vers le module?", "Down or upload configuration", "The current configuration was changed! Would you like to upload it into the module?"},
    {39, 68, "Save configuration", "La courante configuration a été modifié! Voulez-vous la sauvegarder?", "Save configuration", "The current configuration was changed! Would you like to save it?"},
    {40, 64, "Attention", "Cette option est seulement disponible si la sortie de démarrage a été déjà configurée!", "Warning", "This option is only available if the output for starting was configured!"},
    {41, 64, "Attention", "Le nombre total des caractères est de 11 caractères pour la version sans RF ou 11 pour la version RF, vous avez dépassé sa limite!", "Warning", "The total number of characters is of 12 characters for non RF version or 11 for RF version, you entered more than this limit!"},
    {42, 64, "Avertissement", "Cette sélection n'est pas disponible parce qu'il sera utilisé pour l'autre application!", "Warning", "This selection is unavalable as it will be used for other application!"},
    {43, 64, "Avertissement", "Erreur en exportant. Les données sont vides!", "Warning", "Error in exporting file. Data is not found!"},
    {44, 48, "Chiffre Erreur", "Ce n'est pas un chiffre valide, veuillez entrer un autre!", "Number error", "It is not a number, please enter a new one!"},
    {45, 65, "Attention", "Pour utiliser le mode MULTILEX, veuillez déconnecter l'alimentation 12VBAT2" "\r\n" "avant d'appuyer sur OK. Appuyer sur ANNULER pour annuler.", "Attention", "In order to use MULTILEX starting, please disconnect the wire 12VBAT2" "\r\n" "before clicking on OK. Click on ANNULER to cancel."},
    {46, 64, "Attention", "Avez-vous déjà débranché le fil 12VBAT2?", "Attention", "Did you disconnet the wire 12VBAT2?"},
    {47, 64, "Attention", "Afin de configurer cette sortie pour le démarrage, SVP, débrancher le contact normalement fermé!", "Attention", "In order to use this relay for starting, please do not wire its normally closed contact!"},
    {48, 64, "Attention", "Cette option est seulement disponible si la configuration de démarrage a été activée!" "\r\n" "Note: Il fonctionne seulement en mode autonome!", "Warning", "This option is only available if the the starting configuration is configured!" "\r\n" "Note: It works in the autonome mode!"},
    {49, 64, "Attention", "La valeur mesurée de la résistance est vide, SVP, entrez-la!", "Attention", "The measured resistor value is null, please enter it!"},
    {50, 64, "Autonome-Échec", "Le mode Autonome ne peut pas être activé car " "\r\n" "- La configuration de démarrage n'est pas encore programmée!" "\r\n" "- ou l'ignition ou le singal d'arrêt est activé!" "\r\n" "- ou le moteur est en marche!", "Autonome failed", "The Autonome mode can not be activated because " "\r\n" "- The starting configuration is still not programmed!" "\r\n" "- or the ignition or stop input is found!" "\r\n" "- or the engine is running!"},
    {51, 64, "Avertissement", "Comme le contrôle de démarrage est désactivée, quelques sorties auxiliaires, configurées déjà programmées" "\r\n" "pour utilisation avec ce mode seront désactivées!", "Avertissement", "As the start control step is disabled, some auxiliary outputs, configured for this mode, will be disabled, too!"},
    {52, 64, "Information", "La mise à jour du firmware a été effectuée avec succès!", "Information", "The firmware was updated with success!"},
    {53, 64, "Information", "Une erreur a eu lieu pendant la mise à jour du firmware. Vérifier la communication et reessayer!", "Information", "An error occured in loading the firmware in the module. Please verify the communication and try again!"},
    {54, 64, "Attention", "Ce relais ne peut pas être déselectionné si un des autres est sélectionné!", "Attention", "This relay can not be unselected if one of others is configured!"},
    {55, 64, "Attention", "Tous les relais sont déselectionnés! La configuration de démarrage sera désactivée", "Attention", "All relays are not configured! The start configuration will be disabled!"},
    {56, 64, "Attention", "Le premier relais n'est pas configuré! SVP, sélectionnez-le tout d'abord!", "Attention", "Le premier relais n'est pas configuré! SVP, sélectionnez-le tout d'abord!"},
    {57, 65, "Attention", "Vous allez mettre à jour le firmware du module!" "\r\n" "Ce n'est pas recommandé si le module fonctionne bien. Voulez-vous continuer?", "Attention", "You are going to update the module firmware!" "\r\n" "It's not recommended if the module is working fine.Do you want to continue?"},
    {58, 48, "Attention", "Ce n'est pas un fichier valide pour mise à jour!", "Attention", "It is not a valid file for firmware updating!"},
    {59, 48, "Attention", "Ce n'est pas un code valide pour mise à jour!", "Attention", "It is not a valid code for firmware updating!"},
    {60, 48, "Attention", "Aucun data n'est reçu! Vérifier la communication et l'état du module!", "Attention", "No data is received! Check out the communication and the module status!"},
    {61, 48, "Erreur de communication", "La communication est perdue! Vérifier le cable USB et appuyer sur Connecter pour connecter de nouveau!", "Communication error", "The communication link lost!  Verify USB cable and click Connect to re-connect!"},
    {62, 48, "Interrupteur de climat non disponible", "Cette entrée n'est pas disponible pour l'activation de sorties de climat!", "Climate swith unavailable", "This input is not available  for activating climate outputs!"},
    {63, 48, "Entrée de climat non disponible", "Ce port n'est pas disponible pour le contrôle de climate!", "Climate control input unavalable", "This input is not available for climate control!"},
    {64, 48, "Entrée d'antivol non disponible", "Ce port n'est pas disponible pour l'entrée d'antivol!", "Anti-theft input unavailable", "This input is not available for anti-theft input!"},
    {65, 48, "Erreur de sauvegarde", "Le fichier n'as pas été sauvegardé!", "Saving file error", "The file can not be saved!"},
    {66, 48, "Nombre positif", "Veuillez entrer un nombre positif!", "Positive number", "Please enter a positive number!"},
    {67, 64, "Révision de firmware", "La version du firmware dans le module est plus vieille que celle de l'entreprise." "\r\n" "Veuillez contacter votre fournisseur pour obtenir la version la plus récente!", "Firmware Revision", "The firmware in the module is older than the enterprise released one." "\r\n" "Please contact with your supplier to get the latest version!"},
    {68, 64, "Erreur sur le total accumulé du temps ralenti", "Le total accumulé n'a pas été calculé" "\r\n" "puisque la colonne sélectionnée n'est pas correcte!", "Accumulated idle total error", "The accumulated total of idle time can not be calculated" "\r\n" " as an incorrect comlumn was selected!"},
    {69, 64, "Erreur d'ouverture du fichier", "Ce fichier ne peut pas être ouvert!", "File opening error", "This file can not be open!"},
    {70, 48, "Entrée de batterie auxiliaire non disponible", "Ce port n'est pas disponible pour l'entrée de la batterie auxiliaire!", "Auxiliary battery channel unavailable", "This input is not available for auxiliary battery!"},
    {71, 48, "Erreur de communication sans fil", "La communication sans file est perdue!  SVP, mettre à jour la liste des véhicules trouvés!", "RF Communication error", "The RF communication is lost!  Please update the list of found devices!"},
    {72, 64, "Le numéro existe", "Ce numéro de série est déjà dans la liste!", "Number exists", "This serie number is found in the list!"},
    {73, 64, "Item non sélectionné", "Aucun item n'est sélectionné!" "\r\n" "Vous devrez sélectionner un!", "Item unselect", "No item is checked!" "\r\n" "You must check one to communicate!"},
    {74, 65, "Client folder creation", "Voulez-vous créer un répertoire dans le serveur FTP Kestrelon 2 pour stocker des fichiers ralenti?" "\r\n" "Pour créer le répertoire, il faut que vous possédiez une connection d'internet!" "\r\n" "Appuyer sur OK pour le créer! Autrement, appuyer sur ANNULER!.", "Client folder creation", "Do you want to create a folder on Kestrelon2 FTP server to store idle files?" "\r\n" "To create the folder, to be sure you have a internet connection!" "\r\n" "Click on OK if you want to create! Otherwise, click on ANNULER to cancel."},
    {75, 64, "Problème de connection d'internet", "La connection d'internet n'est pa trouvée pour ce moment!", "No internet connection", "The communication with Kestrelon ftp server is not found!"},
    {76, 64, "Caractère non accepté", "Ce caractère n'est pas accepté pour le numéro de véhicule!", "Character invalid", "This character is not accepted in the vehicle number!"},
    {77, 64, "Erreur de communication avec répititeurs!", "Un ou des répétiteurs ne répondent pas. Vérifier et essayer de nouveau!", "Transmitter communication error!", "One of transmitters is not found. Verify and try again!"},
    {78, 64, "Erreur de dignostique!", "Ce n'est pas un PAN-Maître. La communication sans fil se termine!", "Diagnostic error!", "It is not a master PAN. The wireless communication finished!"},
    {79, 64, "Fichier incompatible!", "Ce fichier ralenti a été sauvegardé sous un autre format!", "Uncompatible file!", "This idling data file was saved with another format!"},
    {80, 64, "Fichier invalide!", "Ce fichier n'est pas fichier ralenti valide!", "Invalid idling file!", "This is not an valid idling file!"},
    {81, 48, "Entrée disponible", "Cette entrée n'est pas disponible pour la configuration!", "Input unavailable", "This input is not available for configuration!"},
    {82, 48, "Fichier non disponible", "Le fichier de ralenti n'est pas trouvé!", "Data file unavailable", "The idling data file is not found!"},
    {83, 48, "Nom d'utilisateur vide", "Veuillez entrer votre nom d'utilisateur!", "Blank User name", "Please enter a user name!"},
    {84, 48, "Nom d'utilisateur existé", "Veuillez entrer un autre nom!", "User name exsisted", "Please enter another user name!"},
    {85, 48, "Erreue de communication sans fil", "Le véhicule sélectionné ne répond pas, veuillez réessayer plus tard!", "RF communication error", "The specific vehicle did not answer now! Please try again later"},
    {86, 48, "Numéro de véhicule non identique", "Le numéro de véhicule demandé et celui de réponse ne sont pas identiques!", "Vehicle number unmatched", "The required vehicle number and the responsed one do not match!"},
    {87, 48, "Véhicule non trouvé", "Le véhicule ne répond pas!", "Vehicle not found", "The required vehicle number is not found!"},
    {88, 48, "Téléchargement terminé", "Les compteurs de ralenti ont été téléchargé avec success et sauvegardé!", "Download done", "The idling counters was downloaded with succes and saved!"},
    {89, 65, "Création du mot de passe", "Pour utilser votre dossier FTP, il est obligé de créer votre mot de passe!" "\r\n" "Ça prend au moins 5 minutes pour valider votre compte!" "\r\n" "Appuyer sur OK si vous voulez le créer immédiatement!", "Password creating", "In order to use your FTP folder, you must create a password!" "\r\n" "It will take about 5 minute in order to validate your account!" "\r\n" "Click on OK if you want create it righ now!"},
    {90, 64, "Erreur de connexion Internet", "Il y a un problème avec la connection au serveur FTP du Brenmore" "\r\n" "Veuillez vérifier votre communication d'internet! Si ce n'est pas le cas," "\r\n" "veuillez téléphonner au " KR_SUPPORT_TELEPHONE ".", "Internet link error!", "The connection with the FTP server can not be etablished" "\r\n" "Please verify your internet communication! If it is not the case," "\r\n" "please contact with Brenmore Technologies at " KR_SUPPORT_TELEPHONE "."},
    {91, 64, "Erreur: pas de connexion internet", "Les fichiers seront sauvegardés sur votre disque dure seulement!" "\r\n" "Pas d'accès à distance de vos fichiers!", "Error: no internet connection", "Files will be saved on the hard drive only!" "\r\n" "No remote access to your files!"},
    {92, 48, "Câble USB débranché!", "Le câble USB a été débranché! La communication sera fermé!", "USB cable unplugged!", "The USB cable is unplugged! The communication will be closed!"},
    {93, 48, "Erreur de communication!", "Une erreur s'est passée pendant la transmission! La communication sera fermée!", "Communiction error!", "An error was found during transmission! The communication will be closed!"},
    {94, 48, "Erreur de communication!", "Le délai d'attente de la réception a été dépassée! La communication sera fermée!", "Communiction error!", "A timeout happened during reception! The communication will be closed!"},
    {95, 48, "Erreur d'accès à l'internet!", "Votre nom d'utilisateur ou mot de passe n'est pas reconnu par notre serveur! Veuillez essayer de nouveau!", "Login error!", "Your username or password is not recognized by the server! Please try again!"},
    {96, 64, "Fichier de compilation non trouvé!", "Aucun fichier n.est trouvé dans la liste de compilation!", "No compilation file!", "Any file is not found in the compilation list!"},
    {97, 65, "Ouverture d'une session", "Pour sauvegarder vos fichiers dans l'internet, il faut que vous ouvriez une session!" "\r\n" "Appuyer sur OK pour ouvrir maintenent!", "Internet login request", "In order to save your file in the internet, you must login in your account!" "\r\n" "Click on OK if you like to login right now!"},
    {98, 48, "Compilation échouée!", "Votre compte n'est pas ouvert! La compilation ne peut pas être faite!", "Compilation failed!", "You are logged off! The compilation can not be done!"},
    {99, 48, "Fermeture de communication sans fil!", "Comme le numéro de véhicule a été modifié, la communication sans fil sera fermée!", "Closing wireless communication!", "As the vehicle number was modified, the wireless communication will be closed!"},
    {100, 64, "Données non trouvées!", "Les données ne sont pas disponibles pour la compilation!", "No compilation data!", "Data is not available to compile!"},
    {101, 64, "Pilote FTDI non trouvé!", "Le pilote de FTDI n'est pas trouvé sur cet ordinateur!" "\r\n" "Veuillez réinstaller et connecter de nouveau!", "FTDI drivers not found!", "The FTDI drivers is not found on this computer!" "\r\n" "Please install the drivers and try again!"},
    {102, 64, "Données non trouvées!", "Il n'y a pas de données dans ce fichier!", "Blank file found!", "There is no data in this file!"},
    {103, 64, "Option non disponible!", "Cette option est disponible seulement si le relais correspondant est déselectionné!", "Option unavailable!", "This option is only available if the corresponding relay is unselected!"},
    {104, 64, "Valdrin configuration file error!", "The VALDRIN configuration file is corrupted or not found! The application will be ended!" "\r\n" "Please contact with your furnisher to get a new file!", "Valdrin configuration file error!", "The VALDRIN configuration file is corrupted or not found! The application will be ended!" "\r\n" "Please contact with your furnisher to get a new file!"},
    {105, 64, "New password invalid!", "The old or new password does not match! Please re-type!", "New password invalid!", "The old or new password does not match! Please re-type!"},
    {106, 64, nullptr, nullptr, "Password invalid!", "Your password does not match! Please re-type again!"},
    {107, 64, nullptr, nullptr, "Stop temperature error!", "Temperature must be lower than START at least 6 degree!"},
    {108, -1, nullptr, nullptr, nullptr, nullptr},
    {109, 64, nullptr, nullptr, "Start temperature error!", "Temperature must be higher than STOP at least 6 degree!"},
    {110, 64, nullptr, nullptr, "Start Outside Temperature error!", "Temperature must be lower than STOP temperature!"},
    {111, 64, "Sauvegarde des fichiers!", "La sauvegarde de fichiers ralenti est en cours! SVP, Re-essayez plus tard!", "Idle files updating!", "Idle files is beeing updated! Please try again later!"},
    {112, 64, nullptr, nullptr, "Outside Temperature error!", "Temperature must be > 14 °F and < 99 °F!"},
    {113, 64, "Acquisition non disponible!", "Cette fonction n'est pas disponible pour le firmware RF!", "Acquisition unavailable!", "This function is not available for RF firmware!"},
    {114, 64, "Échec de conversion", "Ce n'est pas un fichier ralenti au format standard!" "\r\n" "La conversion ne peut pas être effectué!", "Conversion failed!", "This is not a standard format idle file!" "\r\n" "The conversion will not be done!"},
    {115, 65, "Confirmation de conversion", "Voulez-vous convertir ce fichier au format RF?" "\r\n" "Les 5 compteurs ne seront plus initialisés!", "Conversion confirmation!", "Would you like to convert this idle file to a RF format file?" "\r\n" "The idling counters will be not rese!"},
    {116, 65, "Conversion confirmation!", "Le courant fichier a été sauvegardé au format standard, où tous le 5 compteurs " "\r\n" "seront initialisés après acquisition! Afin de garder bypasser l'initialistion, il faut" "\r\n" "le sauvegarder sous format RF. Voulez-vous convertir en format RF ?", "Conversion confirmation!", "The opened idle file was saved in the normal format where all idle counters" "\r\n" "will be reset after acquisition! In order to skip reset, the file must be saved" "\r\n" "in RF format. Would you like to convert this file to the RF format?"},
    {117, 64, "Ligne de data non trouvé!", "Le data à la ligne spécifié n'est pas trouvé!", "Data required error!", "The data required at a specicic line is not found!"},
    {118, 65, "Recherche de la liste de véhicules!", "Le fichier de la liste de véhicules n'est pas trouvé! Voulez-vous faire une copie?", "Vehicle list file research!", "The vehicle list file is not found! Would you like to make a copy?"},
    {119, 64, nullptr, nullptr, "Outside Temperature error!", "Temperature must be > -10 °C and < 37 °C!"},
    {120, 64, nullptr, nullptr, "Start temperature error!", "Temperature must be higher than STOP at least 3 degree!"},
    {121, 64, nullptr, nullptr, "Stop temperature error!", "Temperature must be lower than START at least 3 degree!"},
    {122, 48, "Firmware incompatible!", "Vous êtes en train d'utiliser le programme Valdrin pour mettre à jour le firmware standard ou" "\r\n" "le programme standard pour mettre à jour le firmware Valdrin!", "Upgrading error!", "You are using the Valdrin software to upgrade a standard firmware or" "\r\n" "a standard software to upgrade a Valdrin firmware!"},
    {123, 64, "Erreur de communication!", "Le numéro de USB sérial port reservé par Windows est hors de la rangée!" "\r\n" "Veuillez demander votr administrateur de changer manuellement le numéro de port entre 2 et 16!", "Communication error!", "The virtual COM port number reserved by Windows is out of range!" "\r\n" "Please ask your IT manager to change manually the COM port number between 2 and 16!"},
    {124, 64, "Erreu de communication interne", "Une erreur interne du bloc de contrôle de communication est détecté! Veuillez débrancher et brancher le câble USB!", "Internal Communication error!", "An internal error is found during communication! Please unplug an plug your USB cable!"},
    {125, 48, "Erreur en adresse PAN!", "L'adresse RF dans le module et celle sauvegardé ne sont pas identiques!" "\r\n" "Le balayage s'arrête! Programmer l'adresse de nouveau et réactiver le balayage!", "PAN address error!", "The RF address in the module and the one saved in the last scan is unmatched!" "\r\n" "The scan stops! Re program the address and activate the scan again"},
    {126, 48, "Erreur d'ouverture d'application Excel!", "L'application Excel n'est pas trouvée dans votre système, l'opération ne peut pas continuer!", "Excel opening error!", "The Excel application is not found in your system, the operation can not be continued!"},
    {127, 65, "Création du dossier sur le réseau!", "Le dossier simulation n'est pas trouvé! Voudriez-vous faire une copie?", "Remote backup folder creation!", "The simulation folder is not found! Would you like to make a copy?"},
    {128, 65, "Configuration du dossier simulation!", "Le PAN maître ne répond pas! Voudriez-vous travailler sur un dossier simulation?", "Simulation folder creation!", "The PAN master is not found! Would you like to work on a simulation folder?"},
    {129, 64, "Dossier simulation non trouvé!", "Le dossier simulation n'est pas trouvé! SVP, communiquer avec votre administrateur?", "Simulation folder not found!", "The simulation folder on network is not found! Please communicate with your administrator?"},
    {130, 48, "Programme Kestrelon en marche!", "Un autre programme Kestrelon est en marche! Ce programme ferme!", "Kestrelon program is running!", "Another Kestrelon program is running! The program closes!"},
    {131, 48, "Programme-source en arrêt!", "Le programme source n'est pas en marche! La simulation arrête!", "Source program off!", "The source program is not running now! The simulation stops!"},
    {132, 48, "Erreur sur la connection au réseau!", "Le dossier simulation n'est pas trouvé! La simulation arrête!", "Network connection error!", "Network folder connection error! The simulation stops!"},
    // Added messages (after the original table).
    {133, 48, "Dossier simulation occupé!", "Un autre programme Kestrelon balaye dans ce dossier simulation!" "\r\n" "Ce programme ne le remplace pas. Veuillez choisir un autre dossier simulation!", "Simulation folder in use!", "Another Kestrelon program is scanning into this simulation folder!" "\r\n" "This program does not replace it. Please choose another simulation folder!"},
    {134, 48, "Téléchargement vers le module incomplet!", "La communication a été perdue pendant le téléchargement vers le module!" "\r\n" "Reçu: %1" "\r\n" "Non reçu: %2" "\r\n" "Vérifier la communication et télécharger de nouveau!", "Upload to module incomplete!", "The communication was lost during the upload to the module!" "\r\n" "Received: %1" "\r\n" "Not received: %2" "\r\n" "Verify the communication and upload again!"},
    {135, 48, "Remise à zéro des compteurs", "La lecture a été sauvegardée, mais le module n'a pas remis tous ses compteurs à zéro!" "\r\n" "La prochaine lecture ne comptera que le temps écoulé depuis celle-ci.", "Resetting the counters", "The reading was saved, but the module did not reset all of its counters!" "\r\n" "The next reading will count only the time since this one."},
    {136, 48, "Temps de ralenti incertain!", "Le module n'a pas confirmé la remise à zéro après la lecture du %1!" "\r\n" "La lecture est sauvegardée, mais peut différer du temps réel de jusqu'à:" "\r\n" "%2", "Uncertain idle time!", "The module did not confirm the reset after the reading of %1!" "\r\n" "The reading is saved, but may differ from the real time by up to:" "\r\n" "%2"},
    {137, 48, "Dossier partagé non trouvé!", "Vous êtes déconnecté, mais le dossier partagé ''Tempkrx'' n'a pas pu être atteint sur le serveur FTP!", "Shared folder not found!", "You are logged out, but the shared folder ''Tempkrx'' could not be reached on the FTP server!"},
    {138, 48, "Téléchargement du module interrompu!", "Le module n'a pas répondu: le téléchargement s'est arrêté au bloc %1!" "\r\n" "Le module garde sa configuration et celle affichée reste celle en usage." "\r\n" "Vérifier la communication et télécharger de nouveau!", "Download from module cut off!", "The module did not answer: the download stopped in the %1 block!" "\r\n" "The module keeps its configuration and the one shown stays the one in use." "\r\n" "Verify the communication and download again!"},
    {139, 48, "Téléchargement vers le module interrompu!", "Le module n'a pas répondu: sa configuration est en partie écrite!" "\r\n" "Reçu: %1" "\r\n" "Interrompu pendant: %2; non reçu: %3" "\r\n" "Vérifier la communication et télécharger de nouveau!", "Upload to module cut off!", "The module did not answer: its configuration is partly written!" "\r\n" "Received: %1" "\r\n" "Cut off during: %2; not received: %3" "\r\n" "Verify the communication and upload again!"},
};

// Ties the table's length to the bound that row() tests, at compile time. The rows run from 0 to
// 139, so the division gives 140 and Last_Number has to be 139. With fewer rows, row() would let
// through a number that points past the array; with more, the extra rows could never be reached. A
// new message therefore goes at the end, together with a Last_Number one higher. Only the count is
// checked: two rows swapped, or one added in the middle while another is dropped, still compile
// and give wrong texts for the numbers between.
static_assert(sizeof(Rows) / sizeof(Rows[0]) == message_table::Last_Number + 1);

}  // namespace

namespace message_table {

// Finds a row by direct indexing, with no search, and answers nullptr for a number outside the
// table. The pointer leads into the constant array itself, so it stays good for the whole run and
// the caller must not free it. A non-null answer only means that the number is in range: row(108)
// points to a row whose four texts are null and whose button value is -1. Code that reads the row
// directly has to test those fields itself, as text() does.
const Message_Row* row(int number) {
    // Both ends are tested before the array is touched, because an index outside it is undefined
    // behaviour in C++. The number is signed, so a negative one can arrive and needs its own test.
    // Last_Number is itself valid, hence > and not >=: 139 passes and gives the last row, while
    // 140 and -1 both give nullptr.
    if (number < 0 || number > Last_Number) return nullptr;
    // The number serves as the array index, which is right only while row n stands at position n.
    // That's why a message with no text keeps its place: if row 108 were taken out, number 109
    // would fetch the text of 110, and so on for the rows after it. To retire a message, blank its
    // fields and leave the row where it is.
    return &Rows[number];
}

// Gives the title, prompt and button value of one message in one language, and returns whether
// that message can be shown. Each test comes before the first assignment, so on false the three
// output arguments still hold what the caller had in them; on true all three have been replaced.
// Callers must look at the result before using them. For example, text(5, 1, ...) succeeds with
// the French export message, while text(5, 2, ...) returns false because row 5 has no English
// pair. The other language is not used as a substitute.
bool text(int number, int language, QString& title, QString& prompt, int& buttons) {
    // The range check is left to row(), so the limits of the table are stated in one place. The
    // pointer is borrowed from the constant table for the length of this call, and the strings
    // handed to the caller are built from it further down.
    const Message_Row* r = row(number);
    // This has to come before the row's fields are read, since r is null for a number such as -1
    // or 140. An unknown number and a message without text in the chosen language give the same
    // false, so a caller that needs to tell them apart can call row() first: it returns nullptr
    // only for the unknown number.
    if (!r) return false;
    // Language 1 selects French, and any other value, 0 and negative numbers included, selects
    // English. No language value is rejected, so a wrong one shows up as English text and not as a
    // failure. A third language would need its own fields in the row and its own case here, or it
    // would be served in English.
    const char* t = language == 1 ? r->French_Title : r->English_Title;
    // The test must stay the same as the one for the title. If only one of the two were changed, a
    // box could carry a French title over an English prompt, and the null check that follows would
    // be looking at texts from two different pairs.
    const char* p = language == 1 ? r->French_Prompt : r->English_Prompt;
    // A message needs both texts and a button value that isn't negative. Rows 5 and 25 stop here
    // in English; rows 106, 107, 109, 110, 112 and 119 to 121 stop here in French; row 108 stops
    // in either language. Without the null tests, QString::fromUtf8 would turn a null pointer into
    // a null QString and the call would report success with an empty message. The button test
    // covers a row that has texts but is marked with -1; in row 108 the null texts already decide.
    if (!t || !p || r->Buttons < 0) return false;
    // The literals are read as UTF-8 so that accented letters come out right: in "Clé", for
    // instance, the last letter is two bytes but becomes a single QString character. The compiler
    // must therefore also store these literals as UTF-8, not just read the source that way.
    // Outputs are written only from this point on, after the last return of false, and this order
    // is what leaves them untouched on failure.
    title = QString::fromUtf8(t);
    // The prompt is copied as it stands in the table. Rows 134, 136, 138 and 139 come back with
    // %1, %2 or %3 still in them, and the caller has to fill these in. Those rows join their lines
    // with "\r\n", the separator texts::Lines_Within splits on, so a filled text can be passed to
    // it. In row 139 an overlong "Cut off during: A; not received: B" breaks at the "; " if the
    // head fits, and the rest starts a new line as "Not received: B". A lone "\r", as in rows 20,
    // 24 and 37, doesn't count as a line end there.
    prompt = QString::fromUtf8(p);
    // The button value belongs to the message and not to the language: it is the same for the
    // French and the English text of a row. It goes out unchanged, so text(12, 1, ...) and
    // text(12, 2, ...) both set 65. After the test above it is zero or more, which means a caller
    // never receives the -1 of a blank row.
    buttons = r->Buttons;
    // True promises that title and prompt both come from the same row and the same language, and
    // that neither was null in the table. It says nothing about markers such as %1, which may
    // still be waiting in the prompt.
    return true;
}

}  // namespace message_table
