// The body comment frame: its four panels for a person, nothing for an empty
// name, clearing with the font sizes of normal and small screens, and the
// quarters of the frame's height.
#include <QLabel>
#include <QTest>

#include "engine/karada_eval.h"
#include "screens/person/tkarada_com_fm.h"

using namespace santei;
using namespace santei::ui;

namespace {

QLabel* Label(QWidget& frame, const char* name) {
    auto* label = frame.findChild<QLabel*>(name);
    if (!label) qFatal("no label %s", name);
    return label;
}

QString Text(QWidget& frame, const char* name) { return Label(frame, name)->text(); }

void Evaluate(EngineState& state, std::uint8_t sex, float waist) {
    PersonHeader h;
    h.Name = "佐藤";
    h.Tosi = 35;
    h.Sex = sex;
    h.Kyoudo = 1;
    h.Sinchou = 160;
    h.Taijyu = 60;
    h.Fukui = waist;
    KaradaEval_Header(state.KaradaEval, h);
}

}  // namespace

class KaradaComTest : public QObject {
    Q_OBJECT
private slots:
    void fourPanelsForAMan() {
        EngineState state;
        Evaluate(state, kMale, 82);
        state.KaradaEval.chosenTarget = 58;
        TTKaradaComFm frame(state);
        frame.resize(700, 320);
        frame.show();
        frame.KaradaCom_set("佐藤", "普通");
        QCOMPARE(Text(frame, "Pc0L1"),
                 QString("佐藤 様 　身長[ 160.0 ]Cm   現体重[ 60.0 ]Kg　・ 標準体重は[ 56.3 ]Kg"));
        QCOMPARE(Text(frame, "Pc0L2"), QString("目標体重[ 58.0 ]Kgでｾｯﾄされました。"));
        QVERIFY(Text(frame, "Pc1L1").contains("[ 健康的 ]"));
        QCOMPARE(Text(frame, "Pc2Lbl"), QString("活動強度「普通」時の"));
        QCOMPARE(Text(frame, "Pc3L2"), QString("でも注意しないと、残り [  2.9 ] Cm で、仲間入りです。"));
        for (const char* name : {"Pc0Img", "Pc2Img", "Pc3Img"})
            QVERIFY2(!Label(frame, name)->pixmap().isNull(), name);
        QVERIFY(Label(frame, "Pc1Img")->pixmap().isNull());
    }

    void pregnancyAndAnEmptyName() {
        EngineState state;
        Evaluate(state, kMidPregnancy, 95);
        TTKaradaComFm frame(state);
        frame.KaradaCom_set("", "普通");
        QCOMPARE(Text(frame, "Pc0L1"), QString());
        frame.KaradaCom_set("佐藤", "普通");
        QCOMPARE(Text(frame, "Pc3L1"), QString("胎児の時の栄養状態や体内環境が、その子の発育上大きな要因になります。"));
        QCOMPARE(Text(frame, "Pc3L2"), QString("普段以上に食事のバランスと適正な運動が必要です。"));
        QCOMPARE(Text(frame, "Pc0L2"), QString());  // no target chosen
    }

    void clearEmptiesAndSetsTheFontSizes() {
        for (bool small : {false, true}) {
            EngineState state;
            state.SmallScreen = small;
            Evaluate(state, kMale, 90);
            TTKaradaComFm frame(state);
            frame.KaradaCom_set("佐藤", "高い");
            frame.KaradaCom_Clear();
            const int sizes[] = {10, 8, 9, 8};
            for (int i = 0; i < 4; ++i) {
                const QByteArray panel = QString("Pc%1").arg(i).toLatin1();
                QCOMPARE(Text(frame, (panel + "L1").constData()), QString());
                QCOMPARE(Label(frame, (panel + "L1").constData())->font().pointSize(),
                         sizes[i] - (small ? 1 : 0));
            }
            QCOMPARE(Text(frame, "Pc2Lbl"), QString());
        }
    }

    void panelsShareTheHeight() {
        EngineState state;
        TTKaradaComFm frame(state);
        frame.resize(600, 404);
        frame.show();
        QTest::qWait(20);
        for (const char* name : {"Pc0", "Pc1", "Pc2", "Pc3"}) {
            auto* panel = frame.findChild<QWidget*>(name);
            QVERIFY(qAbs(panel->height() - 100) <= 2);
        }
    }
};

QTEST_MAIN(KaradaComTest)
#include "tkarada_com_fm_test.moc"
