#pragma once
// A panel that floats over its window (the roll-out panels of the
// calculation screen): dragged by its title, resized by a grip in its
// lower right corner, always kept inside the window, so the bounds the
// screen stores are bounds the user chose.
class QBoxLayout;
class QFrame;
class QWidget;

namespace santei::ui {

// Makes `panel` movable by dragging `title` and puts a size grip at the end
// of `layout` (the panel's own).
void FloatingPanelMake(QFrame& panel, QWidget& title, QBoxLayout& layout);

// Moves and shrinks the panel so that it lies inside its parent.
void FloatingPanelKeepInside(QWidget& panel);

}  // namespace santei::ui
