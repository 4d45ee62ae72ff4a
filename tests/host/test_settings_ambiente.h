#pragma once

// Shared by the settings and folder tests: a temporary program folder, the environment
// variables the per-user folder depends on, and the working folder in which Windows-style
// paths (C:\X\...) land as relative folders on this machine; all put back afterwards.

#include "host/pasta_programa.h"
#include "tests/support/variavel_ambiente.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using VariavelGuardada = testsupport::VariavelAmbiente;

class AmbienteDeTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(QDir().mkpath(caminho(QStringLiteral("prog"))));
        DefinePastaPrograma(programa());
        qputenv("APPDATA", caminho(QStringLiteral("appdata")).toLocal8Bit());
        qunsetenv("USERDOMAIN");
        qputenv("XDG_CONFIG_HOME", caminho(QStringLiteral("xdg")).toLocal8Bit());
        ASSERT_TRUE(QDir::setCurrent(caminho(QStringLiteral("cwd"), true)));
    }
    void TearDown() override {
        QDir::setCurrent(cwdOriginal);
        DefinePastaPrograma(QString());
    }

    // An absolute path inside the temporary folder; made as a folder when asked.
    QString caminho(const QString &relativo, bool criaPasta = false) const {
        const QString p = tmp.filePath(relativo);
        if (criaPasta)
            QDir().mkpath(p);
        return p;
    }
    // As PastaPrograma gives it back: native, with a trailing separator.
    QString programa() const {
        return QDir::toNativeSeparators(caminho(QStringLiteral("prog"))) + QDir::separator();
    }

    static void grava(const QString &arquivo, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray le(const QString &arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void gravaNorvDoPrograma(const QByteArray &bytes) const {
        grava(programa() + QStringLiteral("NORV.INI"), bytes);
    }

    QTemporaryDir tmp;

private:
    QString cwdOriginal = QDir::currentPath();
    VariavelGuardada appdata{"APPDATA"};
    VariavelGuardada userdomain{"USERDOMAIN"};
    VariavelGuardada xdg{"XDG_CONFIG_HOME"};
};
