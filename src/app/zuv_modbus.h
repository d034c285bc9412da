#pragma once

#include <QApplication>

// The application object: version data and the shared menu bar, set up before any window.
class ZUV_ModBus : public QApplication {
    Q_OBJECT
public:
    static constexpr int kMajorVersion = 1;
    static constexpr int kMinorVersion = 0;
    static constexpr int kBugVersion = 0;
    static constexpr int kStageCode = 0;
    static constexpr int kNonReleaseVersion = 0;
    static constexpr const char* kShortVersion = "";
    static constexpr const char* kLongVersion = "";
    static constexpr const char* kPackageInfo = "";

    ZUV_ModBus(int& argc, char** argv);
};
