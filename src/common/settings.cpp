#include "common/settings.h"

#include "common/codepage.h"
#include "common/fields.h"
#include "common/folders.h"
#include "common/numbers.h"
#include "common/text.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>

namespace santei {

namespace {

std::string AsciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool SameName(const std::string& a, const std::string& b) { return AsciiLower(a) == AsciiLower(b); }

// A name as the file holds it: a character code page 932 has no code for is
// written as "?", so the name is looked for in that form too.
std::string AsStored(const std::string& name) {
    for (const char c : name)
        if (static_cast<unsigned char>(c) >= 0x80) return Cp932ToUtf8(Utf8ToCp932(name));
    return name;  // ASCII is the same in both
}

// One line of the file: its bytes as read and what they mean.
struct IniLine {
    std::string raw;       // code page 932 bytes, without the line end
    bool isSection = false;
    bool isEntry = false;
    std::string name;      // section name, or key (UTF-8, trimmed)
    std::string value;     // entry value (UTF-8, trimmed)
};

IniLine ParseLine(const std::string& raw) {
    IniLine line;
    line.raw = raw;
    const std::string text = TrimAsciiBlanks(Cp932ToUtf8(raw));
    if (text.empty() || text[0] == ';') return line;
    if (text[0] == '[') {
        const auto close = text.find_last_of(']');
        if (close == std::string::npos) return line;
        line.isSection = true;
        line.name = TrimAsciiBlanks(text.substr(1, close - 1));
        return line;
    }
    const auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0) return line;
    line.isEntry = true;
    line.name = TrimAsciiBlanks(text.substr(0, equals));
    line.value = TrimAsciiBlanks(text.substr(equals + 1));
    return line;
}

IniLine RawLine(const std::string& raw) {
    IniLine line;
    line.raw = raw;
    return line;
}

// The file as read: its lines, or why there are none.
enum class IniState { Read, Missing, Unreadable };
struct IniContent {
    IniState state = IniState::Missing;
    std::vector<IniLine> lines;
};

// Whether something is at the path; a path that cannot even be looked at
// counts as there, so that it is never written over.
bool SomethingAt(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    return status.type() != std::filesystem::file_type::not_found;
}

IniContent ParseIni(const std::string& bytes) {
    IniContent content;
    content.state = IniState::Read;
    std::string current;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            content.lines.push_back(ParseLine(current));
            current.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else if (c != '\0') {
            current += c;
        }
    }
    if (!current.empty()) content.lines.push_back(ParseLine(current));
    return content;
}

// What identifies one version of a file on disk without opening it. File
// times are coarse (a few milliseconds), so a file changed within the last
// two seconds is never taken as unchanged: another program may have written
// it again with the same size in the same tick.
struct FileStamp {
    bool valid = false;
    off_t size = 0;
    std::int64_t nanoseconds = 0;  // time of the last change
    bool operator==(const FileStamp& o) const {
        return valid && o.valid && size == o.size && nanoseconds == o.nanoseconds;
    }
    bool Settled() const {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const std::int64_t nowNs = std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
        return valid && nanoseconds + std::int64_t{2} * 1000000000 < nowNs;
    }
};

// One look at the file, without opening it.
FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return stamp;
    stamp.size = info.st_size;
    stamp.nanoseconds = std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
    stamp.valid = true;
    return stamp;
}

// The files as last read or written by this program. A read looks only at
// the file's size and time; the file is opened again only when another
// program (or an editor) changed it.
struct CachedIni {
    FileStamp stamp;
    std::shared_ptr<const IniContent> content;
};
std::mutex cacheLock;
std::map<std::string, CachedIni>& Cache() {
    static std::map<std::string, CachedIni> cache;
    return cache;
}

std::shared_ptr<const IniContent> LoadIni(const std::string& path) {
    const FileStamp before = StampOf(path);
    {
        std::lock_guard<std::mutex> hold(cacheLock);
        const auto found = Cache().find(path);
        if (found != Cache().end() && found->second.stamp == before && before.Settled())
            return found->second.content;
    }
    std::string bytes;
    if (!before.valid || !ReadFileBytes(path, bytes)) {
        auto missing = std::make_shared<IniContent>();
        missing->state = SomethingAt(path) ? IniState::Unreadable : IniState::Missing;
        std::lock_guard<std::mutex> hold(cacheLock);
        Cache().erase(path);
        return missing;
    }
    auto content = std::make_shared<const IniContent>(ParseIni(bytes));
    // Kept only when the file did not change while it was read.
    if (before.valid && StampOf(path) == before) {
        std::lock_guard<std::mutex> hold(cacheLock);
        Cache()[path] = CachedIni{before, content};
    }
    return content;
}

// Remembers what the program just wrote, so the next read need not open it.
void Remember(const std::string& path, const std::string& bytes) {
    const FileStamp stamp = StampOf(path);
    std::lock_guard<std::mutex> hold(cacheLock);
    if (stamp.valid)
        Cache()[path] = CachedIni{stamp, std::make_shared<const IniContent>(ParseIni(bytes))};
    else
        Cache().erase(path);
}

struct TroubleReport {
    SettingsTroubleHandler handler;
    bool told[2] = {false, false};
};

TroubleReport& Trouble() {
    static TroubleReport report;
    return report;
}

// Tells the user once per run and kind of trouble.
void Tell(SettingsTrouble trouble, const std::string& path) {
    TroubleReport& report = Trouble();
    bool& told = report.told[static_cast<int>(trouble)];
    if (told || !report.handler) return;
    told = true;
    report.handler(trouble, path);
}

// The lines of the file; a file that is there but cannot be read is told.
std::shared_ptr<const IniContent> LoadTelling(const std::string& path) {
    auto content = LoadIni(path);
    if (content->state == IniState::Unreadable) Tell(SettingsTrouble::Unreadable, path);
    return content;
}

// A line end inside a value would split it into a line of its own.
std::string OneLine(const std::string& value) {
    std::string out = value;
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

std::string& OverriddenPath() {
    static std::string path;
    return path;
}

}  // namespace

std::optional<std::string> IniFile::Read(const std::string& rawSection,
                                         const std::string& rawKey) const {
    const std::string section = AsStored(rawSection), key = AsStored(rawKey);
    bool inSection = false;
    const auto content = LoadTelling(path_);
    for (const IniLine& line : content->lines) {
        if (line.isSection)
            inSection = SameName(line.name, section);
        else if (inSection && line.isEntry && SameName(line.name, key))
            return line.value;
    }
    return std::nullopt;
}

bool IniFile::Write(const std::string& rawSection, const std::string& rawKey,
                    const std::string& value) const {
    IniContent content = *LoadTelling(path_);
    // Writing over a file that could not be read would lose every value in it.
    if (content.state == IniState::Unreadable) return false;
    std::vector<IniLine>& lines = content.lines;
    const std::string entry = Utf8ToCp932(OneLine(rawKey) + "=" + OneLine(value));
    const std::string section = AsStored(OneLine(rawSection)), key = AsStored(OneLine(rawKey));
    bool inSection = false;
    std::ptrdiff_t sectionEnd = -1;  // index after the last entry of the section
    bool written = false;
    for (std::size_t i = 0; i < lines.size() && !written; ++i) {
        const IniLine& line = lines[i];
        if (line.isSection) {
            if (inSection) break;
            inSection = SameName(line.name, section);
            if (inSection) sectionEnd = static_cast<std::ptrdiff_t>(i) + 1;
        } else if (inSection) {
            if (line.isEntry && SameName(line.name, key)) {
                // The same line again: nothing to write.
                if (lines[i].raw == entry) return true;
                lines[i].raw = entry;
                written = true;
            } else if (!TrimAsciiBlanks(line.raw).empty()) {
                sectionEnd = static_cast<std::ptrdiff_t>(i) + 1;
            }
        }
    }
    if (!written) {
        if (sectionEnd >= 0) {
            lines.insert(lines.begin() + sectionEnd, RawLine(entry));
        } else {
            if (!lines.empty() && !TrimAsciiBlanks(lines.back().raw).empty())
                lines.push_back(IniLine{});
            lines.push_back(RawLine(Utf8ToCp932("[" + OneLine(rawSection) + "]")));
            lines.push_back(RawLine(entry));
        }
    }
    std::string bytes;
    for (const IniLine& line : lines) bytes += line.raw + "\r\n";
    // A link is written through to the file it points at (a settings file
    // shared that way stays shared); a file its owner made read-only is left
    // alone, and that is told once.
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target = path_;
    if (fs::is_symlink(path_, ec)) {
        const fs::path resolved = fs::canonical(path_, ec);
        if (!ec) target = resolved.string();
    }
    const fs::file_status status = fs::status(target, ec);
    if (!ec && fs::is_regular_file(status) &&
        (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
        Tell(SettingsTrouble::NotSaved, path_);
        return false;
    }
    if (WriteFileOrInPlace(target, bytes) != FileWriteOutcome::Failed) {
        Remember(path_, bytes);
        return true;
    }
    Tell(SettingsTrouble::NotSaved, path_);
    return false;
}

void SettingsTroubleHandlerSet(SettingsTroubleHandler handler) {
    Trouble() = TroubleReport{};
    Trouble().handler = std::move(handler);
}

std::string SettingsTroubleText(SettingsTrouble trouble, const std::string& path) {
    if (trouble == SettingsTrouble::Unreadable)
        return ",設定ファイルを読めません。," + path +
               ",設定は既定値で動き、このファイルには書き込みません。"
               ",ファイルの読み取り権限を確かめて下さい。,";
    return ",設定を保存できません。," + path +
           ",フォルダかファイルへの書き込み権限を確かめて下さい。,";
}

std::optional<int> IniIntParse(const std::string& text) {
    const std::string t = TrimAsciiBlanks(text);
    if (t.empty()) return std::nullopt;
    std::size_t i = 0;
    bool negative = false;
    if (t[i] == '-' || t[i] == '+') negative = t[i++] == '-';
    int base = 10;
    if (i < t.size() && t[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= t.size()) return std::nullopt;
    long long value = 0;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return std::nullopt;
        value = value * base + digit;
        if (value > 0xFFFFFFFFLL) return std::nullopt;
    }
    if (negative) value = -value;
    // Hexadecimal texts may spell the full 32 bits ("$FFFFFFFF" is -1).
    if (base == 16 && value > std::numeric_limits<int>::max())
        value -= 0x100000000LL;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool fallback) const {
    const auto text = Read(section, key);
    if (!text) return fallback;
    const auto value = IniIntParse(*text);
    return value ? *value != 0 : fallback;
}

int IniFile::ReadInt(const std::string& section, const std::string& key, int fallback) const {
    const auto text = Read(section, key);
    int value = fallback;
    if (text) value = IniIntParse(*text).value_or(fallback);
    if (value == 0 && fallback >= 0) value = fallback;
    return value;
}

int IniFile::ReadColor(const std::string& section, const std::string& key) const {
    return ReadInt(section, key, 0x00FFFFFF);
}

std::string IniFile::ReadStr(const std::string& section, const std::string& key,
                             const std::string& fallback) const {
    const auto text = Read(section, key);
    return (text && !text->empty()) ? *text : fallback;
}

bool IniFile::WriteBool(const std::string& section, const std::string& key, bool value) const {
    return Write(section, key, value ? "1" : "0");
}

bool IniFile::WriteInt(const std::string& section, const std::string& key, int value) const {
    return Write(section, key, std::to_string(value));
}

bool IniFile::WriteStr(const std::string& section, const std::string& key,
                       const std::string& value) const {
    return Write(section, key, value);
}

std::string SettingsFile() {
    if (!OverriddenPath().empty()) return OverriddenPath();
    const FolderSet& folders = Folders();
    if (folders.SettingsFolder.empty()) return ExeBaseName() + ".INI";
    return folders.SettingsFolder + "/" + ExeBaseName() + ".INI";
}

void SettingsFileSet(const std::string& path) { OverriddenPath() = path; }

bool IniReadBool(const std::string& section, const std::string& key, bool fallback) {
    return IniFile(SettingsFile()).ReadBool(section, key, fallback);
}
int IniReadInt(const std::string& section, const std::string& key, int fallback) {
    return IniFile(SettingsFile()).ReadInt(section, key, fallback);
}
int IniReadColor(const std::string& section, const std::string& key) {
    return IniFile(SettingsFile()).ReadColor(section, key);
}
std::string IniReadStr(const std::string& section, const std::string& key,
                       const std::string& fallback) {
    return IniFile(SettingsFile()).ReadStr(section, key, fallback);
}
bool IniWriteBool(const std::string& section, const std::string& key, bool value) {
    return IniFile(SettingsFile()).WriteBool(section, key, value);
}
bool IniWriteInt(const std::string& section, const std::string& key, int value) {
    return IniFile(SettingsFile()).WriteInt(section, key, value);
}
bool IniWriteStr(const std::string& section, const std::string& key, const std::string& value) {
    return IniFile(SettingsFile()).WriteStr(section, key, value);
}

std::string PanelBoundsText(const PanelBounds& b) {
    return std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.width) +
           "," + std::to_string(b.height);
}

std::optional<PanelBounds> PanelBoundsParse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    SplitResult fields;
    try {
        fields = SplitFields(',', text);
    } catch (const TextRuleError&) {
        return std::nullopt;
    }
    auto field = [&](std::size_t i) {
        const double value = RoundHalfEven(NumberRead(fields.At(i)));
        if (!std::isfinite(value) || std::fabs(value) > 1e6) return 0;
        return static_cast<int>(value);
    };
    PanelBounds b{field(0), field(1), field(2), field(3)};
    if (b.left <= 0) b.left = 1;
    if (b.top <= 0) b.top = 1;
    return b;
}

bool PanelBoundsSave(const std::string& section, const std::string& key, const PanelBounds& bounds) {
    if (section.empty()) return false;
    return IniWriteStr(section, key, PanelBoundsText(bounds));
}

std::optional<PanelBounds> PanelBoundsLoad(const std::string& section, const std::string& key) {
    if (section.empty()) return std::nullopt;
    return PanelBoundsParse(IniReadStr(section, key, ""));
}

std::string GdCmWidthText(const std::vector<int>& widths) {
    std::string text;
    for (int w : widths) text += std::to_string(w) + ",";
    return text;
}

std::string CommaTextWidthText(const std::vector<int>& widths) {
    std::string text;
    for (std::size_t i = 0; i < widths.size(); ++i)
        text += (i ? "," : "") + std::to_string(widths[i]);
    return text;
}

namespace {

std::vector<int> WidthsTaken(const std::string& text, int count) {
    std::vector<int> widths;
    std::size_t start = 0;
    for (int i = 0; i < count; ++i) {
        const auto comma = text.find(',', start);
        const std::string field =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto value = IniIntParse(field);
        if (!value || *value < 0) break;  // a damaged list applies no further
        widths.push_back(*value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return widths;
}

}  // namespace

std::vector<int> GdCmWidthApply(const std::string& text, int columns) {
    int commas = 0;
    for (char c : text) commas += c == ',';
    return WidthsTaken(text, std::min(commas, std::max(columns, 0)));
}

std::vector<int> CommaTextWidthApply(const std::string& text, int columns) {
    if (text.empty()) return {};
    int commas = 0;
    for (char c : text) commas += c == ',';
    const int count = commas + (text.back() == ',' ? 0 : 1);
    return WidthsTaken(text, std::min(count, std::max(columns, 0)));
}

bool GridWidthsSave(const std::string& prefix, const std::string& gridName,
                    const std::vector<int>& widths) {
    return IniWriteStr(GridWidthsSection(prefix, gridName), "GdCmWidth", GdCmWidthText(widths));
}

std::vector<int> GridWidthsLoad(const std::string& prefix, const std::string& gridName,
                                int columns) {
    return GdCmWidthApply(IniReadStr(GridWidthsSection(prefix, gridName), "GdCmWidth", ""),
                          columns);
}

bool GridWidthListSave(const std::string& prefix, const std::string& name,
                       const std::vector<int>& widths) {
    if (prefix.empty()) return false;
    return IniWriteStr(GridWidthsSection(prefix, name), "CommaText", CommaTextWidthText(widths));
}

std::vector<int> GridWidthListLoad(const std::string& prefix, const std::string& name,
                                   int columns) {
    if (prefix.empty()) return {};
    return CommaTextWidthApply(IniReadStr(GridWidthsSection(prefix, name), "CommaText", ""),
                               columns);
}

}  // namespace santei
