/*
 * Edits, per entity, the signatures that reports print on the left, centre and right. Showing the
 * dialog lists the entities from TABEMPRESA after a "0 - CONSOLIDADO" entry. recarrega reopens
 * dm->CdsAssinatura through GaranteAssinatura, shows the chosen entity's row and keeps a snapshot
 * of the controls in m_estadoSalvo, against which alterado compares. Choosing another entity, or
 * closing, asks before dropping edits that differ from the snapshot. BtnConfirmaClick writes the
 * three sides into the entity's row and stores the dataset through SAVE_XML_DB. User actions run
 * through protegido, which shows any std::exception as an error.
 */
#include "ui/frm_define_assina.h"

#include "host/assinatura_cds.h"
#include "host/assinatura_db.h"
#include "host/interacao.h"
#include "host/mensagens.h"
#include "host/tdm.h"
#include "host/versao_executavel.h"
#include "settings/regras_assinatura.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// Whatever is typed, or set, comes out in upper case.
class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    // Upper-cases the text in place and accepts everything, so maxLength is the only limit a field
    // puts on input.
    State validate(QString &texto, int &) const override {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// Indexed by Lado (ESQ = 0, CEN = 1, DIR = 2) to build object names such as CheckCEN or EdtCpfDIR.
const char *const sufixos[] = {"ESQ", "CEN", "DIR"};

} // namespace

TFDefineAssina::TFDefineAssina(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FDefineAssina"));
    // Title bar with system menu and close button only, with no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    auto *cabecalho =
        new QLabel(QStringLiteral("   DEFINIÇÕES DE ASSINATURAS PARA RELATÓRIOS"), this);
    QFont negrito = cabecalho->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.3);
    cabecalho->setFont(negrito);

    cboEmp = new QComboBox(this);
    cboEmp->setObjectName(QStringLiteral("cboEmp"));
    cboEmp->setMinimumContentsLength(40);
    // activated comes only from a user's choice, never from setCurrentIndex, so putting the old
    // entity back below does not run this handler again.
    connect(cboEmp, &QComboBox::activated, this, [this](int indice) {
        // Another entity's signatures replace the ones being edited: only when the user says so.
        if (indice != m_entidadeMostrada && !podeDescartar()) {
            cboEmp->setCurrentIndex(m_entidadeMostrada);
            return;
        }
        protegido([this] { cboEmpChange(); });
    });
    auto *entidade = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("&Entidade:"), this);
    rotulo->setBuddy(cboEmp);
    entidade->addWidget(rotulo);
    entidade->addWidget(cboEmp, 1);

    auto *paineis = new QHBoxLayout;
    // painel fills m_lados for its side, which must happen before the public pointers below are
    // copied from it.
    paineis->addWidget(painel(ESQ, QStringLiteral("Assinatura da Esquerda")));
    paineis->addWidget(painel(CEN, QStringLiteral("Assinatura do Centro")));
    paineis->addWidget(painel(DIR, QStringLiteral("Assinatura da Direita")));

    btnconfirma = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnconfirma->setObjectName(QStringLiteral("btnconfirma"));
    // Neither button is auto-default, so Enter in a field presses neither.
    btnconfirma->setAutoDefault(false);
    connect(btnconfirma, &QPushButton::clicked, this,
            [this] { protegido([this] { BtnConfirmaClick(); }); });
    rzbitbtn3 = new QPushButton(QStringLiteral("Fecha&r"), this);
    rzbitbtn3->setObjectName(QStringLiteral("rzbitbtn3"));
    rzbitbtn3->setAutoDefault(false);
    // close goes through closeEvent, which asks before dropping unconfirmed edits.
    connect(rzbitbtn3, &QPushButton::clicked, this, &QDialog::close);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnconfirma);
    botoes->addWidget(rzbitbtn3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cabecalho);
    layout->addLayout(entidade);
    layout->addLayout(paineis);
    layout->addLayout(botoes);
    // The dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The public per-side pointers alias the controls painel created and parented to the dialog.
    CheckESQ = m_lados[ESQ].mostra;
    CheckCEN = m_lados[CEN].mostra;
    CheckDIR = m_lados[DIR].mostra;
    ComboTipoESQ = m_lados[ESQ].tipo;
    ComboTipoCEN = m_lados[CEN].tipo;
    ComboTipoDIR = m_lados[DIR].tipo;
    EdtNomeESQ = m_lados[ESQ].nome;
    EdtCargoESQ = m_lados[ESQ].cargo;
    EdtCpfESQ = m_lados[ESQ].cpf;
    EdtNomeCEN = m_lados[CEN].nome;
    EdtCargoCEN = m_lados[CEN].cargo;
    EdtCpfCEN = m_lados[CEN].cpf;
    EdtNomeDIR = m_lados[DIR].nome;
    EdtCargoDIR = m_lados[DIR].cargo;
    EdtCpfDIR = m_lados[DIR].cpf;

    // The window's name, and the program's version the host's windows show in their captions.
    setWindowTitle(QStringLiteral("Definições de Assinaturas para os Relatórios - Versão ") +
                   VersaoExecutavel());
}

// Flattens the controls into five strings a side, in ESQ, CEN, DIR order, 15 in all. For example,
// a ticked left block with role index 2 gives "1", "2", then name, post and CPF.
QStringList TFDefineAssina::estado() const {
    QStringList valores;
    for (const Controles &c : m_lados)
        valores << (c.mostra->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))
                << QString::number(c.tipo->currentIndex()) << c.nome->text() << c.cargo->text()
                << c.cpf->text();
    return valores;
}

// Compares texts, not keystrokes: typing a value and then restoring it counts as unchanged.
bool TFDefineAssina::alterado() const {
    return estado() != m_estadoSalvo;
}

// When nothing changed there is no question; otherwise the user's answer decides.
bool TFDefineAssina::podeDescartar() {
    return !alterado() || interacao().pergunta(windowTitle(), perguntaDescartar(), false);
}

void TFDefineAssina::reject() {
    // Esc, "Fechar" and the title bar's close come this way or through closeEvent.
    if (podeDescartar()) {
        // The snapshot is taken from the controls as they stand, so nothing counts as pending
        // afterwards and no later close asks again.
        m_estadoSalvo = estado();
        QDialog::reject();
    }
}

void TFDefineAssina::closeEvent(QCloseEvent *event) {
    if (!podeDescartar()) {
        event->ignore();
        return;
    }
    // QDialog::closeEvent calls reject() on a visible dialog; resetting the snapshot first lets
    // that call's podeDescartar pass without asking a second time.
    m_estadoSalvo = estado();
    QDialog::closeEvent(event);
}

// dm may be gone when the dialog is destroyed; otherwise the shared dataset is left unfiltered and
// closed.
TFDefineAssina::~TFDefineAssina() {
    if (!dm)
        return;
    dm->CdsAssinatura.setFiltered(false);
    dm->CdsAssinatura.close();
}

// Builds one side's group box, names its controls with the side's suffix and records them in
// m_lados.
QWidget *TFDefineAssina::painel(Lado lado, const QString &titulo) {
    auto *caixa = new QGroupBox(titulo, this);
    const QString sufixo = QString::fromLatin1(sufixos[lado]);
    auto *mostra = new QCheckBox(QStringLiteral("Mostrar Assinatura no Relatorio"), caixa);
    mostra->setObjectName(QStringLiteral("Check") + sufixo);
    auto *tipo = new QComboBox(caixa);
    tipo->setObjectName(QStringLiteral("ComboTipo") + sufixo);
    tipo->addItems(PapeisAssinatura());
    // Choosing a role fills that side's name, post and CPF from the entity's register.
    connect(tipo, &QComboBox::activated, this,
            [this, lado] { protegido([this, lado] { ComboTipoChange(lado); }); });
    const auto edicao = [&](const QString &nome, int tamanho) {
        auto *e = new QLineEdit(caixa);
        e->setObjectName(QStringLiteral("Edt") + nome + sufixo);
        e->setValidator(new Maiusculas(e));
        e->setMaxLength(tamanho); // the widths of the stored document's fields
        e->setMinimumWidth(220);
        return e;
    };
    QLineEdit *nome = edicao(QStringLiteral("Nome"), 200);
    QLineEdit *cargo = edicao(QStringLiteral("Cargo"), 200);
    QLineEdit *cpf = edicao(QStringLiteral("Cpf"), 20);

    auto *campos = new QFormLayout(caixa);
    campos->addRow(mostra);
    campos->addRow(QStringLiteral("Redefinir para:"), tipo);
    campos->addRow(QStringLiteral("Nome:"), nome);
    campos->addRow(QStringLiteral("Cargo:"), cargo);
    campos->addRow(QStringLiteral("CPF:"), cpf);

    // Suffix of each side's stored fields: FAZ_ESQUERDA, NOME_CENTRO, CPF_DIREITA and so on.
    const char *const nomesDosCampos[] = {"ESQUERDA", "CENTRO", "DIREITA"};
    m_lados[lado] = {mostra, tipo, nome, cargo, cpf, QString::fromLatin1(nomesDosCampos[lado])};
    return caixa;
}

const TFDefineAssina::Controles &TFDefineAssina::controles(Lado lado) const {
    return m_lados[lado];
}

// Spontaneous show events come from the window system, e.g. on restoring from minimised; only
// shows through show() or exec() reload the entities.
void TFDefineAssina::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        protegido([this] { FormShow(); });
}

// Runs acao and shows any std::exception it throws as an error, so one failed step leaves the
// dialog open. Other exception types pass through.
void TFDefineAssina::protegido(const std::function<void()> &acao) {
    try {
        acao();
    } catch (const std::exception &erro) {
        MostraErro(erro);
    }
}

void TFDefineAssina::FormShow() {
    cboEmp->clear();
    const db::QueryResult empresas =
        dm->qrAtualiza(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
    // With no entities, the combo stays empty and recarrega records index -1 as the shown entity.
    if (!empresas.isEmpty()) {
        cboEmp->addItem(QStringLiteral("0 - CONSOLIDADO"));
        for (int i = 0; i < empresas.size(); ++i)
            cboEmp->addItem(empresas.value(i, QStringLiteral("EMPRESA")).toString() +
                            QStringLiteral(" - ") +
                            empresas.value(i, QStringLiteral("NOME")).toString());
        cboEmp->setCurrentIndex(0);
    }
    // Code "0" matches the consolidated entry at index 0.
    VarCodEMP = QStringLiteral("0");
    recarrega();
    cboEmp->setFocus();
}

// The entity code comes from the chosen item's text through CodigoEmpresaDoItem.
void TFDefineAssina::cboEmpChange() {
    VarCodEMP = CodigoEmpresaDoItem(cboEmp->currentText());
    recarrega();
}

// Reopens the stored signatures, shows the current entity's row and only then snapshots the
// controls, so freshly loaded values never count as edits. The combo index is kept for the
// activated handler to restore.
void TFDefineAssina::recarrega() {
    dm->CdsAssinatura.setFiltered(false);
    dm->CdsAssinatura.close();
    GaranteAssinatura(dm->Conexao, dm->CdsAssinatura);
    MostraLados();
    m_estadoSalvo = estado();
    m_entidadeMostrada = cboEmp->currentIndex();
}

void TFDefineAssina::MostraLados(std::optional<Lado> lado) {
    ds::ClientDataSet &cds = dm->CdsAssinatura;
    // achou needs an open dataset and a row whose COD_EMPRESA equals VarCodEMP; locate leaves the
    // cursor on that row for the reads below.
    const bool achou = cds.isOpen() && cds.locate(QStringLiteral("COD_EMPRESA"), {VarCodEMP});
    // The role combos are set only when all sides are shown; a single-side refresh from
    // ComboTipoChange keeps the role the user just chose.
    const bool todos = !lado.has_value();
    for (const Lado l : {ESQ, CEN, DIR}) {
        if (lado && *lado != l)
            continue;
        const Controles &c = controles(l);
        if (achou) {
            c.mostra->setChecked(cds.asBoolean(QStringLiteral("FAZ_") + c.campo));
            c.nome->setText(cds.asString(QStringLiteral("NOME_") + c.campo));
            c.cargo->setText(cds.asString(QStringLiteral("CARGO_") + c.campo));
            c.cpf->setText(cds.asString(QStringLiteral("CPF_") + c.campo));
            if (todos) {
                const int tipo = cds.asInteger(QStringLiteral("TIPO_") + c.campo);
                // A stored role index outside the combo falls back to 0, e.g. 7 with four roles
                // gives 0.
                c.tipo->setCurrentIndex(tipo >= 0 && tipo < c.tipo->count() ? tipo : 0);
            }
        } else {
            // An entity with no stored row shows every side ticked and empty.
            c.mostra->setChecked(true);
            c.nome->clear();
            c.cargo->clear();
            c.cpf->clear();
            if (todos)
                c.tipo->setCurrentIndex(0);
        }
    }
}

// Fills one side from the entity's register columns for the chosen role. An empty or unknown role,
// or an entity with no TABEMPRESA row, puts the side back as stored instead.
void TFDefineAssina::ComboTipoChange(Lado lado) {
    const Controles &c = controles(lado);
    const std::optional<ColunasPapel> colunas = ColunasDoPapel(c.tipo->currentText());
    if (c.tipo->currentText().trimmed().isEmpty() || !colunas) {
        MostraLados(lado);
        return;
    }
    const db::QueryResult empresa =
        dm->qrAtualiza(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = ?"), {VarCodEMP});
    if (empresa.isEmpty()) {
        MostraLados(lado);
        return;
    }
    // Only name, post and CPF change; the tick and the other sides stay as they are.
    c.nome->setText(empresa.value(0, colunas->nome).toString());
    c.cargo->setText(empresa.value(0, colunas->cargo).toString());
    c.cpf->setText(empresa.value(0, colunas->cpf).toString());
}

// Creates the field definitions when the dataset has none, opens it unfiltered, and edits the
// entity's row or appends one when none matches.
void TFDefineAssina::BtnConfirmaClick() {
    ds::ClientDataSet &cds = dm->CdsAssinatura;
    if (!cds.hasFieldDefs())
        CriaCdsAssinatura(cds);
    cds.setFiltered(false);
    cds.open();
    if (cds.locate(QStringLiteral("COD_EMPRESA"), {VarCodEMP}))
        cds.edit();
    else
        cds.append();
    // The code is written on edit too, so an appended row gets its key.
    cds.setValue(QStringLiteral("COD_EMPRESA"), VarCodEMP);
    for (const Lado l : {ESQ, CEN, DIR}) {
        const Controles &c = controles(l);
        cds.setValue(QStringLiteral("FAZ_") + c.campo, c.mostra->isChecked());
        cds.setValue(QStringLiteral("NOME_") + c.campo, c.nome->text());
        cds.setValue(QStringLiteral("CARGO_") + c.campo, c.cargo->text());
        cds.setValue(QStringLiteral("CPF_") + c.campo, c.cpf->text());
        // The role is stored as its index in the combo, the number MostraLados reads back.
        cds.setValue(QStringLiteral("TIPO_") + c.campo, c.tipo->currentIndex());
    }
    cds.post();
    // A store that failed was rolled back: its error is shown, never the success message.
    dm->SAVE_XML_DB(cds, CaminhoAssinatura());
    // If SAVE_XML_DB throws, these lines are skipped: protegido shows the error, and the old
    // snapshot keeps the edits pending.
    m_estadoSalvo = estado();
    ShowMessage(mensagemSalvo());
}
