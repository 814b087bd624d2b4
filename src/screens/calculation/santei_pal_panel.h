#pragma once
// The floating method panel of the target calculation screen
// ("算定方式の確認とパラメ－タ"): the four method boxes used as one choice,
// the option groups of protein, fat and carbohydrate, the reference code and
// physique, and the explanation pages. The host decides what is offered
// (MethodPanelMake, OptionCaptionsMake) and answers the buttons.
#include <QFrame>
#include <array>

#include "engine/santei_course.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace santei::ui {

class TSanteiPalPanel : public QFrame {
    Q_OBJECT
public:
    // The option groups by number.
    enum Option : int { kProtein = 0, kFat = 1, kCarbohydrate = 2 };

    explicit TSanteiPalPanel(QWidget* parent = nullptr);

    // Captions and enablement of the method boxes; options free or fixed.
    void MethodsSet(const MethodPanel& panel);
    // Ticks only box `method` (none for a value outside 1..4).
    void MethodTick(int method);
    QString MethodCaption(int method) const;
    bool MethodEnabled(int method) const;

    void OptionCaptionsSet(const OptionCaptions& captions, bool individual, const QString& code);
    int OptionIndex(Option option) const;
    // An index outside the group's items chooses the first item.
    void OptionIndexSet(Option option, int index);
    QString OptionCaption(Option option) const;

    // The explanation page: 0 individual, 1 group, 2 pregnancy and lactation.
    void ExplanationShow(int page);

signals:
    void MethodClicked(int method);
    void StartClicked();
    void AboutClicked();
    void HelpClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QGroupBox* OptionGroup(Option option, const char* name, const char* title, int items);

    std::array<QCheckBox*, 5> boxes_{};  // [1..4] Santei_CkBox1..4
    std::array<QGroupBox*, 3> groups_{};
    std::array<QButtonGroup*, 3> choices_{};
    QLabel* fatLabel_ = nullptr;
    QLabel* crbLabel_ = nullptr;
    QLineEdit* CodeText = nullptr;
    QLineEdit* HTaiiText = nullptr;
    QLabel* codeLabel_ = nullptr;  // the captions of the two fields
    QLabel* bodyLabel_ = nullptr;
    QTabWidget* PageControl4 = nullptr;
    QPushButton* Santei_StartBn = nullptr;
    QPushButton* Santei_AboutBn = nullptr;
};

}  // namespace santei::ui
