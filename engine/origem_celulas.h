#pragma once

#include "engine/consulta_agrupada.h"
#include "platform/dataset/client_dataset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <QSet>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

// Where the amounts of a statement's rows come from: for each cell the row builders filled from
// a grouped query, the query and the group of its result row that gave the amount, with the
// sign it was counted with. The postings of a cell are those of its queries narrowed to their
// groups (lancamentos_celula.h).

// One query's part in a cell.
struct ParcelaCelula {
    ConsultaAgrupada consulta;
    QVariantList grupo; // the result row's group values, in the order of the select list
    int sinal = 1;      // -1: subtracted (deductions)
};

// A cell that a composite cell was computed from (a row of a called statement, or of its own):
// the field read and its value, how it counts in the composite cell, and what that cell is made
// of in turn (its postings' parts, or its own source cells).
struct LinhaFonte {
    QString dataset; // "cdsQ3"
    QString titulo;  // the row's TITULO
    // What tells the row apart from the others with that title: its key codes
    // ("Subfunção 361 · Fonte 101 · Categoria 3.1.90.11"); empty when the title alone does.
    QString contexto;
    QString campo; // the field read
    double valor = 0;
    QString destino;  // the field of the composite row it counts in
    double fator = 1; // how it counts there: 1 added, -1 subtracted, 0.25 a quarter of it...
    QList<ParcelaCelula> parcelas;
    QList<LinhaFonte> fontes;
};

// The sources set to count in one field (or, the same read, in each of several fields) with a
// factor, multiplied into the one each already has.
QList<LinhaFonte> ContamEm(QList<LinhaFonte> fontes, const QString &destino, double fator = 1);
QList<LinhaFonte> ContamEm(const QList<LinhaFonte> &fontes, const QStringList &destinos,
                           double fator = 1);
// Each source set to count in the field its read field maps to (those read from a field the map
// does not name keep theirs), with a factor.
QList<LinhaFonte> ContamEm(QList<LinhaFonte> fontes,
                           std::initializer_list<std::pair<QString, QString>> campoParaDestino,
                           double fator = 1);
// -1 for a negative figure shown without its sign, else 1.
inline double SinalDe(double valor) {
    return valor < 0 ? -1.0 : 1.0;
}

// A percentage cell: its numerator, a cell of the same dataset read when the percentage is
// asked about (so that its own sources, attached after the row was written, are there), and
// its base, a figure with its own sources.
struct PercentualCelula {
    QVariantMap linhaNumerador;
    QString campoNumerador;
    std::optional<double> valorNumerador; // a figure stored as text gives its number here
    LinhaFonte base;
};

// The cells of the datasets filled while a RegistroDeOrigens lived.
class OrigensDasCelulas {
public:
    // The parts of a dataset's cell; the row given by its field values (as the dataset shows
    // them); none when the cell was not filled from a query.
    QList<ParcelaCelula> parcelas(const ds::ClientDataSet *cds, const QVariantMap &linha,
                                  const QString &campo) const;
    // The fields that tell a dataset's rows apart, as its builder gave them; empty when none of
    // its cells was recorded.
    QStringList camposDaLinha(const ds::ClientDataSet *cds) const;
    bool vazio() const { return m_celulas.isEmpty(); }

    // The cells a composite cell was computed from, each counting in it with its factor; none
    // when it was not. A calculated field (registraCampoCalculado) lists the row's cells it is
    // computed from.
    QList<LinhaFonte> fontes(const ds::ClientDataSet *cds, const QVariantMap &linha,
                             const QString &campo) const;
    // The numerator and base of a percentage cell; none when the cell is not one.
    std::optional<PercentualCelula>
    percentual(const ds::ClientDataSet *cds, const QVariantMap &linha, const QString &campo) const;
    // A cell as a source: the dataset's row given by its field values, the field's value (or
    // `valor`, for a figure stored as text), its parts and its sources.
    LinhaFonte celula(const ds::ClientDataSet *cds, const QVariantMap &linha, const QString &campo,
                      std::optional<double> valor = {}) const;
    // A copy of a dataset (copyFrom) whose rows are read as the original's: its cells and
    // sources are the original's.
    void mesmaOrigem(const ds::ClientDataSet &copia, const ds::ClientDataSet &original);
    void esqueceCopia(const ds::ClientDataSet &copia) { m_originais.remove(&copia); }

    // What a composite builder records (ColetaDeFontes) on the dataset's current row; added to
    // the row's sources when `acrescenta` (a row that rows are merged into), else in their place.
    // A source without a destination counts in the field of its own name.
    void registraFontes(const ds::ClientDataSet &cds, const QString &camposLinha,
                        const QList<LinhaFonte> &fontes, bool acrescenta = false);
    // The dataset's current row's percentage `campo`: its numerator is the row's field
    // `campoNumerador`, its base `base`. Its rows told apart by `camposLinha`, which may differ
    // from those of the dataset's other cells.
    void registraPercentual(const ds::ClientDataSet &cds, const QString &camposLinha,
                            const QString &campo, const QString &campoNumerador,
                            const LinhaFonte &base);
    void registraPercentual(const ds::ClientDataSet &cds, const QString &camposLinha,
                            const QString &campo, const PercentualCelula &percentual);
    // A field computed from other fields of every row of the dataset: its sources are the row's
    // cells of those fields, each with its factor.
    void registraCampoCalculado(const ds::ClientDataSet &cds, const QString &campo,
                                const QList<std::pair<QString, double>> &origens);
    // The row of another dataset just read, as a source: resolved now, while it exists.
    LinhaFonte fonteDaLinhaAtual(const ds::ClientDataSet &cds, const QString &campo) const;
    // Every field of the dataset's current row.
    static QVariantMap valoresDaLinha(const ds::ClientDataSet &cds);
    // The datasets (by name) with cells filled from queries over a joined table (" RECTAB ").
    QStringList datasetsQueLeem(const QString &tabela) const;

    // What the row builders call, on the dataset's current row, after writing the field: the
    // query's part `grupo` (of the result row; the amount column left out) sets the cell
    // (`substitui`) or is added to it.
    void registra(const ds::ClientDataSet &cds, const QString &camposLinha, const QString &campo,
                  const ConsultaAgrupada &consulta, const QVariantList &grupo, int sinal,
                  bool substitui);
    // A field computed from other fields of the same row: their parts with their signs.
    void combina(const ds::ClientDataSet &cds, const QString &camposLinha, const QString &campo,
                 std::initializer_list<std::pair<QString, int>> origens);

private:
    QString chave(const ds::ClientDataSet *cds, const QStringList &campos,
                  const std::function<QVariant(const QString &)> &valor,
                  const QString &campo) const;
    QHash<const ds::ClientDataSet *, QStringList> m_campos;
    QHash<QString, QList<ParcelaCelula>> m_celulas;
    QHash<const ds::ClientDataSet *, QStringList> m_camposFontes;
    QHash<const ds::ClientDataSet *, const ds::ClientDataSet *> m_originais; // copy -> original
    const ds::ClientDataSet *original(const ds::ClientDataSet *cds) const;
    QHash<QString, QList<LinhaFonte>> m_fontes;
    QHash<const ds::ClientDataSet *, QStringList> m_camposPercentuais;
    QHash<QString, PercentualCelula> m_percentuais;
    QHash<const ds::ClientDataSet *, QHash<QString, QList<std::pair<QString, double>>>>
        m_calculados;
    QHash<QString, QSet<QString>> m_origensPorDataset; // dataset name -> FROM clauses
};

class Impressao;

// While it lives, the rows of `copia` (a copyFrom of `original`) read as the original's in what
// the print records: the statements compute their net lines from a copy of their own dataset.
class MesmaOrigem {
public:
    MesmaOrigem(Impressao &impressao, const ds::ClientDataSet &copia,
                const ds::ClientDataSet &original);
    ~MesmaOrigem();
    MesmaOrigem(const MesmaOrigem &) = delete;
    MesmaOrigem &operator=(const MesmaOrigem &) = delete;

private:
    OrigensDasCelulas *m_origens;
    const ds::ClientDataSet &m_copia;
};

// While it lives (and the print records where its amounts come from), every row that the
// selections of selecao_quadro.h read in that print is kept; atribui() makes them the sources
// of a composite row. Rows read outside any collection are not kept.
class ColetaDeFontes {
public:
    explicit ColetaDeFontes(Impressao &impressao);
    ~ColetaDeFontes();
    ColetaDeFontes(const ColetaDeFontes &) = delete;
    ColetaDeFontes &operator=(const ColetaDeFontes &) = delete;

    // The rows read since it started (or since the last atribui/retira) are the sources of the
    // current row of `cds`; with `acrescenta`, they join the sources the row already has. The
    // percentages read (leuPercentual) become the row's percentages of the same name, over the
    // bases of the percentages read.
    void atribui(const ds::ClientDataSet &cds, const QString &camposLinha, bool acrescenta = false);
    // The rows read so far, handed over and forgotten: for the builders that read a figure once
    // and show it on several rows (AtribuiFontes).
    QList<LinhaFonte> retira() { return std::exchange(m_lidas, {}); }

    // What the selections call for each row they read: the cell counts in the field of its own
    // name unless `destino` (or a LeiturasContamEm in force) says otherwise. A percentage read
    // (a field ending in _PER) is no source: the first one read of each name gives its base to
    // the row's percentage of that name.
    static void leu(Impressao &impressao, const ds::ClientDataSet &cds, const QString &campo,
                    const QString &destino = QString());
    // Sources worked out apart joined to the print's collection in force.
    static void junta(Impressao &impressao, const QList<LinhaFonte> &fontes);
    // Whether anyone keeps the rows read in the print (the selections read them only then).
    static bool coletando(Impressao &impressao);

private:
    void leuPercentual(const OrigensDasCelulas &origens, const ds::ClientDataSet &cds,
                       const QString &campo);
    Impressao &m_impressao;
    QList<LinhaFonte> m_lidas;
    QHash<QString, LinhaFonte> m_bases; // percentage field -> its base
    ColetaDeFontes *m_anterior = nullptr;
    double m_fatorAnterior = 1;
    QStringList m_destinosAnteriores;
};

// While it lives, the cells read count in the composite cell as it says: in the fields named
// (each read then counts in each of them; none: in the field of its own name), and with the
// factor (multiplied into that of an outer one): the rows a deduction subtracts, the rows a
// formula subtracts. A ColetaDeFontes started meanwhile (a generator run to be read) starts
// without it.
class LeiturasContamEm {
public:
    LeiturasContamEm(Impressao &impressao, double fator, const QStringList &destinos = {});
    ~LeiturasContamEm();
    LeiturasContamEm(const LeiturasContamEm &) = delete;
    LeiturasContamEm &operator=(const LeiturasContamEm &) = delete;

private:
    Impressao &m_impressao;
    double m_fatorAnterior;
    QStringList m_destinosAnteriores;
};

// While it lives, the row builders of the print record into `destino` where each amount came
// from; the record in force before it is put back when it goes.
class RegistroDeOrigens {
public:
    RegistroDeOrigens(Impressao &impressao, OrigensDasCelulas &destino);
    ~RegistroDeOrigens();
    RegistroDeOrigens(const RegistroDeOrigens &) = delete;
    RegistroDeOrigens &operator=(const RegistroDeOrigens &) = delete;

private:
    Impressao &m_impressao;
    OrigensDasCelulas *m_anterior;
};

// Rows gathered by ColetaDeFontes::retira made the sources of the current row of `cds` (nothing
// when the print records nothing).
void AtribuiFontes(Impressao &impressao, const ds::ClientDataSet &cds, const QString &camposLinha,
                   const QList<LinhaFonte> &fontes);

// The result row's values but the amount column: its group.
QVariantList GrupoDaLinha(const QList<QVariant> &linha, int colunaValor);
