#pragma once

#include "engine/consulta_agrupada.h"
#include "platform/dataset/client_dataset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <initializer_list>
#include <memory>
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

// A row of a called statement that a composite row was summed from: the field read and its
// value, and what that row is made of in turn (its postings' parts, or its own source rows).
struct LinhaFonte {
    QString dataset; // "cdsQ3"
    QString titulo;  // the row's TITULO
    QString campo;
    double valor = 0;
    QList<ParcelaCelula> parcelas;
    QList<LinhaFonte> fontes;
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

    // The rows of other statements a composite row was summed from; none when it was not.
    QList<LinhaFonte> fontes(const ds::ClientDataSet *cds, const QVariantMap &linha) const;
    // A copy of a dataset (copyFrom) whose rows are read as the original's: its cells and
    // sources are the original's.
    void mesmaOrigem(const ds::ClientDataSet &copia, const ds::ClientDataSet &original);
    void esqueceCopia(const ds::ClientDataSet &copia) { m_originais.remove(&copia); }

    // What a composite builder records (ColetaDeFontes) on the dataset's current row; added to
    // the row's sources when `acrescenta` (a row that rows are merged into), else in their place.
    void registraFontes(const ds::ClientDataSet &cds, const QString &camposLinha,
                        const QList<LinhaFonte> &fontes, bool acrescenta = false);
    // The row of another dataset just read, as a source: resolved now, while it exists.
    LinhaFonte fonteDaLinhaAtual(const ds::ClientDataSet &cds, const QString &campo) const;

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
    // current row of `cds`; with `acrescenta`, they join the sources the row already has.
    void atribui(const ds::ClientDataSet &cds, const QString &camposLinha, bool acrescenta = false);
    // The rows read so far, handed over and forgotten: for the builders that read a figure once
    // and show it on several rows (AtribuiFontes).
    QList<LinhaFonte> retira() { return std::exchange(m_lidas, {}); }

    // What the selections call for each row they read in the print.
    static void leu(Impressao &impressao, const ds::ClientDataSet &cds, const QString &campo);
    // Whether anyone keeps the rows read in the print (the selections read them only then).
    static bool coletando(const Impressao &impressao);

private:
    Impressao &m_impressao;
    QList<LinhaFonte> m_lidas;
    ColetaDeFontes *m_anterior = nullptr;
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
