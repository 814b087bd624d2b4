/*
 * Builds the person input fields, converts them to and from a PersonHeader or rows of stored text,
 * checks them and steers the focus between them. eventFilter turns raw focus changes into E_Enter
 * and E_Exit, which show guidance, match age and birth date, and open the target weight dialog
 * after the waist. The fields are the source of the data: a passed check refills person_ from them
 * and reruns the body evaluation. syncedAge_ holds the age last matched to the birth date, and
 * PendingCommit uses it to settle an edit whose field was not left.
 */
#include "screens/person/knj_fm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/codepage.h"
#include "common/dates.h"
#include "common/fields.h"
#include "common/numbers.h"
#include "common/width.h"
#include "engine/karada_eval.h"
#include "register/qt_text.h"
#include "register/record_texts.h"
#include "screens/shared/ry_mokuhyou_sub_f.h"
#include "screens/person/ry_mwait_f.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/input_helpers.h"
#include "ui/pointer.h"

namespace santei::ui {
namespace {

// Dynamic property on each input field: true from the moment E_Enter is due until the field is
// really left, so that one visit gives one entry and one exit.
constexpr const char* kEnteredProperty = "knjFieldEntered";
constexpr const char* kGuidanceTail = "マ－ク色の項目は　入力必須です。";
// The background of the labels of required fields (the "marked colour").
constexpr std::uint32_t kRequiredLabelColour = 0x00C0FFFF;
const QDate kNoDate(1900, 1, 1);  // an empty date field shows this as blank

// Two lines of help for a field; GuidanceShow puts kGuidanceTail below them.
struct Guidance {
    const char* first;
    const char* second;
};
constexpr Guidance kNameGuidance{"氏名項目から順次,食事量設定の為の", "必須項目入力を行います。"};
constexpr Guidance kAgeGuidance{"誕生日は正確でなくてもかまいません。", "（　悪用を避ける為　）"};
constexpr Guidance kActivityGuidance{"『活動強度』ﾎﾞﾀﾝを押せば、", "より詳しく選択が出来ます。"};
constexpr Guidance kBodyGuidance{"『身体測定ボタン』を押せば、", "標準的な測定の解説が表示されます。"};
constexpr Guidance kTargetGuidance{"貴方が今後目標とする体重です。", "『目標体重』ﾎﾞﾀﾝで再設定できます。"};
constexpr Guidance kOrderGuidance{"食事量設定の為 順次", "必須項目入力を行います。"};

// Turns a day number into the date for a date field. Values below 1, invalid dates and dates up to
// 1900/01/01 all come back as kNoDate, so that day itself cannot be shown as a real date.
QDate DateOf(double day) {
    if (day < 1) return kNoDate;
    const CivilDate c = ToCivil(day);
    const QDate d(c.year, c.month, c.day);
    return d.isValid() && d > kNoDate ? d : kNoDate;
}

// The reverse of DateOf: a field at kNoDate gives 0, the value for no date, so an empty field
// survives the way there and back.
double DayOf(const QDateEdit* edit) {
    const QDate d = edit->date();
    if (!d.isValid() || d <= kNoDate) return 0;
    return DayNumber(d.year(), d.month(), d.day());
}

QDateEdit* DateField(const char* name, const char* format, QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(format);
    // Qt shows the special value text while the date equals the minimum date, so the minimum must
    // stay kNoDate. The text is a blank and not an empty string because an empty one switches this
    // feature off.
    edit->setMinimumDate(kNoDate);
    edit->setSpecialValueText(" ");
    edit->setDate(kNoDate);
    return edit;
}

// A maxLength of 0 sets no limit. The number flag marks the field through SetNumberField, which
// eventFilter asks about when it filters typed characters.
QLineEdit* Edit(const char* name, QWidget* parent, int maxLength = 0, bool number = false) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (maxLength > 0) edit->setMaxLength(maxLength);
    if (number) {
        SetNumberField(edit);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return edit;
}

QPushButton* Button(const char* name, const char* caption, const char* hint, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    // Reached by Tab but not focused by a click, so a click on a button does not make the current
    // field lose the focus and its E_Exit does not run. PendingCommit covers the age and birth
    // date left in that state.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// Without autoFillBackground Qt would not paint the palette's Window colour on a plain child
// widget.
void PanelColour(QWidget* panel, std::uint32_t bgr) {
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, BgrColor(bgr));
    panel->setPalette(p);
}

// True for focus changes caused by a popup or by switching windows. The user is still working in
// the same field then, so eventFilter takes them neither as entering nor as leaving.
bool FocusForAMoment(const QFocusEvent* event) {
    return event->reason() == Qt::PopupFocusReason ||
           event->reason() == Qt::ActiveWindowFocusReason;
}

// False for anything that is not a combo box, so callers may pass any field.
bool ListOpen(QObject* field) {
    auto* combo = qobject_cast<QComboBox*>(field);
    return combo && combo->view() && combo->view()->isVisible();
}


}  // namespace

// Sets default callbacks for the target weight dialog and the reference window, which HostSet can
// replace. Build has to come before KjInp_Init, because the latter writes into the fields.
TKnjFM::TKnjFM(EngineState& state, QWidget* parent) : QFrame(parent), state_(state) {
    setObjectName("Kjf");
    host_.targetWeight = [this](PersonHeader& person, bool newPerson) {
        return MWait_Show(state_, person, newPerson, this);
    };
    host_.reference = [this](int page, int activity) {
        // The window puts the pointer on the item of the shared person's level.
        state_.KnjShare.Kyoudo = activity < 0 ? kNotChosen : static_cast<std::uint8_t>(activity);
        return MokuhyouSub_Show(state_, page, 0, this);
    };
    Build();
    PersonHeader empty;
    KjInp_Init(empty);
}

// Creates all widgets, fills fields_ and connects the signals. It runs once, from the constructor.
void TKnjFM::Build() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Header strip: row identity, code and first registration.
    KnjCPnL = new QFrame(this);
    KnjCPnL->setObjectName("KnjCPnL");
    KnjCPnL->setFrameShape(QFrame::StyledPanel);
    auto* head = new QHBoxLayout(KnjCPnL);
    head->setContentsMargins(6, 3, 6, 3);
    auto* IdLabel = new QLabel("No", KnjCPnL);
    E_Id = Edit("E_Id", KnjCPnL);
    E_Id->setReadOnly(true);
    E_Id->setFocusPolicy(Qt::NoFocus);
    E_Id->setMaximumWidth(70);
    auto* CodeLabel = new QLabel("コ－ド", KnjCPnL);
    E_Code = Edit("E_Code", KnjCPnL);
    E_Code->setReadOnly(true);
    E_Code->setFocusPolicy(Qt::NoFocus);
    E_Code->setMaximumWidth(110);
    auto* TdayLabel = new QLabel("初登録", KnjCPnL);
    E_Tday = DateField("E_Tday", "yy/MM/dd", KnjCPnL);
    E_Tday->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{IdLabel, E_Id, CodeLabel, E_Code, TdayLabel, E_Tday})
        head->addWidget(w);
    head->addStretch();
    root->addWidget(KnjCPnL);

    // Main panel: the fields with their labels and units.
    KPnL1 = new QFrame(this);
    KPnL1->setObjectName("KPnL1");
    auto* grid = new QGridLayout(KPnL1);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    E_Name = Edit("E_Name", KPnL1);
    // The record limits the name in bytes while QLineEdit's own maximum counts characters, so the
    // limit goes through ByteLimitSet.
    ByteLimitSet(E_Name, static_cast<int>(decltype(PersonHeader::Name)::kMaxBytes));
    E_Yomi = new QComboBox(KPnL1);
    E_Yomi->setObjectName("E_Yomi");
    E_Yomi->setEditable(true);
    // Keeps Enter from adding the typed reading to the list.
    E_Yomi->setInsertPolicy(QComboBox::NoInsert);
    // The reading is stored in half-width katakana (one byte a letter); a
    // reading typed in hiragana becomes that form on leaving the field.
    E_Bday = Edit("E_Bday", KPnL1, 24);
    E_Bday->setPlaceholderText("1948/05/20・S23.5.20");
    E_Bday->setToolTip("誕生日: 1948/05/20、480520、S23.5.20、昭和23年5月20日 のように入力します。");
    E_BdayCal = new QToolButton(KPnL1);
    E_BdayCal->setObjectName("E_BdayCal");
    E_BdayCal->setText("…");
    E_BdayCal->setToolTip("カレンダーから選びます。");
    E_BdayCal->setFocusPolicy(Qt::NoFocus);
    E_BdayEra = new QLabel(KPnL1);
    E_BdayEra->setObjectName("E_BdayEra");
    E_Tosi = Edit("E_Tosi", KPnL1, 3, true);
    E_Sex = new QComboBox(KPnL1);
    E_Sex->setObjectName("E_Sex");
    // The position in the list is the stored code: Frame2Knj saves currentIndex and Knj2Frame
    // selects by it. Reordering the entries, here or in the activity list below, would change the
    // meaning of stored records.
    for (int i = 0; i <= 5; ++i) E_Sex->addItem(Q(StageName(i)));
    E_Kyoud = new QComboBox(KPnL1);
    E_Kyoud->setObjectName("E_Kyoud");
    for (int i = 0; i <= 2; ++i) E_Kyoud->addItem(Q(ActivityName(i)));
    E_Sinchou = Edit("E_Sinchou", KPnL1, 0, true);
    E_GTaijyu = Edit("E_GTaijyu", KPnL1, 0, true);
    E_HTaijyu = Edit("E_HTaijyu", KPnL1, 0, true);
    E_HTaijyu->setReadOnly(true);
    E_BMI = Edit("E_BMI", KPnL1, 0, true);
    E_BMI->setReadOnly(true);
    E_Fukui = Edit("E_Fukui", KPnL1, 0, true);
    E_MTaijyu = Edit("E_MTaijyu", KPnL1, 0, true);
    // The input method starts in hiragana for the name, in half-width
    // katakana for the reading, closed for numbers.
    E_Name->setInputMethodHints(Qt::ImhNone);
    E_Yomi->setInputMethodHints(Qt::ImhNone);

    HelpKyoud = Button("HelpKyoud", "活動強度", "生活活動指数", KPnL1);
    SansBtn2 = Button("SansBtn2", "身体測定", "身体測定の参照表示", KPnL1);
    SansBtn3 = Button("SansBtn3", "メタボ", "適量設定の参照表示", KPnL1);
    MtaijyuuCallBtn = Button("MtaijyuuCallBtn", "目標体重", "目標体重をセットします。", KPnL1);
    OkBtn = Button("OkBtn", "OK", nullptr, KPnL1);
    OkBtn->setMinimumHeight(48);

    struct Row {
        const char* label;
        QWidget* field;
        const char* unit;
        bool required;
    };
    // The order here is the order on screen and also the order of fields_, along which FocusMove
    // walks.
    const Row rows[] = {
        {"氏名", E_Name, "", true},        {"読み", E_Yomi, "", false},
        {"誕生日", E_Bday, "", false},     {"年齢", E_Tosi, "才", true},
        {"性", E_Sex, "", true},           {"活動強度", E_Kyoud, "", true},
        {"身長", E_Sinchou, "Cm", true},   {"現体重", E_GTaijyu, "Kg", true},
        {"標準体重", E_HTaijyu, "Kg", false}, {"BMI", E_BMI, "", false},
        {"腹囲", E_Fukui, "Cm", true},     {"目標体重", E_MTaijyu, "Kg", false},
    };
    int r = 0;
    for (const Row& row : rows) {
        auto* label = new QLabel(QString::fromUtf8(row.label), KPnL1);
        label->setObjectName(QString("L_") + row.field->objectName());
        label->setBuddy(row.field);
        if (row.required) {
            label->setAutoFillBackground(true);
            QPalette p = label->palette();
            p.setColor(QPalette::Window, BgrColor(kRequiredLabelColour));
            label->setPalette(p);
        }
        grid->addWidget(label, r, 0);
        grid->addWidget(row.field, r, 1);
        if (*row.unit) grid->addWidget(new QLabel(QString::fromUtf8(row.unit), KPnL1), r, 2);
        fields_.push_back(row.field);
        ++r;
    }
    // The row numbers of these extra widgets are fixed and must follow the table above: 2 is the
    // birth date, 5 the activity, 6 the height, 10 the waist, 11 the target weight, and 12 the
    // first row after it. Inserting a row means renumbering them.
    grid->addWidget(E_BdayCal, 2, 2);
    grid->addWidget(E_BdayEra, 2, 3);
    grid->addWidget(HelpKyoud, 5, 3);
    grid->addWidget(SansBtn2, 6, 3);
    grid->addWidget(SansBtn3, 10, 3);
    grid->addWidget(MtaijyuuCallBtn, 11, 3);
    grid->addWidget(OkBtn, 12, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    root->addWidget(KPnL1);

    // Bottom panel: the guidance in input mode.
    KPnL2 = new QFrame(this);
    KPnL2->setObjectName("KPnL2");
    auto* bottom = new QVBoxLayout(KPnL2);
    bottom->setContentsMargins(6, 6, 6, 6);
    Stxt = new QLabel(KPnL2);
    Stxt->setObjectName("Stxt");
    Stxt->setWordWrap(true);
    Stxt->setMinimumHeight(90);
    bottom->addWidget(Stxt);
    root->addWidget(KPnL2);

    // Must come after the loop that fills fields_, as each field needs the filter for its focus
    // and key handling.
    for (QWidget* f : fields_) f->installEventFilter(this);
    // The era text follows each change of the birth date text, also while it is being typed.
    connect(E_Bday, &QLineEdit::textChanged, this, [this] { EraShow(); });
    connect(E_BdayCal, &QToolButton::clicked, this, [this] { BirthdayCalendarShow(); });
    connect(HelpKyoud, &QPushButton::clicked, this, [this] { plBtn_MokuhyouSub_Call(0); });
    connect(SansBtn2, &QPushButton::clicked, this, [this] { plBtn_MokuhyouSub_Call(1); });
    connect(SansBtn3, &QPushButton::clicked, this, [this] { plBtn_MokuhyouSub_Call(2); });
    connect(MtaijyuuCallBtn, &QPushButton::clicked, this, [this] { MtaijyuuSet_Call(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { emit OkClicked(); });
    // The two buttons come and go with the check: their room stays, so the
    // frame keeps its height.
    for (QPushButton* b : {MtaijyuuCallBtn, OkBtn}) {
        QSizePolicy policy = b->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        b->setSizePolicy(policy);
        b->hide();
    }
    // Stays hidden until InputComentoOnOff(true) shows the guidance.
    KPnL2->hide();
}

// Takes over just the callbacks that are set, so a host can pass a partly filled struct and keep
// the constructor's defaults for the rest. An empty callback therefore does not remove one set
// earlier.
void TKnjFM::HostSet(const KnjFMHost& host) {
    if (host.newPerson) host_.newPerson = host.newPerson;
    if (host.readDoneClear) host_.readDoneClear = host.readDoneClear;
    if (host.targetWeight) host_.targetWeight = host.targetWeight;
    if (host.reference) host_.reference = host.reference;
    if (host.targetWeightLeft) host_.targetWeightLeft = host.targetWeightLeft;
}

// --- Conversions --------------------------------------------------------------

void TKnjFM::Frame2Knj(PersonHeader& p) const {
    p = PersonHeader{};
    p.Id = IntReadClamped(Std(E_Id->text()));
    p.Kcode = Std(E_Code->text());
    p.Tday = DayOf(E_Tday);
    p.Name = Std(E_Name->text());
    // The reading in the form the search lists it by (half-width katakana),
    // whichever form the input method gave.
    p.Yomi = ToHalfWidth(TrimBlanks(Std(E_Yomi->currentText())));
    // A combo box without a selection has index -1, which is stored as kNotChosen.
    p.Sex = E_Sex->currentIndex() < 0 ? kNotChosen : static_cast<std::uint8_t>(E_Sex->currentIndex());
    p.SexText = Std(E_Sex->currentText());
    p.Kyoudo = E_Kyoud->currentIndex() < 0 ? kNotChosen
                                           : static_cast<std::uint8_t>(E_Kyoud->currentIndex());
    p.KyoudoText = Std(E_Kyoud->currentText());
    // The age is stored in a signed byte. The field accepts three characters, so a typed 200 is
    // held at 127 instead of wrapping round to a negative age.
    p.Tosi = static_cast<std::int8_t>(std::clamp(IntReadClamped(Std(E_Tosi->text())), -128, 127));
    p.Bday = static_cast<std::int32_t>(BirthdayRead());
    p.Sinchou = static_cast<float>(NumberRead(Std(E_Sinchou->text())));
    p.Taijyu = static_cast<float>(NumberRead(Std(E_GTaijyu->text())));
    p.Fukui = static_cast<float>(NumberRead(Std(E_Fukui->text())));
    p.BMI = static_cast<float>(NumberRead(Std(E_BMI->text())));
    p.MTaijyu = static_cast<float>(NumberRead(Std(E_MTaijyu->text())));
    // Worked out from the height just read and not taken from E_HTaijyu, which may still show the
    // value for an earlier height.
    p.HTaijyu = StdWeight(p.Sinchou);
}

void TKnjFM::Knj2Frame(const PersonHeader& p) {
    E_Id->setText(QString::number(p.Id));
    E_Code->setText(Q(p.Kcode));
    E_Tday->setDate(DateOf(p.Tday));
    E_Name->setText(Q(p.Name));
    E_Yomi->setEditText(Q(p.Yomi));
    // Local copies, because the reconciling step may alter both and the record handed in must stay
    // as it is.
    double birthday = p.Bday;
    int age = p.Tosi;
    PersonBirthAgeReconcile(birthday, age);
    BirthdayShow(birthday);
    E_Tosi->setText(age > 0 ? QString::number(age) : QString());
    // Age and birth date have just been reconciled, so the shown age counts as matched;
    // PendingCommit then sees no edit until the user types.
    syncedAge_ = age;
    // Sex codes 0 to 5 and activity codes 0 to 2 have an entry; a larger code clears the
    // selection, so the required check can report the field as missing.
    E_Sex->setCurrentIndex(p.Sex <= 5 ? p.Sex : -1);
    E_Kyoud->setCurrentIndex(p.Kyoudo <= 2 ? p.Kyoudo : -1);
    E_Sinchou->setText(Q(PersonNumberText(p.Sinchou)));
    E_GTaijyu->setText(Q(PersonNumberText(p.Taijyu)));
    E_Fukui->setText(Q(PersonNumberText(p.Fukui)));
    E_BMI->setText(Q(PersonNumberText(p.BMI)));
    E_MTaijyu->setText(Q(PersonNumberText(p.MTaijyu)));
    E_HTaijyu->setText(Q(PersonNumberText(StdWeight(p.Sinchou))));
}

// Shows a person from two rows of stored text. The person row holds number, code, name, reading,
// sex, birth date, age and first registration in columns 0 to 7; the body row holds activity,
// height, weight, waist, BMI and target weight in columns 3 to 8.
void TKnjFM::KnjH2Frame(const std::vector<std::string>& knjH,
                        const std::vector<std::string>& karadaH) {
    // A row shorter than expected gives empty text for the absent columns instead of reading past
    // its end.
    auto at = [](const std::vector<std::string>& row, std::size_t i) {
        return i < row.size() ? row[i] : std::string();
    };
    auto dateAt = [&](const std::vector<std::string>& row, std::size_t i) {
        const QDate d = QDate::fromString(Q(at(row, i)), "yyyy/MM/dd");
        return d.isValid() && d > kNoDate ? d : kNoDate;
    };
    E_Id->setText(Q(at(knjH, 0)));
    E_Code->setText(Q(at(knjH, 1)));
    E_Name->setText(Q(at(knjH, 2)));
    E_Yomi->setEditText(Q(at(knjH, 3)));
    const std::uint8_t sex = ChoiceCodeRead(at(knjH, 4), 5);
    E_Sex->setCurrentIndex(sex == kNotChosen ? -1 : sex);
    BirthdayShow(BirthDateRead(at(knjH, 5), PersonToday()).day);
    E_Tosi->setText(Q(at(knjH, 6)));
    // The stored age is taken as it stands and is not reconciled with the birth date here, unlike
    // in Knj2Frame. Recording it as matched keeps PendingCommit from treating it as a user's edit.
    syncedAge_ = IntReadClamped(at(knjH, 6));
    E_Tday->setDate(dateAt(knjH, 7));
    const std::uint8_t activity = ChoiceCodeRead(at(karadaH, 3), 2);
    E_Kyoud->setCurrentIndex(activity == kNotChosen ? -1 : activity);
    E_Sinchou->setText(Q(at(karadaH, 4)));
    E_GTaijyu->setText(Q(at(karadaH, 5)));
    E_Fukui->setText(Q(at(karadaH, 6)));
    E_BMI->setText(Q(at(karadaH, 7)));
    E_MTaijyu->setText(Q(at(karadaH, 8)));
    E_HTaijyu->setText(
        Q(PersonTargetText(StdWeight(static_cast<float>(NumberRead(at(karadaH, 4)))))));
}

// Passes the rows through the fields, so the record gets the same conversions as typed input. The
// data shown before is replaced as a side effect.
void TKnjFM::KnjH2Frame2Knj(const std::vector<std::string>& knjH,
                            const std::vector<std::string>& karadaH, PersonHeader& person) {
    KnjH2Frame(knjH, karadaH);
    Frame2Knj(person);
}

// A day below 1 means no birth date and empties the field. The era is refreshed explicitly because
// textChanged is not emitted when the text stays the same.
void TKnjFM::BirthdayShow(double day) {
    E_Bday->setText(day >= 1 ? Q(DateText(1, day)) : QString());
    EraShow();
}

// Returns just the day. Callers that must tell an empty field from an unreadable one use
// BirthDateRead and its error and empty members instead.
double TKnjFM::BirthdayRead() const { return BirthDateRead(Std(E_Bday->text()), PersonToday()).day; }

// Opens a calendar below its button. The menu lives on the stack and exec blocks until it closes,
// so the click handler can hold a reference to it.
void TKnjFM::BirthdayCalendarShow() {
    QMenu menu(this);
    auto* calendar = new QCalendarWidget(&menu);
    const double shown = BirthdayRead();
    calendar->setMaximumDate(DateOf(PersonToday()));
    // Without a birth date the calendar opens at one estimated from the last matched age, taking
    // at least 1 year: an age of 60 opens about 60 years back, an age of 0 at the date for age 1.
    calendar->setSelectedDate(shown >= 1 ? DateOf(shown) : DateOf(BirthdayFromAge(std::max(1, syncedAge_))));
    auto* action = new QWidgetAction(&menu);
    action->setDefaultWidget(calendar);
    menu.addAction(action);
    connect(calendar, &QCalendarWidget::clicked, &menu, [this, &menu](const QDate& date) {
        BirthdayShow(DayNumber(date.year(), date.month(), date.day()));
        menu.close();
        // Called by hand because the calendar button takes no focus and eventFilter ignores popup
        // focus changes, so no ordinary exit from the field follows the choice.
        E_BdayExit();
    });
    menu.exec(E_BdayCal->mapToGlobal(QPoint(0, E_BdayCal->height())));
}

void TKnjFM::EraShow() { E_BdayEra->setText(Q(EraYearText(BirthdayRead()))); }

// --- Modes and flags --------------------------------------------------------------

void TKnjFM::KjInp_Init(PersonHeader& person) {
    PersonHeader empty;
    empty.Bday = static_cast<std::int32_t>(PersonToday());
    person_ = empty;
    Knj2Frame(person_);
    // Set after Knj2Frame, which stores its own reconciled age in it.
    syncedAge_ = 0;
    person = person_;
}

void TKnjFM::KnjFM_InitFlgClear() {
    complete_ = false;
    inputMode_ = false;
    if (host_.readDoneClear) host_.readDoneClear();
    NewKnjDpOnOff();
}

// Adapts the frame to a new or registered person; without a newPerson callback the person counts
// as registered. The fixed height is worked out in InputComentoOnOff, so that call has to follow
// when the header strip appears or goes.
void TKnjFM::NewKnjDpOnOff() {
    const bool fresh = host_.newPerson && host_.newPerson();
    PanelColour(KPnL2, fresh ? kKnjNewPanelColour : kKnjOldPanelColour);
    // A new person has no number, code or registration day yet.
    KnjCPnL->setVisible(!fresh);
}

// Starts input. inputMode_ is set first because E_Enter shows guidance in that mode alone, and the
// panel is opened before any field is entered.
void TKnjFM::Knj_InpStart() {
    inputMode_ = true;
    InputComentoOnOff(true);
    // This check may put the focus on the first failing field; the lines after it bring the focus
    // back to the name, where input starts.
    Knj_JyouHouSetCheck();
    MouseToControl(E_Name, 3, 1);
    E_Name->setFocus();
    // A field that holds its window's focus already, or gets it while a
    // dialog (the person choice) is still up, sees no focus event of its
    // own: it is entered here, so that its guidance shows.
    if (E_Name->window()->focusWidget() == E_Name && !E_Name->property(kEnteredProperty).toBool()) {
        E_Name->setProperty(kEnteredProperty, true);
        E_Enter(E_Name);
    }
}

void TKnjFM::Knj_InpEnd() {
    InputComentoOnOff(false);
    inputMode_ = false;
}

// Shows or hides the guidance panel and fixes the frame's height to the panels in use. The OK
// button is hidden either way and comes back through E_Enter or OkButtonShow.
void TKnjFM::InputComentoOnOff(bool on) {
    OkBtn->hide();
    KPnL2->setVisible(on);
    if (!on) Stxt->clear();
    int height = KPnL1->sizeHint().height();
    // isVisibleTo asks whether the strip would show once the frame does. isVisible would be false
    // as long as the window is not open, and the height would come out too small.
    if (KnjCPnL->isVisibleTo(this)) height += KnjCPnL->sizeHint().height();
    if (on) height += KPnL2->sizeHint().height();
    setFixedHeight(height);
}

void TKnjFM::OkButtonSet(const QString& caption, const QString& hint) {
    OkBtn->setText(caption);
    OkBtn->setToolTip(hint);
}

void TKnjFM::OkButtonShow(bool on) { OkBtn->setVisible(on); }

// --- Checks ---------------------------------------------------------------------

QWidget* TKnjFM::FieldAt(int personField) const {
    switch (personField) {
    case kPersonName: return E_Name;
    case kPersonAge: return E_Tosi;
    case kPersonSex: return E_Sex;
    case kPersonActivity: return E_Kyoud;
    case kPersonHeight: return E_Sinchou;
    case kPersonWeight: return E_GTaijyu;
    case kPersonWaist: return E_Fukui;
    default: return nullptr;
    }
}

// Checks in two stages, first that the required texts are present, then their values. Even with
// focus false, a pass has effects: KjInpValCheck rewrites person_, the evaluation and the shown
// standard weight and BMI.
bool TKnjFM::KjInpCheck(bool focus) {
    const PersonRequiredTexts texts{Std(E_Name->text()),     Std(E_Tosi->text()),
                                    Std(E_Sex->currentText()), Std(E_Kyoud->currentText()),
                                    Std(E_Sinchou->text()),  Std(E_GTaijyu->text()),
                                    Std(E_Fukui->text())};
    int failing = PersonRequiredMissing(texts);
    if (failing == kPersonOk) failing = KjInpValCheck();
    if (focus && failing != kPersonOk) {
        // Moving the focus makes eventFilter call E_Enter, which checks again with focus false;
        // with true, the nested check would try to move the focus once more.
        if (QWidget* f = FieldAt(failing)) f->setFocus(Qt::OtherFocusReason);
    }
    return failing == kPersonOk;
}

// Returns the code of the first failing field, or kPersonOk. On failure person_, the evaluation
// and the two derived fields keep their former contents.
int TKnjFM::KjInpValCheck() {
    const PersonCheckValues values{Std(E_Tosi->text()),    E_Sex->currentIndex(),
                                   E_Kyoud->currentIndex(), Std(E_Sinchou->text()),
                                   Std(E_GTaijyu->text()), Std(E_Fukui->text())};
    const int failing = PersonValueCheck(values);
    if (failing != kPersonOk) return failing;
    // The evaluation works on what the fields hold now; the standard weight
    // and BMI shown always come from it, never from a stored value.
    Frame2Knj(person_);
    KaradaEval_Frame(state_.KaradaEval, person_);
    E_HTaijyu->setText(Q(PersonNumberText(person_.HTaijyu)));
    E_BMI->setText(Q(PersonNumberText(person_.BMI)));
    return kPersonOk;
}

// Checks with focus, and offers the target weight button just when the data passes.
bool TKnjFM::Knj_JyouHouSetCheck() {
    complete_ = KjInpCheck(true);
    MtaijyuuCallBtn->setVisible(complete_);
    return complete_;
}

// --- Entering and leaving fields -----------------------------------------------

int TKnjFM::FieldIndex(const QWidget* field) const {
    const auto it = std::find(fields_.begin(), fields_.end(), field);
    return it == fields_.end() ? -1 : static_cast<int>(it - fields_.begin());
}

// Moves along fields_ and passes over hidden, disabled and display-only fields. Going forward from
// the weight at position 7, it skips the standard weight at 8 and the BMI at 9 and stops at the
// waist at 10. Going back from the name leaves the focus where it is.
void TKnjFM::FocusMove(QWidget* from, bool forward) {
    int i = FieldIndex(from);
    if (i < 0) return;
    for (;;) {
        i += forward ? 1 : -1;
        if (i < 0) return;
        if (i >= static_cast<int>(fields_.size())) {
            // Past the target weight: the button the user goes on with.
            if (OkBtn->isVisible()) OkBtn->setFocus(Qt::TabFocusReason);
            else if (MtaijyuuCallBtn->isVisible()) MtaijyuuCallBtn->setFocus(Qt::TabFocusReason);
            return;
        }
        QWidget* next = fields_[static_cast<std::size_t>(i)];
        // The standard weight and the BMI only show what is worked out.
        if (next->isVisible() && next->isEnabled() && !FieldShowsOnly(next)) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void TKnjFM::GuidanceShow(QWidget* field) {
    const Guidance* g = nullptr;
    if (field == E_Name) g = &kNameGuidance;
    else if (field == E_Tosi) g = &kAgeGuidance;
    else if (field == E_Kyoud) g = &kActivityGuidance;
    else if (field == E_Sinchou || field == E_GTaijyu || field == E_HTaijyu || field == E_BMI ||
             field == E_Fukui)
        g = &kBodyGuidance;
    else if (field == E_MTaijyu) g = &kTargetGuidance;
    else if (field == E_Yomi || field == E_Sex) g = &kOrderGuidance;
    // The birth date has no text of its own, so the guidance of the field visited before stays up.
    if (!g) return;
    Stxt->setText(QString("\n%1\n%2\n\n%3")
                      .arg(QString::fromUtf8(g->first), QString::fromUtf8(g->second),
                           QString::fromUtf8(kGuidanceTail)));
    PromptTextShow(Stxt, true, true, false, false);
}

// Runs once per visit to a field. The OK button follows the state of the whole form, so it
// disappears again when an earlier edit has made a value invalid.
void TKnjFM::E_Enter(QWidget* field) {
    if (inputMode_) GuidanceShow(field);
    EditEnterStyle(field);
    // A date typed replaces the one shown, as it did section by section.
    if (field == E_Bday) QTimer::singleShot(0, E_Bday, [this] { E_Bday->selectAll(); });
    OkBtn->setVisible(KjInpCheck(false));
}

// Runs when a field is really left, in whichever direction, and starts the work that belongs to
// that field.
void TKnjFM::E_Exit(QWidget* field) {
    QWidget* now = QApplication::focusWidget();
    EditExitStyle(field, now == E_Yomi ? now : nullptr);
    if (field == E_Yomi) YomiExit();
    else if (field == E_Tosi) AgeExit();
    else if (field == E_Bday) E_BdayExit();
    else if (field == E_Fukui && !inTargetDialog_)
        // The dialog opens once the focus has settled, not inside the focus change.
        QTimer::singleShot(0, this, [this] { FukuiEndCheck(); });
    else if (field == E_MTaijyu && host_.targetWeightLeft)
        host_.targetWeightLeft();
}

// Converts the reading to its stored form on leaving, so the user sees what will be saved. The
// text is set again just when it differs.
void TKnjFM::YomiExit() {
    const QString typed = E_Yomi->currentText();
    const std::string stored = ToHalfWidth(TrimBlanks(Std(typed)));
    if (Q(stored) != typed) E_Yomi->setEditText(Q(stored));
    // Said now rather than cut unseen when stored.
    constexpr std::size_t kYomiBytes = decltype(PersonHeader::Yomi)::kMaxBytes;
    // The length is counted in code page 932 bytes, the unit of the record's limit. The field
    // keeps the full reading, while the message quotes the part that fits.
    if (Cp932Length(stored) > kYomiBytes)
        MsgInfo(QString(kYomiTooLong).arg(Q(Cp932Cut(stored, kYomiBytes))));
}

// Makes the birth date follow a typed age. If the age already agrees with the birth date, nothing
// changes, so confirming the age does not replace an exact date by an estimate.
void TKnjFM::AgeExit() {
    const int typed = IntReadClamped(Std(E_Tosi->text()));
    if (typed == PersonAgeToday(BirthdayRead())) return;
    // An age of 0 or an unreadable one leaves the birth date alone, since no date can be derived
    // from it.
    if (typed > 0) BirthdayShow(BirthdayFromAge(typed));
    syncedAge_ = typed;
}

// Settles age and birth date before the data is used; false means the date is unreadable and the
// caller has to stop. An empty date is accepted, and the other fields are not checked.
bool TKnjFM::PendingCommit() {
    // A birth date that cannot be read is said, never stored as none.
    const TypedDate date = BirthDateRead(Std(E_Bday->text()), PersonToday());
    if (!date.error.empty()) {
        MsgInfo(Q(date.error));
        E_Bday->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A button that takes no focus leaves the age or birth date as typed,
    // not yet matched to each other: match them as leaving the field would.
    const int typed = IntReadClamped(Std(E_Tosi->text()));
    // A changed age goes first. With a matched age of 70 and 75 now typed, AgeExit sets the birth
    // date for 75; if the age still reads 70 and the date was edited, the code below adjusts the
    // age instead.
    if (typed != syncedAge_) {
        AgeExit();
        return true;
    }
    if (date.empty) return true;
    const int age = PersonAgeToday(date.day);
    if (age == typed) return true;
    E_Tosi->setText(age > 0 ? QString::number(age) : QString());
    syncedAge_ = age;
    return true;
}

// Checks the typed birth date, shows it in the standard form and derives the age from it.
void TKnjFM::E_BdayExit() {
    const TypedDate typed = BirthDateRead(Std(E_Bday->text()), PersonToday());
    if (!typed.error.empty()) {
        // Kept as typed for correcting; the age is left as it was.
        MsgInfo(Q(typed.error));
        // Posted and not called directly, because this runs inside a focus change that would
        // otherwise finish afterwards and take the focus away again.
        QTimer::singleShot(0, this, [this] { E_Bday->setFocus(Qt::OtherFocusReason); });
        return;
    }
    if (typed.empty) return;  // a birth date may be left empty
    BirthdayShow(typed.day);  // shown as stored: 1948/05/20
    const double birthday = typed.day;
    const int age = PersonAgeToday(birthday);
    E_Tosi->setText(age > 0 ? QString::number(age) : QString());
    syncedAge_ = age;
    QTimer::singleShot(0, this, [this] { E_Tosi->setFocus(Qt::OtherFocusReason); });
}

// Runs from a posted timer after the waist is left. Incomplete data sends the focus to the first
// failing field and no dialog opens.
void TKnjFM::FukuiEndCheck() {
    if (inTargetDialog_ || !Knj_JyouHouSetCheck()) return;
    // The shared person is updated before the dialog opens, so code reading KnjShare sees what the
    // fields hold.
    Frame2Knj(state_.KnjShare);
    MtaijyuuSet_Call();
}

// Opens the target weight dialog on data that has passed the check, and copies back just the
// target weight, and that only on confirmation.
void TKnjFM::MtaijyuuSet_Call() {
    if (inTargetDialog_) return;
    Frame2Knj(person_);
    if (!KjInpCheck(true)) return;
    const bool fresh = host_.newPerson && host_.newPerson();
    if (host_.targetWeight) {
        // Set for the whole modal call: focus events go on arriving meanwhile, and both E_Exit and
        // this method test the flag to prevent a second dialog.
        inTargetDialog_ = true;
        const bool confirmed = host_.targetWeight(person_, fresh);
        inTargetDialog_ = false;
        if (confirmed) E_MTaijyu->setText(Q(PersonTargetText(person_.MTaijyu)));
    }
    MtaijyuuCallBtn->show();
}

// Opens the reference window at page 0, 1 or 2. Its result matters for the activity page alone,
// where a negative value means nothing was chosen; page 2 leaves the focus as it is.
void TKnjFM::plBtn_MokuhyouSub_Call(int button) {
    if (!host_.reference) return;
    const int chosen = host_.reference(button, E_Kyoud->currentIndex());
    if (button == 0) {
        if (chosen < 0) {
            E_Kyoud->setFocus(Qt::OtherFocusReason);
        } else {
            // The activity list has entries 0 to 2, so a result of 3 or more selects the last one
            // instead of an index that does not exist.
            E_Kyoud->setCurrentIndex(std::min(chosen, 2));
            E_Sinchou->setFocus(Qt::OtherFocusReason);
        }
    } else if (button == 1) {
        E_Sinchou->setFocus(Qt::OtherFocusReason);
    }
}

// Receives the events of the fields before they do. Returning true swallows an event; everything
// else, focus events included, still reaches the field.
bool TKnjFM::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QWidget*>(watched);
    if (!field || FieldIndex(field) < 0) return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // The property test blocks a second E_Enter when the focus returns after a popup or window
        // switch, since the matching FocusOut was ignored and the visit never ended.
        if (FocusForAMoment(static_cast<QFocusEvent*>(event)) || field->property(kEnteredProperty).toBool())
            break;
        field->setProperty(kEnteredProperty, true);
        E_Enter(field);
        break;
    case QEvent::FocusOut: {
        if (FocusForAMoment(static_cast<QFocusEvent*>(event))) break;
        // The field's own list taking the focus is no leaving.
        auto* combo = qobject_cast<QComboBox*>(field);
        QWidget* now = QApplication::focusWidget();
        // The popup list is a window of its own. When the focus now lies in that window and not in
        // the one holding the combo box, the user is merely picking an entry.
        if (combo && now && combo->view() && now->window() == combo->view()->window() &&
            now->window() != combo->window())
            break;
        // Cleared before E_Exit, which can show a message and send the focus back to this field;
        // that return has to count as a new visit.
        field->setProperty(kEnteredProperty, false);
        E_Exit(field);
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        // Enter acts like Tab, and Shift with Enter goes back. Swallowing the key keeps it from
        // reaching the field or a default button.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (ListOpen(field)) static_cast<QComboBox*>(field)->hidePopup();
            FocusMove(field, !shift);
            return true;
        }
        // The arrow keys move between fields, so they do not change a closed combo box by
        // accident. With the list open they are left to it.
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !ListOpen(field)) {
            FocusMove(field, key->key() == Qt::Key_Down);
            return true;
        }
        // Filters single characters, not the form of the number: 1-2 can still be typed and is
        // left to the value check. Keys such as Backspace carry no printable text and pass.
        if (IsNumberField(field) && !key->text().isEmpty() && key->text().at(0).isPrint() &&
            !QStringLiteral("-0123456789.").contains(key->text().at(0)))
            return true;
        break;
    }
    default: break;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace santei::ui
