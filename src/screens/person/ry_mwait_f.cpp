#include "screens/person/ry_mwait_f.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/format.h"
#include "common/settings.h"
#include "common/settings_keys.h"
#include "engine/karada_texts.h"
#include "register/qt_text.h"
#include "ui/colors.h"
#include "ui/dfn_topics.h"
#include "ui/dialogs.h"
#include "ui/karada_pictures.h"
#include "ui/pointer.h"
#include "ui/screen_seam.h"
#include "ui/sounds.h"

namespace santei::ui {

namespace k = santei::settings_keys;

namespace {

// Tab pages in the order they are shown.
enum ExpTab { kTabWeight = 0, kTabBmi = 1, kTabObesity = 2, kTabPregnancy = 3 };

bool IsLifeStage(std::uint8_t sex) { return sex >= kEarlyPregnancy && sex <= kLactation; }

QLabel* StripValue(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Room for the widest measure ("148.5", "1234.5") with the padding and border.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("8888.8")) + 12);
    label->setStyleSheet("QLabel { background: white; border: 1px solid #9aa9c9; padding: 1px 4px; }");
    return label;
}

QTextEdit* TextPane(QWidget* parent, const char* name) {
    auto* pane = new QTextEdit(parent);
    pane->setObjectName(name);
    pane->setReadOnly(true);
    return pane;
}

QPushButton* WeightButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setMinimumHeight(46);
    button->setStyleSheet("QPushButton { text-align: left; padding: 2px 8px; }");
    return button;
}

QString ButtonText(const WeightButtonText& t) { return Q(t.weightLine) + "\n" + Q(t.energyLine); }

// A roll-out of the weight tab: a caption that folds the pane away and back.
QWidget* RollOut(QWidget* parent, const char* name, const char* caption, QTextEdit* pane) {
    auto* box = new QFrame(parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* head = new QToolButton(box);
    head->setObjectName(QString(name) + "Btn");
    head->setText(QString::fromUtf8(caption));
    head->setCheckable(true);
    head->setChecked(true);
    head->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    head->setArrowType(Qt::DownArrow);
    head->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    head->setStyleSheet("QToolButton { background: #dfe8fb; border: none; padding: 3px; font-weight: bold; }");
    QObject::connect(head, &QToolButton::toggled, pane, [head, pane](bool open) {
        pane->setVisible(open);
        head->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    layout->addWidget(head);
    pane->setParent(box);
    layout->addWidget(pane);
    return box;
}

}  // namespace

TRy_MWaitF::TRy_MWaitF(EngineState& state, const PersonHeader& header, bool newPerson,
                       QWidget* parent)
    : reports::ScreenDialog({kMWaitFormName, kMWaitCaption}, parent),
      state_(state),
      newPerson_(newPerson) {
    setObjectName("TRy_MWaitF");
    state_.KnjShare = header;
    previous_ = header.MTaijyu;
    proposal_ = state_.KaradaEval.targetProposal;
    BuildControls();
    // Step 2 needs the strip's captions in the shared header before anyone reads it.
    StripShow();
    ButtonsShow();
    ExplanationsLoad();
    const int h1 = IniReadInt(k::kRy_MWaitF, k::kJvRollOut1, k::kJvRollOutDefault);
    const int h2 = IniReadInt(k::kRy_MWaitF, k::kJvRollOut2, k::kJvRollOutDefault);
    RollSplit_->setSizes({h1, h2});
}

void TRy_MWaitF::BuildControls() {
    auto* root = new QVBoxLayout(this);
    TitleLbl_ = new QLabel(this);
    TitleLbl_->setObjectName("TitleLbl");
    TitleLbl_->setStyleSheet("QLabel { font-size: 13pt; font-weight: bold; color: #00205a; padding: 4px; }");
    root->addWidget(TitleLbl_);
    root->addWidget(BuildStrip());

    auto* middle = new QHBoxLayout;
    middle->addWidget(BuildButtons(), 0);
    middle->addWidget(BuildExplanations(), 1);
    root->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    OkBtn_ = new QPushButton("OK", this);
    OkBtn_->setObjectName("OkBtn");
    OkBtn_->setMinimumSize(100, 32);
    NoBtn_ = new QPushButton("NO", this);
    NoBtn_->setObjectName("NoBtn");
    NoBtn_->setMinimumSize(100, 32);
    bottom->addWidget(OkBtn_);
    bottom->addWidget(NoBtn_);
    root->addLayout(bottom);
    connect(OkBtn_, &QPushButton::clicked, this, &QDialog::accept);
    connect(NoBtn_, &QPushButton::clicked, this, &QDialog::reject);
    resize(860, 560);
}

QWidget* TRy_MWaitF::BuildStrip() {
    auto* strip = new QFrame(this);
    strip->setObjectName("KnjPnL");
    strip->setStyleSheet("#KnjPnL { background: #eef3ff; border: 1px solid #9aa9c9; }");
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(6, 4, 6, 4);
    auto add = [&](const char* caption, QLabel*& label, const char* name, const char* unit) {
        layout->addWidget(new QLabel(QString::fromUtf8(caption), strip));
        label = StripValue(strip, name);
        layout->addWidget(label);
        if (*unit) layout->addWidget(new QLabel(QString::fromUtf8(unit), strip));
        layout->addSpacing(6);
    };
    add("氏名", NameLbl_, "NameLbl", "");
    NameLbl_->setMinimumWidth(120);
    add("年齢", AgeLbl_, "AgeLbl", "");
    add("性別", SexLbl_, "SexLbl", "");
    // wide enough for the longest life stage
    SexLbl_->setMinimumWidth(SexLbl_->fontMetrics().horizontalAdvance(QString::fromUtf8("妊娠中期")) + 12);
    add("活動強度", KyoudoLbl_, "KyoudoLbl", "");
    add("身長", SinchouLbl_, "SinchouLbl", "Cm");
    add("体重", TaijyuLbl_, "TaijyuLbl", "Kg");
    add("腹囲", FukuiLbl_, "FukuiLbl", "Cm");
    add("BMI", BmiLbl_, "BmiLbl", "");
    layout->addStretch(1);
    return strip;
}

QWidget* TRy_MWaitF::BuildButtons() {
    auto* column = new QWidget(this);
    column->setObjectName("BtnPnL");
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    PMCm1_ = WeightButton(column, "PMCm1");
    PMCm3_ = WeightButton(column, "PMCm3");
    PMCm4_ = WeightButton(column, "PMCm4");
    PMCm2_ = WeightButton(column, "PMCm2");
    PMCm2_->setStyleSheet("QPushButton { text-align: left; padding: 2px 8px; font-weight: bold; }");
    for (QPushButton* b : {PMCm1_, PMCm3_, PMCm4_, PMCm2_}) layout->addWidget(b);

    EntryPnL_ = new QFrame(column);
    EntryPnL_->setObjectName("M_TaijyuPnL");
    EntryPnL_->setFrameShape(QFrame::StyledPanel);
    auto* entry = new QHBoxLayout(EntryPnL_);
    entry->setContentsMargins(6, 4, 6, 4);
    entry->addWidget(new QLabel(QString::fromUtf8("目標体重"), EntryPnL_));
    M_Taijyu_ = new QLineEdit(EntryPnL_);
    M_Taijyu_->setObjectName("M_Taijyu");
    M_Taijyu_->setMaximumWidth(90);
    M_Taijyu_->setAlignment(Qt::AlignRight);
    entry->addWidget(M_Taijyu_);
    entry->addWidget(new QLabel("Kg", EntryPnL_));
    UpBtn_ = new QToolButton(EntryPnL_);
    UpBtn_->setObjectName("UpBtn");
    UpBtn_->setArrowType(Qt::UpArrow);
    DnBtn_ = new QToolButton(EntryPnL_);
    DnBtn_->setObjectName("DnBtn");
    DnBtn_->setArrowType(Qt::DownArrow);
    entry->addWidget(UpBtn_);
    entry->addWidget(DnBtn_);
    entry->addStretch(1);
    layout->addWidget(EntryPnL_);
    EntryPnL_->installEventFilter(this);
    M_Taijyu_->installEventFilter(this);
    EntryColourSet(kEntryIdleColour);

    ReboundBtn_ = new QPushButton(QString::fromUtf8(kReboundWarningText), column);
    ReboundBtn_->setObjectName("ReboundBtn");
    ReboundBtn_->setFocusPolicy(Qt::NoFocus);
    ReboundBtn_->setMinimumHeight(40);
    ReboundBtn_->hide();
    layout->addWidget(ReboundBtn_);
    layout->addStretch(1);

    connect(PMCm1_, &QPushButton::clicked, this, [this] { Pick(state_.KaradaEval.weight); });
    connect(PMCm2_, &QPushButton::clicked, this, [this] { Pick(proposal_); });
    connect(PMCm3_, &QPushButton::clicked, this, [this] { Pick(state_.KaradaEval.stdWeight); });
    connect(PMCm4_, &QPushButton::clicked, this, [this] { Pick(previous_); });
    connect(UpBtn_, &QToolButton::clicked, this, [this] { ProposalSet(proposal_ + 1); });
    connect(DnBtn_, &QToolButton::clicked, this, [this] { ProposalSet(proposal_ - 1); });
    return column;
}

QWidget* TRy_MWaitF::BuildExplanations() {
    ExpPage_ = new QTabWidget(this);
    ExpPage_->setObjectName("ExpPage");
    RollSplit_ = new QSplitter(Qt::Vertical, ExpPage_);
    RollSplit_->setObjectName("RollSplit");
    GtaijyuRedit_ = TextPane(RollSplit_, "GtaijyuRedit");
    MtaijyuRedit_ = TextPane(RollSplit_, "MtaijyuRedit");
    RollSplit_->addWidget(RollOut(RollSplit_, "JvRollOut1", kRollOut1Caption, GtaijyuRedit_));
    RollSplit_->addWidget(RollOut(RollSplit_, "JvRollOut2", kRollOut2Caption, MtaijyuRedit_));
    BmiRedit_ = TextPane(ExpPage_, "BmiRedit");
    HimanRedit_ = TextPane(ExpPage_, "HimanRedit");
    NinsinRedit_ = TextPane(ExpPage_, "NinsinRedit");
    ExpPage_->addTab(RollSplit_, QString::fromUtf8("体重"));
    ExpPage_->addTab(BmiRedit_, QString::fromUtf8("BMI判定"));
    ExpPage_->addTab(HimanRedit_, QString::fromUtf8("肥満"));
    ExpPage_->addTab(NinsinRedit_, QString::fromUtf8("妊娠・授乳"));
    return ExpPage_;
}

void TRy_MWaitF::StripShow() {
    PersonHeader& h = state_.KnjShare;
    const MWaitStrip s = MWaitStripTexts(h);
    h.SexText = s.sexText;
    h.KyoudoText = s.activityText;
    NameLbl_->setText(Q(s.name));
    AgeLbl_->setText(Q(s.age));
    SexLbl_->setText(Q(s.sexText));
    KyoudoLbl_->setText(Q(s.activityText));
    SinchouLbl_->setText(Q(s.height));
    TaijyuLbl_->setText(Q(s.weight));
    FukuiLbl_->setText(Q(s.waist));
    BmiLbl_->setText(Q(s.bmi));
    TitleLbl_->setText(Q(MWaitTitle(h.Name)));
}

void TRy_MWaitF::ButtonsShow() {
    const TKaradaEval& e = state_.KaradaEval;
    PMCm1_->setText(ButtonText(MWaitWeightButton(e)));
    QString std = ButtonText(MWaitStdButton(e));
    if (IsLifeStage(state_.KnjShare.Sex)) {
        std += "  " + Q(MWaitAdditionText(e.addition));
        PMCm3_->setIcon(KaradaIcon(kBabyPicture));
        PMCm3_->setIconSize(QSize(36, 36));
    }
    PMCm3_->setText(std);
    PMCm4_->setVisible(previous_ > 0);
    if (previous_ > 0) {
        PMCm4_->setText(Q(MWaitPreviousLine(previous_)));
        proposal_ = previous_;
    }
    ProposalSet(proposal_);
}

void TRy_MWaitF::ExplanationsLoad() {
    const int cls = state_.KaradaEval.bmiClass;
    DfnTopicLoad(kMWaitDfnFile, Q(Format("Gtaijyu_%d", cls)), GtaijyuRedit_);
    DfnTopicsAppend(kMWaitDfnFile, Q(Format("Mtaijyu_%d,標準体重", cls)), MtaijyuRedit_);
    DfnTopicLoad(kMWaitDfnFile, QString::fromUtf8("BMI判定"), BmiRedit_);
    DfnTopicLoad(kMWaitDfnFile, QString::fromUtf8("肥満"), HimanRedit_);
    DfnTopicLoad(kMWaitDfnFile, QString::fromUtf8("妊娠・授乳"), NinsinRedit_);
    ExpPage_->setCurrentIndex(IsLifeStage(state_.KnjShare.Sex) ? kTabPregnancy : kTabWeight);
}

void TRy_MWaitF::ProposalSet(float proposal) {
    proposal_ = proposal;
    PMCm2_->setText(ButtonText(MWaitTargetButton(state_.KaradaEval, proposal_)));
    M_Taijyu_->setText(Q(MWaitEntryText(proposal_)));
    const ReboundWarning warning = ReboundWarningFor(state_.KaradaEval.weight, proposal_);
    ReboundBtn_->setVisible(warning != ReboundWarning::None);
    const QColor colour = BgrColor(warning == ReboundWarning::Danger ? kReboundDangerColour
                                                                      : kReboundCautionColour);
    ReboundBtn_->setStyleSheet(
        QString("QPushButton { background: %1; color: %2; font-weight: bold; border: 1px solid #a0a0a0; }")
            .arg(colour.name(), warning == ReboundWarning::Danger ? "white" : "#7a1d00"));
}

void TRy_MWaitF::Pick(float weight) {
    state_.KaradaEval.chosenTarget = weight;
    ProposalSet(weight);
    MouseToControl(OkBtn_, 5, 1);
}

float TRy_MWaitF::EntryWeight() const { return MWaitEntryRead(Std(M_Taijyu_->text())); }

void TRy_MWaitF::EntryColourSet(std::uint32_t bgr) {
    M_Taijyu_->setStyleSheet(QString("QLineEdit { background: %1; }").arg(BgrColor(bgr).name()));
}

bool TRy_MWaitF::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EntryPnL_) {
        if (event->type() == QEvent::Enter) {
            EntryColourSet(kEntryHoverColour);
        } else if (event->type() == QEvent::Leave) {
            EntryColourSet(kEntryIdleColour);
            M_Taijyu_->setText(Q(MWaitEntryText(proposal_)));
        }
    } else if (watched == M_Taijyu_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Pick(MWaitTypedPick(Std(M_Taijyu_->text())));
            return true;  // Enter picks; it does not close the dialog
        }
    }
    return reports::ScreenDialog::eventFilter(watched, event);
}

void TRy_MWaitF::FirstShow() {
    QPushButton* start = IsLifeStage(state_.KnjShare.Sex) ? PMCm3_ : newPerson_ ? PMCm1_ : PMCm2_;
    MouseToControl(start, 3, 1);
}

void TRy_MWaitF::EachShow() { M_Taijyu_->setFocus(); }

void TRy_MWaitF::done(int result) {
    // Confirming text that is no weight would store a target of nothing:
    // say so and stay open, the stored target untouched.
    if (result == QDialog::Accepted && !MWaitEntryValid(Std(M_Taijyu_->text()))) {
        MsgInfo(QString::fromUtf8(kMWaitEntryMessage));
        M_Taijyu_->setFocus();
        M_Taijyu_->selectAll();
        return;
    }
    SoundPlay(1);
    const QList<int> sizes = RollSplit_->sizes();
    if (sizes.size() == 2) {
        IniWriteInt(k::kRy_MWaitF, k::kJvRollOut1, sizes[0]);
        IniWriteInt(k::kRy_MWaitF, k::kJvRollOut2, sizes[1]);
    }
    reports::ScreenDialog::done(result);
}

bool MWait_Show(EngineState& state, PersonHeader& header, bool newPerson, QWidget* owner) {
    TRy_MWaitF form(state, header, newPerson, owner);
    if (ScreenExec(form) != QDialog::Accepted) return false;
    header.MTaijyu = form.EntryWeight();
    return true;
}

}  // namespace santei::ui
