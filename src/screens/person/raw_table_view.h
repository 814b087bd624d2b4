#pragma once
// One table of the search screen's raw view: a person's rows, every column
// as text, with a navigator bar. An edited cell is written only after the
// user confirms it, through the writer the host gives (the register's bound
// statements); a refused value is shown as a message and the cell goes back.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "register/person_register.h"

class QPushButton;
class QTableWidget;

namespace santei::ui {

class TRawTableView : public QWidget {
    Q_OBJECT
public:
    // `gridName` names the grid (and the key of its column widths).
    TRawTableView(TableId table, const char* gridName, QWidget* parent = nullptr);

    using CellWriter = std::function<void(TableId, long long id, int column, const std::string& text)>;
    using RowDeleter = std::function<bool(TableId, long long id)>;
    void WritersSet(CellWriter writer, RowDeleter deleter);

    // The rows to show; the current row stays on its identity when it is
    // still there, else the first row becomes current.
    void RowsSet(const PersonRegister::RawTable& rows);
    // The identity of the current row; 0 when there is none.
    long long CurrentId() const;

    void WidthsLoad(const std::string& prefix);
    bool WidthsSave(const std::string& prefix) const;

signals:
    void CurrentRowChanged(long long id);
    // A cell was written or a row deleted: the host shows the rows afresh.
    void Changed();

private:
    void CellEdited(int row, int col);
    void RowDelete();
    void RowGo(int row);
    void ButtonsEnable();

    TableId table_;
    QTableWidget* grid_ = nullptr;
    QPushButton* first_ = nullptr;
    QPushButton* prior_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* refresh_ = nullptr;
    CellWriter writer_;
    RowDeleter deleter_;
    PersonRegister::RawTable rows_;
    bool loading_ = false;
};

// The title of a column in the raw view (the saved targets have titles of
// their own; other tables show the column names).
QString RawColumnTitle(TableId table, int column);

}  // namespace santei::ui
