#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// A window's control of the given control name, its objectName, found as a screen reader or an
// automation tool finds it. A control that is not there stops the test at once, naming it,
// instead of a crash on a null pointer further on.
template <class T> T* control(const QObject& window, const QString& name)
{
    T* found = window.findChild<T*>(name);
    if (!found)
        qFatal("%s has no %s named %s", qPrintable(window.objectName()),
               T::staticMetaObject.className(), qPrintable(name));
    return found;
}

// An element of a control array: cmdDice0 to cmdDice7 are control(bar, "cmdDice", 0 to 7).
template <class T> T* control(const QObject& window, const QString& name, int index)
{
    return control<T>(window, name + QString::number(index));
}
