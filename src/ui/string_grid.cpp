#include "ui/string_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "ui/colors.h"

namespace santei::ui {

namespace {
const QColor kFixedBackground(0xF0, 0xF0, 0xF0);
const QColor kLineColour(0xC8, 0xC8, 0xC8);
const QColor kFixedLineColour(0x90, 0x90, 0x90);
constexpr int kTextMargin = 3;
constexpr int kSizingGrip = 3;
}  // namespace

StringGrid::StringGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    fixedFont_ = font();
    dataFont_ = font();
    selBackground_ = BgrColor(HighlightColour);
    selText_ = Qt::white;
    resizeCells(colCount_, rowCount_);
}

void StringGrid::resizeCells(int cols, int rows) {
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    std::vector<QString> cells(static_cast<std::size_t>(cols) * rows);
    for (int r = 0; r < std::min(rows, rowCount_); ++r)
        for (int c = 0; c < std::min(cols, colCount_); ++c)
            if (index(c, r) < static_cast<int>(cells_.size()))
                cells[r * cols + c] = cells_[index(c, r)];
    cells_ = std::move(cells);
    colCount_ = cols;
    rowCount_ = rows;
    colWidths_.resize(cols, defaultColWidth_);
    rowHeights_.resize(rows, defaultRowHeight_);
    totals_.resize(cols);
    fixedCols_ = std::min(fixedCols_, cols - 1 < 0 ? 0 : cols - 1);
    fixedRows_ = std::min(fixedRows_, rows - 1 < 0 ? 0 : rows - 1);
    auto clampCol = [&](int c) { return std::clamp(c, fixedCols_, colCount_ - 1); };
    auto clampRow = [&](int r) { return std::clamp(r, fixedRows_, rowCount_ - 1); };
    col_ = clampCol(col_);
    row_ = clampRow(row_);
    topRow_ = clampRow(topRow_);
    leftCol_ = clampCol(leftCol_);
    selection_ = {clampCol(selection_.left), clampRow(selection_.top),
                  clampCol(selection_.right), clampRow(selection_.bottom)};
    if (rowSelect_) selection_ = {fixedCols_, row_, colCount_ - 1, row_};
    refresh();
}

void StringGrid::setColCount(int count) { resizeCells(count, rowCount_); }
void StringGrid::setRowCount(int count) { resizeCells(colCount_, count); }

void StringGrid::setFixedCols(int count) {
    fixedCols_ = std::clamp(count, 0, std::max(colCount_ - 1, 0));
    resizeCells(colCount_, rowCount_);
}

void StringGrid::setFixedRows(int count) {
    fixedRows_ = std::clamp(count, 0, std::max(rowCount_ - 1, 0));
    resizeCells(colCount_, rowCount_);
}

QString StringGrid::cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return {};
    // The cell being edited reads as what the user has typed so far.
    if (editorVisible() && col == editCol_ && row == editRow_) return editor_->text();
    return cells_[index(col, row)];
}

void StringGrid::setCell(int col, int row, const QString& text) {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return;
    discardEditorOn(col, row);
    cells_[index(col, row)] = text;
    if (!updateLock_) viewport()->update();
}

QStringList StringGrid::rowCells(int row) const {
    QStringList list;
    for (int c = 0; c < colCount_; ++c) list << cell(c, row);
    return list;
}

void StringGrid::setRowCells(int row, const QStringList& cells) {
    if (row < 0 || row >= rowCount_) return;
    discardEditorOn(-1, row);
    for (int c = 0; c < colCount_; ++c)
        cells_[index(c, row)] = c < cells.size() ? cells[c] : QString();
    if (!updateLock_) viewport()->update();
}

QStringList StringGrid::colCells(int col) const {
    QStringList list;
    for (int r = 0; r < rowCount_; ++r) list << cell(col, r);
    return list;
}

void StringGrid::setColCells(int col, const QStringList& cells) {
    if (col < 0 || col >= colCount_) return;
    discardEditorOn(col, -1);
    for (int r = 0; r < rowCount_; ++r)
        cells_[index(col, r)] = r < cells.size() ? cells[r] : QString();
    if (!updateLock_) viewport()->update();
}

int StringGrid::colWidth(int col) const {
    return col >= 0 && col < colCount_ ? colWidths_[col] : 0;
}

void StringGrid::setColWidth(int col, int width) {
    if (col < 0 || col >= colCount_) return;
    colWidths_[col] = std::max(width, 0);
    refresh();
}

int StringGrid::rowHeight(int row) const {
    return row >= 0 && row < rowCount_ ? rowHeights_[row] : 0;
}

void StringGrid::setRowHeight(int row, int height) {
    if (row < 0 || row >= rowCount_) return;
    rowHeights_[row] = std::max(height, 0);
    refresh();
}

void StringGrid::setDefaultRowHeight(int height) {
    defaultRowHeight_ = height;
    std::fill(rowHeights_.begin(), rowHeights_.end(), height);
    refresh();
}

void StringGrid::setDefaultColWidth(int width) {
    defaultColWidth_ = width;
    std::fill(colWidths_.begin(), colWidths_.end(), width);
    refresh();
}

void StringGrid::setTopRow(int row) {
    verticalScrollBar()->setValue(std::max(row - fixedRows_, 0));
    topRow_ = std::clamp(fixedRows_ + verticalScrollBar()->value(), fixedRows_, rowCount_ - 1);
    refresh();
}

int StringGrid::bodyHeight() const {
    return viewport()->height() - (totalsVisible_ ? defaultRowHeight_ + 1 : 0);
}

int StringGrid::visibleRowCount() const {
    int y = 0;
    for (int r = 0; r < fixedRows_; ++r) y += rowHeights_[r] + 1;
    int count = 0;
    for (int r = topRow_; r < rowCount_; ++r) {
        y += rowHeights_[r] + 1;
        if (y > bodyHeight() + 1) break;
        ++count;
    }
    return count;
}

int StringGrid::visibleColCount() const {
    int x = 0;
    for (int c = 0; c < fixedCols_; ++c) x += colWidths_[c] + 1;
    int count = 0;
    for (int c = leftCol_; c < colCount_; ++c) {
        x += colWidths_[c] + 1;
        if (x > viewport()->width() + 1) break;
        ++count;
    }
    return count;
}

int StringGrid::colX(int col) const {
    int x = 0;
    for (int c = 0; c < fixedCols_; ++c) {
        if (c == col) return x;
        x += colWidths_[c] + 1;
    }
    if (col < leftCol_) return -1;
    for (int c = leftCol_; c < colCount_; ++c) {
        if (c == col) return x;
        x += colWidths_[c] + 1;
    }
    return -1;
}

int StringGrid::rowY(int row) const {
    int y = 0;
    for (int r = 0; r < fixedRows_; ++r) {
        if (r == row) return y;
        y += rowHeights_[r] + 1;
    }
    if (row < topRow_) return -1;
    for (int r = topRow_; r < rowCount_; ++r) {
        if (r == row) return y;
        y += rowHeights_[r] + 1;
    }
    return -1;
}

QRect StringGrid::cellRect(int col, int row) const {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return {};
    int x = colX(col), y = rowY(row);
    if (x < 0 || y < 0 || x >= viewport()->width() || y >= bodyHeight()) return {};
    return QRect(x, y, colWidths_[col], rowHeights_[row]);
}

bool StringGrid::mouseToCell(const QPoint& point, int& col, int& row) const {
    col = row = -1;
    if (point.y() >= bodyHeight()) return false;
    int x = 0;
    auto findCol = [&](int from, int to) {
        for (int c = from; c < to; ++c) {
            if (point.x() >= x && point.x() < x + colWidths_[c] + 1) return c;
            x += colWidths_[c] + 1;
        }
        return -1;
    };
    col = findCol(0, fixedCols_);
    if (col < 0) col = findCol(leftCol_, colCount_);
    int y = 0;
    auto findRow = [&](int from, int to) {
        for (int r = from; r < to; ++r) {
            if (point.y() >= y && point.y() < y + rowHeights_[r] + 1) return r;
            y += rowHeights_[r] + 1;
        }
        return -1;
    };
    row = findRow(0, fixedRows_);
    if (row < 0) row = findRow(topRow_, rowCount_);
    if (col < 0 || row < 0) {
        col = row = -1;
        return false;
    }
    return true;
}

void StringGrid::setCurrent(int col, int row) {
    col = std::clamp(col, fixedCols_, colCount_ - 1);
    row = std::clamp(row, fixedRows_, rowCount_ - 1);
    if (editorVisible()) commitEditor();
    bool changed = col != col_ || row != row_;
    col_ = col;
    row_ = row;
    anchorCol_ = col;
    anchorRow_ = row;
    selection_ = rowSelect_ ? GridRect{fixedCols_, row, colCount_ - 1, row} : GridRect{col, row, col, row};
    ensureVisible(col, row);
    viewport()->update();
    if (changed) emit currentCellChanged(col_, row_);
}

void StringGrid::moveCurrentWithin(int col, int row) {
    if (editorVisible()) commitEditor();
    const bool changed = col != col_ || row != row_;
    col_ = col;
    row_ = row;
    ensureVisible(col, row);
    viewport()->update();
    if (changed) emit currentCellChanged(col_, row_);
}

void StringGrid::setSelection(const GridRect& rect) {
    selection_ = {std::clamp(std::min(rect.left, rect.right), 0, colCount_ - 1),
                  std::clamp(std::min(rect.top, rect.bottom), 0, rowCount_ - 1),
                  std::clamp(std::max(rect.left, rect.right), 0, colCount_ - 1),
                  std::clamp(std::max(rect.top, rect.bottom), 0, rowCount_ - 1)};
    viewport()->update();
}

void StringGrid::selectTo(int col, int row, bool extend) {
    if (!extend || !rangeSelect_) {
        setCurrent(col, row);
        return;
    }
    col = std::clamp(col, fixedCols_, colCount_ - 1);
    row = std::clamp(row, fixedRows_, rowCount_ - 1);
    bool changed = col != col_ || row != row_;
    col_ = col;
    row_ = row;
    if (rowSelect_)
        selection_ = {fixedCols_, std::min(anchorRow_, row), colCount_ - 1, std::max(anchorRow_, row)};
    else
        selection_ = {std::min(anchorCol_, col), std::min(anchorRow_, row), std::max(anchorCol_, col),
                      std::max(anchorRow_, row)};
    ensureVisible(col, row);
    viewport()->update();
    if (changed) emit currentCellChanged(col_, row_);
}

void StringGrid::setEditing(bool on) {
    editing_ = on;
    if (!on && editorVisible()) commitEditor();
}

void StringGrid::setRowSelect(bool on) {
    rowSelect_ = on;
    selection_ = on ? GridRect{fixedCols_, row_, colCount_ - 1, row_} : GridRect{col_, row_, col_, row_};
    viewport()->update();
}

void StringGrid::setSelectionColours(const QColor& background, const QColor& text, bool bold) {
    selBackground_ = background;
    selText_ = text;
    selBold_ = bold;
    viewport()->update();
}

void StringGrid::setTotalsVisible(bool on) {
    totalsVisible_ = on;
    refresh();
}

void StringGrid::setTotalsText(int col, const QString& text) {
    if (col < 0 || col >= colCount_) return;
    totals_[col] = text;
    viewport()->update();
}

QString StringGrid::totalsText(int col) const {
    return col >= 0 && col < colCount_ ? totals_[col] : QString();
}

void StringGrid::addLineMark(int kind, int index, const QColor& colour, int width) {
    marks_.push_back({kind, index, colour, width});
    viewport()->update();
}

QLine StringGrid::lineMarkLine(int kind, int index) const {
    if (kind == 1) {
        const QRect row = cellRect(0, index);
        if (row.isEmpty()) return {};
        const QRect last = cellRect(colCount_ - 1, index);
        const int right = last.isEmpty() ? viewport()->width() : last.right();
        return QLine(row.left(), row.bottom(), right, row.bottom());
    }
    if (kind == 2) {
        const QRect col = cellRect(index, 0);
        if (col.isEmpty()) return {};
        const QRect last = cellRect(index, rowCount_ - 1);
        const int bottom = last.isEmpty() ? bodyHeight() : last.bottom();
        return QLine(col.right(), col.top(), col.right(), bottom);
    }
    return {};
}

void StringGrid::clearLineMarks() {
    marks_.clear();
    viewport()->update();
}

void StringGrid::endUpdate() {
    if (updateLock_ > 0) --updateLock_;
    if (!updateLock_) viewport()->update();
}

void StringGrid::refresh() {
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void StringGrid::updateScrollBars() {
    // The last top row that still fills the body with rows.
    int fixedHeight = 0;
    for (int r = 0; r < fixedRows_; ++r) fixedHeight += rowHeights_[r] + 1;
    int room = bodyHeight() - fixedHeight;
    int maxTop = rowCount_ - 1, used = 0;
    for (int r = rowCount_ - 1; r >= fixedRows_; --r) {
        used += rowHeights_[r] + 1;
        if (used > room + 1) break;
        maxTop = r;
    }
    maxTop = std::max(maxTop, fixedRows_);
    verticalScrollBar()->setRange(0, maxTop - fixedRows_);
    verticalScrollBar()->setPageStep(std::max(visibleRowCount(), 1));

    int fixedWidth = 0;
    for (int c = 0; c < fixedCols_; ++c) fixedWidth += colWidths_[c] + 1;
    int roomX = viewport()->width() - fixedWidth;
    int maxLeft = colCount_ - 1;
    used = 0;
    for (int c = colCount_ - 1; c >= fixedCols_; --c) {
        used += colWidths_[c] + 1;
        if (used > roomX + 1) break;
        maxLeft = c;
    }
    maxLeft = std::max(maxLeft, fixedCols_);
    horizontalScrollBar()->setRange(0, maxLeft - fixedCols_);
    horizontalScrollBar()->setPageStep(std::max(visibleColCount(), 1));
    topRow_ = fixedRows_ + verticalScrollBar()->value();
    leftCol_ = fixedCols_ + horizontalScrollBar()->value();
}

void StringGrid::scrollContentsBy(int, int) {
    topRow_ = fixedRows_ + verticalScrollBar()->value();
    leftCol_ = fixedCols_ + horizontalScrollBar()->value();
    placeEditor();
    viewport()->update();
}

void StringGrid::ensureVisible(int col, int row) {
    if (row >= fixedRows_) {
        if (row < topRow_) {
            verticalScrollBar()->setValue(row - fixedRows_);
        } else {
            while (row >= topRow_ + std::max(visibleRowCount(), 1) &&
                   verticalScrollBar()->value() < verticalScrollBar()->maximum()) {
                verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
                topRow_ = fixedRows_ + verticalScrollBar()->value();
            }
        }
    }
    if (col >= fixedCols_) {
        if (col < leftCol_) {
            horizontalScrollBar()->setValue(col - fixedCols_);
        } else {
            while (col >= leftCol_ + std::max(visibleColCount(), 1) &&
                   horizontalScrollBar()->value() < horizontalScrollBar()->maximum()) {
                horizontalScrollBar()->setValue(horizontalScrollBar()->value() + 1);
                leftCol_ = fixedCols_ + horizontalScrollBar()->value();
            }
        }
    }
}

QSize StringGrid::sizeHint() const {
    int w = 2 * frameWidth(), h = 2 * frameWidth();
    for (int c = 0; c < colCount_; ++c) w += colWidths_[c] + 1;
    for (int r = 0; r < rowCount_; ++r) h += rowHeights_[r] + 1;
    if (totalsVisible_) h += defaultRowHeight_ + 1;
    return {std::min(w, 1000), std::min(h, 800)};
}

void StringGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    refresh();
}

void StringGrid::hideEvent(QHideEvent* event) {
    // A page or window the user leaves keeps what was typed in its grid.
    finishEditor(false);
    QAbstractScrollArea::hideEvent(event);
}

void StringGrid::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().base());
    const int body = bodyHeight();
    auto drawCell = [&](int c, int r, const QRect& rect) {
        bool fixed = c < fixedCols_ || r < fixedRows_;
        bool selected = !fixed && selection_.contains(c, r);
        CellStyle style;
        style.alignment = alignment_;
        if (fixed) {
            style.background = kFixedBackground;
            style.text = Qt::black;
        } else if (selected) {
            style.background = selBackground_;
            style.text = selText_;
            style.bold = selBold_;
        } else {
            style.background = Qt::white;
            style.text = Qt::black;
        }
        if (styler_) styler_(c, r, selected, style);
        p.fillRect(rect, style.background);
        QFont f = fixed ? fixedFont_ : dataFont_;
        if (style.bold) f.setBold(true);
        p.setFont(f);
        p.setPen(style.text);
        p.drawText(rect.adjusted(kTextMargin, 0, -kTextMargin, 0), style.alignment, cells_[index(c, r)]);
        if (!fixed && c == col_ && r == row_ && hasFocus() && !rowSelect_) {
            QPen pen(Qt::black, 1, Qt::DotLine);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(rect.adjusted(0, 0, -1, -1));
        }
    };
    auto rowsOf = [&](auto&& visit) {
        for (int r = 0; r < fixedRows_; ++r) visit(r);
        for (int r = topRow_; r < rowCount_; ++r) {
            int y = rowY(r);
            if (y < 0 || y >= body) break;
            visit(r);
        }
    };
    auto colsOf = [&](auto&& visit) {
        for (int c = 0; c < fixedCols_; ++c) visit(c);
        for (int c = leftCol_; c < colCount_; ++c) {
            int x = colX(c);
            if (x < 0 || x >= viewport()->width()) break;
            visit(c);
        }
    };
    p.save();
    p.setClipRect(0, 0, viewport()->width(), body);
    rowsOf([&](int r) {
        colsOf([&](int c) {
            QRect rect(colX(c), rowY(r), colWidths_[c], rowHeights_[r]);
            drawCell(c, r, rect);
            bool fixed = c < fixedCols_ || r < fixedRows_;
            p.setPen(fixed ? kFixedLineColour : kLineColour);
            p.drawLine(rect.right() + 1, rect.top(), rect.right() + 1, rect.bottom() + 1);
            p.drawLine(rect.left(), rect.bottom() + 1, rect.right() + 1, rect.bottom() + 1);
        });
    });
    p.restore();
    if (totalsVisible_) {
        int y = body + 1;
        p.fillRect(0, body, viewport()->width(), viewport()->height() - body, kFixedBackground);
        p.setPen(kFixedLineColour);
        p.drawLine(0, body, viewport()->width(), body);
        QFont f = dataFont_;
        f.setBold(true);
        p.setFont(f);
        colsOf([&](int c) {
            QRect rect(colX(c), y, colWidths_[c], defaultRowHeight_);
            p.setPen(Qt::black);
            p.drawText(rect.adjusted(kTextMargin, 0, -kTextMargin, 0), alignment_, totals_[c]);
            p.setPen(kFixedLineColour);
            p.drawLine(rect.right() + 1, rect.top(), rect.right() + 1, rect.bottom());
        });
    }
    for (const Mark& mark : marks_) {
        const QLine line = lineMarkLine(mark.kind, mark.index);
        if (line.isNull()) continue;
        p.setPen(QPen(mark.colour, mark.width));
        p.drawLine(line);
    }
}

int StringGrid::sizingEdgeAt(const QPoint& point) const {
    if (!colSizing_) return -1;
    int fixedHeight = 0;
    for (int r = 0; r < fixedRows_; ++r) fixedHeight += rowHeights_[r] + 1;
    if (point.y() >= fixedHeight) return -1;
    for (int c = 0; c < colCount_; ++c) {
        int x = colX(c);
        if (x < 0) continue;
        int edge = x + colWidths_[c];
        if (std::abs(point.x() - edge) <= kSizingGrip) return c;
    }
    return -1;
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    QPoint pos = event->position().toPoint();
    int c, r;
    if (event->button() != Qt::LeftButton) {
        // Any button makes the pressed cell current, so that a pop-up menu
        // acts on it; a press inside the selection keeps the selection for it.
        // On a row's fixed cell (its code) the row becomes current.
        if (mouseToCell(pos, c, r) && r >= fixedRows_) {
            if (c < fixedCols_) setCurrent(std::max(col_, fixedCols_), r);
            else if (selection_.contains(c, r)) moveCurrentWithin(c, r);
            else setCurrent(c, r);
        }
        return;
    }
    int edge = sizingEdgeAt(pos);
    if (edge >= 0) {
        sizingCol_ = edge;
        sizingStartX_ = pos.x();
        sizingStartWidth_ = colWidths_[edge];
        return;
    }
    if (!mouseToCell(pos, c, r)) return;
    if (c >= fixedCols_ && r >= fixedRows_) {
        clickOnCurrent_ = c == col_ && r == row_;
        selectTo(c, r, event->modifiers() & Qt::ShiftModifier);
        dragging_ = true;
        dragAnnounced_ = false;
        pressPos_ = pos;
    }
    emit cellClicked(c, r);
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
    QPoint pos = event->position().toPoint();
    if (sizingCol_ >= 0) {
        setColWidth(sizingCol_, std::max(sizingStartWidth_ + pos.x() - sizingStartX_, 4));
        return;
    }
    viewport()->setCursor(sizingEdgeAt(pos) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    if (!dragAnnounced_ && (pos - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
        dragAnnounced_ = true;
        clickOnCurrent_ = false;  // a drag is no click that opens the editor
        emit dragStarted(col_, row_);
    }
    int c, r;
    if (rangeSelect_ && mouseToCell(pos, c, r) && c >= fixedCols_ && r >= fixedRows_)
        selectTo(c, r, true);
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
    sizingCol_ = -1;
    dragging_ = false;
    if (clickOnCurrent_ && editing_ && event->button() == Qt::LeftButton) showEditor();
    clickOnCurrent_ = false;
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    int c, r;
    clickOnCurrent_ = false;
    if (mouseToCell(event->position().toPoint(), c, r)) emit cellDoubleClicked(c, r);
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    handleKey(event->key(), event->modifiers(), event->text());
}

void StringGrid::handleKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (keyHandler_) {
        keyHandler_(key, modifiers);
        if (key == 0) return;
    }
    bool shift = modifiers & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Up: selectTo(col_, row_ - 1, shift); return;
    case Qt::Key_Down: selectTo(col_, row_ + 1, shift); return;
    case Qt::Key_Left: selectTo(col_ - 1, row_, shift); return;
    case Qt::Key_Right: selectTo(col_ + 1, row_, shift); return;
    case Qt::Key_PageUp: selectTo(col_, row_ - std::max(visibleRowCount(), 1), shift); return;
    case Qt::Key_PageDown: selectTo(col_, row_ + std::max(visibleRowCount(), 1), shift); return;
    case Qt::Key_Home: selectTo(fixedCols_, row_, shift); return;
    case Qt::Key_End: selectTo(colCount_ - 1, row_, shift); return;
    case Qt::Key_F2:
        if (editing_) showEditor();
        return;
    default: break;
    }
    if (editing_ && !text.isEmpty() && text.at(0).isPrint() && !(modifiers & Qt::ControlModifier))
        showEditor(&text);
}

// The editor is open from showEditor until it is committed or cancelled,
// even while the grid itself is hidden.
bool StringGrid::editorVisible() const { return editor_ && editCol_ >= 0; }

void StringGrid::showEditor(const QString* initialText) {
    if (!editing_ || col_ < fixedCols_ || row_ < fixedRows_) return;
    if (editorVisible()) finishEditor(false);
    if (!editor_) {
        editor_ = new QLineEdit(viewport());
        editor_->setFrame(false);
        editor_->installEventFilter(this);
    }
    ensureVisible(col_, row_);
    const QString text = initialText ? *initialText : cell(col_, row_);
    editCol_ = col_;
    editRow_ = row_;
    editor_->setFont(dataFont_);
    editor_->setAlignment(alignment_ & Qt::AlignHorizontal_Mask);
    editor_->setText(text);
    if (!initialText) editor_->selectAll();
    editor_->setGeometry(cellRect(editCol_, editRow_));
    editor_->show();
    editor_->setFocus();
}

void StringGrid::placeEditor() {
    if (!editorVisible()) return;
    QRect rect = cellRect(editCol_, editRow_);
    if (rect.isEmpty()) {
        // The cell left the view (scrolled or sized away): what was typed
        // goes into it, as when the user leaves the cell.
        finishEditor(editor_->hasFocus());
        return;
    }
    editor_->setGeometry(rect);
}

void StringGrid::commitEditor() { finishEditor(true); }

void StringGrid::finishEditor(bool refocus) {
    if (!editorVisible()) return;
    int c = editCol_, r = editRow_;
    editCol_ = editRow_ = -1;
    editor_->hide();
    if (c < colCount_ && r < rowCount_ && cell(c, r) != editor_->text()) {
        setCell(c, r, editor_->text());
        emit cellEdited(c, r);
    }
    if (refocus) setFocus();
}

void StringGrid::discardEditorOn(int col, int row) {
    if (!editorVisible() || (col >= 0 && col != editCol_) || (row >= 0 && row != editRow_)) return;
    // A value the program puts into the cell (a new result) replaces the
    // typing, which must not come back over it later.
    const bool focused = editor_->hasFocus();
    editCol_ = editRow_ = -1;
    editor_->hide();
    if (focused) setFocus();
}

void StringGrid::cancelEditor() {
    if (!editorVisible()) return;
    editCol_ = editRow_ = -1;
    editor_->hide();
    setFocus();
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
            case Qt::Key_Escape: cancelEditor(); return true;
            case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Up: case Qt::Key_Down:
            case Qt::Key_Tab:
                commitEditor();
                handleKey(key->key(), key->modifiers(), {});
                return true;
            default: break;
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // A double click on the cell being edited is the grid's (it
            // switches the modes): the typing goes in and the grid hears it.
            const int c = editCol_, r = editRow_;
            commitEditor();
            clickOnCurrent_ = false;
            emit cellDoubleClicked(c, r);
            return true;
        } else if (event->type() == QEvent::FocusOut && editorVisible() &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            // Leaving the cell puts the text in; the editor's own menu does not.
            finishEditor(false);
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

}  // namespace santei::ui
