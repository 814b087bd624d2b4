#include "ui/dialog_forms.h"
#include "ui/server_settings_form.h"

#include "common/fields.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/help.h"
#include "ui/pointer.h"
#include "ui/window_placement.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace santei::ui {

namespace {

// The one palette of the dialogs.
const char* const kMessageStyle =
    "background: qradialgradient(cx:0.5, cy:0.45, radius:0.9, fx:0.5, fy:0.45,"
    " stop:0 #3f6fd8, stop:1 #0e2c7e); color: #ffe94d; font-weight: bold;"
    " border: 1px solid #0a1f5c; border-radius: 8px; padding: 6px;";
const char* const kButtonStyle =
    "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff,"
    " stop:1 #d7e1f5); color: #0e2c7e; font-weight: bold; border: 1px solid #6d86c4;"
    " border-radius: 6px; }"
    "QPushButton:hover { background: #fff6c2; border-color: #e0a800; }"
    "QPushButton:pressed { background: #ffe48a; }"
    "QPushButton:focus { border: 2px solid #ff8040; }";
const QColor kFormBackground(0xee, 0xf3, 0xfb);
const QColor kFormEdge(0x0e, 0x2c, 0x7e);
constexpr int kTitleHeight = 30;
constexpr QSize kButtonSize(96, 34);

QFont DialogFont(int pointSize, bool bold = false) {
    FontSubstitutionsInstall();
    QFont font(kPGothic);
    font.setPointSize(pointSize > 0 ? pointSize : 11);
    font.setBold(bold);
    return font;
}

QPushButton* MakeButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setFont(DialogFont(11, true));
    button->setStyleSheet(kButtonStyle);
    button->setFixedSize(kButtonSize);
    button->setAutoDefault(false);
    return button;
}

QString Lines(const QString& commaText) { return QString(commaText).replace(',', '\n'); }

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame(QPoint(), window->size());
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

// Places the buttons of a bottom strip by slots: two slots put NO at one
// third and OK at two thirds of the width, one slot OK in the middle.
void PlaceBySlots(QWidget* strip, QPushButton* ok, QPushButton* no, int slotCount, int okShift) {
    const int w = strip->width();
    const int y = (strip->height() - kButtonSize.height()) / 2;
    if (slotCount == 2) {
        no->move(w / 3 - kButtonSize.width() / 2, y);
        ok->move(2 * w / 3 - kButtonSize.width() / 2 + okShift, y);
    } else {
        ok->move(w / 2 - kButtonSize.width() / 2, y);
    }
}

}  // namespace

int FontLineHeight(double pointSize, int pixelSize, double dpi) {
    // A font given in pixels has the whole point size the platform derives
    // from it (18 pixels at 96 dpi are 14 points), and the line height is
    // taken from that point size.
    if (pixelSize > 0) pointSize = static_cast<double>(std::lround(pixelSize * 72.0 / dpi));
    return static_cast<int>(std::lround(pointSize * dpi / 72.0));
}

int MsgCheckWindowHeight(int lineCount, int lineHeight) {
    return lineCount * (lineHeight + 4) + 100;
}

// ---------------------------------------------------------------- TitleStrip

TitleStrip::TitleStrip(const QString& text, QWidget* parent) : QWidget(parent) {
    setFixedHeight(kTitleHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 8, 0);
    label_ = new QLabel(text, this);
    label_->setObjectName("TaitolTx");
    label_->setAlignment(Qt::AlignCenter);
    label_->setFont(DialogFont(11, true));
    label_->setStyleSheet("color: white; background: transparent;");
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    sizeButton_ = new QToolButton(this);
    sizeButton_->setObjectName("SizEbleBtn");
    sizeButton_->setText("□");
    sizeButton_->setToolTip("枠の切り替え");
    sizeButton_->setFixedSize(20, 20);
    sizeButton_->setStyleSheet("QToolButton { color: white; border: 1px solid #9fb4ea;"
                               " border-radius: 3px; background: transparent; }"
                               "QToolButton:hover { background: #3f6fd8; }");
    sizeButton_->setFocusPolicy(Qt::NoFocus);
    sizeButton_->hide();
    layout->addWidget(label_, 1);
    layout->addWidget(sizeButton_);
    connect(sizeButton_, &QToolButton::clicked, this, &TitleStrip::borderToggleRequested);
}

void TitleStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        dragOffset_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    }
}

void TitleStrip::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - dragOffset_);
}

void TitleStrip::mouseDoubleClickEvent(QMouseEvent*) {
    dragging_ = false;
    emit borderToggleRequested();
}

void TitleStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0x2b, 0x4c, 0xb0));
    gradient.setColorAt(1, QColor(0x0e, 0x2c, 0x7e));
    painter.fillRect(rect(), gradient);
}

// ------------------------------------------------------------- ProgramDialog

ProgramDialog::ProgramDialog(const QString& formName, QSize clientSize, QSize cornerEllipse,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), formName_(formName),
      corner_(cornerEllipse) {
    FontSubstitutionsInstall();
    setObjectName(formName);
    setModal(true);
    resize(clientSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    title_ = new TitleStrip(kDefaultTitle, this);
    body_ = new QWidget(this);
    layout->addWidget(title_);
    layout->addWidget(body_, 1);
    connect(title_, &TitleStrip::borderToggleRequested, this, &ProgramDialog::toggleBorder);
}

void ProgramDialog::setTitle(const QString& title) {
    if (title.isEmpty())
        title_->label()->setText(QString());
    else
        title_->label()->setText(title);
    // An empty title hides the strip's text; the strip stays as the handle
    // that drags the borderless window.
    title_->setVisible(!title.isEmpty() || !title_->sizeButton()->isHidden());
}

void ProgramDialog::setBordered(bool bordered) {
    // The window stays frameless (changing the flags of a shown modal dialog
    // would end its modal loop): the "border" is a square frame with a size
    // grip, the borderless form the rounded outline.
    bordered_ = bordered;
    setSizeGripEnabled(bordered);
    applyOutline();
    update();
}

void ProgramDialog::applyOutline() {
    if (bordered_ || corner_.isEmpty()) {
        clearMask();
        return;
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), corner_.width() / 2.0, corner_.height() / 2.0);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void ProgramDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    applyOutline();
}

void ProgramDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QTimer::singleShot(0, this, [this] {
        onShown();
        if (pointerTarget_) MouseToControl(pointerTarget_, 3, 1);
    });
}

void ProgramDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), kFormBackground);
    painter.setPen(QPen(kFormEdge, 3));
    if (bordered_)
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    else
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), corner_.width() / 2.0,
                                corner_.height() / 2.0);
}

// --------------------------------------------------------------- TPMesCheckF

TPMesCheckF::TPMesCheckF(const DialogRequest& request, QWidget* parent)
    : ProgramDialog("PMesCheckF", QSize(405, 177), QSize(30, 30), parent) {
    setTitle(request.title);
    lines_ = CommaItems(request.text);
    auto* layout = new QVBoxLayout(body_);
    layout->setContentsMargins(14, 10, 14, 8);
    layout->setSpacing(8);
    CkPanel = new QWidget(body_);
    CkPanel->setObjectName("CkPanel");
    CkPanel->setStyleSheet(QString("#CkPanel { %1 }").arg(kMessageStyle));
    QFont panelFont = DialogFont(11, true);
    panelFont.setPixelSize(18);
    CkPanel->setFont(panelFont);
    auto* lineLayout = new QVBoxLayout(CkPanel);
    lineLayout->setSpacing(4);
    lineLayout->setContentsMargins(10, 8, 10, 8);
    for (const QString& line : lines_) {
        auto* label = new QLabel(line, CkPanel);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(panelFont);
        label->setStyleSheet("color: #ffe94d; background: transparent; border: none;");
        lineLayout->addWidget(label);
    }
    auto* bottom = new QWidget(body_);
    bottom->setFixedHeight(kButtonSize.height() + 6);
    OkBtn = MakeButton(request.okCaption, bottom);
    OkBtn->setObjectName("OkBtn");
    NOBtn = MakeButton(request.noCaption, bottom);
    NOBtn->setObjectName("NOBtn");
    layout->addWidget(CkPanel, 1);
    layout->addWidget(bottom);
    // Fixed places, OK left of NO; alone, OK moves 60 pixels right.
    OkBtn->move(97, 3);
    NOBtn->move(217, 3);
    NOBtn->setVisible(request.showNo);
    if (!request.showNo) OkBtn->move(OkBtn->x() + 60, 3);
    const int lineHeight = FontLineHeight(panelFont.pointSizeF(), panelFont.pixelSize(),
                                          logicalDpiY());
    resize(405, MsgCheckWindowHeight(static_cast<int>(lines_.size()), lineHeight));
    QPushButton* target = (!request.showNo || request.cursorOnOk) ? OkBtn : NOBtn;
    target->setDefault(true);
    setPointerTarget(target);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(NOBtn, &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

// ---------------------------------------------------------------- TYesOrNo3F

TYesOrNo3F::TYesOrNo3F(const DialogRequest& request, QWidget* parent)
    : ProgramDialog("YesOrNo3F", QSize(330, 249), QSize(40, 20), parent) {
    title_->sizeButton()->show();
    setTitle(request.title);
    auto* layout = new QVBoxLayout(body_);
    layout->setContentsMargins(12, 10, 12, 6);
    layout->setSpacing(6);
    CkPanel = new QLabel(Lines(request.text), body_);
    CkPanel->setObjectName("CkPanel");
    CkPanel->setAlignment(Qt::AlignCenter);
    CkPanel->setFont(DialogFont(request.fontSize > 0 ? request.fontSize : 11, true));
    CkPanel->setStyleSheet(kMessageStyle);
    longest_ = LongestField(request.text.toStdString());
    YesGrdPnL = new QWidget(body_);
    YesGrdPnL->setObjectName("YesGrdPnL");
    YesGrdPnL->setFixedHeight(kButtonSize.height() + 12);
    YesGrdPnL->setFocusPolicy(Qt::StrongFocus);
    YesGrdPnL->installEventFilter(this);
    NOBtn = MakeButton(request.noCaption, YesGrdPnL);
    NOBtn->setObjectName("NOBtn");
    OkBtn = MakeButton(request.okCaption, YesGrdPnL);
    OkBtn->setObjectName("OkBtn");
    // The keyboard stays on the bottom panel, so Enter always means OK.
    NOBtn->setFocusPolicy(Qt::NoFocus);
    OkBtn->setFocusPolicy(Qt::NoFocus);
    NOBtn->setVisible(request.showNo);
    slots_ = request.showNo ? 2 : 1;
    layout->addWidget(CkPanel, 1);
    layout->addWidget(YesGrdPnL);
    setPointerTarget((!request.showNo || request.cursorOnOk) ? OkBtn : NOBtn);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(NOBtn, &QPushButton::clicked, this, &QDialog::reject);
    if (!WindowPlacementRestore(this, formName())) CentreOnScreen(this);
    placeButtons();
}

bool TYesOrNo3F::fitsBorderless() const {
    return QFontMetrics(CkPanel->font()).horizontalAdvance(QString(longest_, 'A')) < width();
}

void TYesOrNo3F::placeButtons() {
    PlaceBySlots(YesGrdPnL, OkBtn, NOBtn, slots_, 0);
}

void TYesOrNo3F::resizeEvent(QResizeEvent* event) {
    ProgramDialog::resizeEvent(event);
    layout()->activate();
    placeButtons();
}

void TYesOrNo3F::onShown() {
    setBordered(!fitsBorderless());
    YesGrdPnL->setFocus();
}

bool TYesOrNo3F::eventFilter(QObject* watched, QEvent* event) {
    if (watched == YesGrdPnL && OkBtn && event->type() == QEvent::Resize) placeButtons();
    if (watched == YesGrdPnL && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return ProgramDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------------ TYesInpF

TYesInpF::TYesInpF(const DialogRequest& request, QWidget* parent)
    : ProgramDialog("YesInpF", QSize(362, 301), QSize(200, 80), parent),
      dropDown_(request.dropDown), showNo_(request.showNo) {
    title_->sizeButton()->show();
    // Keep the strip's text and button inside the wide rounded corners.
    title_->layout()->setContentsMargins(56, 0, 56, 0);
    setTitle(request.title);
    auto* layout = new QVBoxLayout(body_);
    layout->setContentsMargins(28, 8, 28, 14);
    layout->setSpacing(8);
    JvPanel1 = new QLabel(Lines(request.text), body_);
    JvPanel1->setObjectName("JvPanel1");
    JvPanel1->setAlignment(Qt::AlignCenter);
    QFont messageFont = DialogFont(11, true);
    messageFont.setPixelSize(20);
    JvPanel1->setFont(messageFont);
    JvPanel1->setStyleSheet(kMessageStyle);

    auto* entry = new QWidget(body_);
    auto* entryLayout = new QHBoxLayout(entry);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    InpCbx = new QComboBox(entry);
    InpCbx->setObjectName("InpCbx");
    InpCbx->setEditable(true);
    InpCbx->setInsertPolicy(QComboBox::NoInsert);
    InpCbx->setFont(DialogFont(12));
    InpCbx->setMinimumHeight(30);
    InpCbx->addItems(request.items);
    InpCbx->setEditText(request.value);
    InpCbx->lineEdit()->installEventFilter(this);
    InpCbx->view()->installEventFilter(this);
    ClearBtn = new QToolButton(entry);
    ClearBtn->setObjectName("ClearBtn");
    ClearBtn->setText("×");
    ClearBtn->setToolTip("クリア－");
    ClearBtn->setFixedSize(30, 30);
    ClearBtn->setFocusPolicy(Qt::NoFocus);
    entryLayout->addWidget(InpCbx, 1);
    entryLayout->addWidget(ClearBtn);

    auto* bottom = new QWidget(body_);
    bottom->setObjectName("YesGrdPnL");
    bottom->setFixedHeight(kButtonSize.height() + 8);
    bottom->installEventFilter(this);
    NOBtn = MakeButton(request.noCaption.isEmpty() ? "NO" : request.noCaption, bottom);
    NOBtn->setObjectName("NOBtn");
    OkBtn = MakeButton(request.okCaption.isEmpty() ? "YES" : request.okCaption, bottom);
    OkBtn->setObjectName("OkBtn");
    NOBtn->setVisible(request.showNo);
    layout->addWidget(JvPanel1, 1);
    layout->addWidget(entry);
    layout->addWidget(bottom);
    setPointerTarget((!request.showNo || request.cursorOnOk) ? OkBtn : NOBtn);

    connect(ClearBtn, &QToolButton::clicked, InpCbx, [this] { InpCbx->setEditText(QString()); });
    connect(InpCbx, qOverload<int>(&QComboBox::activated), this, [this](int) {
        MouseToControl(OkBtn, 3, 1);
    });
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(NOBtn, &QPushButton::clicked, this, &QDialog::reject);
    if (!WindowPlacementRestore(this, formName())) CentreOnScreen(this);
}

QStringList TYesInpF::history() const {
    QStringList items;
    for (int i = 0; i < InpCbx->count(); ++i) items.append(InpCbx->itemText(i));
    return items;
}

QString TYesInpF::text() const { return InpCbx->currentText(); }

void TYesInpF::enterPressed() {
    const QString typed = InpCbx->currentText();
    const QStringList updated = InputHistoryPush(history(), typed);
    InpCbx->blockSignals(true);
    InpCbx->clear();
    InpCbx->addItems(updated);
    InpCbx->setEditText(typed);
    InpCbx->blockSignals(false);
}

void TYesInpF::removeEntry(int index) {
    if (index < 0 || index >= InpCbx->count()) return;
    const QString typed = InpCbx->currentText();
    InpCbx->removeItem(index);
    InpCbx->setEditText(typed);
}

void TYesInpF::placeButtons() {
    QWidget* strip = OkBtn->parentWidget();
    PlaceBySlots(strip, OkBtn, NOBtn, 2, showNo_ ? 0 : -80);
}

void TYesInpF::resizeEvent(QResizeEvent* event) {
    ProgramDialog::resizeEvent(event);
    layout()->activate();
    placeButtons();
}

void TYesInpF::onShown() {
    placeButtons();
    InpCbx->setFocus();
    if (dropDown_) {
        InpCbx->showPopup();
        QCursor::setPos(InpCbx->mapToGlobal(MouseTargetPoint(InpCbx->size(), 1)));
    }
}

bool TYesInpF::eventFilter(QObject* watched, QEvent* event) {
    if (OkBtn && watched == OkBtn->parentWidget() && event->type() == QEvent::Resize)
        placeButtons();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (InpCbx && watched == InpCbx->lineEdit() &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            enterPressed();
            return true;
        }
        if (InpCbx && watched == InpCbx->view() && key->key() == Qt::Key_Delete &&
            (key->modifiers() & Qt::ShiftModifier)) {
            removeEntry(InpCbx->view()->currentIndex().row());
            return true;
        }
    }
    return ProgramDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------------ TYesSelF

TYesSelF::TYesSelF(const DialogRequest& request, QWidget* parent)
    : ProgramDialog("YesSelF", QSize(353, 301), QSize(30, 30), parent) {
    setTitle(request.title.isEmpty() ? QString(kDefaultTitle) : request.title);
    HelpBtn = new QToolButton(title_);
    HelpBtn->setObjectName("HelpBtn");
    HelpBtn->setText("？");
    HelpBtn->setToolTip("ヘルプ");
    RetBtn = new QToolButton(title_);
    RetBtn->setObjectName("RetBtn");
    RetBtn->setText("戻る");
    RetBtn->setToolTip("戻る");
    for (QToolButton* button : {HelpBtn, RetBtn}) {
        button->setFont(DialogFont(10, true));
        button->setStyleSheet("QToolButton { color: white; border: 1px solid #9fb4ea;"
                              " border-radius: 4px; padding: 1px 6px; background: transparent; }"
                              "QToolButton:hover { background: #3f6fd8; color: #ffe94d; }");
    }
    auto* strip = static_cast<QHBoxLayout*>(title_->layout());
    strip->insertWidget(0, HelpBtn);
    strip->addWidget(RetBtn);
    HelpBtn->setVisible(request.helpTopic > 0);

    auto* layout = new QVBoxLayout(body_);
    layout->setContentsMargins(10, 8, 10, 12);
    SeLMenue = new QListWidget(body_);
    SeLMenue->setObjectName("SeLMenue");
    SeLMenue->setFont(DialogFont(request.fontSize > 0 ? request.fontSize : 12, true));
    SeLMenue->setMouseTracking(true);
    SeLMenue->setStyleSheet(
        "QListWidget { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2b4cb0,"
        " stop:1 #0e2c7e); color: white; border: 1px solid #0a1f5c; border-radius: 8px;"
        " outline: 0; }"
        "QListWidget::item { border-bottom: 1px solid #4b6cc8; padding-left: 8px; }"
        "QListWidget::item:hover { color: #ffe94d; background: #3f6fd8; }"
        "QListWidget::item:selected { color: #ffe94d; background: #3f6fd8; }");
    for (const QString& text : request.items) {
        auto* item = new QListWidgetItem(text, SeLMenue);
        item->setSizeHint(QSize(0, 61));
    }
    layout->addWidget(SeLMenue);
    const int wanted = kTitleHeight + 20 + 61 * static_cast<int>(request.items.size()) + 4;
    int limit = 700;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        limit = screen->availableGeometry().height() - 40;
    resize(353, std::clamp(wanted, 301, std::max(301, limit)));

    const int topic = request.helpTopic;
    connect(HelpBtn, &QToolButton::clicked, this,
            [this, topic] { HelpShow(this, QString::number(topic)); });
    connect(RetBtn, &QToolButton::clicked, this, &QDialog::reject);
    connect(SeLMenue, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        chosen_ = SeLMenue->row(item);
        accept();
    });
    setPointerTarget(RetBtn);
    if (!WindowPlacementRestore(this, formName())) CentreOnScreen(this);
}

// --------------------------------------------------------- the seam's forms

namespace {

QWidget* Owner() { return QApplication::activeWindow(); }

QString AppCaption() {
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QString("食事摂取量算定") : name;
}

template <class Form>
int RunForm(Form& form) {
    const int result = form.exec();
    WindowPlacementSave(&form, form.formName());
    return result;
}

}  // namespace

DialogAnswer RunRealDialog(const DialogRequest& request) {
    QPoint saved;
    MousePosSave(saved);
    DialogAnswer answer;
    switch (request.kind) {
    case DialogKind::Info:
    case DialogKind::AskYes:
    case DialogKind::Fatal: {
        QMessageBox box(request.kind == DialogKind::Fatal ? QMessageBox::Critical
                                                          : QMessageBox::Information,
                        request.title.isEmpty() ? AppCaption() : request.title,
                        request.kind == DialogKind::Fatal ? request.text : Lines(request.text),
                        QMessageBox::NoButton, Owner());
        QPushButton* yes = box.addButton(request.kind == DialogKind::Fatal ? "OK" : "はい",
                                         QMessageBox::YesRole);
        if (request.kind == DialogKind::AskYes) box.addButton("いいえ", QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.exec();
        answer.ok = box.clickedButton() == yes;
        break;
    }
    case DialogKind::Check: {
        TPMesCheckF form(request, Owner());
        answer.ok = form.exec() == QDialog::Accepted;
        break;
    }
    case DialogKind::YesNo: {
        TYesOrNo3F form(request, Owner());
        answer.ok = RunForm(form) == QDialog::Accepted;
        break;
    }
    case DialogKind::Input: {
        TYesInpF form(request, Owner());
        answer.ok = RunForm(form) == QDialog::Accepted;
        answer.text = form.text();
        answer.items = form.history();
        break;
    }
    case DialogKind::Password: {
        QDialog form(Owner());
        form.setWindowTitle(request.title);
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(new QLabel(Lines(request.text), &form));
        auto* field = new QLineEdit(&form);
        field->setObjectName("PasswordEdit");
        field->setEchoMode(QLineEdit::Password);
        layout->addWidget(field);
        auto* buttons = new QHBoxLayout;
        auto* ok = new QPushButton("OK", &form);
        auto* cancel = new QPushButton("ｷｬﾝｾﾙ", &form);
        ok->setDefault(true);
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);
        QObject::connect(ok, &QPushButton::clicked, &form, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, &form, &QDialog::reject);
        answer.ok = form.exec() == QDialog::Accepted;
        if (answer.ok) answer.text = field->text();
        break;
    }
    case DialogKind::ServerSettings: {
        ServerSettingsForm form(request, Owner());
        answer.ok = form.exec() == QDialog::Accepted;
        answer.items = form.values();
        break;
    }
    case DialogKind::Choice: {
        TYesSelF form(request, Owner());
        answer.ok = RunForm(form) == QDialog::Accepted;
        answer.index = form.chosen();
        break;
    }
    case DialogKind::Folder: {
        QString start = request.value.isEmpty() ? request.rootFolder : request.value;
        answer.text = QFileDialog::getExistingDirectory(Owner(), request.title, start,
                                                        QFileDialog::ShowDirsOnly);
        answer.ok = !answer.text.isEmpty();
        break;
    }
    case DialogKind::OpenFile:
    case DialogKind::SaveFile: {
        answer.text = request.kind == DialogKind::OpenFile
            ? QFileDialog::getOpenFileName(Owner(), request.title, request.value, request.filter)
            : QFileDialog::getSaveFileName(Owner(), request.title, request.value, request.filter);
        answer.ok = !answer.text.isEmpty();
        break;
    }
    case DialogKind::Print: {
        if (!request.printer) break;
        QPrintDialog dialog(request.printer, Owner());
        if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
        answer.ok = dialog.exec() == QDialog::Accepted;
        if (request.printer->outputFormat() == QPrinter::PdfFormat)
            answer.text = request.printer->outputFileName();
        break;
    }
    }
    // The program's own dialogs move the pointer onto a button; it goes back.
    if (request.kind == DialogKind::Check || request.kind == DialogKind::YesNo ||
        request.kind == DialogKind::Input || request.kind == DialogKind::Choice)
        MousePosRestore(saved);
    return answer;
}

}  // namespace santei::ui
