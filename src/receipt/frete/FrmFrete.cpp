/*
 * Collects a freight bill or an ICMS ST payable in a modal dialog and turns it into a payment part
 * for the caller. Edits to the number, count or day step rebuild listaParcelas through
 * frete::geraParcelas, and ExibeParcelas copies that list into the grid. Typed due dates and
 * observations live in the grid until dados() merges them into a copy of the installments.
 * Confirming rebuilds installments that no longer match the fields, passes the snapshot to
 * frete::confere and, when nothing is refused, stores the answer of frete::financeiro before
 * accepting.
 */
#include "receipt/frete/FrmFrete.h"

#include "frame/forms/CampoColuna.h"
#include "frame/forms/PecasTela.h"
#include "platform/core/Erro.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::recebimento {

namespace {

// The values are column indexes of SgParcelas, so their order must match both the header labels in
// the constructor and the texts listed in ExibeParcelas.
enum ColunaParcela { ColParcela, ColDocumento, ColValor, ColVencimento, ColObservacao };

// The object name matters beyond styling: a refusal names the control to focus, and
// BtnConfirmarClick looks it up by that name. A maximo of 0 leaves Qt's own length limit in place.
QLineEdit* campo(QWidget* pai, const char* nome, int maximo, const QString& texto = {})
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

// Blank or unreadable text gives 0, because toInt answers 0 on failure, so an emptied count
// reaches frete::geraParcelas as 0 rows.
int inteiro(const QLineEdit* e) { return e->text().trimmed().toInt(); }

} // namespace

// The title hint alone, under CustomizeWindowHint, asks for a title bar without a close button.
// The dialog is left through its buttons or with Escape, which QDialog treats as reject().
TFrmFrete::TFrmFrete(QWidget* dono, int modo, const QString& referencia, zv::Currency valor)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), nrNota(referencia), m_modo(modo), m_valor(valor)
{
    setObjectName(QStringLiteral("FrmFrete"));
    setModal(true);
    const bool substituto = modo == frete::ModoSubstituto;
    setWindowTitle(substituto ? QStringLiteral("Lançamento do ICMS SUBSTITUTO no contas a pagar")
                              : QStringLiteral("Lançamento do Conhecimento do Frete no contas a pagar"));
    // Has to run before leCustos() reads the cost types, since it may insert type 24, which mode 1
    // then preselects.
    frete::preparaModo(modo);

    auto* raiz = new QVBoxLayout(this);
    GbPessoa = new QGroupBox(substituto ? QStringLiteral("Credor") : QStringLiteral("Dados da Transportadora"), this);
    GbPessoa->setObjectName(QStringLiteral("GbPessoa"));
    auto* gp = new QGridLayout(GbPessoa);
    cbxPessoa = new QComboBox(GbPessoa);
    cbxPessoa->setObjectName(QStringLiteral("cbxPessoa"));
    cbxPessoa->setMinimumWidth(320);
    CbxCdPessoa = new QComboBox(GbPessoa);
    CbxCdPessoa->setObjectName(QStringLiteral("CbxCdPessoa"));
    // Editable so that cbxPessoaChange can blank the text with setEditText, which has no effect on
    // a combo box without an edit field. It is disabled next because it just mirrors the chosen
    // name.
    CbxCdPessoa->setEditable(true);
    CbxCdPessoa->setEnabled(false);
    gp->addWidget(RotuloCampo(GbPessoa, "LblPessoa", substituto ? QStringLiteral("Nome") : QStringLiteral("Transportadora"), cbxPessoa), 0, 0);
    gp->addWidget(RotuloCampo(GbPessoa, "LblCdPessoa", QStringLiteral("Código"), CbxCdPessoa), 0, 1);
    gp->addWidget(cbxPessoa, 1, 0);
    gp->addWidget(CbxCdPessoa, 1, 1);
    raiz->addWidget(GbPessoa);

    auto* g = new QGridLayout;
    EdtConhecimento = campo(this, "EdtConhecimento", 8);
    LblConhecimento = RotuloCampo(this, "LblConhecimento", substituto ? QStringLiteral("Lançamento") : QStringLiteral("Conhecimento"),
                                  EdtConhecimento);
    dtEmissao = CampoDataTela(this, "dtEmissao");
    dtEmissao->setDate(QDate::currentDate());
    EdtParcelas = campo(this, "EdtParcelas", 2, QStringLiteral("1"));
    EdtVencto = campo(this, "EdtVencto", 2, QStringLiteral("30"));
    // For display: the installments and the payment part are computed from m_valor, and this text
    // is not read back.
    EdtValor = campo(this, "EdtValor", 0, valor.formata());
    EdtValor->setEnabled(false);
    EdtValor->setAlignment(Qt::AlignRight);
    // The pattern also accepts an empty field, so editingFinished still fires there and the
    // installments are rebuilt with 0 for that value.
    for (QLineEdit* e : {EdtParcelas, EdtVencto})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), e));
    RgFinanceiro = new QComboBox(this);
    RgFinanceiro->setObjectName(QStringLiteral("RgFinanceiro"));
    RgFinanceiro->addItems({QStringLiteral("Com Financeiro"), QStringLiteral("Sem Financeiro")});
    LblFinanceiro = RotuloCampo(this, "LblFinanceiro", QStringLiteral("Lançar"), RgFinanceiro);
    CbxCusto = new QComboBox(this);
    CbxCusto->setObjectName(QStringLiteral("CbxCusto"));
    CbxCusto->setToolTip(QStringLiteral("Selecione um centro de custo para este lançamento"));
    EdtCdCusto = campo(this, "EdtCdCusto", 0);
    EdtCdCusto->setReadOnly(true);
    EdtCdCusto->setToolTip(QStringLiteral("Código do Centro de Custo para conhecimento de frete"));

    g->addWidget(LblConhecimento, 0, 0);
    g->addWidget(RotuloCampo(this, "LblEmissao", QStringLiteral("Data de Emissão"), dtEmissao), 0, 1);
    g->addWidget(RotuloCampo(this, "LblParcelas", QStringLiteral("Qtd Parcelas"), EdtParcelas), 0, 2);
    g->addWidget(RotuloCampo(this, "LblVencto", QStringLiteral("Vencimento (dias)"), EdtVencto), 0, 3);
    g->addWidget(RotuloCampo(this, "LblValor", QStringLiteral("Valor R$"), EdtValor), 0, 4);
    g->addWidget(EdtConhecimento, 1, 0);
    g->addWidget(dtEmissao, 1, 1);
    g->addWidget(EdtParcelas, 1, 2);
    g->addWidget(EdtVencto, 1, 3);
    g->addWidget(EdtValor, 1, 4);
    g->addWidget(LblFinanceiro, 2, 0);
    g->addWidget(RotuloCampo(this, "LblCusto", QStringLiteral("Centro de Custo"), CbxCusto), 2, 1, 1, 3);
    g->addWidget(RgFinanceiro, 3, 0);
    g->addWidget(CbxCusto, 3, 1, 1, 3);
    g->addWidget(EdtCdCusto, 3, 4);
    raiz->addLayout(g);
    // In mode 2 the choice is hidden but still exists and stays at index 0, so code that reads it
    // needs no null check.
    LblFinanceiro->setVisible(!substituto);
    RgFinanceiro->setVisible(!substituto);

    SgParcelas = new QTableWidget(0, 5, this);
    SgParcelas->setObjectName(QStringLiteral("SgParcelas"));
    SgParcelas->setHorizontalHeaderLabels({QStringLiteral("Parcela"), QStringLiteral("Documento"), QStringLiteral("Valor"),
                                           QStringLiteral("Vencimento"), QStringLiteral("Observação")});
    SgParcelas->verticalHeader()->hide();
    SgParcelas->horizontalHeader()->setStretchLastSection(true);
    // The note of an installment is its own column; it keeps to 100 characters.
    limitaCelulasAColuna(SgParcelas, QStringLiteral("Parcela"), QStringLiteral("dsObservacao"), 100, ColObservacao);
    SgParcelas->setMinimumHeight(150);
    raiz->addWidget(SgParcelas);

    BtnConfirmar = BotaoTela(this, "BtnConfirmar", QStringLiteral("Con&firmar"));
    BtnConfirmar->setToolTip(QStringLiteral("Confirma este lançamento"));
    BtnCancelar = BotaoTela(this, "BtnCancelar", QStringLiteral("Sai&r"));
    BtnCancelar->setToolTip(QStringLiteral("Fecha esta janela"));
    BtnConfirmar->setAutoDefault(false);
    BtnCancelar->setAutoDefault(false);
    raiz->addLayout(LinhaBotoes({BtnConfirmar, BtnCancelar}));

    lePessoas();
    leCustos();

    // Connected after both lists are loaded, so filling the combo boxes fires none of these
    // handlers. That is why lePessoas and leCustos call their change handlers themselves.
    connect(cbxPessoa, &QComboBox::currentIndexChanged, this, [this] { cbxPessoaChange(); });
    connect(CbxCusto, &QComboBox::currentIndexChanged, this, [this] { CbxCustoChange(); });
    // The emission date has no connection here; BtnConfirmarClick notices a changed date by
    // comparing it with m_emissaoDasParcelas.
    connect(EdtParcelas, &QLineEdit::editingFinished, this, [this] { EdtParcelasExit(); });
    connect(EdtConhecimento, &QLineEdit::editingFinished, this, [this] { MontaParcelas(); });
    connect(EdtVencto, &QLineEdit::editingFinished, this, [this] { MontaParcelas(); });
    // The activated signal comes from the user's choice alone, so setting the index from code does
    // not rebuild or clear the installments.
    connect(RgFinanceiro, &QComboBox::activated, this, [this] { RgFinanceiroClick(); });
    connect(BtnConfirmar, &QPushButton::clicked, this, [this] { BtnConfirmarClick(); });
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    const QList<QWidget*> ordem{cbxPessoa, EdtConhecimento, dtEmissao, EdtParcelas, EdtVencto, RgFinanceiro, CbxCusto, SgParcelas,
                                BtnConfirmar, BtnCancelar};
    // Each call links one pair of neighbours, so the chain must be built from front to back.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    cbxPessoa->setFocus();
}

// The dialog lives on the stack for the length of exec(), and the result is copied out before it
// is destroyed. An accepted dialog has a value, because BtnConfirmarClick sets it before accept().
std::optional<TFinanceiro> TFrmFrete::abre(QWidget* dono, int modo, const QString& nrNota, zv::Currency valor)
{
    TFrmFrete f(dono, modo, nrNota, valor);
    if (f.exec() != QDialog::Accepted)
        return std::nullopt;
    return f.resultado();
}

// Fills both combo boxes in the order of m_pessoas, so one index means the same person in all
// three. Two people with the same name therefore stay apart; sorting one combo box alone would
// pair names with wrong codes.
void TFrmFrete::lePessoas()
{
    m_pessoas = frete::pessoas(m_modo);
    for (const frete::PessoaFrete& p : m_pessoas) {
        cbxPessoa->addItem(p.nome);
        CbxCdPessoa->addItem(QString::number(p.codigo));
    }
    cbxPessoa->setCurrentIndex(m_pessoas.isEmpty() ? -1 : 0);
    cbxPessoaChange();
}

void TFrmFrete::leCustos()
{
    m_custos = frete::centrosCusto();
    for (const frete::CustoFrete& c : m_custos)
        CbxCusto->addItem(c.descricao);
    // The freight bill proposes the freight cost type.
    int indice = -1;
    if (m_modo == frete::ModoConhecimento)
        for (qsizetype i = 0; i < m_custos.size(); ++i)
            if (m_custos[i].codigo == 24)
                indice = int(i);
    // Adding the first item makes a combo box select it, so -1 must be set explicitly to show no
    // choice. Mode 2 starts that way, and so does mode 1 if type 24 is not listed; EdtCdCusto is
    // then blank and dados() reads it as 0.
    CbxCusto->setCurrentIndex(indice);
    CbxCustoChange();
}

// Moves the code combo box to the index of the name, relying on the parallel filling in lePessoas.
// With no selection, as after an empty list, the code is blanked.
void TFrmFrete::cbxPessoaChange()
{
    const int i = cbxPessoa->currentIndex();
    if (i < 0 || i >= m_pessoas.size()) {
        CbxCdPessoa->setCurrentIndex(-1);
        CbxCdPessoa->setEditText(QString());
        return;
    }
    CbxCdPessoa->setCurrentIndex(i);
}

// dados() takes the cost type from the text of EdtCdCusto, so this must run after each change of
// selection. Choosing type 24 writes "24"; no selection writes an empty text, which counts as none
// chosen.
void TFrmFrete::CbxCustoChange()
{
    const int i = CbxCusto->currentIndex();
    EdtCdCusto->setText(i >= 0 && i < m_custos.size() ? QString::number(m_custos[i].codigo) : QString());
}

void TFrmFrete::EdtParcelasExit() { MontaParcelas(); }

// Leaving index 0 empties the list and the grid together, typed due dates included; coming back to
// index 0 generates fresh rows instead of restoring the old ones.
void TFrmFrete::RgFinanceiroClick()
{
    if (RgFinanceiro->currentIndex() == 0) {
        MontaParcelas();
    } else {
        listaParcelas.clear();
        SgParcelas->setRowCount(0);
    }
}

// Replaces the whole list and redraws the grid, so due dates and observations typed before are
// lost. In mode 1 it does nothing while the option without a payable is chosen, which keeps the
// grid empty when the number or count is edited.
void TFrmFrete::MontaParcelas()
{
    if (m_modo == frete::ModoConhecimento && RgFinanceiro->currentIndex() != 0)
        return;
    listaParcelas = frete::geraParcelas(EdtConhecimento->text().trimmed(), inteiro(EdtParcelas), inteiro(EdtVencto),
                                        dtEmissao->date(), m_valor);
    // Remembered so that the confirmation can tell whether the date moved after these rows were
    // made.
    m_emissaoDasParcelas = dtEmissao->date();
    ExibeParcelas();
}

void TFrmFrete::ExibeParcelas()
{
    SgParcelas->setRowCount(int(listaParcelas.size()));
    for (int r = 0; r < listaParcelas.size(); ++r) {
        const TParcela& p = listaParcelas[r];
        const QStringList textos{p.parcela(), p.documento(), p.valor().formata(2), p.vencimento().toString(QStringLiteral("dd/MM/yyyy")),
                                 p.observacao()};
        for (int c = 0; c < textos.size(); ++c) {
            // The table takes ownership of the item and deletes the one it replaces, so redrawing
            // needs no cleanup here.
            auto* item = new QTableWidgetItem(textos[c]);
            // Number, document and value follow from the form's fields; only due date and
            // observation are the user's.
            if (c != ColVencimento && c != ColObservacao)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == ColValor)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            SgParcelas->setItem(r, c, item);
        }
    }
}

// Takes a snapshot of the form without touching listaParcelas. After a refusal the list is still
// as generated and the grid still shows what was typed, so the user can correct it and confirm
// again.
frete::DadosFrete TFrmFrete::dados() const
{
    frete::DadosFrete d;
    d.modo = m_modo;
    d.nrNota = nrNota;
    // The person stays unset when no row is selected or the name is blank, leaving the optional
    // empty for frete::confere.
    const int i = cbxPessoa->currentIndex();
    if (i >= 0 && i < m_pessoas.size() && !cbxPessoa->currentText().isEmpty())
        d.pessoa = m_pessoas[i];
    d.numero = EdtConhecimento->text();
    d.emissao = dtEmissao->date();
    d.quantidade = inteiro(EdtParcelas);
    d.dias = inteiro(EdtVencto);
    d.valor = m_valor;
    d.opcaoFinanceiro = m_modo == frete::ModoConhecimento ? RgFinanceiro->currentIndex() : 0;
    d.cdCentroCusto = EdtCdCusto->text().toInt();
    // The due dates and observations typed in the grid go back into the installments.
    d.parcelas = listaParcelas;
    for (int r = 0; r < d.parcelas.size() && r < SgParcelas->rowCount(); ++r) {
        const QString venc = SgParcelas->item(r, ColVencimento) ? SgParcelas->item(r, ColVencimento)->text() : QString();
        // The raw text is kept beside the parsed date: 31/02/2024 becomes an invalid QDate, and
        // what was typed would otherwise be lost.
        d.vencimentosDigitados.append(venc);
        d.parcelas[r].setvencimento(QDate::fromString(venc.trimmed(), QStringLiteral("dd/MM/yyyy")));
        if (SgParcelas->item(r, ColObservacao))
            d.parcelas[r].setobservacao(SgParcelas->item(r, ColObservacao)->text().left(100));
    }
    return d;
}

// The steps depend on their order: the installments are refreshed first, then dados() reads the
// grid, then the checks run on that snapshot. A refusal returns with the dialog open and
// m_resultado unchanged.
void TFrmFrete::BtnConfirmarClick()
{
    // Installments follow the fields as they stand now (a count, number or step typed without
    // leaving its field, or a confirmation before any generation).
    if ((m_modo == frete::ModoSubstituto || RgFinanceiro->currentIndex() == 0)) {
        // Trimmed as in MontaParcelas, so an unchanged number matches the first document. If the
        // list starts with 12-A and the field now says 13, the expected 13-A differs and the rows
        // are rebuilt.
        const QString numero = EdtConhecimento->text().trimmed();
        // An emission date changed after the generation moves the installments with it.
        const bool mudou = listaParcelas.size() != inteiro(EdtParcelas)
                           || (!listaParcelas.isEmpty() && listaParcelas.first().documento() != numero + QStringLiteral("-A"))
                           || (!listaParcelas.isEmpty() && m_emissaoDasParcelas != dtEmissao->date());
        // Rebuilding discards typed due dates, so it is skipped while count, first document and
        // emission date still match. One row against a typed count of 3 triggers it.
        if (mudou)
            MontaParcelas();
    }
    const frete::DadosFrete d = dados();
    if (const auto recusa = frete::confere(d)) {
        zv::mensagens().mostra(recusa->aviso ? zv::Mensagens::Tipo::Aviso : zv::Mensagens::Tipo::Informacao, recusa->mensagem);
        if (auto* w = findChild<QWidget*>(recusa->campo))
            w->setFocus();
        return;
    }
    // Set before accept(), since abre() reads the result as soon as exec() returns.
    m_resultado = frete::financeiro(d);
    zv::mensagens().informa(m_modo == frete::ModoConhecimento ? QStringLiteral("Conhecimento de frete confirmado com sucesso!")
                                                              : QStringLiteral("Lançamento do ICMS Substituto confirmado com sucesso!"));
    accept();
}

} // namespace zv::recebimento

#include "moc_FrmFrete.cpp"
