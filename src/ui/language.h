#pragma once
// The program speaks Japanese whatever the user's locale: its own texts are
// Japanese, and Qt's standard dialogs and buttons (print, files, "already
// exists. Overwrite?", OK / キャンセル) take Qt's Japanese translations.
namespace santei::ui {

// Makes Japanese the program's locale and installs Qt's Japanese
// translations. False when the translations are not installed (Debian's
// qt6-translations-l10n): Qt's own dialogs then stay in English.
bool JapaneseLanguageInstall();

}  // namespace santei::ui
