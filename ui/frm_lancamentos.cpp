#include "ui/frm_lancamentos.h"

#include "engine/exporta_tabelas.h"
#include "engine/relatorio_base.h"
#include "host/mensagens.h"
#include "platform/files/atomic_file.h"
#include "platform/report/draw_op.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

QString dinheiro(double valor) {
    return QLocale().toString(valor, 'f', 2);
}

} // namespace

TfrmLancamentos::TfrmLancamentos(const QString &celula, LancamentosCelula lancamentos,
                                 QWidget *parent)
    : QDialog(parent), m_lancamentos(std::move(lancamentos)) {
    setObjectName(QStringLiteral("frmLancamentos"));
    setWindowTitle(QStringLiteral("Lançamentos do valor"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(980, 560);

    lblCelula = new QLabel(celula);
    lblCelula->setObjectName(QStringLiteral("lblCelula"));
    lblCelula->setWordWrap(true);
    QFont negrito = lblCelula->font();
    negrito.setBold(true);
    lblCelula->setFont(negrito);

    edLocalizar = new QLineEdit;
    edLocalizar->setObjectName(QStringLiteral("edLocalizar"));
    edLocalizar->setPlaceholderText(QStringLiteral("conta, código, data..."));
    connect(edLocalizar, &QLineEdit::textChanged, this, &TfrmLancamentos::filtra);
    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Localizar:")));
    busca->addWidget(edLocalizar, 1);

    const QStringList colunas = ColunasLancamentos();
    tbLancamentos = new QTableWidget(0, static_cast<int>(colunas.size()));
    tbLancamentos->setObjectName(QStringLiteral("tbLancamentos"));
    tbLancamentos->setHorizontalHeaderLabels(colunas);
    tbLancamentos->verticalHeader()->setVisible(false);
    // One line of text a row: a few hundred postings fit the window without scrolling far.
    tbLancamentos->verticalHeader()->setDefaultSectionSize(tbLancamentos->fontMetrics().height() +
                                                           6);
    tbLancamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbLancamentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbLancamentos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    const QLocale local;
    for (const LancamentoCelula &l : m_lancamentos.lancamentos) {
        const int linha = tbLancamentos->rowCount();
        tbLancamentos->insertRow(linha);
        const QVariantList valores = LinhaLancamento(l);
        for (int c = 0; c < valores.size(); ++c) {
            const QVariant &v = valores[c];
            QString texto;
            Qt::Alignment alinhamento = Qt::AlignLeft;
            if (v.typeId() == QMetaType::Double) {
                texto = dinheiro(v.toDouble());
                alinhamento = Qt::AlignRight;
            } else if (v.typeId() == QMetaType::QDate) {
                texto = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            } else {
                texto = v.toString();
            }
            auto *item = new QTableWidgetItem(texto);
            item->setTextAlignment(alinhamento | Qt::AlignVCenter);
            tbLancamentos->setItem(linha, c, item);
        }
    }

    lblTotal =
        new QLabel(QStringLiteral("Total: ") + dinheiro(m_lancamentos.total) +
                   QStringLiteral(" em ") + QString::number(m_lancamentos.lancamentos.size()) +
                   QStringLiteral(" lançamento(s), antes da divisão pela unidade e do "
                                  "arredondamento"));
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setFont(negrito);

    mmFiltros = new QPlainTextEdit(m_lancamentos.filtros.join(QStringLiteral("\n\n")));
    mmFiltros->setObjectName(QStringLiteral("mmFiltros"));
    mmFiltros->setReadOnly(true);
    mmFiltros->setMaximumHeight(90);

    BtnExportar = new QPushButton(QStringLiteral("&Exportar..."));
    BtnExportar->setObjectName(QStringLiteral("BtnExportar"));
    BtnExportar->setAutoDefault(false);
    connect(BtnExportar, &QPushButton::clicked, this, &TfrmLancamentos::BtnExportarClick);
    btnFechar = new QPushButton(QStringLiteral("Fechar"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lblTotal, 1);
    botoes->addWidget(BtnExportar);
    botoes->addWidget(btnFechar);

    auto *janela = new QVBoxLayout(this);
    janela->addWidget(lblCelula);
    janela->addLayout(busca);
    janela->addWidget(tbLancamentos, 1);
    janela->addWidget(new QLabel(QStringLiteral("Filtro usado:")));
    janela->addWidget(mmFiltros);
    janela->addLayout(botoes);
}

int TfrmLancamentos::linhasVisiveis() const {
    int n = 0;
    for (int i = 0; i < tbLancamentos->rowCount(); ++i)
        n += tbLancamentos->isRowHidden(i) ? 0 : 1;
    return n;
}

void TfrmLancamentos::filtra(const QString &texto) {
    const QString procurado = texto.trimmed();
    for (int i = 0; i < tbLancamentos->rowCount(); ++i) {
        bool tem = procurado.isEmpty();
        for (int c = 0; !tem && c < tbLancamentos->columnCount(); ++c) {
            const QTableWidgetItem *item = tbLancamentos->item(i, c);
            tem = item && item->text().contains(procurado, Qt::CaseInsensitive);
        }
        tbLancamentos->setRowHidden(i, !tem);
    }
}

bool TfrmLancamentos::exportaPara(const QString &arquivo) {
    ds::ClientDataSet dados(QStringLiteral("lancamentos"));
    PreencheLancamentos(dados, m_lancamentos);
    try {
        if (QFileInfo(arquivo).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0) {
            // The spreadsheet library writes a file of its own: whole, then moved in one piece.
            QTemporaryDir temporaria;
            const QString temporario = temporaria.filePath(QStringLiteral("lancamentos.xlsx"));
            ExportaXlsx(temporario, {{QStringLiteral("lancamentos"), &dados}});
            QFile f(temporario);
            if (!f.open(QIODevice::ReadOnly))
                throw std::runtime_error("arquivo temporário ilegível");
            files::writeAtomically(arquivo, f.readAll());
        } else {
            files::writeAtomically(arquivo, ExportaCsv(dados));
        }
    } catch (const std::exception &e) {
        MostraErro(e);
        return false;
    }
    return true;
}

void TfrmLancamentos::BtnExportarClick() {
    const QString arquivo = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exportar lançamentos"), QStringLiteral("lancamentos.xlsx"),
        QStringLiteral("Planilha (*.xlsx);;Texto separado por ponto e vírgula (*.csv)"));
    if (!arquivo.isEmpty())
        exportaPara(arquivo);
}
