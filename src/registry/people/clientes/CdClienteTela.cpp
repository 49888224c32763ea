// The customer screen's layout: the list page's extra filters, the data page and the due-days
// page. Every field of the data page is a direct child of the page (the required-field check and
// the page's clearing visit only those); nested layouts only arrange them.
#include "people/clientes/CdCliente.h"

#include "people/pessoas/CamposPessoa.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FiltrosTecla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using zv::cadastros::botaoFerramenta;
using zv::cadastros::campoData;
using zv::cadastros::caracteres;
using zv::cadastros::combo;
using zv::cadastros::edit;
using zv::cadastros::editDaColuna;
using zv::cadastros::lado;
using zv::cadastros::marca;
using zv::cadastros::TGradeCampos;

// Works in three passes: create the fields, mark the required ones and set widths, then place them
// in the grid. The later passes use the pointers the first one fills, so a field must be created
// before it is marked or placed. Creation order does not decide the position on screen; the grid
// calls further down do.
void TFrmCdCliente::montaDados()
{
    using C = zv::cadastros::CampoBloco;
    QWidget* d = TBSheetMdCadastroDados;

    // The options that set this screen's shared fields apart are given before the first criaCampos
    // call: lengths by field, widths by group of fields, hints, the digit character and the CEP
    // mask.
    defineDesenho({.tamanhos = {{C::Nome, 40}, {C::Numero, 10}, {C::Bairro, 30}, {C::Naturalidade, 35}, {C::Razao, 60}},
                   .larguras = {{18, {C::Cpf, C::Cgc, C::Inscricao, C::Cep}}, {8, {C::Numero, C::Ramal, C::RamalContato}}},
                   .dicas = {{C::Cidade, {}}, {C::Telefone, QStringLiteral("Click aqui para cadastrar os telefones deste cliente")}},
                   .digito = QLatin1Char('0'),
                   .mascaraCep = QStringLiteral("00.000-000;_"),
                   .cidadeDigitavel = false,
                   .nomeAparado = false});
    // The shared fields are created in several calls, so that the customer's own controls can be
    // created between them.
    criaCampos(d, {C::Codigo, C::Nome, C::Pessoa, C::Cadastro});
    EdtLimite = edit(d, "EdtLimite", 10, QStringLiteral("Limite para as compras a prazo do cliente"));
    criaCampos(d, {C::Ativo});
    CkVista = marca(d, "CkVista", QStringLiteral("Somente a Vista"),
                    QStringLiteral("A pré-venda do cliente só aceita pagamento à vista ou no cartão"));
    CkAtacado = marca(d, "CkAtacado", QStringLiteral("Atacado"), QStringLiteral("O cliente compra pelo preço de atacado"));
    ckbIsento = marca(d, "ckbIsento", QStringLiteral("Isento de ICMS"));
    CbBtpCli = combo(d, "CbBtpCli");
    CbxRegiao = combo(d, "CbxRegiao", QStringLiteral("Região ou rota q ele pertence"));
    cbxTabelaPreco = combo(d, "cbxTabelaPreco", QStringLiteral("Tabela com os preços usados na pré-venda do cliente"));
    criaCampos(d, {C::Endereco, C::Numero, C::Complemento, C::Cep});
    // The button is not placed by a call of its own: it is handed to poeCampos along with the
    // group of fields that holds the CEP.
    SBtnCep = botaoFerramenta(d, "SBtnCep", QStringLiteral("Retorna o endereço referente ao CEP informado. É necessário conexão com a internet."));
    SBtnCep->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    criaCampos(d, {C::Estado, C::Cidade, C::Bairro, C::Telefone});
    BtBtnMapa = new QPushButton(QStringLiteral("Mapa..."), d);
    BtBtnMapa->setObjectName(QStringLiteral("BtBtnMapa"));
    BtBtnMapa->setToolTip(QStringLiteral("Exibe a localização do endereço através de um mapa. "
                                         "Disponível somente para quem tem acesso a internet"));
    criaCampos(d, {C::HomePage, C::Email});
    EdtEmail_Danfe = editDaColuna(d, "EdtEmail_Danfe", "Pessoa", "dsEmailNFe");
    CbxVendedor = combo(d, "CbxVendedor", QStringLiteral("O vendedor recebe a comissão das vendas a este cliente"));
    criaCampos(d, {C::Cpf, C::Nascimento});
    MskInscricao2 = editDaColuna(d, "MskInscricao2", "P_Fisica", "dsInscricaoEstadual",
                                 QStringLiteral("Inscrição estadual do produtor rural"));
    criaCampos(d, {C::Identidade, C::Naturalidade, C::Cgc, C::Inscricao});
    ckbIndIEDest = marca(d, "ckbIndIEDest", QStringLiteral("Não contribuinte"),
                         QStringLiteral("Possui Inscrição Estadual mas não é contribuinte do ICMS"));
    MskInscricaoMunic = edit(d, "MskInscricaoMunic", 0);
    // In a Qt mask "0" is an optional digit and "_" marks the blank, so up to 16 digits fit and
    // shorter numbers are accepted. With a mask the separators belong to the text: an empty field
    // reads "....-" and not an empty string, so a test for emptiness must allow for that.
    MskInscricaoMunic->setInputMask(QStringLiteral("000.000.000.000.000-0;_"));
    criaCampos(d, {C::Razao, C::Contato, C::TelContato, C::RamalContato, C::Observacao});
    EdtSUFRAMA = editDaColuna(d, "EdtSUFRAMA", "Pessoa", "dsSUFRAMA");
    edtComissao = edit(d, "edtComissao", 15, QStringLiteral("Percentual aplicado às vendas para este cliente"));
    EdtDescVista = edit(d, "EdtDescVista", 15, QStringLiteral("Desconto aplicado automaticamente nas vendas para este cliente"));
    EdtDescPrazo = edit(d, "EdtDescPrazo", 15);
    // This field gets no place in the grid. It has to stay hidden, since a visible child outside
    // the layout would be drawn over the page's top left corner.
    EdtDescPrazo->setVisible(false);
    ckRestricao = marca(d, "ckRestricao", QStringLiteral("Restringir pré-venda (abaixo o motivo )"),
                        QStringLiteral("Nenhuma pré-venda poderá ser feita para este cliente"));
    EdtMotivo = editDaColuna(d, "EdtMotivo", "Cliente", "dsMotivo",
                             QStringLiteral("Motivo mostrado ao vendedor quando a pré-venda for recusada"));
    EdtLocalizacao = editDaColuna(d, "EdtLocalizacao", "Cliente", "dsLocalizacao",
                                  QStringLiteral("Onde estão arquivados os documentos do cliente"));
    EdtPrevenda = editDaColuna(d, "EdtPrevenda", "Cliente", "dsPrevenda",
                               QStringLiteral("Observação mostrada quando for feita uma pré-venda para o cliente"));
    EdtFormaReceb = editDaColuna(d, "EdtFormaReceb", "Pessoa", "dsTipoRecebimento");
    EdtCdTipo = edit(d, "EdtCdTipo", 0);
    EdtCdRegiao = edit(d, "EdtCdRegiao", 0);
    EdtCdTabelaPreco = edit(d, "EdtCdTabelaPreco", 0);
    EdtCdVendedor = edit(d, "EdtCdVendedor", 0);
    criaCampos(d, {C::Municipio});
    // The four code fields get no place in the grid either, so they are hidden for the same
    // reason. They remain direct children of the page, which keeps them within reach of whatever
    // visits those children.
    for (QLineEdit* e : {EdtCdTipo, EdtCdRegiao, EdtCdTabelaPreco, EdtCdVendedor})
        e->setVisible(false);

    // Runs after the fields exist, because the list takes the pointers as they are at this moment.
    // CbxEstado comes from the shared fields, the other combos from the calls above.
    for (QWidget* w : std::initializer_list<QWidget*>{EdtNome, EdtLimite, CbxEstado, CbxRegiao, CbxVendedor})
        MarcaObrigatorio(w);

    // A list as wide as its place, not as its longest entry (a state's municipalities, a long
    // name): the page keeps to the window and the list opens as wide as it needs.
    for (QComboBox* c : d->findChildren<QComboBox*>(Qt::FindDirectChildrenOnly)) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // Under this policy the size hint follows this count of six characters plus the icon, and
        // no longer the items loaded into the combo.
        c->setMinimumContentsLength(6);
    }

    // Fixed widths where the content has a fixed size.
    MskInscricao2->setMinimumWidth(caracteres(MskInscricao2, 18));
    for (QLineEdit* e : {EdtLimite, edtComissao, EdtDescVista})
        e->setMinimumWidth(caracteres(e, 8));

    // Both names lead to the same layout. Labelled fields go in through grade, while check boxes,
    // the map button and the reason field are added directly to g.
    TGradeCampos grade(d);
    QGridLayout* g = grade.grade();

    // The natural person's fields and the legal person's share their places: one kind shows.
    poeCampos(grade, {{C::Codigo, 0, 0}, {C::Cadastro, 0, 1, 1, "Cliente Desde", "LblCadastro"}, {C::Pessoa, 0, 2, 2}});
    // The three check boxes are wrapped in one layout, so that together they fill a single place
    // over columns 4 and 5.
    g->addLayout(lado({CkbAtivosD, CkVista, ckbIndIEDest}), 1, 4, 1, 2);
    // The sharing pairs are Naturalidade and Contato at row 1, column 3; Cpf and Cgc at row 2,
    // column 0; Identidade and Inscricao at row 2, column 1. A grid layout draws widgets of the
    // same cell on top of each other, so both of a pair must not be visible together. Moving one
    // of them means moving its partner.
    poeCampos(grade, {{C::Nome, 1, 0, 3, "Nome / Fantasia"}, {C::Naturalidade, 1, 3, 3, "Apelido"},
                      {C::Contato, 1, 3, 3, "Apelido \\ Contato"},
                      {C::Cpf, 2, 0}, {C::Cgc, 2, 0}, {C::Identidade, 2, 1, 1, "C. de Identidade"}, {C::Inscricao, 2, 1, 1, "I. E."},
                      {C::Nascimento, 2, 2, 1, "Data de Nasc."}});
    // The same sharing goes on here: the municipal registration has the place of the birth date
    // (row 2, column 2), and the rural producer's registration starts where Razao starts (row 2,
    // column 3).
    grade.poe("LblInscricaoMunic", QStringLiteral("Inscrição Municipal"), MskInscricaoMunic, 2, 2);
    grade.poe("LblInscricao2", QStringLiteral("I. E. Produtor Rural"), MskInscricao2, 2, 3);
    poeCampos(grade, {{C::Razao, 2, 3, 3},
                      {C::TelContato, 3, 0}, {C::RamalContato, 3, 1},
                      {C::Endereco, 4, 0, 3}, {C::Numero, 4, 3, 1, "Nº"}, {C::Complemento, 4, 4, 2},
                      {C::Cep, 5, 0}, {C::Bairro, 5, 1, 2}, {C::Estado, 5, 3}, {C::Cidade, 5, 4, 2},
                      {C::Telefone, 6, 0, 2}, {C::Ramal, 6, 2}, {C::TipoTel, 6, 3},
                      {C::Email, 7, 0, 3, "Email de contato do cliente"},
                      {C::HomePage, 8, 0, 3},
                      {C::Observacao, 12, 0, 6, "Observações", "LblObservacoes"}},
              SBtnCep);
    // The button needs no label, so it goes straight into the layout with a row number of its own.
    // Changing the rows passed to poe or poeCampos does not move it.
    g->addWidget(BtBtnMapa, 13, 5);
    grade.poe("LblEmailDanfe", QStringLiteral("Email para envio do XML da NF-e, NFS-e e NFC-e"), EdtEmail_Danfe, 7, 3, 3);
    grade.poe("LblFormaReceb", QStringLiteral("Forma de Recebimento"), EdtFormaReceb, 8, 3, 2);
    grade.poe("LblSUFRAMA", QStringLiteral("SUFRAMA"), EdtSUFRAMA, 8, 5);

    // The page is six columns wide, so these three combos take two each: columns 0 and 1, 2 and 3,
    // 4 and 5.
    grade.poe("LblTipoCliente", QStringLiteral("Tipo de Cliente"), CbBtpCli, 9, 0, 2);
    grade.poe("LblRegiao", QStringLiteral("Região / Rota"), CbxRegiao, 9, 2, 2);
    grade.poe("LblTabelaPreco", QStringLiteral("Tabela de Preço"), cbxTabelaPreco, 9, 4, 2);

    // The seller takes two columns and the three numbers one each, which fills columns 0 to 4. The
    // wholesale and tax check boxes are added to column 5 separately.
    grade.poe("LblVendedor", QStringLiteral("Vendedor"), CbxVendedor, 10, 0, 2);
    grade.poe("LblLimite", QStringLiteral("Limite de Crédito"), EdtLimite, 10, 2);
    grade.poe("LblComissao", QStringLiteral("Comissão (%)"), edtComissao, 10, 3);
    grade.poe("LblDescVista", QStringLiteral("Desconto (%)"), EdtDescVista, 10, 4);
    g->addLayout(lado({CkAtacado, ckbIsento}), 21, 5);

    // The box's caption says the reason is below, so the reason field must stay in the row right
    // under it. Both cover columns 0 and 1, and the location field starts at column 2.
    g->addWidget(ckRestricao, 22, 0, 1, 2);
    g->addWidget(EdtMotivo, 23, 0, 1, 2);
    grade.poe("LblLocalizacao", QStringLiteral("Localização"), EdtLocalizacao, 11, 2, 2);
    grade.poe("LblPrevenda", QStringLiteral("Observação - pré-venda"), EdtPrevenda, 11, 4, 2);

    fechaGrade(grade, 6, 25);

    // The discount field shows only where customers may have discounts of their own.
    if (auto* l = qobject_cast<QLabel*>(zv::cadastros::rotuloDe(EdtDescVista)))
        l->setVisible(false);
    EdtDescVista->setVisible(false);

    // Tab and Enter follow the fields as they read on screen.
    zv::cadastros::ordenaTabulacao(g);
}

// Builds the due-days page and two empty contract pages, then puts them in the page control. The
// pages start without a parent, and addTab makes them the control's children, which then deletes
// them along with itself.
void TFrmCdCliente::montaVencimentos()
{
    TBSheetVencimentos = new QWidget;
    TBSheetVencimentos->setObjectName(QStringLiteral("TBSheetVencimentos"));
    QWidget* v = TBSheetVencimentos;
    LblClienteVenc = new QLabel(QStringLiteral("Cliente -> "), v);
    LblClienteVenc->setObjectName(QStringLiteral("LblClienteVenc"));
    QFont negrito = LblClienteVenc->font();
    negrito.setBold(true);
    LblClienteVenc->setFont(negrito);
    // The options are known by position: 0 is "Normal", 1 "Data base", 2 the number of days and 3
    // "Dois vencimentos". An option put in between would renumber those after it.
    RgTpVencimento = new TGrupoOpcoes(QStringLiteral("RgTpVencimento"), QStringLiteral("Tipo de vencimento do cliente"),
                                      {QStringLiteral("Normal (30 dias após a venda)"), QStringLiteral("Data base"),
                                       QStringLiteral("Quantidade de dias após a venda"), QStringLiteral("Dois vencimentos")},
                                      v, Qt::Vertical);
    EdtDias = edit(v, "EdtDias", 2);
    EdtDia2 = edit(v, "EdtDia2", 2);
    // Limits the boxes to about five characters; otherwise the layout could stretch them to the
    // width of their column.
    for (QLineEdit* e : {EdtDias, EdtDia2})
        e->setMaximumWidth(caracteres(e, 5));
    LblDias = new QLabel(QStringLiteral("Sem vencimento"), v);
    LblDias->setObjectName(QStringLiteral("LblDias"));
    LblDias->setBuddy(EdtDias);
    LblDia2 = new QLabel(QStringLiteral("2º Venc"), v);
    LblDia2->setObjectName(QStringLiteral("LblDia2"));
    LblDia2->setBuddy(EdtDia2);
    // The second due day starts hidden, label and box alike. The two must be shown and hidden
    // together.
    LblDia2->setVisible(false);
    EdtDia2->setVisible(false);
    auto* nota1 = new QLabel(QStringLiteral("Para a opção \"DATA BASE\"será assumido um período de carência definido nas "
                                            "configurações do sistema."),
                             v);
    nota1->setObjectName(QStringLiteral("LblNotaDataBase"));
    auto* nota2 = new QLabel(QStringLiteral("Para a opção \"DOIS VENCIMENTOS\" todas as compras realizadas entre os períodos, "
                                            "o vencimento sempre será no mês subsequente."),
                             v);
    nota2->setObjectName(QStringLiteral("LblNotaDoisVenc"));
    // Without wrapping, these long sentences would set the page's minimum width.
    for (QLabel* l : {nota1, nota2})
        l->setWordWrap(true);
    LblAtualizado = new QLabel(QStringLiteral("Atualizado por: "), v);
    LblAtualizado->setObjectName(QStringLiteral("LblAtualizado"));
    EdtnrCartao = editDaColuna(v, "EdtnrCartao", "Cliente", "nrCartao");
    // The card number has no place in the layout below and stays hidden, so that it isn't drawn
    // over the page's corner. It is a child of this page, not of the data page, so a visit to the
    // data page's direct children does not reach it.
    EdtnrCartao->setVisible(false);

    auto* g = new QGridLayout(v);
    g->addWidget(LblClienteVenc, 0, 0, 1, 3);
    // The group covers rows 1 to 4 of the first column. The day labels and boxes use rows 1 and 2
    // beside it, and the notes start at row 5, just below the group.
    g->addWidget(RgTpVencimento, 1, 0, 4, 1);
    g->addWidget(LblDias, 1, 1);
    g->addWidget(EdtDias, 2, 1);
    g->addWidget(LblDia2, 1, 2);
    g->addWidget(EdtDia2, 2, 2);
    g->addWidget(nota1, 5, 0, 1, 4);
    g->addWidget(nota2, 6, 0, 1, 4);
    g->addWidget(LblAtualizado, 7, 0, 1, 4);
    // The empty row 8 and column 3 take up the spare space, which keeps the controls together at
    // the top left.
    g->setRowStretch(8, 1);
    g->setColumnStretch(3, 1);

    // The contract pages (hidden until the installation keeps contracts).
    TBSheetContratos = new QWidget;
    TBSheetContratos->setObjectName(QStringLiteral("TBSheetContratos"));
    TBSheetRelatorios = new QWidget;
    TBSheetRelatorios->setObjectName(QStringLiteral("TBSheetRelatorios"));

    // The base print page stays hidden; the due days, contracts and reports follow it.
    PgCtrolMdCadastro->setTabText(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), QStringLiteral("&Vencimentos"));
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    PgCtrolMdCadastro->addTab(TBSheetContratos, QStringLiteral("Contratos"));
    PgCtrolMdCadastro->addTab(TBSheetVencimentos, QStringLiteral("&Vencimentos"));
    PgCtrolMdCadastro->addTab(TBSheetRelatorios, QStringLiteral("Relatórios"));
    // A tab made invisible keeps its index, so hidden pages still count when tabs are addressed by
    // number.
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetContratos), false);
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetRelatorios), false);
}

// Adds the customer's filters to the list page the base form provides. The filter panel, the combo
// and the text box are there already; the period, the option groups and the check boxes are
// created here and read back in filtroLista.
void TFrmCdCliente::montaLista()
{
    QWidget* l = TBSheetMdCadastroConsulta;
    // CmbConsultaClick and filtroLista turn the item's index into a CampoFiltroCliente, so nothing
    // may be sorted or inserted here without changing that type too.
    CmbConsulta->addItems(zv::cadastros::itensFiltroClientes());
    CmbConsulta->setMaxVisibleItems(18);
    // The label belongs to the base panel and is found by name. CmbConsultaClick writes to it
    // without a test, so a label with this name has to exist.
    LblTextoFiltro = PnlMdConsulta->findChild<QLabel*>(QStringLiteral("Label1"));

    dtData1 = campoData(PnlMdConsulta, "dtData1");
    dtData2 = campoData(PnlMdConsulta, "dtData2");
    LblA = new QLabel(QStringLiteral("à"), PnlMdConsulta);
    LblA->setObjectName(QStringLiteral("LblA"));
    auto* datas = new QHBoxLayout;
    datas->addWidget(dtData1);
    datas->addWidget(LblA);
    datas->addWidget(dtData2);
    datas->addStretch(1);
    // The period takes the text box's place when a date filter is chosen.
    if (auto* filtro = qobject_cast<QGridLayout*>(PnlMdConsulta->layout()))
        filtro->addLayout(datas, 1, 0);
    // The page opens with the text box, so the period stays hidden until CmbConsultaClick shows it
    // for a date filter.
    for (QWidget* w : std::initializer_list<QWidget*>{dtData1, dtData2, LblA})
        w->setVisible(false);

    RgPessoa = zv::cadastros::filtroPessoa(l, true);
    RGAtvInatv = zv::cadastros::filtroSituacao(l);
    // consultaClientes goes by these positions: 0 adds no condition, 1 asks for dsAtacado 'S' and
    // 2 for 'N'.
    RGTipoCliente = new TGrupoOpcoes(QStringLiteral("RGTipoCliente"), QStringLiteral("Situação"),
                                     {QStringLiteral("Todos"), QStringLiteral("Atacado"), QStringLiteral("Varejo")}, l);
    RGTipoCliente->setItemIndex(0);
    // This is the list's filter. The similarly named ckRestricao on the data page is the
    // customer's own mark.
    CkRestincao = marca(l, "CkRestincao", QStringLiteral("Cliente com Restrição"),
                        QStringLiteral("Clientes que possuem restrição de vendas para a pré-venda"));
    ChkBTpcliente = marca(l, "ChkBTpcliente", QStringLiteral("Por Tipo"), QStringLiteral("Pesquisar por tipo de cliente"));
    CBTpCliente = combo(l, "CBTpCliente");
    // Disabled to match the unchecked box beside it; ChkBTpclienteClick switches both states from
    // then on.
    CBTpCliente->setEnabled(false);
    CBTpCliente->setMinimumWidth(caracteres(CBTpCliente, 16));
    EdtcdTpCliente = edit(l, "EdtcdTpCliente", 0);
    // The hidden box carries the code of the chosen type from CBTpClienteClick to filtroLista.
    EdtcdTpCliente->setVisible(false);
    auto* lblTipo = new QLabel(QStringLiteral("Tipo de Cliente"), l);
    lblTipo->setObjectName(QStringLiteral("LblTpCliente"));
    lblTipo->setBuddy(CBTpCliente);
    criaListados(QStringLiteral("Listados --> "));

    auto* extras = new QHBoxLayout;
    extras->addWidget(RgPessoa);
    extras->addWidget(RGAtvInatv);
    extras->addWidget(RGTipoCliente);
    auto* coluna = new QVBoxLayout;
    coluna->addWidget(CkRestincao);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(ChkBTpcliente);
    tipo->addWidget(lblTipo);
    tipo->addWidget(CBTpCliente);
    coluna->addLayout(tipo);
    extras->addLayout(coluna);
    extras->addStretch(1);
    // The filters go in at position 1, after the first item of the page, and the count goes to the
    // end. On a page with another kind of layout neither is added.
    if (auto* pagina = qobject_cast<QVBoxLayout*>(l->layout())) {
        pagina->insertLayout(1, extras);
        pagina->addWidget(LblListados);
    }
}
