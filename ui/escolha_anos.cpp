/*
 * Lets a window choose which of the installation's fiscal years to compare and the days and months
 * read in each, and formats what a comparison read or left out. TEscolhaAnos shows the years as
 * checkable items; carrega fills it from the installation and the remembered choice through
 * AnosPadrao, lembra stores the checked years per window. PeriodoDosAnosValido turns the two date
 * fields into a range inside one year, refusing the others before any reading.
 */
#include "ui/escolha_anos.h"

#include "engine/regras_periodo.h"
#include "host/exercicios_instalacao.h"
#include "host/mensagens.h"
#include "platform/widgets/ev_date_edit.h"
#include "settings/preferencias_usuario.h"

#include "statements/indices/dm_indices.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

// Remembered years keep their stored order but drop those the installation no longer has:
// remembered {2014, 2017} with 2014 gone gives {2017}. Otherwise the list is walked from its end,
// taking up to three years not after `atual` and prepending each, so for ascending {2015, 2016,
// 2017, 2018, 2019} and atual 2018 the result is {2016, 2017, 2018}.
QList<int> AnosPadrao(const QList<int> &disponiveis, int atual, const QList<int> &lembrados) {
    QList<int> escolhidos;
    for (const int ano : lembrados) {
        if (disponiveis.contains(ano))
            escolhidos.append(ano);
    }
    if (!escolhidos.isEmpty())
        return escolhidos;
    for (auto ano = disponiveis.crbegin(); ano != disponiveis.crend(); ++ano) {
        if (*ano <= atual && escolhidos.size() < 3)
            escolhidos.prepend(*ano);
    }
    return escolhidos;
}

bool PeriodoDosAnosValido(const EscolhaPeriodo &periodo, QDate &de, QDate &ate) {
    periodo.evDataIni->completa();
    periodo.evDataFim->completa();
    de = ate = QDate();
    // Both fields empty is valid and leaves `de` and `ate` invalid, meaning each whole year.
    if (periodo.evDataIni->isEmpty() && periodo.evDataFim->isEmpty())
        return true;
    QString recusa;
    if (periodo.evDataIni->isEmpty() || periodo.evDataFim->isEmpty())
        recusa = MensagemIntervaloInvalido();
    else
        recusa = RecusaDoPeriodo(periodo.evDataIni->date(), periodo.evDataFim->date());
    // The one-year rule is checked only after the other checks pass, so a single refusal is shown:
    // 01/11/2018 to 31/01/2019 passes RecusaDoPeriodo but is refused here.
    if (recusa.isEmpty() && periodo.evDataIni->date().year() != periodo.evDataFim->date().year())
        recusa = QStringLiteral("O período comparado deve estar dentro de um mesmo ano: os mesmos "
                                "dias e meses são lidos em cada exercício.");
    if (!recusa.isEmpty()) {
        ShowMessage(recusa);
        periodo.evDataIni->setFocus();
        return false;
    }
    de = periodo.evDataIni->date();
    ate = periodo.evDataFim->date();
    return true;
}

TEscolhaAnos::TEscolhaAnos(QWidget *parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("lstAnos"));
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setSpacing(2);
    // Two rows of items, each the font height plus 10 pixels, plus 6 for the frame.
    setFixedHeight(2 * (fontMetrics().height() + 10) + 6);
    setMinimumWidth(240);
}

void TEscolhaAnos::carrega(const QString &janela, int atual) {
    QList<int> disponiveis;
    try {
        // On failure the error is shown and the list is filled from an empty set of years.
        disponiveis = ExerciciosDaInstalacao();
    } catch (const std::exception &e) {
        MostraErro(e);
    }
    define(disponiveis, AnosPadrao(disponiveis, atual, PreferenciasUsuario::anos(janela)));
}

void TEscolhaAnos::define(const QList<int> &disponiveis, const QList<int> &escolhidos) {
    // Marked loaded even when there are no years, so carregados tells that a load was tried, not
    // that it found years.
    m_carregados = true;
    clear();
    for (const int ano : disponiveis) {
        auto *item = new QListWidgetItem(QString::number(ano), this);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(escolhidos.contains(ano) ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, ano);
    }
    // The last item becomes current, so the keyboard starts on the last year listed.
    if (count() > 0)
        setCurrentRow(count() - 1);
}

QList<int> TEscolhaAnos::escolhidos() const {
    QList<int> anos;
    for (int i = 0; i < count(); ++i) {
        if (item(i)->checkState() == Qt::Checked)
            anos.append(item(i)->data(Qt::UserRole).toInt());
    }
    // Sorted whatever the items' order, so callers always get ascending years.
    std::sort(anos.begin(), anos.end());
    return anos;
}

void TEscolhaAnos::lembra(const QString &janela) const {
    PreferenciasUsuario::defineAnos(janela, escolhidos());
}

QVBoxLayout *ColunaDosAnos(TEscolhaAnos *anos) {
    auto *rotulo = new QLabel(QStringLiteral("E&xercícios (espaço marca ou desmarca):"));
    rotulo->setBuddy(anos);
    auto *coluna = new QVBoxLayout;
    coluna->addWidget(rotulo);
    coluna->addWidget(anos);
    coluna->addStretch(1);
    return coluna;
}

// A divisor of exactly 1000 gives "R$1000"; any other gives "R$1".
QString TextoDosAnosLidos(const QList<std::pair<int, PeriodoDoAno>> &anos, int divisor) {
    if (anos.isEmpty())
        return QStringLiteral("Nenhum dos exercícios escolhidos pôde ser lido.");
    const QString formato = QStringLiteral("dd/MM");
    QStringList lidos;
    for (const auto &[ano, periodo] : anos)
        lidos.append(QString::number(ano) + QStringLiteral(" (") + periodo.de.toString(formato) +
                     QStringLiteral(" a ") + periodo.ate.toString(formato) + QLatin1Char(')'));
    return QStringLiteral("Exercícios ") + lidos.join(QStringLiteral(", ")) + QStringLiteral("; ") +
           (divisor == 1000 ? QStringLiteral("R$1000") : QStringLiteral("R$1"));
}

QString TextoDosAusentes(const QList<ExercicioAusente> &ausentes) {
    QStringList fora;
    for (const ExercicioAusente &a : ausentes)
        fora.append(QString::number(a.exercicio) + QStringLiteral(": ") + a.motivo);
    return fora.isEmpty() ? QString()
                          : QStringLiteral("Deixados de fora: ") + fora.join(QStringLiteral("; "));
}

QLabel *RotuloDosAusentes() {
    auto *rotulo = new QLabel;
    rotulo->setObjectName(QStringLiteral("lblAusentes"));
    rotulo->setWordWrap(true);
    rotulo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette vermelho = rotulo->palette();
    vermelho.setColor(QPalette::WindowText, TdmIndices::corNaoCumprido());
    rotulo->setPalette(vermelho);
    return rotulo;
}
