<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>vardelk</name>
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
    <message>
        <source>Picture area</source>
        <translation>画像の領域</translation>
    </message>
    <message>
        <source>Click</source>
        <translation>クリック</translation>
    </message>
    <message>
        <source>set the axis point or take the sample that the current step asks for; zoomed in, a click lands between the picture&apos;s pixels</source>
        <translation>今の手順が求める軸の点を置くか、サンプルを取る。拡大中は画像の画素の間もクリックできる</translation>
    </message>
    <message>
        <source>Dropping a file</source>
        <translation>ファイルのドロップ</translation>
    </message>
    <message>
        <source>load the picture file dropped on the window, or a picture dragged out of another program</source>
        <translation>ウィンドウにドロップした画像ファイル、または他のプログラムからドラッグした画像を読み込む</translation>
    </message>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Ctrl+Wheel, pinch</source>
        <translation>Ctrl+ホイール、ピンチ</translation>
    </message>
    <message>
        <source>zoom around the pointer, from the whole picture up to 16x</source>
        <translation>ポインターを中心に拡大縮小する（画像全体から16倍まで）</translation>
    </message>
    <message>
        <source>Ctrl+Plus, Ctrl+Minus</source>
        <translation>Ctrl+プラス、Ctrl+マイナス</translation>
    </message>
    <message>
        <source>zoom in and out around the middle of the area</source>
        <translation>領域の中央を中心に拡大・縮小する</translation>
    </message>
    <message>
        <source>Ctrl+0</source>
        <translation>Ctrl+0</translation>
    </message>
    <message>
        <source>return to the picture&apos;s actual size</source>
        <translation>画像を実際の大きさに戻す</translation>
    </message>
    <message>
        <source>Wheel, Shift+Wheel</source>
        <translation>ホイール、Shift+ホイール</translation>
    </message>
    <message>
        <source>scroll up and down, and sideways; a touchpad scrolls both ways</source>
        <translation>上下、および左右にスクロールする。タッチパッドは両方向にスクロールする</translation>
    </message>
    <message>
        <source>Space+drag</source>
        <translation>Space+ドラッグ</translation>
    </message>
    <message>
        <source>hold Space and drag with the left button to move the picture; no point is taken meanwhile</source>
        <translation>Space を押したまま左ボタンでドラッグすると画像が動く。その間は点を取らない</translation>
    </message>
    <message>
        <source>Page Up, Page Down</source>
        <translation>Page Up、Page Down</translation>
    </message>
    <message>
        <source>scroll by a page</source>
        <translation>1ページ分スクロールする</translation>
    </message>
    <message>
        <source>Ctrl+Arrow keys</source>
        <translation>Ctrl+矢印キー</translation>
    </message>
    <message>
        <source>scroll a step in the direction of the arrow</source>
        <translation>矢印の方向に1段スクロールする</translation>
    </message>
    <message>
        <source>Loupe</source>
        <translation>ルーペ</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>switch the loupe on and off: the pixels around the pointer at 6x, with a fine cross-hair on the exact place a click takes</source>
        <translation>ルーペの表示を切り替える。ポインターの周りの画素を6倍で示し、クリックが取る正確な位置に細い十字線を引く</translation>
    </message>
    <message>
        <source>Keyboard cross-hair</source>
        <translation>キーボードの十字線</translation>
    </message>
    <message>
        <source>Arrow keys</source>
        <translation>矢印キー</translation>
    </message>
    <message>
        <source>with the picture area focused, move a cross-hair one screen pixel from where the pointer was; the live values follow it</source>
        <translation>画像の領域にフォーカスがあるとき、ポインターのあった位置から十字線を画面の1画素動かす。表示中の値はそれに従う</translation>
    </message>
    <message>
        <source>Shift+Arrow keys</source>
        <translation>Shift+矢印キー</translation>
    </message>
    <message>
        <source>move the cross-hair ten screen pixels</source>
        <translation>十字線を画面の10画素動かす</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>click where the cross-hair is</source>
        <translation>十字線の位置でクリックする</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>ウィンドウ</translation>
    </message>
    <message>
        <source>Alt+underlined letter</source>
        <translation>Alt+下線の文字</translation>
    </message>
    <message>
        <source>press the button whose caption has that letter underlined</source>
        <translation>その文字に下線のあるボタンを押す</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>End: quit, after a question</source>
        <translation>End: 確認の後、終了する</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>show the Keys window, which lists these keys</source>
        <translation>これらのキーを一覧する「Keys」ウィンドウを表示する</translation>
    </message>
    <message>
        <source>Keys and gestures in the window:</source>
        <translation>ウィンドウのキーと操作:</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>キー</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>キー</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>動作</translation>
    </message>
    <message>
        <source>The picture on the clipboard cannot be read.
%1</source>
        <translation>クリップボードの画像を読み込めません。
%1</translation>
    </message>
    <message>
        <source>The dropped picture cannot be read.
%1</source>
        <translation>ドロップされた画像を読み込めません。
%1</translation>
    </message>
    <message>
        <source>There is not enough memory to read it.</source>
        <translation>読み込むためのメモリが足りません。</translation>
    </message>
    <message>
        <source>The program that offered it sent nothing.</source>
        <translation>提供元のプログラムから何も届きませんでした。</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; is too large and is left as it is.</source>
        <translation>設定ファイル「%1」は大きすぎるため、そのままにします。</translation>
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
        <translation>使い方: vardelk [オプション]... [画像]
グラフを描いた画像を数値の表に変換します。
画像 (BMP、PNG、JPEG、TIFF、WebP、PDF、SVG などのファイル) は
起動時に表示されます。

      --page=N   PDF または複数ページの TIFF ファイルの N ページ目を開く
      --dpi=D    PDF のページを 1 インチあたり D ドットで描く (既定は 300)
      --size=S   SVG 図形を長い辺が S ピクセルになるように描く:
                 1500、3000 (既定) または 6000
      --help     この使い方を表示して終了する
      --version  バージョン情報を表示して終了する
      --         これより後の引数をすべてファイル名として扱う

軸の値、Log のチェック、数値の書式は
$XDG_CONFIG_HOME/vardelk/win.ini (~/.config/vardelk/win.ini) に保存されます。
</translation>
    </message>
    <message>
        <source>It has no page %1, only %2 pages.</source>
        <translation>%1 ページはありません (全 %2 ページ)。</translation>
    </message>
    <message>
        <source>The part of the program that draws PDF and SVG files cannot be loaded (%1).</source>
        <translation>PDF と SVG を描画するプログラムの部分を読み込めません (%1)。</translation>
    </message>
    <message>
        <source>The PDF file is protected by a password.</source>
        <translation>この PDF ファイルはパスワードで保護されています。</translation>
    </message>
    <message>
        <source>The password is not right.</source>
        <translation>パスワードが正しくありません。</translation>
    </message>
    <message>
        <source>The PDF file is damaged.</source>
        <translation>PDF ファイルが壊れています。</translation>
    </message>
    <message>
        <source>There is not enough memory for the page.</source>
        <translation>このページを表示するメモリが足りません。</translation>
    </message>
    <message>
        <source>The SVG drawing is damaged.</source>
        <translation>SVG 図形が壊れています。</translation>
    </message>
    <message>
        <source>Choose a Page</source>
        <translation>ページの選択</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has %2 pages. Choose the page to open:</source>
        <translation>「%1」には %2 ページあります。開くページを選んでください:</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>ページ</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>%1 ページ</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>開く(&amp;O)</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解像度</translation>
    </message>
    <message>
        <source>%1 dpi</source>
        <translation>%1 dpi</translation>
    </message>
    <message>
        <source>&amp;Resolution:</source>
        <translation>解像度(&amp;R):</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Password for &quot;%1&quot;:</source>
        <translation>「%1」のパスワード:</translation>
    </message>
    <message>
        <source>The session file &quot;%1&quot; cannot be written.
%2</source>
        <translation>セッションファイル「%1」に書き込めません。
%2</translation>
    </message>
    <message>
        <source>The session file &quot;%1&quot; cannot be opened.
%2</source>
        <translation>セッションファイル「%1」を開けません。
%2</translation>
    </message>
    <message>
        <source>The points of the current work have not been saved.
Open the session &quot;%1&quot; and lose them?</source>
        <translation>現在の作業の点は保存されていません。
セッション「%1」を開いて、それらを破棄しますか？</translation>
    </message>
    <message>
        <source>Its picture cannot be read.</source>
        <translation>その画像を読み込めません。</translation>
    </message>
    <message>
        <source>Where is the picture &quot;%1&quot;?</source>
        <translation>画像「%1」はどこにありますか？</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; is not the one the session was made on.
Go on with it?</source>
        <translation>画像「%1」はセッションを作成したときの画像と異なります。
この画像で続けますか？</translation>
    </message>
    <message>
        <source>Sessions</source>
        <translation>セッション</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>save the work as a session file, to the file it came from or was saved to; the first time, ask for a name</source>
        <translation>作業をセッションファイルに保存する（開いたファイルまたは前回保存したファイルへ。初回は名前を尋ねる）</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>save the session under a new name</source>
        <translation>セッションを新しい名前で保存する</translation>
    </message>
    <message>
        <source>Ctrl+Alt+S</source>
        <translation>Ctrl+Alt+S</translation>
    </message>
    <message>
        <source>save the session under a new name with the picture inside it</source>
        <translation>画像を含めてセッションを新しい名前で保存する</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>open a session file, or a picture; a session file dropped on the window or named on the command line opens the same way</source>
        <translation>セッションファイルまたは画像を開く（ウィンドウにドロップしたセッションファイルやコマンドラインで指定したものも同様に開く）</translation>
    </message>
    <message>
        <source>Ctrl+Shift+E</source>
        <translation>Ctrl+Shift+E</translation>
    </message>
    <message>
        <source>write the table as CSV, as vardelk --export --format csv does</source>
        <translation>表を CSV で書き出す（vardelk --export --format csv と同じ）</translation>
    </message>
    <message>
        <source>The program that offered it did not answer in time.</source>
        <translation>提供元のプログラムが時間内に応答しませんでした。</translation>
    </message>
    <message>
        <source>The picture data is larger than the %1 MB a picture may take.</source>
        <translation>画像データが、1 枚の画像に使える %1 MB を超えています。</translation>
    </message>
    <message>
        <source>Take the four points with their buttons and type their values.</source>
        <translation>4 つの点をそれぞれのボタンで取り、値を入力してください。</translation>
    </message>
    <message>
        <source>The four points must not lie on one line</source>
        <translation>4 つの点が一直線上にあってはいけません</translation>
    </message>
    <message>
        <source>The values of three points must not lie on one line</source>
        <translation>3 つの点の値が一直線上にあってはいけません</translation>
    </message>
    <message>
        <source>On a logarithmic axis every value must be above 0</source>
        <translation>対数軸ではすべての値が 0 より大きくなければなりません</translation>
    </message>
    <message>
        <source>Every value must be a number</source>
        <translation>すべての値は数値でなければなりません</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>open the Perspective window: four points of known X and Y values calibrate a picture taken at an angle</source>
        <translation>「透視補正」ウィンドウを開く: X と Y の値が分かっている 4 点で、斜めから撮った画像を校正する</translation>
    </message>
    <message>
        <source>Perspective</source>
        <translation>透視補正</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>X value</source>
        <translation>X の値</translation>
    </message>
    <message>
        <source>Y value</source>
        <translation>Y の値</translation>
    </message>
    <message>
        <source>Point %1</source>
        <translation>点 %1</translation>
    </message>
    <message>
        <source>Check point %1</source>
        <translation>確認点 %1</translation>
    </message>
    <message>
        <source>X value %1</source>
        <translation>X の値 %1</translation>
    </message>
    <message>
        <source>Y value %1</source>
        <translation>Y の値 %1</translation>
    </message>
    <message>
        <source>X value at check point %1</source>
        <translation>確認点 %1 の X の値</translation>
    </message>
    <message>
        <source>Y value at check point %1</source>
        <translation>確認点 %1 の Y の値</translation>
    </message>
    <message>
        <source>Use perspective</source>
        <translation>透視補正を使う</translation>
    </message>
    <message>
        <source>Perspective message</source>
        <translation>透視補正のメッセージ</translation>
    </message>
    <message>
        <source>press on the picture</source>
        <translation>画像上をクリック</translation>
    </message>
    <message>
        <source>Restore the work of %1 (%2 points)?</source>
        <translation>%1 の作業（%2 点）を復元しますか？</translation>
    </message>
    <message>
        <source>Ctrl+Shift+O</source>
        <translation>Ctrl+Shift+O</translation>
    </message>
    <message>
        <source>open one of the last work: the work of the last ten runs, kept when each ended, or after a crash</source>
        <translation>最近の作業を開く（直近 10 回の実行の作業。終了時またはクラッシュ後に保存されたもの）</translation>
    </message>
    <message>
        <source>The document takes %1 MB; at most %2 MB can be held.</source>
        <translation>文書は %1 MB あります。保持できるのは最大 %2 MB です。</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>点</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z, Ctrl+Y</source>
        <translation>Ctrl+Shift+Z、Ctrl+Y</translation>
    </message>
    <message>
        <source>undo the last change to the points: a sample taken, an arrow step that changed a count, an axis point set; a text box with the focus undoes its own typing</source>
        <translation>点への最後の変更を元に戻す: 取った点、個数を変えた矢印ボタン、設定した軸の点。フォーカスのあるテキスト欄では自分の入力を元に戻す</translation>
    </message>
    <message>
        <source>Not snapped: the point was taken where it was pressed.</source>
        <translation>スナップなし：点はクリックした位置に置かれました。</translation>
    </message>
    <message>
        <source>snap</source>
        <translation>スナップ</translation>
    </message>
    <message>
        <source>not snapped</source>
        <translation>スナップなし</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>switch snapping on and off: a click lands on the centre of the marker, line or crossing under it (&quot;snap&quot; beside the pointer); where there is none it stays where clicked</source>
        <translation>スナップのオン・オフ：クリックは下にあるマーカー、線、交点の中心に置かれます（ポインタの横に「スナップ」）。何もなければクリックした位置のままです</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>show the whole picture, centred; it stays whole while the window is resized, until the view is moved. A new picture larger than the area opens so</source>
        <translation>画像全体を中央に表示します。表示を動かすまで、ウィンドウのサイズを変えても全体が表示されたままです。表示領域より大きい新しい画像はこの状態で開きます</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>redo the change undone last; a new change after undoing drops what could be redone</source>
        <translation>最後に取り消した変更をやり直します。取り消した後に新しい変更をすると、やり直せる内容は破棄されます</translation>
    </message>
    <message>
        <source>Ctrl+drag on a point</source>
        <translation>点を Ctrl+ドラッグ</translation>
    </message>
    <message>
        <source>move the sample or axis point whose mark is within 8 screen pixels of the press, in any step; the release stores the move, which Ctrl+Z takes back; a moved axis point recalibrates at once</source>
        <translation>押した所から画面上 8 ピクセル以内に印がある点または軸の点を、どの段階でも動かす。離すと移動が記録され、Ctrl+Z で元に戻せる。軸の点を動かすとすぐに校正し直す</translation>
    </message>
    <message>
        <source>Extract</source>
        <translation>抽出</translation>
    </message>
    <message>
        <source>Pick colour</source>
        <translation>色を選ぶ</translation>
    </message>
    <message>
        <source>Picked colour</source>
        <translation>選んだ色</translation>
    </message>
    <message>
        <source>Colour tolerance</source>
        <translation>色の許容差</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Markers</source>
        <translation>マーカー</translation>
    </message>
    <message>
        <source>Curve</source>
        <translation>曲線</translation>
    </message>
    <message>
        <source>Like this one</source>
        <translation>これと同じ形</translation>
    </message>
    <message>
        <source>Start at</source>
        <translation>開始点</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>すき間</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>件数</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>処理中</translation>
    </message>
    <message>
        <source>Add to series</source>
        <translation>系列に追加</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>open or hide the Extract window: the markers of a colour or like a pressed one, or a curve followed from a press, previewed and added to the current series</source>
        <translation>抽出ウィンドウを開く・隠す: ある色のマーカー、またはクリックしたものと同じ形のマーカー、またはクリックした点からたどった曲線をプレビューし、現在の系列に追加する</translation>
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
        <translation>ウィンドウなしで（ディスプレイ不要）:
  vardelk --export セッション [--format tsv|csv|json] [--output ファイル]
                 セッションファイルの表を書き出す。--output でファイルを
                 指定しなければ標準出力へ。tsv はプレビューに表示される
                 とおりの表
  vardelk --apply セッション 画像... [--output-dir フォルダ] [--format tsv|csv|json]
                 [--sessions]
                 セッションの校正と抽出を同じレイアウトの画像に適用する。
                 画像ごとに表を書き出す（fig1.png なら fig1.dat、.csv、
                 .json）。場所は画像の隣か フォルダ。--sessions で画像
                 ごとのセッションも。終了コードは全て成功で 0、失敗が
                 あれば 1、コマンドラインの誤りで 2
</translation>
    </message>
    <message>
        <source>vardelk --apply SESSION PICTURE...</source>
        <translation>vardelk --apply セッション 画像...</translation>
    </message>
    <message>
        <source>from the command line, without a window: apply the session&apos;s calibration and extraction to each picture, writing a table beside it (--output-dir DIR, --format tsv|csv|json, --sessions for a session per picture)</source>
        <translation>ウィンドウなしでコマンドラインから: セッションの校正と抽出を各画像に適用し、隣に表を書き出す（--output-dir フォルダ、--format tsv|csv|json、--sessions で画像ごとのセッションも）</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>switch the calibration grid on and off: lines at round values of both axes, drawn from the reference points and labelled, to check them against the figure&apos;s own grid</source>
        <translation>校正グリッドの表示を切り替える：両軸のきりのよい値に線を引き、基準点から描いて値を付ける。図の目盛線と比べて確かめられる</translation>
    </message>
    <message>
        <source>Ctrl+click on a sample</source>
        <translation>Ctrl+サンプルをクリック</translation>
    </message>
    <message>
        <source>select the sample of the current series, or take it out of the selection; selected samples are ringed in orange</source>
        <translation>現在の系列のサンプルを選択、または選択から外す。選択したサンプルはオレンジの輪で示される</translation>
    </message>
    <message>
        <source>Ctrl+drag away from the points</source>
        <translation>Ctrl+点のない所からドラッグ</translation>
    </message>
    <message>
        <source>select the samples of the current series inside the rectangle; a Ctrl+click away from every point clears the selection</source>
        <translation>矩形内の現在の系列のサンプルを選択する。点のない所での Ctrl+クリックで選択を解除する</translation>
    </message>
    <message>
        <source>Delete, BackSpace</source>
        <translation>Delete、BackSpace</translation>
    </message>
    <message>
        <source>delete the selected samples: the later ones move up, and Ctrl+Z brings them back</source>
        <translation>選択したサンプルを削除する。後のサンプルが繰り上がり、Ctrl+Z で元に戻る</translation>
    </message>
    <message>
        <source>Δ%1 ±%2 % per pixel</source>
        <translation>1 ピクセルあたり Δ%1 ±%2 %</translation>
    </message>
    <message>
        <source>X axis: press on the point of the first value (1 of 2)</source>
        <translation>X軸: 最初の値の点を押してください (1/2)</translation>
    </message>
    <message>
        <source>X axis: press on the point of the second value (2 of 2)</source>
        <translation>X軸: 二つ目の値の点を押してください (2/2)</translation>
    </message>
    <message>
        <source>Y axis: press on the point of the first value (1 of 2)</source>
        <translation>Y軸: 最初の値の点を押してください (1/2)</translation>
    </message>
    <message>
        <source>Y axis: press on the point of the second value (2 of 2)</source>
        <translation>Y軸: 二つ目の値の点を押してください (2/2)</translation>
    </message>
    <message>
        <source>The X values grow to the left: the first press was right of the second. If the figure&apos;s axis does not run that way, press X-axis and set it again.</source>
        <translation>X の値は左へ向かって大きくなります: 最初に押した点が二つ目より右にあります。図の軸がそう向いていなければ、X-axis を押して設定し直してください。</translation>
    </message>
    <message>
        <source>The Y values grow downwards: the first press was above the second. If the figure&apos;s axis does not run that way, press Y-axis and set it again.</source>
        <translation>Y の値は下へ向かって大きくなります: 最初に押した点が二つ目より上にあります。図の軸がそう向いていなければ、Y-axis を押して設定し直してください。</translation>
    </message>
    <message>
        <source>%1: 1 point</source>
        <translation>%1: 1 点</translation>
    </message>
    <message>
        <source>%1: %2 points</source>
        <translation>%1: %2 点</translation>
    </message>
    <message>
        <source>The X and Y axes still have their start values 0 and 1: type the figure&apos;s values into their boxes.</source>
        <translation>X軸と Y軸の値はまだ初期値の 0 と 1 のままです: 図の値をそれぞれの欄に入力してください。</translation>
    </message>
    <message>
        <source>The X axis still has its start values 0 and 1: type the figure&apos;s values into its boxes.</source>
        <translation>X軸の値はまだ初期値の 0 と 1 のままです: 図の値を欄に入力してください。</translation>
    </message>
    <message>
        <source>The Y axis still has its start values 0 and 1: type the figure&apos;s values into its boxes.</source>
        <translation>Y軸の値はまだ初期値の 0 と 1 のままです: 図の値を欄に入力してください。</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>show the instructions shown at start again, over the picture area, until the next click or key; the picture and its points stay as they are (also the Keys window&apos;s &quot;Show the instructions&quot; button)</source>
        <translation>起動時の説明を画像領域の上にもう一度表示する。次のクリックかキーで閉じ、画像と点はそのまま残る (「キー」ウィンドウの「説明を表示」ボタンでも同じ)</translation>
    </message>
    <message>
        <source>Show the instructions</source>
        <translation>説明を表示</translation>
    </message>
    <message>
        <source>Show instructions</source>
        <translation>説明を表示</translation>
    </message>
    <message>
        <source>The instructions are shown over the picture: how to load a graph, set the axes, sample the curves and save. A key or a click closes them.</source>
        <translation>画像の上に説明を表示しています: グラフの読み込み、軸の設定、曲線の採取、保存の方法です。キーかクリックで閉じます。</translation>
    </message>
    <message>
        <source>Δ%1 %2 per pixel</source>
        <translation>1 ピクセルあたり Δ%1 %2</translation>
    </message>
    <message numerus="yes">
        <source>%n points</source>
        <translation>
            <numerusform>%n 点</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n markers found</source>
        <translation>
            <numerusform>マーカー %n 個が見つかりました</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n left out: a series holds 500</source>
        <translation>
            <numerusform>%n 個を除外: 系列は 500 点まで</numerusform>
        </translation>
    </message>
    <message>
        <source>Limit to area</source>
        <translation>範囲を限定</translation>
    </message>
    <message>
        <source>Exclude area</source>
        <translation>範囲を除外</translation>
    </message>
    <message>
        <source>Clear areas</source>
        <translation>範囲を消去</translation>
    </message>
</context>
</TS>
