/*
 * Runs the screen that lists, enters, changes, deletes and prints the credits that come from
 * returned goods, for customers or for suppliers as m_lado tells. The list and its printed report
 * are selected by the same filtroDaLista. CarregaCampos copies the current row into the fields and
 * into m_carregado; dadosDaTela reads the fields back, and Salva and Exclui pass both to
 * TCreditoDevolucao, where m_carregado stands for the credit as it was read. The codes that get
 * saved come from EdtCdCliente and EdtCdFunc, not from the text of the combo boxes, so signals
 * keep those fields in step with the chosen entries.
 */
#include "aftersale/creditos/cdDevolucao.h"

#include "aftersale/creditos/RelCredito.h"

#include "frame/data/LogEventos.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTabWidget>

using namespace zv::posvenda;

namespace {

// Handed to definePermissao whichever side is shown, so the customer and supplier screens share
// one permission tag.
const QString TagDevolucao = QStringLiteral("253");

// Takes the text as UTF-8 so that accented literals such as "Lançamento" show correctly; the
// parent widget owns the label.
QLabel* rotulo(const char* texto, QWidget* pai)
{
    return new QLabel(QString::fromUtf8(texto), pai);
}

} // namespace

// Builds the page in an order that matters: the widgets come first, then the signals between them,
// then the lists, key and titles, and at last the first query, whose reset reaches handlers that
// are already connected.
TFrmCdDevolucao::TFrmCdDevolucao(QWidget* parent, LadoCredito lado)
    : TFrmMdCadastro(parent)
    , m_lado(lado)
{
    const bool cliente = lado == LadoCredito::Cliente;
    // The object name and the title differ by side although the class code is shared, so anything
    // that finds the form by name has to use the name of its side.
    setObjectName(cliente ? QStringLiteral("FrmCdDevolucao") : QStringLiteral("frmCdCreditoForn"));
    setWindowTitle(cliente ? QStringLiteral("Controle de crédito dos clientes oriundos de devolução de produtos")
                           : QStringLiteral("Controle de crédito dos fornecedores oriundos de devolução de produtos"));
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    CmbConsulta->clear();
    // The position in this list is the filter itself: filtroDaLista casts the index to
    // CampoFiltroCredito, so the entries must keep the order of that enum. "Data" is index 4, the
    // upper end of the range filtroDaLista accepts.
    CmbConsulta->addItems({QStringLiteral("Todos"), QStringLiteral("Lançamento"),
                           cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"), QStringLiteral("Estado"),
                           QStringLiteral("Data")});
    CmbConsulta->setCurrentIndex(2);
    DtInicial = CampoDataTela(PnlMdConsulta, "DtInicial");
    LblA = new QLabel(QStringLiteral("a"), PnlMdConsulta);
    LblA->setObjectName(QStringLiteral("LblA"));
    DtFinal = CampoDataTela(PnlMdConsulta, "DtFinal");
    // Both dates are set before their dateChanged handlers are connected, so opening the screen
    // does not start queries while it is still half built.
    const QDate hoje = LogEventos::DataExecucao().date();
    DtInicial->setDate(hoje);
    DtFinal->setDate(hoje);
    if (auto* l = qobject_cast<QBoxLayout*>(PnlMdConsulta->layout())) {
        l->addWidget(DtInicial);
        l->addWidget(LblA);
        l->addWidget(DtFinal);
    }
    // The screen opens filtering by person (index 2), so the period starts hidden;
    // CmbConsultaClick shows it when "Data" is chosen.
    for (QWidget* w : {static_cast<QWidget*>(DtInicial), static_cast<QWidget*>(LblA), static_cast<QWidget*>(DtFinal)})
        w->hide();
    LblListados = new QLabel(QStringLiteral("Listados -> 0"), TBSheetMdCadastroConsulta);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    if (auto* l = TBSheetMdCadastroConsulta->layout())
        l->addWidget(LblListados);
    // The count follows the model's reset, so it is rewritten whichever action caused the list to
    // be read again.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this,
            [this] { LblListados->setText(QStringLiteral("Listados -> %1").arg(ADOQryConsulta->rowCount())); });
    // Changing either end of the period reads the list again at once, without a search button.
    connect(DtInicial, &QDateEdit::dateChanged, this, [this] { AtualizaConsulta(); });
    connect(DtFinal, &QDateEdit::dateChanged, this, [this] { AtualizaConsulta(); });

    QWidget* d = TBSheetMdCadastroDados;
    auto* g = new QGridLayout(d);
    EditcdLancto = new QLineEdit(d);
    EditcdLancto->setObjectName(QStringLiteral("EditcdLancto"));
    EditcdLancto->setMaxLength(8);
    // Raises the number to capitals as it is typed. setText moves the cursor to the end, so its
    // position is saved and put back, or a correction in the middle of the number would jump.
    // textEdited is not emitted by setText, so the handler does not call itself.
    connect(EditcdLancto, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = EditcdLancto->cursorPosition();
        EditcdLancto->setText(t.toUpper());
        EditcdLancto->setCursorPosition(pos);
    });
    // The number is put into its normal form when the field is left. dadosDaTela applies the same
    // function again, so a save that comes before the field is left still uses the normalized
    // number.
    connect(EditcdLancto, &QLineEdit::editingFinished, this,
            [this] { EditcdLancto->setText(TCreditoDevolucao::normalizaNumero(EditcdLancto->text())); });
    DtLancto = CampoDataTela(d, "DtLancto");
    CBxNmFunc = new QComboBox(d);
    CBxNmFunc->setObjectName(QStringLiteral("CBxNmFunc"));
    CBxNmFunc->setEditable(true);
    // A typed name is looked up in the list, never added to it by Enter.
    CBxNmFunc->setInsertPolicy(QComboBox::NoInsert);
    EdtCdFunc = new QLineEdit(d);
    EdtCdFunc->setObjectName(QStringLiteral("EdtCdFunc"));
    // The code fields are filled by the combo boxes' handlers and by the loading of a record; they
    // are shown for reading, while the choice is made in the box beside them.
    fixaCampo(EdtCdFunc);
    CbxNome = new QComboBox(d);
    CbxNome->setObjectName(QStringLiteral("CbxNome"));
    CbxNome->setEditable(true);
    CbxNome->setInsertPolicy(QComboBox::NoInsert);
    CbxNome->setMinimumWidth(320);
    EdtCdCliente = new QLineEdit(d);
    EdtCdCliente->setObjectName(QStringLiteral("EdtCdCliente"));
    fixaCampo(EdtCdCliente);
    EdtValor = new QLineEdit(QStringLiteral("0,00"), d);
    EdtValor->setObjectName(QStringLiteral("EdtValor"));
    EdtValor->setAlignment(Qt::AlignRight);
    // The credit's amount as its launch keeps it; rewritten "#,##0.00" when left, once its number
    // check took the text.
    ligaNumeroAColuna(EdtValor, TipoNumero::Valor, QStringLiteral("Lancto"), QStringLiteral("vlValor"));
    zv::aoSairDoCampo(EdtValor, [this] { zv::protege(this, [this] { mostraValor(EdtValor, valorDoCampo(EdtValor)); }); });
    edtSaldo = new QLineEdit(QStringLiteral("0,00"), d);
    edtSaldo->setObjectName(QStringLiteral("edtSaldo"));
    edtSaldo->setAlignment(Qt::AlignRight);
    fixaCampo(edtSaldo);
    mmObs = new QPlainTextEdit(d);
    mmObs->setObjectName(QStringLiteral("mmObs"));
    auto* impressora = new QGroupBox(QStringLiteral("Imprimir em:"), d);
    impressora->setObjectName(QStringLiteral("RGImpressora"));
    Rb80Colunas = new QRadioButton(QStringLiteral("80 Colunas"), impressora);
    Rb80Colunas->setObjectName(QStringLiteral("Rb80Colunas"));
    Rb40Colunas = new QRadioButton(QStringLiteral("40 colunas"), impressora);
    Rb40Colunas->setObjectName(QStringLiteral("Rb40Colunas"));
    Rb40Colunas->setChecked(true);
    auto* li = new QHBoxLayout(impressora);
    li->addWidget(Rb80Colunas);
    li->addWidget(Rb40Colunas);
    // Saving and deleting start by disabling the print button, and choosing a printer format
    // enables it again.
    for (QRadioButton* b : {Rb80Colunas, Rb40Colunas})
        connect(b, &QRadioButton::clicked, this, [this] { BtnMdImprimir->setEnabled(true); });
    g->addWidget(rotulo("Lançamento", d), 0, 0);
    g->addWidget(EditcdLancto, 1, 0);
    g->addWidget(rotulo("Emissão", d), 0, 1);
    g->addWidget(DtLancto, 1, 1);
    g->addWidget(rotulo("Funcionário ( vendedor )", d), 2, 0, 1, 2);
    g->addWidget(CBxNmFunc, 3, 0, 1, 2);
    g->addWidget(EdtCdFunc, 3, 2);
    g->addWidget(rotulo(cliente ? "Cliente" : "Fornecedor", d), 4, 0, 1, 2);
    g->addWidget(CbxNome, 5, 0, 1, 2);
    g->addWidget(EdtCdCliente, 5, 2);
    QLabel* rotuloValor = rotulo("Valor", d);
    rotuloValor->setBuddy(EdtValor); // names the amount in a refusal
    g->addWidget(rotuloValor, 6, 0);
    g->addWidget(EdtValor, 7, 0);
    g->addWidget(rotulo("Saldo", d), 6, 1);
    g->addWidget(edtSaldo, 7, 1);
    g->addWidget(rotulo("Observações", d), 8, 0);
    g->addWidget(mmObs, 9, 0, 1, 3);
    g->addWidget(impressora, 10, 0, 1, 2);
    g->setColumnStretch(3, 1);
    // A customer's entry already carries the code in its text ("name | code"), so the separate
    // code field is shown for suppliers alone. It is filled on both sides, since dadosDaTela reads
    // the person's code from it.
    EdtCdCliente->setVisible(!cliente);

    // The item data holds the person's code as text. Losing the choice (index -1) empties the
    // code, so a code from an earlier choice cannot stay behind under another name.
    connect(CbxNome, &QComboBox::currentIndexChanged, this, [this](int i) {
        EdtCdCliente->setText(i < 0 ? QString() : CbxNome->itemData(i).toString());
    });
    // Unlike the person's handler, this one leaves the code alone at index -1; the code is cleared
    // explicitly by NovoRegistro and by the typing handler below.
    connect(CBxNmFunc, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            EdtCdFunc->setText(CBxNmFunc->itemData(i).toString());
    });
    // A name typed over the chosen person or salesperson undoes the choice and its code: the save
    // asks for an entry of the list (leaving the box with a whole name of it chooses it again).
    desfazEscolhaAoDigitar(CbxNome, [this] { EdtCdCliente->clear(); });
    desfazEscolhaAoDigitar(CBxNmFunc, [this] { EdtCdFunc->clear(); });

    preencheListas();
    definePermissao(TagDevolucao);
    // CarregaCampos reads the credit's number under this same spelling, so the column name must be
    // the same in the list's query, here and there.
    defineCampoChave(QStringLiteral("DsLacnto"));
    // Titles go by column position, and the hiding handler below counts by the same positions: 1
    // cdpessoa, 2 cdcomissao, 6 UF and 8 dsObs. Adding or moving a column in the list's query
    // means changing both places.
    defineTitulos({QStringLiteral("Lancamento"), QStringLiteral("cdpessoa"), QStringLiteral("cdcomissao"), QStringLiteral("Emissão"),
                   QStringLiteral("Saldo"), QStringLiteral("Valor"), QStringLiteral("UF"),
                   cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"), QStringLiteral("dsObs"),
                   QStringLiteral("Vendedor")});
    // The grid shows number, date, balance, value, person and salesperson; the codes, the state and
    // the observations are read for the data page only. A new read of the list resets the columns.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] {
        for (int c = 0; c < ADOQryConsulta->columnCount(); ++c)
            DBGrid1->setColumnHidden(c, c == 1 || c == 2 || c == 6 || c == 8);
    });
    HabilitaCampos(false);
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    AtualizaConsulta();
    DtLancto->setDate(zv::db::Relogio::agoraEstacao().date());
    BtnMdImprimir->setEnabled(true);
}

// Reloads the salesperson and person boxes from the database. Salespeople come from Funcionario
// without any filter; people are limited to active ones of this screen's side ("C" for customers,
// "F" for suppliers).
void TFrmCdDevolucao::preencheListas()
{
    // With the signals blocked, clearing and filling the boxes does not run the
    // currentIndexChanged handlers, which would put the first entry's code into the code fields.
    const QSignalBlocker b1(CBxNmFunc);
    const QSignalBlocker b2(CbxNome);
    CBxNmFunc->clear();
    zv::db::Consulta f(db(), QStringLiteral("SELECT nmFuncionario, cdPessoa FROM Funcionario ORDER BY zv_ordem(nmFuncionario), cdPessoa"));
    f.executa();
    while (f.proxima())
        CBxNmFunc->addItem(f.valor(0).toString(), f.valor(1).toString());
    // Adding the first item to an empty box selects it, so the choice is undone to leave no
    // salesperson preselected.
    CBxNmFunc->setCurrentIndex(-1);
    CbxNome->clear();
    zv::db::Consulta p(db(), QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser = :SER AND dsAtivo = 'S' ORDER BY zv_ordem(nmPessoa), cdPessoa"));
    p.executa({{"SER", m_lado == LadoCredito::Cliente ? QStringLiteral("C") : QStringLiteral("F")}});
    while (p.proxima()) {
        const QString nome = p.valor(0).toString();
        const QString codigo = p.valor(1).toString();
        // The code is part of a customer's visible text, which tells apart customers of the same
        // name. CarregaCampos builds the same "name | code" form, and dadosDaTela cuts it again at
        // the bar.
        CbxNome->addItem(m_lado == LadoCredito::Cliente ? nome + QStringLiteral(" | ") + codigo : nome, codigo);
    }
    CbxNome->setCurrentIndex(-1);
}

TFiltroCredito TFrmCdDevolucao::filtroDaLista(int campoFiltro, const QString& texto) const
{
    TFiltroCredito f;
    f.campo = static_cast<CampoFiltroCredito>(std::clamp(campoFiltro, 0, 4));
    f.texto = texto;
    f.de = DtInicial ? DtInicial->date() : QDate();
    f.ate = DtFinal ? DtFinal->date() : QDate();
    return f;
}

void TFrmCdDevolucao::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    TCreditoDevolucao::preparaLista(consulta, m_lado, filtroDaLista(campoFiltro, texto));
}

void TFrmCdDevolucao::CmbConsultaClick()
{
    // The text box and the period share the place of the search value: with "Data" chosen the two
    // dates replace the text, with any other entry the text comes back.
    const bool data = CmbConsulta->currentIndex() == int(CampoFiltroCredito::Data);
    edtConsulta->setVisible(!data);
    for (QWidget* w : {static_cast<QWidget*>(DtInicial), static_cast<QWidget*>(LblA), static_cast<QWidget*>(DtFinal)})
        w->setVisible(data);
}

// Fills the data page from the current row of the list and keeps the same values in m_carregado,
// which Salva later passes to altera beside the edited ones. With no current row, the fields and
// m_carregado stay as they were.
void TFrmCdDevolucao::CarregaCampos()
{
    if (!temRegistroAtual())
        return;
    m_carregado = {};
    m_carregado.numero = valorAtual(QStringLiteral("DsLacnto")).toString();
    m_carregado.cdPessoa = valorAtual(QStringLiteral("cdpessoa")).toInt();
    // A credit without a salesperson keeps cdVendedor unset; converting the null with toInt would
    // have recorded code 0 instead.
    if (!valorAtual(QStringLiteral("cdcomissao")).isNull())
        m_carregado.cdVendedor = valorAtual(QStringLiteral("cdcomissao")).toInt();
    m_carregado.emissao = zv::db::momentoDe(valorAtual(QStringLiteral("Data"))).date();
    m_carregado.valor = zv::Currency::deVariant(valorAtual(QStringLiteral("Valor")));
    m_carregado.observacoes = valorAtual(QStringLiteral("dsObs")).toString();
    EditcdLancto->setText(m_carregado.numero);
    DtLancto->setDate(m_carregado.emissao);
    // The codes are written directly from the row, so the boxes' handlers are kept from running.
    // Otherwise a person missing from the box, such as an inactive one, would give index -1 and
    // erase the code.
    const QSignalBlocker b1(CBxNmFunc);
    const QSignalBlocker b2(CbxNome);
    // The entries keep their codes as text, so the search uses text too. When the salesperson is
    // not in the list the index becomes -1, and the edit text set next still shows the stored
    // name.
    CBxNmFunc->setCurrentIndex(CBxNmFunc->findData(valorAtual(QStringLiteral("cdcomissao")).toString()));
    CBxNmFunc->setEditText(valorAtual(QStringLiteral("Vendedor")).toString());
    EdtCdFunc->setText(valorAtual(QStringLiteral("cdcomissao")).toString());
    EdtCdCliente->setText(QString::number(m_carregado.cdPessoa));
    const QString nome = valorAtual(QStringLiteral("Cliente")).toString();
    CbxNome->setCurrentIndex(CbxNome->findData(QString::number(m_carregado.cdPessoa)));
    CbxNome->setEditText(m_lado == LadoCredito::Cliente ? nome + QStringLiteral(" | ") + QString::number(m_carregado.cdPessoa) : nome);
    EdtValor->setText(m_carregado.valor.formata(2));
    edtSaldo->setText(zv::Currency::deVariant(valorAtual(QStringLiteral("Saldo"))).formata(2));
    mmObs->setPlainText(m_carregado.observacoes);
}

// Applies the base form's rule first and then narrows it for this screen, so the two exceptions
// below must stay after the base call.
void TFrmCdDevolucao::HabilitaCampos(bool habilita)
{
    TFrmMdCadastro::HabilitaCampos(habilita);
    // A change rewrites the credit that was loaded: its number stays as it is.
    EditcdLancto->setReadOnly(!habilita || Status == Alterar);
    // The customer of a customer credit stays; a supplier credit may move to another supplier.
    CbxNome->setEnabled(habilita && !(Status == Alterar && m_lado == LadoCredito::Cliente));
}

void TFrmCdDevolucao::NovoRegistro()
{
    EdtValor->setText(QStringLiteral("0,00"));
    edtSaldo->setText(QStringLiteral("0,00"));
    // Both calls are needed: the index drops the choice, and the edit text drops a name typed
    // without choosing. The salesperson's code is then cleared by hand, because its handler
    // ignores index -1.
    CBxNmFunc->setCurrentIndex(-1);
    CBxNmFunc->setEditText(QString());
    EdtCdFunc->clear();
    CbxNome->setCurrentIndex(-1);
    CbxNome->setEditText(QString());
    EdtCdCliente->clear();
    DtLancto->setDate(LogEventos::DataExecucao().date());
    EditcdLancto->setFocus();
}

void TFrmCdDevolucao::BtnMdAlterarClick()
{
    TFrmMdCadastro::BtnMdAlterarClick();
    // The base class may leave the state unchanged, so the fields open only once Status is
    // Alterar. HabilitaCampos reads that state to keep the number, and a customer credit's person,
    // locked.
    if (Status == Alterar) {
        HabilitaCampos(true);
        CBxNmFunc->setFocus();
        BtnMdImprimir->setEnabled(false);
    }
}

// Gathers the fields as they stand, for saving, deleting and printing. An empty salesperson code
// leaves cdVendedor unset, while an empty person code becomes 0.
TDadosCredito TFrmCdDevolucao::dadosDaTela() const
{
    TDadosCredito c;
    c.numero = TCreditoDevolucao::normalizaNumero(EditcdLancto->text());
    c.emissao = DtLancto->date();
    bool ok = false;
    const int vendedor = EdtCdFunc->text().toInt(&ok);
    if (ok)
        c.cdVendedor = vendedor;
    c.vendedor = CBxNmFunc->currentText();
    c.cdPessoa = EdtCdCliente->text().toInt();
    // The trim removes the spaces that the " | " separator leaves around the piece.
    c.pessoa = PegaCampo(CbxNome->currentText(), QStringLiteral("|"), 1).trimmed();
    c.valor = valorDoCampo(EdtValor);
    c.saldo = valorDoCampo(edtSaldo);
    c.observacoes = mmObs->toPlainText();
    return c;
}

// Returns the credit's number when it was stored and an empty QVariant when it was not. Printing
// is disabled first and comes back only after a successful save, so a receipt is not offered for
// refused data.
QVariant TFrmCdDevolucao::Salva()
{
    BtnMdImprimir->setEnabled(false);
    const TDadosCredito c = dadosDaTela();
    if (Status == Novo) {
        if (!TCreditoDevolucao::inclui(db(), m_lado, c, EstadoLogin().codigoUsuario()))
            return {};
        BtnMdImprimir->setEnabled(true);
        return c.numero;
    }
    // The loaded credit goes along with the edited one, and the three outcomes are told apart:
    // stored, changed in the meantime, or refused. The number returned is the loaded one, since it
    // is read-only during a change.
    switch (TCreditoDevolucao::altera(db(), m_lado, m_carregado, c, EstadoLogin().codigoUsuario())) {
    case TCreditoDevolucao::Alteracao::Gravada:
        BtnMdImprimir->setEnabled(true);
        return m_carregado.numero;
    case TCreditoDevolucao::Alteracao::Desatualizada:
        // Nothing was saved: the list is read again and the data page shows the credit as stored.
        BtnMdCancelarClick();
        AtualizaConsulta(m_carregado.numero);
        return {};
    case TCreditoDevolucao::Alteracao::Recusada:
        break;
    }
    return {};
}

// Deletes the loaded credit, identified by m_carregado.chave() and not by the text in the fields.
// No loaded number, a refusal or a "no" to the question ends it with false before the deletion is
// called.
bool TFrmCdDevolucao::Exclui()
{
    BtnMdImprimir->setEnabled(false);
    if (m_carregado.numero.isEmpty())
        return false;
    // A spent credit is refused before the question (and again inside the deletion).
    const QString recusa = TCreditoDevolucao::recusaExclusao(db(), m_carregado.chave());
    if (!recusa.isEmpty()) {
        zv::mensagens().avisa(recusa);
        return false;
    }
    // "Nao" is passed as the default button, so confirming without reading does not delete.
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste Crédito"), zv::Mensagens::Botao::Nao))
        return false;
    return TCreditoDevolucao::exclui(db(), m_carregado.chave(), dadosDaTela().valor, EstadoLogin().codigoUsuario());
}

// Shows a fixed sentence chosen by the operation; the exception's own text is not shown to the
// user.
void TFrmCdDevolucao::MostraFalha(bool exclusao, const std::exception& erro)
{
    Q_UNUSED(erro);
    zv::mensagens().avisa(exclusao ? QStringLiteral("Você não pode excluir este Crédito!") : QStringLiteral("Inclusão Cancelada"));
}

// The visible page decides what is printed: the list from the search page, the credit's receipt
// from any other.
void TFrmCdDevolucao::BtnMdImprimirClick()
{
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta)
        ImprimeLista();
    else
        ImprimeComprovante();
    BtnMdImprimir->setEnabled(true);
}

// Reads the credits again with the current filter instead of walking the grid, so the report shows
// what the database holds at the time of printing.
void TFrmCdDevolucao::ImprimeLista()
{
    const auto linhas = TCreditoDevolucao::lista(db(), m_lado, filtroDaLista(CmbConsulta->currentIndex(), edtConsulta->text()));
    if (linhas.isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Não existem dados para serem impressos."),
                               QStringLiteral("Informação"));
        return;
    }
    TFormRelCredito rel(linhas, m_lado, this);
    rel.Preview();
}

// Prints what the fields show, through dadosDaTela, and does nothing without a person's code. "80
// Colunas" opens the one-page report; otherwise the narrow slip is printed with the company's
// name.
void TFrmCdDevolucao::ImprimeComprovante()
{
    if (EdtCdCliente->text().trimmed().isEmpty())
        return;
    TDadosCredito c = dadosDaTela();
    // A supplier's name is looked up by code each time; a customer's name comes from the box and
    // is looked up only when that is blank.
    if (c.pessoa.isEmpty() || m_lado == LadoCredito::Fornecedor)
        c.pessoa = TCreditoDevolucao::nomePessoa(db(), c.cdPessoa);
    if (Rb80Colunas->isChecked()) {
        // The supplier's receipt shows its balance as the credit's value.
        const bool cliente = m_lado == LadoCredito::Cliente;
        // With a value of 100,00 and a balance of 40,00, a customer's receipt shows 100,00 and
        // 40,00, while a supplier's shows 40,00 as the value and 0,00 as the balance.
        TFrmRelCreditoCliente rel(c, m_lado, cliente ? EdtValor->text() : edtSaldo->text(),
                                  cliente ? edtSaldo->text() : QStringLiteral("0,00"), this);
        // The customer's receipt leaves the screen usable while it is shown; the supplier's blocks it.
        if (cliente)
            rel.QuickRep1.visualizaSemBloquear(this);
        else
            rel.Preview();
        return;
    }
    TCreditoDevolucao::imprimeComprovante(m_lado, c, EstadoLogin().nmEmpresa);
}

#include "moc_cdDevolucao.cpp"
