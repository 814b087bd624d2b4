#pragma once
// The main menu: the four big buttons (individual, group, master tables,
// end), the "プロ仕様" switch with the database button, the greeting, about
// and sound buttons, the tool buttons and the background picture. Closing
// it ends the program.
#include <QImage>
#include <QPoint>

#include <future>
#include <memory>

#include "app/seam_answers.h"
#include "engine/engine_state.h"
#include "reports/grid_edit.h"
#include "reports/screen_base.h"

class QCheckBox;
class QLabel;
class QToolButton;

namespace santei {
class PersonRegister;
class TD_M1;
}
namespace santei::ui {
class TESanInpGF;
class TESanInpKF;
}

namespace santei::app {

class BigMenuButton;

class TESanMenuF : public reports::ScreenWindow {
    Q_OBJECT

public:
    // `dataModule` may be null (no register: the database button does nothing).
    TESanMenuF(EngineState& state, TD_M1* dataModule, QWidget* parent = nullptr);
    ~TESanMenuF() override;

    // The dispatcher of the four big buttons (tags 0..3).
    void MMen(int tag);
    void SanteiKojin();
    // The individual input screen once "個　 人" was pressed; null before.
    ui::TESanInpKF* InpKForm() const { return inpK_.get(); }
    ui::TESanInpGF* InpGForm() const { return inpG_.get(); }
    void SanteiGurup();
    void PMenu_YesInpCall();
    // Sets ProSpecOn and the check box.
    void SupeshaCk(bool value);
    // Applies ProSpecOn to the master button and the database button.
    void Sp_Check();
    void BackJpg_Set();
    void DBaseDirChagBtnClick();

    const QString& BackJpg() const { return backJpg_; }
    const QImage& Image1() const;
    bool ProSwitched() const { return proSwitched_; }
    // The master table list works with these; tests replace them.
    void SetMasterPieces(TableEditor* editor, CompTestQuestions* questions);

    static constexpr int kDesignWidth = 632;
    static constexpr int kDesignHeight = 459;
    static constexpr const char* kFormName = "ESanMenuF";
    static constexpr const char* kCaption = "食事摂取基準 算定プﾟﾛｸﾞﾗﾑ";
    static constexpr const char* kHelpTopic = "12";
    static constexpr const char* kHeaderText = "食事摂取基準算定　2010";
    static constexpr const char* kWelcomeText = "食事摂取基準量算定ﾌﾟﾛｸﾞﾗﾑへようこそ";

signals:
    // The menu was closed: the program ends.
    void Closed();

protected:
    bool event(QEvent* event) override;
    void FirstShow() override;
    void EachShow() override { FormActivate(); }
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void FormClose();
    void SupeshaListCkBoxClick();
    void ToolButtonClick(int tag);
    void GreetingShow();
    void BuildLayout();
    QToolButton* MakeToolButton(int tag, const QString& text, const QString& hint, int glyph);

    EngineState& state_;
    TD_M1* data_;
    // The built-in picture is decoded on a thread of its own while the menu
    // is built; whoever needs it first waits for it.
    void DesignPictureStart() const;
    void DesignPictureWait() const;
    mutable bool designStarted_ = false;
    mutable std::future<QImage> designPicture_;
    mutable QImage image1_;
    QString backJpg_;
    bool proSwitched_ = false;
    bool closed_ = false;

    BigMenuButton* SBtn1_ = nullptr;
    BigMenuButton* ShineSpeedButton1_ = nullptr;
    BigMenuButton* ShineSpeedButton2_ = nullptr;
    BigMenuButton* ProKBtn_ = nullptr;
    QCheckBox* SupeshaListCkBox_ = nullptr;
    QToolButton* DBaseDirChagBtn_ = nullptr;
    QToolButton* Ap_IniMsjBtn_ = nullptr;
    QToolButton* Image6_ = nullptr;
    QToolButton* SoundBtn_ = nullptr;
    QLabel* dateLabel_ = nullptr;

    // Built when first needed, so the menu starts light.
    std::unique_ptr<PersonRegister> register_;
    std::unique_ptr<ui::TESanInpKF> inpK_;
    std::unique_ptr<ui::TESanInpGF> inpG_;

    reports::GridTableEditor gridEditor_{this};
    SeamCompTestQuestions seamQuestions_;
    TableEditor* editor_ = &gridEditor_;
    CompTestQuestions* questions_ = &seamQuestions_;
};

// Messages of the screens that arrive with later versions.
inline constexpr const char* kRegisterClosedText =
    ",利用者の登録簿（データベース）が開いていないため,個人の入力画面を開けません。,";
inline constexpr const char* kRegisterClosedGroupText =
    ",利用者の登録簿（データベース）が開いていないため,グル－プの入力画面を開けません。,";
inline constexpr const char* kPictureUnreadableText = ",画像として読めないファイルです。,";

}  // namespace santei::app
