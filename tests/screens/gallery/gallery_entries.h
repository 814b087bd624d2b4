#pragma once
// The entries of the screen gallery: one picture per screen, page, tab or
// dialog. A new screen adds its entries in gallery_entries.cpp.
#include <QString>
#include <QStringList>

namespace santei::gallery {

struct GalleryInstallation;

// Every picture name, in the order they are taken.
QStringList EntryNames();

// Takes the pictures named in `only` (all when empty) into `folder` as
// NAME.png; the number of entries that failed (each reported on stderr).
// With `minimum` each window is shrunk to its least size first.
int EntriesRun(const GalleryInstallation& installation, const QString& folder,
               const QStringList& only, bool minimum = false);

}  // namespace santei::gallery
