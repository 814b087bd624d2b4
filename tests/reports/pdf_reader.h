#pragma once
// Reads a printed PDF back with poppler's command-line tools (pdfinfo,
// pdftotext); tests skip when the tools are missing.
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>

#include <utility>
#include <vector>

struct PdfReader {
    static bool Available() {
        return !QStandardPaths::findExecutable("pdftotext").isEmpty() &&
               !QStandardPaths::findExecutable("pdfinfo").isEmpty();
    }
    static QString Run(const QString& program, const QStringList& args) {
        QProcess process;
        process.start(program, args);
        if (!process.waitForFinished(30000)) return {};
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    static int Pages(const QString& pdf) {
        const QRegularExpression pages(R"(Pages:\s+(\d+))");
        const auto match = pages.match(Run("pdfinfo", {pdf}));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }
    // Size in points of the given page (1-based).
    static QSizeF PageSize(const QString& pdf, int page = 1) {
        const QString info =
            Run("pdfinfo", {"-f", QString::number(page), "-l", QString::number(page), pdf});
        const QRegularExpression size(R"(Page\s+\d+\s+size:\s+([\d.]+)\s+x\s+([\d.]+))");
        const auto match = size.match(info);
        return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                                : QSizeF();
    }
    // The page's text. Some ideographs come back as the look-alike Kangxi
    // radicals (⾷ for 食); compatibility normalisation folds them back.
    static QString Text(const QString& pdf, int page) {
        return RunRaw(pdf, page).normalized(QString::NormalizationForm_KC);
    }
    // Top and bottom (points from the page top) of the first word equal to `word`;
    // an empty pair when it is not on the page.
    static std::pair<double, double> WordSpan(const QString& pdf, int page, const QString& word) {
        const QString html = Run("pdftotext", {"-bbox", "-f", QString::number(page), "-l",
                                               QString::number(page), pdf, "-"})
                                 .normalized(QString::NormalizationForm_KC);
        const QRegularExpression re(
            R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re");
        for (auto it = re.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(3) == word) return {m.captured(1).toDouble(), m.captured(2).toDouble()};
        }
        return {};
    }
    // Every word of the page with its box in points from the page's top left.
    struct Word {
        QString text;
        double left = 0, top = 0, right = 0, bottom = 0;
    };
    static std::vector<Word> Words(const QString& pdf, int page) {
        const QString html = Run("pdftotext", {"-bbox", "-f", QString::number(page), "-l",
                                               QString::number(page), pdf, "-"})
                                 .normalized(QString::NormalizationForm_KC);
        const QRegularExpression re(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
        std::vector<Word> words;
        for (auto it = re.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                             m.captured(3).toDouble(), m.captured(4).toDouble()});
        }
        return words;
    }
    static QString RunRaw(const QString& pdf, int page) {
        return Run("pdftotext", {"-layout", "-f", QString::number(page), "-l",
                                 QString::number(page), pdf, "-"});
    }
};
