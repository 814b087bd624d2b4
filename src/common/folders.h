#pragma once
// The folder set of the program, computed once at start-up, and the small
// file and folder operations around it. Paths use "/" and carry no trailing
// separator, except ParentFolder, which keeps it.
//
// Two layouts share one set of rules. Portable (the build folder, a copy on a
// stick): everything the user changes lies beside the program. A system
// install (the Debian package: the program folder is read-only or carries
// the installation's marker): the program's folders only give the shipped
// files, and the user's own settings file, tables and register live in the
// user's folders (see InstalledFilesPrepare).
#include <stdexcept>
#include <string>
#include <vector>

namespace santei {

struct FolderSet {
    std::string ProgramFile;          // the program file itself
    std::string ProgramFolder;        // its folder
    std::string ParentFolder;         // ProgramFolder cut after its last "/" (kept)
    std::string DataFolderName = "/TolvikData";
    std::string DataFolder;           // ParentFolder joined with DataFolderName
    std::string BDataFolder;          // ProgramFolder/bdata       (created)
    std::string BTextFolder;          // ProgramFolder/btext       (created)
    std::string ProgramScrJpgFolder;  // ProgramFolder/ScrJpg      (created)
    std::string SoundFolder;          // DataFolder/Sound
    std::string SystmFolder;          // DataFolder/Systm
    std::string DataScrJpgFolder;     // DataFolder/ScrJpg
    std::string FoodBmpFolder;        // DataFolder/FoodBmp        (created)
    std::string MailBoxFolder;        // <user cache>/Tolvik/MyMLBOX (made when it can be)

    // A system install: BDataFolder, BTextFolder and FoodBmpFolder lie in
    // UserDataFolder instead, and ProgramScrJpgFolder is only read.
    bool Installed = false;
    std::string SettingsFolder;       // the settings file's: ProgramFolder, or UserConfigRoot()
    std::string UserDataFolder;       // installed: FixedDataRoot(); else empty
};

// The program's folder set (empty until FolderPathsInit).
const FolderSet& Folders();

// Environment variable that puts the program folder elsewhere (tests, a
// portable run): its value is used as ProgramFolder; the program file keeps
// its own name.
inline constexpr const char* kProgramFolderVariable = "SANTEI_PROGRAM_FOLDER";

// The file a package puts in the program folder to say it is a system
// install, even for a user who could write there (root).
inline constexpr const char* kSystemInstallMarker = "system-install.txt";

// Whether the program folder is a system install: it holds the marker, or it
// exists and this user may not write in it.
bool SystemInstall(const std::string& programFolder);

// The user's settings folder of a system install: $XDG_CONFIG_HOME/Tolvik,
// by default ~/.config/Tolvik.
std::string UserConfigRoot();

// A folder that cannot be created; the message is "Cannot create [path]".
class FolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Computes the folder set and creates the folders marked "created" (for a
// system install, InstalledFilesPrepare too). Does nothing once the set is
// computed. `programFile` empty: the running executable, or the folder of
// kProgramFolderVariable when it is set. Throws FolderError.
void FolderPathsInit(const std::string& programFile = std::string());

// The folder set of a program file (empty: as FolderPathsInit), computed
// without creating or copying anything.
FolderSet FolderSetOf(const std::string& programFile = std::string());

// For a system install: makes the user's folders and fills them from the
// shipped files, so that nothing is ever written under the program folder.
// The settings file `settingsFileName` is copied to SettingsFolder when it is
// missing there; the tables (btext) and text files (bdata) are kept by
// ShippedCopiesRefresh. Nothing for a portable layout. Throws FolderError.
void InstalledFilesPrepare(const FolderSet& set, const std::string& settingsFileName);

// Forgets the folder set, so a test can compute another one.
void FolderPathsReset();

// The fixed second location of the data: $XDG_DATA_HOME/Tolvik, by default
// ~/.local/share/Tolvik. A system install keeps the user's files there too.
std::string FixedDataRoot();

// Sets DataFolderName, runs FolderPathsInit, then copies the data folder to
// the fixed location when it is missing there and present beside the
// program. Returns true when a copy was made.
bool DataFolderSetup(const std::string& dataFolderName = "/TolvikData",
                     const std::string& programFile = std::string());

// The path, with every missing level created. Throws FolderError.
std::string FolderEnsure(const std::string& path);

// The base (empty: the program folder with a trailing "/", in a system
// install the user's data folder); with a
// sub-folder, base + "/" + sub after FolderEnsure.
std::string SubFolderPrepare(const std::string& base, const std::string& sub);

// Copies a folder with everything in it. The copy is built beside the
// target and renamed into place, so a failed copy leaves no half folder.
// False when the source is no folder, the target exists or copying failed.
bool FolderCopy(const std::string& source, const std::string& target);

// A folder kept beside the program (the shared data, the database) is copied
// once to its fixed place: when the target is missing and the source is a
// folder, the target's parent is created and the source copied (FolderCopy);
// an existing target is never touched.
enum class FolderCopyOutcome { NothingToDo, Copied, Failed };
FolderCopyOutcome FolderCopyWhenMissing(const std::string& source, const std::string& target);

// Plain file names of the folder (no folders), in the order the file system
// gives them; with an extension (".csv"), only files whose extension is
// exactly that, letter case included.
std::vector<std::string> FolderListFiles(const std::string& folder,
                                         const std::string& extension = std::string());

// The filter of a file kind in the dialogs' "caption|pattern" form, with the
// prefix put in place of each "%s"; kinds 0 (all), 1 (text), 2 (EXL), else empty.
std::string FileFilterText(int kind, const std::string& prefix = std::string());

// The file name without folder and extension.
std::string FileBaseName(const std::string& path);
// The program file's name without folder and extension.
std::string ExeBaseName();

// A picture path to try: an empty path or an existing file unchanged; else
// the file of that name in DataScrJpgFolder when it is there, else the one in
// ProgramScrJpgFolder.
std::string PictureFileResolve(const std::string& path);

bool FolderExists(const std::string& path);
bool FileExists(const std::string& path);

}  // namespace santei
