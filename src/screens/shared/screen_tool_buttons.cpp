/*
 * Builds three flat tool buttons on a bar and connects their clicks to the sound toggle and to the
 * screen's own print and help calls.
 */
#include "screens/shared/screen_tool_buttons.h"

#include <QToolButton>

#include "ui/sounds.h"
#include "ui/tool_buttons.h"

namespace santei::ui {

ScreenToolButtons ScreenToolButtonsMake(reports::ScreenDialog& screen, QWidget* bar) {
    ScreenToolButtons b{};
    b.SoundBtn = FlatToolButton("SoundBtn", "", "音の入/切", bar);
    b.SoundBtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b.ScCopyBtn = FlatToolButton("ScCopyBtn", "画面印刷", "画面のイメ-ジを印刷します。", bar);
    b.HelpBtn = FlatToolButton("HelpBtn", "ヘルプ", "ヘルプを表示します。", bar);
    // The lambda outlives b, so it copies the button pointer rather than referring to the local
    // struct.
    QToolButton* sound = b.SoundBtn;
    QObject::connect(sound, &QToolButton::clicked, &screen, [sound] { SoundToggle(sound); });
    QObject::connect(b.ScCopyBtn, &QToolButton::clicked, &screen, [&screen] { screen.ScreenPrint(); });
    QObject::connect(b.HelpBtn, &QToolButton::clicked, &screen, [&screen] { screen.HelpTopicShow(); });
    return b;
}

}  // namespace santei::ui
