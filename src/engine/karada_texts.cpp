#include "engine/karada_texts.h"

#include "common/format.h"
#include "common/numbers.h"
#include "common/width.h"

namespace santei {

ReboundWarning ReboundWarningFor(float weight, float proposal) {
    if (weight - 6 > proposal) return ReboundWarning::Danger;
    if (weight - 3 > proposal) return ReboundWarning::Caution;
    return ReboundWarning::None;
}

MWaitStrip MWaitStripTexts(const PersonHeader& h) {
    MWaitStrip s;
    s.name = h.Name.str();
    s.age = h.Tosi < 0 ? "" : Format("%d才", h.Tosi);
    s.sexText = h.Sex == kNotChosen ? "" : StageName(h.Sex);
    s.activityText = h.Kyoudo == kNotChosen ? "" : ActivityName(h.Kyoudo);
    s.height = NumFormat(0, 1, h.Sinchou);
    s.weight = NumFormat(0, 1, h.Taijyu);
    s.waist = NumFormat(0, 1, h.Fukui);
    s.bmi = NumFormat(0, 1, h.BMI);
    return s;
}

std::string MWaitTitle(const std::string& name) {
    return Format("%S 様の目標体重を設定して下さい。", name);
}

WeightButtonText MWaitWeightButton(const TKaradaEval& e) {
    return {Format("現体重(%4.1f)Kg  ", e.weight), Format("　　　(%4.0f)kcal", e.energyAtWeight)};
}

WeightButtonText MWaitStdButton(const TKaradaEval& e) {
    return {Format("標準体重(%4.1f)Kg  ", e.stdWeight),
            Format(" 　　　 (%4.0f)kcal", e.energyAtStd)};
}

std::string MWaitAdditionText(int addition) { return Format("+%3d kcal", addition); }

std::string MWaitPreviousLine(float previousTarget) {
    return Format("前回目標体重(%4.1f)Kg  ", previousTarget);
}

WeightButtonText MWaitTargetButton(const TKaradaEval& e, float proposal) {
    return {Format("目標体重(%4.1f)Kg  ", proposal),
            Format("　　 　 (%4.0f)kcal", KaradaEnergyAt(e, proposal))};
}

std::string MWaitEntryText(float proposal) { return Format("  %4.1f", proposal); }

float MWaitEntryRead(const std::string& text) {
    // a weight typed with the input method on comes in full-width digits
    return static_cast<float>(NumberRead(ToHalfWidth(text)));
}

bool MWaitEntryValid(const std::string& text) {
    return NumberFound(ToHalfWidth(text)) && MWaitEntryRead(text) >= 0;
}

float MWaitTypedPick(const std::string& text) {
    return static_cast<float>(RoundHalfEven(MWaitEntryRead(text)));
}

std::string MWaitWeightTopics(int bmiClass) {
    return Format("Gtaijyu_%d,Mtaijyu_%d,標準体重", bmiClass, bmiClass);
}

KaradaComTexts KaradaComTextsFor(const TKaradaEval& e, const std::string& name,
                                 const std::string& activityText) {
    KaradaComTexts t;
    if (name.empty()) return t;

    KaradaComPanel& p0 = t.panels[0];
    const std::string person =
        Format("%S 様 　身長[ %4.1f ]Cm   現体重[ %4.1f ]Kg　・ ", name, e.height, e.weight);
    p0.line1 = Format("%s標準体重は[ %4.1f ]Kg", person, e.stdWeight);
    if (e.chosenTarget > 0) p0.line2 = Format("目標体重[ %4.1f ]Kgでｾｯﾄされました。", e.chosenTarget);
    p0.picture = e.faceIndex;

    KaradaComPanel& p1 = t.panels[1];
    p1.line1 = Format("貴方の身長・体重で計算されたBMIは [ %4.1f ]で,体型は[ %s ]です。", e.bmi,
                      e.bmiClassText);
    p1.line2 = "標準値[22.0]の時一番病気になりにくい体型で,離れるほど有病率は高くなります。";

    KaradaComPanel& p2 = t.panels[2];
    p2.line1 = Format("現体重[ %4.1f ]Kgを維持するの為の所要量は[ %4.0f ]Kcal です。", e.weight,
                      e.energyAtWeight);
    p2.line2 = Format("身長からの標準体重[ %4.1f ]Kg時の所要量は[ %4.0f ]Kcal です。", e.stdWeight,
                      e.energyAtStd);
    p2.picture = ActivityPicture(e.activity);
    t.activityLabel = Format("活動強度「%s」時の", activityText);

    KaradaComPanel& p3 = t.panels[3];
    switch (e.waistState) {
    case kWaistAboveLimit:
        p3.line1 = "メタボリックシンドロームの疑いがあります。　　　危険要因「1.高血糖・2.高血圧・3.脂質異常」";
        p3.line2 = "危険要因　1）2）3）のうち、2つ以上を持つ人を有病者、1つの人を予備軍と定義されています。";
        p3.picture = 14;
        break;
    case kWaistNotApplicable:
        p3.line1 = "胎児の時の栄養状態や体内環境が、その子の発育上大きな要因になります。";
        p3.line2 = "普段以上に食事のバランスと適正な運動が必要です。";
        p3.picture = 0;
        break;
    default: {
        p3.line1 = "現在メタボリックシンドロームへの、心配はありません。";
        const float left = WaistLimit(e.sex) - e.waist;
        if (left < 4) p3.line2 = Format("でも注意しないと、残り [ %4.1f ] Cm で、仲間入りです。", left);
        p3.picture = 13;
        break;
    }
    }
    return t;
}

}  // namespace santei
