#include "app/esan_menu_f.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlatformSurfaceEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

#include "app/big_menu_button.h"
#include "app/master_menu.h"
#include "app/menu_icons.h"
#include "app/program_values.h"
#include "common/comma_text.h"
#include "common/folders.h"
#include "common/help_topics.h"
#include "common/settings.h"
#include "common/settings_keys.h"
#include "engine/santei_files.h"
#include "register/person_register.h"
#include "register/qt_text.h"
#include "register/td_m1.h"
#include "reports/help_dfn.h"
#include "reports/print_owner.h"
#include "screens/group/esan_inp_g_f.h"
#include "screens/person/esan_inp_k_f.h"
#include "screens/calculation/esantei3_f.h"
#include "ui/cursors.h"
#include "ui/dialogs.h"
#include "ui/file_dialogs.h"
#include "ui/heavy_text.h"
#include "ui/help.h"
#include "ui/pointer.h"
#include "ui/settings_binding.h"
#include "ui/sounds.h"
#include "ui/system_services.h"

// The menu's own picture (Image1 before any chosen background); resources of
// a static library are registered by name from the global namespace.
static void MenuResourcesInit() { Q_INIT_RESOURCE(app); }

namespace santei::app {

namespace k = settings_keys;

namespace {
const QColor kHeaderText(255, 255, 255);
const QColor kIndividualAccent(0x3f, 0xa3, 0x6b);
const QColor kGroupAccent(0xe0, 0x93, 0x2f);
const QColor kMasterAccent(0x5f, 0x74, 0xc0);
constexpr const char* kMasterHint = "プログラム運用上の\r\n各種デ－タの設定を\r\nします。";
// Said while the button is greyed, so nobody wonders why.
constexpr const char* kMasterNeedsPro = "\r\n（下の「プロ仕様」にチェックを入れると使えます。）";
const QColor kEndAccent(0xd0, 0x64, 0x70);
const QColor kFooterIcon(0x3b, 0x6e, 0x4d);

constexpr const char* kDesignPicture = ":/santei/menu_green.png";

// The switches the menu reads at creation and writes back when it closes.
constexpr ui::SettingBinding kSettings[] = {
    {k::kMainMenu, k::kSupeshaCk, "SupeshaListCkBox", ui::SettingKind::Check,
     {.on = k::kSupeshaCkDefault}},
    {k::kESanMenuF, k::kSoundOnFlg, nullptr, ui::SettingKind::Flag, {.on = k::kSoundOnFlgDefault},
     &ui::SoundOn},
};

const char* const kStyle = R"(
#HeaderPanel {
  background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgba(47,125,80,235), stop:1 rgba(104,170,110,225));
}
#HeaderLabel { color: white; }
#HeaderPanel QToolButton { color: white; border: none; border-radius: 6px; padding: 2px 4px; }
#HeaderPanel QToolButton:hover { background: rgba(255,255,255,45); }
#HeaderPanel QToolButton:pressed { background: rgba(0,0,0,35); }
#WelcomeLabel {
  color: #2d5a3b; background: rgba(255,255,255,165); border-radius: 10px; padding: 6px 14px;
}
#FooterPanel { background: rgba(255,255,255,185); border-radius: 10px; }
#FooterPanel QToolButton { color: #2d4a36; border: none; border-radius: 6px; padding: 3px 6px; }
#FooterPanel QToolButton:hover { background: rgba(63,163,107,40); }
#FooterPanel QToolButton:checked { background: transparent; }
#FooterPanel QCheckBox { color: #2d4a36; spacing: 6px; }
#DateLabel { color: #4d6655; }
)";
}  // namespace

TESanMenuF::TESanMenuF(EngineState& state, TD_M1* dataModule, QWidget* parent)
    : reports::ScreenWindow({kFormName, kCaption, kHelpTopic}, parent), state_(state), data_(dataModule) {
    MenuResourcesInit();
    setObjectName(kFormName);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Printouts carry the owner's short name of the basic data settings.
    reports::PrintOwnerSet(&state_);
    BuildLayout();
    FormCreate();
}

TESanMenuF::~TESanMenuF() = default;

// The built-in picture is decoded on a worker once the native window exists,
// while the window is laid out and before its first paint; while the menu is
// built the worker would only compete with it. Asked for earlier (a menu never
// shown), it is decoded then.
void TESanMenuF::DesignPictureStart() const {
    if (designStarted_) return;
    designStarted_ = true;
    designPicture_ = std::async(std::launch::async, [] { return QImage(kDesignPicture, "PNG"); });
}

void TESanMenuF::DesignPictureWait() const {
    DesignPictureStart();
    if (designPicture_.valid()) image1_ = designPicture_.get();
}

bool TESanMenuF::event(QEvent* event) {
    if (event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceCreated)
        DesignPictureStart();
    return reports::ScreenWindow::event(event);
}

const QImage& TESanMenuF::Image1() const {
    DesignPictureWait();
    return image1_;
}

QToolButton* TESanMenuF::MakeToolButton(int tag, const QString& text, const QString& hint,
                                        int glyph) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString("TBtn%1").arg(tag));
    button->setProperty("tag", tag);
    button->setText(text);
    button->setToolTip(hint);
    button->setIcon(MenuIcon(static_cast<MenuGlyph>(glyph), kHeaderText));
    button->setIconSize(QSize(22, 22));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QToolButton::clicked, this, [this, tag] { ToolButtonClick(tag); });
    return button;
}

void TESanMenuF::BuildLayout() {
    setStyleSheet(kStyle);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Header: the program's name and the tool buttons.
    auto* header = new QFrame(this);
    header->setObjectName("HeaderPanel");
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(18, 6, 10, 6);
    headerRow->setSpacing(2);
    auto* title = new ui::HeavyLabel(kHeaderText, header);
    title->setObjectName("HeaderLabel");
    QFont titleFont = title->font();
    titleFont.setPointSizeF(17);
    title->setFont(titleFont);
    headerRow->addWidget(title);
    headerRow->addStretch(1);
    QFont toolFont = font();
    toolFont.setPointSizeF(8.5);
    const struct {
        const char* text;
        const char* hint;
        MenuGlyph glyph;
    } tools[] = {
        {"背景", "メニューの背景の画像を選びます。", MenuGlyph::Picture},
        {"ヘルプ", "メインメニューの使い方を表示します。", MenuGlyph::Help},
        {"印刷", "この画面を横向きで印刷します。", MenuGlyph::Printer},
        {"Web", "サポートのホームページを開きます。", MenuGlyph::Globe},
        {"メール", "質問のメールを作成します。", MenuGlyph::Mail},
    };
    for (int tag = 0; tag < 5; ++tag) {
        QToolButton* b = MakeToolButton(tag, tools[tag].text, tools[tag].hint,
                                        static_cast<int>(tools[tag].glyph));
        b->setFont(toolFont);
        b->setMinimumWidth(46);
        headerRow->addWidget(b);
    }
    root->addWidget(header);

    // Body: the welcome, the four big buttons and the footer.
    auto* body = new QVBoxLayout;
    body->setContentsMargins(22, 14, 22, 12);
    body->setSpacing(12);
    auto* welcome = new ui::HeavyLabel(kWelcomeText, this);
    welcome->setObjectName("WelcomeLabel");
    welcome->setAlignment(Qt::AlignCenter);
    QFont welcomeFont = welcome->font();
    welcomeFont.setPointSizeF(14);
    welcome->setFont(welcomeFont);

    auto makeBig = [this](const char* name, int tag, const char* caption, const char* hint,
                          MenuGlyph glyph, const QColor& accent) {
        auto* b = new BigMenuButton(caption, hint, glyph, accent, this);
        b->setObjectName(name);
        b->setProperty("tag", tag);
        connect(b, &QPushButton::clicked, this, [this, tag] { MMen(tag); });
        return b;
    };
    SBtn1_ = makeBig("SBtn1", 0, "個　 人", "個人の栄養所要量を算定します。", MenuGlyph::Person,
                     kIndividualAccent);
    ShineSpeedButton1_ = makeBig("ShineSpeedButton1", 1, "グル－プ",
                                 "グル－プの栄養所要量を算定します", MenuGlyph::Group, kGroupAccent);
    ShineSpeedButton2_ = makeBig("ShineSpeedButton2", 2, "終　了", "終了します。", MenuGlyph::Exit,
                                 kEndAccent);
    ProKBtn_ = makeBig("ProKBtn", 3, "マスタ－", kMasterHint, MenuGlyph::Table, kMasterAccent);
    // On a large window the buttons stop growing and stay together in the middle.
    for (BigMenuButton* b : {SBtn1_, ShineSpeedButton1_, ProKBtn_, ShineSpeedButton2_})
        b->setMaximumSize(430, 170);
    auto* grid = new QGridLayout;
    grid->setSpacing(14);
    grid->addWidget(SBtn1_, 0, 0);
    grid->addWidget(ShineSpeedButton1_, 0, 1);
    grid->addWidget(ProKBtn_, 1, 0);
    grid->addWidget(ShineSpeedButton2_, 1, 1);
    auto* centred = new QHBoxLayout;
    centred->addStretch(0);
    centred->addLayout(grid, 1);
    centred->addStretch(0);
    body->addStretch(0);
    body->addWidget(welcome, 0, Qt::AlignHCenter);
    body->addSpacing(4);
    body->addLayout(centred, 6);
    body->addStretch(0);

    auto* footer = new QFrame(this);
    footer->setObjectName("FooterPanel");
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(12, 4, 8, 4);
    footerRow->setSpacing(6);
    SupeshaListCkBox_ = new QCheckBox("プロ仕様", footer);
    SupeshaListCkBox_->setObjectName("SupeshaListCkBox");
    SupeshaListCkBox_->setToolTip("表ファイルの管理やデ－タベ－スの場所の指定ができるようになります。");
    connect(SupeshaListCkBox_, &QCheckBox::clicked, this, [this] { SupeshaListCkBoxClick(); });
    footerRow->addWidget(SupeshaListCkBox_);

    auto footerButton = [this, footer](const char* name, const QString& text, const QString& hint,
                                       MenuGlyph glyph) {
        auto* b = new QToolButton(footer);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setIcon(MenuIcon(glyph, kFooterIcon));
        b->setIconSize(QSize(20, 20));
        b->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    DBaseDirChagBtn_ = footerButton("DBaseDirChagBtn", "デ－タベ－ス",
                                    "デ－タベ-スの場所を　\r\n指定します。", MenuGlyph::Database);
    connect(DBaseDirChagBtn_, &QToolButton::clicked, this, [this] { DBaseDirChagBtnClick(); });
    footerRow->addWidget(DBaseDirChagBtn_);
    footerRow->addStretch(1);

    dateLabel_ = new QLabel(QDate::currentDate().toString(kShortDateFormat), footer);
    dateLabel_->setObjectName("DateLabel");
    footerRow->addWidget(dateLabel_);
    footerRow->addSpacing(6);

    Ap_IniMsjBtn_ = footerButton("Ap_IniMsjBtn", "ご挨拶", "ご挨拶", MenuGlyph::Greeting);
    connect(Ap_IniMsjBtn_, &QToolButton::clicked, this, [this] { GreetingShow(); });
    footerRow->addWidget(Ap_IniMsjBtn_);
    Image6_ = footerButton("Image6", QString(), "プログラムについて", MenuGlyph::About);
    connect(Image6_, &QToolButton::clicked, this, [this] { ui::HelpShow(this, "4"); });
    footerRow->addWidget(Image6_);
    SoundBtn_ = footerButton("SoundBtn", QString(), "音を消したり\r\n出したりします。",
                             MenuGlyph::About);
    connect(SoundBtn_, &QToolButton::clicked, this, [this] {
        ui::SoundToggle(SoundBtn_);
        SoundBtn_->setToolTip(QString("音を消したり\r\n出したりします。\n（%1）")
                                  .arg(ui::SoundOn ? "いまは音が出ます" : "いまは音が出ません"));
    });
    footerRow->addWidget(SoundBtn_);
    body->addWidget(footer);
    root->addLayout(body, 1);
}

// ------------------------------------------------------------------ life

void TESanMenuF::FormCreate() {
    FolderPathsInit();  // computed at start-up already; kept for a menu made on its own
    if (!PlacementRestore()) resize(kDesignWidth, kDesignHeight);

    QStringList problems;
    for (int slot : {kSlotDri, kSlotComposition, kSlotWeightedAverage}) {
        const SanteiLoadResult loaded =
            SanteiLoad(state_.files, slot, slot == kSlotDri ? &state_.tables.EiyUnit : nullptr);
        if (!loaded.message.empty()) problems << Q(loaded.message);
    }
    for (const QString& problem : problems) ui::MsgInfo(problem);

    proSwitched_ = false;
    ui::SettingsLoad(*this, kSettings);
    SupeshaCk(SupeshaListCkBox_->isChecked());
    state_.ShoyouInit(state_.ShoyouM);
    ui::SoundButtonShow(SoundBtn_);
    SoundBtn_->setToolTip("音を消したり\r\n出したりします。");
}

// The smallest size comes from the laid-out buttons and fonts, and the arrow
// from a file: both are set once the window exists, not while it is built.
void TESanMenuF::FirstShow() {
    setMinimumSize(minimumSizeHint().expandedTo(QSize(560, 420)));
    ui::CursorsInstall(6);
}

void TESanMenuF::FormActivate() {
    DesignPictureWait();
    backJpg_ = Q(PictureFileResolve(IniReadStr(k::kMainMenu, k::kBackJpg, "")));
    if (!backJpg_.isEmpty() && !ui::PictureLoad(image1_, backJpg_, false)) backJpg_.clear();
    update();
    Sp_Check();
}

void TESanMenuF::closeEvent(QCloseEvent* event) {
    if (!closed_) FormClose();
    closed_ = true;
    event->accept();
    emit Closed();
}

void TESanMenuF::FormClose() {
    ui::SettingsStore(*this, kSettings);
    ui::CursorsRestore();
}

void TESanMenuF::paintEvent(QPaintEvent*) {
    DesignPictureWait();
    QPainter p(this);
    if (!image1_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), image1_);
    } else {
        QLinearGradient plain(rect().topLeft(), rect().bottomRight());
        plain.setColorAt(0, QColor(0xee, 0xf6, 0xec));
        plain.setColorAt(1, QColor(0xfb, 0xf7, 0xea));
        p.fillRect(rect(), plain);
    }
}

// --------------------------------------------------------------- buttons

void TESanMenuF::MMen(int tag) {
    QPoint saved;
    ui::MousePosSave(saved);
    ui::SoundPlay(tag == 2 ? 0 : 1);
    switch (tag) {
    case 0: SanteiKojin(); break;
    case 1: SanteiGurup(); break;
    case 2: close(); break;
    case 3: PMenu_YesInpCall(); break;
    default: break;
    }
    ui::MousePosRestore(saved);
}

void TESanMenuF::SanteiKojin() {
    if (!data_ || !data_->connected()) {
        ui::MsgInfo(kRegisterClosedText);
        return;
    }
    try {
        if (!inpK_) {
            if (!register_) register_ = std::make_unique<PersonRegister>(*data_);
            inpK_ = std::make_unique<ui::TESanInpKF>(state_, *register_, this);
            // "算定へ" opens the calculation on the record just saved.
            ui::TESanInpKF::Next next;
            next.calculation = [this] {
                return ui::Santei3_Call(state_, state_.ShoyouM, [this](TSgByouReki& history) {
                    register_->HistorySave(history);
                }, inpK_.get());
            };
            inpK_->NextSet(std::move(next));
        }
        ui::ESanInpK_Call(*inpK_, state_.ShoyouM, true);
    } catch (const std::exception& e) {
        ui::MsgInfo(Q(e.what()));
    }
}

void TESanMenuF::SanteiGurup() {
    if (!data_ || !data_->connected()) {
        ui::MsgInfo(kRegisterClosedGroupText);
        return;
    }
    try {
        if (!inpG_) {
            if (!register_) register_ = std::make_unique<PersonRegister>(*data_);
            inpG_ = std::make_unique<ui::TESanInpGF>(state_, *register_, this);
            // "算定へ" opens the calculation on the group just stored.
            inpG_->CalculationSet([this] {
                return ui::Santei3_Call(state_, state_.ShoyouM, [this](TSgByouReki& history) {
                    register_->HistorySave(history);
                }, inpG_.get());
            });
        }
        ui::SanteiGrp_Call(*inpG_, state_.ShoyouM, true);
    } catch (const std::exception& e) {
        ui::MsgInfo(Q(e.what()));
    }
}

void TESanMenuF::SetMasterPieces(TableEditor* editor, CompTestQuestions* questions) {
    editor_ = editor ? editor : &gridEditor_;
    questions_ = questions ? questions : &seamQuestions_;
}

void TESanMenuF::PMenu_YesInpCall() {
    MasterMenuPieces pieces{state_, *editor_, *questions_};
    app::PMenu_YesInpCall(pieces);
}

void TESanMenuF::SupeshaCk(bool value) {
    state_.ProSpecOn = value;
    SupeshaListCkBox_->setChecked(value);
}

void TESanMenuF::SupeshaListCkBoxClick() {
    SupeshaCk(SupeshaListCkBox_->isChecked());
    if (state_.ProSpecOn) proSwitched_ = true;
    Sp_Check();
}

void TESanMenuF::Sp_Check() {
    ProKBtn_->setEnabled(state_.ProSpecOn);
    ProKBtn_->setToolTip(state_.ProSpecOn ? QString(kMasterHint) : QString(kMasterHint) + kMasterNeedsPro);
    DBaseDirChagBtn_->setVisible(state_.ProSpecOn);
}

void TESanMenuF::BackJpg_Set() {
    ui::FileDialogSetup setup{ui::kFileDialogTitle,
                              Q(Folders().DataScrJpgFolder),
                              "画像ファイル (*.png *.PNG *.jpg *.JPG *.jpeg *.bmp *.BMP *.gif);;"
                              "全てのﾌｧｲﾙ (*)"};
    const QString path = ui::FileOpenAsk(setup);
    if (path.isEmpty()) return;
    QImage picture;
    if (!ui::PictureLoad(picture, path, true)) {
        // The menu keeps its picture; an unreadable file is not remembered.
        ui::MsgInfo(kPictureUnreadableText + Q(CommaFreeText(Std(QFileInfo(path).fileName()))));
        return;
    }
    backJpg_ = path;
    DesignPictureWait();
    image1_ = picture;
    update();
    IniWriteStr(k::kMainMenu, k::kBackJpg, backJpg_.toStdString());
}

void TESanMenuF::DBaseDirChagBtnClick() {
    if (!data_) return;
    try {
        const ui::WaitCursorScope wait;  // opening a big register; its questions show the arrow
        data_->DBaseDirChange();
    } catch (const std::exception& e) {
        ui::MsgInfo(Q(e.what()));
    }
}

void TESanMenuF::ToolButtonClick(int tag) {
    switch (tag) {
    case 0: BackJpg_Set(); break;
    case 1: HelpTopicShow(); break;
    case 2: ScreenPrint(); break;
    case 3: ui::WebOpen(); break;
    case 4: ui::MailOpen(QString(ProgramCaption) + "について質問", QString()); break;
    default: break;
    }
}

void TESanMenuF::GreetingShow() {
    reports::DfnViewerShow(help_topics::kGreeting, help_topics::kLayoutGreeting);
}

}  // namespace santei::app
