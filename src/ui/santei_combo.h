#pragma once
// A reference table combo box (CBox1..CBox4) showing what the engine says a
// slot offers: the file list, with the chosen file selected. A chosen file
// that is not in the list (deleted since the list was read) is added, so the
// combo never shows another file than the one in use.
#include "engine/santei_choice.h"

class QComboBox;

namespace santei::ui {

void SanteiComboShow(QComboBox& combo, const SanteiComboContent& content);

}  // namespace santei::ui
