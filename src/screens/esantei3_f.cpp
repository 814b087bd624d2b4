/*
 * Runs the screen that works out nutrient targets for a person, lets the user correct them and
 * hands the outcome to a storing callback. A record enters through FmInit, is copied into
 * state_.ShoyouM and spread over the controls; Shoyou_Form2Sm gathers the controls again before
 * calculating, printing and storing. A calculation passes from the course question to palPanel_,
 * whose start button leads to EiyouSetCall, Shoyour_Kojin and the food check. These steps
 * communicate through state_.tables, above all sEiyH and HoseiVal, so their order matters. Group
 * mode shares the screen, but its calculation stops with a message.
 */
#include "screens/esantei3_f.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "common/dates.h"
#include "common/format.h"
#include "common/numbers.h"
#include "common/settings.h"
#include "common/settings_keys.h"
#include "engine/food_check.h"
#include "engine/karada_eval.h"
#include "engine/nutrients.h"
#include "engine/reference_code.h"
#include "engine/santei_course.h"
#include "engine/target_calc.h"
#include "register/qt_text.h"
#include "reports/calc_sheet.h"
#include "screens/byoureki_fm.h"
#include "screens/eiyoudisp2.h"
#include "screens/eshg_chek_f.h"
#include "screens/knj_fm.h"
#include "screens/santei_file_panel.h"
#include "screens/santei_pal_panel.h"
#include "ui/dialogs.h"
#include "ui/grid_helpers.h"
#include "ui/screen_seam.h"
#include "ui/string_grid.h"

namespace santei::ui {

namespace k = settings_keys;

namespace {

// The order is the index order of record.Sg.Hosei and of tables.HoseiVal: grid column c holds
// element c.
constexpr std::array<const char*, 6> kHoseiTitles{"蛋白質（体重1ｋｇ）", "脂肪ＥＧ比", "炭水化物EG比",
                                                  "穀類ＥＧ比",         "魚介類比",   "有色野菜類比"};
// Column 0 is the fixed one and has a blank heading, so meal column c (1 to 4) belongs to Haibun[c
// - 1].
constexpr std::array<const char*, 5> kAYHbTitles{" ", "朝食", "昼食", "夕食", "間食"};
constexpr int kHoseiTag = 1;
constexpr int kAYHbTag = 0;

// Turns a day number into a calendar date. For the current day the callers pass std::floor(Now()),
// which drops the time of day first.
QDate DateOfDay(double day) {
    const CivilDate c = ToCivil(day);
    return QDate(c.year, c.month, c.day);
}

double DayOfDate(const QDate& d) { return DayNumber(d.year(), d.month(), d.day()); }

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// The pointer onto a control, which takes the focus.
void PointerOnto(QWidget* control) {
    // The null test covers a findChild lookup that found nothing. A control inside a hidden panel
    // counts as not visible, so a panel has to be shown before this is called for one of its
    // buttons.
    if (control && control->isVisible() && control->isEnabled()) control->setFocus();
}

}  // namespace

TESantei3F::TESantei3F(EngineState& state, HistorySaver saver, QWidget* parent)
    : reports::ScreenDialog({kFormName, kCaption, "22", 1}, parent), state_(state),
      saver_(std::move(saver)) {
    // Build has to come before FormCreate, which writes the stored settings straight into the
    // frames and panels that Build creates.
    setObjectName("TESantei3F");
    Build();
    FormCreate();
}

TESantei3F::~TESantei3F() = default;

// --- Layout ------------------------------------------------------------------

void TESantei3F::Build() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 2);
    root->addWidget(HeaderBar());
    auto* body = new QHBoxLayout;
    body->addWidget(LeftSide());
    body->addWidget(RightSide(), 1);
    root->addLayout(body, 1);
    root->addWidget(StatusLineMake("年齢･性別･活動強度･他のﾊﾟﾗﾒ-ﾀを確認後「目標量算定」を押します。"));

    // Both panels are children of the dialog but sit in no layout, so they float above the other
    // controls. PanelPlace gives them size and position when they are needed.
    palPanel_ = new TSanteiPalPanel(this);
    palPanel_->hide();
    filePanel_ = new TSanteiFilePanel(this);
    filePanel_->hide();
    // A click on a method is a request: Santei_CkBox_Set may refuse it and put the tick back.
    connect(palPanel_, &TSanteiPalPanel::MethodClicked, this, [this](int m) { Santei_CkBox_Set(m); });
    connect(palPanel_, &TSanteiPalPanel::StartClicked, this, [this] { Santei_StartBnClick(); });
    connect(palPanel_, &TSanteiPalPanel::AboutClicked, palPanel_, &QWidget::hide);
    connect(filePanel_, &TSanteiFilePanel::BackClicked, filePanel_, &QWidget::hide);
}

QWidget* TESantei3F::HeaderBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    HelpBtn = Button("HelpBtn", "?", bar);
    PrintBtn = Button("PrintBtn", "算定票印刷", bar);
    EsateiBtn = Button("EsateiBtn", "目標量算定", bar);
    EsateiBtn->setToolTip("年齢･性別･活動強度･他のﾊﾟﾗﾒ-ﾀを確認後このボタンを押します。");
    SanFileBtn = Button("SanFileBtn", "算定ファイル", bar);
    SanteiHouCkBtn = Button("SanteiHouCkBtn", "算定法確認", bar);
    SaveBtn = Button("SaveBtn", "登録", bar);
    SaveBtn->setToolTip("算定結果は、登録されます。");
    BitBtn1 = Button("BitBtn1", "戻る", bar);
    MName = new QLabel(bar);
    MName->setObjectName("MName");
    Image1 = new QLabel(bar);
    Image1->setObjectName("Image1");
    for (QWidget* w : {static_cast<QWidget*>(HelpBtn), static_cast<QWidget*>(PrintBtn),
                       static_cast<QWidget*>(EsateiBtn),
                       static_cast<QWidget*>(SanFileBtn), static_cast<QWidget*>(SanteiHouCkBtn)})
        row->addWidget(w);
    row->addStretch();
    row->addWidget(Image1);
    row->addWidget(MName);
    row->addStretch();
    row->addWidget(SaveBtn);
    row->addWidget(BitBtn1);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpTopicShow(); });
    connect(PrintBtn, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
    connect(EsateiBtn, &QPushButton::clicked, this, [this] { EsateiBtnClick(); });
    // The argument is the page of filePanel_ to open: 0 from this button, 2 from SanteiHouCkBtn.
    connect(SanFileBtn, &QPushButton::clicked, this, [this] { SanFileBtnClick(0); });
    connect(SanteiHouCkBtn, &QPushButton::clicked, this, [this] { SanFileBtnClick(2); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    return bar;
}

QWidget* TESantei3F::LeftSide() {
    auto* side = new QWidget(this);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(side);
    PageControl1->setObjectName("PageControl1");
    Kjf = new TKnjFM(state_, PageControl1);
    Kjf->OkButtonShow(false);
    PageControl1->addTab(Kjf, "個人");
    auto* groupPage = new QLabel("年齢･性･活動･人数が空なら計算の対象外　身長体重が空なら標準体位。",
                                 PageControl1);
    groupPage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PageControl1->addTab(groupPage, "ｸﾞﾙ-ﾌﾟ");
    column->addWidget(PageControl1);

    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(new QLabel("算定日", side));
    MakeDayPic = new QDateEdit(side);
    MakeDayPic->setObjectName("MakeDayPic");
    MakeDayPic->setDisplayFormat("yy/MM/dd");
    MakeDayPic->setCalendarPopup(true);
    dayRow->addWidget(MakeDayPic);
    GpFileOpenBtn = Button("GpFileOpenBtn", "Gp", side);
    GpFileOpenBtn->hide();
    dayRow->addWidget(GpFileOpenBtn);
    dayRow->addStretch();
    column->addLayout(dayRow);

    column->addWidget(new QLabel("補正値と食事配分比　（個人用）", side));
    // Creates HoseiSg and AYHbSg, so it must run before they are added to the column. The layout
    // then moves them from the dialog to this side widget.
    GridsBuild();
    column->addWidget(HoseiSg);
    column->addWidget(AYHbSg);
    ByrekiFm = new TByourekiFm(state_, side);
    column->addWidget(ByrekiFm, 1);
    return side;
}

// Builds two grids of one heading row and one value row. They share the settings in the loop and
// differ in columns, headings and the fixed first column of AYHbSg.
void TESantei3F::GridsBuild() {
    HoseiSg = new StringGrid(this);
    HoseiSg->setObjectName("HoseiSg");
    HoseiSg->setColCount(6);
    HoseiSg->setRowCount(2);
    HoseiSg->setFixedCols(0);
    HoseiSg->setProperty("tag", kHoseiTag);
    for (int c = 0; c < 6; ++c) HoseiSg->setCell(c, 0, kHoseiTitles[c]);
    AYHbSg = new StringGrid(this);
    AYHbSg->setObjectName("AYHbSg");
    AYHbSg->setColCount(5);
    AYHbSg->setRowCount(2);
    AYHbSg->setFixedCols(1);
    AYHbSg->setProperty("tag", kAYHbTag);
    for (int c = 0; c < 5; ++c) AYHbSg->setCell(c, 0, kAYHbTitles[c]);
    for (StringGrid* grid : {HoseiSg, AYHbSg}) {
        grid->setFixedRows(1);
        grid->setEditing(true);
        grid->setRangeSelect(false);
        // Starts on the first cell that can be edited: column 0 in HoseiSg, column 1 in AYHbSg.
        grid->setCurrent(grid->fixedCols(), 1);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Room for exactly two rows, since the scroll bars are off. With rows of 24, grid lines of
        // 1 and a frame of 1 this gives 2 * 25 + 2 = 52 pixels.
        grid->setFixedHeight(2 * (grid->defaultRowHeight() + grid->gridLineWidth()) +
                             2 * grid->frameWidth());
        // When GridEnterNext returns true the focus passes to the other grid, so the two grids
        // hand the focus back and forth.
        grid->setKeyHandler([this, grid](int& key, Qt::KeyboardModifiers) {
            if (!GridEnterNext(*grid, key, 0, true)) return;
            (grid == HoseiSg ? AYHbSg : HoseiSg)->setFocus();
        });
    }
    // Corrections reach the engine tables as soon as a cell is edited. The meal shares have no
    // such link; they are read in Shoyou_Form2Sm.
    connect(HoseiSg, &StringGrid::cellEdited, this, [this](int, int) { SryuMPalSet(); });
}

QWidget* TESantei3F::RightSide() {
    auto* side = new QWidget(this);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    EdFm = new TEiyoudisp2Fm(state_, side);
    EdFm->ButtonsSet("構成表試算", "食品構成　確認");
    connect(EdFm, &TEiyoudisp2Fm::SSet2Clicked, this, [this] { KouseiH_Make_Call(); });
    connect(EdFm, &TEiyoudisp2Fm::ShgCheckClicked, this, [this] { ShgCheckBtnClick(); });
    column->addWidget(EdFm, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("推定ｴﾈﾙｷﾞ-必要量", side));
    EngEdit = new QLineEdit(side);
    EngEdit->setObjectName("EngEdit");
    EngEdit->setMaximumWidth(90);
    row->addWidget(EngEdit);
    row->addWidget(new QLabel("kcal", side));
    row->addStretch();
    PL_NextBtn = Button("PL_NextBtn", "メニュ－へ", side);
    row->addWidget(PL_NextBtn);
    connect(PL_NextBtn, &QPushButton::clicked, this, [this] { PL_NextBtnClick(); });
    column->addLayout(row);
    return side;
}

// Fits the panel into the dialog, centres it across and leaves 40 pixels above it. In a dialog of
// 1000 x 700 it becomes 760 x 480 at x = 120; in one of 600 x 400 it shrinks to 580 x 360 at x =
// 10. raise() is needed because the panel overlaps its sibling widgets.
void TESantei3F::PanelPlace(QWidget* panel) {
    panel->resize(std::min(width() - 20, 760), std::min(height() - 40, 480));
    panel->move((width() - panel->width()) / 2, 40);
    panel->raise();
    panel->show();
}

// --- Creation, activation, closing ------------------------------------------------

void TESantei3F::FormCreate() {
    // Restores what FormClose writes. A setting added here needs its counterpart there under the
    // same section and key.
    ByrekiFm->CheckListWidthSet(IniReadInt(k::kByrekiFm, k::kByrekiCkBox, k::kByrekiCkBoxDefault));
    ByrekiFm->ZoomSet(IniReadInt(k::kByrekiFm, k::kSpinEdit1, k::kSpinEdit1Default));
    // This is a wish from the last session, not yet a valid choice: PMenu2_Call passes it to
    // MethodPanelMake and takes over the method that comes back.
    method_ = IniReadInt(k::kESantei3F, k::kSHenkanSw, k::kESantei3FChoiceDefault);
    palPanel_->OptionIndexSet(TSanteiPalPanel::kProtein,
                              IniReadInt(k::kESantei3F, k::kRgPal_Prt, k::kESantei3FChoiceDefault));
    palPanel_->OptionIndexSet(TSanteiPalPanel::kFat,
                              IniReadInt(k::kESantei3F, k::kRgPal_Fat, k::kESantei3FChoiceDefault));
    palPanel_->OptionIndexSet(TSanteiPalPanel::kCarbohydrate,
                              IniReadInt(k::kESantei3F, k::kRgPal_Crb, k::kESantei3FChoiceDefault));
    filePanel_->MethodMemoHeightSet(
        IniReadInt(k::kESantei3F, k::kCMemo0Height, k::kCMemo0HeightDefault));
    personName_.clear();
    groupFile_.clear();
}

void TESantei3F::EachShow() {
    SanFileBtn->setVisible(state_.ProSpecOn);
    // Stays hidden until Shoyour_Kojin has run, because the method memo is filled in only after a
    // calculation.
    SanteiHouCkBtn->hide();
    palPanel_->hide();
    filePanel_->hide();
    EdFm->SetEnterMode(1);
    PointerOnto(EsateiBtn);
}

void TESantei3F::FormClose() {
    IniWriteInt(k::kByrekiFm, k::kByrekiCkBox, ByrekiFm->CheckListWidth());
    IniWriteInt(k::kByrekiFm, k::kSpinEdit1, ByrekiFm->Zoom());
    IniWriteInt(k::kESantei3F, k::kSHenkanSw, method_);
    IniWriteInt(k::kESantei3F, k::kRgPal_Prt, palPanel_->OptionIndex(TSanteiPalPanel::kProtein));
    IniWriteInt(k::kESantei3F, k::kRgPal_Fat, palPanel_->OptionIndex(TSanteiPalPanel::kFat));
    IniWriteInt(k::kESantei3F, k::kRgPal_Crb,
                palPanel_->OptionIndex(TSanteiPalPanel::kCarbohydrate));
    IniWriteInt(k::kESantei3F, k::kCMemo0Height, filePanel_->MethodMemoHeight());
}

void TESantei3F::done(int result) {
    // Closing is routed through here by the buttons, and QDialog::reject() ends here as well, so
    // the settings are written on cancel too. The result code decides about the record, not about
    // the settings.
    FormClose();
    reports::ScreenDialog::done(result);
}

// --- Record and screen ------------------------------------------------------------

void TESantei3F::FmInit(const TShoyouryuM& record) {
    // Expects group_ to be set already, as the tab, the explanation and the person frame depend on
    // it. A record without a name cannot be stored with this button, which is hidden then.
    SaveBtn->setVisible(!record.Knj.Name.str().empty());
    GpFileOpenBtn->setVisible(!groupFile_.isEmpty());
    personName_ = Q(record.Knj.Name.str());
    MName->setText(QString("%1 様").arg(personName_));
    const int face = FaceIndex(record.Knj.Sex, record.Knj.Tosi);
    Image1->setProperty("faceIndex", face);
    ByrekiFm->TabSet(0);
    PageControl1->setCurrentIndex(group_ ? 1 : 0);
    // The conditions nest to the right: a group gives 1 whatever the sex code is, a person with a
    // code from 2 to 5 gives 2, and other persons give 0. Code 3 gives 2, code 1 gives 0.
    palPanel_->ExplanationShow(group_ ? 1 : record.Knj.Sex > 1 && record.Knj.Sex <= 5 ? 2 : 0);
    // Has to come before the EdFm call below, since it puts the record's texts into that frame and
    // the record into state_.
    Shoyou_Sm2Form(record);
    EdFm->SgEiy0sEiyH(2000);
}

void TESantei3F::Shoyou_Sm2Form(const TShoyouryuM& record) {
    // From here on the screen works on this copy. The caller's own record stays untouched until
    // Santei3_Call copies the state back on OK.
    state_.ShoyouM = record;
    personName_ = Q(record.Knj.Name.str());
    const double day = SanteiDayRead(record.SanteiDayText);
    // A record without a usable calculation date (0 or below) gets today's date.
    MakeDayPic->setDate(DateOfDay(day > 0 ? day : std::floor(Now())));
    if (!group_) Kjf->Knj2Frame(record.Knj);
    ByrekiFm->ByouKoz_Write(record.Sg.ByouKoz);
    // "%g" drops trailing zeros, so 1.20 appears as 1.2 and 1.0 as 1.
    for (int c = 0; c < 6; ++c) HoseiSg->setCell(c, 1, Q(Format("%g", record.Sg.Hosei[c])));
    for (int c = 1; c <= 4; ++c) AYHbSg->setCell(c, 1, Q(Format("%d", record.Sg.Haibun[c - 1])));
    // Element 0, the energy, has its own field outside the frame. Shoyou_Form2Sm treats it
    // separately in the same way.
    EngEdit->setText(Q(record.Sg.HShr_s[0]));
    EdFm->Array2Sg(record.Sg.HShr_s, record.Sg.HEbs_s);
    // Brings HoseiVal into line with the corrections just loaded, without waiting for an edit.
    SryuMPalSet();
}

void TESantei3F::Shoyou_Form2Sm(TShoyouryuM& record) {
    // The reverse of Shoyou_Sm2Form. It fills the record it is given, which is state_.ShoyouM for
    // calculating and printing but a separate copy for storing.
    MName->setText(QString("%1 様").arg(personName_));
    record.Knj.Name = Std(personName_);
    record.SanteiDayText = DateText(1, DayOfDate(MakeDayPic->date()));
    if (!group_) {
        Kjf->Frame2Knj(record.Knj);
        // Set a second time because Frame2Knj has written to the header in between; personName_
        // has to win over the frame.
        record.Knj.Name = Std(personName_);
        ByrekiFm->ByouKoz_Read(record.Sg.ByouKoz);
    }
    for (int c = 0; c < 6; ++c) record.Sg.Hosei[c] = NumberRead(Std(HoseiSg->cell(c, 1)));
    for (int c = 1; c <= 4; ++c)
        record.Sg.Haibun[c - 1] = static_cast<std::int16_t>(IntRead(Std(AYHbSg->cell(c, 1))));
    record.Sg.HShr_s[0] = Std(EngEdit->text().trimmed());
    DisplayTexts display;
    BalanceTexts balance;
    EdFm->Sg2Array(display, balance);
    // Starts at 1 so that display[0] does not replace the energy just taken from EngEdit.
    for (std::size_t i = 1; i < display.size(); ++i) record.Sg.HShr_s[i] = display[i];
    record.Sg.HEbs_s = balance;
}

void TESantei3F::SryuMPalSet() {
    // Passes the six corrections on the grid to the engine tables; the record in state_.ShoyouM is
    // not changed. It runs again before a reference row is loaded or a food plan is calculated, so
    // both work with the values on screen.
    for (int c = 0; c < 6; ++c) state_.tables.HoseiVal[c] = NumberRead(Std(HoseiSg->cell(c, 1)));
}

// --- Method choice and calculation ---------------------------------------------------

void TESantei3F::EsateiBtnClick() {
    // A group gets no course question and goes directly to the expert course.
    if (group_) {
        PMenu2_Call(kCourseExpert);
        return;
    }
    const int course = AskChoice("目標量算定方式", "初めての方へ,中級コ－ス,専門コ－ス,中　止", 14, 64);
    // An answer outside the three courses ends here: no panel opens and the method stays as it
    // was.
    if (course >= kCourseBeginner && course <= kCourseExpert) PMenu2_Call(course);
}

void TESantei3F::PMenu2_Call(int course) {
    // Reads the person frame into a local header, so opening the method panel does not alter
    // state_.ShoyouM. HTaijyu is then taken from the record in state_, whatever the frame gave.
    PersonHeader person;
    Kjf->Frame2Knj(person);
    person.HTaijyu = state_.ShoyouM.Knj.HTaijyu;
    const MethodPanel panel = MethodPanelMake(course, group_, person, method_);
    palPanel_->MethodsSet(panel);
    // MethodPanelMake may return a method other than the one passed in. Santei_CkBox_Set must
    // follow MethodsSet, because it asks the panel which methods are enabled.
    method_ = panel.method;
    Santei_CkBox_Set(method_);
    RgPal_Colum_Set(method_);
    PanelPlace(palPanel_);
    PointerOnto(palPanel_->findChild<QWidget*>("Santei_StartBn"));
}

void TESantei3F::Santei_CkBox_Set(int method) {
    // A disabled box cannot be chosen; the choice stays as it was.
    if (method >= 1 && method <= 4 && !palPanel_->MethodEnabled(method)) {
        // The click may already have moved the tick, so it is put back on the method still in
        // force.
        palPanel_->MethodTick(method_);
        return;
    }
    palPanel_->MethodTick(method);
    method_ = method;
    if (method != kMethodNationalAverage) return;
    // This method sets the protein, fat and carbohydrate choices back to their first option, and
    // EiyouSetCall then passes on 0 for the three. Choices made for another method would otherwise
    // remain.
    for (auto option : {TSanteiPalPanel::kProtein, TSanteiPalPanel::kFat,
                        TSanteiPalPanel::kCarbohydrate})
        palPanel_->OptionIndexSet(option, 0);
}

void TESantei3F::RgPal_Colum_Set(int) {
    // The corrections go in first and the captions come last: the captions are made from the
    // tables after RowLoad has run. The method argument has no influence on the result.
    SryuMPalSet();
    const RowLoadResult row = RowLoad(state_, state_.ShoyouM);
    refCode_ = row.code;
    palPanel_->OptionCaptionsSet(OptionCaptionsMake(group_, state_.tables), !group_, Q(refCode_));
}

void TESantei3F::Santei_StartBnClick() {
    // Hiding clears the view for the messages that follow. The panel still exists, so EiyouSetCall
    // can read its options afterwards.
    palPanel_->hide();
    EiyouSetCall();
}

void TESantei3F::EiyouSetCall() {
    EngineTables& t = state_.tables;
    // The options have to be in the tables before Shoyour_Kojin starts the engine, which receives
    // the method as an argument but not these three choices.
    t.PalPrt = palPanel_->OptionIndex(TSanteiPalPanel::kProtein);
    t.PalFat = palPanel_->OptionIndex(TSanteiPalPanel::kFat);
    t.PalCrb = palPanel_->OptionIndex(TSanteiPalPanel::kCarbohydrate);
    // The notes and memos are emptied first, so that lines from an earlier run cannot appear under
    // the new result.
    t.SanteiMemo.clear();
    filePanel_->MemosClear();
    if (group_) {
        MsgInfo("グル－プの算定は、グル－プ入力画面から行います。");
        return;
    }
    Shoyour_Kojin();

    const unsigned color = MethodColor(method_);
    // The colour value keeps red in its lowest byte, then green, then blue. 0x00FFACAC therefore
    // unpacks to red AC, green AC and blue FF.
    const QColor background(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    EdFm->setStyleSheet(QString("TEiyoudisp2Fm { background: %1; }").arg(background.name()));
    MethodMemoInput in;
    in.group = group_;
    in.driFile = state_.files.Slot(kSlotDri).fileName;
    // Shoyour_Kojin has replaced this code with that of the calculation itself, so the memo names
    // the row really used and not the one loaded for the captions.
    in.code = refCode_;
    in.methodCaption = Std(palPanel_->MethodCaption(method_));
    in.proteinItem = Std(palPanel_->OptionCaption(TSanteiPalPanel::kProtein));
    in.fatItem = Std(palPanel_->OptionCaption(TSanteiPalPanel::kFat));
    in.carbohydrateItem = Std(palPanel_->OptionCaption(TSanteiPalPanel::kCarbohydrate));
    filePanel_->MethodMemoSet(MethodMemoLines(in, t.sEiyH), color);
    filePanel_->CalcMemoSet(CalcMemoLines(group_, state_.ShoyouM.Knj.Sex, method_, t.SanteiMemo));

    TellOk("食品構成試算", Q(TrialText(t.sEiyH[kEnergy], t.sEiyH[kProtein])), 14);
    // The table takes over the whole number shown in the field, so that the food check works with
    // what the user sees: 1949.6 was displayed as 1950 and now becomes 1950.
    t.sEiyH[kEnergy] = IntRead(Std(EngEdit->text()));
    ShgCheck_Call_1(false);
}

void TESantei3F::Shoyour_Kojin() {
    // ShoyouCalc takes its input from state_, so the controls have to be read into the record
    // first.
    Shoyou_Form2Sm(state_.ShoyouM);
    const ShoyouCalcResult calc = ShoyouCalc(state_, method_);
    if (!calc.error.empty()) MsgInfo(Q(calc.error));
    refCode_ = calc.target.code;
    // The reference texts are built before the change is announced, so that anything reacting to
    // the notice finds them ready.
    RefTextBuild(state_.tables);
    state_.calcNotice.Changed(kCalcResult);
    // Rounds to the nearest whole number and replaces whatever was typed in the field before the
    // calculation.
    EngEdit->setText(Q(Format("%5d", static_cast<long long>(std::lround(state_.tables.sEiyH[kEnergy])))));
    SanteiHouCkBtn->show();
}

// --- Food composition --------------------------------------------------------------

void TESantei3F::KouseiH_Make_Call() {
    SryuMPalSet();
    // Energy and protein come from the visible fields instead of sEiyH, so amounts corrected by
    // hand enter the food plan.
    const double energy = NumberRead(Std(EngEdit->text()));
    const double protein = NumberRead(EdFm->TargetCell(kProtein));
    const FoodCompResult result = FoodCompCalc(state_, state_.ShoyouM, energy, protein);
    if (!result.error.empty()) MsgInfo(Q(result.error));
    PlanCells cells{};
    // Food groups count from 1 and cells[0] stays empty. The cast cuts off any fraction; it does
    // not round.
    for (int g = 1; g <= kFoodGroupCount; ++g)
        cells[g] = Format("%5d", static_cast<long long>(state_.tables.ShgGram[g]));
    EdFm->ShgPlanCellsSet(cells);
    PointerOnto(EdFm->findChild<QWidget*>("ShgCheckBtn"));
}

void TESantei3F::ShgCheckBtnClick() {
    // Passes the energy from the field to the frame before checking. The check then runs with show
    // set to true, unlike the one that follows a calculation.
    EdFm->Shg2sEiyH(IntRead(Std(EngEdit->text())));
    ShgCheck_Call_1(true);
}

void TESantei3F::ShgCheck_Call_1(bool show) {
    // Uses the person stored in state_, so changes in the person frame count only after
    // Shoyou_Form2Sm has read them.
    const PersonHeader& p = state_.ShoyouM.Knj;
    const std::string code = SanteiCode(p.Sex, p.Kyoudo, true, p.Tosi);
    // A copy of the plan goes to the check. It returns to the frame only together with a complete
    // result.
    PlanCells plan = EdFm->ShgPlanCells();
    std::string result;
    ShgChek_Call(state_, code, Std(personName_), plan, result, show,
                 CheckTargetText(state_.tables.sEiyH), this);
    bool rewritten = false;
    // The result is accepted only if it splits into exactly kBalanceTextCount items. With another
    // count the plan, the balance texts and the targets all stay as they were, and no rewrite
    // question appears.
    if (CommaItems(Q(result)).size() == kBalanceTextCount) {
        EdFm->ShgPlanCellsSet(plan);
        BalanceTexts balance{};
        const QStringList fields = CommaItems(Q(result));
        for (int i = 0; i < kBalanceTextCount; ++i) balance[i] = Std(fields[i]);
        state_.tables.balance = balance;
        state_.calcNotice.Changed(kCalcBalance);
        // Asked after the new balance has been stored and announced. A refusal keeps the balance
        // and leaves just the target fields alone.
        rewritten = ShgCheck_SgEiy0_KakikaeCheck();
        if (rewritten) filePanel_->MethodMemoAppend(RewriteNote(state_.tables.sEiyH));
    }
    // After a rewrite the focus goes to the button that opens the method memo, where the note was
    // just appended; otherwise it returns to the check button.
    PointerOnto(rewritten ? static_cast<QWidget*>(SanteiHouCkBtn)
                          : EdFm->findChild<QWidget*>("ShgCheckBtn"));
}

bool TESantei3F::ShgCheck_SgEiy0_KakikaeCheck() {
    const NutrientValues& v = state_.tables.sEiyH;
    if (!AskOkNo("食事摂取目標量の書き換え", Q(RewriteQuestion(v)), 11)) return false;
    EngEdit->setText(Q(Format("%5d", static_cast<long long>(std::lround(v[kEnergy])))));
    // Energy goes to its own field without a unit, these three to the frame with one: 65.4 becomes
    // "  65g". Other target cells are not rewritten here.
    for (int n : {static_cast<int>(kProtein), static_cast<int>(kFat), static_cast<int>(kCarbohydrate)})
        EdFm->TargetCellSet(n, Format("%4dg", static_cast<long long>(std::lround(v[n]))));
    return true;
}

// --- Printing ------------------------------------------------------------------------

void TESantei3F::PrintBtnClick() {
    // The sheet is put together inside the callback, so the controls are read when
    // CalcSheetPrintAsk calls it. Group flag, energy text and the frame's cells are laid over what
    // the state supplies.
    reports::CalcSheetPrintAsk([this] {
        Shoyou_Form2Sm(state_.ShoyouM);
        reports::CalcSheet sheet = reports::CalcSheetFromState(state_);
        sheet.group = group_;
        sheet.energy = EngEdit->text();
        EdFm->CalcSheetFill(sheet);
        return sheet;
    });
}

// --- Storing -------------------------------------------------------------------------

bool TESantei3F::SanTei_Save() {
    const QDate today = DateOfDay(std::floor(Now()));
    // Asked before storing, so the stored record holds the date chosen here.
    if (MakeDayPic->date() != today && MsgAskYes("今日の日付けに変更しますか？"))
        MakeDayPic->setDate(today);
    EdFm->Sg2sEiyH();
    // Collects the input in a copy, and state_.ShoyouM takes it over only after the saver has
    // returned without an exception. A failed attempt thus leaves the state's record as it was.
    // Without a saver the method still succeeds and updates the state.
    TShoyouryuM record = state_.ShoyouM;
    Shoyou_Form2Sm(record);
    try {
        if (saver_) saver_(record.Sg);
    } catch (const std::exception& e) {
        // Nothing was stored; the screen keeps what was typed.
        MsgInfo(Q(e.what()));
        return false;
    }
    state_.ShoyouM = record;
    return true;
}

void TESantei3F::SaveBtnClick() {
    // After a failure the dialog stays open, so the user can try again.
    if (SanTei_Save()) done(QDialog::Accepted);
}

void TESantei3F::PL_NextBtnClick() {
    // Declining to store still closes with Accepted; agreeing and then failing keeps the screen
    // open. The caller therefore cannot tell from the result alone whether anything was stored.
    if (AskRegister("食事摂取") && !SanTei_Save()) return;
    done(QDialog::Accepted);
}

void TESantei3F::SanFileBtnClick(int tag) {
    // The page is chosen and the panel shown before its button gets the focus, as PointerOnto
    // ignores hidden controls.
    filePanel_->PageShow(tag);
    PanelPlace(filePanel_);
    PointerOnto(filePanel_->PageButton(tag));
}

bool Santei3_Call(EngineState& state, TShoyouryuM& record, HistorySaver saver, QWidget* owner) {
    TESantei3F form(state, std::move(saver), owner);
    // Must come before FmInit, which arranges the screen according to the group flag. SanteiKind 2
    // means a group.
    form.GroupSet(state.SanteiKind == 2);
    form.FmInit(record);
    const bool ok = ScreenExec(form) == QDialog::Accepted;
    // On cancel the caller's record is left alone, although FmInit has already copied it into
    // state.ShoyouM.
    if (ok) record = state.ShoyouM;
    return ok;
}

}  // namespace santei::ui
