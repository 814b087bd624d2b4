#!/usr/bin/env python3
"""Writes the help texts of the definitions viewer and the calculation memos.

    python3 data/tools/make_help_texts.py

The build does not run this script; it copies the files it wrote.  Every file
is written in code page 932 (Windows-31J) with CR LF line ends.

  btext/Velkora.Dfn     the explanations the screens open (layout 2): the food
                        balance guide and its five dish groups, the picture of
                        the spinning top, the minerals and vitamins, making a
                        food composition plan.  Other top-level chapters of an
                        existing file (the body windows' texts) are kept: the
                        chapters named here are replaced and put at the end.
  btext/VelkoraHlp.Dfn  how to use the viewer (layout 1).
  btext/Dum.dfn         the greeting of the main menu (layout 5).
  bdata/算定法, bdata/算定ﾒﾓ  the memos of the calculation screen.

Sources:
  [DRI]  厚生労働省「日本人の食事摂取基準（2010年版）」.
  [SHG]  厚生労働省・農林水産省「食事バランスガイド」(2005).
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, ".."))
ENVIRON = ["<Environ>", "TreeFont=ＭＳ Ｐゴシック", "TreeSize=10", "RichFont=ＭＳ Ｐゴシック",
           "ZoomSize=10", "</Environ>"]

# ----------------------------------------------------------------- rich text

def esc(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif 0x20 <= ord(ch) < 0x7F:
            out.append(ch)
        else:
            out.extend("\\'%02x" % b for b in ch.encode("cp932"))
    return "".join(out)


def runs(text):
    """'**' marks bold words."""
    parts = text.split("**")
    return "".join(("{\\b %s}" % esc(p)) if i % 2 else esc(p) for i, p in enumerate(parts) if p)


def rtf(paragraphs):
    """(style, text): h heading, b body, i item, n note."""
    head = ("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 "
            + esc("ＭＳ Ｐゴシック") + ";}}{\\colortbl ;\\red0\\green48\\blue128;"
            "\\red176\\green24\\blue24;\\red90\\green90\\blue90;}\\viewkind4\\uc1\\f0")
    body = []
    for style, text in paragraphs:
        if style == "h":
            body.append("\\pard\\sb120\\sa60{\\b\\cf1\\fs26 %s}\\par" % runs(text))
        elif style == "i":
            body.append("\\pard\\li300\\fi-200\\sa40\\fs21 %s\\par" % runs("・" + text))
        elif style == "n":
            body.append("\\pard\\sa60{\\cf3\\fs18 %s}\\par" % runs(text))
        elif style == "w":
            body.append("\\pard\\sa60{\\cf2\\fs21 %s}\\par" % runs(text))
        else:
            body.append("\\pard\\sa60\\fs21 %s\\par" % runs(text))
    text = head + " " + "".join(body) + "}"
    # lines of at most about 100 bytes, cut before an escape
    lines, line = [], ""
    for piece in text.replace("\\'", "\x00\\'").split("\x00"):
        if len(line) + len(piece) > 100 and line:
            lines.append(line)
            line = ""
        line += piece
    lines.append(line)
    return lines


def chapter(title, paragraphs, children=()):
    lines = ["<chapter>" + title, "<content>"] + rtf(paragraphs) + ["</content>"]
    if children:
        lines.append("<group>")
        for child in children:
            lines += chapter(*child)
        lines.append("</group>")
    return lines

# ----------------------------------------------------------------- texts

SHG_NOTE = ("n", "出典: 厚生労働省・農林水産省「食事バランスガイド」(2005年)。")
DRI_NOTE = ("n", "出典: 厚生労働省「日本人の食事摂取基準（2010年版）」。")

BALANCE = ("食事バランスを考えた食事（食事バランスガイド）", [
    ("h", "食事バランスガイドとは"),
    ("b", "1日に「何を」「どれだけ」食べたらよいかを、料理の組み合わせとおおよその量で示したものです。"
          "料理を**主食・副菜・主菜・牛乳・乳製品・果物**の5つに分け、量は「つ（SV）」で数えます。"),
    ("h", "1日の目安（つ）"),
    ("i", "1800±200kcal（活動量の低い女性、高齢者など）: 主食4～5、副菜5～6、主菜3～4、牛乳・乳製品2、果物2"),
    ("i", "2200±200kcal（活動量ふつう以上の女性、活動量の低い男性など）: 主食5～7、副菜5～6、主菜3～5、牛乳・乳製品2、果物2"),
    ("i", "2600±200kcal（活動量ふつう以上の男性など）: 主食6～8、副菜6～7、主菜4～6、牛乳・乳製品2～3、果物2～3"),
    ("b", "このプログラムでは、算定したエネルギーから各区分の「つ」を求め、食事バランス画面と食事調査シートに示します。"),
    ("h", "使い方のこつ"),
    ("i", "まず主食と副菜をそろえ、主菜はとりすぎないようにします。"),
    ("i", "菓子・嗜好飲料は1日200kcal程度を目安に、楽しく適度に。"),
    ("i", "水・お茶を十分にとり、体を動かすこと（コマを回すこと）も大切です。"),
    SHG_NOTE,
], [
    ("主食（ごはん・パン・めん）", [
        ("h", "主食"),
        ("b", "ごはん・パン・めん・パスタなどを主材料とする料理で、**炭水化物**の主な供給源です。"),
        ("b", "1つ（SV）は主材料に由来する炭水化物 約40g です。"),
        ("h", "1つの目安"),
        ("i", "ごはん小盛り1杯（100g）= 1つ、中盛り1杯（150g）= 1.5つ"),
        ("i", "おにぎり1個 = 1つ、食パン1枚（4～6枚切り）= 1つ"),
        ("i", "うどん1杯、もりそば1杯、スパゲッティ1皿 = 2つ"),
        ("w", "毎食とることで、エネルギー不足や間食のとりすぎを防ぎます。"),
        SHG_NOTE,
    ]),
    ("副菜（野菜・いも・きのこ・海藻）", [
        ("h", "副菜"),
        ("b", "野菜・いも・豆類（大豆を除く）・きのこ・海藻を主材料とする料理で、"
              "**ビタミン・ミネラル・食物繊維**の供給源です。"),
        ("b", "1つ（SV）は主材料の重量 約70g です。"),
        ("h", "1つの目安"),
        ("i", "野菜サラダ、ほうれん草のお浸し、具だくさんの味噌汁、ひじきの煮物 = 1つ"),
        ("i", "野菜の煮物、野菜炒め、いもの煮っころがし = 2つ"),
        ("w", "野菜は1日350g以上（うち緑黄色野菜120g以上）を目標にします。"),
        SHG_NOTE,
    ]),
    ("主菜（肉・魚・卵・大豆料理）", [
        ("h", "主菜"),
        ("b", "肉・魚・卵・大豆および大豆製品を主材料とする料理で、**たんぱく質**の主な供給源です。"),
        ("b", "1つ（SV）は主材料に由来するたんぱく質 約6g です。"),
        ("h", "1つの目安"),
        ("i", "冷奴、納豆1パック、目玉焼き（卵1個）= 1つ"),
        ("i", "焼き魚、魚の刺身 = 2つ"),
        ("i", "ハンバーグ、豚肉のしょうが焼き、鶏の唐揚げ = 3つ"),
        ("w", "脂質とエネルギーのとりすぎにならないよう、多くなりすぎないことが大切です。"),
        SHG_NOTE,
    ]),
    ("乳製品（牛乳・乳製品）", [
        ("h", "牛乳・乳製品"),
        ("b", "牛乳・ヨーグルト・チーズなどで、**カルシウム**の主な供給源です。"),
        ("b", "1つ（SV）は主材料に由来するカルシウム 約100mg です。"),
        ("h", "1つの目安"),
        ("i", "牛乳コップ半分、ヨーグルト1パック、スライスチーズ1枚 = 1つ"),
        ("i", "牛乳びん1本（200ml）= 2つ"),
        SHG_NOTE,
    ]),
    ("果物", [
        ("h", "果物"),
        ("b", "果実および果実ジュースで、**ビタミンC・カリウム**の供給源です。"),
        ("b", "1つ（SV）は主材料の重量 約100g です。"),
        ("h", "1つの目安"),
        ("i", "みかん1個、りんご半分、かき1個、なし半分、ぶどう半房、もも1個 = 1つ"),
        ("w", "果物ジュースは果汁100%のものを選び、とりすぎないようにします。"),
        SHG_NOTE,
    ]),
    ("イラスト（コマの見方）", [
        ("h", "コマのイラストの見方"),
        ("b", "食事バランスガイドはコマの形で表されます。上の段ほど多くとる料理です。"),
        ("i", "上から主食、副菜、主菜、牛乳・乳製品と果物の順に並びます。"),
        ("i", "コマの軸は水・お茶、コマを回すのは運動、ひもは菓子・嗜好飲料です。"),
        ("i", "どれかが足りないとコマは傾き、倒れてしまいます。"),
        ("b", "食事調査シートの目標欄の箱の数は、各区分の「つ」の目標です。食べた分の箱を塗りつぶして確かめます。"),
        SHG_NOTE,
    ]),
])

MINERAL_INTAKE = ("ミネラルの摂取について", [
    ("h", "ミネラルの摂取について"),
    ("b", "食事摂取基準（2010年版）では13種類のミネラルについて基準が示されています。"),
    ("i", "多量ミネラル: ナトリウム、カリウム、カルシウム、マグネシウム、リン"),
    ("i", "微量ミネラル: 鉄、亜鉛、銅、マンガン、ヨウ素、セレン、クロム、モリブデン"),
    ("h", "とり方の要点"),
    ("i", "**食塩（ナトリウム）**: 目標量は成人男性 9.0g未満、成人女性 7.5g未満/日です。"),
    ("i", "**カルシウム**: 不足しがちです。牛乳・乳製品、小魚、大豆製品、青菜でとります。上限量は 2,300mg/日です。"),
    ("i", "**鉄**: 月経のある女性は推奨量が高く（10.5～11.0mg/日）、不足しやすい栄養素です。"),
    ("i", "**カリウム**: 野菜・果物・いもに多く、食塩のとりすぎによる血圧上昇を抑えます。"),
    ("b", "サプリメントでとる場合は、耐容上限量を超えないよう注意します。"),
    DRI_NOTE,
])

MINERAL_DISORDERS = ("ミネラルの欠乏症・過剰症", [
    ("h", "主なミネラルの欠乏症と過剰症"),
    ("i", "**ナトリウム**: 過剰 … 高血圧、胃がんのリスク"),
    ("i", "**カリウム**: 欠乏 … 脱力感、不整脈／過剰 … 腎機能が低下した人の高カリウム血症"),
    ("i", "**カルシウム**: 欠乏 … 骨量の減少、骨粗しょう症／過剰 … 高カルシウム血症、泌尿器系結石、ミルクアルカリ症候群"),
    ("i", "**マグネシウム**: 欠乏 … 骨粗しょう症、心疾患のリスク／過剰（サプリメント）… 下痢"),
    ("i", "**リン**: 過剰 … 副甲状腺機能の亢進、カルシウムの吸収阻害"),
    ("i", "**鉄**: 欠乏 … 鉄欠乏性貧血、疲れやすさ／過剰 … 鉄沈着症"),
    ("i", "**亜鉛**: 欠乏 … 味覚障害、皮膚炎、成長障害／過剰 … 銅の吸収阻害"),
    ("i", "**銅**: 欠乏 … 貧血、白血球減少"),
    ("i", "**ヨウ素**: 欠乏・過剰とも … 甲状腺腫、甲状腺機能の低下"),
    ("i", "**セレン**: 欠乏 … 心筋障害（克山病）／過剰 … 脱毛、爪の変形"),
    ("w", "過剰症の多くはサプリメントや強化食品のとりすぎで起こります。"),
    DRI_NOTE,
])

VITAMIN_DISORDERS = ("ビタミンの欠乏症・過剰症", [
    ("h", "脂溶性ビタミン"),
    ("i", "**ビタミンA**: 欠乏 … 夜盲症／過剰 … 頭痛、肝障害。妊娠初期のとりすぎは胎児の奇形のおそれ"),
    ("i", "**ビタミンD**: 欠乏 … くる病、骨軟化症／過剰 … 高カルシウム血症"),
    ("i", "**ビタミンE**: 欠乏（まれ）… 溶血性貧血／過剰 … 出血傾向"),
    ("i", "**ビタミンK**: 欠乏 … 血液凝固の遅れ、新生児メレナ。ワルファリンを服用中の人は納豆・青汁に注意"),
    ("h", "水溶性ビタミン"),
    ("i", "**ビタミンB1**: 欠乏 … 脚気、ウェルニッケ脳症"),
    ("i", "**ビタミンB2**: 欠乏 … 口角炎、口内炎、皮膚炎"),
    ("i", "**ナイアシン**: 欠乏 … ペラグラ／過剰（サプリメント）… 消化器・肝臓の障害"),
    ("i", "**ビタミンB6**: 欠乏 … 皮膚炎、貧血／過剰 … 感覚性ニューロパチー"),
    ("i", "**ビタミンB12・葉酸**: 欠乏 … 巨赤芽球性貧血。葉酸の不足は胎児の神経管閉鎖障害のリスク"),
    ("i", "**ビタミンC**: 欠乏 … 壊血病"),
    ("w", "妊娠を計画している女性は、食事に加えて葉酸 400μg/日を付加的にとることが望まれます。"),
    DRI_NOTE,
])

KONDATE = ("食品構成表作成", [
    ("h", "食品構成表の作り方"),
    ("b", "食品構成表は、目標のエネルギーとたんぱく質を満たすように、食品群ごとの1日の重量を決めたものです。"
          "献立を立てるときの目安になります。"),
    ("h", "手順"),
    ("i", "穀類の量を、穀類エネルギー比（目標エネルギーの50～60%程度）から決めます。"),
    ("i", "たんぱく質の目標から、動物性たんぱく質比（40～50%程度）を目安に魚介・肉・卵・乳類の量を決めます。"),
    ("i", "野菜は350g以上（緑黄色野菜120g以上）、いも・果物・海藻・きのこをそろえます。"),
    ("i", "残りのエネルギーを油脂と砂糖で調整し、脂肪エネルギー比が20～25%程度になるようにします。"),
    ("h", "この画面での確かめ方"),
    ("b", "表の重量を変えると、荷重平均成分表から栄養量が計算し直され、目標に対する充足率がグラフに表示されます。"
          "よければ「登録して戻る」で算定結果に戻します。"),
    DRI_NOTE,
])

HELP_TOPICS = [
    ("ヘルプ定義ビュ－アの使い方", [
        ("h", "ヘルプ定義ビュ－アの使い方"),
        ("b", "左のツリーで項目を選ぶと、右に説明が表示されます。"),
    ], [
        ("項目を選ぶ", [
            ("b", "ツリーの項目をクリックするか、矢印キーで選びます。右矢印キーで下の階層を開き、開いていなければ説明へ移ります。"),
            ("b", "上の数字のボタン（0～2、全）で、表示する階層を切り替えます。"),
        ]),
        ("文字の大きさと背景色", [
            ("b", "「拡大」の数字で文字の大きさを変えます（10 が 100%）。「背景色」で説明の背景の色を選びます。"),
            ("b", "大きさと背景色は画面の種類ごとに記憶され、次に開いたときに戻ります。"),
        ]),
        ("検索", [
            ("b", "検索する文字を入れて「検索」を押すと、表示中の説明の中を探し、見つからなければ続く項目を順に探します。"),
        ]),
        ("説明の編集", [
            ("b", "説明の文章はその場で書き直せます。書き直した内容はビュ－アを閉じるまで保たれ、ファイルには書き込まれません。"),
            ("b", "「操作」にチェックを入れると、項目の追加・移動・削除のボタンが表示されます。"),
        ]),
    ]),
]

GREETING = ("ご挨拶", [
    ("h", "食事摂取基準量算定プログラムへようこそ"),
    ("b", "このプログラムは、「日本人の食事摂取基準（2010年版）」にもとづいて、"
          "個人または集団の1日に必要なエネルギーと栄養素の目標量を算定します。"),
    ("h", "できること"),
    ("i", "**個人**: 性別・年齢・身体活動レベル・身長・体重から、推定エネルギー必要量と34の栄養素の基準値を求めます。"),
    ("i", "**グループ**: 施設や学級の人員構成から、人数で重みをつけた平均の目標量を求めます。"),
    ("i", "目標量から食品構成（食品群別の重量）と食事バランスガイドの「つ（SV）」を導きます。"),
    ("i", "算定票と食事調査シートを印刷します。"),
    ("h", "はじめに"),
    ("b", "メニューの「個　人」または「グル－プ」から始めます。基準値の表や食品構成表は「マスタ－」から確かめ、"
          "施設に合わせて編集できます。"),
    ("w", "算定結果は目安です。対象者の状態に合わせ、管理栄養士・栄養士が判断して活用してください。"),
])

OWNED = [BALANCE[0], MINERAL_INTAKE[0], MINERAL_DISORDERS[0], VITAMIN_DISORDERS[0], KONDATE[0]]

SANTEI_HOU = [
    "【算定法】",
    "",
    "■ 推定エネルギー必要量 (kcal/日)",
    "  = 基礎代謝基準値 (kcal/kg/日) × 体重 (kg) × 身体活動レベル",
    "  体重は、全国平均体位・現在の体重・目標体重・標準体重のいずれかを選びます。",
    "  標準体重 = 身長(m) × 身長(m) × 22",
    "",
    "■ 身体活動レベル (18～69歳)",
    "  低い (I) 1.50 / ふつう (II) 1.75 / 高い (III) 2.00",
    "",
    "■ 妊婦・授乳婦の付加量 (エネルギー)",
    "  妊娠初期 +50kcal / 中期 +250kcal / 末期 +450kcal / 授乳婦 +350kcal",
    "",
    "■ 栄養素",
    "  推定平均必要量・推奨量・目安量・耐容上限量・目標量の5種類の基準値を、",
    "  年齢区分・性別の表から求めます。妊婦・授乳婦は付加量を加えます。",
    "  たんぱく質・脂質・炭水化物は、表の値または補正値 (エネルギー比) から求めます。",
    "",
    "出典: 厚生労働省「日本人の食事摂取基準（2010年版）」",
]

SANTEI_MEMO = [
    "【算定メモ】",
    "",
    "対象者・集団:",
    "算定の目的:",
    "体重の基準 (現在・目標・標準・全国平均):",
    "身体活動レベルの根拠:",
    "たんぱく質・脂質・炭水化物の設定:",
    "特記事項 (疾病・服薬・食習慣など):",
    "次回の見直し日:",
]

# ----------------------------------------------------------------- files

def write(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp932"))


def top_blocks(lines):
    """The environment block and the top-level chapters (with their groups)."""
    start = 0
    if lines and lines[0] == "<Environ>":
        for i, line in enumerate(lines):
            if i and "</Environ>" in line:
                start = i + 1
                break
    head, blocks, depth = lines[:start], [], 0
    for line in lines[start:]:
        if line.startswith("<chapter>") and depth == 0:
            blocks.append([line])
            continue
        if line == "<group>":
            depth += 1
        elif line == "</group>":
            depth = max(0, depth - 1)
        if blocks:
            blocks[-1].append(line)
    return head, blocks


def velkora():
    path = os.path.join(DATA, "btext", "Velkora.Dfn")
    old = []
    if os.path.exists(path):
        with open(path, "rb") as f:
            old = f.read().decode("cp932").splitlines()
    head, blocks = top_blocks(old)
    kept = [b for b in blocks if b[0][len("<chapter>"):] not in OWNED]
    lines = (head or ENVIRON) + [l for b in kept for l in b]
    for topic in (BALANCE, MINERAL_INTAKE, MINERAL_DISORDERS, VITAMIN_DISORDERS, KONDATE):
        lines += chapter(*topic)
    write(path, lines)


def main():
    velkora()
    hlp = list(ENVIRON)
    for topic in HELP_TOPICS:
        hlp += chapter(*topic)
    write(os.path.join(DATA, "btext", "VelkoraHlp.Dfn"), hlp)
    write(os.path.join(DATA, "btext", "Dum.dfn"), chapter(*GREETING))
    write(os.path.join(DATA, "bdata", "算定法"), SANTEI_HOU)
    write(os.path.join(DATA, "bdata", "算定ﾒﾓ"), SANTEI_MEMO)


if __name__ == "__main__":
    main()
