// Test entry point: an offscreen application (fonts and painting work without a display)
// with the locale pinned to pt-BR, as the accountants' workstations have it. What the program
// remembers for its user (Qt's settings in the user's folder) goes to a folder of the run's
// own, emptied before each test, so that no test sees another's choices or the machine's.
// A suite whose set-up failed fails each of its tests instead of leaving them skipped, which
// the test runner would count as passed.
#include "platform/text/c_numeric_locale.h"

#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef ENSINO_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

namespace {

class PreferenciasVazias : public testing::EmptyTestEventListener {
public:
    explicit PreferenciasVazias(QString pasta) : m_pasta(std::move(pasta)) {}
    void OnTestStart(const testing::TestInfo &) override {
        QDir(m_pasta).removeRecursively();
        QDir().mkpath(m_pasta);
    }

private:
    QString m_pasta;
};

class SuiteSemPreparo : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo &) override {
        const testing::TestSuite *suite = testing::UnitTest::GetInstance()->current_test_suite();
        if (suite && suite->ad_hoc_test_result().Failed())
            ADD_FAILURE() << "the suite's set-up failed (above): this test did not run";
    }
};

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    txt::keepCNumericLocale();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QTemporaryDir preferencias;
    const QString pasta = preferencias.filePath(QStringLiteral("config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta);
    testing::UnitTest::GetInstance()->listeners().Append(new PreferenciasVazias(pasta));
    testing::UnitTest::GetInstance()->listeners().Append(new SuiteSemPreparo);
    return RUN_ALL_TESTS();
}
