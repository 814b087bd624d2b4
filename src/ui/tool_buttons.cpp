#include "ui/tool_buttons.h"

#include <QToolButton>

namespace santei::ui {

QToolButton* FlatToolButton(const char* name, const QString& caption, const char* hint,
                            QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

}  // namespace santei::ui
