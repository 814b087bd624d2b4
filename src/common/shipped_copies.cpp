#include "common/shipped_copies.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace santei {

namespace {

std::optional<std::string> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

// FNV-1a, 64 bits, in hexadecimal: enough to tell versions of one file apart.
std::string Digest(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Writes the bytes as a file of the user's (owner read and write), by a
// temporary file renamed into place.
bool WriteOwnFile(const fs::path& target, const std::string& bytes) {
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    const fs::path temporary =
        target.parent_path() / (target.filename().string() + ".new-" + std::to_string(::getpid()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.close();
        if (!out) {
            fs::remove(temporary, error);
            return false;
        }
    }
    fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::add, error);
    if (!error) fs::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

// "path<TAB>digest" lines.
std::map<std::string, std::string> RecordRead(const std::string& file) {
    std::map<std::string, std::string> record;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.rfind('\t');
        if (tab != std::string::npos) record[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return record;
}

std::string RecordText(const std::map<std::string, std::string>& record) {
    std::string text;
    for (const auto& [path, digest] : record) text += path + "\t" + digest + "\n";
    return text;
}

}  // namespace

bool FileCopyAsOwn(const std::string& source, const std::string& target) {
    const std::optional<std::string> bytes = FileBytes(source);
    return bytes && WriteOwnFile(target, *bytes);
}

ShippedCopiesOutcome ShippedCopiesRefresh(const std::string& shippedRoot,
                                          const std::string& userRoot,
                                          const std::vector<std::string>& folders,
                                          const std::string& recordFile) {
    ShippedCopiesOutcome outcome;
    const std::map<std::string, std::string> before = RecordRead(recordFile);
    std::map<std::string, std::string> record = before;
    for (const std::string& folder : folders) {
        const fs::path root = fs::path(shippedRoot) / folder;
        std::error_code error;
        fs::recursive_directory_iterator it(
            root, fs::directory_options::follow_directory_symlink, error), end;
        for (; !error && it != end; it.increment(error)) {
            std::error_code kindError;
            if (!it->is_regular_file(kindError)) continue;
            const std::string path = (fs::path(folder) / it->path().lexically_relative(root)).string();
            const std::optional<std::string> shipped = FileBytes(it->path());
            if (!shipped) continue;
            const std::string shippedDigest = Digest(*shipped);
            const fs::path copy = fs::path(userRoot) / path;
            const std::optional<std::string> current =
                fs::exists(copy, kindError) ? FileBytes(copy) : std::nullopt;
            const auto last = before.find(path);
            const bool untouched = current && last != before.end() && Digest(*current) == last->second;
            const bool write = !fs::exists(copy, kindError) ||
                               (untouched && last->second != shippedDigest);
            if (write && !WriteOwnFile(copy, *shipped)) {
                outcome.failed.push_back(path);  // tried again at the next start
                continue;
            }
            if (write) outcome.copied.push_back(path);
            record[path] = shippedDigest;
        }
    }
    if (record != before) WriteOwnFile(recordFile, RecordText(record));
    return outcome;
}

}  // namespace santei
