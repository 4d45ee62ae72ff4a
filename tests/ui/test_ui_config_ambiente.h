#pragma once

// Shared by the settings-window tests: a program folder whose NORV.INI names a data folder,
// and, for the windows that read the database, a throwaway host database with the shared data
// module and the interaction recorded.

#include "tests/host/test_settings_ambiente.h"
#include "tests/support/statements/ambiente_quadro.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <memory>

class ConfigTest : public AmbienteDeTeste {
protected:
    void SetUp() override {
        AmbienteDeTeste::SetUp();
        base = caminho(QStringLiteral("base"), true) + u'/';
        ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("ARQ2019")));
        gravaNorv({});
    }
    void TearDown() override {
        amb.reset();
        AmbienteDeTeste::TearDown();
    }

    // NORV.INI with the year, the database folder and the given extra lines.
    void gravaNorv(const QByteArray &extra) {
        gravaNorvDoPrograma("[NORV]\r\nAno=2019\r\nCaminho_Base_Dados=" + base.toLocal8Bit() +
                            "\r\n" + extra);
    }
    QByteArray norv() const { return le(programa() + QStringLiteral("NORV.INI")); }

    testsupport::AmbienteQuadro &banco() {
        if (!amb)
            amb = std::make_unique<testsupport::AmbienteQuadro>();
        return *amb;
    }

    // Types the text into the widget as key presses.
    static void digita(QWidget *w, const QString &texto) {
        for (const QChar c : texto) {
            QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w, &tecla);
        }
    }
    static void tecla(QWidget *w, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }

    QString base;
    std::unique_ptr<testsupport::AmbienteQuadro> amb;
};
