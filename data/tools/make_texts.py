#!/usr/bin/env python3
"""Generates the explanation texts of the body windows in data/btext/.

    python3 data/tools/make_texts.py

The build does not run this script; it copies the generated files.  Every
file is written in code page 932 (Windows-31J) with CR LF line ends.

  Velkora.Dfn      explanations of the target weight dialog: 体重 with
                   Gtaijyu_0..3 (the current weight by BMI class), Mtaijyu_0..3
                   (how to set a target in that class) and 標準体重; BMI判定,
                   肥満, 妊娠・授乳.
  VelkoraMes.Dfn   texts of the reference window: 体重測定, ＢＭＩ, 腹囲測定,
                   メタボリック, and the dish examples 1600a .. 2800a.
  料理単位.txt      the five serving tables of the reference window (主食,
                   副菜, 主菜, 乳製品, 果物): a title line, six rows a table and
                   one line between tables.

Every topic is rich text (RTF with code page 932 escapes, as a rich edit
control writes it).  A paragraph is (style, text); "**" marks bold words.

Sources:
  [BMI]  日本肥満学会「肥満症診断基準2011」: BMI classes (18.5, 25, 30, 35,
         40), BMI 22 as the weight with the least illness, waist 85/90 cm.
  [MET]  メタボリックシンドローム診断基準検討委員会 (2005): the waist and the
         three risk factors with their limits.
  [DRI]  厚生労働省「日本人の食事摂取基準（2010年版）」: activity levels,
         energy additions in pregnancy (+50, +250, +450) and lactation (+350).
  [NSS]  厚生労働省「妊産婦のための食生活指針」(2006): weight gain in pregnancy
         by the BMI before pregnancy.
  [SHG]  厚生労働省・農林水産省「食事バランスガイド」(2005): servings by energy
         and the counting of dishes.
  [TKK]  厚生労働省 特定健康診査の腹囲の測り方.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BTEXT = os.path.normpath(os.path.join(HERE, "..", "btext"))

# ---------------------------------------------------------------------------
# Rich text
# ---------------------------------------------------------------------------

FONT = "ＭＳ Ｐゴシック"
# colour 1 headings (dark blue), 2 notes (brown), 3 emphasis (dark red)
COLOURS = r"{\colortbl ;\red0\green48\blue128;\red110\green80\blue40;\red176\green24\blue24;}"
STYLES = {
    "h": r"\pard\sb120\sa60\b\cf1\fs26 ",   # heading
    "p": r"\pard\sa60\fs21 ",               # body
    "b": r"\pard\li300\fi-200\sa40\fs21 ",  # bullet line (the text carries "・")
    "n": r"\pard\sa60\cf2\fs19 ",           # note
}
RESET = r"\plain\fs21 "


def rtf_escape(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            out.extend("\\'%02x" % b for b in ch.encode("cp932"))
    return "".join(out)


def rtf_inline(text):
    """Text with **bold** parts (shown in dark red)."""
    parts = text.split("**")
    out = []
    for i, part in enumerate(parts):
        if i % 2:
            out.append(r"{\b\cf3 " + rtf_escape(part) + "}")
        else:
            out.append(rtf_escape(part))
    return "".join(out)


def rtf(paragraphs):
    body = [r"{\rtf1\ansi\ansicpg932\deff0{\fonttbl{\f0\fnil\fcharset128 "
            + rtf_escape(FONT) + ";}}", COLOURS, r"\viewkind4\uc1\f0"]
    for style, text in paragraphs:
        body.append(STYLES[style] + rtf_inline(text) + r"\par" + RESET)
    body.append("}")
    return split_lines("".join(body))


def split_lines(text, width=120):
    """Cuts the RTF into lines of about `width` bytes, only before a code page
    escape, so no control word and no blank is split from what it belongs to."""
    lines, start, pos = [], 0, 0
    while True:
        nxt = text.find("\\'", pos + 1)
        if nxt < 0:
            lines.append(text[start:])
            return lines
        if nxt - start >= width:
            lines.append(text[start:nxt])
            start = nxt
        pos = nxt


def write(name, lines):
    path = os.path.join(BTEXT, name)
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp932"))
    print("wrote", path)


def titles_in_order(topics):
    for title, _, children in topics:
        yield title
        yield from titles_in_order(children)


def check_lookups(topics, wanted):
    """The program takes the first topic, in tree order, whose title contains
    the title it asks for: each asked title must find its own topic."""
    titles = list(titles_in_order(topics))
    for title in titles:
        assert len(title.encode("cp932")) <= 50, title
    for asked in wanted:
        found = next((t for t in titles if asked in t), None)
        assert found is not None and found.startswith(asked), (asked, found)


def dfn(topics):
    """Topics as (title, paragraphs, children)."""
    lines = ["<Environ>", "TreeFont=ＭＳ Ｐゴシック", "TreeSize=10", "RichFont=ＭＳ Ｐゴシック",
             "ZoomSize=10", "</Environ>"]

    def add(items):
        for i, (title, paragraphs, children) in enumerate(items):
            lines.append("<chapter>" + title)
            lines.append("<content>")
            lines.extend(rtf(paragraphs))
            lines.append("</content>")
            if children:
                lines.append("<group>")
                add(children)
                lines.append("</group>")

    add(topics)
    return lines


# ---------------------------------------------------------------------------
# Velkora.Dfn: the target weight dialog
# ---------------------------------------------------------------------------

GTAIJYU = [
    ("Gtaijyu_0 今の体重（BMI 18.5未満）", [
        ("h", "今の体重は、身長に対して少なめです"),
        ("p", "BMIが18.5未満で、「低体重（やせ）」にあたります。"),
        ("p", "やせすぎは、体力や抵抗力の低下、貧血、骨がもろくなる骨粗しょう症、"
              "女性では月経の乱れなどにつながることがあります。"),
        ("b", "・無理なダイエットは控えましょう。"),
        ("b", "・主食・主菜・副菜のそろった食事を、1日3回きちんととりましょう。"),
        ("b", "・一度に食べられないときは、乳製品や果物を間食にとるのもよい方法です。"),
        ("n", "理由のわからない体重の減少が続くときは、病気が隠れていることもあります。医師に相談しましょう。"),
    ]),
    ("Gtaijyu_1 今の体重（BMI 18.5～25）", [
        ("h", "今の体重は、身長に対して標準的な範囲です"),
        ("p", "BMIが18.5以上25未満で、「普通体重」にあたります。**今の体重を保つこと**が目標です。"),
        ("b", "・食べる量と、体を動かす量のバランスを続けましょう。"),
        ("b", "・週に1～2回、同じ条件で体重を測って記録しましょう。"),
        ("n", "1か月に1～2kg以上増えたり減ったりしたときは、食事や生活を見直すきっかけにしましょう。"),
    ]),
    ("Gtaijyu_2 今の体重（BMI 25～29.9）", [
        ("h", "身長に対して、体重が多めです"),
        ("p", "BMIが25以上で、日本肥満学会の基準では「肥満」にあたります。"),
        ("p", "肥満は、高血圧・糖尿病・脂質異常症などの生活習慣病や、ひざや腰の痛みの原因になります。"
              "特におなかまわりに脂肪がつく内臓脂肪型の肥満に注意が必要です。"),
        ("p", "今の体重の**3～5％を減らす**だけでも、血圧や血糖、中性脂肪の値がよくなることが知られています。"),
    ]),
    ("Gtaijyu_3 今の体重（BMI 29.9以上）", [
        ("h", "体重がかなり多い状態です"),
        ("p", "BMIが30前後以上で、生活習慣病になる危険がさらに高くなります。"),
        ("p", "医師や管理栄養士と相談しながら、無理のない計画で減量に取り組みましょう。"),
        ("b", "・ゆっくりよく噛んで食べましょう。"),
        ("b", "・夜遅い時間の食事や、寝る前の間食を控えましょう。"),
        ("b", "・甘い飲み物や菓子、お酒の量を見直しましょう。"),
        ("b", "・毎日、少しでも体を動かす時間をつくりましょう。"),
    ]),
]

MTAIJYU = [
    ("Mtaijyu_0 目標体重の決め方（BMI 18.5未満）", [
        ("h", "目標体重の決め方"),
        ("p", "まずは**今より1～2kg多い体重**を目標にしましょう。"
              "標準体重（BMI 22）まで一度に増やす必要はありません。"),
        ("p", "食事の回数を減らさず、主食と主菜をしっかりとることから始めましょう。"),
    ]),
    ("Mtaijyu_1 目標体重の決め方（BMI 18.5～25）", [
        ("h", "目標体重の決め方"),
        ("p", "**今の体重**をそのまま目標にしましょう。標準体重に近ければ理想的です。"),
        ("p", "20代前半のころの体重も、無理のない目標の目安になります。"),
    ]),
    ("Mtaijyu_2 目標体重の決め方（BMI 25～29.9）", [
        ("h", "目標体重の決め方"),
        ("p", "まずは**今より2kg少ない体重**を目標にしましょう。達成できたら、次の2kgを目指します。"),
        ("p", "減量は**1か月に1～2kgまで**が目安です。それより急な減量は、脂肪だけでなく筋肉も減らし、"
              "リバウンドの原因になります。"),
        ("n", "体脂肪1kgはおよそ7,000kcalにあたります。1か月で1kg減らすには、1日あたり約230kcalを、"
              "食事を減らすか体を動かすかして減らす計算です。"),
    ]),
    ("Mtaijyu_3 目標体重の決め方（BMI 29.9以上）", [
        ("h", "目標体重の決め方"),
        ("p", "まずは**今より2kg少ない体重**、次に**今の体重の5％減**を目標にしましょう。"
              "標準体重は、その先の長い目で見た目安です。"),
        ("p", "減量は**1か月に1～2kgまで**が目安です。急な減量はリバウンドを招き、体にも負担がかかります。"),
        ("n", "治療中の病気がある方は、目標体重を主治医と相談して決めましょう。"),
    ]),
]

HYOUJUN = ("標準体重", [
    ("h", "標準体重"),
    ("p", "標準体重（kg）＝ 身長（m）× 身長（m）× 22"),
    ("p", "BMIが22になる体重で、統計的にもっとも病気になりにくい体格とされています。"),
    ("n", "例：身長160cmの人は 1.6 × 1.6 × 22 ＝ 56.3kg です。"),
    ("h", "思い出して下さい。貴方の20代前半の頃の体重を"),
    ("p", "多くの人にとって、20代前半の体重は無理なく保てる体重の目安になります。"
          "標準体重はあくまで目安で、筋肉の多い人や高齢の方では少し多めでもかまいません。"),
])

VELKORA = [
    ("体重", [
        ("h", "体重について"),
        ("p", "体重は、食べた量と体を動かした量のバランスを映す、いちばん身近な健康の目安です。"),
        ("p", "今の体重が身長に対してどのくらいかをBMIで確かめ、無理のない目標体重を決めましょう。"),
    ], [(t, p, []) for t, p in GTAIJYU + MTAIJYU + [HYOUJUN]]),
    ("BMI判定", [
        ("h", "BMI（体格指数）"),
        ("p", "BMI ＝ 体重（kg）÷ 身長（m）÷ 身長（m）"),
        ("p", "日本肥満学会の判定基準"),
        ("b", "・18.5未満　　　　　低体重（やせ）"),
        ("b", "・18.5以上25未満　　普通体重"),
        ("b", "・25以上30未満　　　肥満（1度）"),
        ("b", "・30以上35未満　　　肥満（2度）"),
        ("b", "・35以上40未満　　　肥満（3度）"),
        ("b", "・40以上　　　　　　肥満（4度）"),
        ("p", "このプログラムでは、18.5未満を「痩せすぎ」、18.5以上25未満を「健康的」、"
              "25以上29.9未満を「肥満体型」、29.9以上を「高肥満体型」と表示します。"),
        ("n", "子どもの体格は、BMIではなく成長曲線や肥満度で判定します。"),
    ], []),
    ("肥満", [
        ("h", "肥満とは"),
        ("p", "肥満とは、体に脂肪が多くたまりすぎた状態です。BMIが25以上で肥満と判定されます。"),
        ("p", "おなかの内側（内臓のまわり）に脂肪がたまる**内臓脂肪型肥満**は、"
              "高血圧・糖尿病・脂質異常症が重なりやすく、動脈硬化を進めます。"
              "腹囲が男性85cm以上、女性90cm以上のときは、内臓脂肪が多いと考えられます。"),
        ("h", "肥満を防ぐ食べ方"),
        ("b", "・1日3食、なるべく決まった時間に食べましょう。"),
        ("b", "・主食・主菜・副菜をそろえ、野菜やきのこ、海藻をたっぷりとりましょう。"),
        ("b", "・揚げ物や脂身の多い肉、甘い菓子や飲み物は控えめにしましょう。"),
        ("b", "・ゆっくりよく噛み、腹八分目を心がけましょう。"),
    ], []),
    ("妊娠・授乳", [
        ("h", "妊娠中の体重の増え方の目安"),
        ("p", "妊娠する前のBMIによって、妊娠全期間を通した体重増加の目安が違います。"),
        ("b", "・BMI 18.5未満（低体重）　　　　9～12kg"),
        ("b", "・BMI 18.5以上25.0未満（普通）　7～12kg"),
        ("b", "・BMI 25.0以上（肥満）　　　　　個別に対応（おおよそ5kgが目安）"),
        ("n", "厚生労働省「妊産婦のための食生活指針」（2006年）による目安です。"),
        ("h", "エネルギーの付加量"),
        ("p", "ふだんの必要量に、妊娠初期は50kcal、中期は250kcal、後期は450kcal、"
              "授乳期は350kcalを加えます（日本人の食事摂取基準2010年版）。"),
        ("p", "赤ちゃんの発育のためにも、量だけでなく、主食・主菜・副菜・牛乳・乳製品・果物を"
              "バランスよくとることが大切です。無理な減量はしないようにしましょう。"),
    ], []),
]

# ---------------------------------------------------------------------------
# VelkoraMes.Dfn: the reference window
# ---------------------------------------------------------------------------

SERVINGS = {
    1600: ("4～5", "5～6", "3～4", "2", "2"),
    1800: ("4～5", "5～6", "3～4", "2", "2"),
    2000: ("5～7", "5～6", "3～5", "2", "2"),
    2200: ("5～7", "5～6", "3～5", "2", "2"),
    2400: ("6～8", "6～7", "4～6", "2～3", "2～3"),
    2600: ("6～8", "6～7", "4～6", "2～3", "2～3"),
    2800: ("6～8", "6～7", "4～6", "2～3", "2～3"),
}

# Dishes and their servings: (name, group, servings). Groups: 0 主食, 1 副菜,
# 2 主菜, 3 牛乳・乳製品, 4 果物.
DISHES = {
    "ごはん小盛り1杯": (0, 1), "ごはん中盛り1杯": (0, 1.5), "ごはん大盛り1杯": (0, 2),
    "おにぎり1個": (0, 1), "食パン1枚": (0, 1), "食パン2枚": (0, 2), "うどん1杯": (0, 2),
    "スパゲッティ1皿": (0, 2),
    "野菜サラダ": (1, 1), "ほうれん草のお浸し": (1, 1), "具だくさんみそ汁": (1, 1),
    "野菜の煮物": (1, 2), "野菜炒め": (1, 2),
    "冷奴": (2, 1), "納豆": (2, 1), "目玉焼き": (2, 1), "焼き魚": (2, 2), "ハンバーグ": (2, 3),
    "牛乳コップ半分": (3, 1), "牛乳1本": (3, 2), "ヨーグルト1パック": (3, 1),
    "みかん1個": (4, 1), "りんご半分": (4, 1), "バナナ1本": (4, 1),
}

MENUS = {
    1600: [("朝", ["ごはん小盛り1杯", "目玉焼き", "野菜サラダ", "ヨーグルト1パック"]),
           ("昼", ["うどん1杯", "ほうれん草のお浸し", "みかん1個"]),
           ("夕", ["ごはん小盛り1杯", "焼き魚", "野菜の煮物", "具だくさんみそ汁"]),
           ("間食", ["牛乳コップ半分", "りんご半分"])],
    1800: [("朝", ["食パン1枚", "目玉焼き", "野菜サラダ", "牛乳コップ半分"]),
           ("昼", ["うどん1杯", "ほうれん草のお浸し", "冷奴"]),
           ("夕", ["ごはん中盛り1杯", "焼き魚", "野菜の煮物", "具だくさんみそ汁"]),
           ("間食", ["ヨーグルト1パック", "みかん1個", "バナナ1本"])],
    2000: [("朝", ["ごはん中盛り1杯", "納豆", "野菜サラダ"]),
           ("昼", ["うどん1杯", "ほうれん草のお浸し", "りんご半分"]),
           ("夕", ["ごはん中盛り1杯", "ハンバーグ", "野菜の煮物", "具だくさんみそ汁"]),
           ("間食", ["牛乳1本", "みかん1個"])],
    2200: [("朝", ["ごはん中盛り1杯", "目玉焼き", "野菜サラダ", "具だくさんみそ汁"]),
           ("昼", ["うどん1杯", "おにぎり1個", "ほうれん草のお浸し"]),
           ("夕", ["ごはん中盛り1杯", "焼き魚", "冷奴", "野菜炒め", "野菜サラダ"]),
           ("間食", ["ヨーグルト1パック", "牛乳コップ半分", "バナナ1本", "みかん1個"])],
    2400: [("朝", ["ごはん中盛り1杯", "目玉焼き", "納豆", "野菜サラダ", "具だくさんみそ汁"]),
           ("昼", ["うどん1杯", "おにぎり1個", "ほうれん草のお浸し"]),
           ("夕", ["ごはん中盛り1杯", "ハンバーグ", "野菜炒め", "野菜の煮物"]),
           ("間食", ["牛乳1本", "ヨーグルト1パック", "りんご半分", "みかん1個", "バナナ1本"])],
    2600: [("朝", ["ごはん中盛り1杯", "目玉焼き", "納豆", "野菜サラダ", "具だくさんみそ汁"]),
           ("昼", ["スパゲッティ1皿", "おにぎり1個", "ほうれん草のお浸し"]),
           ("夕", ["ごはん中盛り1杯", "焼き魚", "冷奴", "野菜炒め", "野菜の煮物"]),
           ("間食", ["おにぎり1個", "牛乳1本", "ヨーグルト1パック", "りんご半分", "みかん1個",
                    "バナナ1本"])],
    2800: [("朝", ["食パン2枚", "目玉焼き", "納豆", "野菜サラダ", "具だくさんみそ汁"]),
           ("昼", ["うどん1杯", "おにぎり1個", "ほうれん草のお浸し"]),
           ("夕", ["ごはん大盛り1杯", "ハンバーグ", "冷奴", "野菜炒め", "野菜の煮物"]),
           ("間食", ["おにぎり1個", "牛乳1本", "ヨーグルト1パック", "りんご半分", "みかん1個",
                    "バナナ1本"])],
}

GROUPS = ["主食", "副菜", "主菜", "牛乳・乳製品", "果物"]


def in_range(value, text):
    low, _, high = text.partition("～")
    return float(low) <= value <= float(high or low)


def number(value):
    return ("%g" % value)


def dish_topic(energy):
    servings = SERVINGS[energy]
    totals = [0.0] * 5
    for _, dishes in MENUS[energy]:
        for dish in dishes:
            group, sv = DISHES[dish]
            totals[group] += sv
    for g in range(5):
        assert in_range(totals[g], servings[g]), (energy, GROUPS[g], totals[g])
    paragraphs = [
        ("h", "%dkcal前後の1日の目安" % energy),
        ("p", "　".join("%s %sつ" % (GROUPS[g], servings[g]) for g in range(5))),
        ("h", "1日の料理の例"),
    ]
    for meal, dishes in MENUS[energy]:
        paragraphs.append(("b", "・%s：%s" % (meal, "、".join(
            "%s（%s %sつ）" % (d, GROUPS[DISHES[d][0]], number(DISHES[d][1])) for d in dishes))))
    paragraphs.append(("p", "合計：" + "　".join(
        "%s %sつ" % (GROUPS[g], number(totals[g])) for g in range(5))))
    paragraphs.append(("n", "「つ（SV）」は食事バランスガイドの料理の数え方です。"
                            "表の料理例を目安に、1日の料理を数えてみましょう。"))
    return ("%da" % energy, paragraphs, [])


MES = [
    ("身体測定", [
        ("h", "身体測定"),
        ("p", "体重・BMI・腹囲の測り方と見方です。"),
    ], [
        ("体重測定", [
            ("h", "体重の測り方"),
            ("b", "・毎日同じ時間に測りましょう。朝起きてトイレをすませた後、朝食の前がおすすめです。"),
            ("b", "・なるべく同じような服装で、体重計は平らで硬い床に置いて測ります。"),
            ("b", "・測った体重は記録して、グラフにすると変化がよくわかります。"),
            ("n", "1日のうちでも、食事や汗で1～2kgほど変わるのは普通のことです。"
                  "1回ごとの増減より、1～2週間の流れを見ましょう。"),
        ], []),
        ("ＢＭＩ", [
            ("h", "BMI（体格指数）の見方"),
            ("p", "BMI ＝ 体重（kg）÷ 身長（m）÷ 身長（m）"),
            ("n", "例：身長160cm、体重60kgの人は 60 ÷ 1.6 ÷ 1.6 ＝ 23.4 です。"),
            ("b", "・18.5未満：低体重（やせ）"),
            ("b", "・18.5以上25未満：普通体重"),
            ("b", "・25以上：肥満"),
            ("p", "BMI 22のときが、もっとも病気になりにくいとされています。"),
        ], []),
        ("腹囲測定", [
            ("h", "腹囲（おなかまわり）の測り方"),
            ("b", "・まっすぐに立ち、腕は自然に下ろします。"),
            ("b", "・軽く息を吐いたときに、**おへその高さ**で、床と水平にメジャーを一周させて測ります。"),
            ("b", "・メジャーがおなかに食い込まないようにし、0.5cm単位で読みます。"),
            ("p", "男性85cm以上、女性90cm以上のときは、内臓脂肪がたまっている疑いがあります。"),
        ], []),
    ]),
    ("メタボリック", [
        ("h", "メタボリックシンドローム（内臓脂肪症候群）"),
        ("p", "内臓脂肪がたまり、そのうえ血糖・血圧・脂質のうち2つ以上が基準を超えた状態です。"
              "一つひとつは軽くても、重なると動脈硬化が進み、心臓病や脳卒中の危険が高まります。"),
        ("h", "診断の基準"),
        ("p", "腹囲が**男性85cm以上、女性90cm以上**で、次のうち2つ以上にあてはまる場合"),
        ("b", "・脂質：中性脂肪150mg/dL以上、またはHDLコレステロール40mg/dL未満"),
        ("b", "・血圧：最高血圧130mmHg以上、または最低血圧85mmHg以上"),
        ("b", "・血糖：空腹時血糖110mg/dL以上"),
        ("h", "予防と改善のために"),
        ("b", "・食べすぎを控え、腹八分目にしましょう。"),
        ("b", "・野菜・海藻・きのこを毎食とりましょう。"),
        ("b", "・お酒はほどほどにし、禁煙しましょう。"),
        ("b", "・ウォーキングなど、毎日30分程度体を動かしましょう。"),
        ("n", "内臓脂肪は、皮下脂肪より減らしやすい脂肪です。体重の数％を減らすだけでも、検査の値がよくなります。"),
    ], []),
    ("料理例", [
        ("h", "料理例"),
        ("p", "1日に必要なエネルギー別の、料理の量の目安と料理の例です。"),
    ], [dish_topic(e) for e in sorted(SERVINGS)]),
]

# ---------------------------------------------------------------------------
# 料理単位.txt: the serving tables
# ---------------------------------------------------------------------------

TABLE_HEADER = "料理例,量の目安,つ(SV)"
TABLES = [
    ["ごはん（小盛り）,1杯（100g）,1", "ごはん（中盛り）,1杯（150g）,1.5", "おにぎり,1個,1",
     "食パン,1枚（4～6枚切り）,1", "うどん・そば,1杯,2"],
    ["野菜サラダ,小鉢1皿,1", "ほうれん草のお浸し,小鉢1皿,1", "具だくさんみそ汁,1杯,1",
     "野菜の煮物,中皿1皿,2", "野菜炒め,中皿1皿,2"],
    ["冷奴,1/3丁,1", "納豆,1パック,1", "目玉焼き,卵1個,1", "焼き魚,1切れ,2", "ハンバーグ,1個,3"],
    ["牛乳,コップ半分（100ml）,1", "牛乳,1本（200ml）,2", "ヨーグルト,1パック（100g）,1",
     "チーズ,1かけ（20g）,1", "スライスチーズ,1枚,1"],
    ["みかん,1個,1", "りんご,半分,1", "バナナ,1本,1", "ぶどう,半房,1", "キウイフルーツ,1個,1"],
]


def dish_file():
    lines = ["料理単位（食事バランスガイドの料理の数え方）"]
    for t, rows in enumerate(TABLES):
        assert len(rows) == 5
        lines.append(TABLE_HEADER)
        lines.extend(rows)
        if t < len(TABLES) - 1:
            lines.append("-")
    return lines


def main():
    check_lookups(VELKORA, ["体重", "BMI判定", "肥満", "妊娠・授乳", "標準体重"]
                  + ["Gtaijyu_%d" % n for n in range(4)] + ["Mtaijyu_%d" % n for n in range(4)])
    check_lookups(MES, ["体重測定", "ＢＭＩ", "腹囲測定", "メタボリック"]
                  + ["%da" % e for e in SERVINGS])
    write("Velkora.Dfn", dfn(VELKORA))
    write("VelkoraMes.Dfn", dfn(MES))
    write("料理単位.txt", dish_file())


if __name__ == "__main__":
    main()
