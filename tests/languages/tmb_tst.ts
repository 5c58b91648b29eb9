<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A language of the tests' own. Its last text asks printf to write to memory, which no language may. -->
<TS version="2.1" language="fr">
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
</context>
<context>
    <name>OptionsMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Langue</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Cannot open file %s</source>
        <translation>Impossible d&apos;ouvrir %s</translation>
    </message>
    <message>
        <source>Unsupported movie version %d.</source>
        <translation>Version %n%n%n%n %d inconnue.</translation>
    </message>
</context>
</TS>
