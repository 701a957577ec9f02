<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>vardelk</name>
    <message>
        <source>%1 does not exist.
Do you want to create it?</source>
        <translation>Die Datei %1 existiert nicht.
Soll sie angelegt werden?</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>It is not a file.</source>
        <translation>Es ist keine Datei.</translation>
    </message>
    <message>
        <source>It is not a picture in a known format.</source>
        <translation>Es ist kein Bild in einem bekannten Format.</translation>
    </message>
    <message>
        <source>The picture data is cut short (%1 of %2 bytes).</source>
        <translation>Die Bilddaten sind abgeschnitten (%1 von %2 Bytes).</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be written.</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>License MIT &lt;https://spdx.org/licenses/MIT.html&gt;
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation>Lizenz MIT &lt;https://spdx.org/licenses/MIT.html&gt;
Dies ist freie Software: Sie dürfen sie verändern und weitergeben.
Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.
</translation>
    </message>
    <message>
        <source>The picture file &quot;%1&quot; cannot be read.
%2</source>
        <translation>Die Bilddatei „%1“ kann nicht gelesen werden.
%2</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links.</source>
        <translation>Zu viele Ebenen symbolischer Links.</translation>
    </message>
    <message>
        <source>The file name is too long.</source>
        <translation>Der Dateiname ist zu lang.</translation>
    </message>
    <message>
        <source>The picture needs %1 MB; at most %2 MB can be held.</source>
        <translation>Das Bild braucht %1 MB; höchstens %2 MB können im Speicher gehalten werden.</translation>
    </message>
    <message>
        <source>The clipboard does not answer.</source>
        <translation>Die Zwischenablage antwortet nicht.</translation>
    </message>
    <message>
        <source>The file changed while it was read.</source>
        <translation>Die Datei wurde während des Lesens geändert.</translation>
    </message>
    <message>
        <source>picture files</source>
        <translation>Bilddateien</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>The graph: click to set the axis points and to take samples</source>
        <translation>Der Graph: klicken, um die Achsenpunkte zu setzen und Messpunkte aufzunehmen</translation>
    </message>
    <message>
        <source>Unmarked picture</source>
        <translation>Unmarkiertes Bild</translation>
    </message>
    <message>
        <source>X axis start value</source>
        <translation>Startwert der X-Achse</translation>
    </message>
    <message>
        <source>X axis end value</source>
        <translation>Endwert der X-Achse</translation>
    </message>
    <message>
        <source>Y axis start value</source>
        <translation>Startwert der Y-Achse</translation>
    </message>
    <message>
        <source>Y axis end value</source>
        <translation>Endwert der Y-Achse</translation>
    </message>
    <message>
        <source>Graph title text</source>
        <translation>Titel des Graphen</translation>
    </message>
    <message>
        <source>Name of the current series</source>
        <translation>Name der aktuellen Reihe</translation>
    </message>
    <message>
        <source>Log X axis</source>
        <translation>Logarithmische X-Achse</translation>
    </message>
    <message>
        <source>Log Y axis</source>
        <translation>Logarithmische Y-Achse</translation>
    </message>
    <message>
        <source>X value under the pointer, or the X output pattern: click to choose it</source>
        <translation>X-Wert unter dem Zeiger oder das Ausgabemuster für X: klicken, um es zu wählen</translation>
    </message>
    <message>
        <source>Y value under the pointer, or the Y output pattern: click to choose it</source>
        <translation>Y-Wert unter dem Zeiger oder das Ausgabemuster für Y: klicken, um es zu wählen</translation>
    </message>
    <message>
        <source>Start or stop sampling</source>
        <translation>Aufnahme starten oder beenden</translation>
    </message>
    <message>
        <source>Previous sample</source>
        <translation>Vorheriger Messpunkt</translation>
    </message>
    <message>
        <source>Next sample</source>
        <translation>Nächster Messpunkt</translation>
    </message>
    <message>
        <source>Series %1</source>
        <translation>Reihe %1</translation>
    </message>
    <message>
        <source>Save series %1</source>
        <translation>Reihe %1 speichern</translation>
    </message>
    <message>
        <source>Output table</source>
        <translation>Ausgabetabelle</translation>
    </message>
    <message>
        <source>Picture area</source>
        <translation>Bildbereich</translation>
    </message>
    <message>
        <source>Click</source>
        <translation>Klick</translation>
    </message>
    <message>
        <source>set the axis point or take the sample that the current step asks for; zoomed in, a click lands between the picture&apos;s pixels</source>
        <translation>setzt den Achsenpunkt oder nimmt den Messpunkt, den der aktuelle Schritt verlangt; vergrößert trifft ein Klick auch zwischen die Pixel des Bildes</translation>
    </message>
    <message>
        <source>Dropping a file</source>
        <translation>Datei ablegen</translation>
    </message>
    <message>
        <source>load the picture file dropped on the window, or a picture dragged out of another program</source>
        <translation>lädt die auf dem Fenster abgelegte Bilddatei oder ein aus einem anderen Programm gezogenes Bild</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Ctrl+Wheel, pinch</source>
        <translation>Strg+Mausrad, Zusammenziehen</translation>
    </message>
    <message>
        <source>zoom around the pointer, from the whole picture up to 16x</source>
        <translation>zoomt um den Mauszeiger, vom ganzen Bild bis 16-fach</translation>
    </message>
    <message>
        <source>Ctrl+Plus, Ctrl+Minus</source>
        <translation>Strg+Plus, Strg+Minus</translation>
    </message>
    <message>
        <source>zoom in and out around the middle of the area</source>
        <translation>zoomt um die Mitte des Bereichs hinein und hinaus</translation>
    </message>
    <message>
        <source>Ctrl+0</source>
        <translation>Strg+0</translation>
    </message>
    <message>
        <source>return to the picture&apos;s actual size</source>
        <translation>kehrt zur tatsächlichen Größe des Bildes zurück</translation>
    </message>
    <message>
        <source>Wheel, Shift+Wheel</source>
        <translation>Mausrad, Umschalt+Mausrad</translation>
    </message>
    <message>
        <source>scroll up and down, and sideways; a touchpad scrolls both ways</source>
        <translation>blättert auf und ab und seitwärts; ein Touchpad in beide Richtungen</translation>
    </message>
    <message>
        <source>Space+drag</source>
        <translation>Leertaste+Ziehen</translation>
    </message>
    <message>
        <source>hold Space and drag with the left button to move the picture; no point is taken meanwhile</source>
        <translation>Leertaste halten und mit der linken Taste ziehen, um das Bild zu verschieben; dabei wird kein Punkt genommen</translation>
    </message>
    <message>
        <source>Page Up, Page Down</source>
        <translation>Bild auf, Bild ab</translation>
    </message>
    <message>
        <source>scroll by a page</source>
        <translation>blättert um eine Seite</translation>
    </message>
    <message>
        <source>Ctrl+Arrow keys</source>
        <translation>Strg+Pfeiltasten</translation>
    </message>
    <message>
        <source>scroll a step in the direction of the arrow</source>
        <translation>blättert einen Schritt in Richtung des Pfeils</translation>
    </message>
    <message>
        <source>Loupe</source>
        <translation>Lupe</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>switch the loupe on and off: the pixels around the pointer at 6x, with a fine cross-hair on the exact place a click takes</source>
        <translation>schaltet die Lupe ein und aus: die Pixel um den Mauszeiger 6-fach, mit einem feinen Fadenkreuz genau dort, wo ein Klick trifft</translation>
    </message>
    <message>
        <source>Keyboard cross-hair</source>
        <translation>Fadenkreuz der Tastatur</translation>
    </message>
    <message>
        <source>Arrow keys</source>
        <translation>Pfeiltasten</translation>
    </message>
    <message>
        <source>with the picture area focused, move a cross-hair one screen pixel from where the pointer was; the live values follow it</source>
        <translation>bei fokussiertem Bildbereich: bewegt ein Fadenkreuz ab der Stelle des Mauszeigers um ein Bildschirmpixel; die angezeigten Werte folgen ihm</translation>
    </message>
    <message>
        <source>Shift+Arrow keys</source>
        <translation>Umschalt+Pfeiltasten</translation>
    </message>
    <message>
        <source>move the cross-hair ten screen pixels</source>
        <translation>bewegt das Fadenkreuz um zehn Bildschirmpixel</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>click where the cross-hair is</source>
        <translation>klickt an der Stelle des Fadenkreuzes</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Alt+underlined letter</source>
        <translation>Alt+unterstrichener Buchstabe</translation>
    </message>
    <message>
        <source>press the button whose caption has that letter underlined</source>
        <translation>drückt die Schaltfläche, in deren Beschriftung dieser Buchstabe unterstrichen ist</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>End: quit, after a question</source>
        <translation>End: beendet das Programm nach einer Rückfrage</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>show the Keys window, which lists these keys</source>
        <translation>zeigt das Fenster „Keys“ mit diesen Tasten</translation>
    </message>
    <message>
        <source>Keys and gestures in the window:</source>
        <translation>Tasten und Gesten im Fenster:</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Taste</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Wirkung</translation>
    </message>
    <message>
        <source>The picture on the clipboard cannot be read.
%1</source>
        <translation>Das Bild in der Zwischenablage kann nicht gelesen werden.
%1</translation>
    </message>
    <message>
        <source>The dropped picture cannot be read.
%1</source>
        <translation>Das abgelegte Bild kann nicht gelesen werden.
%1</translation>
    </message>
    <message>
        <source>There is not enough memory to read it.</source>
        <translation>Es ist nicht genug Speicher frei, um es zu lesen.</translation>
    </message>
    <message>
        <source>The program that offered it sent nothing.</source>
        <translation>Das Programm, das es anbot, hat nichts gesendet.</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; is too large and is left as it is.</source>
        <translation>Die Einstellungsdatei „%1“ ist zu groß und bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>Usage: vardelk [OPTION]... [PICTURE]
Turn a picture of a plotted graph into a table of numbers.
PICTURE, a picture file (BMP, PNG, JPEG, TIFF, WebP, PDF, SVG and more),
is shown at start.

      --page=N   open page N of a PDF or multi-page TIFF file
      --dpi=D    draw a PDF page at D dots per inch (300 if not given)
      --size=S   draw an SVG drawing S pixels on its longer side:
                 1500, 3000 (if not given) or 6000
      --help     display this help and exit
      --version  output version information and exit
      --         take every later argument as a file name

The axis values, the log boxes and the number patterns are kept in
$XDG_CONFIG_HOME/vardelk/win.ini (~/.config/vardelk/win.ini).
</source>
        <translation>Aufruf: vardelk [OPTION]... [BILD]
Macht aus dem Bild eines gezeichneten Graphen eine Zahlentabelle.
BILD, eine Bilddatei (BMP, PNG, JPEG, TIFF, WebP, PDF, SVG und weitere),
wird beim Start gezeigt.

      --page=N   Seite N einer PDF- oder mehrseitigen TIFF-Datei öffnen
      --dpi=D    eine PDF-Seite mit D Punkten pro Zoll zeichnen (sonst 300)
      --size=S   eine SVG-Zeichnung an ihrer längeren Seite S Pixel groß
                 zeichnen: 1500, 3000 (ohne Angabe) oder 6000
      --help     diese Hilfe anzeigen und beenden
      --version  Versionsinformation anzeigen und beenden
      --         alle folgenden Argumente als Dateinamen nehmen

Die Achsenwerte, die Log-Kästchen und die Zahlenformate werden in
$XDG_CONFIG_HOME/vardelk/win.ini (~/.config/vardelk/win.ini) gespeichert.
</translation>
    </message>
    <message>
        <source>It has no page %1, only %2 pages.</source>
        <translation>Sie hat keine Seite %1, nur %2 Seiten.</translation>
    </message>
    <message>
        <source>The part of the program that draws PDF and SVG files cannot be loaded (%1).</source>
        <translation>Der Teil des Programms, der PDF- und SVG-Dateien zeichnet, kann nicht geladen werden (%1).</translation>
    </message>
    <message>
        <source>The PDF file is protected by a password.</source>
        <translation>Die PDF-Datei ist durch ein Passwort geschützt.</translation>
    </message>
    <message>
        <source>The password is not right.</source>
        <translation>Das Passwort stimmt nicht.</translation>
    </message>
    <message>
        <source>The PDF file is damaged.</source>
        <translation>Die PDF-Datei ist beschädigt.</translation>
    </message>
    <message>
        <source>There is not enough memory for the page.</source>
        <translation>Für die Seite reicht der Speicher nicht.</translation>
    </message>
    <message>
        <source>The SVG drawing is damaged.</source>
        <translation>Die SVG-Zeichnung ist beschädigt.</translation>
    </message>
    <message>
        <source>Choose a Page</source>
        <translation>Seite wählen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has %2 pages. Choose the page to open:</source>
        <translation>„%1“ hat %2 Seiten. Wählen Sie die Seite, die geöffnet werden soll:</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Öffnen</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>%1 dpi</source>
        <translation>%1 dpi</translation>
    </message>
    <message>
        <source>&amp;Resolution:</source>
        <translation>&amp;Auflösung:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Password for &quot;%1&quot;:</source>
        <translation>Passwort für „%1“:</translation>
    </message>
    <message>
        <source>The session file &quot;%1&quot; cannot be written.
%2</source>
        <translation>Die Sitzungsdatei „%1“ kann nicht geschrieben werden.
%2</translation>
    </message>
    <message>
        <source>The session file &quot;%1&quot; cannot be opened.
%2</source>
        <translation>Die Sitzungsdatei „%1“ kann nicht geöffnet werden.
%2</translation>
    </message>
    <message>
        <source>The points of the current work have not been saved.
Open the session &quot;%1&quot; and lose them?</source>
        <translation>Die Punkte der jetzigen Arbeit sind nicht gesichert.
Die Sitzung „%1“ öffnen und sie verlieren?</translation>
    </message>
    <message>
        <source>Its picture cannot be read.</source>
        <translation>Ihr Bild kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Where is the picture &quot;%1&quot;?</source>
        <translation>Wo ist das Bild „%1“?</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; is not the one the session was made on.
Go on with it?</source>
        <translation>Das Bild „%1“ ist nicht das, auf dem die Sitzung entstand.
Trotzdem damit weitermachen?</translation>
    </message>
    <message>
        <source>Sessions</source>
        <translation>Sitzungen</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Strg+S</translation>
    </message>
    <message>
        <source>save the work as a session file, to the file it came from or was saved to; the first time, ask for a name</source>
        <translation>die Arbeit als Sitzungsdatei sichern, in die Datei, aus der sie kam oder in die sie gesichert wurde; beim ersten Mal nach einem Namen fragen</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Strg+Umschalt+S</translation>
    </message>
    <message>
        <source>save the session under a new name</source>
        <translation>die Sitzung unter einem neuen Namen sichern</translation>
    </message>
    <message>
        <source>Ctrl+Alt+S</source>
        <translation>Strg+Alt+S</translation>
    </message>
    <message>
        <source>save the session under a new name with the picture inside it</source>
        <translation>die Sitzung unter einem neuen Namen mit dem Bild darin sichern</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Strg+O</translation>
    </message>
    <message>
        <source>open a session file, or a picture; a session file dropped on the window or named on the command line opens the same way</source>
        <translation>eine Sitzungsdatei oder ein Bild öffnen; eine auf das Fenster gezogene oder auf der Befehlszeile genannte Sitzungsdatei öffnet sich ebenso</translation>
    </message>
    <message>
        <source>Ctrl+Shift+E</source>
        <translation>Strg+Umschalt+E</translation>
    </message>
    <message>
        <source>write the table as CSV, as vardelk --export --format csv does</source>
        <translation>die Tabelle als CSV schreiben, wie vardelk --export --format csv es tut</translation>
    </message>
    <message>
        <source>The program that offered it did not answer in time.</source>
        <translation>Das Programm, das es anbot, hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The picture data is larger than the %1 MB a picture may take.</source>
        <translation>Die Bilddaten sind größer als die %1 MB, die ein Bild belegen darf.</translation>
    </message>
    <message>
        <source>Take the four points with their buttons and type their values.</source>
        <translation>Nehmen Sie die vier Punkte mit ihren Knöpfen auf und tippen Sie ihre Werte ein.</translation>
    </message>
    <message>
        <source>The four points must not lie on one line</source>
        <translation>Die vier Punkte dürfen nicht auf einer Linie liegen</translation>
    </message>
    <message>
        <source>The values of three points must not lie on one line</source>
        <translation>Die Werte von drei Punkten dürfen nicht auf einer Linie liegen</translation>
    </message>
    <message>
        <source>On a logarithmic axis every value must be above 0</source>
        <translation>Auf einer logarithmischen Achse muss jeder Wert über 0 liegen</translation>
    </message>
    <message>
        <source>Every value must be a number</source>
        <translation>Jeder Wert muss eine Zahl sein</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>open the Perspective window: four points of known X and Y values calibrate a picture taken at an angle</source>
        <translation>das Fenster Perspektive öffnen: vier Punkte mit bekannten X- und Y-Werten kalibrieren ein schräg aufgenommenes Bild</translation>
    </message>
    <message>
        <source>Perspective</source>
        <translation>Perspektive</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>X value</source>
        <translation>X-Wert</translation>
    </message>
    <message>
        <source>Y value</source>
        <translation>Y-Wert</translation>
    </message>
    <message>
        <source>Point %1</source>
        <translation>Punkt %1</translation>
    </message>
    <message>
        <source>Check point %1</source>
        <translation>Prüfpunkt %1</translation>
    </message>
    <message>
        <source>X value %1</source>
        <translation>X-Wert %1</translation>
    </message>
    <message>
        <source>Y value %1</source>
        <translation>Y-Wert %1</translation>
    </message>
    <message>
        <source>X value at check point %1</source>
        <translation>X-Wert am Prüfpunkt %1</translation>
    </message>
    <message>
        <source>Y value at check point %1</source>
        <translation>Y-Wert am Prüfpunkt %1</translation>
    </message>
    <message>
        <source>Use perspective</source>
        <translation>Perspektive verwenden</translation>
    </message>
    <message>
        <source>Perspective message</source>
        <translation>Meldung der Perspektive</translation>
    </message>
    <message>
        <source>press on the picture</source>
        <translation>ins Bild klicken</translation>
    </message>
    <message>
        <source>Restore the work of %1 (%2 points)?</source>
        <translation>Die Arbeit vom %1 (%2 Punkte) wiederherstellen?</translation>
    </message>
    <message>
        <source>Ctrl+Shift+O</source>
        <translation>Strg+Umschalt+O</translation>
    </message>
    <message>
        <source>open one of the last work: the work of the last ten runs, kept when each ended, or after a crash</source>
        <translation>eine der letzten Arbeiten öffnen: die Arbeit der letzten zehn Läufe, aufbewahrt an ihrem Ende oder nach einem Absturz</translation>
    </message>
    <message>
        <source>The document takes %1 MB; at most %2 MB can be held.</source>
        <translation>Das Dokument belegt %1 MB; höchstens %2 MB können im Speicher gehalten werden.</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Strg+Z</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z, Ctrl+Y</source>
        <translation>Strg+Umschalt+Z, Strg+Y</translation>
    </message>
    <message>
        <source>undo the last change to the points: a sample taken, an arrow step that changed a count, an axis point set; a text box with the focus undoes its own typing</source>
        <translation>die letzte Änderung der Punkte rückgängig machen: einen genommenen Messpunkt, einen Pfeilschritt, der eine Anzahl geändert hat, einen gesetzten Achsenpunkt; ein Textfeld mit dem Fokus macht seine eigene Eingabe rückgängig</translation>
    </message>
    <message>
        <source>Not snapped: the point was taken where it was pressed.</source>
        <translation>Nicht eingerastet: Der Punkt wurde genommen, wo geklickt wurde.</translation>
    </message>
    <message>
        <source>snap</source>
        <translation>Einrasten</translation>
    </message>
    <message>
        <source>not snapped</source>
        <translation>nicht eingerastet</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>switch snapping on and off: a click lands on the centre of the marker, line or crossing under it (&quot;snap&quot; beside the pointer); where there is none it stays where clicked</source>
        <translation>Einrasten ein- und ausschalten: Ein Klick landet in der Mitte der Markierung, Linie oder Kreuzung darunter (&quot;Einrasten&quot; neben dem Zeiger); wo keine ist, bleibt er, wo geklickt wurde</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>show the whole picture, centred; it stays whole while the window is resized, until the view is moved. A new picture larger than the area opens so</source>
        <translation>das ganze Bild zeigen, mittig; es bleibt ganz sichtbar, wenn das Fenster die Größe ändert, bis die Ansicht bewegt wird. Ein neues Bild, das größer als die Fläche ist, öffnet sich so</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>redo the change undone last; a new change after undoing drops what could be redone</source>
        <translation>die zuletzt rückgängig gemachte Änderung wiederherstellen; eine neue Änderung nach dem Rückgängigmachen verwirft, was wiederhergestellt werden könnte</translation>
    </message>
    <message>
        <source>Ctrl+drag on a point</source>
        <translation>Strg+Ziehen an einem Punkt</translation>
    </message>
    <message>
        <source>move the sample or axis point whose mark is within 8 screen pixels of the press, in any step; the release stores the move, which Ctrl+Z takes back; a moved axis point recalibrates at once</source>
        <translation>den Messpunkt oder Achsenpunkt verschieben, dessen Markierung höchstens 8 Bildschirmpixel vom Druck entfernt ist, in jedem Schritt; das Loslassen speichert die Verschiebung, die Strg+Z zurücknimmt; ein verschobener Achsenpunkt kalibriert sofort neu</translation>
    </message>
    <message>
        <source>Extract</source>
        <translation>Extrahieren</translation>
    </message>
    <message>
        <source>Pick colour</source>
        <translation>Farbe wählen</translation>
    </message>
    <message>
        <source>Picked colour</source>
        <translation>Gewählte Farbe</translation>
    </message>
    <message>
        <source>Colour tolerance</source>
        <translation>Farbtoleranz</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Markers</source>
        <translation>Marker</translation>
    </message>
    <message>
        <source>Curve</source>
        <translation>Kurve</translation>
    </message>
    <message>
        <source>Like this one</source>
        <translation>Wie dieser</translation>
    </message>
    <message>
        <source>Start at</source>
        <translation>Beginnen bei</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Lücke</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>In Arbeit</translation>
    </message>
    <message>
        <source>Add to series</source>
        <translation>Zur Reihe hinzufügen</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>open or hide the Extract window: the markers of a colour or like a pressed one, or a curve followed from a press, previewed and added to the current series</source>
        <translation>das Fenster Extrahieren öffnen oder verbergen: die Marker einer Farbe oder wie ein angeklickter, oder eine Kurve von einem Klick an verfolgt, in der Vorschau gezeigt und der aktuellen Reihe hinzugefügt</translation>
    </message>
    <message>
        <source>Without a window (no display needed):
  vardelk --export SESSION [--format tsv|csv|json] [--output FILE]
                 write the table of a session file, to standard output
                 unless --output names a file; tsv is the table as the
                 preview shows it
  vardelk --apply SESSION PICTURE... [--output-dir DIR] [--format tsv|csv|json]
                 [--sessions]
                 apply a session&apos;s calibration and extraction to pictures
                 of the same layout: a table per picture (fig1.png gives
                 fig1.dat, .csv or .json) beside it or in DIR, with
                 --sessions a session per picture too; exit status 0 when
                 all succeeded, 1 when any failed, 2 for a wrong command line
</source>
        <translation>Ohne Fenster (keine Anzeige nötig):
  vardelk --export SITZUNG [--format tsv|csv|json] [--output DATEI]
                 die Tabelle einer Sitzungsdatei schreiben, auf die
                 Standardausgabe, wenn --output keine Datei nennt; tsv ist
                 die Tabelle, wie die Vorschau sie zeigt
  vardelk --apply SITZUNG BILD... [--output-dir ORDNER] [--format tsv|csv|json]
                 [--sessions]
                 Kalibrierung und Extraktion einer Sitzung auf Bilder
                 gleichen Aufbaus anwenden: eine Tabelle je Bild (fig1.png
                 ergibt fig1.dat, .csv oder .json) daneben oder in ORDNER,
                 mit --sessions auch eine Sitzung je Bild; Status 0: alle
                 gelangen, 1: eines misslang, 2: falsche Befehlszeile
</translation>
    </message>
    <message>
        <source>vardelk --apply SESSION PICTURE...</source>
        <translation>vardelk --apply SITZUNG BILD...</translation>
    </message>
    <message>
        <source>from the command line, without a window: apply the session&apos;s calibration and extraction to each picture, writing a table beside it (--output-dir DIR, --format tsv|csv|json, --sessions for a session per picture)</source>
        <translation>ohne Fenster, von der Befehlszeile: Kalibrierung und Extraktion der Sitzung auf jedes Bild anwenden und daneben eine Tabelle schreiben (--output-dir ORDNER, --format tsv|csv|json, --sessions für eine Sitzung je Bild)</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>switch the calibration grid on and off: lines at round values of both axes, drawn from the reference points and labelled, to check them against the figure&apos;s own grid</source>
        <translation>das Kalibriergitter ein- und ausschalten: Linien bei runden Werten beider Achsen, aus den Bezugspunkten gezeichnet und beschriftet, um sie mit dem eigenen Gitter der Abbildung zu vergleichen</translation>
    </message>
    <message>
        <source>Ctrl+click on a sample</source>
        <translation>Strg+Klick auf einen Messpunkt</translation>
    </message>
    <message>
        <source>select the sample of the current series, or take it out of the selection; selected samples are ringed in orange</source>
        <translation>den Messpunkt der aktuellen Reihe auswählen oder aus der Auswahl nehmen; ausgewählte Messpunkte sind orange umringt</translation>
    </message>
    <message>
        <source>Ctrl+drag away from the points</source>
        <translation>Strg+Ziehen abseits der Punkte</translation>
    </message>
    <message>
        <source>select the samples of the current series inside the rectangle; a Ctrl+click away from every point clears the selection</source>
        <translation>die Messpunkte der aktuellen Reihe im Rechteck auswählen; ein Strg+Klick abseits aller Punkte hebt die Auswahl auf</translation>
    </message>
    <message>
        <source>Delete, BackSpace</source>
        <translation>Entf, Rücktaste</translation>
    </message>
    <message>
        <source>delete the selected samples: the later ones move up, and Ctrl+Z brings them back</source>
        <translation>die ausgewählten Messpunkte löschen: die späteren rücken auf, und Strg+Z holt sie zurück</translation>
    </message>
    <message>
        <source>Δ%1 ±%2 % per pixel</source>
        <translation>Δ%1 ±%2 % je Pixel</translation>
    </message>
    <message>
        <source>X axis: press on the point of the first value (1 of 2)</source>
        <translation>X-Achse: auf den Punkt des ersten Werts drücken (1 von 2)</translation>
    </message>
    <message>
        <source>X axis: press on the point of the second value (2 of 2)</source>
        <translation>X-Achse: auf den Punkt des zweiten Werts drücken (2 von 2)</translation>
    </message>
    <message>
        <source>Y axis: press on the point of the first value (1 of 2)</source>
        <translation>Y-Achse: auf den Punkt des ersten Werts drücken (1 von 2)</translation>
    </message>
    <message>
        <source>Y axis: press on the point of the second value (2 of 2)</source>
        <translation>Y-Achse: auf den Punkt des zweiten Werts drücken (2 von 2)</translation>
    </message>
    <message>
        <source>The X values grow to the left: the first press was right of the second. If the figure&apos;s axis does not run that way, press X-axis and set it again.</source>
        <translation>Die X-Werte wachsen nach links: der erste Druck lag rechts vom zweiten. Läuft die Achse der Abbildung nicht so, „X-axis“ drücken und sie neu setzen.</translation>
    </message>
    <message>
        <source>The Y values grow downwards: the first press was above the second. If the figure&apos;s axis does not run that way, press Y-axis and set it again.</source>
        <translation>Die Y-Werte wachsen nach unten: der erste Druck lag über dem zweiten. Läuft die Achse der Abbildung nicht so, „Y-axis“ drücken und sie neu setzen.</translation>
    </message>
    <message>
        <source>%1: 1 point</source>
        <translation>%1: 1 Punkt</translation>
    </message>
    <message>
        <source>%1: %2 points</source>
        <translation>%1: %2 Punkte</translation>
    </message>
    <message>
        <source>The X and Y axes still have their start values 0 and 1: type the figure&apos;s values into their boxes.</source>
        <translation>Die X- und die Y-Achse haben noch ihre Anfangswerte 0 und 1: die Werte der Abbildung in ihre Felder eingeben.</translation>
    </message>
    <message>
        <source>The X axis still has its start values 0 and 1: type the figure&apos;s values into its boxes.</source>
        <translation>Die X-Achse hat noch ihre Anfangswerte 0 und 1: die Werte der Abbildung in ihre Felder eingeben.</translation>
    </message>
    <message>
        <source>The Y axis still has its start values 0 and 1: type the figure&apos;s values into its boxes.</source>
        <translation>Die Y-Achse hat noch ihre Anfangswerte 0 und 1: die Werte der Abbildung in ihre Felder eingeben.</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>show the instructions shown at start again, over the picture area, until the next click or key; the picture and its points stay as they are (also the Keys window&apos;s &quot;Show the instructions&quot; button)</source>
        <translation>zeigt die Anleitung vom Start erneut über dem Bildbereich, bis zum nächsten Klick oder zur nächsten Taste; Bild und Punkte bleiben unverändert (auch die Schaltfläche „Anleitung zeigen“ im Fenster „Tasten“)</translation>
    </message>
    <message>
        <source>Show the instructions</source>
        <translation>Anleitung zeigen</translation>
    </message>
    <message>
        <source>Show instructions</source>
        <translation>Anleitung zeigen</translation>
    </message>
    <message>
        <source>The instructions are shown over the picture: how to load a graph, set the axes, sample the curves and save. A key or a click closes them.</source>
        <translation>Die Anleitung liegt über dem Bild: eine Grafik laden, die Achsen setzen, die Kurven abtasten und speichern. Eine Taste oder ein Klick schließt sie.</translation>
    </message>
    <message>
        <source>Δ%1 %2 per pixel</source>
        <translation>Δ%1 %2 je Pixel</translation>
    </message>
    <message numerus="yes">
        <source>%n points</source>
        <translation>
            <numerusform>%n Punkt</numerusform>
            <numerusform>%n Punkte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n markers found</source>
        <translation>
            <numerusform>%n Marker gefunden</numerusform>
            <numerusform>%n Marker gefunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n left out: a series holds 500</source>
        <translation>
            <numerusform>%n ausgelassen: eine Reihe fasst 500</numerusform>
            <numerusform>%n ausgelassen: eine Reihe fasst 500</numerusform>
        </translation>
    </message>
    <message>
        <source>Limit to area</source>
        <translation>Auf Bereich begrenzen</translation>
    </message>
    <message>
        <source>Exclude area</source>
        <translation>Bereich ausschließen</translation>
    </message>
    <message>
        <source>Clear areas</source>
        <translation>Bereiche löschen</translation>
    </message>
</context>
</TS>
