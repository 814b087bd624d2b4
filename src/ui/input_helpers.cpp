#include "ui/input_helpers.h"
#include "ui/grid_helpers.h"

#include <QAbstractSpinBox>

#include <QAbstractButton>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

#include "common/codepage.h"
#include "common/comma_text.h"
#include "ui/colors.h"
#include "ui/pointer.h"
#include "ui/sounds.h"

namespace santei::ui {

namespace {

constexpr const char* kNumberFieldProperty = "santeiNumberField";
bool lastShift = false;

void SetBackground(QWidget* widget, std::uint32_t bgr) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, BgrColor(bgr));
    widget->setPalette(palette);
}

// The label that names the field (its buddy), if any.
QLabel* LabelOf(QWidget* field) {
    if (!field || !field->window()) return nullptr;
    for (QLabel* label : field->window()->findChildren<QLabel*>())
        if (label->buddy() == field) return label;
    return nullptr;
}

void PointerOnto(QWidget* widget) {
    if (!widget || !widget->isVisible()) return;
    QCursor::setPos(widget->mapToGlobal(widget->rect().center()));
}

constexpr const char* kEnteredProperty = "santeiFieldEntered";

// Whether the focus leaves the field only for a moment: for a pop-up (the
// field's own drop-down list among them, which takes the focus while open)
// or another window. The user has not left the field then.
bool FocusAwayForAMoment(QWidget* field, const QFocusEvent* event) {
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return true;
    auto* combo = qobject_cast<QComboBox*>(field);
    QWidget* now = QApplication::focusWidget();
    return combo && combo->view() && now && now->window() == combo->view()->window() &&
           now->window() != combo->window();
}

bool ListOpen(const QWidget* control) {
    auto* combo = qobject_cast<const QComboBox*>(control);
    return combo && combo->view() && combo->view()->isVisible();
}

}  // namespace

void ByteLimitSet(QLineEdit* edit, int bytes) {
    edit->setMaxLength(bytes);  // never more characters than bytes
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, bytes](const QString& text) {
        const std::string typed = text.toStdString();
        if (Cp932Length(typed) <= static_cast<std::size_t>(bytes)) return;
        const QString kept = QString::fromStdString(Cp932Cut(typed, static_cast<std::size_t>(bytes)));
        const int cursor = std::min(edit->cursorPosition(), static_cast<int>(kept.size()));
        edit->setText(kept);
        edit->setCursorPosition(cursor);
        QApplication::beep();
    });
}

void SetNumberField(QWidget* field, bool number) {
    if (field) field->setProperty(kNumberFieldProperty, number);
}

bool IsNumberField(const QWidget* field) {
    return field && field->property(kNumberFieldProperty).toBool();
}

bool LastNavigationBackward() { return lastShift; }

namespace {

class EnterClicker : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && IsEnterKey(static_cast<QKeyEvent*>(event)->key())) {
            if (auto* button = qobject_cast<QAbstractButton*>(watched); button && button->isEnabled()) {
                button->click();
                return true;
            }
        }
        return false;
    }
};

}  // namespace

bool FieldShowsOnly(const QWidget* w) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return spin->isReadOnly();
    return false;
}

void EnterClicks(QAbstractButton* button) {
    if (button) button->installEventFilter(new EnterClicker(button));
}

void FocusNextControl(QWidget* from, bool forward) {
    if (!from) return;
    QWidget* w = from;
    for (int guard = 0; guard < 1000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from) return;
        if (w->window() == from->window() && w->isEnabled() && w->isVisible() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !FieldShowsOnly(w)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void EditEnterStyle(QWidget* field) {
    if (!field) return;
    if (auto* combo = qobject_cast<QComboBox*>(field)) {
        SetBackground(combo, HighlightColour);
        if (combo->currentText().isEmpty()) ComboDropDown(combo);
    } else {
        SetBackground(field, IsNumberField(field) ? kNumberFocusColour : HighlightColour);
    }
    if (QLabel* label = LabelOf(field)) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(p);
    }
}

void EditExitStyle(QWidget* field, QWidget* next) {
    if (!field) return;
    SetBackground(field, kFieldIdleColour);
    if (QLabel* label = LabelOf(field)) {
        QFont f = label->font();
        f.setBold(false);
        label->setFont(f);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(p);
    }
    auto* combo = qobject_cast<QComboBox*>(next);
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (combo && edit && combo->objectName().contains("yomi", Qt::CaseInsensitive) &&
        !edit->text().isEmpty()) {
        NameReadingsFill(field, combo);
        combo->setFocus();
    }
}

void EditKeyPressNav(QWidget* field, QChar& key) {
    if (key == QChar('\r')) {
        FocusNextControl(field, !lastShift);
        key = QChar(0);
        return;
    }
    if (IsNumberField(field) && key != QChar('\b') &&
        !QStringLiteral("-0123456789.").contains(key))
        key = QChar(0);
}

bool EditKeyDownNav(QWidget* control, int& key, bool shift) {
    lastShift = shift;
    if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
    if (ListOpen(control)) return false;
    FocusNextControl(control, key == Qt::Key_Down);
    key = 0;
    return true;
}

int ComboKeyDownNav(QComboBox* combo, int& key) {
    const bool open = ListOpen(combo);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (open) combo->hidePopup();
        key = 0;
        FocusNextControl(combo, true);
        return 1;
    }
    if (open) return 0;
    if (key == Qt::Key_Down) {
        FocusNextControl(combo, true);
        return 1;
    }
    if (key == Qt::Key_Up) {
        FocusNextControl(combo, false);
        return 2;
    }
    return 0;
}

void ComboDropDown(QComboBox* combo) {
    if (!combo) return;
    combo->show();
    combo->setFocus();
    combo->showPopup();
    PointerOnto(combo);
    SoundPlay(3);
}

bool ImeReadings(QWidget*, QStringList& lines, bool) {
    lines.clear();
    return false;
}

bool NameReadingsFill(QWidget* nameField, QComboBox* readings) {
    auto* edit = qobject_cast<QLineEdit*>(nameField);
    if (!edit || !readings || edit->text().trimmed().isEmpty()) return false;
    QStringList lines;
    if (!ImeReadings(nameField, lines, false)) return false;
    readings->clear();
    readings->addItems(lines);
    if (readings->count() > 0 && readings->currentText().isEmpty()) {
        readings->setEditText(lines.front());
        readings->showPopup();
    }
    return true;
}

void ImeModeSet(QWidget* window, int mode) {
    if (!window) return;
    QList<QWidget*> targets{window};
    if (QWidget* focus = window->focusWidget()) targets << focus;
    for (QWidget* w : targets) {
        if (mode == 0) {
            w->setInputMethodHints(w->inputMethodHints() | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
        } else {
            w->setInputMethodHints(w->inputMethodHints() & ~(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText |
                                                              Qt::ImhLatinOnly));
        }
    }
    if (QGuiApplication::inputMethod()) {
        if (mode == 0 && window->hasFocus()) QGuiApplication::inputMethod()->hide();
        QGuiApplication::inputMethod()->update(Qt::ImHints);
    }
}

void PromptTextShow(QLabel* prompt, bool visible, bool active, bool clip, bool move) {
    if (!prompt) return;
    prompt->setVisible(visible);
    QFont f = prompt->font();
    f.setBold(active);
    prompt->setFont(f);
    prompt->setAutoFillBackground(true);
    QPalette p = prompt->palette();
    p.setColor(QPalette::Window, BgrColor(active ? kPromptActiveColour : kPromptIdleColour));
    prompt->setPalette(p);
    if (active && move) {
        PointerOnto(prompt);
        SoundPlay(3);
    }
    if (active && clip) MouseClipToControl(prompt);
    else if (!active) MouseClipFree();
}

void MemoScrollToEnd(QPlainTextEdit* memo) {
    if (!memo) return;
    // The caret at the very end: what is typed next follows the text just
    // added (a date, a ticked item), never lands before it.
    QTextCursor cursor = memo->textCursor();
    cursor.movePosition(QTextCursor::End);
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

void MemoMarginsSet(QPlainTextEdit* memo, int left, int right) {
    if (!memo) return;
    memo->setStyleSheet(QStringLiteral("QPlainTextEdit { padding-left: %1px; padding-right: %2px; }")
                            .arg(left)
                            .arg(right));
}

std::int32_t CheckListToBits(const QListWidget* list) {
    std::vector<bool> ticked;
    for (int i = 0; list && i < list->count(); ++i)
        ticked.push_back(list->item(i)->checkState() == Qt::Checked);
    return CheckFlagsToBits(ticked);
}

void CheckListFromBits(QListWidget* list, std::int32_t bits) {
    if (!list) return;
    std::vector<bool> ticked = CheckFlagsFromBits(bits, list->count());
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(ticked[i] ? Qt::Checked : Qt::Unchecked);
}

void CheckListClear(QListWidget* list) { CheckListFromBits(list, 0); }

void CheckListCheckedItems(const QListWidget* list, QStringList& lines, bool clear) {
    if (clear) lines.clear();
    for (int i = 0; list && i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) lines << list->item(i)->text();
}

bool ImageListPicture(const QList<QPixmap>& images, int index, QPixmap& picture) {
    if (index < 0 || index >= images.size()) return false;
    picture = images[index];
    return true;
}

void FieldNavigator::InstallOn(QWidget* form) {
    if (!form) return;
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
        // The line edit inside an editable combo box belongs to the combo.
        if (qobject_cast<QComboBox*>(edit->parentWidget())) continue;
        edit->installEventFilter(this);
    }
    for (QComboBox* combo : form->findChildren<QComboBox*>()) combo->installEventFilter(this);
}

bool FieldNavigator::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // Entering once: the focus coming back from a drop-down list or from
        // another window does not enter the field again (an empty combo box
        // would open its list anew).
        if (widget->property(kEnteredProperty).toBool()) break;
        widget->setProperty(kEnteredProperty, true);
        EditEnterStyle(widget);
        break;
    case QEvent::FocusOut:
        if (FocusAwayForAMoment(widget, static_cast<QFocusEvent*>(event))) break;
        widget->setProperty(kEnteredProperty, false);
        EditExitStyle(widget, QApplication::focusWidget());
        break;
    case QEvent::KeyPress: {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        int key = keyEvent->key();
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            lastShift = keyEvent->modifiers() & Qt::ShiftModifier;
            ComboKeyDownNav(combo, key);
            if (key != keyEvent->key()) return true;
            break;
        }
        if (EditKeyDownNav(widget, key, keyEvent->modifiers() & Qt::ShiftModifier)) return true;
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QChar c('\r');
            EditKeyPressNav(widget, c);
            return true;
        }
        if (key == Qt::Key_Backspace || keyEvent->text().isEmpty()) break;
        QChar c = keyEvent->text().at(0);
        if (!c.isPrint()) break;
        EditKeyPressNav(widget, c);
        if (c.isNull()) return true;
        break;
    }
    default: break;
    }
    return false;
}

}  // namespace santei::ui
