#pragma once

#include <QMenuBar>

class QMenu;

// The application's one menu bar: File (Quit) and Edit (the standard editing commands) between
// two untitled menus. The same instance serves the application and the main window.
class MenuBar1 : public QMenuBar {
    Q_OBJECT
public:
    // The shared instance, built on first use and kept until the application ends.
    static MenuBar1* Instance();

    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();

private:
    MenuBar1();

    QMenu* AddTopLevelMenu(const char* name, const QString& text);
    QMenu* TopLevelMenu(const char* name) const;
};
