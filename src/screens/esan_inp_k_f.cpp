#include "screens/esan_inp_k_f.h"

#include <QApplication>
#include <QCursor>
#include <QStyle>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

#include "common/dates.h"
#include "common/settings.h"
#include "common/settings_keys.h"
#include "engine/karada_eval.h"
#include "engine/person_day.h"
#include "register/qt_text.h"
#include "screens/knj_fm.h"
#include "screens/pselekokyaku_f.h"
#include "screens/ry_sbaransu_set_f.h"
#include "screens/tkarada_com_fm.h"
#include "ui/dialogs.h"
#include "ui/pointer.h"
#include "ui/screen_seam.h"
#include "ui/sounds.h"
#include "ui/tool_buttons.h"

namespace santei::ui {

namespace k = settings_keys;

namespace {

constexpr const char* kNextCaption = "食事摂取量\n算定へ";
constexpr const char* kNextHintFrame = "個人情報に変更が無ければ　\r\n、算定に移れます。";
constexpr const char* kNextHintHeader = "個人情報に変更が無ければ　\r\n算定に移れます。";

// The pointer onto a control, which takes the focus; the caller has
// played its own sound.
void PointerOnto(QWidget* control) {
    if (!control) return;
    QCursor::setPos(control->mapToGlobal(MouseTargetPoint(control->size(), 1)));
    if (control->isVisible() && control->isEnabled()) control->setFocus();
}

// A person as registered with the values of a body row.
PersonHeader PersonWithBody(const PersonHeader& person, const BodyRow& body) {
    PersonHeader p = person;
    p.Kyoudo = body.activity;
    p.Sinchou = static_cast<float>(body.height);
    p.Taijyu = static_cast<float>(body.weight);
    p.Fukui = static_cast<float>(body.waist);
    p.BMI = static_cast<float>(body.bmi);
    p.MTaijyu = static_cast<float>(body.targetWeight);
    return p;
}

}  // namespace

TESanInpKF::TESanInpKF(EngineState& state, PersonRegister& reg, QWidget* parent)
    : reports::ScreenDialog({"ESanInpKF", kInpKCaption, "18"}, parent), state_(state), reg_(reg) {
    setObjectName("TESanInpKF");
    Build();
    // FormCreate: the history frame's settings, an empty person.
    ByrekiFm->CheckListWidthSet(IniReadInt(k::kByrekiFm, k::kByrekiCkBox, k::kByrekiCkBoxDefault));
    ByrekiFm->ZoomSet(IniReadInt(k::kByrekiFm, k::kSpinEdit1, k::kSpinEdit1Default));
    prepared_ = false;
    PersonHeader empty;
    Kjf->KjInp_Init(empty);
    FmDispInit();
}

void TESanInpKF::Build() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 0);
    root->setSpacing(4);
    root->addWidget(TopBarMake());
    root->addWidget(HeaderMake());

    auto* body = new QHBoxLayout;
    body->setSpacing(6);
    auto* left = new QVBoxLayout;
    Kjf = new TKnjFM(state_, this);
    Kjf->setMinimumWidth(390);
    Kjf->OkButtonSet(kNextCaption, kNextHintFrame);
    KnjFMHost host;
    host.newPerson = [this] { return fcallKind_ == kFuncNew; };
    host.readDoneClear = [this] { knjReadDone_ = false; };
    host.targetWeightLeft = [this] { KjfE_MTaijyuExit(); };
    Kjf->HostSet(host);
    left->addWidget(Kjf);
    left->addStretch();
    body->addLayout(left);

    auto* right = new QVBoxLayout;
    KComFmPnL = new QFrame(this);
    KComFmPnL->setObjectName("KComFmPnL");
    auto* panel = new QVBoxLayout(KComFmPnL);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    KComFmPnLBtn = new QToolButton(KComFmPnL);
    KComFmPnLBtn->setObjectName("KComFmPnLBtn");
    KComFmPnLBtn->setText("身体状況");
    KComFmPnLBtn->setCheckable(true);
    KComFmPnLBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    KComFmPnLBtn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    KComFm = new TTKaradaComFm(state_, KComFmPnL);
    KComFm->setMinimumHeight(240);
    panel->addWidget(KComFmPnLBtn);
    panel->addWidget(KComFm, 1);
    connect(KComFmPnLBtn, &QToolButton::toggled, this, [this](bool open) { BodyPanelOpen(open); });
    ByrekiFm = new TByourekiFm(state_, this);
    // Ticks are cleared by choosing a person here, not by the button.
    ByrekiFm->LboxClearEnable(false);
    right->addWidget(KComFmPnL);
    right->addWidget(ByrekiFm, 1);
    body->addLayout(right, 1);
    root->addLayout(body, 1);

    WeekCmBar = new QStatusBar(this);
    WeekCmBar->setObjectName("WeekCmBar");
    WeekCmBar->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        WeekCmPanel[i] = new QLabel(WeekCmBar);
        WeekCmPanel[i]->setObjectName(QString("WeekCmPanel%1").arg(i + 1));
        WeekCmBar->addWidget(WeekCmPanel[i], i);
    }
    WeekCmPanel[0]->setText(kInpKStatus1);
    WeekCmPanel[1]->setText(kInpKStatus2);
    root->addWidget(WeekCmBar);

    connect(Kjf, &TKnjFM::OkClicked, this, [this] { PL_NextBtnClick(); });
    resize(980, 680);
}

QFrame* TESanInpKF::TopBarMake() {
    auto* bar = new QFrame(this);
    bar->setObjectName("TopBar");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    Inp_NewBtn = FlatToolButton("Inp_NewBtn", "新規利用者", "やり直し", bar);
    Inp_OldBtn = FlatToolButton("Inp_OldBtn", "登録済み利用者", "既に、登録が終わっていたら", bar);
    m_SaveBtn = FlatToolButton("m_SaveBtn", "登録", "算定結果は、登録されます。", bar);
    SoundBtn = FlatToolButton("SoundBtn", "", "音の入/切", bar);
    SoundBtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ScCopyBtn = FlatToolButton("ScCopyBtn", "画面印刷", "画面のイメ-ジを印刷します。", bar);
    HelpBtn = FlatToolButton("HelpBtn", "ヘルプ", "ヘルプを表示します。", bar);
    SpeedButton1 = FlatToolButton("SpeedButton1", "", "食事バランスガイド", bar);
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_RetBtn = FlatToolButton("m_RetBtn", "戻る", "中止して、メニューに戻ります。", bar);
    for (QToolButton* b : {Inp_NewBtn, Inp_OldBtn, m_SaveBtn}) row->addWidget(b);
    row->addStretch();
    for (QToolButton* b : {SpeedButton1, SoundBtn, ScCopyBtn, HelpBtn, m_RetBtn}) row->addWidget(b);

    connect(Inp_NewBtn, &QToolButton::clicked, this, [this] { Inp_NewBtnClick(); });
    connect(Inp_OldBtn, &QToolButton::clicked, this, [this] { MRiyoushaSelect_Call(); });
    connect(m_SaveBtn, &QToolButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(m_RetBtn, &QToolButton::clicked, this, [this] { done(kAbortResult); });
    connect(SoundBtn, &QToolButton::clicked, this, [this] { SoundToggle(SoundBtn); });
    connect(ScCopyBtn, &QToolButton::clicked, this, [this] { ScreenPrint(); });
    connect(HelpBtn, &QToolButton::clicked, this, [this] { HelpTopicShow(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    return bar;
}

QFrame* TESanInpKF::HeaderMake() {
    PgComPnL = new QFrame(this);
    PgComPnL->setObjectName("PgComPnL");
    PgComPnL->setStyleSheet(
        "#PgComPnL { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 #2f7d50, stop:1 #8cc59a); border-radius: 6px; }"
        "#PgComLbl { color: white; font-weight: bold; }");
    auto* row = new QHBoxLayout(PgComPnL);
    row->setContentsMargins(10, 6, 6, 6);
    PgComLbl = new QLabel(PgComPnL);
    PgComLbl->setObjectName("PgComLbl");
    PgComLbl->setMinimumHeight(40);
    PL_RetBtn = new QPushButton("戻る", PgComPnL);
    PL_RetBtn->setObjectName("PL_RetBtn");
    PL_NextBtn = new QPushButton("算定へ", PgComPnL);
    PL_NextBtn->setObjectName("PL_NextBtn");
    PL_NextBtn->setToolTip(kNextHintHeader);
    PL_NextBtn->setMinimumWidth(96);
    row->addWidget(PgComLbl, 1);
    row->addWidget(PL_RetBtn);
    row->addWidget(PL_NextBtn);
    connect(PL_RetBtn, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(PL_NextBtn, &QPushButton::clicked, this, [this] { PL_NextBtnClick(); });
    return PgComPnL;
}

void TESanInpKF::NextSet(Next next) { next_ = std::move(next); }

void TESanInpKF::MemoEditorSet(MemoEditor editor) { ByrekiFm->MemoEditorSet(std::move(editor)); }

void TESanInpKF::HeaderSet(const QString& caption) { PgComLbl->setText(caption); }

void TESanInpKF::StatusSet(int panel, const QString& text) { WeekCmPanel[panel - 1]->setText(text); }

void TESanInpKF::BodyPanelOpen(bool open) {
    if (KComFmPnLBtn->isChecked() != open) KComFmPnLBtn->setChecked(open);  // comes back here
    KComFmPnLBtn->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    KComFm->setVisible(open);
}

// --- The record and the frames -------------------------------------------------

void TESanInpKF::FmInit(const TShoyouryuM& record) {
    const TShoyouryuM copy = record;
    Shoyou_Sm2FormCall(copy);
}

void TESanInpKF::Shoyou_Sm2FormCall(const TShoyouryuM& record) {
    Shoyou_Sm2Form(record);
    state_.KnjShare = record.Knj;
    KaradaEval_Header(state_.KaradaEval, state_.KnjShare);
    FmDispKnj();
}

void TESanInpKF::Shoyou_Sm2Form(const TShoyouryuM& record) {
    Kjf->Knj2Frame(record.Knj);
    ByrekiFm->ByouKoz_Write(record.Sg.ByouKoz);
    state_.ShoyouMOut = record;
}

void TESanInpKF::Shoyou_Form2Sm(TShoyouryuM& record) {
    state_.ShoyouInit(record);
    Kjf->Frame2Knj(record.Knj);
    record.InpDayText = DateText(1, Now());
    ByrekiFm->ByouKoz_Read(record.Sg.ByouKoz);
}

void TESanInpKF::FmDispKnj() {
    const PersonHeader& p = state_.KnjShare;
    KComFm->KaradaCom_set(Q(p.Name), Q(p.KyoudoText));
    BodyPanelOpen(!p.Name.str().empty());
}

void TESanInpKF::FmDispInit() {
    ByrekiFm->Frame_DispInit(true);
    KComFm->KaradaCom_Init();
    BodyPanelOpen(false);
}

// --- Showing and the choice of person -----------------------------------------------

void TESanInpKF::FirstShow() {}

void TESanInpKF::EachShow() {
    // The choice comes once the screen stands.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) FormActivate();
    });
}

void TESanInpKF::FormActivate() {
    if (!prepared_) FmDispInit();
    SoundButtonShow(SoundBtn);
    // Only the pointer: the field takes the focus when the input starts,
    // so that it shows its guidance.
    if (QWidget* name = Kjf->findChild<QWidget*>("E_Name"))
        QCursor::setPos(name->mapToGlobal(MouseTargetPoint(name->size(), 1)));
    MRiyoushaSelect_Call();
}

void TESanInpKF::MRiyoushaSelect_Call() {
    PersonHeader shown;
    Kjf->Frame2Knj(shown);
    const bool hasName = !QString::fromStdString(shown.Name.str()).trimmed().isEmpty();
    try {
        const int function = RiyoushaSelect_Ask(reg_, state_.SanteiKind, hasName, knjSelCode_, this);
        if (function != kFuncNothing) Fcall_Call(function);
    } catch (const std::exception& e) {
        MsgInfo(Q(e.what()));
    }
}

void TESanInpKF::Fcall_Call(int function) {
    fcallKind_ = function;
    switch (function) {
    case kFuncNew: Fcall_NewKnj(); break;
    case kFuncRegistered: Fcall_OldKnj(); break;
    case kFuncEnd: Fcall_End(); break;
    case kFuncContinue: Kjf_InpStart(); break;
    default: break;
    }
}

void TESanInpKF::Fcall_NewKnj() {
    Inp_NewBtnClick();
    HeaderSet(kInpKHeaderNew);
}

void TESanInpKF::Inp_NewBtnClick() {
    fcallKind_ = kFuncNew;
    // A new person carries nothing of the last person's calculation.
    state_.SgTemplate = TSgByouReki{};
    state_.ShoyouInit(state_.ShoyouM);
    Shoyou_Sm2FormCall(state_.ShoyouM);
    ByrekiFm->Frame_DispInit(true);
    Kjf->KnjFM_InitFlgClear();
    Kjf_InpStart();
}

void TESanInpKF::Fcall_OldKnj() {
    fcallKind_ = kFuncRegistered;
    Kjf->KnjFM_InitFlgClear();
    MokuhyouOldRead();
    Kjf->show();
    HeaderSet(kInpKHeaderOld);
    Kjf_InpStart();
}

void TESanInpKF::MokuhyouOldRead() {
    if (knjReadDone_) return;
    const std::optional<PersonRow> person = reg_.PersonFind(knjSelCode_);
    if (!person) return;
    if (const std::optional<BodyRow> body = reg_.BodyLast(knjSelCode_)) {
        Kjf->Knj2Frame(PersonWithBody(person->header, *body));
        Kjf->Frame2Knj(state_.KnjShare);
        knjReadDone_ = true;
    }
    if (const std::optional<TSgByouReki> history = reg_.HistoryLast(knjSelCode_)) {
        state_.SgTemplate = *history;
        ByrekiFm->ByouKoz_Write(history->ByouKoz);
    }
}

void TESanInpKF::Fcall_End() {
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) done(kAbortResult);
    });
}

// --- Input and notes ------------------------------------------------------------

void TESanInpKF::Kjf_InpStart() {
    StatusSet(2, kInpKStatusInput);
    Kjf->Knj_InpStart();
    if (Kjf->DataComplete()) {
        FmDispKnj();
        Kjf->OkButtonShow(true);
    }
}

void TESanInpKF::KjfE_MTaijyuExit() {
    if (Kjf->KjInpCheck(true)) KjfOkBtnClick();
}

void TESanInpKF::KjfOkBtnClick() {
    Kjf->OkButtonShow(false);
    Kjf_InpEnd();
}

void TESanInpKF::Kjf_InpEnd() {
    Kjf->Knj_InpEnd();
    // The comment is on the person as the fields hold them now.
    Kjf->Frame2Knj(state_.KnjShare);
    KaradaEval_Header(state_.KaradaEval, state_.KnjShare);
    FmDispKnj();
    StatusSet(2, kInpKStatusNotes);
    HeaderSet(kInpKHeaderNotes);
    SoundPlayNamed("SubStart");
    PointerOnto(PL_NextBtn);
}

// --- Going on -------------------------------------------------------------------

void TESanInpKF::PL_NextBtnClick() {
    state_.ShoyouMOut = TShoyouryuM{};
    Shoyou_Form2Sm(state_.ShoyouMOut);
    if (!PersonDaySufficient(state_.ShoyouMOut.Knj)) {
        if (!AskContinueStop("デ-タ不備です", "続行しますか　？", 11)) done(QDialog::Rejected);
        return;
    }
    if (!PersonDaySave()) return;
    if (!next_.calculation) {
        MsgInfo(kInpKSavedText);
        return;
    }
    if (next_.calculation()) done(QDialog::Accepted);
}

bool TESanInpKF::PersonDaySave() {
    TShoyouryuM record = state_.ShoyouMOut;
    PersonDayPrepare(state_, record);
    try {
        reg_.PersonDaySave(record, state_.SanteiKind);
    } catch (const std::exception& e) {
        // Nothing was stored; the screen keeps what the user entered.
        MsgInfo(Q(e.what()));
        return false;
    }
    PersonDayTexts(record);
    // The register's number of a person just registered, for the frame.
    try {
        if (const auto stored = reg_.PersonFind(record.Knj.Kcode.str())) record.Knj.Id = stored->header.Id;
    } catch (const std::exception&) {
        // Saved all the same; only the number stays unknown on screen.
    }
    state_.ShoyouM = record;
    state_.ShoyouMOut = record;
    // From now on the frame holds a registered person: a second save keeps
    // to the same code and the same day's rows.
    fcallKind_ = kFuncRegistered;
    knjSelCode_ = record.Knj.Kcode.str();
    knjReadDone_ = true;
    Kjf->Knj2Frame(record.Knj);
    Kjf->NewKnjDpOnOff();
    Kjf->InputComentoOnOff(Kjf->InputMode());
    return true;
}

void TESanInpKF::SpeedButton1Click() {
    Kjf->Frame2Knj(state_.KnjShare);
    // The choice seeds the person's next calculation, as the last stored one
    // does; otherwise saving would put the old text back.
    if (SBaransu_Call(state_, state_.KnjShare, state_.SgTemplate.BaransuStr.str(), true, true, this))
        state_.SgTemplate.BaransuStr = state_.BaransuText;
}

void TESanInpKF::done(int result) {
    // FormClose: the history frame's settings (the placement goes with the hide).
    IniWriteInt(k::kByrekiFm, k::kByrekiCkBox, ByrekiFm->CheckListWidth());
    IniWriteInt(k::kByrekiFm, k::kSpinEdit1, ByrekiFm->Zoom());
    reports::ScreenDialog::done(result);
}

bool ESanInpK_Call(TESanInpKF& form, TShoyouryuM& record, bool prepared) {
    form.State().SanteiKind = 1;
    form.PreparedSet(prepared);
    form.FmInit(record);
    const bool ok = ScreenExec(form) == QDialog::Accepted;
    if (ok) record = form.State().ShoyouMOut;
    return ok;
}

}  // namespace santei::ui
