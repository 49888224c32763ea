/*
 * Builds the list and data pages of the bank account registry and carries an account between its
 * row, the widgets and the zv::caixa functions that store it. The constructor creates the widgets
 * and hooks, FormCreate fills the lists and runs the first query, and MontaConsulta supplies the
 * SQL whose column aliases CarregaCampos reads back by name. Loading keeps the row and the page as
 * shown in m_carregada, which Salva and Exclui hand on so that a change made by another station is
 * noticed. Banks are held in the lists as "code | name" texts, so a choice is kept and compared by
 * its code.
 */
#include "cash/bancos/CdCCorrente.h"


#include "cash/bancos/CadastroBancos.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/PecasTela.h"
#include "frame/store/FuncoesRede.h"
#include "frame/util/FiltrosTecla.h"
#include "people/parametros/CamposParametros.h"
#include "people/pessoas/CidadesEstado.h"
#include "people/pessoas/LeituraPessoa.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/FiltroTexto.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/text/CpfCnpj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQueryModel>
#include <QTableView>

using zv::cadastros::campoTexto;

namespace {

// Keeps the digits in their order and drops the rest: a masked "49.000-123" becomes "49000123". A
// mask with nothing typed yields an empty text, which SpdBtnCEPClick takes as no postal code.
QString digitos(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c.isDigit())
            r += c;
    return r;
}

// Chooses the entry of a "code | name" list whose code is `codigo`; none when no entry has it.
void escolheBanco(QComboBox* lista, int codigo)
{
    for (int i = 0; i < lista->count(); ++i)
        if (zv::caixa::codigoDaEscolha(lista->itemText(i)) == codigo) {
            lista->setCurrentIndex(i);
            return;
        }
    // A bank that is not in the list shows as no choice; otherwise the bank of the account shown
    // before would stay on the page and be read as this one's.
    lista->setCurrentIndex(-1);
}

} // namespace

// The widgets come first, then the layouts and the tab order, then the connections and list
// refreshers, which need the widgets to exist. The lists of banks and states are filled in
// FormCreate.
TFrmCdCCorrente::TFrmCdCCorrente(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmCdCCorrente"));
    setWindowTitle(QStringLiteral("Cadastro de contas bancárias"));

    cbxBancoConsulta = new QComboBox(PnlMdConsulta);
    cbxBancoConsulta->setObjectName(QStringLiteral("cbxBancoConsulta"));
    cbxBancoConsulta->setMinimumWidth(220);
    // Hidden until CmbConsultaClick finds "Banco" chosen as the filter.
    cbxBancoConsulta->setVisible(false);
    if (auto* l = qobject_cast<QGridLayout*>(PnlMdConsulta->layout()))
        l->addWidget(cbxBancoConsulta, 1, 2);

    QWidget* d = TBSheetMdCadastroDados;
    const QString conta = QStringLiteral("Conta");
    cbxBanco = new QComboBox(d);
    cbxBanco->setObjectName(QStringLiteral("cbxBanco"));
    cbxBanco->setMinimumWidth(240);
    EdtConta = campoDaColuna(d, "EdtConta", conta, QStringLiteral("nrConta"));
    EdtConta->setToolTip(QStringLiteral("Número da conta"));
    EdtAgencia = campoTexto(d, "EdtAgencia", 9);
    EdtAgencia->setToolTip(QStringLiteral("Número da agencia"));
    AplicaFiltro(EdtAgencia, Filtro::SoDigito);
    EdtTipo = campoDaColuna(d, "EdtTipo", conta, QStringLiteral("dsTipo"));
    EdtTipo->setToolTip(QStringLiteral("Tipo da conta"));
    ChkAtiva = new QCheckBox(QStringLiteral("Ativa"), d);
    ChkAtiva->setObjectName(QStringLiteral("ChkAtiva"));
    EdtNome = campoDaColuna(d, "EdtNome", conta, QStringLiteral("nmConta"));
    EdtNome->setToolTip(QStringLiteral("Descrição da conta corrente"));
    EdtContaCredito = campoDaColuna(d, "EdtContaCredito", conta, QStringLiteral("dsContaCredito"));
    EdtContaCredito->setToolTip(
        QStringLiteral("Numero da conta de crédito do plano de contas contábil. Campo NÃO OBRIGATÓRIO."));
    AplicaFiltro(EdtContaCredito, Filtro::SoDigito);

    PnlEndereco = new QFrame(d);
    PnlEndereco->setObjectName(QStringLiteral("PnlEndereco"));
    PnlEndereco->setFrameShape(QFrame::StyledPanel);
    PnlEndereco->setToolTip(QStringLiteral("Esses campos são utilizados no SPED Fiscal"));
    QWidget* e = PnlEndereco;
    EdtEndereco = campoDaColuna(e, "EdtEndereco", conta, QStringLiteral("nmLogradouro"), 40);
    EdtEndereco->setToolTip(QStringLiteral("Endereço de correspondência."));
    EdtNumero = campoDaColuna(e, "EdtNumero", conta, QStringLiteral("nrNumero"));
    EdtNumero->setToolTip(QStringLiteral("Número."));
    EdtComplemento = campoDaColuna(e, "EdtComplemento", conta, QStringLiteral("dsComplemento"), 20);
    EdtCEP = campoTexto(e, "EdtCEP", 0);
    // In a Qt mask "0" is an optional digit, so an empty or partial code is accepted. The text
    // read back keeps the dot and the hyphen, which is why its readers pass it through digitos.
    EdtCEP->setInputMask(QStringLiteral("00.000-000;_"));
    SpdBtnCEP = BotaoTela(e, "SpdBtnCEP", QStringLiteral("CEP"));
    SpdBtnCEP->setToolTip(QStringLiteral("Retorna o endereço referente ao CEP informado. É necessário conexão com a internet."));
    // The button takes no focus, so a click leaves the cursor in the field being edited and Tab
    // goes past it.
    SpdBtnCEP->setFocusPolicy(Qt::NoFocus);
    EdtBairro = campoDaColuna(e, "EdtBairro", conta, QStringLiteral("dsBairro"), 20);
    CbxEstado = new QComboBox(e);
    CbxEstado->setObjectName(QStringLiteral("CbxEstado"));
    CbxCidade = new QComboBox(e);
    CbxCidade->setObjectName(QStringLiteral("CbxCidade"));
    CbxCidade->setEditable(true);
    limitaAColuna(CbxCidade, conta, QStringLiteral("dsCidade"));
    EdtCdMunicipio = campoDaColuna(e, "EdtCdMunicipio", conta, QStringLiteral("cdMunicipio"));
    // Kept as a hidden field because the city helper works on it, SpdBtnCEPClick tests it to see
    // whether the city was found, and dadosDaTela reads it for the account.
    EdtCdMunicipio->setVisible(false);
    EdtEmail = campoDaColuna(e, "EdtEmail", conta, QStringLiteral("dsEmail"));
    // dadosDaTela lowers the text again, so what is stored does not depend on the field having
    // been left.
    zv::cadastros::aoSair(EdtEmail, [this] { EdtEmail->setText(EdtEmail->text().toLower()); });
    EdtTelefone = campoDaColuna(e, "EdtTelefone", conta, QStringLiteral("dsTelefone"));
    EdtTelefone->setToolTip(QStringLiteral("Telefone de contato."));
    EdtCNPJ = campoTexto(e, "EdtCNPJ", 0);
    EdtCNPJ->setInputMask(zv::documento::mascaraEntradaCnpj(false));
    // The width is measured from a full sample number in the field's own font, with 24 pixels more
    // for the frame and margins.
    EdtCNPJ->setMinimumWidth(EdtCNPJ->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-00")) + 24);
    EdtCEP->setMinimumWidth(EdtCEP->fontMetrics().horizontalAdvance(QStringLiteral("00.000-000")) + 24);

    // The last five fields sit in PnlEndereco, which ValidaCampos checks with a call of its own.
    for (QWidget* w : std::initializer_list<QWidget*>{cbxBanco, EdtConta, EdtAgencia, EdtTipo, EdtNome, EdtEndereco, EdtNumero,
                                                      CbxEstado, CbxCidade, EdtCNPJ})
        MarcaObrigatorio(w);

    auto* ge = new QGridLayout(PnlEndereco);
    int le = 0;
    // Puts the label in column col and the field beside it, over largura columns. The row is
    // captured by reference, so each ++le moves the calls after it down a row. EdtEndereco with 0
    // and 3 takes columns 1 to 3, hence "Nº" starts at column 4.
    const auto poeE = [&](const char* nome, const QString& texto, QWidget* campo, int col, int largura = 1) {
        ge->addWidget(RotuloCampo(e, nome, texto, campo), le, col);
        ge->addWidget(campo, le, col + 1, 1, largura);
    };
    poeE("LblEndereco", QStringLiteral("Endereço"), EdtEndereco, 0, 3);
    poeE("LblNumero", QStringLiteral("Nº"), EdtNumero, 4);
    ++le;
    poeE("LblComplemento", QStringLiteral("Complemento do Endereço"), EdtComplemento, 0);
    poeE("LblBairro", QStringLiteral("Bairro"), EdtBairro, 2);
    ++le;
    poeE("LblCEP", QStringLiteral("CEP"), EdtCEP, 0);
    ge->addWidget(SpdBtnCEP, le, 2);
    ++le;
    poeE("LblEstado", QStringLiteral("Estado"), CbxEstado, 0);
    poeE("LblCidade", QStringLiteral("Cidade"), CbxCidade, 2, 3);
    ++le;
    poeE("LblEmail", QStringLiteral("Email"), EdtEmail, 0);
    poeE("LblTelefone", QStringLiteral("Telefone"), EdtTelefone, 2, 3);
    ++le;
    poeE("LblCNPJ", QStringLiteral("CNPJ"), EdtCNPJ, 0);
    ge->setColumnStretch(1, 1);
    ge->setColumnStretch(3, 1);

    auto* g = new QGridLayout(d);
    int linha = 0;
    // Same scheme on the outer grid, which has four columns: the bank list with 0 and 3 fills
    // columns 1 to 3, and the address panel below takes all four.
    const auto poe = [&](const char* nome, const QString& texto, QWidget* campo, int col, int largura = 1) {
        g->addWidget(RotuloCampo(d, nome, texto, campo), linha, col);
        g->addWidget(campo, linha, col + 1, 1, largura);
    };
    poe("LblBanco", QStringLiteral("Nome do Banco"), cbxBanco, 0, 3);
    ++linha;
    poe("LblConta", QStringLiteral("Conta"), EdtConta, 0);
    poe("LblAgencia", QStringLiteral("Agência"), EdtAgencia, 2);
    ++linha;
    poe("LblTipo", QStringLiteral("Tipo"), EdtTipo, 0);
    g->addWidget(ChkAtiva, linha, 2, 1, 2);
    ++linha;
    poe("LblNome", QStringLiteral("Nome ou descrição da agencia"), EdtNome, 0, 3);
    ++linha;
    poe("LblContaCredito", QStringLiteral("Conta de Crédito"), EdtContaCredito, 0);
    ++linha;
    g->addWidget(PnlEndereco, linha++, 0, 1, 4);
    // After the panel is placed, linha points to an empty row; giving it the spare height keeps
    // the fields together at the top.
    g->setRowStretch(linha, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // Without this chain Tab would follow the order of creation, where EdtCEP comes before
    // EdtBairro; the layout shows them the other way round.
    setTabOrder(cbxBanco, EdtConta);
    setTabOrder(EdtConta, EdtAgencia);
    setTabOrder(EdtAgencia, EdtTipo);
    setTabOrder(EdtTipo, ChkAtiva);
    setTabOrder(ChkAtiva, EdtNome);
    setTabOrder(EdtNome, EdtContaCredito);
    setTabOrder(EdtContaCredito, EdtEndereco);
    setTabOrder(EdtEndereco, EdtNumero);
    setTabOrder(EdtNumero, EdtComplemento);
    setTabOrder(EdtComplemento, EdtBairro);
    setTabOrder(EdtBairro, EdtCEP);
    setTabOrder(EdtCEP, CbxEstado);
    setTabOrder(CbxEstado, CbxCidade);
    setTabOrder(CbxCidade, EdtEmail);
    setTabOrder(EdtEmail, EdtTelefone);
    setTabOrder(EdtTelefone, EdtCNPJ);

    // Needs the three widgets already created. CarregaCampos, SpdBtnCEPClick and the refresher of
    // CbxCidade below all reach the cities through it.
    m_cidades = new zv::cadastros::TCidadesEstado(CbxEstado, CbxCidade, EdtCdMunicipio);
    connect(SpdBtnCEP, &QPushButton::clicked, this, [this] { zv::protege(this, [this] { SpdBtnCEPClick(); }); });
    // activated comes only from a choice by the user, not from setCurrentIndex, so refilling the
    // list in FiltraBancosConsulta does not start another query.
    connect(cbxBancoConsulta, &QComboBox::activated, this, [this] { zv::protege(this, [this] { AtualizaConsulta(); }); });
    // The lists of banks and states follow what other windows registered.
    registraListaAuxiliar(cbxBanco, [this] { preencheBancos(); });
    // The chosen state is kept by its text, as its position may shift; a state no longer listed
    // gives -1, no choice. Signals are blocked because adding items to an empty list selects the
    // first one, which would look like a change of state.
    registraListaAuxiliar(CbxEstado, [this] {
        const QSignalBlocker s(CbxEstado);
        const QString atual = CbxEstado->currentText();
        CbxEstado->clear();
        CbxEstado->addItems(zv::cadastros::leitura::estados(db()));
        CbxEstado->setCurrentIndex(CbxEstado->findText(atual));
    });
    registraListaAuxiliar(CbxCidade, [this] { m_cidades->atualiza(); });

    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    // Nothing to print on this screen.
    BtnMdImprimir->setVisible(false);
    // The positions line up with the cases of MontaConsulta: 1 description, 2 account number, 3
    // bank. CmbConsultaClick tests for 3 as well, so a new entry belongs at the end or in all
    // three places.
    CmbConsulta->addItems({QStringLiteral("Todos"), QStringLiteral("Descrição da Conta"), QStringLiteral("Número da Conta"),
                           QStringLiteral("Banco")});
    CmbConsulta->setCurrentIndex(0);
    defineCampoChave(QStringLiteral("cdConta"));
    // Eleven titles for the first eleven columns of the SELECT in MontaConsulta, in the same
    // order. The first "Número" stands over the bank's code and the second over the house number.
    defineTitulos({QStringLiteral("Conta"), QStringLiteral("Descrição"), QStringLiteral("Agência"), QStringLiteral("Número"),
                   QStringLiteral("Ativo"), QStringLiteral("Endereço"), QStringLiteral("Número"), QStringLiteral("CEP"),
                   QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("Estado")});
    definePermissao(QStringLiteral("16"));
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    // Runs at each reset of the query's model. Columns from index 11 on (ContaDeCredito to
    // cdConta) are there for CarregaCampos, Salva and Exclui and stay hidden; the bank filter is
    // rebuilt from the accounts as they now are.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] {
        for (int c = 0; c < ADOQryConsulta->columnCount(); ++c)
            DBGrid1->setColumnHidden(c, c >= 11);
        FiltraBancosConsulta();
    });
    HabilitaCampos(false);
}

void TFrmCdCCorrente::preencheBancos()
{
    // Read before the list is cleared, so a failing query leaves the old entries in place.
    const QStringList bancos = zv::caixa::bancosParaContas(db());
    {
        const QSignalBlocker s(cbxBanco);
        const int atual = zv::caixa::codigoDaEscolha(cbxBanco->currentText());
        cbxBanco->clear();
        cbxBanco->addItems(bancos);
        // Chosen again by code, since a newly registered bank can shift the positions.
        escolheBanco(cbxBanco, atual);
    }
    FiltraBancosConsulta();
}

// Goes through the banks in their usual order and keeps those whose code has an account: with
// banks 1, 104 and 237 and accounts under 104 and 237, two entries result. The choice survives the
// refill, because the list shown may be filtered by it.
void TFrmCdCCorrente::FiltraBancosConsulta()
{
    // Only the banks that have accounts are offered as a filter (an account saved since the last
    // listing brings its bank in).
    const QList<int> comContas = zv::caixa::bancosComContas(db());
    const QSignalBlocker s(cbxBancoConsulta);
    const int atual = zv::caixa::codigoDaEscolha(cbxBancoConsulta->currentText());
    cbxBancoConsulta->clear();
    for (const QString& banco : zv::caixa::bancosParaContas(db()))
        if (comContas.contains(zv::caixa::codigoDaEscolha(banco)))
            cbxBancoConsulta->addItem(banco);
    escolheBanco(cbxBancoConsulta, atual);
}

void TFrmCdCCorrente::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    preencheBancos();
    {
        const QSignalBlocker s(CbxEstado);
        CbxEstado->addItems(zv::cadastros::leitura::estados(db()));
        // Adding items to an empty list selects the first; -1 leaves the page without a state.
        CbxEstado->setCurrentIndex(-1);
    }
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    AtualizaConsulta();
    edtConsulta->setFocus();
}

void TFrmCdCCorrente::Help1Click()
{
    TFrmMdCadastro::Help1Click();
    AbreAjuda(25);
}

// Shows the bank list only while it is the filter and queries again.
void TFrmCdCCorrente::CmbConsultaClick()
{
    const bool porBanco = CmbConsulta->currentIndex() == 3;
    cbxBancoConsulta->setVisible(porBanco);
    // The query by bank needs a code, so the first bank is taken when none is chosen. Setting it
    // here raises no activated signal, so the call below is the only query.
    if (porBanco && cbxBancoConsulta->currentIndex() < 0 && cbxBancoConsulta->count() > 0)
        cbxBancoConsulta->setCurrentIndex(0);
    AtualizaConsulta();
    edtConsulta->setFocus();
}

// Writes the SQL for the chosen filter, prepares it and only then binds the values, as the
// parameters exist only in a prepared text.
void TFrmCdCCorrente::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    // The aliases are the names CarregaCampos and Exclui ask for: Numero is the bank's code, while
    // nrNumero is the house number. The order of the first eleven columns must follow
    // defineTitulos, and cdConta must stay in the list as the key.
    QString sql = QStringLiteral(
        "SELECT C.nrConta AS Conta, C.nmConta, C.nrAgencia AS Agencia, C.cdBanco AS Numero, C.Ativo, C.nmLogradouro AS Endereco, "
        "C.nrNumero, C.dsCEP, C.dsBairro, C.dsCidade AS Cidade, C.dsUF AS Estado, C.dsContaCredito AS ContaDeCredito, "
        "C.dsTipo AS Tipo, C.dsComplemento, C.cdMunicipio, C.dsEmail, C.dsTelefone, C.CNPJ, C.cdConta FROM Conta C ");
    // The name and the account number begin with the typed text, case and accents ignored.
    zv::db::FiltroTexto filtro;
    switch (campoFiltro) {
    case 1:
        // A null name is compared as empty text; a bare NULL would meet no condition, whatever was
        // typed.
        filtro = zv::db::filtroTexto(QStringLiteral("COALESCE(C.nmConta, '')"), QStringLiteral("texto"), texto.left(39),
                                     zv::db::Busca::PadraoComecaCom);
        // cdConta at the end gives accounts of the same name a fixed order.
        sql += QStringLiteral("WHERE %1 ORDER BY zv_ordem(C.nmConta), C.cdConta").arg(filtro.sql);
        break;
    case 2:
        filtro = zv::db::filtroTexto(QStringLiteral("C.nrConta"), QStringLiteral("texto"), texto.left(39),
                                     zv::db::Busca::PadraoComecaCom);
        sql += QStringLiteral("WHERE %1 ORDER BY C.nrConta, C.cdConta").arg(filtro.sql);
        break;
    case 3:
        sql += QStringLiteral("WHERE C.cdBanco = :banco ORDER BY C.nrConta, C.cdConta");
        break;
    default:
        sql += QStringLiteral("ORDER BY C.nrConta, C.cdConta");
        break;
    }
    consulta.prepara(sql);
    if (campoFiltro == 1 || campoFiltro == 2)
        filtro.vincula(consulta);
    else if (campoFiltro == 3)
        consulta.param(QStringLiteral("banco"), zv::caixa::codigoDaEscolha(cbxBancoConsulta->currentText()));
}

// Fills the data page from the list's current row, without another query: each value is taken by
// the alias given in MontaConsulta.
void TFrmCdCCorrente::CarregaCampos()
{
    const auto txt = [this](const char* c) { return valorAtual(QString::fromLatin1(c)).toString(); };
    escolheBanco(cbxBanco, valorAtual(QStringLiteral("Numero")).toInt());
    EdtConta->setText(txt("Conta"));
    EdtAgencia->setText(txt("Agencia"));
    EdtContaCredito->setText(txt("ContaDeCredito"));
    EdtTipo->setText(txt("Tipo"));
    ChkAtiva->setChecked(valorAtual(QStringLiteral("Ativo")).toInt() != 0);
    EdtNome->setText(txt("nmConta"));
    EdtEndereco->setText(txt("Endereco"));
    EdtNumero->setText(txt("nrNumero"));
    EdtComplemento->setText(txt("dsComplemento"));
    EdtCEP->setText(txt("dsCEP"));
    EdtBairro->setText(txt("dsBairro"));
    EdtCNPJ->setText(txt("CNPJ"));
    EdtEmail->setText(txt("dsEmail"));
    EdtTelefone->setText(txt("dsTelefone"));
    const QString uf = txt("Estado");
    // An account without a state is shown through "SE", and the state box is then cleared, so
    // dadosDaTela reads an empty dsUF and not "SE".
    m_cidades->mostra(uf.isEmpty() ? QStringLiteral("SE") : uf, txt("Cidade"));
    if (uf.isEmpty())
        CbxEstado->setCurrentIndex(-1);
    // Must come last: dadosDaTela reads the widgets just filled. Keeping the page's own version
    // beside the row means that a value the page merely shows differently, such as an e-mail put
    // in lower case, does not count as a change by the user.
    m_carregada = {zv::caixa::contaDaLista(registroAtual()), dadosDaTela()};
}

// The lookup button is switched here together with the fields, so it works only while they can be
// edited.
void TFrmCdCCorrente::HabilitaCampos(bool habilita)
{
    TFrmMdCadastro::HabilitaCampos(habilita);
    SpdBtnCEP->setEnabled(habilita);
}

void TFrmCdCCorrente::NovoRegistro()
{
    ::LimpaCampos(PnlEndereco);
    // With no state chosen the city list is emptied too, so no city of the account shown before
    // can be picked for the new one.
    CbxEstado->setCurrentIndex(-1);
    CbxCidade->clear();
    ChkAtiva->setChecked(true);
    cbxBanco->setFocus();
}

// Loading the row again drops what was typed and renews m_carregada along with it. With an empty
// list there is no row to go back to.
void TFrmCdCCorrente::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    if (temRegistroAtual())
        CarregaRegistro();
}

void TFrmCdCCorrente::SpdBtnCEPClick()
{
    // Only while editing, online and with a postal code typed.
    if (!editando() || !InternetConectada() || digitos(EdtCEP->text()).isEmpty())
        return;
    TEnderecoCEP endereco;
    BuscaCEP(digitos(EdtCEP->text()), endereco);
    // An empty district is taken as "not found"; the address fields have not been touched yet, so
    // what was typed stays.
    if (endereco.bairro.isEmpty()) {
        EdtCEP->setFocus();
        zv::mensagens().informa(QStringLiteral("CEP não encontrado."));
        return;
    }
    // The looked-up texts can carry "+" in place of blanks: "Nova+Cidade" becomes "Nova Cidade".
    const auto semMais = [](QString s) { return s.replace(QLatin1Char('+'), QLatin1Char(' ')); };
    // The order matters: the state is set and announced to the helper before the city is selected,
    // because the cities depend on the state.
    CbxEstado->setCurrentIndex(CbxEstado->findText(endereco.uf));
    m_cidades->estadoMudou();
    m_cidades->seleciona(semMais(endereco.cidade));
    EdtBairro->setText(semMais(endereco.bairro).left(40));
    EdtEndereco->setText(semMais(endereco.logradouro));
    // No municipality code after the selection: the city is wiped, so that a name is not kept
    // without its code.
    if (EdtCdMunicipio->text().isEmpty()) {
        CbxCidade->setCurrentIndex(-1);
        CbxCidade->setEditText(QString());
    }
}

bool TFrmCdCCorrente::ValidaCampos()
{
    // The address panel is checked only when the base's own check has passed.
    return TFrmMdCadastro::ValidaCampos() && CamposObrigatorios(PnlEndereco);
}

// Serves both for the copy taken at loading and for saving, so both sides of the comparison go
// through the same trimming, digit filter and lower case.
zv::caixa::DadosConta TFrmCdCCorrente::dadosDaTela() const
{
    zv::caixa::DadosConta c;
    // A new account has no code yet; 0 stands until incluiConta returns the real one.
    c.cdConta = Status == Novo ? 0 : valorAtual(QStringLiteral("cdConta")).toInt();
    c.cdBanco = zv::caixa::codigoDaEscolha(cbxBanco->currentText());
    c.nrConta = EdtConta->text().trimmed();
    c.nrAgencia = EdtAgencia->text().trimmed();
    c.dsTipo = EdtTipo->text();
    c.ativo = ChkAtiva->isChecked();
    c.nmConta = EdtNome->text();
    c.dsContaCredito = EdtContaCredito->text();
    c.nmLogradouro = EdtEndereco->text();
    c.nrNumero = EdtNumero->text();
    c.dsComplemento = EdtComplemento->text();
    c.dsCEP = digitos(EdtCEP->text());
    c.dsBairro = EdtBairro->text();
    c.dsUF = CbxEstado->currentText();
    c.dsCidade = CbxCidade->currentText();
    c.cdMunicipio = EdtCdMunicipio->text();
    c.dsEmail = EdtEmail->text().toLower();
    c.dsTelefone = EdtTelefone->text();
    c.CNPJ = zv::documento::caracteres(EdtCNPJ->text());
    return c;
}

// Gives back the account's code when it was saved and an invalid QVariant when it was not.
QVariant TFrmCdCCorrente::Salva()
{
    zv::caixa::DadosConta c = dadosDaTela();
    // Takes what follows the first bar: "104 | Nome" gives "Nome".
    const QString nomeBanco = cbxBanco->currentText().section(QLatin1Char('|'), 1).trimmed();
    const QString metodo = QStringLiteral("TFrmCdCCorrente.BtnMdSalvarClick");

    if (Status == Novo) {
        try {
            // The returned code replaces the 0 set by dadosDaTela and is what the caller receives.
            c.cdConta = zv::caixa::incluiConta(db(), c, nomeBanco);
        } catch (const std::exception& e) {
            RegistraErro(metodo, zv::detalheDe(e));
            zv::mensagens().avisa(QStringLiteral("Não foi possível incluir esta conta.\r") + zv::mensagemDe(e));
            // The detailed text goes to the error record and the short one to the user; the cancel
            // then drops the typed data and shows the current row again.
            BtnMdCancelarClick();
            return {};
        }
        zv::mensagens().informa(QStringLiteral("Inclusão Ok!"));
        return c.cdConta;
    }
    try {
        // Hands over the copy taken at loading with the new values, which lets the user's own
        // changes be told from another station's.
        zv::caixa::alteraConta(db(), m_carregada, c, nomeBanco);
    } catch (const std::exception& e) {
        // Another station deleted the account or changed what the user changed: said, and listed again.
        if (trataCopiaVencida(e))
            return {};
        RegistraErro(metodo, zv::detalheDe(e));
        zv::mensagens().informa(QStringLiteral("Alteração cancelada!\rMotivo: ") + zv::mensagemDe(e));
        BtnMdCancelarClick();
        return {};
    }
    zv::mensagens().informa(QStringLiteral("Alteração Ok!"));
    return c.cdConta;
}

// Returns false on each path, even after a deletion: the buttons, status and list are already put
// back here.
bool TFrmCdCCorrente::Exclui()
{
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão desta conta?"), zv::Mensagens::Botao::Nao))
        return false;
    const int cdConta = valorAtual(QStringLiteral("cdConta")).toInt();
    bool excluido = false;
    // With excluido this separates three outcomes: deleted, refused or failed, and stale. A stale
    // copy has already had its own message, so the general "Não é possível excluir" is held back
    // for it.
    bool jaExcluida = false;
    try {
        // The row as it was read goes along, so an account changed since then raises CopiaVencida
        // and is not deleted. A refusal because of entries or cheques comes back as a result, not
        // as an exception.
        excluido = zv::caixa::excluiConta(db(), cdConta,
                                          zv::caixa::nomeDaConta(valorAtual(QStringLiteral("Conta")).toString(),
                                                                 valorAtual(QStringLiteral("nmConta")).toString()),
                                          m_carregada.lido)
                   == zv::caixa::Exclusao::Excluido;
        if (!excluido)
            RegistraErro(QStringLiteral("TFrmCdCCorrente.BtnMdExcluirClick"),
                         QStringLiteral("Conta %1 com movimentos ou cheques: exclusão recusada").arg(cdConta));
    } catch (const zv::db::CopiaVencida& e) {
        // Deleted or changed by another station since the list was read: said so, never "excluída com sucesso".
        zv::mensagens().avisa(e.mensagem());
        jaExcluida = true;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCdCCorrente.BtnMdExcluirClick"), zv::detalheDe(e));
    }
    if (excluido)
        zv::mensagens().informa(QStringLiteral("Conta excluída com sucesso!"));
    else if (!jaExcluida)
        zv::mensagens().erro(QStringLiteral("Não é possível excluir essa conta!"));
    // Whatever happened: the list again and its first row on the data page.
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
    AtualizaConsulta();
    BtnMdPrimeiroClick();
    // Nothing is loaded when the last account has just been deleted.
    if (temRegistroAtual())
        CarregaRegistro();
    HabilitaCampos(false);
    return false;
}

#include "moc_CdCCorrente.cpp"
