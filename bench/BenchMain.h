#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>

// The main of a benchmark program whose code needs a Qt application object: QApplication for
// windows (on the offscreen platform unless one is asked for), QCoreApplication otherwise.
template <typename Application> int runBenchmarks(int argc, char** argv)
{
    // A window system is needed for the widgets, not for the figures.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
