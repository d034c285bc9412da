#pragma once

#include <QObject>
#include <QVariant>

// Controls are reached by name, and array elements by name and Index, every time they are
// used. A control missing from its window, or of another kind, is a fault of the window's build,
// not of the operator's input: it stops the program loudly rather than handing out no control.

template <typename Kind>
Kind* FindControl(const QObject& window, const char* name)
{
    auto* control = qobject_cast<Kind*>(window.findChild<QObject*>(QLatin1String(name)));
    if (!control)
        qFatal("%s holds no control \"%s\" of kind %s", window.metaObject()->className(), name,
               Kind::staticMetaObject.className());
    return control;
}

template <typename Kind>
Kind* FindElement(const QObject& window, const char* name, int index)
{
    for (QObject* element : window.findChildren<QObject*>(QLatin1String(name)))
        if (element->property("Index").toInt() == index)
            if (auto* control = qobject_cast<Kind*>(element))
                return control;
    qFatal("%s holds no %s(%d) of kind %s", window.metaObject()->className(), name, index,
           Kind::staticMetaObject.className());
    return nullptr;
}
