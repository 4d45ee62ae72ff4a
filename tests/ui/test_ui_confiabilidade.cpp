// The desktop program's side of reliability: it ends on SIGTERM and SIGINT in every state
// (its message boxes and its main window), the database failure's detail goes to the message
// box, and Qt's own dialogs speak Portuguese.
#include "host/traducoes_qt.h"
#include "tests/support/instalacao_teste.h"
#include "tests/support/lancamentos.h"
#include "tests/ui/test_ui_principal_ambiente.h"
#include "ui/frm_interacao_janelas.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTranslator>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// The program as the host starts it, from a folder of its own (it reads NORV.INI beside it).
class ProgramaCopiado {
public:
    ProgramaCopiado() {
        QFile::copy(QStringLiteral(ENSINO_BINARY_DIR "/app/norv-ensino"), programa());
        QFile::setPermissions(programa(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    QString programa() const { return m_dir.filePath(QStringLiteral("norv-ensino")); }
    QString pasta() const { return m_dir.path(); }
    void usa(const QString &ini) { QFile::copy(ini, m_dir.filePath(QStringLiteral("NORV.INI"))); }

private:
    QTemporaryDir m_dir;
};

struct Fim {
    bool terminou = false;
    int status = -1;
    QString erros;
};

// Starts the program, gives it time to reach the state the arguments lead to (it must stay
// there: every state waits for the user), signals it and waits, bounded, for its end.
Fim sinaliza(const ProgramaCopiado &p, const QStringList &args, int sinal) {
    QProcess processo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    processo.setProcessEnvironment(env);
    processo.start(p.programa(), args);
    Fim fim;
    if (!processo.waitForStarted(30000))
        return fim;
    processo.waitForFinished(3000);
    if (processo.state() != QProcess::Running) {
        fim.erros = QStringLiteral("ended by itself: ") +
                    QString::fromUtf8(processo.readAllStandardError());
        return fim;
    }
    ::kill(static_cast<pid_t>(processo.processId()), sinal);
    fim.terminou = processo.waitForFinished(30000);
    fim.status = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    fim.erros = QString::fromUtf8(processo.readAllStandardError());
    if (!fim.terminou) {
        processo.kill();
        processo.waitForFinished(10000);
    }
    return fim;
}

} // namespace

TEST(ProgramaSinais, SigtermAndSigintEndTheProgramInEveryState) {
    testsupport::InstalacaoTeste inst;
    testsupport::insereCliente(inst.conexao(), QStringLiteral("2019"));
    inst.conexao().close();
    ProgramaCopiado semBanco;
    ProgramaCopiado comBanco;
    comBanco.usa(inst.ini());
    struct Caso {
        const char *estado;
        const ProgramaCopiado &programa;
        QStringList args;
    };
    const Caso casos[] = {
        {"mensagem de banco nao encontrado", semBanco, {QStringLiteral("EN")}},
        {"mensagem de programa sem o modulo principal", comBanco, {}},
        {"janela principal",
         comBanco,
         {QStringLiteral("EN"), QString(), QStringLiteral("contador")}},
    };
    for (const Caso &c : casos) {
        for (const int sinal : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(testing::Message() << c.estado << ", signal " << sinal);
            const Fim fim = sinaliza(c.programa, c.args, sinal);
            EXPECT_TRUE(fim.terminou) << fim.erros.toStdString();
            EXPECT_EQ(fim.status, 128 + sinal) << fim.erros.toStdString();
            // It ended in order, not by the last-resort exit.
            EXPECT_FALSE(fim.erros.contains(QStringLiteral("Encerrado à força")))
                << fim.erros.toStdString();
        }
    }
}

TEST(InteracaoJanelas, TheDetailOfAMessageGoesToTheBoxsDetails) {
    InteracaoJanelas janelas;
    QString texto, detalhe;
    uitest::aoAbrirModal([&](QWidget *modal) {
        if (auto *caixa = qobject_cast<QMessageBox *>(modal)) {
            texto = caixa->text();
            detalhe = caixa->detailedText();
        }
    });
    janelas.mensagemComDetalhe(
        QStringLiteral("Erro na Base de Dados"),
        QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."),
        QStringLiteral("Banco de dados: /x/NORV2019.FDB\rMotivo: I/O error"), Icone::Erro);
    EXPECT_EQ(texto, QStringLiteral(
                         "Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    EXPECT_EQ(detalhe, QStringLiteral("Banco de dados: /x/NORV2019.FDB\nMotivo: I/O error"));
}

TEST(TraducoesQt, QtsOwnDialogsSpeakPortuguese) {
    QTranslator *traducao = CarregaTraducoesQt(*QCoreApplication::instance());
    ASSERT_NE(traducao, nullptr) << "Qt's pt_BR catalogue is not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Salvar"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "File &name:"),
              QStringLiteral("File &name:"));
    QCoreApplication::removeTranslator(traducao);
    delete traducao;
}
