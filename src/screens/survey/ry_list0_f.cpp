/*
 * Builds a blank meal survey sheet in a window and prints those same widgets as a picture on
 * paper. The constructor assembles header, person line, targets, memos, table and trays, and only
 * then loads the stored conditions into them. JyoukenDispSet turns the five check boxes into what
 * the sheet shows and how it is arranged. Cell edits run through SumsUpdate into the sum row, and
 * viewport resizes through RowsFit into row, column and meal panel sizes. Printing reshapes the
 * live window, hides its controls and puts everything back when the call ends.
 */
#include "screens/survey/ry_list0_f.h"

#include "reports/printed_date.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>

#include "common/folders.h"
#include "common/help_topics.h"
#include "common/settings_keys.h"
#include "engine/survey_sheet.h"
#include "register/qt_text.h"
#include "reports/form_image_print.h"
#include "reports/help_dfn.h"
#include "reports/print_canvas.h"
#include "screens/survey/koma_pnl.h"
#include "screens/survey/tray_fm.h"
#include "ui/dialogs.h"
#include "ui/grid_helpers.h"
#include "ui/input_helpers.h"
#include "ui/pointer.h"
#include "ui/screen_seam.h"
#include "ui/settings_binding.h"
#include "ui/sounds.h"
#include "ui/string_grid.h"
#include "ui/text_files_ui.h"

namespace santei::ui {

namespace k = santei::settings_keys;

namespace {

// The print conditions: caption, object name.
constexpr std::array<std::pair<const char*, const char*>, 5> kConditions{{
    {"縦書き", "CkBox1"}, {"名前", "CkBox2"}, {"調査日", "CkBox3"}, {"お盆", "CkBox4"},
    {"目標量", "CkBox5"}}};
// The enumerators index both CkBox and kConditions, so the orders must agree: kTray is 3, the row
// with "CkBox4". The first three object names are also tied to entries in kSettings; the tray and
// target boxes have no entry there and start as BuildHeader sets them.
enum Condition { kPortrait, kName, kDate, kTray, kTargets };

// Only these are kept, and only by the save button.
constexpr SettingBinding kSettings[] = {
    {k::kRy_List0F, k::kCkBox1, "CkBox1", SettingKind::Check, {.on = k::kRy_List0FSwitchDefault}},
    {k::kRy_List0F, k::kCkBox2, "CkBox2", SettingKind::Check, {.on = k::kRy_List0FSwitchDefault}},
    {k::kRy_List0F, k::kCkBox3, "CkBox3", SettingKind::Check, {.on = k::kRy_List0FSwitchDefault}},
    {k::kRy_List0F, k::kMinMaxSW, "MinMaxBtn", SettingKind::Check,
     {.on = k::kRy_List0FSwitchDefault}},
    {k::kRy_List0F, k::kSpinEdit, "SpinEdit1", SettingKind::Int, {.number = k::kSpinEditDefault}},
};

// PrnBtnClick sets both widths to 0 while printing and puts these values back afterwards.
constexpr int kStatusTextWidth = 300, kStatusPanelWidth = 360;
// Holds until the table's viewport is first resized, when RowsFit replaces the height of every
// row.
constexpr int kDesignRowHeight = 28;
// ControlsShow swaps it for white during printing, so the current cell is not highlighted on
// paper.
const QColor kCurrentCellColour(0xFF, 0xE8, 0xB0);
// The printed document's own title, and the proposed file's first word.
constexpr const char* kSurveyDocName = "食事調査票";
// The sheet's width while it prints; its height follows the page.
constexpr int kPrintWidthPortrait = 820, kPrintWidthLandscape = 1180;

QLabel* Caption(const QString& text, QWidget* parent, bool bold = false) {
    auto* label = new QLabel(text, parent);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

QPushButton* Button(const QString& caption, const char* name, QWidget* parent,
                    const QString& hint = {}) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (!hint.isEmpty()) button->setToolTip(hint);
    return button;
}

// Meals 0 to 3 have their own tint; any other number gets the plain grey, so the index cannot
// leave the table.
QColor MealTint(int meal) {
    static const QColor tints[] = {QColor(0xFF, 0xF6, 0xE0), QColor(0xE8, 0xF6, 0xFF),
                                   QColor(0xF1, 0xEC, 0xFF), QColor(0xF0, 0xF0, 0xF0)};
    return meal >= 0 && meal < 4 ? tints[meal] : QColor(0xF6, 0xF6, 0xF6);
}

}  // namespace

// The order matters: the panels come first, because Init_Sg fills the grid made by BuildTable and
// SettingsLoad works on widgets named in kSettings, one of them MinMaxBtn on the target panel.
// MinMaxDisp, ZoomSet and the memo file follow, as they build on the loaded switch and size and on
// the finished memos.
TRy_List0F::TRy_List0F(EngineState& state, QWidget* parent)
    : reports::ScreenDialog({kList0FormName, "食事調査ｼ-ﾄ", "44", 0}, parent), state_(state) {
    setObjectName("TRy_List0F");
    // The sheet is paper: white behind every control.
    QPalette paper = palette();
    paper.setColor(QPalette::Window, Qt::white);
    setPalette(paper);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(BuildHeader());

    auto* sheet = new QFrame(this);
    SheetPnL = sheet;
    sheet->setObjectName("SheetPnL");
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(10, 6, 10, 6);
    sheetLayout->setSpacing(6);
    sheetLayout->addWidget(BuildPerson());
    // The information goes in as item 0 and the stack as item 1; JyoukenDispSet sets their stretch
    // by these numbers, so another item placed before them would take over the wrong share.
    bodyLayout_ = new QBoxLayout(QBoxLayout::TopToBottom);
    bodyLayout_->setSpacing(8);
    auto* info = new QWidget(sheet);
    infoLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, info);
    infoLayout_->setContentsMargins(0, 0, 0, 0);
    infoLayout_->setSpacing(8);
    KomaPnL = new TKomaPnL(info);
    infoLayout_->addWidget(KomaPnL, 3);
    infoLayout_->addWidget(BuildMemos(), 2);
    bodyLayout_->addWidget(info, 0);
    stack_ = new QStackedWidget(sheet);
    stack_->addWidget(BuildTable());
    stack_->addWidget(BuildTrays());
    bodyLayout_->addWidget(stack_, 1);
    sheetLayout->addLayout(bodyLayout_, 1);
    root->addWidget(sheet, 1);

    QStatusBar* status = StatusLineMake(kSurveyStatusText, kSurveyStatusPanel);
    statusText_ = status->findChild<QLabel*>("StatusText");
    statusPanel_ = status->findChild<QLabel*>("StatusPanel");
    statusText_->setFixedWidth(kStatusTextWidth);
    statusPanel_->setFixedWidth(kStatusPanelWidth);
    root->addWidget(status);

    connect(KomaPnL, &TKomaPnL::TopicAsked, this, &TRy_List0F::Btn_HpDfn_Call);
    Init_Sg();
    // The saved conditions and the sheet memo.
    SettingsLoad(*this, kSettings);
    KomaPnL->MinMaxDisp();
    // valueChanged is emitted only on a real change. If the stored size equals the one already in
    // the spin box, no signal comes and the memos would keep their own font size without this
    // call.
    ZoomSet(SpinEdit1->value());
    Load_Memo1Text();
    resize(kPrintWidthPortrait, 1000);
}

QFrame* TRy_List0F::BuildHeader() {
    HedPnL = new QFrame(this);
    HedPnL->setObjectName("HedPnL");
    HedPnL->setStyleSheet("#HedPnL { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                          " stop:0 #3f64b4, stop:1 #a9c1ee); }"
                          "#HedPnL QLabel, #HedPnL QCheckBox { color: white; }");
    auto* row = new QHBoxLayout(HedPnL);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(Caption("印刷条件", HedPnL, true));
    for (int i = 0; i < 5; ++i) {
        CkBox[i] = new QCheckBox(kConditions[i].first, HedPnL);
        CkBox[i]->setObjectName(kConditions[i].second);
        row->addWidget(CkBox[i]);
    }
    CkBox[kPortrait]->setChecked(true);
    CkBox[kName]->setChecked(true);
    CkBox[kDate]->setChecked(true);
    CkBox[kTargets]->setChecked(true);
    // The clicked signal comes from the user, not from setChecked, so neither the defaults above
    // nor loaded settings run JyoukenDispSet while the sheet is still being built. Code that ticks
    // a box itself has to call JyoukenDispSet, as JClearBtnClick does.
    for (int i : {kPortrait, kName, kDate, kTray, kTargets})
        connect(CkBox[i], &QCheckBox::clicked, this, [this] { JyoukenDispSet(); });
    row->addWidget(Caption("文字", HedPnL));
    SpinEdit1 = new QSpinBox(HedPnL);
    SpinEdit1->setObjectName("SpinEdit1");
    SpinEdit1->setRange(5, 15);
    SpinEdit1->setValue(k::kSpinEditDefault);
    // Connected after the range and first value are set, because Memo0 and Memo1 are still null
    // here and ZoomSet uses both.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TRy_List0F::ZoomSet);
    row->addWidget(SpinEdit1);
    row->addStretch(1);
    PrnBtn = Button("印刷", "PrnBtn", HedPnL, "食事調査用シ－ト　\nを印刷します。");
    auto* save = Button("保存", "PsaveBtn", HedPnL, "印刷条件を\n次回起動時にも\n有効なように\n登録します。");
    auto* clear = Button("クリア", "JClearBtn", HedPnL, "印刷条件を\n全てクリア－します。");
    auto* help = Button("ヘルプ", "HelpBtn", HedPnL);
    auto* no = Button("中止", "NOBtn", HedPnL, "作業を中止します。");
    for (QPushButton* b : {PrnBtn, save, clear, help, no}) row->addWidget(b);
    connect(PrnBtn, &QPushButton::clicked, this, [this] { PrnBtnClick(); });
    connect(save, &QPushButton::clicked, this, &TRy_List0F::PsaveBtnClick);
    connect(clear, &QPushButton::clicked, this, &TRy_List0F::JClearBtnClick);
    connect(help, &QPushButton::clicked, this, [this] { HelpTopicShow(); });
    connect(no, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    return HedPnL;
}

QFrame* TRy_List0F::BuildPerson() {
    auto* top = new QFrame(this);
    top->setObjectName("TopPnL");
    auto* col = new QVBoxLayout(top);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto* row = new QHBoxLayout;
    auto* title = Caption("食 事 調 査 票", top, true);
    title->setObjectName("TitleLbl");
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    title->setFont(big);
    row->addWidget(title);
    row->addStretch(1);
    row->addWidget(Caption("調査日", top));
    NowDay = Caption({}, top, true);
    NowDay->setObjectName("NowDay");
    // The minimum width and the frame leave an empty box on the sheet when DateShow clears the
    // text.
    NowDay->setMinimumWidth(130);
    NowDay->setFrameShape(QFrame::Box);
    row->addWidget(NowDay);
    col->addLayout(row);

    // The person's data as the sheet shows it: read, never edited here.
    Kjf = new QFrame(top);
    Kjf->setObjectName("Kjf");
    Kjf->setFrameShape(QFrame::Box);
    auto* fields = new QHBoxLayout(Kjf);
    fields->setContentsMargins(6, 2, 6, 2);
    fields->setSpacing(4);
    // KnjShow fills kjfValues_ by the same positions 0 to 6, so a caption moved here needs its
    // value moved there.
    static constexpr const char* kKjfCaptions[] = {"氏名", "年齢", "性別", "活動強度", "身長",
                                                  "体重", "目標体重"};
    for (int i = 0; i < 7; ++i) {
        fields->addWidget(Caption(kKjfCaptions[i], Kjf));
        kjfValues_[i] = Caption({}, Kjf, true);
        kjfValues_[i]->setObjectName(QString("KjfValue%1").arg(i));
        if (i == 0) kjfValues_[i]->setMinimumWidth(140);
        fields->addWidget(kjfValues_[i], i == 0 ? 1 : 0);
        if (i < 6) fields->addSpacing(10);
    }
    col->addWidget(Kjf);
    return top;
}

QFrame* TRy_List0F::BuildMemos() {
    auto* memos = new QFrame(this);
    memos->setObjectName("MemoPnL");
    auto* col = new QVBoxLayout(memos);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    auto add = [&](const char* caption, const char* name, const char* clearName,
                   QPlainTextEdit*& memo) {
        auto* head = new QHBoxLayout;
        head->addWidget(Caption(caption, memos, true));
        head->addStretch(1);
        auto* clear = Button("ｸﾘｱ", clearName, memos);
        // Collected so that ControlsShow can hide these buttons for the print and show them again.
        memoClearBtns_.push_back(clear);
        clear->setFixedHeight(20);
        head->addWidget(clear);
        col->addLayout(head);
        memo = new QPlainTextEdit(memos);
        memo->setObjectName(name);
        memo->setFrameShape(QFrame::Box);
        memo->setMinimumHeight(50);
        // The memos take the room the targets leave, never more.
        memo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
        col->addWidget(memo, 1);
        QPlainTextEdit* target = memo;
        connect(clear, &QPushButton::clicked, memo, [target] { target->clear(); });
    };
    add("食事・メモ", "Memo0", "Memo0ClearBtn", Memo0);
    // Of the two memos only this one is read from and written to a file; what is typed in Memo0
    // goes with the window.
    add("Memo", "Memo1", "Memo1ClearBtn", Memo1);
    return memos;
}

// Makes one meal's block: its title and a column of buttons, one per caption. An empty caption
// becomes a gap with the same stretch as a button, which keeps the buttons after it level with
// their table rows. A firstTag of 0 makes plain buttons without a help topic.
QFrame* TRy_List0F::MealPanel(const QString& title, const QStringList& captions, int firstTag) {
    auto* panel = new QFrame(this);
    panel->setObjectName(QString("MealPnL_%1").arg(title));
    panel->setFrameShape(QFrame::Box);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    auto* caption = Caption(title, panel, true);
    caption->setAlignment(Qt::AlignCenter);
    row->addWidget(caption);
    auto* col = new QVBoxLayout;
    col->setSpacing(1);
    for (int i = 0; i < captions.size(); ++i) {
        if (captions[i].isEmpty()) {
            col->addStretch(1);
            continue;
        }
        auto* button = new QPushButton(captions[i], panel);
        button->setObjectName(QString("%1Btn%2").arg(title).arg(i));
        button->setProperty(kSheetLabelProperty, true);
        // The button's own height hint is ignored, so the equal stretch decides and the buttons
        // can shrink with the rows.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        button->setFixedWidth(46);
        // The gap at index 2 must not use up a number. With firstTag 1, indexes 0 and 1 give tags
        // 1 and 2, and indexes 3, 4 and 5 give 3, 4 and 5, so CategoryColour gets 0 to 4 without a
        // hole. A list with its gap elsewhere would need another rule.
        const int tag = firstTag > 0 ? firstTag + (i > 2 ? i - 1 : i) : 0;
        button->setProperty("tag", tag);
        if (tag > 0) {
            button->setStyleSheet(QString("QPushButton { background: %1; border: 1px solid #888; }")
                                      .arg(CategoryColour(tag - 1).name()));
            const QString topic = captions[i];
            connect(button, &QPushButton::clicked, this, [this, topic] { Btn_HpDfn_Call(topic); });
        } else {
            // Sweets and drinks: pictures only.
            button->setStyleSheet("QPushButton { background: #f4f4f4; border: 1px solid #aaa; }");
        }
        col->addWidget(button, 1);
    }
    row->addLayout(col);
    return panel;
}

QFrame* TRy_List0F::BuildTable() {
    TablePnL = new QFrame(this);
    TablePnL->setObjectName("TablePnL");
    auto* col = new QVBoxLayout(TablePnL);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    ToolPnL = new QFrame(TablePnL);
    ToolPnL->setObjectName("ToolPnL");
    auto* tools = new QHBoxLayout(ToolPnL);
    tools->setContentsMargins(0, 0, 0, 0);
    auto* clear = Button("ｸﾘｱ", "Sg_ClearBtn", ToolPnL, "調査表をクリア－します。");
    auto* excel = Button("X", "Sg_CallExelBtn", ToolPnL, "エクセルを呼びます");
    auto* kondate = Button("献立", "KondateBtn", ToolPnL);
    for (QPushButton* b : {clear, excel, kondate}) {
        b->setFixedHeight(22);
        tools->addWidget(b);
    }
    tools->addStretch(1);
    connect(clear, &QPushButton::clicked, this, &TRy_List0F::Sg_ClearBtnClick);
    connect(excel, &QPushButton::clicked, this, [this] { Sg_CallExelBtnClick(); });
    connect(kondate, &QPushButton::clicked, this,
            [this] { Btn_HpDfn_Call(QString::fromUtf8(help_topics::kBalance)); });
    col->addWidget(ToolPnL);

    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    Sg = new StringGrid(TablePnL);
    Sg->setObjectName("Sg");
    Sg->setMinimumHeight(220);
    Sg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Sg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    row->addWidget(Sg, 1);
    // The meal panels beside the table, one a block of rows: the title row,
    // six rows a meal, two snack rows and the sum row share the height.
    // Placed by RowsFit beside the rows of their meal.
    MealCol_ = new QWidget(TablePnL);
    MealCol_->setFixedWidth(70);
    const QStringList food{"主食", "副菜", "", "主菜", "乳製", "果物"};
    mealPanels_ = {MealPanel("朝", food, 1), MealPanel("昼", food, 1), MealPanel("夕", food, 1),
                   MealPanel("間", {"菓子", "嗜好"}, 0)};
    // MealPanel creates the panels as children of the window. They move to MealCol_ because
    // RowsFit gives their geometry in its coordinates; MealCol_ has no layout that could move them
    // afterwards.
    for (QFrame* panel : mealPanels_) panel->setParent(MealCol_);
    row->addWidget(MealCol_);
    col->addLayout(row, 1);

    // A change in the sum row itself starts no recount; every other edited cell renews the sums of
    // all serving columns.
    connect(Sg, &StringGrid::cellEdited, this, [this](int, int row) {
        if (row != kSurveySumRow) SumsUpdate();
    });
    connect(Sg, &StringGrid::cellDoubleClicked, this, [this] { SgDoubleClick(); });
    connect(Sg, &StringGrid::currentCellChanged, this, [this](int col, int) {
        // Dishes are written in hiragana, servings in half-width figures.
        ImeModeSet(window(), col == kSurveyDishCol ? 1 : 0);
    });
    // Installed once MealCol_ and the four panels exist, since a resize leads straight to RowsFit,
    // which uses them all.
    Sg->viewport()->installEventFilter(this);
    Sg->setKeyHandler([this](int& key, Qt::KeyboardModifiers modifiers) { SgKey(key, modifiers); });
    return TablePnL;
}

QFrame* TRy_List0F::BuildTrays() {
    OBonPnL = new QFrame(this);
    OBonPnL->setObjectName("OBonPnL");
    auto* col = new QVBoxLayout(OBonPnL);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    // Breakfast and lunch above, dinner and the snacks below, each half.
    auto* trays = new QGridLayout;
    trays->setSpacing(6);
    static constexpr const char* kMeals[] = {"朝食", "昼食", "夕食"};
    for (int i = 0; i < 3; ++i) {
        auto* tray = new TTrayFm(kMeals[i], OBonPnL);
        tray->setObjectName(QString("TrayFm%1").arg(i + 1));
        // Meals 0, 1 and 2 land in cells (0,0), (0,1) and (1,0), which leaves (1,1) for the
        // snacks.
        trays->addWidget(tray, i / 2, i % 2);
    }
    auto* snack = new TSnackPnL(OBonPnL);
    snack->setObjectName("KanshokuPnL");
    trays->addWidget(snack, 1, 1);
    trays->setRowStretch(0, 1);
    trays->setRowStretch(1, 1);
    trays->setColumnStretch(0, 1);
    trays->setColumnStretch(1, 1);
    col->addLayout(trays, 1);
    auto* comment = Caption(kTrayComment, OBonPnL, true);
    comment->setObjectName("TrayComment");
    comment->setAlignment(Qt::AlignCenter);
    col->addWidget(comment);
    return OBonPnL;
}

void TRy_List0F::Init_Sg() {
    Sg->setColCount(kSurveyCols);
    Sg->setRowCount(kSurveyRows);
    Sg->setFixedCols(1);
    Sg->setFixedRows(1);
    for (int c = 0; c < kSurveyCols; ++c) {
        Sg->setColWidth(c, kSurveyColWidths[c]);
        Sg->setCell(c, 0, QString::fromUtf8(kSurveyColTitles[c]));
    }
    const auto titles = SurveyRowTitles();
    // Starts at 1 because row 0 holds the column titles; the list is indexed by grid row, so its
    // entry 0 is not used.
    for (int r = 1; r < kSurveyRows; ++r) Sg->setCell(0, r, Q(titles[r]));
    Sg->setDefaultRowHeight(kDesignRowHeight);
    Sg->setSelectionColours(kCurrentCellColour, Qt::black, false);
    // The sum row is tested after the meal tint, so its grey also wins in the title column.
    Sg->setStyler([](int col, int row, bool, CellStyle& style) {
        if (col == 0 && row > 0) style.background = MealTint(SurveyRowMeal(row));
        if (row == kSurveySumRow) {
            style.bold = true;
            style.background = QColor(0xF6, 0xF6, 0xF6);
        }
        if (col >= kSurveyFirstServingCol) style.alignment = Qt::AlignCenter;
    });
}

// Sets editToggle_ together with the grid's mode, so that the first double click after opening
// switches editing off. The hint is dropped here and the status line keeps its opening text. The
// cursor goes to the first cell beyond the fixed row and column.
void TRy_List0F::SgEditStart() {
    QString hint;
    editToggle_ = true;
    GridEditModeSet(*Sg, true, hint);
    Sg->setCurrent(1, 1);
}

// Flips between editing and not editing, and shows the hint that GridEditModeSet returns both as
// the grid's tooltip and in the status line.
void TRy_List0F::SgDoubleClick() {
    editToggle_ = !editToggle_;
    QString hint;
    GridEditModeSet(*Sg, editToggle_, hint);
    Sg->setToolTip(hint);
    if (statusText_) statusText_->setText(hint);
}

// Only Enter is handled: GridEnterNav gets it first, then the key is zeroed through the reference,
// so the caller no longer sees an Enter. Other keys go back unchanged.
void TRy_List0F::SgKey(int& key, Qt::KeyboardModifiers) {
    if (!IsEnterKey(key)) return;
    GridEnterNav(*Sg, key, 1);
    key = 0;
}

// Recounts each serving column from its cell texts instead of adjusting the old sum, so corrected
// and emptied cells need no special care. The loop stops before kSurveySumRow; otherwise the
// previous sum would be counted in.
void TRy_List0F::SumsUpdate() {
    for (int c = kSurveyFirstServingCol; c < kSurveyCols; ++c) {
        std::vector<std::string> cells;
        for (int r = 1; r < kSurveySumRow; ++r) cells.push_back(Std(Sg->cell(c, r)));
        Sg->setCell(c, kSurveySumRow, Q(SurveyColumnSum(cells)));
    }
}

// Divides the viewport among the rows, places the meal panels beside them and then sets the
// widths. The line width comes off each row's share: at 30 pixels a row and a line of 1, the row
// gets 29. Below 16 the height shrinks no further.
void TRy_List0F::RowsFit() {
    // The rows (and their lines) share the table's height, so the sheet has
    // room to write in.
    const int h = std::max(Sg->viewport()->height() / kSurveyRows - Sg->gridLineWidth(), 16);
    for (int r = 0; r < kSurveyRows; ++r) Sg->setRowHeight(r, h);
    // Each meal panel beside the rows of its meal.
    const int pitch = h + Sg->gridLineWidth();
    // Turns the grid's position into MealCol_'s coordinates and skips the title row. With both at
    // y 24, the viewport 1 below the grid's edge and a pitch of 30, top is 24 - 24 + 1 + 30 = 31.
    // The panels then start at 31, 211, 391 and 571, the last one 60 high.
    const int top = Sg->mapTo(MealCol_->parentWidget(), QPoint(0, 0)).y() - MealCol_->y() +
                    Sg->viewport()->y() + pitch;
    const int blocks[] = {6, 6, 6, 2};
    int y = top;
    for (int i = 0; i < 4; ++i) {
        mealPanels_[i]->setGeometry(0, y, MealCol_->width(), blocks[i] * pitch);
        y += blocks[i] * pitch;
    }
    // Servings are written by hand: their columns grow with the sheet; the
    // dish column takes the width the others leave.
    const int vw = Sg->viewport()->width();
    // Each serving column takes 3/40 of the viewport but never less than its design width: 800
    // pixels give 60. This has to come before the sum below, which reads the widths just set.
    for (int c = kSurveyFirstServingCol; c < kSurveyCols; ++c)
        Sg->setColWidth(c, std::max(kSurveyColWidths[c], vw * 3 / 40));
    int others = 0;
    for (int c = 0; c < kSurveyCols; ++c)
        if (c != kSurveyDishCol) others += Sg->colWidth(c) + 1;
    // If the other columns and their lines take 400 of 800 pixels, the dish column gets 398. It
    // never falls below 120, even if the columns together are then wider than the viewport.
    Sg->setColWidth(kSurveyDishCol, std::max(Sg->viewport()->width() - others - 2, 120));
}

// Clears first, because it runs at opening, before each print and after it, and the marks would
// otherwise pile up.
void TRy_List0F::RedLineDraw() {
    Sg->clearLineMarks();
    Sg->addLineMark(1, 6, Qt::red, 2);
}

// Empties all labels before anything else, so switching the name off, or a person with fewer data,
// leaves no old value behind. A measure or age of 0 counts as not given and stays blank; a height
// of 162.5 reads "162.5cm".
void TRy_List0F::KnjShow(bool on) {
    for (QLabel* l : kjfValues_) l->clear();
    if (!on) return;
    const PersonHeader& p = state_.KnjShare;
    auto number = [](float v, const char* unit) {
        return v > 0 ? QString::number(v, 'f', 1) + unit : QString();
    };
    kjfValues_[0]->setText(Q(p.Name.str()));
    kjfValues_[1]->setText(p.Tosi > 0 ? QString::number(p.Tosi) + "才" : QString());
    kjfValues_[2]->setText(Q(p.SexText.str()));
    kjfValues_[3]->setText(Q(p.KyoudoText.str()));
    kjfValues_[4]->setText(number(p.Sinchou, "cm"));
    kjfValues_[5]->setText(number(p.Taijyu, "kg"));
    kjfValues_[6]->setText(number(p.MTaijyu, "kg"));
}

void TRy_List0F::DateShow(bool on) {
    NowDay->setText(on ? reports::PrintedToday() : QString());
}

// Reads all five boxes afresh and sets every part in both directions, so it can be called at any
// time and after any number of changes.
void TRy_List0F::JyoukenDispSet() {
    KnjShow(CkBox[kName]->isChecked());
    DateShow(CkBox[kDate]->isChecked());
    const bool tray = CkBox[kTray]->isChecked();
    stack_->setCurrentWidget(tray ? static_cast<QWidget*>(OBonPnL) : TablePnL);
    ToolPnL->setVisible(!tray);
    if (CkBox[kTargets]->isChecked())
        KomaPnL->KomaData_MokHyou_Set1(state_.BaransuText);
    else
        KomaPnL->KomaData_MokHyou_Set2();
    // The sheet takes the page's shape: the information above the table on
    // a portrait page, beside it on a landscape one.
    const bool portrait = CkBox[kPortrait]->isChecked();
    bodyLayout_->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    infoLayout_->setDirection(portrait ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    bodyLayout_->setStretch(0, 2);
    // Portrait gives the information 2 parts of 7 of the height, landscape 2 parts of 5 of the
    // width, as far as the minimum sizes allow.
    bodyLayout_->setStretch(1, portrait ? 5 : 3);
}

// FormInit_CtGd comes before Init_KomaData, so the boxes are numbered and their design widths
// known when the ranges lay them out. Init_KomaData runs even with the target condition unticked,
// so the boxes follow the text in that case too.
void TRy_List0F::DispFirst_Call() {
    JyoukenDispSet();
    RedLineDraw();
    KomaPnL->MinMaxDisp();
    KomaPnL->FormInit_CtGd();
    KomaPnL->Init_KomaData(state_.BaransuText);
    SgEditStart();
    MouseToControl(PrnBtn, 3, 1);
    SoundPlayNamed("SubStart");
}

void TRy_List0F::EachShow() { DispFirst_Call(); }

// Only watches the resize: the event still goes on to the base class. The viewport already has its
// new size at this point, so RowsFit measures the right one.
bool TRy_List0F::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Sg->viewport() && event->type() == QEvent::Resize) RowsFit();
    return reports::ScreenDialog::eventFilter(watched, event);
}

// Changes the size on a copy of each memo's font, so family and style stay. The spin box keeps the
// size within 5 to 15; setPointSize needs a value above 0.
void TRy_List0F::ZoomSet(int size) {
    for (QPlainTextEdit* memo : {Memo0, Memo1}) {
        QFont f = memo->font();
        f.setPointSize(size);
        memo->setFont(f);
    }
}

QString TRy_List0F::Memo1Path() {
    return Q(Folders().BTextFolder) + "/" + kSurveyMemoFile;
}

void TRy_List0F::Load_Memo1Text() {
    // Emptied first, so no earlier text remains if the load brings none.
    Memo1->clear();
    MemoLoadText(*Memo1, Memo1Path());
}

bool TRy_List0F::Save_Memo1Text() {
    // "𠮷" or "😀" would be stored as "?": asked first, as the memo editor does.
    return MemoSaveTextAsked(*Memo1, Memo1Path());
}

void TRy_List0F::Btn_HpDfn_Call(const QString& title) {
    reports::DfnViewerShow(title, help_topics::kLayoutExplanation);
}

// Works on a copy of the printer's page layout, so the printer's own orientation is unchanged. At
// 300 dots an inch the margins are 118 dots, one centimetre for both sides together. A portrait
// area of 2400 by 3400 leaves 2282 by 3282, and a width of 820 gives a height of 1179. The lower
// limit of 1 keeps a tiny area from dividing by zero.
QSize TRy_List0F::PrintSize(int orientation) {
    QPrinter& printer = reports::ThePrinter();
    QPageLayout page = printer.pageLayout();
    page.setOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QRect paint = page.paintRectPixels(printer.resolution());
    // The drawing fills the page less half a centimetre on every side.
    const int margins = static_cast<int>(printer.resolution() / 2.54);
    const double aspect = std::max(paint.width() - margins, 1) /
                          static_cast<double>(std::max(paint.height() - margins, 1));
    const int width = orientation == 1 ? kPrintWidthLandscape : kPrintWidthPortrait;
    return {width, static_cast<int>(width / aspect)};
}

// Orientation is 0 for portrait and 1 for landscape, as PrintSize reads it. Size and minimum are
// noted before the first change, because hiding and resizing would spoil them. The window stays
// open afterwards, whatever the result.
bool TRy_List0F::PrnBtnClick() {
    const int orientation = CkBox[kPortrait]->isChecked() ? 0 : 1;
    const QSize before = size();
    const QSize minimum = minimumSize();
    // Restores the window however the printing ends.
    struct Restore {
        TRy_List0F& f;
        QSize size, minimum;
        // Runs once DrawingPrint has returned, or if something throws on the way, so the picture
        // is taken before the controls come back. Any further change made for printing needs its
        // counterpart here.
        ~Restore() {
            f.HedPnL->show();
            f.ControlsShow(true);
            f.statusText_->setFixedWidth(kStatusTextWidth);
            f.statusPanel_->setFixedWidth(kStatusPanelWidth);
            f.setMinimumSize(minimum);
            f.resize(size);
            f.RedLineDraw();
        }
    } restore{*this, before, minimum};
    HedPnL->hide();
    ControlsShow(false);
    // The fixed widths would otherwise hold the status line, and with it the window, to at least
    // 660 pixels.
    statusText_->setFixedWidth(0);
    statusPanel_->setFixedWidth(0);
    // The window takes the page's shape so that its picture is not distorted.
    setMinimumSize(0, 0);
    resize(PrintSize(orientation));
    // A layout is normally redone later, from the event loop. It is forced here so the picture
    // shows the new shape, and RowsFit is called directly because a viewport whose size did not
    // change sends no resize event.
    if (layout()) layout()->activate();
    RowsFit();
    RedLineDraw();
    // With the name condition unticked the print call gets an empty string, so the name is not
    // passed on by this way either.
    return reports::DrawingPrint(SheetPnL, orientation, kSurveyDocName,
                                 CkBox[kName]->isChecked() ? Q(state_.KnjShare.Name.str()) : QString());
}

// Switches the sheet between screen and paper look. Calling it with true is meant to follow a call
// with false: the caption buttons take their screen style from what that call stored, and without
// it their style sheet would be emptied.
void TRy_List0F::ControlsShow(bool on) {
    // The table's tools only in table style.
    ToolPnL->setVisible(on && !CkBox[kTray]->isChecked());
    for (QPushButton* b : memoClearBtns_) b->setVisible(on);
    Sg->setSelectionColours(on ? kCurrentCellColour : QColor(Qt::white), Qt::black, false);
    // On paper the captions lose their button frames and the other buttons
    // ("高", "Ｂ") are left off; on screen both come back as they were.
    constexpr const char* kScreenStyle = "screenStyle";
    constexpr const char* kLeftOff = "leftOffForPaper";
    for (QPushButton* b : SheetPnL->findChildren<QPushButton*>()) {
        if (b->property(kSheetLabelProperty).toBool()) {
            // Stored only once. On a second call with false the style sheet already carries the
            // frameless rule and must not replace the screen style. The stored text also stays
            // after printing, so a caption styled anew later would fall back to its first style.
            if (!on && !b->property(kScreenStyle).isValid()) b->setProperty(kScreenStyle, b->styleSheet());
            const QString screen = b->property(kScreenStyle).toString();
            // The added rule comes last and overrides only the border; the category colour set as
            // background stays.
            b->setStyleSheet(on ? screen : screen + " QPushButton { border: none; }");
        } else if (!on && b->isVisibleTo(SheetPnL)) {
            // Marks only buttons that were showing. Those hidden with the tools, the memo heads or
            // the other page of the stack get no mark, so the way back does not show a button that
            // was hidden before.
            b->setProperty(kLeftOff, true);
            b->hide();
        } else if (on && b->property(kLeftOff).toBool()) {
            b->setProperty(kLeftOff, QVariant());
            b->show();
        }
    }
    KomaPnL->PrintLook(!on);
}

// The memo is saved even when storing the conditions failed; the message concerns the conditions
// alone.
void TRy_List0F::PsaveBtnClick() {
    if (!SettingsStore(*this, kSettings)) MsgInfo(",印刷条件を保存できませんでした。,");
    Save_Memo1Text();
}

// With nothing ticked the sheet becomes a landscape page in table style, without person data, date
// or targets. The stored conditions stay as they are until the save button is pressed.
void TRy_List0F::JClearBtnClick() {
    for (QCheckBox* box : CkBox) box->setChecked(false);
    JyoukenDispSet();
}

void TRy_List0F::Sg_ClearBtnClick() {
    if (!AskOkNo("食事調査表", ",調査表を,クリア－します,よろしいですか？", 12)) return;
    GridBodyClear(*Sg);
}

QString TRy_List0F::Sg_CallExelBtnClick() { return GridToExcel(*Sg); }

// The pointer is noted before the form opens, because DispFirst_Call moves it to the print button.
bool ChousaSeet_Call(EngineState& state, QWidget* owner) {
    QPoint pointer;
    MousePosSave(pointer);
    bool ok = false;
    {
        // The inner block destroys the form before the sound plays and the pointer goes back.
        TRy_List0F form(state, owner);
        ok = ScreenExec(form) == QDialog::Accepted;
    }
    // The OK sound whatever the result.
    SoundOkNo(true);
    MousePosRestore(pointer);
    return ok;
}

}  // namespace santei::ui
