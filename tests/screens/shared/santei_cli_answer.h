#pragma once
// santei-cli run from the calculation screen tests, which compare the
// screen with what the command line calculates on the same tables.
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <array>

#include "engine/nutrients.h"

namespace santei::testing {

// What every calculation prints: the targets and the 13 food group grams,
// with the whole JSON object for the rest.
struct CliAnswer {
    bool ok = false;
    QJsonObject json;
    std::array<double, kNutrientCount> targets{};
    std::array<int, 13> grams{};
};

// Runs santei-cli with `args`; not ok (with its error output logged) when
// it fails or does not finish within `timeoutMs`.
inline CliAnswer CliAsk(const QStringList& args, int timeoutMs) {
    QProcess cli;
    cli.start(SANTEI_CLI, args);
    CliAnswer a;
    if (!cli.waitForFinished(timeoutMs) || cli.exitCode() != 0) {
        qWarning() << cli.readAllStandardError();
        return a;
    }
    a.json = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    const QJsonArray targets = a.json["targets"].toArray();
    for (int n = 0; n < kNutrientCount; ++n) a.targets[n] = targets[n].toDouble();
    const QJsonArray grams = a.json["grams"].toArray();
    for (int g = 0; g < 13; ++g) a.grams[g] = grams[g].toInt();
    a.ok = true;
    return a;
}

}  // namespace santei::testing
