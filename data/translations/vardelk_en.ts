<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>vardelk</name>
    <message numerus="yes">
        <source>%n points</source>
        <translation>
            <numerusform>%n point</numerusform>
            <numerusform>%n points</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n markers found</source>
        <translation>
            <numerusform>%n marker found</numerusform>
            <numerusform>%n markers found</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n left out: a series holds 500</source>
        <translation>
            <numerusform>%n left out: a series holds 500</numerusform>
            <numerusform>%n left out: a series holds 500</numerusform>
        </translation>
    </message>
</context>
</TS>
