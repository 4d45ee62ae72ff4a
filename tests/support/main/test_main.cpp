// Test entry point: an offscreen application (fonts and painting work without a display)
// with the locale pinned to pt-BR, as the accountants' workstations have it.
#include "platform/text/c_numeric_locale.h"

#include <QLocale>
#include <gtest/gtest.h>

#ifdef ENSINO_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    txt::keepCNumericLocale();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return RUN_ALL_TESTS();
}
