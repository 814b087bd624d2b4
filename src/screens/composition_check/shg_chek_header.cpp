#include "screens/composition_check/shg_chek_header.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/format.h"
#include "common/numbers.h"
#include "register/qt_text.h"
#include "ui/santei_combo.h"

namespace santei::ui {

namespace {

QLineEdit* ReadOnlyField(const char* name, int width, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFixedWidth(width);
    field->setAlignment(Qt::AlignRight);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

QString Number(double value) { return Q(NumFormat(5, 1, value)); }

}  // namespace

ShgChekHeader::ShgChekHeader(QWidget* parent) : QWidget(parent) {
    setObjectName("ShgChekHeader");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    NameLb = new QLabel(this);
    NameLb->setObjectName("NameLb");
    QFont big = NameLb->font();
    big.setPointSizeF(big.pointSizeF() + 3);
    big.setBold(true);
    NameLb->setFont(big);
    left->addWidget(NameLb);
    personBox_ = PersonFields();
    left->addWidget(personBox_);
    left->addStretch();
    layout->addLayout(left);
    layout->addStretch();
    layout->addWidget(FilePanel());
}

QWidget* ShgChekHeader::PersonFields() {
    auto* box = new QWidget(this);
    box->setObjectName("PersonFields");
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    LeSex = ReadOnlyField("LeSex", 52, box);
    LeSex->setAlignment(Qt::AlignCenter);
    LeTosi = ReadOnlyField("LeTosi", 36, box);
    Lekyoudo = ReadOnlyField("Lekyoudo", 64, box);
    Lekyoudo->setAlignment(Qt::AlignCenter);
    E_Sinchou = ReadOnlyField("E_Sinchou", 50, box);
    E_GTaijyu = ReadOnlyField("E_GTaijyu", 50, box);
    E_MTaijyu = ReadOnlyField("E_MTaijyu", 50, box);
    E_MBMI = ReadOnlyField("E_MBMI", 50, box);
    row->addWidget(LeSex);
    row->addWidget(LeTosi);
    row->addWidget(new QLabel(QStringLiteral("才"), box));
    const std::array<std::pair<const char*, QLineEdit*>, 5> labelled{{
        {"強度", Lekyoudo}, {"身長", E_Sinchou}, {"体重", E_GTaijyu}, {"M体重", E_MTaijyu}, {"BMI", E_MBMI}}};
    for (const auto& [caption, field] : labelled) {
        row->addSpacing(6);
        row->addWidget(new QLabel(QString::fromUtf8(caption), box));
        row->addWidget(field);
    }
    row->addStretch();
    return box;
}

QWidget* ShgChekHeader::FilePanel() {
    KojinOrGrpPn1 = new QGroupBox(QStringLiteral("食品構成表ファイル"), this);
    KojinOrGrpPn1->setObjectName("KojinOrGrpPn1");
    auto* grid = new QGridLayout(KojinOrGrpPn1);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    San_Code = ReadOnlyField("San_Code", 56, KojinOrGrpPn1);
    San_Code->setAlignment(Qt::AlignCenter);
    San_Enrg = ReadOnlyField("San_Enrg", 80, KojinOrGrpPn1);
    CBox2 = new QComboBox(KojinOrGrpPn1);
    CBox2->setObjectName("CBox2");
    CBox4 = new QComboBox(KojinOrGrpPn1);
    CBox4->setObjectName("CBox4");
    for (QComboBox* combo : {CBox2, CBox4}) {
        combo->setMinimumWidth(190);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    SpeedButton1 = new QPushButton(QStringLiteral("食品構成表の確認"), KojinOrGrpPn1);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton2 = new QPushButton(QStringLiteral("荷重平均成分表の確認"), KojinOrGrpPn1);
    SpeedButton2->setObjectName("SpeedButton2");
    SgReWriteBtn = new QPushButton(QStringLiteral("構成表の書き換え"), KojinOrGrpPn1);
    SgReWriteBtn->setObjectName("SgReWriteBtn");
    SgReWriteBtn->setToolTip(QStringLiteral("現在の食品群目標で,\n食品構成表の行を書き換えます。"));
    for (QPushButton* b : {SpeedButton1, SpeedButton2, SgReWriteBtn}) b->setAutoDefault(false);

    grid->addWidget(new QLabel(QStringLiteral("性強年"), KojinOrGrpPn1), 0, 0);
    grid->addWidget(San_Code, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("ｴﾈﾙｷﾞ-<参照>"), KojinOrGrpPn1), 0, 2);
    grid->addWidget(San_Enrg, 0, 3);
    grid->addWidget(SgReWriteBtn, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("食品構成表"), KojinOrGrpPn1), 1, 0);
    grid->addWidget(CBox2, 1, 1, 1, 3);
    grid->addWidget(SpeedButton1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("荷重平均:成分表"), KojinOrGrpPn1), 2, 0);
    grid->addWidget(CBox4, 2, 1, 1, 3);
    grid->addWidget(SpeedButton2, 2, 4);
    ProBox = new QLabel(QStringLiteral("プロ仕様はＯＦＦです"), KojinOrGrpPn1);
    ProBox->setObjectName("ProBox");
    ProBox->setStyleSheet("color: #b00020; font-weight: bold;");
    grid->addWidget(ProBox, 3, 0, 1, 5);

    // Only the user's picks count (activated), never the program's filling.
    connect(CBox2, &QComboBox::activated, this, [this] { emit FilePicked(kSlotComposition, CBox2->currentText()); });
    connect(CBox4, &QComboBox::activated, this,
            [this] { emit FilePicked(kSlotWeightedAverage, CBox4->currentText()); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { emit FileEditClicked(kSlotComposition); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { emit FileEditClicked(kSlotWeightedAverage); });
    connect(SgReWriteBtn, &QPushButton::clicked, this, &ShgChekHeader::RewriteClicked);
    return KojinOrGrpPn1;
}

void ShgChekHeader::PersonShow(const std::string& name, const PersonHeader& p, bool group) {
    NameLb->setText(Q(name));
    personBox_->setVisible(!group);
    KojinOrGrpPn1->setVisible(!group);
    SgReWriteBtn->setVisible(!group);
    if (group) return;
    LeSex->setText(Q(p.SexText.str()));
    LeTosi->setText(Q(Format("%3d", static_cast<int>(p.Tosi))));
    Lekyoudo->setText(Q(p.KyoudoText.str()));
    E_Sinchou->setText(Number(p.Sinchou));
    E_GTaijyu->setText(Number(p.Taijyu));
    E_MTaijyu->setText(Number(p.MTaijyu));
    E_MBMI->setText(Number(p.BMI));
}

void ShgChekHeader::RowShow(const std::string& code, int energy) {
    San_Code->setText(Q(code));
    San_Enrg->setText(Q(Format("%4dkcal", energy)));
}

QComboBox* ShgChekHeader::Combo(int slot) const { return slot == kSlotComposition ? CBox2 : CBox4; }

void ShgChekHeader::ComboShow(int slot, const SanteiComboContent& content) {
    SanteiComboShow(*Combo(slot), content);
}

void ShgChekHeader::ProSpecSet(bool on) {
    for (QWidget* w : KojinOrGrpPn1->findChildren<QWidget*>())
        if (w != ProBox) w->setEnabled(on);
    ProBox->setVisible(!on);
}

QString ShgChekHeader::Code() const { return San_Code->text(); }
QString ShgChekHeader::Energy() const { return San_Enrg->text(); }

}  // namespace santei::ui
