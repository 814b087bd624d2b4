#pragma once
// The program's names and the few program-wide texts set at start-up.
namespace santei::app {

// The application's internal title and the title the desktop shows.
inline constexpr const char* kApplicationTitle = "SorviPj 2.0";
inline constexpr const char* kApplicationDisplayName = "食事摂取量算定";
// Mail subject of the tool menu and the fatal exit message.
inline constexpr const char* ProgramCaption = "「食事摂取量算定」プログラム";
// The help of this program is the help folder's pages; the name is kept for
// the pages that mention the help file.
inline constexpr const char* HelpFileName = "SorviHlp.chm";
// The short date format "yyyy/mm/dd", in Qt's spelling.
inline constexpr const char* kShortDateFormat = "yyyy/MM/dd";
// The desktop entry's name without ".desktop" (and the icon's, and the
// AppStream component's): data/desktop/.
inline constexpr const char* kDesktopEntryId = "jp.tolvik.Santei";
// The single-instance lock.
inline constexpr const char* kInstanceLockName = "Velkora_Mutex";
// A screen lower than this asks the screens for smaller fonts.
inline constexpr int kSmallScreenHeight = 900;

}  // namespace santei::app
