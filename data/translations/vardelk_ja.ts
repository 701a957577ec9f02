<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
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
        <translation>使い方: vardelk [オプション]... [画像]
グラフを描いた画像を数値の表に変換します。
画像 (BMP、PNG、JPEG などの画像ファイル) は起動時に表示されます。

      --help     この使い方を表示して終了する
      --version  バージョン情報を表示して終了する
      --         これより後の引数をすべてファイル名として扱う

軸の値、Log のチェック、数値の書式は
$XDG_CONFIG_HOME/vardelk/win.ini (~/.config/vardelk/win.ini) に保存されます。
</translation>
    </message>
    <message>
        <source>The picture on the clipboard cannot be read.</source>
        <translation>クリップボードの画像を読み込めません。</translation>
    </message>
    <message>
        <source>%1 does not exist.
Do you want to create it?</source>
        <translation>%1 は存在しません。
作成しますか?</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>ファイルが存在しません。</translation>
    </message>
    <message>
        <source>It is not a file.</source>
        <translation>ファイルではありません。</translation>
    </message>
    <message>
        <source>It is not a picture in a known format.</source>
        <translation>既知の形式の画像ではありません。</translation>
    </message>
    <message>
        <source>The picture data is cut short (%1 of %2 bytes).</source>
        <translation>画像データが途中で切れています (%2 バイト中 %1 バイト)。</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be written.</source>
        <translation>ファイル「%1」に書き込めません。</translation>
    </message>
    <message>
        <source>License MIT &lt;https://spdx.org/licenses/MIT.html&gt;
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation>ライセンス MIT &lt;https://spdx.org/licenses/MIT.html&gt;
これはフリーソフトウェアです: 自由に変更および再配布できます。
法律で認められる範囲で、一切の保証はありません。
</translation>
    </message>
    <message>
        <source>The picture file &quot;%1&quot; cannot be read.
%2</source>
        <translation>画像ファイル「%1」を読み込めません。
%2</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links.</source>
        <translation>シンボリックリンクの階層が多すぎます。</translation>
    </message>
    <message>
        <source>The file name is too long.</source>
        <translation>ファイル名が長すぎます。</translation>
    </message>
    <message>
        <source>The picture needs %1 MB; at most %2 MB can be held.</source>
        <translation>画像には %1 MB が必要ですが、保持できるのは最大 %2 MB です。</translation>
    </message>
    <message>
        <source>The clipboard does not answer.</source>
        <translation>クリップボードが応答しません。</translation>
    </message>
    <message>
        <source>The file changed while it was read.</source>
        <translation>読み込み中にファイルが変更されました。</translation>
    </message>
    <message>
        <source>picture files</source>
        <translation>画像ファイル</translation>
    </message>
    <message>
        <source>The dropped picture cannot be read.</source>
        <translation>ドロップされた画像を読み込めません。</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>The graph: click to set the axis points and to take samples</source>
        <translation>グラフ: クリックで軸の点を設定し、データ点を取ります</translation>
    </message>
    <message>
        <source>Unmarked picture</source>
        <translation>マークのない画像</translation>
    </message>
    <message>
        <source>X axis start value</source>
        <translation>X軸の始点の値</translation>
    </message>
    <message>
        <source>X axis end value</source>
        <translation>X軸の終点の値</translation>
    </message>
    <message>
        <source>Y axis start value</source>
        <translation>Y軸の始点の値</translation>
    </message>
    <message>
        <source>Y axis end value</source>
        <translation>Y軸の終点の値</translation>
    </message>
    <message>
        <source>Graph title text</source>
        <translation>グラフのタイトル</translation>
    </message>
    <message>
        <source>Name of the current series</source>
        <translation>現在の系列の名前</translation>
    </message>
    <message>
        <source>Log X axis</source>
        <translation>X軸を対数にする</translation>
    </message>
    <message>
        <source>Log Y axis</source>
        <translation>Y軸を対数にする</translation>
    </message>
    <message>
        <source>X value under the pointer, or the X output pattern: click to choose it</source>
        <translation>ポインタ位置のX値、またはXの出力書式: クリックで選択</translation>
    </message>
    <message>
        <source>Y value under the pointer, or the Y output pattern: click to choose it</source>
        <translation>ポインタ位置のY値、またはYの出力書式: クリックで選択</translation>
    </message>
    <message>
        <source>Start or stop sampling</source>
        <translation>データ取得の開始または停止</translation>
    </message>
    <message>
        <source>Previous sample</source>
        <translation>前のデータ点</translation>
    </message>
    <message>
        <source>Next sample</source>
        <translation>次のデータ点</translation>
    </message>
    <message>
        <source>Series %1</source>
        <translation>系列 %1</translation>
    </message>
    <message>
        <source>Save series %1</source>
        <translation>系列 %1 を保存</translation>
    </message>
    <message>
        <source>Output table</source>
        <translation>出力表</translation>
    </message>
</context>
</TS>
