#pragma once
// The settings file: the program file's name with ".INI" beside it, in the
// Windows initialisation-file format, code page 932, CR LF. Section and key
// names match without regard to ASCII letter case. The file is read once and
// kept in memory; it is read again only when its size or time changed, so a
// value written by another program is still seen by the next read. A write
// that would not change the file writes nothing.
// A missing or damaged file or key yields the default; a write goes to a
// temporary file that is then renamed over the old one, or, when the folder
// refuses new files, into the file itself. A file that is there but cannot
// be read is never written: its values would be lost.
// The sections and keys the program uses are in settings_keys.h.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace santei {

// One settings file.
class IniFile {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

    // The stored text, or nothing when the file, section or key is missing.
    std::optional<std::string> Read(const std::string& section, const std::string& key) const;
    // Writes the value, creating the file and the section as needed; lines
    // the program does not touch are kept byte for byte. False when the file
    // is there but cannot be read, or could not be written.
    bool Write(const std::string& section, const std::string& key, const std::string& value) const;

    bool ReadBool(const std::string& section, const std::string& key, bool fallback) const;
    int ReadInt(const std::string& section, const std::string& key, int fallback) const;
    int ReadColor(const std::string& section, const std::string& key) const;
    std::string ReadStr(const std::string& section, const std::string& key,
                        const std::string& fallback) const;
    bool WriteBool(const std::string& section, const std::string& key, bool value) const;
    bool WriteInt(const std::string& section, const std::string& key, int value) const;
    bool WriteStr(const std::string& section, const std::string& key, const std::string& value) const;

private:
    std::string path_;
};

// Trouble with a settings file, told to the user once per run and kind
// through the handler the program installs.
enum class SettingsTrouble {
    Unreadable,  // the file is there but cannot be read: defaults, nothing written
    NotSaved,    // a value could not be written
};
using SettingsTroubleHandler =
    std::function<void(SettingsTrouble trouble, const std::string& path)>;
// Installs the handler (empty: nothing is told) and forgets what was told.
void SettingsTroubleHandlerSet(SettingsTroubleHandler handler);
// The message of a trouble as a comma text (each comma a line break).
std::string SettingsTroubleText(SettingsTrouble trouble, const std::string& path);

// The program's settings file: SettingsFolder + "/" + ExeBaseName() + ".INI"
// once the folder set is computed (beside the program, or the user's copy in
// a system install); a test may point it elsewhere.
std::string SettingsFile();
void SettingsFileSet(const std::string& path);   // empty: back to the program's own

// The typed operations on the program's settings file.
bool IniReadBool(const std::string& section, const std::string& key, bool fallback);
// The zero rule: a result of 0 becomes the default when the default is 0 or
// more (with default 10 a stored 0 reads as 10); with a negative default a
// stored 0 stays 0.
int IniReadInt(const std::string& section, const std::string& key, int fallback);
// IniReadInt with default 0x00FFFFFF (white); colours are 0x00BBGGRR.
int IniReadColor(const std::string& section, const std::string& key);
// A missing or empty value yields the default.
std::string IniReadStr(const std::string& section, const std::string& key,
                       const std::string& fallback);
bool IniWriteBool(const std::string& section, const std::string& key, bool value);
bool IniWriteInt(const std::string& section, const std::string& key, int value);
bool IniWriteStr(const std::string& section, const std::string& key, const std::string& value);

// Reads an integer the way the settings file stores it: decimal, or
// hexadecimal with "$" or "0x"; blanks around it allowed. Nothing when the
// text is no integer of 32 bits.
std::optional<int> IniIntParse(const std::string& text);

// Panel bounds: "Left,Top,Width,Height".
struct PanelBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
std::string PanelBoundsText(const PanelBounds& bounds);
// Nothing for an empty text; else the four fields read leniently and
// rounded, a Left or Top of 0 or less made 1.
std::optional<PanelBounds> PanelBoundsParse(const std::string& text);
bool PanelBoundsSave(const std::string& section, const std::string& key, const PanelBounds& bounds);
// Nothing when the section is empty or the stored value is empty.
std::optional<PanelBounds> PanelBoundsLoad(const std::string& section, const std::string& key);

// Column width lists. "GdCmWidth": every width followed by a comma
// ("64,120,80,"); "CommaText": joined by commas ("64,120,80").
std::string GdCmWidthText(const std::vector<int>& widths);
std::string CommaTextWidthText(const std::vector<int>& widths);
// The widths to apply to a grid of `columns` columns, in column order; fewer
// than `columns` leaves the rest as they are. GdCmWidth takes as many widths
// as it has commas; CommaText counts a last field when it is not empty.
std::vector<int> GdCmWidthApply(const std::string& text, int columns);
std::vector<int> CommaTextWidthApply(const std::string& text, int columns);

// Section names of the grid width lists.
inline std::string GridWidthsSection(const std::string& prefix, const std::string& gridName) {
    return prefix + "_" + gridName;
}
bool GridWidthsSave(const std::string& prefix, const std::string& gridName,
                    const std::vector<int>& widths);
std::vector<int> GridWidthsLoad(const std::string& prefix, const std::string& gridName, int columns);
bool GridWidthListSave(const std::string& prefix, const std::string& name,
                       const std::vector<int>& widths);
// Nothing to apply when the prefix or the value is empty.
std::vector<int> GridWidthListLoad(const std::string& prefix, const std::string& name, int columns);

}  // namespace santei
