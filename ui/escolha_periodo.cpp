/*
 * Builds the period choice shared by the statement windows: a quarter list, two date fields and a
 * two-button unit group, each in a titled frame that the window places itself. A quarter picked in
 * the list fills the dates for a fiscal year. Before a print the dates are completed and checked,
 * then remembered per window, and they are restored when the window opens blank. leExercicio has
 * to run before restaura and imprime, since it gives the dates their default year.
 */
#include "ui/escolha_periodo.h"

#include "engine/regras_periodo.h"
#include "engine/relatorio_base.h"
#include "engine/trimestre.h"
#include "host/interacao.h"
#include "host/mensagens.h"
#include "host/tdm.h"
#include "platform/widgets/ev_date_edit.h"
#include "settings/preferencias_usuario.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

void PintaCabecalho(QWidget *faixa) {
    // Without auto fill the widget does not paint its Window colour, so the band would show the
    // parent's background.
    faixa->setAutoFillBackground(true);
    QPalette p = faixa->palette();
    p.setColor(QPalette::Window, QColor(0x00, 0x7F, 0x7F));
    p.setColor(QPalette::WindowText, Qt::white);
    faixa->setPalette(p);
}

QGroupBox *GrupoDeControles(const QString &titulo, QLayout *conteudo) {
    auto *g = new QGroupBox(titulo);
    // The margins go on the layout before the frame takes it; from then on the frame owns the
    // layout and its widgets.
    conteudo->setContentsMargins(8, 1, 8, 3);
    g->setLayout(conteudo);
    return g;
}

QString MensagemIntervaloInvalido() {
    return QStringLiteral("É Necessário Informar um intervalo Válido!");
}

EscolhaPeriodo::EscolhaPeriodo(QObject *dono, bool unidadesEspalhadas) {
    cbMesRef = new QComboBox;
    cbMesRef->setObjectName(QStringLiteral("cbMesRef"));
    cbMesRef->addItems({QStringLiteral("1 - Janeiro - Fevereiro - Março"),
                        QStringLiteral("2 - Abril - Maio - Junho"),
                        QStringLiteral("3 - Julho -  Agosto - Setembro"),
                        QStringLiteral("4 - Outubro - Novembro - Dezembro")});
    // Index -1 leaves the list blank, which restaura and lembra read as "no quarter chosen".
    cbMesRef->setCurrentIndex(-1);
    auto *linhaTrimestre = new QHBoxLayout;
    linhaTrimestre->addWidget(cbMesRef);
    grTrimestre = GrupoDeControles(QStringLiteral("Trimestre de Referência"), linhaTrimestre);

    evDataIni = new TEvDateEdit;
    evDataIni->setObjectName(QStringLiteral("evDataIni"));
    evDataFim = new TEvDateEdit;
    evDataFim->setObjectName(QStringLiteral("evDataFim"));
    auto *linhaPeriodo = new QHBoxLayout;
    linhaPeriodo->addWidget(evDataIni, 1);
    linhaPeriodo->addWidget(new QLabel(QStringLiteral("até")));
    linhaPeriodo->addWidget(evDataFim, 1);
    grPeriodo = GrupoDeControles(QStringLiteral("Por Período"), linhaPeriodo);

    auto *linhaUnidade = new QHBoxLayout;
    unidades = new QButtonGroup(dono);
    const QString nomes[] = {QStringLiteral("R$1"), QStringLiteral("R$1000")};
    // Button ids are the positions 0 and 1, so checkedId is the unit index that is stored in
    // preferences and passed to the report module.
    for (int i = 0; i < 2; ++i) {
        auto *opcao = new QRadioButton(nomes[i]);
        unidades->addButton(opcao, i);
        linhaUnidade->addWidget(opcao, unidadesEspalhadas ? 1 : 0);
    }
    // The first unit starts checked and the group is exclusive, so unidade gives 0 or 1 rather
    // than -1.
    unidades->button(0)->setChecked(true);
    grUnid = GrupoDeControles(QStringLiteral("Unidade"), linhaUnidade);
    grUnid->setObjectName(QStringLiteral("grUnid"));
}

int EscolhaPeriodo::unidade() const {
    return unidades->checkedId();
}

void EscolhaPeriodo::defineUnidade(int indice) {
    if (QAbstractButton *b = unidades->button(indice))
        b->setChecked(true);
}

void EscolhaPeriodo::preencheDatasDoTrimestre(const QString &ano) {
    const QString item = cbMesRef->currentText();
    // The quarter is the item's first character: "3 - Julho..." gives 3. A blank list gives 0, and
    // the method does nothing.
    const int trimestre = item.isEmpty() ? 0 : item.at(0).digitValue();
    if (trimestre < 1 || trimestre > 4)
        return;
    const DatasTrimestre datas = DatasDoTrimestre(trimestre, ano);
    const QString formato = QStringLiteral("dd/MM/yyyy");
    evDataIni->setDate(QDate::fromString(datas.inicio, formato));
    evDataFim->setDate(QDate::fromString(datas.fim, formato));
}

void EscolhaPeriodo::trimestreEscolhido(const QString &ano) {
    try {
        preencheDatasDoTrimestre(ano);
    } catch (const std::exception &e) {
        MostraErro(e);
    }
}

QString EscolhaPeriodo::leExercicio() {
    QString ano;
    if (dm) {
        dm->abreCliente();
        ano = dm->cliente(QStringLiteral("MEXER")).trimmed();
    }
    // Without dm the year stays empty, so defineExercicio gives the dates no default year (0).
    defineExercicio(ano);
    return ano;
}

void EscolhaPeriodo::mostraRecusa(QWidget *janela, const TdmBase &modulo) {
    ShowMessage(modulo.FMsgErro);
    if (modulo.FComponenteFocus.isEmpty())
        return;
    // The refusal names its control by object name, which is why each control gets one.
    if (auto *controle = janela->findChild<QWidget *>(modulo.FComponenteFocus))
        controle->setFocus();
}

void EscolhaPeriodo::imprime(QWidget *janela, TdmRelatorio &modulo, const QString &ano,
                             const QString &lembradaComo) {
    if (!periodoValido(ano))
        return;
    // The choice is remembered before the report runs, so it is kept even when the report refuses
    // or fails.
    lembra(lembradaComo, ano);
    modulo.grUnidIndex = unidade();
    try {
        // True means the report ran. False is a refusal, whose message and focus target are shown
        // below; an exception is shown instead of a refusal.
        if (modulo.imprime(evDataIni->texto(), evDataFim->texto(), evDataIni->date(),
                           evDataFim->date()))
            return;
    } catch (const std::exception &e) {
        MostraErro(e);
        return;
    }
    mostraRecusa(janela, modulo);
}

void EscolhaPeriodo::defineExercicio(const QString &ano) {
    bool ok = false;
    const int exercicio = ano.trimmed().toInt(&ok);
    // A year that is not a number, such as "" or "20x4", gives both fields 0 rather than a wrong
    // year.
    for (TEvDateEdit *campo : {evDataIni, evDataFim})
        campo->defineAnoPadrao(ok ? exercicio : 0);
}

bool EscolhaPeriodo::periodoValido(const QString &ano) {
    // A partly typed date is made whole here before the checks read it.
    evDataIni->completa();
    evDataFim->completa();
    QString recusa;
    if (evDataIni->isEmpty() || evDataFim->isEmpty())
        recusa = MensagemIntervaloInvalido();
    else
        recusa = RecusaDoPeriodo(evDataIni->date(), evDataFim->date());
    if (recusa.isEmpty()) {
        const QString fora = AvisoForaDoExercicio(evDataIni->date(), evDataFim->date(), ano);
        // The question defaults to no. A period with no warning passes without asking.
        if (fora.isEmpty() || interacao().pergunta(TituloAplicacao(),
                                                   fora + QStringLiteral("\r\rDeseja continuar "
                                                                         "com este período?"),
                                                   false))
            return true;
    } else {
        ShowMessage(recusa);
    }
    evDataIni->setFocus();
    return false;
}

void EscolhaPeriodo::restaura(const QString &janela, const QString &ano) {
    if (cbMesRef->currentIndex() >= 0 || !evDataIni->isEmpty() || !evDataFim->isEmpty())
        return;
    const std::optional<PreferenciasUsuario::Periodo> p = PreferenciasUsuario::periodo(janela);
    if (!p)
        return;
    defineUnidade(p->unidade);
    // A remembered quarter is refilled for the current year: quarter 2 becomes list index 1, with
    // its dates for ano.
    if (p->trimestre > 0) {
        cbMesRef->setCurrentIndex(p->trimestre - 1);
        preencheDatasDoTrimestre(ano);
        return;
    }
    const QString exercicio = QString::number(p->de.year());
    // Typed dates come back only when both are valid and fall in one year equal to ano. Dates from
    // 2023 are dropped when the window opens on 2024.
    if (p->de.isValid() && p->ate.isValid() && exercicio == ano.trimmed() &&
        p->ate.year() == p->de.year()) {
        evDataIni->setDate(p->de);
        evDataFim->setDate(p->ate);
    }
}

void EscolhaPeriodo::lembra(const QString &janela, const QString &ano) const {
    PreferenciasUsuario::Periodo p;
    p.unidade = unidade();
    p.de = evDataIni->date();
    p.ate = evDataFim->date();
    // currentIndex -1 gives 0, which fails the range test, so no quarter is stored.
    const int trimestre = cbMesRef->currentIndex() + 1;
    if (trimestre >= 1 && trimestre <= 4) {
        try {
            const DatasTrimestre datas = DatasDoTrimestre(trimestre, ano);
            const QString formato = QStringLiteral("dd/MM/yyyy");
            // The quarter is stored only while the fields still hold its exact dates. Dates edited
            // after the quarter was picked are stored as plain dates.
            if (QDate::fromString(datas.inicio, formato) == p.de &&
                QDate::fromString(datas.fim, formato) == p.ate)
                p.trimestre = trimestre;
        } catch (const std::exception &) {
            // Not a year: the dates are remembered as typed.
        }
    }
    PreferenciasUsuario::definePeriodo(janela, p);
}
