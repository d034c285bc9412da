#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <array>

// Controls are reached by name, and array elements by name and Index. A control missing from
// its window, or of another kind, is a fault of the window's build, not of the operator's input:
// it stops the program loudly rather than handing out no control.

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

// One accessor's control, looked up on its first use and remembered by the window instance.
// A lookup that fails stops the program, so nothing missing is remembered, also not while the
// window is still being built; a control destroyed since is looked up anew.
template <typename Kind>
class FoundControl {
public:
    template <typename Find>
    Kind* Get(const Find& find)
    {
        if (!control_)
            control_ = find();
        return control_;
    }
    Kind* Get(const QObject& window, const char* name)
    {
        return Get([&] { return FindControl<Kind>(window, name); });
    }

private:
    QPointer<Kind> control_;
};

// The elements 1 to N of a control array, each remembered like a FoundControl.
template <typename Kind, int N>
class FoundElements {
public:
    Kind* Get(const QObject& window, const char* name, int index)
    {
        return Get(index, [&] { return FindElement<Kind>(window, name, index); });
    }
    // Element `index` as `find` looks it up.
    template <typename Find>
    Kind* Get(int index, const Find& find)
    {
        // Another index names no element, and its lookup says so.
        return index >= 1 && index <= N ? found_[static_cast<std::size_t>(index - 1)].Get(find)
                                        : find();
    }

private:
    std::array<FoundControl<Kind>, N> found_;
};
