#pragma once
// The body evaluation: what the program derives from a person's height,
// weight and waist (standard weight, BMI and its class, a proposed target
// weight, the daily energy at three weights and a waist check for the
// metabolic syndrome). Single precision throughout, as the record keeps it.
#include <string>

#include "engine/requirement_record.h"

namespace santei {

// Waist states.
enum WaistState { kWaistFine = 0, kWaistAboveLimit = 1, kWaistNotApplicable = 2 };

struct TKaradaEval {
    float height = 0, weight = 0, waist = 0;
    float bmi = 0;
    float stdWeight = 0;
    int bmiClass = 0;            // 0..3, index into kBmiClassCaptions
    std::string bmiClassText;
    float targetProposal = 0;    // target weight after the ±2 kg rule
    float chosenTarget = 0;      // last pick in the target weight dialog, 0 when none
    int sex = -1;                // 0..5, -1 when not chosen
    int age = 0;
    int activity = -1;           // 0..2
    int ageClass = 0;
    int faceIndex = 0;
    float basalRate = 0;         // kcal per kg per day
    float activityFactor = 0;
    int addition = 0;            // pregnancy or lactation energy, kcal
    float energyAtWeight = 0, energyAtTarget = 0, energyAtStd = 0;
    int waistState = kWaistFine;
};

// Height × height × 22 / 10000 for a height above 0, else 0.
float StdWeight(float height);

// Weight / (height in metres)², for a height above 0, else 0.
float BmiOf(float weight, float height);

// BMI class 0..3 of a BMI: below 18.5 thin, below 25 healthy, below 29.9
// obese, from 29.9 on highly obese.
int BmiClass(float bmi);

// Face picture index 0..12 by age and sex: the even numbers above 0 are the
// female faces.
int FaceIndex(int sex, int age);

// The waist limit of a sex (cm): 84.9 for men, 89.9 for everyone else.
float WaistLimit(int sex);

// Every item 0, sex and activity level -1.
void KaradaEval_Reset(TKaradaEval& eval);

// Starts afresh from a person header; false (after the reset) when the
// header has no name. The target proposal starts from the stored target; a
// target chosen in the dialog stays chosen when it is the header's target.
bool KaradaEval_Header(TKaradaEval& eval, const PersonHeader& header);

// Updates from the person frame's copy after a check, keeping the chosen
// target; the proposal is worked out afresh from the copy's weight and
// target. Writes the BMI and standard weight into the copy.
bool KaradaEval_Frame(TKaradaEval& eval, PersonHeader& person);

// Face, rates, addition, the ±2 kg proposal (the weight itself when it is
// within 2 kg of the standard and no target is stored), the three energies
// and the waist state from the items already set.
void KaradaEval_Energy(TKaradaEval& eval);

// Energy at a weight with the evaluation's basal rate and activity factor.
float KaradaEnergyAt(const TKaradaEval& eval, float weight);

}  // namespace santei
