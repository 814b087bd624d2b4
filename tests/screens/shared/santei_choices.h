#pragma once
// The calculation screen's choices clicked as the dietitian picks them.
#include <QString>

#include "widget_find.h"

namespace santei::testing {

// The calculation method (1..4).
inline void MethodClick(QWidget& form, int method) {
    Click(form, QString("Santei_CkBox%1").arg(method));
}

// The protein, fat and carbohydrate ratios of the balance panel.
inline void RatiosClick(QWidget& form, int protein, int fat, int carb) {
    Click(form, QString("RgPal_Prt_%1").arg(protein));
    Click(form, QString("RgPal_Fat_%1").arg(fat));
    Click(form, QString("RgPal_Crb_%1").arg(carb));
}

}  // namespace santei::testing
