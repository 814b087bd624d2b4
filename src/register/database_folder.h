#pragma once
// Finding the database folder at start-up, remembering it between runs and
// asking for another one while it cannot be reached.
#include <string>
#include <vector>

#include "common/folders.h"
#include "register/folder_asker.h"

namespace santei {

// The folders the search starts from (the folder set of the program).
struct DatabasePlaces {
    std::string programFolder;  // the folder of the program file
    std::string parentFolder;   // its parent
    std::string fixedFolder;    // the fixed second location ("Tolvik")
    std::vector<std::string> arguments;  // command-line arguments, program name excluded
    // A system install: the user's data folder, whose sub-folder is the
    // register's folder in place of the two beside the program (made when
    // missing). Empty for a portable layout.
    std::string userFolder = {};
};

inline constexpr const char* kDataModuleSection = "D_M1";
inline constexpr const char* kFolderKey = "AppDBASEDir";
inline constexpr const char* kDatabaseSubFolder = "DBSJ";
// The register file inside the database folder.
inline constexpr const char* kDatabaseFileName = "Rymas.sqlite";

// base + sub-folder as one clean path ("\DBSJ", "/DBSJ" and "DBSJ" alike).
std::string JoinFolder(const std::string& base, const std::string& subFolder);
// FolderExists is the folder set's own (common/folders.h).

// Copies parent/sub-folder with everything in it to fixed/sub-folder when
// the latter is missing and the former exists; an existing copy is never
// touched. False only when a copy was tried and failed.
bool DBaseDir_CopyInit(const DatabasePlaces& places, const std::string& subFolder);

// The folder to connect to: the stored setting, else a first argument naming
// an existing folder (with two or more arguments), else parent/sub-folder,
// else program/sub-folder (a system install: user/sub-folder, made when
// missing); checked with DBaseDir_Check. Empty when the user gave up.
std::string DBaseDir_Get(const DatabasePlaces& places, SettingsPort& settings, FolderAsker& asker,
                         const std::string& section, const std::string& subFolder);

// The folder when it exists; otherwise asks to continue or stop and lets the
// user choose again, as often as wanted. Empty when the user gave up.
std::string DBaseDir_Check(const std::string& folder, const DatabasePlaces& places,
                           FolderAsker& asker);

// Whether a register may be opened in the folder: it holds one
// (`registerFile`), or it is the database folder shipped with the program
// (the sub-folder beside or inside the program folder, or the user's in a
// system install) and no register was
// used there yet (`usedBefore`: the settings remember it), or the user
// agreed to a new one when asked. Never a new, empty register by mistake in
// a folder chosen wrongly, on a share that is not mounted, or where the
// register has vanished.
bool DBaseDir_RegisterAgreed(const std::string& folder, const std::string& registerFile,
                             const DatabasePlaces& places, FolderAsker& asker, bool usedBefore);
// Whether the settings remember a register in use in the folder.
bool DBaseDir_Remembered(const std::string& folder, SettingsPort& settings,
                         const std::string& section);

// Captions of the questions.
inline constexpr const char* kFolderQuestionTitle = "ﾃﾞ-ﾀﾍﾞ-ｽﾌｫﾙﾀﾞ-のﾊﾟｽ指定";
inline constexpr const char* kFolderMissingText =
    ",接続先パソコンの.電源が切れているか.%s は存在しません。.再指定して下さい";
inline constexpr const char* kFolderChooserTitle = "ﾃﾞﾚｸﾄﾘ-の指定";
inline constexpr const char* kNewRegisterText =
    ",%s には,データベースがありません。,新しいデータベースを作りますか？,";
// The error when the user declined a new register at start-up.
inline constexpr const char* kNoRegisterText = "%s にはデータベースがありません。";

}  // namespace santei
