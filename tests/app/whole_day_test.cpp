// A dietitian's day in one program run, from the main menu: person 青木 with
// a target weight, group ひまわり組, person 井上 without one, group さくら組,
// and back to 青木; each calculated, printed and stored. Every stored row and
// every printed sheet must belong to its own subject with its own numbers.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>
#include <stdexcept>

#include "../reports/pdf_reader.h"
#include "app/big_menu_button.h"
#include "app/esan_menu_f.h"
#include "app/startup.h"
#include "app_fixture.h"
#include "common/folders.h"
#include "common/settings.h"
#include "engine/group_table.h"
#include "engine/requirement_record.h"
#include "engine/santei_course.h"
#include "engine/target_calc.h"
#include "register/person_register.h"
#include "screens/calculation/esantei3_f.h"
#include "screens/group/esan_inp_g_f.h"
#include "screens/group/jinkousei_fm.h"
#include "screens/group/santei_group_panel.h"
#include "ui/dialog_seam.h"
#include "ui/screen_seam.h"
#include "ui/sounds.h"
#include "ui/string_grid.h"

using namespace santei;
using namespace santei::app;
using santei::ui::ScriptedDialogs;
using santei::ui::ScriptedScreens;

namespace {

// The answers of the choice "利用者の選択".
constexpr int kChooseNew = 0, kChooseRegistered = 1;

template <class T>
T* Child(QWidget& form, const char* name) {
    T* w = form.findChild<T*>(name);
    if (!w) throw std::runtime_error(std::string("no control ") + name);
    return w;
}
void Click(QWidget& form, const char* name) { Child<QAbstractButton>(form, name)->click(); }
void Text(QWidget& form, const char* name, const QString& text) {
    Child<QLineEdit>(form, name)->setText(text);
}

struct PersonTyped {
    QString name;
    int sex, age, activity;
    QString height, weight, waist, target;
};

// The sheet's words, or none when nothing was printed (a group's own table
// follows on the pages after the sheet).
QStringList SheetWords(const QString& pdf) {
    if (PdfReader::Pages(pdf) < 1) return {};
    QStringList words;
    for (const auto& w : PdfReader::Words(pdf, 1)) words << w.text;
    return words;
}

}  // namespace

class WholeDayTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Installation> inst_;
    std::unique_ptr<ui::RecordedSounds> sounds_;
    std::unique_ptr<SanteiStartup> startup_;
    ScriptedDialogs* dialogs_ = nullptr;
    ScriptedScreens* screens_ = nullptr;

    // What each calculation showed and printed.
    struct Outcome {
        std::string code;
        QString energy;
        QStringList sheet;
    };

    QString Pdf(const char* name) const { return inst_->root.path() + "/" + name + ".pdf"; }

    // The calculation screen's part: the method, 開始, the sheet, 登録.
    void Calculate(QDialog& dialog, int method, const QString& pdf, Outcome& out) {
        auto& form = static_cast<ui::TESantei3F&>(dialog);
        form.PMenu2_Call(kCourseExpert);
        form.Santei_CkBox_Set(method);
        form.GroupPanel().EditorSet([](const QString&, const QStringList&) { return QString(); });
        dialogs_->Ok().No();  // the trial notice; keep the calculated targets
        Click(form, "Santei_StartBn");
        out.energy = Child<QLineEdit>(form, "EngEdit")->text().trimmed();
        dialogs_->Path(pdf);
        Click(form, "PrintBtn");
        out.sheet = SheetWords(pdf);
        Click(form, "SaveBtn");
    }

    Outcome PersonNew(const PersonTyped& p, int method, const char* pdf) {
        Outcome out;
        dialogs_->Choose(kChooseNew);
        screens_->Then([this, p](QDialog& input) {
            Text(input, "E_Name", p.name);
            Text(input, "E_Tosi", QString::number(p.age));
            Child<QComboBox>(input, "E_Sex")->setCurrentIndex(p.sex);
            Child<QComboBox>(input, "E_Kyoud")->setCurrentIndex(p.activity);
            Text(input, "E_Sinchou", p.height);
            Text(input, "E_GTaijyu", p.weight);
            Text(input, "E_Fukui", p.waist);
            Text(input, "E_MTaijyu", p.target);
            Click(input, "PL_NextBtn");
        });
        screens_->Then([this, method, pdf, &out](QDialog& d) { Calculate(d, method, Pdf(pdf), out); });
        Click(*startup_->MainMenu(), "SBtn1");
        out.code = startup_->State().ShoyouM.Knj.Kcode.str();
        return out;
    }

    Outcome GroupNew(const QString& name, const GroupGridRows& rows, const char* pdf) {
        Outcome out;
        dialogs_->Choose(kChooseNew).Type(name);
        screens_->Then([rows](QDialog& input) {
            auto& form = static_cast<ui::TESanInpGF&>(input);
            form.Frame().RowsPut(1, rows);
            Click(input, "PL_NextBtn");
        });
        screens_->Then([this, pdf, &out](QDialog& d) { Calculate(d, 1, Pdf(pdf), out); });
        Click(*startup_->MainMenu(), "ShineSpeedButton1");
        out.code = startup_->State().ShoyouM.Knj.Kcode.str();
        return out;
    }

private slots:
    void init() {
        inst_ = std::make_unique<Installation>();
        QVERIFY(inst_->Make());
        qputenv("XDG_DATA_HOME", inst_->DataHome().toUtf8());
        sounds_ = std::make_unique<ui::RecordedSounds>();
        FolderPathsReset();
        SettingsFileSet("");
        StartupOptions options;
        options.programFile = inst_->ProgramFile().toStdString();
        options.lockFolder = inst_->Runtime();
        startup_ = std::make_unique<SanteiStartup>(options);
    }
    void cleanup() {
        startup_->MainMenu()->close();
        startup_->Finish();
        startup_.reset();
        sounds_.reset();
        FolderPathsReset();
        SettingsFileSet("");
        inst_.reset();
    }

    void personGroupPersonGroupAndBackEachKeepsItsOwnRowsAndSheets() {
        if (!PdfReader::Available()) QSKIP("pdftotext / pdfinfo not installed");
        QCOMPARE(startup_->Start(), StartOutcome::Started);
        ScriptedDialogs dialogs;
        ScriptedScreens screens;
        dialogs_ = &dialogs;
        screens_ = &screens;

        // 青木: a man of 50, 170 cm, 75 kg, target 70 kg, on the target weight.
        const Outcome p = PersonNew({"青木　一郎", kMale, 50, 1, "170", "75", "88", "70"},
                                    kMethodTargetWeight, "p");
        // ひまわり組: 14 women of 80 and 6 men of 82, activity I, reference
        // physique. Energies of the 2010 tables: women 70+ I 1450, men 70+ I
        // 1850 kcal, as working targets in whole hundreds 1400 and 1800;
        // (14 × 1400 + 6 × 1800) / 20 = 1520 → 1500.
        const Outcome a = GroupNew("ひまわり組", {{"1", "80", "女", "低い", "", "", "14"},
                                                  {"2", "82", "男", "低い", "", "", "6"}}, "a");
        // 井上: a woman of 40, 158 cm, 52 kg, no target weight. The target
        // weight method remembered is greyed for her: the national average
        // is used, women 30-49 II 2000 kcal (not 0).
        const Outcome q = PersonNew({"井上　花子", kFemale, 40, 1, "158", "52", "76", ""},
                                    kMethodTargetWeight, "q");
        // さくら組: 8 boys and 9 girls of 5; 3-5 years II: boys 1300, girls
        // 1250 kcal (working targets 1300 and 1200); (10400 + 10800) / 17 =
        // 1247 → 1200.
        const Outcome b = GroupNew("さくら組", {{"1", "5", "男", "普通", "", "", "8"},
                                                {"2", "5", "女", "普通", "", "", "9"}}, "b");
        // Back to 青木, picked in the search.
        Outcome p2;
        dialogs.Choose(kChooseRegistered);
        screens.Then([](QDialog& search) {
            auto* grid = Child<ui::StringGrid>(search, "Sg2");
            for (int row = 0; row < grid->rowCount(); ++row)
                for (int col = 0; col < grid->colCount(); ++col)
                    if (grid->cell(col, row).contains("青木")) {
                        grid->setCurrent(col, row);
                        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                                           grid->cellRect(col, row).center());
                    }
            Click(search, "RetOkBtn");
        });
        QString nameShown, targetShown;
        screens.Then([&](QDialog& input) {
            nameShown = Child<QLineEdit>(input, "E_Name")->text();
            targetShown = Child<QLineEdit>(input, "E_MTaijyu")->text().trimmed();
            Click(input, "PL_NextBtn");
        });
        screens.Then([&](QDialog& d) { Calculate(d, kMethodTargetWeight, Pdf("p2"), p2); });
        Click(*startup_->MainMenu(), "SBtn1");
        p2.code = startup_->State().ShoyouM.Knj.Kcode.str();
        QCOMPARE(screens.Unanswered(), 0);

        QCOMPARE(nameShown, QString("青木　一郎"));
        QCOMPARE(targetShown, QString("70"));
        QCOMPARE(p2.code, p.code);
        // Four subjects, each under its own code.
        const std::set<std::string> codes{p.code, a.code, q.code, b.code};
        QCOMPARE(codes.size(), std::size_t(4));

        // The energies of each subject, as shown, stored and printed.
        // 青木 at his target: basal metabolic standard of men 50-69 21.5 kcal/kg,
        // activity II 1.75: 21.5 × 70 × 1.75 = 2633.75 → 2600.
        QCOMPARE(p.energy, QString("2600"));
        QCOMPARE(p2.energy, p.energy);
        QCOMPARE(a.energy, QString("1500"));
        QCOMPARE(q.energy, QString("2000"));
        QCOMPARE(b.energy, QString("1200"));
        PersonRegister reg(*startup_->DataModule());
        for (const Outcome* o : std::initializer_list<const Outcome*>{&p2, &a, &q, &b})
            QCOMPARE(QString::fromStdString(reg.HistoryLast(o->code)->HShr_s[0]), o->energy);

        // The stored rows are the subjects' own.
        const auto person = [&](const std::string& code) { return reg.PersonFind(code)->header; };
        QCOMPARE(person(p.code).Name.str(), std::string("青木　一郎"));
        QCOMPARE(int(person(p.code).Tosi), 50);
        QCOMPARE(int(person(p.code).Sex), int(kMale));
        QCOMPARE(person(q.code).Name.str(), std::string("井上　花子"));
        QCOMPARE(int(person(q.code).Sex), int(kFemale));
        QCOMPARE(person(a.code).Name.str(), std::string("ひまわり組"));
        QCOMPARE(int(person(a.code).Tosi), 0);
        QCOMPARE(person(b.code).Name.str(), std::string("さくら組"));
        QCOMPARE(int(person(b.code).Tosi), 0);
        QCOMPARE(reg.BodyLast(p.code)->targetWeight, 70.0);
        QCOMPARE(reg.BodyLast(q.code)->targetWeight, 0.0);
        QCOMPARE(reg.BodyLast(q.code)->weight, 52.0);
        QVERIFY(qAbs(reg.BodyLast(q.code)->bmi - 20.8) < 0.05);
        QVERIFY(reg.HistoryLast(a.code)->JinM.find("82") != std::string::npos);
        QVERIFY(reg.HistoryLast(b.code)->JinM.find("82") == std::string::npos);

        // Each sheet names its own subject, its energy and, for a group, its
        // own count; none names another subject.
        const struct {
            const Outcome* o;
            QString name, other;
            const char* count;
        } sheets[] = {{&p, "一郎", "ひまわり組", nullptr},   // the given names: the
                      {&a, "ひまわり組", "一郎", "20名"},        // text layer may spell
                      {&q, "花子", "一郎", nullptr},              // 青 as a radical
                      {&b, "さくら組", "ひまわり組", "17名"},
                      {&p2, "一郎", "花子", nullptr}};
        for (const auto& s : sheets) {
            QVERIFY2(!s.o->sheet.isEmpty(), qPrintable(s.name));
            QVERIFY2(s.o->sheet.contains(s.name), qPrintable(s.o->sheet.join(' ')));
            QVERIFY2(!s.o->sheet.contains(s.other), qPrintable(s.o->sheet.join(' ')));
            QVERIFY2(s.o->sheet.contains(s.o->energy + "kcal"), qPrintable(s.o->sheet.join(' ')));
            if (s.count) QVERIFY2(s.o->sheet.contains(s.count), qPrintable(s.o->sheet.join(' ')));
        }
    }
};

QTEST_MAIN(WholeDayTest)
#include "whole_day_test.moc"
