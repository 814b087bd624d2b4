#pragma once
// The user's own copies of the files a system install ships read-only (the
// reference tables, the text files): made when missing, following a newer
// shipped version while the user has not changed them, and never touched
// once the user has. The shipped files are only read.
#include <string>
#include <vector>

namespace santei {

// The record of the shipped versions last copied, in the user's data folder.
inline constexpr const char* kShippedCopiesRecord = "shipped-copies.txt";

struct ShippedCopiesOutcome {
    std::vector<std::string> copied;  // paths below the roots ("btext/x.csv")
    std::vector<std::string> failed;  // copies that could not be written
};

// For every file below shippedRoot/<folder> of `folders`: the copy at
// userRoot/<folder>/... is written when it is missing, or when it still holds
// exactly the shipped version the record names and the shipped file has
// changed since. The record then names the shipped versions of now.
ShippedCopiesOutcome ShippedCopiesRefresh(const std::string& shippedRoot,
                                          const std::string& userRoot,
                                          const std::vector<std::string>& folders,
                                          const std::string& recordFile);

// Copies one file so that the user owns it and may write it, whatever the
// shipped file's mode: written beside the target and renamed into place, so
// a failed copy leaves nothing half. False when the source cannot be read or
// the copy not written.
bool FileCopyAsOwn(const std::string& source, const std::string& target);

}  // namespace santei
