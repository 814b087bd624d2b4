#pragma once
// The pictures of the body windows, drawn by the program itself so they stay
// crisp at any size and screen density: faces by age and sex, the baby, the
// waist comments and the three activity levels, numbered as the windows
// name them.
#include <QIcon>
#include <QPixmap>

namespace santei::ui {

// 0 baby; 1..12 faces (odd male, even female: child, teenager, twenties,
// thirties to forties, fifties and sixties, seventy on); 13 waist fine,
// 14 waist above the limit; 15..17 activity low, normal, high.
inline constexpr int kBabyPicture = 0;
inline constexpr int kWaistFinePicture = 13;
inline constexpr int kWaistWarningPicture = 14;
inline constexpr int kPictureCount = 18;

// The picture at `size` logical pixels for a screen of the given pixel
// ratio; an empty pixmap for an index outside 0..17.
QPixmap KaradaPicture(int index, int size, qreal devicePixelRatio = 1.0);

// The picture as an icon, drawn afresh for each size it is asked for.
QIcon KaradaIcon(int index);

}  // namespace santei::ui
