#pragma once
// The head of the food composition check: whose plan it is (the person's
// sex, age, activity, height and weights, hidden for a group) and the file
// panel of professional use: the reference code and energy of the
// composition row, the composition and weighted-average table files with
// their edit buttons, and the rewrite of the composition row. The host
// answers the choices and buttons.
#include <QWidget>

#include "engine/requirement_record.h"
#include "engine/santei_choice.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace santei::ui {

class ShgChekHeader : public QWidget {
    Q_OBJECT
public:
    explicit ShgChekHeader(QWidget* parent = nullptr);

    // The name, and for a person (not a group) the person fields.
    void PersonShow(const std::string& name, const PersonHeader& person, bool group);
    // The reference code and the energy of its composition row.
    void RowShow(const std::string& code, int energy);
    // A table slot's combo box (2 or 4).
    void ComboShow(int slot, const SanteiComboContent& content);
    // The file panel works only in professional use; otherwise a note says so.
    void ProSpecSet(bool on);

    QString Code() const;
    QString Energy() const;

signals:
    void FilePicked(int slot, const QString& name);
    void FileEditClicked(int slot);
    void RewriteClicked();

private:
    QWidget* PersonFields();
    QWidget* FilePanel();
    QComboBox* Combo(int slot) const;

    QLabel* NameLb = nullptr;
    QWidget* personBox_ = nullptr;
    QLineEdit* LeSex = nullptr;
    QLineEdit* LeTosi = nullptr;
    QLineEdit* Lekyoudo = nullptr;
    QLineEdit* E_Sinchou = nullptr;
    QLineEdit* E_GTaijyu = nullptr;
    QLineEdit* E_MTaijyu = nullptr;
    QLineEdit* E_MBMI = nullptr;
    QGroupBox* KojinOrGrpPn1 = nullptr;
    QLineEdit* San_Code = nullptr;
    QLineEdit* San_Enrg = nullptr;
    QComboBox* CBox2 = nullptr;
    QComboBox* CBox4 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* SgReWriteBtn = nullptr;
    QLabel* ProBox = nullptr;
};

}  // namespace santei::ui
