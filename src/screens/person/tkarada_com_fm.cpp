#include "screens/person/tkarada_com_fm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "engine/karada_texts.h"
#include "register/qt_text.h"
#include "ui/karada_pictures.h"

namespace santei::ui {

namespace {

// Point sizes of the panels' text on a normal screen.
constexpr int kFontSizes[] = {10, 8, 9, 8};

QLabel* Line(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

}  // namespace

TTKaradaComFm::TTKaradaComFm(EngineState& state, QWidget* parent)
    : QFrame(parent), state_(state) {
    setObjectName("TTKaradaComFm");
    setFrameShape(QFrame::StyledPanel);
    setStyleSheet("#TTKaradaComFm { background: #fffdf4; }"
                  "QFrame#Pc0, QFrame#Pc1, QFrame#Pc2, QFrame#Pc3 {"
                  " border-bottom: 1px solid #e3d9bd; background: transparent; }");
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        Panel& p = panels_[i];
        const QString name = QString("Pc%1").arg(i);
        p.frame = new QFrame(this);
        p.frame->setObjectName(name);
        auto* row = new QHBoxLayout(p.frame);
        row->setContentsMargins(4, 2, 4, 2);
        p.picture = new QLabel(p.frame);
        p.picture->setObjectName(name + "Img");
        p.picture->setAlignment(Qt::AlignCenter);
        row->addWidget(p.picture, 0);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(1);
        if (i == 2) {
            Pc2Lbl_ = Line(p.frame, "Pc2Lbl");
            Pc2Lbl_->setStyleSheet("QLabel { color: #2a4d8f; font-weight: bold; }");
            lines->addWidget(Pc2Lbl_);
        }
        p.line1 = Line(p.frame, name + "L1");
        p.line2 = Line(p.frame, name + "L2");
        p.line2->setStyleSheet("QLabel { color: #5a4a2a; }");
        lines->addWidget(p.line1);
        lines->addWidget(p.line2);
        lines->addStretch(1);
        row->addLayout(lines, 1);
        root->addWidget(p.frame);
    }
    QFont bold = panels_[0].line1->font();
    bold.setBold(true);
    panels_[0].line1->setFont(bold);
    KaradaCom_Init();
}

void TTKaradaComFm::KaradaCom_Init() { KaradaCom_Clear(); }

void TTKaradaComFm::KaradaCom_Clear() {
    const int smaller = state_.SmallScreen ? 1 : 0;
    for (int i = 0; i < 4; ++i) {
        Panel& p = panels_[i];
        // each label on its own: a style sheet would stop a panel's font
        // from reaching it
        for (QLabel* label : p.frame->findChildren<QLabel*>()) {
            QFont font = label->font();
            font.setPointSize(kFontSizes[i] - smaller);
            label->setFont(font);
        }
        p.line1->clear();
        p.line2->clear();
        p.pictureIndex = -1;
        p.picture->clear();
    }
    Pc2Lbl_->clear();
}

void TTKaradaComFm::KaradaCom_set(const QString& name, const QString& activityText) {
    if (name.isEmpty()) return;
    const KaradaComTexts texts = KaradaComTextsFor(state_.KaradaEval, Std(name), Std(activityText));
    for (int i = 0; i < 4; ++i) {
        Panel& p = panels_[i];
        p.line1->setText(Q(texts.panels[i].line1));
        p.line2->setText(Q(texts.panels[i].line2));
        p.pictureIndex = texts.panels[i].picture;
        PictureShow(p);
    }
    Pc2Lbl_->setText(Q(texts.activityLabel));
}

void TTKaradaComFm::PictureShow(Panel& p) {
    const int side = qMax(24, p.frame->height() - 8);
    p.picture->setFixedWidth(qMax(side, 40));
    if (p.pictureIndex < 0) {
        p.picture->clear();
        return;
    }
    p.picture->setPixmap(KaradaPicture(p.pictureIndex, side, devicePixelRatioF()));
}

void TTKaradaComFm::FrameResize() {
    const int quarter = qMax(1, (contentsRect().height() - 4) / 4);
    for (Panel& p : panels_) {
        p.frame->setFixedHeight(quarter);
        PictureShow(p);
    }
}

void TTKaradaComFm::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    FrameResize();
}

}  // namespace santei::ui
