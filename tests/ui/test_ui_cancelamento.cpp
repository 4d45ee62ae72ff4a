// Cancelling long work from the wait window, on a real database: a print whose statement waits
// on a row another program holds is stopped by Esc, rolls back, changes nothing and leaves the
// window ready for the next print. And a message the work asks for is not hidden by that window.
#include "statements/catalogo_quadros.h"
#include "tests/support/statements/ambiente_quadro.h"
#include "tests/support/statements/lancamentos_educacao.h"
#include "tests/ui/test_ui_principal_ambiente.h"
#include "ui/frm_aguarde_vista.h"
#include "ui/frm_interacao_janelas.h"
#include "ui/frm_quadro.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

using uitest::PastaProgramaTemporaria;

namespace {

// The windows' interaction with its wait window and thread, the messages recorded instead of
// shown (a message box would wait for a person) and a report printed handed to `saida`
// instead of the preview.
class JanelasGravadas : public InteracaoJanelas {
public:
    SaidaRelatorio *saida = nullptr;
    void apresenta(TdmRelatorio &modulo) override {
        if (saida)
            saida->apresenta(modulo);
    }
    QStringList mensagens;
    void mensagem(const QString &, const QString &texto, Icone) override {
        mensagens.append(texto);
    }
    void mensagemComDetalhe(const QString &, const QString &texto, const QString &,
                            Icone) override {
        mensagens.append(texto);
    }
};

TfrmAguardeVista *aguardeAberta() {
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *a = qobject_cast<TfrmAguardeVista *>(w); a && a->isVisible())
            return a;
    }
    return nullptr;
}

QStringList pastasDaImpressao() {
    return QDir::temp().entryList(
        {QStringLiteral("norv-ensino-%1-*").arg(QCoreApplication::applicationPid())}, QDir::Dirs);
}

} // namespace

// Statement 1 rebuilds the revenue codes before it is computed; another program holds one of
// them, so the print waits there, in the database, until the wait window's Esc cancels it.
TEST(CancelamentoDaImpressao, EscStopsTheDatabaseWorkChangesNothingAndTheWindowPrintsAgain) {
    testsupport::AmbienteQuadro ambiente;
    PastaProgramaTemporaria pasta{"[QUELVAR]\r\nQUADRO2=O\r\n"};
    const QString imposto = testsupport::Codigos2018().imposto;
    ambiente.insere(testsupport::Arrecadacao(imposto, 1000, {}, {}, QDate(2019, 3, 10)));
    db::Connection &banco = ambiente.banco();
    testsupport::insereReceita(banco, QStringLiteral("1112.01.11.00"), QStringLiteral("IPTU"));
    const QString sqlNumero =
        QStringLiteral("SELECT CODRENUMERO FROM RECTAB WHERE CODRE = '1112.01.11.00'");
    ASSERT_TRUE(banco.query(sqlNumero).rows[0][0].isNull());

    JanelasGravadas janelas;
    janelas.saida = &ambiente.saida;
    defineInteracao(&janelas);
    TFrmQuadro janela(*ProcuraQuadro(QStringLiteral("1")));
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    janela.cbMesRef->setCurrentIndex(0);
    janela.cbMesRefChange();

    // The other program's transaction holds the row the print must rewrite.
    banco.startTransaction();
    banco.execute(QStringLiteral("UPDATE RECTAB SET NOMRE = NOMRE WHERE CODRE = '1112.01.11.00'"));

    // Once the print waits on that row in the database, Esc in the wait window.
    db::Connection monitor;
    monitor.open(banco.params());
    bool esperava = false;
    bool comCancelar = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        TfrmAguardeVista *aguarde = aguardeAberta();
        if (!aguarde || aguarde->cancelando())
            return;
        const db::QueryResult rodando = monitor.query(QStringLiteral(
            "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$SQL_TEXT "
            "CONTAINING 'UPDATE RECTAB SET RECTAB.CODRENUMERO' AND MON$ATTACHMENT_ID <> "
            "CURRENT_CONNECTION"));
        if (rodando.rows[0][0].toLongLong() == 0)
            return;
        esperava = true;
        comCancelar = aguarde->btnCancelar && aguarde->btnCancelar->isEnabled();
        QTest::keyClick(aguarde, Qt::Key_Escape);
    });
    vigia.start(50);
    QTest::keyClick(&janela, Qt::Key_Return); // "&Imprimir", the default button
    vigia.stop();

    EXPECT_TRUE(esperava);
    EXPECT_TRUE(comCancelar);
    // Nothing shown, nothing printed, nothing left of the print.
    EXPECT_TRUE(janelas.mensagens.isEmpty()) << janelas.mensagens.join(u'\n').toStdString();
    EXPECT_EQ(ambiente.saida.apresentados, 0);
    EXPECT_EQ(aguardeAberta(), nullptr);
    EXPECT_TRUE(pastasDaImpressao().isEmpty()) << pastasDaImpressao().join(u' ').toStdString();
    EXPECT_TRUE(janela.isVisible());
    EXPECT_TRUE(janela.BtnImprimir->isEnabled());

    // The other program lets the row go: the cancelled print changed nothing.
    banco.rollback();
    EXPECT_TRUE(banco.query(sqlNumero).rows[0][0].isNull());

    // The same window prints again, to the end.
    QTest::keyClick(&janela, Qt::Key_Return);
    EXPECT_TRUE(janelas.mensagens.isEmpty()) << janelas.mensagens.join(u'\n').toStdString();
    EXPECT_EQ(ambiente.saida.apresentados, 1);
    EXPECT_EQ(banco.query(sqlNumero).rows[0][0].toString(), QStringLiteral("1112011100"));
    defineInteracao(&ambiente.interacao);
}

// The wait window stays on top of the others: a message the work asks for, from its thread,
// shows with that window out of its way, and the window comes back after it.
TEST(EsperaCancelavel, AMessageFromTheWorkIsNotHiddenByTheWaitWindow) {
    InteracaoJanelas janelas;
    int mensagens = 0;
    bool esperaVisivel = true;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *caixa = qobject_cast<QMessageBox *>(w);
            if (!caixa || !caixa->isVisible())
                continue;
            ++mensagens;
            esperaVisivel = aguardeAberta() != nullptr;
            caixa->close();
            return;
        }
    });
    vigia.start(5);
    bool aguardeDepois = false;
    janelas.aguarda(QStringLiteral("Trabalho"), [&] {
        janelas.mensagem(QStringLiteral("Módulo Ensino"), QStringLiteral("Do trabalho"),
                         Icone::Aviso);
        QMetaObject::invokeMethod(
            qApp, [&] { aguardeDepois = aguardeAberta() != nullptr; },
            Qt::BlockingQueuedConnection);
    });
    vigia.stop();
    EXPECT_EQ(mensagens, 1);
    EXPECT_FALSE(esperaVisivel);
    EXPECT_TRUE(aguardeDepois);
    EXPECT_EQ(aguardeAberta(), nullptr);
}
