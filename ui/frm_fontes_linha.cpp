#include "ui/frm_fontes_linha.h"

#include "engine/lancamentos_celula.h"
#include "host/mensagens.h"
#include "ui/frm_lancamentos.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmFontesLinha::TfrmFontesLinha(const QString &linha, QList<LinhaFonte> fontes, QWidget *parent)
    : QDialog(parent), m_fontes(std::move(fontes)) {
    setObjectName(QStringLiteral("frmFontesLinha"));
    setWindowTitle(QStringLiteral("Linhas que formam o valor"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(860, 420);

    lblLinha = new QLabel(linha);
    lblLinha->setObjectName(QStringLiteral("lblLinha"));
    lblLinha->setWordWrap(true);
    QFont negrito = lblLinha->font();
    negrito.setBold(true);
    lblLinha->setFont(negrito);

    tbFontes = new QTableWidget(0, 5);
    tbFontes->setObjectName(QStringLiteral("tbFontes"));
    tbFontes->setHorizontalHeaderLabels({QStringLiteral("Quadro"), QStringLiteral("Linha"),
                                         QStringLiteral("Campo"), QStringLiteral("Valor"),
                                         QStringLiteral("Formado por")});
    tbFontes->verticalHeader()->setVisible(false);
    // One line of text a row: a few hundred postings fit the window without scrolling far.
    tbFontes->verticalHeader()->setDefaultSectionSize(tbFontes->fontMetrics().height() + 6);
    tbFontes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbFontes->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbFontes->setSelectionMode(QAbstractItemView::SingleSelection);
    tbFontes->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tbFontes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    const QLocale local;
    for (const LinhaFonte &f : m_fontes) {
        const int i = tbFontes->rowCount();
        tbFontes->insertRow(i);
        const QString textos[] = {nomeDoQuadro(f.dataset), f.titulo, f.campo,
                                  local.toString(f.valor, 'f', 2), FormacaoDaFonte(f)};
        for (int c = 0; c < 5; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            item->setTextAlignment((c == 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            tbFontes->setItem(i, c, item);
        }
    }
    if (tbFontes->rowCount() > 0)
        tbFontes->selectRow(0);
    connect(tbFontes, &QTableWidget::cellDoubleClicked, this, [this](int i, int) { abre(i); });

    BtnAbrir = new QPushButton(QStringLiteral("&Abrir"));
    BtnAbrir->setObjectName(QStringLiteral("BtnAbrir"));
    connect(BtnAbrir, &QPushButton::clicked, this, [this] { abre(tbFontes->currentRow()); });
    btnFechar = new QPushButton(QStringLiteral("Fechar"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setAutoDefault(false);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnAbrir);
    botoes->addWidget(btnFechar);

    auto *janela = new QVBoxLayout(this);
    janela->addWidget(lblLinha);
    janela->addWidget(tbFontes, 1);
    janela->addLayout(botoes);
}

QString TfrmFontesLinha::nomeDoQuadro(const QString &dataset) {
    return NomeDoQuadro(dataset);
}

void TfrmFontesLinha::abre(int indice) {
    if (indice < 0 || indice >= m_fontes.size())
        return;
    const LinhaFonte &f = m_fontes[indice];
    const QString descricao = nomeDoQuadro(f.dataset) + QStringLiteral(" — ") + f.titulo +
                              QStringLiteral(" — ") + f.campo + QStringLiteral(": ") +
                              QLocale().toString(f.valor, 'f', 2);
    if (!f.parcelas.isEmpty()) {
        LancamentosCelula lista;
        try {
            lista = ListaLancamentos(f.parcelas);
        } catch (const std::exception &e) {
            MostraErro(e);
            return;
        }
        TfrmLancamentos janela(descricao, lista, this);
        janela.exec();
    } else if (!f.fontes.isEmpty()) {
        TfrmFontesLinha janela(descricao, f.fontes, this);
        janela.exec();
    } else {
        ShowMessage(QStringLiteral("Este valor não vem diretamente de lançamentos: é um título, "
                                   "um total ou um valor lido de outro quadro."));
    }
}
