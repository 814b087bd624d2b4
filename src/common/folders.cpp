#include "common/folders.h"

#include "common/shipped_copies.h"
#include "common/text.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace santei {

namespace {

// The name the next FolderPathsInit uses for the shared data folder.
std::string& PendingDataFolderName() {
    static std::string name = "/TolvikData";
    return name;
}

std::optional<FolderSet>& Current() {
    static std::optional<FolderSet> set;
    return set;
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// "dir/" + "/name" -> "dir/name"
std::string Join(const std::string& base, const std::string& name) {
    std::string left = base;
    while (!left.empty() && left.back() == '/') left.pop_back();
    std::string right = name;
    while (!right.empty() && right.front() == '/') right.erase(0, 1);
    return left + "/" + right;
}

std::string RunningProgramFile() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

// The path made absolute; unchanged when the working folder cannot be read.
std::string Absolute(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

std::string ResolveProgramFile(const std::string& given) {
    if (!given.empty()) return Absolute(given);
    std::string running = RunningProgramFile();
    if (const char* folder = std::getenv(kProgramFolderVariable); folder && *folder) {
        const std::string name = running.empty() ? "santei" : fs::path(running).filename().string();
        return Join(Absolute(folder), name);
    }
    return running;
}

// A per-user folder for the program's own scratch files: the user's cache
// folder, never the temporary folder every user shares.
std::string UserCacheRoot() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return Join(xdg, "Tolvik");
    const char* home = std::getenv("HOME");
    if (home && *home) return Join(home, ".cache/Tolvik");
    return {};
}

}  // namespace

const FolderSet& Folders() {
    static const FolderSet empty;
    return Current() ? *Current() : empty;
}

void FolderPathsReset() {
    Current().reset();
    PendingDataFolderName() = "/TolvikData";
}

bool FolderExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

std::string FolderEnsure(const std::string& path) {
    // Only the non-throwing forms: a level the user may not open (another
    // user's folder) must end in the message, not in a crash.
    std::error_code error;
    if (path.empty() || (!fs::create_directories(path, error) && !FolderExists(path)))
        throw FolderError("Cannot create [" + path + "]");
    return path;
}

FolderSet FolderSetOf(const std::string& programFile) {
    FolderSet set;
    set.DataFolderName = PendingDataFolderName();
    set.ProgramFile = ResolveProgramFile(programFile);
    if (set.ProgramFile.empty()) set.ProgramFile = Absolute("santei");
    set.ProgramFolder = WithoutTrailingSlash(fs::path(set.ProgramFile).parent_path().string());
    // Cut after the last "/" found after the first character, the "/" kept.
    const std::string trimmed = TrimAsciiBlanks(set.ProgramFolder);
    const auto slash = trimmed.size() > 1 ? trimmed.find_last_of('/') : std::string::npos;
    set.ParentFolder = (slash != std::string::npos && slash > 0) ? trimmed.substr(0, slash + 1)
                                                                 : std::string("/");
    set.Installed = SystemInstall(set.ProgramFolder);
    // What the user changes: beside the program, or in the user's folders.
    const std::string own = set.Installed ? FixedDataRoot() : set.ProgramFolder;
    set.UserDataFolder = set.Installed ? own : std::string();
    set.SettingsFolder = set.Installed ? UserConfigRoot() : set.ProgramFolder;
    set.BDataFolder = own + "/bdata";
    set.BTextFolder = own + "/btext";
    set.ProgramScrJpgFolder = set.ProgramFolder + "/ScrJpg";
    set.DataFolder = Join(set.ParentFolder, set.DataFolderName);
    set.SoundFolder = set.DataFolder + "/Sound";
    set.SystmFolder = set.DataFolder + "/Systm";
    set.DataScrJpgFolder = set.DataFolder + "/ScrJpg";
    set.FoodBmpFolder = set.Installed ? own + "/FoodBmp" : set.DataFolder + "/FoodBmp";
    const std::string cache = UserCacheRoot();
    if (!cache.empty()) set.MailBoxFolder = Join(cache, "MyMLBOX");
    return set;
}

void FolderPathsInit(const std::string& programFile) {
    if (Current()) return;
    const FolderSet set = FolderSetOf(programFile);
    InstalledFilesPrepare(set, FileBaseName(set.ProgramFile) + ".INI");
    FolderEnsure(set.BDataFolder);
    FolderEnsure(set.BTextFolder);
    FolderEnsure(set.FoodBmpFolder);
    // A system install ships its picture folder; it is never written.
    if (!set.Installed) FolderEnsure(set.ProgramScrJpgFolder);
    // Nothing reads the mail box folder; it is made per user and a failure
    // to make it does not stop the program.
    if (!set.MailBoxFolder.empty()) {
        std::error_code ignored;
        fs::create_directories(set.MailBoxFolder, ignored);
    }
    Current() = set;
}

bool SystemInstall(const std::string& programFolder) {
    if (FileExists(Join(programFolder, kSystemInstallMarker))) return true;
    return FolderExists(programFolder) && ::access(programFolder.c_str(), W_OK) != 0;
}

std::string UserConfigRoot() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return Join(xdg, "Tolvik");
    const char* home = std::getenv("HOME");
    return Join(home && *home ? home : "/tmp", ".config/Tolvik");
}

void InstalledFilesPrepare(const FolderSet& set, const std::string& settingsFileName) {
    if (!set.Installed) return;
    FolderEnsure(set.SettingsFolder);
    FolderEnsure(set.UserDataFolder);
    // The shipped defaults become the user's settings once; from then on
    // the file is the user's alone.
    const std::string settings = Join(set.SettingsFolder, settingsFileName);
    if (!fs::exists(settings)) FileCopyAsOwn(Join(set.ProgramFolder, settingsFileName), settings);
    ShippedCopiesRefresh(set.ProgramFolder, set.UserDataFolder, {"btext", "bdata"},
                         Join(set.UserDataFolder, kShippedCopiesRecord));
}

std::string FixedDataRoot() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return Join(xdg, "Tolvik");
    const char* home = std::getenv("HOME");
    return Join(home && *home ? home : "/tmp", ".local/share/Tolvik");
}

bool DataFolderSetup(const std::string& dataFolderName, const std::string& programFile) {
    PendingDataFolderName() = dataFolderName;
    FolderPathsInit(programFile);
    const std::string fixed = Join(FixedDataRoot(), dataFolderName);
    const std::string beside = Join(Folders().ParentFolder, dataFolderName);
    return FolderCopyWhenMissing(beside, fixed) == FolderCopyOutcome::Copied;
}

std::string SubFolderPrepare(const std::string& base, const std::string& sub) {
    std::string folder = base;
    if (folder.empty()) {
        const FolderSet& f = Folders();
        const std::string program =
            f.ProgramFolder.empty() ? fs::path(ResolveProgramFile({})).parent_path().string()
            : f.Installed           ? f.UserDataFolder
                                    : f.ProgramFolder;
        folder = WithoutTrailingSlash(program) + "/";
    }
    if (sub.empty()) return folder;
    return FolderEnsure(Join(folder, sub));
}

bool FolderCopy(const std::string& source, const std::string& target) {
    std::error_code error;
    if (!FolderExists(source) || fs::exists(target, error) || error) return false;
    const fs::path finalPath(WithoutTrailingSlash(target));
    std::random_device random;
    const fs::path staging = finalPath.parent_path() /
        (finalPath.filename().string() + ".copying-" + std::to_string(::getpid()) + "-" +
         std::to_string(random()));
    fs::copy(source, staging, fs::copy_options::recursive, error);
    if (!error) fs::rename(staging, finalPath, error);
    if (error) {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        return false;
    }
    return true;
}

FolderCopyOutcome FolderCopyWhenMissing(const std::string& source, const std::string& target) {
    if (FolderExists(target) || !FolderExists(source)) return FolderCopyOutcome::NothingToDo;
    std::error_code error;
    fs::create_directories(fs::path(target).parent_path(), error);
    return FolderCopy(source, target) ? FolderCopyOutcome::Copied : FolderCopyOutcome::Failed;
}

std::vector<std::string> FolderListFiles(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(folder.empty() ? "." : folder, error), end;
    for (; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (it->is_directory(kindError)) continue;
        const fs::path name = it->path().filename();
        if (!extension.empty() && name.extension().string() != extension) continue;
        names.push_back(name.string());
    }
    return names;
}

std::string FileFilterText(int kind, const std::string& prefix) {
    std::string pattern;
    switch (kind) {
    case 0: pattern = "全てのﾌｧｲﾙ (%s*.*  )|%s*.*"; break;
    case 1: pattern = "Text files (%s*.txt)|%s*.TXT"; break;
    case 2: pattern = "EXL files  (%s*.exl)|%s*.EXL"; break;
    default: return {};
    }
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 2, "%s") == 0) {
            out += prefix;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string FileBaseName(const std::string& path) {
    return fs::path(path).stem().string();
}

std::string ExeBaseName() {
    const std::string file =
        Folders().ProgramFile.empty() ? ResolveProgramFile({}) : Folders().ProgramFile;
    return FileBaseName(file);
}

std::string PictureFileResolve(const std::string& path) {
    if (path.empty() || FileExists(path)) return path;
    const std::string name = fs::path(path).filename().string();
    const std::string inData = Join(Folders().DataScrJpgFolder, name);
    if (FileExists(inData)) return inData;
    return Join(Folders().ProgramScrJpgFolder, name);
}

}  // namespace santei
