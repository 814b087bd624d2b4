#pragma once
// A data file written for a Qt test as the program's own data files come:
// the text in code page 932, whatever was in the file before replaced.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>
#include <string>

#include "common/codepage.h"

namespace santei::testing {

inline void WriteCp932(const QString& path, const std::string& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::fromStdString(Utf8ToCp932(text)));
}

}  // namespace santei::testing
