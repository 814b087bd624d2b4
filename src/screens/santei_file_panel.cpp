#include "screens/santei_file_panel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "register/qt_text.h"

namespace santei::ui {

namespace {

constexpr const char* kPageCaptions[] = {"算定ﾌｧｲﾙ", "約束食事箋用", "算定法の確認"};

QString Lines(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& line : lines) out << Q(line);
    return out.join('\n');
}

// The program's texts break lines with CR LF; the memo shows LF.
QString MemoText(const std::string& text) { return Q(text).replace("\r\n", "\n"); }

}  // namespace

TSanteiFilePanel::TSanteiFilePanel(QWidget* parent) : QFrame(parent) {
    setObjectName("HjPanel_SanteiFile");
    setProperty("tag", 0);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* root = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    title_ = new QLabel(this);
    title_->setObjectName("SanteiFileTitle");
    head->addWidget(title_, 1);
    SReBtn = new QPushButton("戻る", this);
    SReBtn->setObjectName("SReBtn");
    head->addWidget(SReBtn);
    root->addLayout(head);
    connect(SReBtn, &QPushButton::clicked, this, &TSanteiFilePanel::BackClicked);

    pages_ = new QTabWidget(this);
    pages_->setObjectName("SanteiFilePages");
    pages_->tabBar()->hide();
    auto* files = new QWidget(pages_);
    auto* prescription = new QWidget(pages_);
    auto* prescriptionBox = new QVBoxLayout(prescription);
    sasikomi_SanshouBtn = new QPushButton("食事箋参照", prescription);
    sasikomi_SanshouBtn->setObjectName("sasikomi_SanshouBtn");
    prescriptionBox->addWidget(sasikomi_SanshouBtn);
    prescriptionBox->addStretch();

    auto* memos = new QWidget(pages_);
    auto* memoBox = new QVBoxLayout(memos);
    MemCallBtn0 = new QPushButton("算定法", memos);
    MemCallBtn0->setObjectName("MemCallBtn0");
    CMemo0 = new QPlainTextEdit(memos);
    CMemo0->setObjectName("CMemo0");
    MenCallBtn1 = new QPushButton("算定ﾒﾓ", memos);
    MenCallBtn1->setObjectName("MenCallBtn1");
    CMemo1 = new QPlainTextEdit(memos);
    CMemo1->setObjectName("CMemo1");
    for (QPlainTextEdit* memo : {CMemo0, CMemo1}) memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoBox->addWidget(MemCallBtn0);
    memoBox->addWidget(CMemo0);
    memoBox->addWidget(MenCallBtn1);
    memoBox->addWidget(CMemo1, 1);
    pages_->addTab(files, kPageCaptions[0]);
    pages_->addTab(prescription, kPageCaptions[1]);
    pages_->addTab(memos, kPageCaptions[2]);
    root->addWidget(pages_, 1);
}

void TSanteiFilePanel::PageShow(int tag) {
    if (tag < 0 || tag > 2) return;
    for (int i = 0; i < pages_->count(); ++i) pages_->setTabVisible(i, i == tag);
    pages_->setCurrentIndex(tag);
    title_->setText(kPageCaptions[tag]);
}

int TSanteiFilePanel::Page() const { return pages_->currentIndex(); }

QPushButton* TSanteiFilePanel::PageButton(int tag) const {
    switch (tag) {
    case 1: return sasikomi_SanshouBtn;
    case 2: return MenCallBtn1;
    default: return SReBtn;
    }
}

void TSanteiFilePanel::MemosClear() {
    CMemo0->clear();
    CMemo1->clear();
}

void TSanteiFilePanel::MethodMemoSet(const std::vector<std::string>& lines, unsigned color) {
    CMemo0->setPlainText(Lines(lines));
    const QColor background(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    CMemo0->setStyleSheet(QString("QPlainTextEdit { background: %1; }").arg(background.name()));
}

void TSanteiFilePanel::MethodMemoAppend(const std::string& text) {
    CMemo0->appendPlainText(MemoText(text));
    CMemo0->verticalScrollBar()->setValue(CMemo0->verticalScrollBar()->maximum());
}

void TSanteiFilePanel::CalcMemoSet(const std::vector<std::string>& lines) {
    CMemo1->setPlainText(Lines(lines).replace("\r\n", "\n"));
}

QString TSanteiFilePanel::MethodMemoText() const { return CMemo0->toPlainText(); }
QString TSanteiFilePanel::CalcMemoText() const { return CMemo1->toPlainText(); }
int TSanteiFilePanel::MethodMemoHeight() const { return CMemo0->height(); }
void TSanteiFilePanel::MethodMemoHeightSet(int height) { CMemo0->setFixedHeight(height); }

}  // namespace santei::ui
