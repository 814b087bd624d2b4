#include "reports/help_dfn_f.h"

#include <QApplication>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "common/folders.h"
#include "common/rich_text.h"
#include "common/settings.h"
#include "common/settings_keys.h"
#include "register/qt_text.h"
#include "reports/tree_ed_v_fm.h"
#include "ui/colors.h"
#include "ui/dialog_seam.h"
#include "ui/dfn_topics.h"
#include "ui/dialogs.h"
#include "ui/file_dialogs.h"
#include "ui/pointer.h"
#include "ui/rich_text_pane.h"
#include "ui/screen_seam.h"
#include "ui/sounds.h"
#include "ui/window_placement.h"

namespace santei::reports {

namespace k = settings_keys;

namespace {

constexpr const char* kOpenFilter = "DFn files (*.dfn)|*.dfn|nnaファイル(*.nna)|*.nna";
constexpr const char* kCaption = "ヘルプ定義ビュ－ア";
constexpr int kBandWidth = 8;

QString BgrHex(std::uint32_t bgr) { return ui::BgrColor(bgr).name(); }

std::uint32_t ToBgr(const QColor& c) {
    return static_cast<std::uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

QString PlacementName(int layout) { return QString("HelpDfnF_WinP%1").arg(layout); }

}  // namespace

THelpDfnF::THelpDfnF(QWidget* parent) : QDialog(parent) {
    setObjectName("THelpDfnF");
    setWindowTitle(kCaption);
    BuildLayout();
    resize(820, 600);
    ZoomSet(k::kZoomDefault);
}

THelpDfnF::~THelpDfnF() {
    loading_ = true;  // the trees go without displaying anything
    TrdV_->Clear();
}

void THelpDfnF::BuildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    topBand_ = new QWidget(this);
    topBand_->setObjectName("TopBand");
    topBand_->setAttribute(Qt::WA_StyledBackground);
    auto* top = new QHBoxLayout(topBand_);
    top->setContentsMargins(8, 4, 8, 4);
    auto* colourBtn = new QToolButton(topBand_);
    colourBtn->setObjectName("SpeedButton1");
    colourBtn->setText("背景色");
    colourBtn->setToolTip("文章の背景色を選びます。");
    top->addWidget(colourBtn);
    top->addWidget(new QLabel("拡大", topBand_));
    SpinEdit1_ = new QSpinBox(topBand_);
    SpinEdit1_->setObjectName("SpinEdit1");
    SpinEdit1_->setRange(5, 15);
    SpinEdit1_->setToolTip("文字の大きさ (10 が 100%)");
    top->addWidget(SpinEdit1_);
    FindEd_ = new QLineEdit(topBand_);
    FindEd_->setObjectName("FindEd");
    FindEd_->setPlaceholderText("検索する文字");
    FindEd_->setMaximumWidth(180);
    top->addWidget(FindEd_);
    auto* findBtn = new QToolButton(topBand_);
    findBtn->setObjectName("FindBtn");
    findBtn->setText("検索");
    findBtn->setToolTip("文章と、続く項目の中を検索します。");
    top->addWidget(findBtn);
    auto* findUpBtn = new QToolButton(topBand_);
    findUpBtn->setObjectName("FindUpBtn");
    findUpBtn->setText("上へ");
    findUpBtn->setToolTip("文章と、前の項目の中を上へ検索します。（Shift+Enter）");
    top->addWidget(findUpBtn);
    top->addStretch(1);
    EdMLabel_ = new QLabel(topBand_);
    EdMLabel_->setObjectName("EdMLabel");
    QFont bold = EdMLabel_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    EdMLabel_->setFont(bold);
    EdMLabel_->setStyleSheet(QString("color: %1;").arg(BgrHex(kTitleColour)));
    top->addWidget(EdMLabel_);
    top->addSpacing(12);
    FmCloseBtn_ = new QPushButton("戻る", topBand_);
    FmCloseBtn_->setObjectName("FmCloseBtn");
    FmCloseBtn_->setAutoDefault(false);
    FmCloseBtn_->setMinimumWidth(80);
    top->addWidget(FmCloseBtn_);
    outer->addWidget(topBand_);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    leftBand_ = new QWidget(this);
    leftBand_->setObjectName("LeftBand");
    rightBand_ = new QWidget(this);
    rightBand_->setObjectName("RightBand");
    for (QWidget* band : {leftBand_, rightBand_}) {
        band->setAttribute(Qt::WA_StyledBackground);
        band->setFixedWidth(kBandWidth);
    }
    middle->addWidget(leftBand_);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName("Splitter1");
    TvSide_ = new QWidget(splitter_);
    TvSide_->setObjectName("TvSide");
    auto* side = new QVBoxLayout(TvSide_);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(2);
    TrdV_ = new TTreeEdVFm(TvSide_);
    TrdV_->setObjectName("TrdV");
    side->addWidget(TrdV_, 1);
    TvPnL_ = new QWidget(TvSide_);
    TvPnL_->setObjectName("TvPnL");
    auto* buttons = new QHBoxLayout(TvPnL_);
    buttons->setContentsMargins(2, 2, 2, 2);
    auto* openBtn = new QPushButton("ファイルを開く", TvPnL_);
    openBtn->setObjectName("BitBtn1");
    openBtn->setToolTip("定義ファイルを選んで開きます。");
    openBtn->setAutoDefault(false);
    buttons->addWidget(openBtn);
    buttons->addStretch(1);
    side->addWidget(TvPnL_);
    Redit_ = new ui::RichTextPane(splitter_);
    Redit_->setObjectName("Redit");
    splitter_->addWidget(TvSide_);
    splitter_->addWidget(Redit_);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({240, 560});
    middle->addWidget(splitter_, 1);
    middle->addWidget(rightBand_);
    outer->addLayout(middle, 1);

    StatusBar2_ = new QStatusBar(this);
    StatusBar2_->setObjectName("StatusBar2");
    StatusBar2_->setAttribute(Qt::WA_StyledBackground);
    fileLabel_ = new QLabel(StatusBar2_);
    fileLabel_->setObjectName("StatusPanel1");
    StatusBar2_->addWidget(fileLabel_, 1);
    outer->addWidget(StatusBar2_);

    ColoursSet(kStandardBand, k::kWhite, kStandardBand);
    PaneColourSet(Qt::white);

    connect(FmCloseBtn_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(SpinEdit1_, &QSpinBox::valueChanged, this, [this](int n) { ZoomSet(n); });
    connect(colourBtn, &QToolButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(Redit_->palette().base().color(), this);
        if (chosen.isValid()) PaneColourSet(chosen);
    });
    connect(findBtn, &QToolButton::clicked, this, [this] { FindBtnClick(); });
    connect(findUpBtn, &QToolButton::clicked, this, [this] { FindBtnClick(true); });
    // Enter searches on down, Shift+Enter up.
    connect(FindEd_, &QLineEdit::returnPressed, this, [this] {
        FindNext(FindEd_->text(), QApplication::keyboardModifiers() & Qt::ShiftModifier);
    });
    connect(openBtn, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(TrdV_->Tree(), &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                TrdVTvChanging(previous);
                if (current) Redit_Disp(TrdV_->IndexOf(current));
            });
    connect(Redit_, &QTextEdit::selectionChanged, this, [this] {
        if (search_) Redit_->setFocus();
    });
    TrdV_->KeyHookSet([this](QKeyEvent* event) { return TrdVTvKeyDown(event); });
    TrdV_->BeforeChangeSet([this] { TrdVTvChanging(TrdV_->Tree()->currentItem()); });
}

void THelpDfnF::ColoursSet(std::uint32_t band, std::uint32_t topStart, std::uint32_t topEnd) {
    bandColour_ = band;
    const QString bandStyle = QString("background-color: %1;").arg(BgrHex(band));
    leftBand_->setStyleSheet(bandStyle);
    rightBand_->setStyleSheet(bandStyle);
    StatusBar2_->setStyleSheet(QString("QStatusBar { %1 }").arg(bandStyle));
    topBand_->setStyleSheet(
        QString("#TopBand { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, "
                "stop:1 %2); }")
            .arg(BgrHex(topStart), BgrHex(topEnd)));
}

void THelpDfnF::PaneColourSet(const QColor& colour) {
    QPalette palette = Redit_->palette();
    palette.setColor(QPalette::Base, colour);
    Redit_->setPalette(palette);
}

QString THelpDfnF::SettingsSection() const {
    return parent() && !parent()->objectName().isEmpty() ? parent()->objectName()
                                                         : QString(k::kHelpDfnF);
}

void THelpDfnF::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    loading_ = false;
    search_ = false;
}

// ------------------------------------------------------------ showing

QString THelpDfnF::LayoutFile(int layout) {
    switch (layout) {
    case 1: return "VelkoraHlp.Dfn";
    case 2: case 3: return "Velkora.Dfn";
    case 5: return "Dum.dfn";
    default: return QString();
    }
}

bool THelpDfnF::DfnViewerShow(const QString& title, int layout) {
    QPoint pointer;
    ui::MousePosSave(pointer);
    search_ = false;
    ColoursSet(kStandardBand, k::kWhite, kStandardBand);
    TvSide_->show();
    FmActive(layout);
    if (layout == 3) ColoursSet(kPinkBand, kPinkTop, k::kWhite);
    if (layout == 5) TvSide_->hide();  // the splitter's handle goes with it

    const QString name = ui::DfnFileResolve(LayoutFile(layout));
    fileLabel_->setText(name);
    if (!DfnFileLoad(Q(Folders().BTextFolder) + "/" + name, *TrdV_)) {
        ui::MousePosRestore(pointer);
        return false;
    }
    // The first topic that matches is shown and marked in the tree (opened
    // down to it), so an edit typed into it goes back into it.
    const int found = TrdV_->Find(title);
    if (found >= 0) {
        Redit_Disp(found);
    } else {
        TrdV_->Tree()->clearSelection();
        TrdV_->Tree()->setCurrentItem(nullptr);  // a click on any topic shows it
    }
    ui::MouseToControl(FmCloseBtn_, 3, 1);
    ui::ScreenExec(*this);
    FmClose(layout);
    ui::MousePosRestore(pointer);
    return true;
}

void THelpDfnF::FmActive(int layout) {
    layout_ = layout;
    ui::WindowPlacementRestore(this, PlacementName(layout));
    const std::string section = Std(SettingsSection());
    const std::string n = std::to_string(layout);
    ZoomSet(IniReadInt(section, k::kZoomPrefix + n, k::kZoomDefault));
    PaneColourSet(ui::BgrColor(static_cast<std::uint32_t>(IniReadColor(section, k::kColorPrefix + n))));
}

void THelpDfnF::FmClose(int layout) {
    ui::WindowPlacementSave(this, PlacementName(layout));
    const std::string section = Std(SettingsSection());
    const std::string n = std::to_string(layout);
    IniWriteInt(section, k::kZoomPrefix + n, SpinEdit1_->value());
    IniWriteInt(section, k::kColorPrefix + n,
                static_cast<int>(ToBgr(Redit_->palette().base().color())));
}

bool THelpDfnF::DfnFileLoad(const QString& path, TTreeEdVFm& tree) {
    const DfnReadResult read = DfnFileRead(Std(path));
    if (!read.ok) {
        ui::MsgInfo(Q(read.message));
        return false;
    }
    const bool wasLoading = loading_;
    loading_ = true;
    tree.Load(read.file);
    loading_ = wasLoading;
    // The pane's text belonged to the file that was there before: it must
    // not be written into a topic of this one. Until a topic is shown there
    // is nothing to type into.
    if (&tree == TrdV_) {
        Redit_->clear();
        Redit_->document()->setModified(false);
        Redit_->setReadOnly(true);
        EdMLabel_->clear();
    }
    return true;
}

void THelpDfnF::Redit_Disp(int index) {
    if (loading_) return;
    QTreeWidgetItem* item = TrdV_->ItemAt(index);
    if (!item) return;
    // The pane always shows the tree's current topic: choosing another one
    // stores the pane's edit in the topic left, then shows this one.
    if (item != TrdV_->Tree()->currentItem()) {
        TrdV_->Select(item);
        if (item == TrdV_->Tree()->currentItem()) return;
    }
    ui::SoundPlay(5);
    Redit_->LinesLoad(TTreeEdVFm::ItemLines(item), item->text(0));  // sets read-only too
    EdMLabel_->setText(item->text(0));
    ZoomSet(SpinEdit1_->value());
}

void THelpDfnF::ZoomSet(int step) {
    {
        const QSignalBlocker quiet(SpinEdit1_);
        SpinEdit1_->setValue(step);
    }
    Redit_->ZoomPercentSet(SpinEdit1_->value() * 10);
}

// Edits of the text go back into the topic being left (in memory only).
void THelpDfnF::TrdVTvChanging(QTreeWidgetItem* previous) {
    if (loading_ || !previous || !Redit_->document()->isModified()) return;
    TTreeEdVFm::ItemLinesSet(previous, Redit_->Lines());
    Redit_->document()->setModified(false);
}

bool THelpDfnF::BitBtn1Click() {
    const QString chosen = ui::FileOpenAsk(
        {ui::kFileDialogTitle, Q(Folders().BTextFolder), ui::QtFileFilter(kOpenFilter)});
    if (chosen.isEmpty()) return false;
    if (!DfnFileLoad(chosen, *TrdV_)) return false;
    fileLabel_->setText(chosen);
    Redit_Disp(TrdV_->IndexOf(TrdV_->Tree()->currentItem()));
    return true;
}

// ------------------------------------------------------------ find

void THelpDfnF::FindBtnClick(bool upwards) {
    search_ = true;
    if (FindEd_->text().isEmpty()) FindEd_->setText(Redit_->textCursor().selectedText());
    if (FindEd_->text().isEmpty()) {
        FindEd_->setFocus();
        return;
    }
    FindNext(FindEd_->text(), upwards);
}

bool THelpDfnF::FindNext(const QString& text, bool backward) {
    if (text.isEmpty()) return false;
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (Redit_->find(text, flags)) return true;
    if (search_ && FindNextNode(text, backward)) {
        QTextCursor start(Redit_->document());
        if (backward) start.movePosition(QTextCursor::End);
        Redit_->setTextCursor(start);
        Redit_->find(text, flags);
        return true;
    }
    ui::Dialogs().Run({.kind = ui::DialogKind::Info, .text = QString(kNotFound).arg(text),
                       .okCaption = "OK", .showNo = false});
    return false;
}

bool THelpDfnF::FindNextNode(const QString& text, bool backward) {
    const int from = TrdV_->IndexOf(TrdV_->Tree()->currentItem());
    const int count = TrdV_->Count();
    const std::string wanted = Std(text);
    for (int i = backward ? from - 1 : from + 1; i >= 0 && i < count; i += backward ? -1 : 1) {
        QTreeWidgetItem* item = TrdV_->ItemAt(i);
        std::string joined;
        for (const std::string& line : TTreeEdVFm::ItemLines(item)) joined += line + "\n";
        if (RichPlainText(RichOrPlainRead(joined)).find(wanted) == std::string::npos) continue;
        TrdV_->Select(item);
        return true;
    }
    return false;
}

// ------------------------------------------------------------ keys

bool THelpDfnF::TrdVTvKeyDown(QKeyEvent* event) {
    QTreeWidget* tree = TrdV_->Tree();
    QTreeWidgetItem* item = tree->currentItem();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (TrdV_->ReadOnly()) {
            TrdV_->CaptionEditStart();
            return true;
        }
        if (item) TrdV_->Select(TrdV_->ItemAt(TrdV_->IndexOf(item) + 1));
        return false;
    case Qt::Key_Space:
        if (!TrdV_->ReadOnly()) return false;
        TrdV_->RenamePanelOpen();
        return true;
    case Qt::Key_Right:
        if (!TrdV_->ReadOnly()) return false;
        if (item && item->childCount() > 0 && !item->isExpanded())
            item->setExpanded(true);
        else
            Redit_->setFocus();
        return true;
    default:
        return false;
    }
}

}  // namespace santei::reports
