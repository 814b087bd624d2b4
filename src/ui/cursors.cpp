#include "ui/cursors.h"

#include "common/folders.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace santei::ui {

namespace {

ProgramCursorSet& Cursors() {
    static ProgramCursorSet set;
    return set;
}

std::optional<QCursor> LoadCursor(const QString& fileName) {
    const QString path = QString::fromStdString(Folders().SystmFolder) + "/" + fileName;
    if (!QFileInfo(path).isFile()) return std::nullopt;
    // Named, so only the cursor reader is loaded rather than every picture format's.
    QImageReader reader(path, "cur");
    const QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    const QPoint hot = CursorHotSpot(path, image.size());
    return QCursor(QPixmap::fromImage(image), hot.x(), hot.y());
}

// Gives every window of the program the chosen arrow as it is shown.
class ArrowInstaller : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) Apply(widget);
        }
        return false;
    }
    void Apply(QWidget* window) {
        if (!Cursors().arrow || window->testAttribute(Qt::WA_SetCursor)) return;
        window->setCursor(*Cursors().arrow);
        given_.emplace_back(window);
    }
    void TakeBack() {
        for (const QPointer<QWidget>& window : given_)
            if (window) window->unsetCursor();
        given_.clear();
    }

private:
    std::vector<QPointer<QWidget>> given_;
};

ArrowInstaller*& Installer() {
    static ArrowInstaller* installer = nullptr;
    return installer;
}

quint16 Little16(const QByteArray& bytes, int at) {
    return static_cast<quint16>(static_cast<quint8>(bytes[at]) |
                                (static_cast<quint8>(bytes[at + 1]) << 8));
}

}  // namespace

const ProgramCursorSet& ProgramCursors() { return Cursors(); }

QCursor WaitCursor() { return Cursors().wait.value_or(QCursor(Qt::WaitCursor)); }

QCursor DragCursor() { return Cursors().drag.value_or(QCursor(Qt::ClosedHandCursor)); }

namespace {
int waitsLive = 0;
int pausesLive = 0;
int waitsShown = 0;
}  // namespace

WaitCursorScope::WaitCursorScope() {
    ++waitsLive;
    ++waitsShown;
    QApplication::setOverrideCursor(WaitCursor());
}

WaitCursorScope::~WaitCursorScope() {
    --waitsLive;
    QApplication::restoreOverrideCursor();
}

WaitCursorPause::WaitCursorPause() : paused_(waitsLive > 0) {
    if (!paused_) return;
    ++pausesLive;
    QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}

WaitCursorPause::~WaitCursorPause() {
    if (!paused_) return;
    --pausesLive;
    QApplication::restoreOverrideCursor();
}

bool WaitCursorShowing() { return waitsLive > 0 && pausesLive == 0; }

int WaitCursorShownCount() { return waitsShown; }

QPoint CursorHotSpot(const QString& path, const QSize& pictureSize) {
    const QPoint middle(pictureSize.width() / 2, pictureSize.height() / 2);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return middle;
    // Directory: reserved 0, type 2 (cursor), count; the first entry holds
    // the hot spot at bytes 10 and 12.
    const QByteArray head = file.read(14);
    if (head.size() < 14 || Little16(head, 0) != 0 || Little16(head, 2) != 2 ||
        Little16(head, 4) < 1)
        return middle;
    const QPoint hot(Little16(head, 10), Little16(head, 12));
    if (hot.x() >= pictureSize.width() || hot.y() >= pictureSize.height()) return middle;
    return hot;
}

QString CursorFileOfKind(int kind) {
    static const char* const files[] = {"3dRed.cur", "3dGreen.cur", "Std1.cur", "StdB.cur",
                                        "StdR.cur",  "StdP.cur",    "StdG.cur", "NinJin.cur"};
    return (kind >= 1 && kind <= 8) ? QString(files[kind - 1]) : QString();
}

void CursorsInstall(int kind) {
    CursorsRestore();
    Cursors().wait = LoadCursor("hakari.cur");
    Cursors().drag = LoadCursor("nigiru.cur");
    const QString arrow = CursorFileOfKind(kind);
    Cursors().arrow = arrow.isEmpty() ? std::nullopt : LoadCursor(arrow);
    if (!Cursors().arrow || !qApp) return;
    Installer() = new ArrowInstaller;
    qApp->installEventFilter(Installer());
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) Installer()->Apply(window);
}

void CursorsRestore() {
    if (ArrowInstaller* installer = Installer()) {
        qApp->removeEventFilter(installer);
        installer->TakeBack();
        delete installer;
        Installer() = nullptr;
    }
    Cursors() = ProgramCursorSet{};
}

}  // namespace santei::ui
