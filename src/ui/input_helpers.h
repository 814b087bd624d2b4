#pragma once
// The look and keyboard behaviour of input fields, combo boxes, prompts,
// memos and check lists, shared by every screen.
//
// A number field is a line edit marked with SetNumberField (a property, so a
// font change never turns a field into a text field): it takes only
// "-0123456789." and Backspace, and shows a green focus colour instead of
// the orange of text fields.
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPixmap;
class QPlainTextEdit;
class QWidget;

namespace santei::ui {

void SetNumberField(QWidget* field, bool number = true);

// Keeps a text field within `bytes` code page 932 bytes, what the register
// stores of it: typing or an input method's commit past that stops at the
// last whole character that fits, with a beep, so nothing is cut unseen
// when it is stored.
void ByteLimitSet(QLineEdit* edit, int bytes);
bool IsNumberField(const QWidget* field);

// Focus colours: green for number fields, HighlightColour for text fields;
// a labelled field's label turns red and bold; an empty combo box opens.
void EditEnterStyle(QWidget* field);
// Idle colour and label back to black; when `next` is a combo box named
// "...yomi..." and the field holds text, the readings are offered there.
void EditExitStyle(QWidget* field, QWidget* next);

// Key press: Enter ('\r') moves to the next field (or the previous one when
// Shift was held at the last key-down) and is consumed (key set to 0); a
// number field swallows every key but "-0123456789." and Backspace ('\b').
void EditKeyPressNav(QWidget* field, QChar& key);
// Key down: remembers Shift; Up and Down move to the previous and next field
// unless a combo box has its list open. A handled key is set to 0; true then.
bool EditKeyDownNav(QWidget* control, int& key, bool shift);
// Enter and Down forward, Up backward, unless the list is open (Enter always
// moves); Enter is consumed. 1 forward, 2 backward, 0 otherwise.
int ComboKeyDownNav(QComboBox* combo, int& key);
// Shows and focuses the combo, opens its list and puts the pointer on it.
void ComboDropDown(QComboBox* combo);
// The last Shift state that EditKeyDownNav saw.
bool LastNavigationBackward();
// Moves the focus to the next (or previous) control of the window; fields
// that only show a value (read-only) are passed over.
void FocusNextControl(QWidget* from, bool forward);
// A field that only shows a value (read-only): Enter passes over it.
bool FieldShowsOnly(const QWidget* field);
// Enter on the button presses it (a push button of the program's screens
// otherwise takes only the space bar).
void EnterClicks(QAbstractButton* button);

// The input method: there is no reverse conversion here, so no readings are
// ever found; the reading combo is left as it is.
bool ImeReadings(QWidget* field, QStringList& lines, bool keep);
bool NameReadingsFill(QWidget* nameField, QComboBox* readings);
// Mode 0 closes the input method (direct input of numbers and codes); mode 1
// opens it for Japanese text.
void ImeModeSet(QWidget* window, int mode);

// A prompt text: shown or hidden; active bold on $00FFF4FF with the pointer
// moved onto it when asked, idle normal on $00F2C8C6.
void PromptTextShow(QLabel* prompt, bool visible, bool active, bool clip, bool move);

// Memos. The caret to the end of the text, the last line in view.
void MemoScrollToEnd(QPlainTextEdit* memo);
void MemoMarginsSet(QPlainTextEdit* memo, int left, int right);

// Check lists (a list widget of checkable items) as bit sets.
std::int32_t CheckListToBits(const QListWidget* list);
void CheckListFromBits(QListWidget* list, std::int32_t bits);
void CheckListClear(QListWidget* list);
void CheckListCheckedItems(const QListWidget* list, QStringList& lines, bool clear);

// A picture of an image list; false beyond its end.
bool ImageListPicture(const QList<QPixmap>& images, int index, QPixmap& picture);

// Wires the helpers above to the fields of a form: focus colours on enter and
// exit, Enter and Up/Down navigation, number-only keys. Install it on each
// field (InstallOn does that for every line edit and combo box of a form).
class FieldNavigator : public QObject {
    Q_OBJECT
public:
    explicit FieldNavigator(QObject* parent = nullptr) : QObject(parent) {}
    void InstallOn(QWidget* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace santei::ui
