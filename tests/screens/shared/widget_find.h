#pragma once
// A screen's controls found by object name in tests: a missing control ends
// the test program at once with its name, so a renamed control is found fast.
#include <QAbstractButton>
#include <QString>
#include <QTest>
#include <QWidget>

namespace santei::testing {

template <class T>
T* Child(QWidget& form, const char* name) {
    T* child = form.findChild<T*>(name);
    if (!child) qFatal("no control %s", name);
    return child;
}

// The same for a name put together at run time ("CkBox%1").
template <class T>
T* Child(QWidget& form, const QString& name) {
    return Child<T>(form, name.toUtf8().constData());
}

// A left click on the button of that name.
inline void Click(QWidget& form, const char* name) {
    QTest::mouseClick(Child<QAbstractButton>(form, name), Qt::LeftButton);
}
inline void Click(QWidget& form, const QString& name) { Click(form, name.toUtf8().constData()); }

}  // namespace santei::testing
