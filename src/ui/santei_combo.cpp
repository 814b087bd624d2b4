#include "ui/santei_combo.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "register/qt_text.h"

namespace santei::ui {

void SanteiComboShow(QComboBox& combo, const SanteiComboContent& content) {
    const QSignalBlocker quiet(combo);
    combo.clear();
    for (const std::string& item : content.items) combo.addItem(Q(item));
    const int index = combo.findText(Q(content.text));
    if (index >= 0) {
        combo.setCurrentIndex(index);
        return;
    }
    combo.addItem(Q(content.text));
    combo.setCurrentIndex(combo.count() - 1);
}

}  // namespace santei::ui
