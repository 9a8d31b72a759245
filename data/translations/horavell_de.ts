<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AlarmModel</name>
    <message>
        <source>Sound is OFF</source>
        <translation>Ton ist AUS</translation>
    </message>
    <message>
        <source>Message is OFF</source>
        <translation>Meldung ist AUS</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>The %1 value you have specified is out of range, it must be between 00 and %2</source>
        <translation>Der angegebene Wert für %1 liegt außerhalb des Bereichs, er muss zwischen 00 und %2 liegen</translation>
    </message>
    <message>
        <source>You must enter an integer between 00 and %2 for the %1 value</source>
        <translation>Bitte geben Sie für %1 eine ganze Zahl zwischen 00 und %2 ein</translation>
    </message>
    <message>
        <source>Horavell Validation Error</source>
        <translation>Horavell – Ungültige Eingabe</translation>
    </message>
    <message>
        <source>Select Wave Sound...</source>
        <translation>Weckton auswählen...</translation>
    </message>
    <message>
        <source>Wave Files (*.wav;*.oga)</source>
        <translation>Tondateien (*.wav;*.oga)</translation>
    </message>
    <message>
        <source>Please enter the message that you would like to display when the alarm is activated:<byte value="xd"/><byte value="xd"/>Note: To turn off, leave message blank or press Cancel</source>
        <translation>Bitte geben Sie die Meldung ein, die beim Wecken angezeigt werden soll:<byte value="xd"/><byte value="xd"/>Hinweis: Zum Ausschalten das Feld leer lassen oder auf Abbrechen klicken</translation>
    </message>
    <message>
        <source>Horavell Alarm Message</source>
        <translation>Horavell-Weckmeldung</translation>
    </message>
    <message>
        <source>Horavell Alarm Notification - </source>
        <translation>Horavell-Wecker - </translation>
    </message>
</context>
<context>
    <name>AlarmPage</name>
    <message>
        <source>Enable Alarm</source>
        <translation>Wecker ein</translation>
    </message>
    <message>
        <source>Turn the alarm feature on</source>
        <translation>Schaltet den Wecker ein</translation>
    </message>
    <message>
        <source>Alarm Time:</source>
        <translation>Weckzeit:</translation>
    </message>
    <message>
        <source>(Use 24hr Format)</source>
        <translation>(im 24-Stunden-Format)</translation>
    </message>
    <message>
        <source>Alarm Sound...</source>
        <translation>Weckton...</translation>
    </message>
    <message>
        <source>Sets a WAV file to play at alarm time</source>
        <translation>Legt die Tondatei fest, die zur Weckzeit abgespielt wird</translation>
    </message>
    <message>
        <source>Test Sound</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Tests the selected WAV file</source>
        <translation>Spielt die gewählte Tondatei ab</translation>
    </message>
    <message>
        <source>Message...</source>
        <translation>Meldung...</translation>
    </message>
    <message>
        <source>Set a message to display at alarm time</source>
        <translation>Legt die Meldung fest, die zur Weckzeit erscheint</translation>
    </message>
    <message>
        <source>Test Message</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Test the message that displays at alarm time</source>
        <translation>Zeigt die Meldung zur Probe an</translation>
    </message>
    <message>
        <source>Alarm Time: hours</source>
        <translation>Weckzeit: Stunden</translation>
    </message>
    <message>
        <source>Alarm Time: minutes</source>
        <translation>Weckzeit: Minuten</translation>
    </message>
    <message>
        <source>Alarm Time: seconds</source>
        <translation>Weckzeit: Sekunden</translation>
    </message>
    <message>
        <source>Alarm sound</source>
        <translation>Weckton</translation>
    </message>
    <message>
        <source>Alarm message</source>
        <translation>Weckmeldung</translation>
    </message>
</context>
<context>
    <name>AlarmRinger</name>
    <message>
        <source>Horavell Alarm Notification - </source>
        <translation>Horavell-Wecker - </translation>
    </message>
    <message>
        <source>Alarm </source>
        <translation>Wecker </translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Schlummern</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Missed alarm </source>
        <translation>Verpasster Wecker </translation>
    </message>
</context>
<context>
    <name>ClockController</name>
    <message>
        <source>Alarm Set to </source>
        <translation>Wecker gestellt auf </translation>
    </message>
    <message>
        <source>Next alarm: %1 %2</source>
        <translation>Nächster Wecker: %1 %2</translation>
    </message>
</context>
<context>
    <name>ClockError</name>
    <message>
        <source>clock %1 s fast ± %2 s</source>
        <translation>Uhr geht %1 s vor ± %2 s</translation>
    </message>
    <message>
        <source>%1 s fast ± %2 s</source>
        <translation>%1 s vor ± %2 s</translation>
    </message>
    <message>
        <source>%1 s fast</source>
        <translation>%1 s vor</translation>
    </message>
    <message>
        <source>clock %1 s slow ± %2 s</source>
        <translation>Uhr geht %1 s nach ± %2 s</translation>
    </message>
    <message>
        <source>%1 s slow ± %2 s</source>
        <translation>%1 s nach ± %2 s</translation>
    </message>
    <message>
        <source>%1 s slow</source>
        <translation>%1 s nach</translation>
    </message>
</context>
<context>
    <name>ClockMenu</name>
    <message>
        <source>FullScreen Mode</source>
        <translation>Vollbildmodus</translation>
    </message>
    <message>
        <source>Zazaze VodeRuzo...</source>
        <translation>Zazaze VodeRuzo...</translation>
    </message>
    <message>
        <source>Themes</source>
        <translation>Designs</translation>
    </message>
    <message>
        <source>Refresh List</source>
        <translation>Liste aktualisieren</translation>
    </message>
    <message>
        <source>Download Themes</source>
        <translation>Designs herunterladen</translation>
    </message>
    <message>
        <source>Toggles</source>
        <translation>Schalter</translation>
    </message>
    <message>
        <source>Always On Top</source>
        <translation>Im Vordergrund</translation>
    </message>
    <message>
        <source>Blinking Colons</source>
        <translation>Punkte blinken</translation>
    </message>
    <message>
        <source>12 Hour Clock</source>
        <translation>12-Stunden-Anzeige</translation>
    </message>
    <message>
        <source>Snap to Screen</source>
        <translation>Im Bild halten</translation>
    </message>
    <message>
        <source>Start at Login</source>
        <translation>Bei Anmeldung starten</translation>
    </message>
    <message>
        <source>Set Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Half Size</source>
        <translation>Halbe Größe</translation>
    </message>
    <message>
        <source>Normal Size</source>
        <translation>Normale Größe</translation>
    </message>
    <message>
        <source>Double Size</source>
        <translation>Doppelte Größe</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Optionen...</translation>
    </message>
    <message>
        <source>Alarms...</source>
        <translation>Wecker...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Contents...</source>
        <translation>Inhalt...</translation>
    </message>
    <message>
        <source>Read Me...</source>
        <translation>Liesmich...</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Nach Aktualisierung suchen</translation>
    </message>
    <message>
        <source>Qirenta on the Web</source>
        <translation>Qirenta im Web</translation>
    </message>
    <message>
        <source>Qirenta Website</source>
        <translation>Qirenta-Website</translation>
    </message>
    <message>
        <source>Qirenta Forum</source>
        <translation>Qirenta-Forum</translation>
    </message>
    <message>
        <source>E-mail Qirenta</source>
        <translation>E-Mail an Qirenta</translation>
    </message>
    <message>
        <source>Donate!</source>
        <translation>Spenden!</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über Horavell...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>On All Workspaces</source>
        <translation>Auf allen Arbeitsflächen</translation>
    </message>
    <message>
        <source>On the Desktop</source>
        <translation>Auf dem Desktop</translation>
    </message>
    <message>
        <source>Click Through</source>
        <translation>Klicks durchlassen</translation>
    </message>
    <message>
        <source>Tray Icon</source>
        <translation>Symbol im Systembereich</translation>
    </message>
    <message>
        <source>Hide Under Full-Screen Programs</source>
        <translation>Bei Vollbildprogrammen ausblenden</translation>
    </message>
    <message>
        <source>Full Screen on All Monitors</source>
        <translation>Vollbild auf allen Bildschirmen</translation>
    </message>
    <message>
        <source>Desktop...</source>
        <translation>Desktop...</translation>
    </message>
</context>
<context>
    <name>ClockModel</name>
    <message>
        <source>%1 Pixels</source>
        <translation>%1 Pixel</translation>
    </message>
</context>
<context>
    <name>ClockPage</name>
    <message>
        <source>Clock Position</source>
        <translation>Position der Uhrzeit</translation>
    </message>
    <message>
        <source>Reset to Defaults</source>
        <translation>Standardposition</translation>
    </message>
    <message>
        <source>Reset colock text position to default central state</source>
        <translation>Setzt die Uhrzeit wieder in die Mitte</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Reset to Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Reset font size to default</source>
        <translation>Setzt die Schriftgröße auf den Standard zurück</translation>
    </message>
    <message>
        <source>Border Size</source>
        <translation>Randbreite</translation>
    </message>
    <message>
        <source>Reset border size to default</source>
        <translation>Setzt die Randbreite auf den Standard zurück</translation>
    </message>
    <message>
        <source>Clock Position: across</source>
        <translation>Position der Uhrzeit: waagerecht</translation>
    </message>
    <message>
        <source>Clock Position: down</source>
        <translation>Position der Uhrzeit: senkrecht</translation>
    </message>
</context>
<context>
    <name>DaytimeReply</name>
    <message>
        <source>Either the time retrieved is invalid or you are not connected to the internet.<byte value="xd"/>Please ensure you are connected and try again.</source>
        <translation>Entweder ist die abgerufene Zeit ungültig, oder Sie sind nicht mit dem Internet verbunden.<byte value="xd"/>Bitte stellen Sie die Verbindung her und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Horavell Error</source>
        <translation>Horavell – Fehler</translation>
    </message>
</context>
<context>
    <name>DesktopPlatform</name>
    <message>
        <source>Snooze</source>
        <translation>Schlummern</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>%1 Error %2 in %3</source>
        <translation>%1 – Fehler %2 in %3</translation>
    </message>
    <message>
        <source>The following error has occured:<byte value="xd"/>
[ %1 ]<byte value="xd"/>Please report errors to %2<byte value="xd"/>
</source>
        <translation>Folgender Fehler ist aufgetreten:<byte value="xd"/>
[ %1 ]<byte value="xd"/>Bitte melden Sie Fehler an %2<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>The start-up entry could not be written</source>
        <translation>Der Autostart-Eintrag konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>The start-up entry could not be removed</source>
        <translation>Der Autostart-Eintrag konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>The clock could not be set.</source>
        <translation>Die Systemuhr konnte nicht gestellt werden.</translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation>Typen unverträglich</translation>
    </message>
    <message>
        <source>Invalid property value</source>
        <translation>Ungültiger Eigenschaftswert</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Überlauf</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Fehler beim Pfad-/Dateizugriff</translation>
    </message>
    <message>
        <source>Invalid picture</source>
        <translation>Ungültiges Bild</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
</context>
<context>
    <name>FullscreenModel</name>
    <message>
        <source>Select Background Image (Cancel for none)...</source>
        <translation>Hintergrundbild auswählen (Abbrechen für keines)...</translation>
    </message>
    <message>
        <source>Horavell cannot show this file as a picture:<byte value="xd"/>
</source>
        <translation>Horavell kann diese Datei nicht als Bild anzeigen:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Horavell Image Error</source>
        <translation>Horavell – Bildfehler</translation>
    </message>
</context>
<context>
    <name>FullscreenPage</name>
    <message>
        <source>Slow</source>
        <translation>Langsam</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>Back Color</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Set the background color</source>
        <translation>Legt die Hintergrundfarbe fest</translation>
    </message>
    <message>
        <source>Set Image...</source>
        <translation>Bild...</translation>
    </message>
    <message>
        <source>Set the background image</source>
        <translation>Legt das Hintergrundbild fest</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Set the clock text color</source>
        <translation>Legt die Farbe der Uhrzeit fest</translation>
    </message>
    <message>
        <source>Colour Randomizer</source>
        <translation>Zufallsfarben</translation>
    </message>
    <message>
        <source>Repeatedly randomizes the clock text color</source>
        <translation>Wechselt die Farbe der Uhrzeit immer wieder zufällig</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Tempo:</translation>
    </message>
    <message>
        <source>Set the color randomizing speed</source>
        <translation>Legt fest, wie schnell die Farbe wechselt</translation>
    </message>
    <message>
        <source>Scrolling Time</source>
        <translation>Laufende Zeit</translation>
    </message>
    <message>
        <source>Scrolls the clock text from top to bottom repeatedly</source>
        <translation>Lässt die Uhrzeit immer wieder von oben nach unten laufen</translation>
    </message>
    <message>
        <source>Set the clock text scrolling speed</source>
        <translation>Legt fest, wie schnell die Uhrzeit läuft</translation>
    </message>
</context>
<context>
    <name>GeneralPage</name>
    <message>
        <source>Startup Options</source>
        <translation>Beim Start</translation>
    </message>
    <message>
        <source>Start Horavell at Login</source>
        <translation>Bei Anmeldung starten</translation>
    </message>
    <message>
        <source>Starts Horavell when you log in</source>
        <translation>Startet Horavell, wenn Sie sich anmelden</translation>
    </message>
    <message>
        <source>Zazaze VodeRuzo on Horavell startup</source>
        <translation>Zazaze VodeRuzo beim Programmstart</translation>
    </message>
    <message>
        <source>Performs an auto Zazaze VodeRuzo on program startup</source>
        <translation>Führt beim Programmstart automatisch Zazaze VodeRuzo aus</translation>
    </message>
    <message>
        <source>Visual Options</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Always On Top</source>
        <translation>Im Vordergrund</translation>
    </message>
    <message>
        <source>Sets Horavell to stay on top of screen</source>
        <translation>Hält Horavell über allen anderen Fenstern</translation>
    </message>
    <message>
        <source>Snap to Screen</source>
        <translation>Im Bild halten</translation>
    </message>
    <message>
        <source>Sets Horavell to keep within screen boundaries</source>
        <translation>Hält Horavell innerhalb des Bildschirms</translation>
    </message>
    <message>
        <source>Blinking Colons</source>
        <translation>Punkte blinken</translation>
    </message>
    <message>
        <source>Makes the colons on the clock blink</source>
        <translation>Lässt die Doppelpunkte der Uhr blinken</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>Zeitformat</translation>
    </message>
    <message>
        <source>12 Hour</source>
        <translation>12 Std.</translation>
    </message>
    <message>
        <source>Sets 12 hour clock mode</source>
        <translation>Zeigt die Uhrzeit im 12-Stunden-Format</translation>
    </message>
    <message>
        <source>24 Hour</source>
        <translation>24 Std.</translation>
    </message>
    <message>
        <source>Sets 24 hour clock mode</source>
        <translation>Zeigt die Uhrzeit im 24-Stunden-Format</translation>
    </message>
    <message>
        <source>Set System Time...</source>
        <translation>Systemzeit...</translation>
    </message>
    <message>
        <source>Set this systems time</source>
        <translation>Stellt die Uhrzeit dieses Systems</translation>
    </message>
</context>
<context>
    <name>HTMLHelp</name>
    <message>
        <source>HTML Help Class</source>
        <translation>HTML-Hilfe</translation>
    </message>
    <message>
        <source>The file %1 does not exist.
Please make sure the correct path and file name have been specified.</source>
        <translation>Die Datei %1 gibt es nicht.
Bitte prüfen Sie, ob Pfad und Dateiname stimmen.</translation>
    </message>
    <message>
        <source>%1 is not a valid HTML Help file.</source>
        <translation>%1 ist keine gültige HTML-Hilfedatei.</translation>
    </message>
    <message>
        <source>The HHDisplayContents method was called without a form being specified, while HHShowOnTop was set to True.</source>
        <translation>Die Methode HHDisplayContents wurde ohne Fenster aufgerufen, obwohl HHShowOnTop auf True steht.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>&lt;h3&gt;This page cannot be shown&lt;/h3&gt;&lt;p&gt;The help file %1 holds no page %2.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Diese Seite kann nicht angezeigt werden&lt;/h3&gt;&lt;p&gt;Die Hilfedatei %1 enthält keine Seite %2.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vor</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Cannot open the file: </source>
        <translation>Die Datei kann nicht geöffnet werden: </translation>
    </message>
    <message>
        <source>HTML Help</source>
        <translation>HTML-Hilfe</translation>
    </message>
</context>
<context>
    <name>Sntp</name>
    <message>
        <source>The server&apos;s reply was cut short.</source>
        <translation>Die Antwort des Servers war unvollständig.</translation>
    </message>
    <message>
        <source>The server replied in an unknown version of the protocol.</source>
        <translation>Der Server antwortete in einer unbekannten Version des Protokolls.</translation>
    </message>
    <message>
        <source>The server&apos;s reply was not that of a time server.</source>
        <translation>Die Antwort des Servers war nicht die eines Zeitservers.</translation>
    </message>
    <message>
        <source>The server&apos;s reply did not answer the request sent.</source>
        <translation>Die Antwort des Servers passte nicht zur gesendeten Anfrage.</translation>
    </message>
    <message>
        <source>The server refused to answer (%1); it is not asked again.</source>
        <translation>Der Server verweigerte die Antwort (%1); er wird nicht wieder gefragt.</translation>
    </message>
    <message>
        <source>The server&apos;s clock is not synchronised.</source>
        <translation>Die Uhr des Servers ist nicht synchronisiert.</translation>
    </message>
    <message>
        <source>The server&apos;s stratum (%1) is out of range.</source>
        <translation>Das Stratum des Servers (%1) liegt außerhalb des Bereichs.</translation>
    </message>
    <message>
        <source>The server&apos;s time is uncertain by more than a second.</source>
        <translation>Die Zeit des Servers ist um mehr als eine Sekunde unsicher.</translation>
    </message>
    <message>
        <source>The server&apos;s reply holds no time.</source>
        <translation>Die Antwort des Servers enthält keine Zeit.</translation>
    </message>
    <message>
        <source>The server&apos;s reply took less time than the server says it held it.</source>
        <translation>Die Antwort kam schneller, als der Server sie nach eigener Angabe bearbeitet hat.</translation>
    </message>
</context>
<context>
    <name>SntpClient</name>
    <message>
        <source>No server chosen.</source>
        <translation>Kein Server gewählt.</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Host nicht gefunden</translation>
    </message>
    <message>
        <source>The server could not be reached.</source>
        <translation>Der Server war nicht erreichbar.</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet.</translation>
    </message>
</context>
<context>
    <name>SyncController</name>
    <message>
        <source>Zazaze VodeRuzo</source>
        <translation>Zazaze VodeRuzo</translation>
    </message>
    <message>
        <source>Zazaze VodeRuzo (Auto-Syncing)</source>
        <translation>Zazaze VodeRuzo (automatisch)</translation>
    </message>
    <message>
        <source>Zazaze VodeRuzo (Synced!)</source>
        <translation>Zazaze VodeRuzo (synchronisiert!)</translation>
    </message>
    <message>
        <source>Horavell Error</source>
        <translation>Horavell – Fehler</translation>
    </message>
    <message>
        <source>Connection to server failed. Please check your Internet connection then try a different server.</source>
        <translation>Die Verbindung zum Server ist fehlgeschlagen. Bitte prüfen Sie Ihre Internetverbindung und versuchen Sie einen anderen Server.</translation>
    </message>
    <message>
        <source>Not Calculated</source>
        <translation>Nicht berechnet</translation>
    </message>
    <message>
        <source>You have not retrieved the time from the web yet, please click &apos;Retrieve Time&apos; and try again</source>
        <translation>Sie haben die Zeit noch nicht abgerufen. Bitte klicken Sie auf &apos;Zeit abrufen&apos; und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>Cannot Update</source>
        <translation>Stellen nicht möglich</translation>
    </message>
    <message>
        <source>System Time Zone Information</source>
        <translation>Zeitzone des Systems</translation>
    </message>
    <message>
        <source>Not Retrieved</source>
        <translation>Nicht abgerufen</translation>
    </message>
    <message>
        <source>Your system time zone information is not recognised</source>
        <translation>Die Zeitzone Ihres Systems wird nicht erkannt</translation>
    </message>
    <message>
        <source>The system&apos;s time service keeps this clock: it refuses any other setting of it</source>
        <translation>Der Zeitdienst des Systems stellt diese Uhr und lässt kein anderes Stellen zu</translation>
    </message>
    <message>
        <source>%1 (NTP)</source>
        <translation>%1 (NTP)</translation>
    </message>
    <message>
        <source>NTP, UDP port 123</source>
        <translation>NTP, UDP-Port 123</translation>
    </message>
    <message>
        <source>Daytime protocol, TCP port 13</source>
        <translation>Daytime-Protokoll, TCP-Port 13</translation>
    </message>
    <message>
        <source>Step of %1 s left to you: Update makes it</source>
        <translation>Zeitsprung um %1 s bleibt Ihnen überlassen: „Zeit stellen“ führt ihn aus</translation>
    </message>
    <message>
        <source>The automatic sync steps the clock by at most %1 s ([ATS] MaxAutoStepSeconds); this step is %2 s.</source>
        <translation>Die automatische Synchronisation stellt die Uhr um höchstens %1 s ([ATS] MaxAutoStepSeconds); dieser Zeitsprung beträgt %2 s.</translation>
    </message>
    <message>
        <source>Kept by the system&apos;s time service</source>
        <translation>Vom Zeitdienst des Systems gestellt</translation>
    </message>
    <message>
        <source>Kept by the system&apos;s time service (not yet synchronised)</source>
        <translation>Vom Zeitdienst des Systems gestellt (noch nicht synchronisiert)</translation>
    </message>
</context>
<context>
    <name>ThemeModel</name>
    <message>
        <source>Select Theme...</source>
        <translation>Design auswählen...</translation>
    </message>
    <message>
        <source>Horavell Themes (*.dcp;*.dct)</source>
        <translation>Horavell-Designs (*.dcp;*.dct)</translation>
    </message>
    <message>
        <source>Select %1 Image...</source>
        <translation>Bild %1 auswählen...</translation>
    </message>
    <message>
        <source>The file %1 is not a picture Horavell can show.</source>
        <translation>Die Datei %1 ist kein Bild, das Horavell anzeigen kann.</translation>
    </message>
    <message>
        <source>Horavell Error</source>
        <translation>Horavell – Fehler</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>Author: </source>
        <translation>Autor: </translation>
    </message>
    <message>
        <source>Comments: </source>
        <translation>Kommentar: </translation>
    </message>
</context>
<context>
    <name>ThemePage</name>
    <message>
        <source>Morning Settings</source>
        <translation>Morgens</translation>
    </message>
    <message>
        <source>Daytime Settings</source>
        <translation>Tagsüber</translation>
    </message>
    <message>
        <source>Evening Settings</source>
        <translation>Abends</translation>
    </message>
    <message>
        <source>Night Settings</source>
        <translation>Nachts</translation>
    </message>
    <message>
        <source>Morning Color</source>
        <translation>Farbe von morgens</translation>
    </message>
    <message>
        <source>Daytime Color</source>
        <translation>Farbe von tagsüber</translation>
    </message>
    <message>
        <source>Evening Color</source>
        <translation>Farbe von abends</translation>
    </message>
    <message>
        <source>Night Color</source>
        <translation>Farbe von nachts</translation>
    </message>
    <message>
        <source>Set Image...</source>
        <translation>Bild...</translation>
    </message>
    <message>
        <source>Set the background image</source>
        <translation>Legt das Hintergrundbild fest</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Set the clock text color</source>
        <translation>Legt die Farbe der Uhrzeit fest</translation>
    </message>
    <message>
        <source>Load Theme...</source>
        <translation>Design laden...</translation>
    </message>
    <message>
        <source>Load a Horavell Background Pack</source>
        <translation>Lädt ein Horavell-Designpaket</translation>
    </message>
    <message>
        <source>Default Theme</source>
        <translation>Standarddesign</translation>
    </message>
    <message>
        <source>Load the default theme</source>
        <translation>Lädt das Standarddesign</translation>
    </message>
    <message>
        <source>Plain Theme</source>
        <translation>Schlichtes Design</translation>
    </message>
    <message>
        <source>Load the plain theme</source>
        <translation>Lädt das schlichte Design</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Name of current themepack</source>
        <translation>Name des aktuellen Designpakets</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Creator of current themepack</source>
        <translation>Ersteller des aktuellen Designpakets</translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation>Kommentar:</translation>
    </message>
    <message>
        <source>Any comments made by the themepack author</source>
        <translation>Anmerkungen des Designautors</translation>
    </message>
    <message>
        <source>From Palette...</source>
        <translation>Aus der Palette...</translation>
    </message>
</context>
<context>
    <name>TimeZoneInfo</name>
    <message>
        <source>System UTC Bias: </source>
        <translation>UTC-Abstand des Systems: </translation>
    </message>
    <message>
        <source> hours</source>
        <translation> Stunden</translation>
    </message>
    <message>
        <source>Adjusted UTC Bias: </source>
        <translation>Korrigierter UTC-Abstand: </translation>
    </message>
    <message>
        <source>Standard Time Zone: </source>
        <translation>Normalzeit-Zone: </translation>
    </message>
    <message>
        <source>Standard Time Bias: </source>
        <translation>Abstand der Normalzeit: </translation>
    </message>
    <message>
        <source> mins</source>
        <translation> Min.</translation>
    </message>
    <message>
        <source>Daylight Time Zone: </source>
        <translation>Sommerzeit-Zone: </translation>
    </message>
    <message>
        <source>Daylight Time Bias: </source>
        <translation>Abstand der Sommerzeit: </translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>About Horavell</source>
        <translation>Über Horavell</translation>
    </message>
    <message>
        <source>Version &lt;ProductVersion&gt;</source>
        <translation>Version &lt;ProductVersion&gt;</translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>Website:</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>Donate!</source>
        <translation>Spenden!</translation>
    </message>
    <message>
        <source>Learn more about supporting Horavell</source>
        <translation>Erfahren Sie, wie Sie Horavell unterstützen können</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>frmAlarmEdit</name>
    <message>
        <source>Alarm %1</source>
        <translation>Wecker %1</translation>
    </message>
    <message>
        <source>Alarm On</source>
        <translation>Wecker ein</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Zeit:</translation>
    </message>
    <message>
        <source>Days:</source>
        <translation>Tage:</translation>
    </message>
    <message>
        <source>every day</source>
        <translation>jeden Tag</translation>
    </message>
    <message>
        <source>Once, or days such as Mon,Wed,Fri</source>
        <translation>Once oder Tage wie Mon,Wed,Fri</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Meldung:</translation>
    </message>
    <message>
        <source>Sound:</source>
        <translation>Ton:</translation>
    </message>
    <message>
        <source>the desktop&apos;s alarm</source>
        <translation>Weckton des Desktops</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The days value you have specified is not valid, it must be empty (every day), Once, or a list of Mon, Tue, Wed, Thu, Fri, Sat and Sun</source>
        <translation>Die angegebenen Tage sind ungültig. Erlaubt sind: leer (jeden Tag), Once oder eine Liste aus Mon, Tue, Wed, Thu, Fri, Sat und Sun</translation>
    </message>
    <message>
        <source>Horavell Validation Error</source>
        <translation>Horavell – Ungültige Eingabe</translation>
    </message>
    <message>
        <source>Time: hours</source>
        <translation>Zeit: Stunden</translation>
    </message>
    <message>
        <source>Time: minutes</source>
        <translation>Zeit: Minuten</translation>
    </message>
    <message>
        <source>Time: seconds</source>
        <translation>Zeit: Sekunden</translation>
    </message>
</context>
<context>
    <name>frmAlarms</name>
    <message>
        <source>%1 (not valid: the alarm is off)</source>
        <translation>%1 (ungültig: der Wecker ist aus)</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Jeden Tag</translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Neu...</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Ändern...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
</context>
<context>
    <name>frmAtomic</name>
    <message>
        <source>Timezone &amp;Info</source>
        <translation>&amp;Zeitzone</translation>
    </message>
    <message>
        <source>View system timezone settings</source>
        <translation>Zeigt die Zeitzone des Systems</translation>
    </message>
    <message>
        <source>&amp;Set Timezone</source>
        <translation>Zone &amp;einstellen</translation>
    </message>
    <message>
        <source>Set this systems timezone settings</source>
        <translation>Stellt die Zeitzone dieses Systems ein</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Load the ATS Help</source>
        <translation>Öffnet die Hilfe zu Zazaze VodeRuzo</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Selects which server ATS uses to update</source>
        <translation>Wählt den Server, von dem die Zeit abgerufen wird</translation>
    </message>
    <message>
        <source>Server Time:</source>
        <translation>Serverzeit:</translation>
    </message>
    <message>
        <source>Not Retrieved</source>
        <translation>Nicht abgerufen</translation>
    </message>
    <message>
        <source>UTC Bias:</source>
        <translation>UTC-Abstand:</translation>
    </message>
    <message>
        <source>UTC Adjust:</source>
        <translation>Korrektur:</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Reset to system UTC Bias</source>
        <translation>Auf den UTC-Abstand des Systems zurücksetzen</translation>
    </message>
    <message>
        <source>System Time:</source>
        <translation>Systemzeit:</translation>
    </message>
    <message>
        <source>Updated Time:</source>
        <translation>Neue Zeit:</translation>
    </message>
    <message>
        <source>Not Calculated</source>
        <translation>Nicht berechnet</translation>
    </message>
    <message>
        <source>Synchronized!</source>
        <translation>Synchronisiert!</translation>
    </message>
    <message>
        <source>Retrieve Time</source>
        <translation>Zeit abrufen</translation>
    </message>
    <message>
        <source>Download time (requires internet connection)</source>
        <translation>Ruft die Zeit ab (braucht eine Internetverbindung)</translation>
    </message>
    <message>
        <source>&amp;Update Time</source>
        <translation>Zeit &amp;stellen</translation>
    </message>
    <message>
        <source>Update system clock with the retrieved time</source>
        <translation>Stellt die Systemuhr auf die abgerufene Zeit</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Close Zazaze VodeRuzo</source>
        <translation>Schließt Zazaze VodeRuzo</translation>
    </message>
</context>
<context>
    <name>frmDesktop</name>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>On all workspaces</source>
        <translation>Auf allen Arbeitsflächen</translation>
    </message>
    <message>
        <source>On the desktop, beneath other windows</source>
        <translation>Auf dem Desktop, unter anderen Fenstern</translation>
    </message>
    <message>
        <source>Instead of Always On Top</source>
        <translation>Statt „Im Vordergrund“</translation>
    </message>
    <message>
        <source>Hide under full-screen programs</source>
        <translation>Bei Vollbildprogrammen ausblenden</translation>
    </message>
    <message>
        <source>While a video, a game or a presentation fills the screen</source>
        <translation>Solange ein Video, ein Spiel oder eine Präsentation den Bildschirm füllt</translation>
    </message>
    <message>
        <source>Full-screen clock on all monitors</source>
        <translation>Vollbilduhr auf allen Bildschirmen</translation>
    </message>
    <message>
        <source>Click through: clicks reach the windows below</source>
        <translation>Klicks durchlassen: sie erreichen die Fenster darunter</translation>
    </message>
    <message>
        <source>Tray icon</source>
        <translation>Symbol im Systembereich</translation>
    </message>
    <message>
        <source>Shown also while the clock takes clicks</source>
        <translation>Auch sichtbar, während die Uhr Klicks annimmt</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Deckkraft:</translation>
    </message>
    <message>
        <source>Under the pointer, fade to:</source>
        <translation>Unter dem Mauszeiger verblassen auf:</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Off keeps the clock&apos;s opacity under the pointer</source>
        <translation>„Aus“ lässt die Deckkraft unter dem Mauszeiger, wie sie ist</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>This desktop shows no tray icons: the clock would be out of reach</source>
        <translation>Dieser Desktop zeigt keine Symbole im Systembereich: die Uhr wäre nicht mehr erreichbar</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Right-click to show menu</source>
        <translation>Rechtsklick öffnet das Menü</translation>
    </message>
    <message>
        <source>Alarm On</source>
        <translation>Wecker ein</translation>
    </message>
    <message>
        <source>Horavell is already running. Please close the other instance before starting Horavell again.</source>
        <translation>Horavell läuft bereits. Bitte beenden Sie das andere Horavell, bevor Sie es erneut starten.</translation>
    </message>
    <message>
        <source>Horavell Error</source>
        <translation>Horavell – Fehler</translation>
    </message>
</context>
<context>
    <name>frmOptions</name>
    <message>
        <source>Theme</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Uhr</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Resets all of Horavell&apos;s options</source>
        <translation>Setzt alle Optionen von Horavell zurück</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save these options and exit options screen</source>
        <translation>Speichert die Optionen und schließt das Fenster</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancel options selections and close options screen</source>
        <translation>Verwirft die Änderungen und schließt das Fenster</translation>
    </message>
    <message>
        <source>Do you want to reset all options, images and colours (this action cannot be undone)?</source>
        <translation>Möchten Sie alle Optionen, Bilder und Farben zurücksetzen (dies kann nicht rückgängig gemacht werden)?</translation>
    </message>
    <message>
        <source>Please confirm action</source>
        <translation>Bitte bestätigen</translation>
    </message>
    <message>
        <source>All registry settings for Horavell have been erased. Please restart Horavell for these changes to take effect</source>
        <translation>Alle Einstellungen von Horavell wurden gelöscht. Bitte starten Sie Horavell neu, damit die Änderungen wirksam werden</translation>
    </message>
    <message>
        <source>Settings erased...</source>
        <translation>Einstellungen gelöscht...</translation>
    </message>
</context>
</TS>
