#pragma once
// Simple line pictures of the main menu's buttons, drawn at any size so
// they stay sharp when the menu is enlarged.
#include <QColor>
#include <QIcon>

class QPainter;
class QRectF;

namespace santei::app {

enum class MenuGlyph { Person, Group, Table, Exit, Picture, Help, Printer, Globe, Mail,
                       Greeting, About, Database };

// Draws the glyph into the square in the colour.
void MenuGlyphPaint(QPainter& painter, MenuGlyph glyph, const QRectF& square, const QColor& colour);
// The glyph as an icon (normal and disabled look), drawn when first shown.
QIcon MenuIcon(MenuGlyph glyph, const QColor& colour);

}  // namespace santei::app
