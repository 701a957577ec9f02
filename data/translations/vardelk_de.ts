<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>vardelk</name>
    <message>
        <source>Usage: vardelk [OPTION]... [PICTURE]
Turn a picture of a plotted graph into a table of numbers.
PICTURE, a picture file (BMP, PNG, JPEG and more), is shown at start.

      --help     display this help and exit
      --version  output version information and exit
      --         take every later argument as a file name

The axis values, the log boxes and the number patterns are kept in
$XDG_CONFIG_HOME/vardelk/win.ini (~/.config/vardelk/win.ini).
</source>
        <translation>Aufruf: vardelk [OPTION]... [BILD]
Macht aus dem Bild eines gezeichneten Graphen eine Zahlentabelle.
BILD, eine Bilddatei (BMP, PNG, JPEG und weitere), wird beim Start gezeigt.

      --help     diese Hilfe anzeigen und beenden
      --version  Versionsinformation anzeigen und beenden
      --         alle folgenden Argumente als Dateinamen nehmen

Die Achsenwerte, die Log-Kästchen und die Zahlenformate werden in
$XDG_CONFIG_HOME/vardelk/win.ini (~/.config/vardelk/win.ini) gespeichert.
</translation>
    </message>
    <message>
        <source>The picture on the clipboard cannot be read.</source>
        <translation>Das Bild in der Zwischenablage kann nicht gelesen werden.</translation>
    </message>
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
        <source>The dropped picture cannot be read.</source>
        <translation>Das abgelegte Bild kann nicht gelesen werden.</translation>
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
</context>
</TS>
