#include "engine/karada_eval.h"

#include <cmath>

#include "engine/constants.h"
#include "engine/reference_code.h"

namespace santei {

namespace {

// The header's "not chosen" code as -1.
int ChosenOrMinus(std::uint8_t code) { return code == kNotChosen ? -1 : code; }

// Items taken from a person, shared by the two ways in.
void TakePerson(TKaradaEval& eval, const PersonHeader& person) {
    eval.sex = ChosenOrMinus(person.Sex);
    eval.age = person.Tosi;
    const int activity = ChosenOrMinus(person.Kyoudo);
    eval.activity = activity < 1 ? 0 : activity > 2 ? 2 : activity;
    eval.height = person.Sinchou;
    eval.weight = person.Taijyu;
    eval.waist = person.Fukui;
    eval.stdWeight = StdWeight(eval.height);
    eval.bmi = BmiOf(eval.weight, eval.height);
    eval.bmiClass = BmiClass(eval.bmi);
    eval.bmiClassText = kBmiClassCaptions[eval.bmiClass];
}

}  // namespace

float BmiOf(float weight, float height) {
    return height > 0 ? weight / (height * height) * 10000.0f : 0.0f;
}

float StdWeight(float height) { return height > 0 ? height * height * 22.0f / 10000.0f : 0.0f; }

int BmiClass(float bmi) {
    // The bounds are closed below, so 18.5 is healthy and 25 to 25.1 obese:
    // every BMI falls in exactly one class, in the order of the captions.
    if (bmi < 18.5f) return 0;
    if (bmi < 25.0f) return 1;
    if (bmi < 29.9f) return 2;
    return 3;
}

int FaceIndex(int sex, int age) {
    int index;
    if (age < 4) index = 0;
    else if (age <= 12) index = 1;
    else if (age <= 18) index = 3;
    else if (age <= 29) index = 5;
    else if (age <= 49) index = 7;
    else if (age <= 69) index = 9;
    else index = 11;
    if (sex >= 1 && sex <= 5 && index != 0) ++index;
    return index;
}

float WaistLimit(int sex) { return sex == kMale ? 84.9f : 89.9f; }

void KaradaEval_Reset(TKaradaEval& eval) {
    eval = TKaradaEval{};
    eval.sex = -1;
    eval.activity = -1;
}

bool KaradaEval_Header(TKaradaEval& eval, const PersonHeader& header) {
    const float chosen = eval.chosenTarget;
    KaradaEval_Reset(eval);
    if (header.Name.empty()) return false;
    TakePerson(eval, header);
    eval.targetProposal = header.MTaijyu;
    // The target picked in the dialog stays "chosen" while it is the header's
    // target: the comment then says it was set.
    if (chosen > 0 && std::fabs(header.MTaijyu - chosen) < 0.05f) eval.chosenTarget = chosen;
    KaradaEval_Energy(eval);
    return true;
}

bool KaradaEval_Frame(TKaradaEval& eval, PersonHeader& person) {
    if (person.Name.empty()) return false;
    TakePerson(eval, person);
    // The proposal is worked out again from what the frame holds now (its
    // weight and target), never left from earlier values or another person.
    eval.targetProposal = person.MTaijyu;
    person.BMI = eval.bmi;
    person.HTaijyu = eval.stdWeight;
    KaradaEval_Energy(eval);
    return true;
}

void KaradaEval_Energy(TKaradaEval& eval) {
    eval.faceIndex = FaceIndex(eval.sex, eval.age);
    eval.ageClass = AgeClass(eval.age);
    eval.basalRate = static_cast<float>(BasalRate(eval.sex, eval.ageClass));
    eval.addition = eval.sex >= 0 && eval.sex <= 5 ? kEnergyAdditions[eval.sex] : 0;
    eval.activityFactor = static_cast<float>(ActivityFactor(eval.activity, eval.ageClass));

    // More than 2 kg from the standard weight: aim 2 kg towards it first.
    const float d = eval.weight - eval.stdWeight;
    if (d > 2) eval.targetProposal = eval.weight - 2;
    else if (d < -2) eval.targetProposal = eval.weight + 2;
    // Near the standard weight without a stored target, keeping the weight
    // is the proposal: a proposal of 0 kg would offer a target of nothing,
    // an energy of 0 kcal and a rebound warning.
    else if (eval.targetProposal <= 0) eval.targetProposal = eval.weight;

    eval.energyAtWeight = KaradaEnergyAt(eval, eval.weight);
    eval.energyAtTarget = KaradaEnergyAt(eval, eval.targetProposal);
    eval.energyAtStd = KaradaEnergyAt(eval, eval.stdWeight);

    if (eval.sex == kMidPregnancy || eval.sex == kLatePregnancy) {
        eval.waistState = kWaistNotApplicable;
        return;
    }
    eval.waistState = eval.waist > WaistLimit(eval.sex) ? kWaistAboveLimit : kWaistFine;
}

float KaradaEnergyAt(const TKaradaEval& eval, float weight) {
    return weight * eval.basalRate * eval.activityFactor;
}

}  // namespace santei
