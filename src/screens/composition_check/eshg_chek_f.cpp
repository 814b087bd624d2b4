#include "screens/composition_check/eshg_chek_f.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

#include "common/format.h"
#include "common/help_topics.h"
#include "common/settings_keys.h"
#include "engine/composition_rewrite.h"
#include "engine/display_texts.h"
#include "register/qt_text.h"
#include "reports/grid_edit.h"
#include "reports/help_dfn.h"
#include "screens/calculation/pfc_chart_view.h"
#include "screens/composition_check/shg_chek_adjust.h"
#include "screens/composition_check/shg_chek_charts.h"
#include "screens/composition_check/shg_chek_grids.h"
#include "screens/composition_check/shg_chek_header.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/help.h"
#include "ui/input_helpers.h"
#include "ui/screen_seam.h"
#include "ui/settings_binding.h"
#include "ui/sounds.h"
#include "ui/string_grid.h"

namespace santei::ui {

namespace {

namespace k = settings_keys;

constexpr SettingBinding kSettings[] = {
    {k::kEShgChekF, k::kPckCbox, "PckCbox", SettingKind::Int},
    {k::kEShgChekF, k::kChartPage, "ChartPage", SettingKind::Int},
    {k::kEShgChekF, k::kUpDnDisp, "UpDnDispBtn", SettingKind::Check},
    {k::kEShgChekF, k::kChartMk_CkBox, "ChartMk_CkBox", SettingKind::Check},
};

constexpr std::array<const char*, 6> kBalanceTitles{"P", "F", "C", "穀類Eg比", "脂肪Eg比", "動蛋比"};
constexpr std::uint32_t kGramsUpColour = 0x000080FF;    // more than at the start
constexpr std::uint32_t kGramsSameColour = 0x00FFFF00;  // not more
constexpr std::uint32_t kIdleColour = 0x00DFFFFF;       // the slider has no focus
constexpr int kSoundUp = 14, kSoundDown = 5, kSoundClear = 0, kSoundTable = 1;

bool IsPlanRow(int row) { return row >= 1 && row <= kCheckRowCount; }

QStringList Cells(const std::array<std::string, 6>& texts) {
    QStringList cells;
    for (const std::string& text : texts) cells << Q(text);
    return cells;
}

QPushButton* Button(const char* name, const QString& caption, const QString& hint, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TEShgChekF::TEShgChekF(EngineState& state, QWidget* parent)
    : reports::ScreenDialog({kFormName, kCaption, kHelpTopic}, parent), state_(state) {
    setObjectName("TEShgChekF");
    BuildLayout();
    Connect();
    PckCboxSelect(0);
}

TEShgChekF::~TEShgChekF() = default;

void TEShgChekF::BuildLayout() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 2);
    root->setSpacing(6);
    header_ = new ShgChekHeader(this);
    root->addWidget(header_);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(6);
    adjust_ = new ShgChekAdjust(this);
    middle->addWidget(adjust_);
    auto* gridColumn = new QVBoxLayout;
    grids_ = new ShgChekGrids(this);
    gridColumn->addWidget(grids_, 1);
    gridColumn->addWidget(BalancePanel());
    middle->addLayout(gridColumn);

    auto* right = new QVBoxLayout;
    auto* choiceRow = new QHBoxLayout;
    choiceRow->addWidget(new QLabel(QStringLiteral("構成比の栄養素"), this));
    PckCbox = new QComboBox(this);
    PckCbox->setObjectName("PckCbox");
    for (const char* item : kCheckChoiceItems) PckCbox->addItem(QString::fromUtf8(item));
    choiceRow->addWidget(PckCbox, 1);
    right->addLayout(choiceRow);
    charts_ = new ShgChekCharts(this);
    charts_->setMinimumSize(320, 330);
    right->addWidget(charts_, 1);
    middle->addLayout(right, 1);
    root->addLayout(middle, 1);
    root->addWidget(ButtonRow());
    root->addWidget(StatusLineMake(QStringLiteral("食品構成を確認し、g を変えて試算します。")));
    setMinimumSize(1200, 700);
    resize(1260, 760);
}

// The recommended and trial balance values, and the PFC picture beside them.
QWidget* TEShgChekF::BalancePanel() {
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    CGrid = new StringGrid(panel);
    CGrid->setObjectName("CGrid");
    CGrid->setColCount(6);
    CGrid->setRowCount(3);
    CGrid->setFixedCols(0);
    CGrid->setFixedRows(2);
    CGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CGrid->setCellAlignment(Qt::AlignCenter);
    CGrid->setColSizing(false);
    int width = 2 * CGrid->frameWidth();
    for (int c = 0; c < 6; ++c) {
        CGrid->setCell(c, 0, kBalanceTitles[c]);
        const int w = c < 3 ? 64 : 76;
        CGrid->setColWidth(c, w);
        width += w + CGrid->gridLineWidth();
    }
    CGrid->setFixedSize(width, 3 * (CGrid->defaultRowHeight() + 1) + 2 * CGrid->frameWidth());
    CGrid->setFocusPolicy(Qt::NoFocus);
    // Shown values only: no cell looks selected.
    CGrid->setStyler([](int, int row, bool, CellStyle& style) {
        if (row < 2) return;
        style.background = BgrColor(0x00FFFFCA);
        style.text = Qt::black;
    });
    const int h = CGrid->defaultRowHeight() + 1;
    titles->addSpacing(CGrid->frameWidth() + h);
    for (const char* caption : {"推奨値", "試算値"}) {
        auto* label = new QLabel(QString::fromUtf8(caption), panel);
        label->setFixedHeight(h);
        titles->addWidget(label);
    }
    titles->addStretch();
    row->addLayout(titles);
    row->addWidget(CGrid, 0, Qt::AlignTop);
    Image2 = new PfcChartView(QStringLiteral("PFCﾊﾞﾗﾝｽ"), panel);
    Image2->setObjectName("Image2");
    Image2->setFixedSize(170, 170);
    row->addWidget(Image2);
    row->addStretch();
    return panel;
}

QWidget* TEShgChekF::ButtonRow() {
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto* clear = Button("ClrarBtn", QStringLiteral("初期値に戻す"),
                         QStringLiteral("g を画面を開いた時の値に戻します。"), panel);
    auto* table = Button("KhyouCkBtn", QStringLiteral("加重平均表確認"),
                         QStringLiteral("全ての食品群を 100g にして、\n荷重平均成分表を表示します。"), panel);
    auto* kondate = Button("HelpKondate", QStringLiteral("食品構成表作成"),
                           QStringLiteral("食品構成表の作り方を表示します。"), panel);
    auto* help = Button("R_HelpBtn", QStringLiteral("ヘルプ"), QStringLiteral("ヘルプを表示します。"), panel);
    auto* print = Button("ScCopyBtn", QStringLiteral("画面印刷"), QStringLiteral("画面を印刷します。"), panel);
    R_OkBtn = Button("R_OkBtn", QStringLiteral("OK"), QStringLiteral("試算結果を　\n登録して戻ります"), panel);
    R_AbortBtn = Button("R_AbortBtn", QStringLiteral("中止"), QStringLiteral("試算結果を破棄します"), panel);
    for (QPushButton* b : {R_OkBtn, R_AbortBtn}) b->setMinimumWidth(90);
    for (QPushButton* b : {clear, table, kondate, help, print}) row->addWidget(b);
    row->addStretch();
    row->addWidget(R_OkBtn);
    row->addWidget(R_AbortBtn);
    connect(clear, &QPushButton::clicked, this, &TEShgChekF::ClrarBtnClick);
    connect(table, &QPushButton::clicked, this, &TEShgChekF::KhyouCkBtnClick);
    connect(kondate, &QPushButton::clicked, this, &TEShgChekF::HelpKondateClick);
    connect(help, &QPushButton::clicked, this, [this] { HelpTopicShow(); });
    connect(print, &QPushButton::clicked, this, [this] { ScreenPrint(); });
    connect(R_OkBtn, &QPushButton::clicked, this, [this] {
        grids_->EditCommit();  // the plan handed back holds a gram still being typed
        accept();
    });
    connect(R_AbortBtn, &QPushButton::clicked, this, &QDialog::reject);
    return panel;
}

void TEShgChekF::Connect() {
    connect(grids_, &ShgChekGrids::RowChosen, this, &TEShgChekF::Sg1PositionSetCall);
    connect(grids_, &ShgChekGrids::InitialClicked, this, [this](int row) {
        grams_[row] = initial_[row];
        grids_->GramShow(row, grams_[row]);
        Sg2Calc_Call();
    });
    connect(grids_, &ShgChekGrids::GramsTyped, this, &TEShgChekF::GramsTyped);
    connect(grids_, &ShgChekGrids::NutrientClicked, this, [this](int col) { PckCbox->setCurrentIndex(col); });
    connect(adjust_, &ShgChekAdjust::SliderMoved, this, &TEShgChekF::DgBarChange);
    connect(adjust_, &ShgChekAdjust::SliderFocus, this, [this] { DgBarColorSet_Call(); });
    connect(adjust_, &ShgChekAdjust::Nudged, this, &TEShgChekF::UpDownClick);
    connect(adjust_, &ShgChekAdjust::NudgeHovered, this,
            [this](int tag) { PckCbox->setCurrentIndex(CheckNudgeSet(tag).choice); });
    connect(charts_, &ShgChekCharts::RowClicked, this, [this](int row) {
        grids_->RowSelect(row);
        Sg1PositionSetCall(row, true);
    });
    connect(PckCbox, &QComboBox::currentIndexChanged, this, &TEShgChekF::PckCboxSelect);
    connect(header_, &ShgChekHeader::FilePicked, this, &TEShgChekF::CBox_Select);
    connect(header_, &ShgChekHeader::FileEditClicked, this, &TEShgChekF::santeiH_FileEditCall);
    connect(header_, &ShgChekHeader::RewriteClicked, this, &TEShgChekF::SgReWriteBtnClick);
}

void TEShgChekF::HeaderSet(const std::string& code, const std::string& name) {
    code_ = code;
    const bool group = state_.SanteiKind == 2;
    header_->PersonShow(name, state_.ShoyouM.Knj, group);
    header_->RowShow(code, state_.tables.ShgGram[0]);
    for (int slot : {kSlotComposition, kSlotWeightedAverage})
        header_->ComboShow(slot, SanteiComboFill(state_.files, slot));
    header_->ProSpecSet(state_.ProSpecOn);
    const int age = group ? 0 : state_.ShoyouM.Knj.Tosi;
    CGrid->setRowCells(1, Cells(CheckRecommended(age, state_.defaults.hosei)));
}

void TEShgChekF::FmInit(const PlanCells& plan, const std::string& targetText) {
    TableRead();
    initial_ = grams_ = CheckSplit(PlanGramsRead(plan));
    grids_->GramsShow(grams_, initial_);
    targets_ = CheckTargetsRead(targetText);
    grids_->TargetsShow(targets_);
    Sg2Calc_Call();
}

void TEShgChekF::TableRead() {
    const WeightedAverageResult read = CheckTableRead(state_);
    if (!read.ok()) {
        MsgInfo(Q(read.error));
        return;
    }
    table_ = read.table;
}

std::string TEShgChekF::ResultText() const {
    return CheckResultText(CheckBalanceTexts(figures_));
}

void TEShgChekF::SetGridEnd(PlanCells& plan) const {
    const auto twelve = CheckMerge(grams_);
    for (int g = 1; g <= kFoodGroupCount; ++g) plan[g] = PlanGramText(twelve[g]);
}

void TEShgChekF::TargetsApply() { CheckTargetsApply(state_.tables.sEiyH, figures_.sums); }

// Everything that follows from the grams: supply, sums, balance, charts.
void TEShgChekF::Sg2Calc_Call() {
    figures_ = CheckCalc(grams_, table_, choice_);
    grids_->FiguresShow(figures_);
    CGrid->setRowCells(2, Cells(CheckBalanceTexts(figures_)));
    Image2->ChartTextSet(Q(Format("%.1f:%.1f:%.1f", figures_.pfc[0], figures_.pfc[1], figures_.pfc[2])));
    // The charts follow only what the user can see; activation draws them.
    if (shown_) charts_->FiguresSet(figures_, targets_, choice_);
    DgBarColorSet_Call();
}

void TEShgChekF::PckCboxSelect(int choice) {
    choice_ = std::clamp(choice, 0, kCheckChoiceCount - 1);
    grids_->ChoiceShow(choice_);
    Sg2Calc_Call();
}

// Selecting a row shows its grams on the slider; it never changes them.
void TEShgChekF::Sg1PositionSetCall(int row, bool movePointer) {
    if (IsPlanRow(row)) adjust_->SliderSet(CheckSliderPosition(grams_[row]), CheckRowStep(row));
    if (movePointer) adjust_->PointerToThumb();
    DgBarColorSet_Call();
}

void TEShgChekF::DgBarChange(int position) {
    const int row = grids_->SelectedRow();
    if (!IsPlanRow(row)) return;
    grams_[row] = CheckGramsFromSlider(row, position);
    grids_->GramShow(row, grams_[row]);
    Sg2Calc_Call();
}

void TEShgChekF::DgBarColorSet_Call() {
    const int row = grids_->SelectedRow();
    std::uint32_t colour = kIdleColour;
    if (adjust_->SliderHasFocus())
        colour = IsPlanRow(row) && grams_[row] > initial_[row] ? kGramsUpColour : kGramsSameColour;
    grids_->SelectionColourSet(BgrColor(colour));
}

void TEShgChekF::GramsTyped(int row, const QString& text) {
    const int grams = WholeCellRead(Std(text));
    if (grams < 0) {
        MsgInfo(QStringLiteral(",食品の量は 0 g 以上で,入力してください。,"));
        grids_->GramShow(row, grams_[row]);
        return;
    }
    grams_[row] = grams;
    grids_->GramShow(row, grams_[row]);
    if (row == grids_->SelectedRow())
        adjust_->SliderSet(CheckSliderPosition(grams_[row]), CheckRowStep(row));
    Sg2Calc_Call();
}

void TEShgChekF::UpDownClick(int tag, bool up) {
    grids_->EditCommit();  // the nudge buttons take no focus
    const std::vector<int> changed = CheckNudge(grams_, tag, up);
    SoundPlay(up ? kSoundUp : kSoundDown);
    for (int row : changed) grids_->GramShow(row, grams_[row]);
    const int selected = grids_->SelectedRow();
    const auto& rows = CheckNudgeSet(tag).rows;
    if (std::find(rows.begin(), rows.end(), selected) != rows.end())
        adjust_->SliderSet(CheckSliderPosition(grams_[selected]), CheckRowStep(selected));
    Sg2Calc_Call();
}

void TEShgChekF::ClrarBtnClick() {
    grams_ = initial_;
    SoundPlay(kSoundClear);
    grids_->GramsShow(grams_, initial_);
    Sg1PositionSetCall(grids_->SelectedRow(), false);
    Sg2Calc_Call();
}

void TEShgChekF::KhyouCkBtnClick() {
    grids_->EditCommit();
    for (int r = 1; r <= kCheckRowCount; ++r) grams_[r] = 100;
    SoundPlay(kSoundTable);
    grids_->GramsShow(grams_, initial_);
    Sg1PositionSetCall(grids_->SelectedRow(), false);
    Sg2Calc_Call();
}

void TEShgChekF::SgReWriteBtnClick() {
    grids_->EditCommit();
    const QString question = QStringLiteral("現在設定中の食品群目標で,コ－ド「%1」 所要量「%2」,の行を書き換えます。")
                                 .arg(header_->Code().trimmed(), header_->Energy().trimmed());
    if (!AskOkNo(QStringLiteral("食品構成表の書き換え"), question, 11)) return;
    const auto twelve = CheckMerge(grams_);
    CompositionNewGrams grams{};
    std::copy(twelve.begin(), twelve.end(), grams.begin());
    const CompositionRewriteResult result = CompositionRowRewrite(state_, code_, grams);
    if (!result.rewritten) MsgInfo(Q(result.message));
}

void TEShgChekF::CBox_Select(int slot, const QString& name) {
    const SanteiComboTopResult picked = SanteiComboSelectTop(state_.files, slot, Std(name));
    header_->ComboShow(slot, picked.combo);
    if (!picked.load.message.empty()) MsgInfo(Q(picked.load.message));
    if (slot != kSlotWeightedAverage) return;
    TableRead();
    Sg2Calc_Call();
}

void TEShgChekF::santeiH_FileEditCall(int slot) {
    reports::GridTableEditor editor(this);
    const SanteiEditResult edited = SanteiEditCall(state_.files, slot, editor);
    header_->ComboShow(slot, SanteiComboFill(state_.files, slot));
    if (!edited.load.message.empty()) MsgInfo(Q(edited.load.message));
    if (slot != kSlotWeightedAverage) return;
    TableRead();
    Sg2Calc_Call();
}

// The help definitions explain how a plan is made.
void TEShgChekF::HelpKondateClick() {
    reports::DfnViewerShow(kKondateTopic, help_topics::kLayoutExplanation);
}

void TEShgChekF::EachShow() {
    shown_ = true;
    ImeModeSet(this, 0);
    SettingsLoad(*this, kSettings);
    // A stored choice beyond the list (an edited settings file) means the first.
    if (PckCbox->currentIndex() < 0) PckCbox->setCurrentIndex(0);
    adjust_->UpDown_Dispset();
    grids_->RowSelect(1);
    Sg1PositionSetCall(1, false);
    PckCboxSelect(PckCbox->currentIndex());
}

void TEShgChekF::done(int result) {
    if (shown_ && !SettingsStore(*this, kSettings))
        MsgInfo(QStringLiteral(",表示の設定を保存できませんでした。,"));
    reports::ScreenDialog::done(result);
}

bool ShgChek_Call(EngineState& state, const std::string& code, const std::string& name,
                  PlanCells& plan, std::string& result, bool show, const std::string& targetText,
                  QWidget* owner) {
    TEShgChekF form(state, owner);
    form.HeaderSet(code, name);
    form.FmInit(plan, targetText);
    const bool ok = !show || ScreenExec(form) == QDialog::Accepted;
    result.clear();
    if (ok) {
        result = form.ResultText();
        form.SetGridEnd(plan);
        form.TargetsApply();
    }
    SoundSubStart(ok);
    return ok;
}

}  // namespace santei::ui
