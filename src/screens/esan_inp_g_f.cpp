#include "screens/esan_inp_g_f.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

#include "common/dates.h"
#include "common/settings.h"
#include "common/settings_keys.h"
#include "common/width.h"
#include "engine/person_day.h"
#include "register/qt_text.h"
#include "screens/ejin_in_kouse_f.h"
#include "screens/jinkousei_fm.h"
#include "screens/pselekokyaku_f.h"
#include "ui/dialogs.h"
#include "ui/screen_seam.h"
#include "ui/sounds.h"
#include "ui/string_grid.h"
#include "ui/tool_buttons.h"

namespace santei::ui {

namespace k = settings_keys;

TESanInpGF::TESanInpGF(EngineState& state, PersonRegister& reg, QWidget* parent)
    : reports::ScreenDialog({"ESanInpGF", kInpGCaption, "26"}, parent), state_(state), reg_(reg) {
    setObjectName("TESanInpGF");
    Build();
    ByrekiFm->CheckListWidthSet(IniReadInt(k::kByrekiFm, k::kByrekiCkBox, k::kByrekiCkBoxDefault));
    ByrekiFm->ZoomSet(IniReadInt(k::kByrekiFm, k::kSpinEdit1, k::kSpinEdit1Default));
    DisplayReset();
}

void TESanInpGF::Build() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 0);
    root->setSpacing(4);
    root->addWidget(TopBarMake());
    root->addWidget(HeaderMake());

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel("グル－プ名", this));
    MGrpName = new QLineEdit(this);
    MGrpName->setObjectName("MGrpName");
    MGrpName->setMaxLength(30);
    nameRow->addWidget(MGrpName, 1);
    left->addLayout(nameRow);
    JinkFm = new TJinkouseiFm(state_, this);
    JinkFm->FileButtonsShow(false);
    JinkFm->setMinimumWidth(470);
    left->addWidget(JinkFm, 1);
    body->addLayout(left);
    ByrekiFm = new TByourekiFm(state_, this);
    body->addWidget(ByrekiFm, 1);
    root->addLayout(body, 1);

    auto* bar = new QStatusBar(this);
    bar->setObjectName("WeekCmBar");
    bar->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        WeekCmPanel[i] = new QLabel(bar);
        WeekCmPanel[i]->setObjectName(QString("WeekCmPanel%1").arg(i + 1));
        bar->addWidget(WeekCmPanel[i], i);
    }
    root->addWidget(bar);

    connect(MGrpName, &QLineEdit::textChanged, this, [this](const QString& t) { JinkFm->GroupNameSet(t); });
    connect(JinkFm, &TJinkouseiFm::JinKouseRequested, this, [this] { JinKouseCall(); });
    resize(1000, 700);
}

QFrame* TESanInpGF::TopBarMake() {
    auto* bar = new QFrame(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    Inp_NewBtn = FlatToolButton("Inp_NewBtn", "新規グル－プ", "やり直し", bar);
    Inp_OldBtn = FlatToolButton("Inp_OldBtn", "登録済みグル－プ", "既に、登録が終わっていたら", bar);
    m_SaveBtn = FlatToolButton("m_SaveBtn", "登録", "算定結果は、登録されます。", bar);
    SoundBtn = FlatToolButton("SoundBtn", "", "音の入/切", bar);
    SoundBtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ScCopyBtn = FlatToolButton("ScCopyBtn", "画面印刷", "画面のイメ-ジを印刷します。", bar);
    HelpBtn = FlatToolButton("HelpBtn", "ヘルプ", "ヘルプを表示します。", bar);
    m_RetBtn = FlatToolButton("m_RetBtn", "戻る", "中止して、メニューに戻ります。", bar);
    for (QToolButton* b : {Inp_NewBtn, Inp_OldBtn, m_SaveBtn}) row->addWidget(b);
    row->addStretch();
    for (QToolButton* b : {SoundBtn, ScCopyBtn, HelpBtn, m_RetBtn}) row->addWidget(b);
    connect(Inp_NewBtn, &QToolButton::clicked, this, [this] { Fcall_Call(kFuncNew); });
    connect(Inp_OldBtn, &QToolButton::clicked, this, [this] { MRiyoushaSelect_Call(); });
    connect(m_RetBtn, &QToolButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(SoundBtn, &QToolButton::clicked, this, [this] { SoundToggle(SoundBtn); });
    connect(ScCopyBtn, &QToolButton::clicked, this, [this] { ScreenPrint(); });
    connect(HelpBtn, &QToolButton::clicked, this, [this] { HelpTopicShow(); });
    return bar;
}

QFrame* TESanInpGF::HeaderMake() {
    auto* panel = new QFrame(this);
    panel->setObjectName("PgComPnL");
    panel->setStyleSheet(
        "#PgComPnL { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 #a0611d, stop:1 #e8b872); border-radius: 6px; }"
        "#PgComLbl { color: white; font-weight: bold; }");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(10, 6, 6, 6);
    PgComLbl = new QLabel(panel);
    PgComLbl->setObjectName("PgComLbl");
    PgComLbl->setMinimumHeight(40);
    PL_RetBtn = new QPushButton("戻る", panel);
    PL_RetBtn->setObjectName("PL_RetBtn");
    PL_NextBtn = new QPushButton("算定へ", panel);
    PL_NextBtn->setObjectName("PL_NextBtn");
    PL_NextBtn->setMinimumWidth(96);
    // Enter belongs to the table: it never presses a button of the screen.
    for (QPushButton* b : {PL_RetBtn, PL_NextBtn}) b->setAutoDefault(false);
    row->addWidget(PgComLbl, 1);
    row->addWidget(PL_RetBtn);
    row->addWidget(PL_NextBtn);
    connect(PL_RetBtn, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(PL_NextBtn, &QPushButton::clicked, this, [this] { PL_NextBtnClick(); });
    return panel;
}

void TESanInpGF::MemoEditorSet(MemoEditor editor) { ByrekiFm->MemoEditorSet(std::move(editor)); }

void TESanInpGF::HeaderSet(const QString& caption) { PgComLbl->setText(caption); }

void TESanInpGF::StatusSet(int panel, const QString& text) { WeekCmPanel[panel - 1]->setText(text); }

QString TESanInpGF::GroupName() const { return MGrpName->text().trimmed(); }

// --- The record and the display -----------------------------------------------------

void TESanInpGF::DisplayReset() {
    JinkFm->GdFram_Init();
    ByrekiFm->Frame_DispInit(true);
}

void TESanInpGF::Shoyou_Sm2Form(const TShoyouryuM& record) {
    MGrpName->setText(Q(record.Knj.Name.str()));
    ByrekiFm->ByouKoz_Write(record.Sg.ByouKoz);
    JinkFm->JinMLoad(record.Sg.JinM);
}

void TESanInpGF::Shoyou_Form2Sm(TShoyouryuM& record) {
    state_.ShoyouInit(record);
    record.Knj = state_.KnjShare;
    const std::string name = Std(GroupName());
    record.Knj.Name = name;
    record.Knj.Yomi = ToHalfWidth(name);
    record.Knj.Bday = static_cast<std::int32_t>(std::lround(Now()));
    record.Knj.Tosi = 0;
    record.InpDayText = DateText(1, Now());
    ByrekiFm->ByouKoz_Read(record.Sg.ByouKoz);
    record.Sg.JinM = JinkFm->JinM();
}

// --- Showing and the choice of group ---------------------------------------------------

void TESanInpGF::EachShow() {
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) FormActivate();
    });
}

void TESanInpGF::FormActivate() {
    if (!keep_) DisplayReset();
    SoundButtonShow(SoundBtn);
    stayOpen_ = true;
    if (GroupName().isEmpty()) MRiyoushaSelect_Call();
}

void TESanInpGF::MRiyoushaSelect_Call() {
    try {
        const int choice = RiyoushaSelect_Ask(reg_, 2, !GroupName().isEmpty(), knjSelCode_, this);
        if (choice != kFuncNothing) Fcall_Call(choice);
    } catch (const std::exception& e) {
        MsgInfo(Q(e.what()));
    }
}

void TESanInpGF::Fcall_Call(int choice) {
    if (!GroupName().isEmpty() && choice >= 1 && choice <= 3 &&
        !AskOkNo("全てクリア－確認", ",,入力デ－タ無視します。,,よろしいですか。", 12))
        choice = kFuncContinue;
    fcallKind_ = choice;
    switch (choice) {
    case kFuncNew: Fcall_NewKnj(); break;
    case kFuncRegistered: Fcall_OldKnj(); break;
    case kFuncEnd: SelectionEnd(); break;
    case kFuncContinue: Grpf_InpStart(); break;
    default: break;
    }
}

void TESanInpGF::SelectionEnd() {
    stayOpen_ = false;
    // The idle handler's part: the screen closes once the choice is over.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !stayOpen_) done(kAbortResult);
    });
}

void TESanInpGF::Fcall_NewKnj() {
    HeaderSet(kInpGHeaderNew);
    QString history = "グル-プ,Gp";
    QString name;
    if (!AskNewName(history, name, "新規作成グル-プ名")) {
        SelectionEnd();
        return;
    }
    state_.ShoyouInit(state_.ShoyouM);
    state_.KnjShare = state_.ShoyouM.Knj;
    state_.SgTemplate = TSgByouReki{};
    knjSelCode_.clear();
    knjReadDone_ = false;
    DisplayReset();
    MGrpName->setText(name.trimmed());
    JinkFm->GridClear();
    JinkFm->Renumber();
    Grpf_InpStart();
}

void TESanInpGF::Fcall_OldKnj() {
    knjReadDone_ = false;
    try {
        MokuhyouOldRead();
    } catch (const std::exception& e) {
        MsgInfo(Q(e.what()));
    }
    HeaderSet(kInpGHeaderOld);
    Grpf_InpStart();
}

void TESanInpGF::MokuhyouOldRead() {
    if (knjReadDone_) return;
    const std::optional<PersonRow> group = reg_.PersonFind(knjSelCode_);
    if (!group) return;
    if (reg_.BodyLast(knjSelCode_)) {
        state_.KnjShare = group->header;
        MGrpName->setText(Q(group->header.Name.str()));
        knjReadDone_ = true;
    }
    if (const std::optional<TSgByouReki> history = reg_.HistoryLast(knjSelCode_)) {
        state_.SgTemplate = *history;
        ByrekiFm->ByouKoz_Write(history->ByouKoz);
        JinkFm->JinMLoad(history->JinM);
    }
}

void TESanInpGF::Grpf_InpStart() {
    StatusSet(1, kInpGStatus1);
    StatusSet(2, kInpGStatus2);
    JinkFm->Cg1_InpStart(GroupName().isEmpty());
}

void TESanInpGF::JinKouseCall() {
    if (JinKouse_Call(GroupName(), Q(state_.files.BTextFolder), this)) JinKouse2Grp(JinkFm->Grid());
}

// --- Going on ----------------------------------------------------------------------------

void TESanInpGF::PL_NextBtnClick() {
    state_.ShoyouMOut = TShoyouryuM{};
    Shoyou_Form2Sm(state_.ShoyouMOut);
    if (state_.ShoyouMOut.Knj.Name.str().empty()) {
        if (!AskContinueStop("デ-タ不備です", "続行しますか　？", 11)) done(QDialog::Rejected);
        return;
    }
    if (!GroupDaySave()) return;
    if (!calculation_) return;
    done(calculation_() ? QDialog::Accepted : kAbortResult);
}

bool TESanInpGF::GroupDaySave() {
    TShoyouryuM record = state_.ShoyouMOut;
    // A group picked from the register keeps its code; a new one gets one.
    record.Knj.Kcode = knjSelCode_;
    PersonDayPrepare(state_, record);  // keeps the table in JinM
    try {
        reg_.PersonDaySave(record, state_.SanteiKind);
    } catch (const std::exception& e) {
        MsgInfo(Q(e.what()));
        return false;
    }
    PersonDayTexts(record);
    state_.ShoyouM = record;
    state_.ShoyouMOut = record;
    knjSelCode_ = record.Knj.Kcode.str();
    knjReadDone_ = true;
    return true;
}

void TESanInpGF::done(int result) {
    IniWriteInt(k::kByrekiFm, k::kByrekiCkBox, ByrekiFm->CheckListWidth());
    IniWriteInt(k::kByrekiFm, k::kSpinEdit1, ByrekiFm->Zoom());
    stayOpen_ = false;
    reports::ScreenDialog::done(result);
}

bool SanteiGrp_Call(TESanInpGF& form, TShoyouryuM& record, bool keep) {
    form.State().SanteiKind = 2;
    form.KeepSet(keep);
    const bool ok = ScreenExec(form) == QDialog::Accepted;
    if (ok) record = form.State().ShoyouMOut;
    return ok;
}

}  // namespace santei::ui
