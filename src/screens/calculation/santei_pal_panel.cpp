#include "screens/calculation/santei_pal_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "register/qt_text.h"
#include "ui/floating_panel.h"

namespace santei::ui {

namespace {

constexpr std::array<const char*, 5> kBoxCaptions{"", "平均体位で", "現体重", "目標体重", "標準体重"};
constexpr std::array<const char*, 3> kProteinItems{"算定ファイルより", "算定ファイル（*体重）",
                                                   "補正値（*体重）"};
constexpr std::array<const char*, 2> kFatItems{"算定ファイルより", "補正値（脂肪EG比）"};
constexpr std::array<const char*, 2> kCrbItems{"算定ファイルより", "補正値（穀類EG比）"};

const char* const kIndividualLines[] = {
    "個人の算定", "算定方式は", "　「　平均体位で　」　国民の平均体位から",
    "　「　現体重　」　今の体重から", "　「　目標体重　」　目標の体重から",
    "　「　標準体重　」　身長からの標準体重から", "　算定します。",
};
const char* const kGroupLines[] = {
    "グル－プの算定", "算定方式は", "　「　平均体位で　」　又は", "　「　現体重　」　又は",
    "　「　標準体重　」　を選択します", "　身長体重が空なら標準体位です。",
};
const char* const kPregnancyLines[] = {
    "妊娠・授乳期の算定", "算定方式は", "　「　標準体重　」　又は",
    "　「　国民平均体位　」　を選択します", "　　赤ちゃんのエネルギーとたんぱく質で加算", "",
    "　　「　現体重・目標体重　」では、", "　　加算しません。　 ",
};

template <std::size_t N>
QWidget* LinesPage(const char* const (&lines)[N], QWidget* parent) {
    QStringList text;
    for (const char* line : lines) text << QString::fromUtf8(line);
    auto* label = new QLabel(text.join('\n'), parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMargin(6);
    return label;
}

}  // namespace

TSanteiPalPanel::TSanteiPalPanel(QWidget* parent) : QFrame(parent) {
    setObjectName("HjPanel_SanteiPalSet");
    setProperty("tag", 1);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* root = new QVBoxLayout(this);
    auto* title = new QLabel("算定方式の確認とパラメ－タ", this);
    title->setObjectName("PalSetTitle");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* head = new QHBoxLayout;
    head->addWidget(title, 1);
    auto* help = new QPushButton("?", this);
    help->setObjectName("HjPanel_SanteiPalSetHelp");
    auto* close = new QPushButton("×", this);
    close->setObjectName("HjPanel_SanteiPalSetClose");
    for (QPushButton* b : {help, close}) {
        b->setAutoDefault(false);
        b->setFixedWidth(28);
        head->addWidget(b);
    }
    root->addLayout(head);
    connect(help, &QPushButton::clicked, this, &TSanteiPalPanel::HelpClicked);
    // Closing the panel is what "中止" does.
    connect(close, &QPushButton::clicked, this, &TSanteiPalPanel::AboutClicked);

    auto* top = new QHBoxLayout;
    auto* methods = new QGroupBox("算定方式", this);
    auto* methodBox = new QVBoxLayout(methods);
    for (int m = 1; m <= 4; ++m) {
        auto* box = new QCheckBox(kBoxCaptions[m], methods);
        box->setObjectName(QString("Santei_CkBox%1").arg(m));
        box->setProperty("tag", m);
        methodBox->addWidget(box);
        // The boxes are one choice: a click ticks only the clicked one.
        connect(box, &QCheckBox::clicked, this, [this, m] { emit MethodClicked(m); });
        boxes_[m] = box;
    }
    top->addWidget(methods);
    PageControl4 = new QTabWidget(this);
    PageControl4->setObjectName("PageControl4");
    PageControl4->addTab(LinesPage(kIndividualLines, PageControl4), "個人");
    PageControl4->addTab(LinesPage(kGroupLines, PageControl4), "グル－プ");
    PageControl4->addTab(LinesPage(kPregnancyLines, PageControl4), "妊娠・授乳期");
    top->addWidget(PageControl4, 1);
    root->addLayout(top);

    auto* options = new QHBoxLayout;
    options->addWidget(OptionGroup(kProtein, "RgPal_Prt", "たんぱく質", 3));
    options->addWidget(OptionGroup(kFat, "RgPal_Fat", "脂質", 2));
    options->addWidget(OptionGroup(kCarbohydrate, "RgPal_Crb", "炭水化物", 2));
    root->addLayout(options);
    for (int i = 0; i < 3; ++i) choices_[kProtein]->button(i)->setText(kProteinItems[i]);
    for (int i = 0; i < 2; ++i) choices_[kFat]->button(i)->setText(kFatItems[i]);
    for (int i = 0; i < 2; ++i) choices_[kCarbohydrate]->button(i)->setText(kCrbItems[i]);
    fatLabel_ = new QLabel("脂肪EG比", this);
    crbLabel_ = new QLabel("穀類EG比", this);

    auto* bottom = new QHBoxLayout;
    codeLabel_ = new QLabel("参照ｺ-ﾄﾞ", this);
    bottom->addWidget(codeLabel_);
    CodeText = new QLineEdit(this);
    CodeText->setObjectName("CodeText");
    CodeText->setReadOnly(true);
    bottom->addWidget(CodeText);
    bodyLabel_ = new QLabel("平均体位", this);
    bottom->addWidget(bodyLabel_);
    HTaiiText = new QLineEdit(this);
    HTaiiText->setObjectName("HTaiiText");
    HTaiiText->setReadOnly(true);
    bottom->addWidget(HTaiiText, 1);
    Santei_StartBn = new QPushButton("開始", this);
    Santei_StartBn->setObjectName("Santei_StartBn");
    Santei_AboutBn = new QPushButton("中止", this);
    Santei_AboutBn->setObjectName("Santei_AboutBn");
    bottom->addWidget(Santei_StartBn);
    bottom->addWidget(Santei_AboutBn);
    root->addLayout(bottom);
    FloatingPanelMake(*this, *title, *root);
    connect(Santei_StartBn, &QPushButton::clicked, this, &TSanteiPalPanel::StartClicked);
    connect(Santei_AboutBn, &QPushButton::clicked, this, &TSanteiPalPanel::AboutClicked);
}

QGroupBox* TSanteiPalPanel::OptionGroup(Option option, const char* name, const char* title,
                                        int items) {
    auto* group = new QGroupBox(title, this);
    group->setObjectName(name);
    auto* layout = new QVBoxLayout(group);
    auto* choice = new QButtonGroup(group);
    for (int i = 0; i < items; ++i) {
        auto* item = new QRadioButton(group);
        item->setObjectName(QString("%1_%2").arg(name).arg(i));
        choice->addButton(item, i);
        layout->addWidget(item);
    }
    groups_[option] = group;
    choices_[option] = choice;
    return group;
}

void TSanteiPalPanel::MethodsSet(const MethodPanel& panel) {
    for (int m = 1; m <= 4; ++m) {
        boxes_[m]->setText(Q(panel.captions[m]));
        boxes_[m]->setEnabled(panel.enabled[m]);
    }
    for (QGroupBox* group : groups_) group->setEnabled(panel.optionsFree);
}

void TSanteiPalPanel::MethodTick(int method) {
    for (int m = 1; m <= 4; ++m) boxes_[m]->setChecked(m == method);
}

QString TSanteiPalPanel::MethodCaption(int method) const {
    return method >= 1 && method <= 4 ? boxes_[method]->text() : QString();
}

bool TSanteiPalPanel::MethodEnabled(int method) const {
    return method >= 1 && method <= 4 && boxes_[method]->isEnabled();
}

void TSanteiPalPanel::OptionCaptionsSet(const OptionCaptions& c, bool individual,
                                        const QString& code) {
    for (int i = 0; i < 3; ++i) choices_[kProtein]->button(i)->setText(Q(c.protein[i]));
    for (int i = 0; i < 2; ++i) {
        choices_[kFat]->button(i)->setText(Q(c.fat[i]));
        choices_[kCarbohydrate]->button(i)->setText(Q(c.carbohydrate[i]));
    }
    // A group has no single reference row: the fields go with their captions.
    for (QWidget* w : std::initializer_list<QWidget*>{codeLabel_, CodeText, bodyLabel_, HTaiiText})
        w->setVisible(individual);
    if (!individual) return;
    CodeText->setText(code);
    HTaiiText->setText(Q(c.heightWeight));
}

int TSanteiPalPanel::OptionIndex(Option option) const { return choices_[option]->checkedId(); }

void TSanteiPalPanel::OptionIndexSet(Option option, int index) {
    // No stored choice (a fresh settings file) starts on the first item: a
    // group without a choice would calculate its nutrient as 0.
    QAbstractButton* item = choices_[option]->button(index);
    if (!item) item = choices_[option]->button(0);
    item->setChecked(true);
}

QString TSanteiPalPanel::OptionCaption(Option option) const {
    QAbstractButton* item = choices_[option]->checkedButton();
    return item ? item->text() : QString();
}

void TSanteiPalPanel::ExplanationShow(int page) { PageControl4->setCurrentIndex(page); }

void TSanteiPalPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The ratio captions stay beside the fat and carbohydrate groups, on
    // their title lines (the layout has placed the groups already).
    for (auto [label, group] : {std::pair{fatLabel_, groups_[kFat]},
                                std::pair{crbLabel_, groups_[kCarbohydrate]}}) {
        const int titleWidth = group->fontMetrics().horizontalAdvance(group->title());
        label->move(group->x() + titleWidth + 32, group->y());
        label->raise();
    }
}

}  // namespace santei::ui
