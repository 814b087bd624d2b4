/*
 * Lets the user settle a daily energy and servings target and returns it as one text. InpSt0
 * evaluates the person, fills the body comment and preselects a row in T_setFm; a completed row
 * leads the pointer to the OK button. The chosen text is kept in result_ and reaches the shared
 * state only in SBaransu_Call, after OK. Printing the survey sheet borrows the shared text and
 * person for a moment and puts them back.
 */
#include "screens/food_balance/ry_sbaransu_set_f.h"

#include "ui/input_helpers.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "engine/food_balance.h"
#include "engine/karada_eval.h"
#include "register/qt_text.h"
#include "screens/survey/ry_list0_f.h"
#include "screens/shared/screen_tool_buttons.h"
#include "screens/food_balance/tekiryou_set2_fm.h"
#include "screens/person/tkarada_com_fm.h"
#include "ui/dialogs.h"
#include "ui/pointer.h"
#include "ui/screen_seam.h"
#include "ui/sounds.h"
#include "ui/tool_buttons.h"

namespace santei::ui {

namespace {
QString U(const char* text) { return QString::fromUtf8(text); }
}  // namespace

TRy_SbaransuSetF::TRy_SbaransuSetF(EngineState& state, QWidget* parent)
    : reports::ScreenDialog({kFormName, kHeader, "44"}, parent), state_(state) {
    setObjectName("TRy_SbaransuSetF");
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(6);
    root->addWidget(HeaderMake());
    root->addWidget(CommentMake());
    T_setFm = new TTekiryouSet2Fm(state_, this);
    root->addWidget(T_setFm, 1);

    auto* bottom = new QHBoxLayout;
    SeetPrnBtn = new QPushButton(U("食事調査ｼ-ﾄ"), this);
    SeetPrnBtn->setObjectName("SeetPrnBtn");
    SeetPrnBtn->setToolTip(U("調査用のｼ-ﾄ\n印刷します"));
    // The sheet needs a target to print, so the button appears when InpSt0 gets a text that is not
    // empty or when a row is completed.
    SeetPrnBtn->hide();
    RetBtn1 = new QPushButton(U("戻る"), this);
    RetBtn1->setObjectName("RetBtn1");
    PL_NextBtn = new QPushButton(U("ＯＫ"), this);
    PL_NextBtn->setObjectName("PL_NextBtn");
    PL_NextBtn->setMinimumWidth(110);
    // In a QDialog, push buttons are auto-default and would react to Enter pressed elsewhere. This
    // is switched off, and EnterClicks gives the key to PL_NextBtn alone.
    for (QPushButton* b : {SeetPrnBtn, RetBtn1, PL_NextBtn}) b->setAutoDefault(false);
    EnterClicks(PL_NextBtn);  // "decide with Enter" goes on to the button
    bottom->addWidget(SeetPrnBtn);
    bottom->addStretch();
    bottom->addWidget(RetBtn1);
    bottom->addWidget(PL_NextBtn);
    root->addLayout(bottom);

    connect(SeetPrnBtn, &QPushButton::clicked, this, [this] { SeetPrnBtnClick(); });
    connect(RetBtn1, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(PL_NextBtn, &QPushButton::clicked, this, [this] { PL_NextBtnClick(); });
    connect(T_setFm, &TTekiryouSet2Fm::RowCompleted, this, [this] { RowCompleted(); });
    resize(1080, 860);
}

QFrame* TRy_SbaransuSetF::HeaderMake() {
    HedPnL = new QFrame(this);
    HedPnL->setObjectName("HedPnL");
    // The rules match by object name, so renaming HedPnL or HedLbl would lose the gradient or the
    // title's look.
    HedPnL->setStyleSheet("#HedPnL { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                          " stop:0 #b2571c, stop:1 #f2c27a); border-radius: 6px; }"
                          "#HedLbl { color: white; font-size: 14pt; font-weight: bold; }");
    auto* row = new QHBoxLayout(HedPnL);
    row->setContentsMargins(10, 6, 6, 6);
    auto* title = new QLabel(U(kHeader), HedPnL);
    title->setObjectName("HedLbl");
    row->addWidget(title, 1);
    const ScreenToolButtons tools = ScreenToolButtonsMake(*this, HedPnL);
    SoundButtonShow(tools.SoundBtn);
    FmCloseBtn = FlatToolButton("FmCloseBtn", U("戻る"), "中止して、戻ります。", HedPnL);
    for (QToolButton* b : {tools.SoundBtn, tools.ScCopyBtn, tools.HelpBtn, FmCloseBtn}) {
        b->setStyleSheet("QToolButton { color: white; font-weight: bold; }");
        row->addWidget(b);
    }
    // reject() has the same outcome as RetBtn1: the dialog closes as Rejected and the shared text
    // is not replaced.
    connect(FmCloseBtn, &QToolButton::clicked, this, [this] { reject(); });
    return HedPnL;
}

QFrame* TRy_SbaransuSetF::CommentMake() {
    ComPnL = new QFrame(this);
    ComPnL->setObjectName("ComPnL");
    auto* column = new QVBoxLayout(ComPnL);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    ComPnLBtn_ = new QToolButton(ComPnL);
    ComPnLBtn_->setObjectName("ComPnLBtn");
    ComPnLBtn_->setText(U("身体状況"));
    ComPnLBtn_->setCheckable(true);
    // Checked before the signal is connected further down. The handler uses TKComFm, which does
    // not exist at this point.
    ComPnLBtn_->setChecked(true);
    ComPnLBtn_->setArrowType(Qt::DownArrow);
    ComPnLBtn_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ComPnLBtn_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    TKComFm = new TTKaradaComFm(state_, ComPnL);
    // With a fixed height, folding the comment frees exactly this space, and the serving table,
    // which has the stretch, takes it.
    TKComFm->setFixedHeight(200);
    column->addWidget(ComPnLBtn_);
    column->addWidget(TKComFm);
    // the roll-out folds the body comment away
    connect(ComPnLBtn_, &QToolButton::toggled, this, [this](bool open) {
        TKComFm->setVisible(open);
        ComPnLBtn_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    return ComPnL;
}

void TRy_SbaransuSetF::InpSt0(const PersonHeader& person, const std::string& text) {
    // Kept for SeetPrnBtnClick, which prints for this person even if the shared one is somebody
    // else.
    person_ = person;
    // Has to run first, because it fills the evaluation from which energyAtStd is read below.
    KaradaEval_Header(state_.KaradaEval, person);
    TKComFm->KaradaCom_Clear();
    TKComFm->KaradaCom_set(Q(person.Name.str()), Q(person.KyoudoText.str()));
    // This energy counts only for a person without a stage addition. Otherwise it is replaced by
    // the rounded standard energy, so 1949.6 is looked up as 1950 whatever the text says.
    int energy = BalanceEnergyRead(text);
    int mode = kBalanceByTarget;
    if (StageAdditionOf(person.Sex)) {
        // the guide's table is for the person without the addition, which
        // comes on top when a row is chosen
        mode = kBalanceByPerson;
        energy = static_cast<int>(std::lround(state_.KaradaEval.energyAtStd));
    }
    T_setFm->Tek_DispMain(person, mode, energy);
    // Follows Tek_DispMain, so that the given text is put in the target row after the
    // preselection.
    T_setFm->Tek_DispMokStr(text);
    SeetPrnBtn->setVisible(!text.empty());
}

void TRy_SbaransuSetF::HeaderShow(bool show) { HedPnL->setVisible(show); }

void TRy_SbaransuSetF::CommentShow(bool show) { ComPnL->setVisible(show); }

void TRy_SbaransuSetF::EachShow() {
    resize(width() + 1, height());  // lays the frame out
    SoundPlayNamed("SubStart");
    T_setFm->Ms_Grd1_InpStart();
}

void TRy_SbaransuSetF::RowCompleted() {
    // A completed row provides the target that the sheet needs, even if the screen was opened with
    // an empty text.
    SeetPrnBtn->show();
    MouseToControl(PL_NextBtn, 3, 1);
}

void TRy_SbaransuSetF::PL_NextBtnClick() {
    // Unreadable cells leave the dialog open and result_ unchanged. The text goes into a local
    // first, so a failed read cannot spoil an earlier result.
    std::string text;
    if (!T_setFm->TargetText(text)) return;  // a cell is neither number nor range
    result_ = text;
    done(QDialog::Accepted);
}

// The sheet shows the target row on screen for this screen's person; what
// the other screens share is given back afterwards.
void TRy_SbaransuSetF::SeetPrnBtnClick() {
    std::string text;
    if (!T_setFm->TargetText(text)) return;  // a cell is neither number nor range
    // Saves both shared values when it is created and restores them in its destructor, so they
    // return even if ChousaSeet_Call throws. state must remain the first member: the initialisers
    // of text and person read from it.
    struct Kept {
        EngineState& state;
        std::string text = state.BaransuText;
        PersonHeader person = state.KnjShare;
        ~Kept() {
            state.BaransuText = text;
            state.KnjShare = person;
        }
    } kept{state_};
    // Set after Kept has taken its copies; the other way round, the temporary values would be the
    // ones restored.
    state_.BaransuText = text;
    state_.KnjShare = person_;
    ChousaSeet_Call(state_, this);
}

bool SBaransu_Call(EngineState& state, const PersonHeader& person, const std::string& text,
                   bool showHeader, bool showComment, QWidget* owner) {
    QPoint saved;
    MousePosSave(saved);
    bool ok = false;
    {
        // The inner block destroys the form before the mouse position is restored. Result() has to
        // be fetched inside it, while the form still exists.
        TRy_SbaransuSetF form(state, owner);
        form.InpSt0(person, text);
        form.HeaderShow(showHeader);
        form.CommentShow(showComment);
        ok = ScreenExec(form) == QDialog::Accepted;
        // The one place here where a confirmed text replaces the shared one. After a cancel the
        // shared text keeps its value.
        if (ok) state.BaransuText = form.Result();
        SoundSubStart(ok);
    }
    MousePosRestore(saved);
    return ok;
}

}  // namespace santei::ui
