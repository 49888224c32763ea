// The supplier screen's layout: the list page's radio filters and the data page. Every field of
// the data page is a direct child of the page (the required-field check and the page's clearing
// visit only those); nested layouts only arrange them.
#include "people/fornecedores/CdFornecedor.h"

#include "people/pessoas/CamposPessoa.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FiltrosTecla.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using zv::cadastros::botaoFerramenta;
using zv::cadastros::caracteres;
using zv::cadastros::edit;
using zv::cadastros::editDaColuna;
using zv::cadastros::marca;
using zv::cadastros::TGradeCampos;

// Builds the data page in two passes: first the widgets, in the order Tab visits them by default,
// then their places in the grid. Moving a creation line therefore changes the keyboard path even
// though nothing moves on screen. ligaRegrasCampos and RgPessoaDClick use the pointers set here,
// so they must run later.
void TFrmCdFornecedor::montaDados()
{
    using C = zv::cadastros::CampoBloco;
    QWidget* d = TBSheetMdCadastroDados;

    // The legal name takes its column's 100 characters (the customer's page keeps 60).
    defineDesenho({.tamanhos = {{C::Nome, 40}, {C::Numero, 10}},
                   .larguras = {{18, {C::Cpf, C::Cgc, C::Inscricao, C::Cep}}, {7, {C::Numero, C::Ramal, C::RamalContato}}},
                   .dicas = {{C::Email, QStringLiteral("Conta de e mail para envio do Danfe e XML das notas fiscais eletrônicas emitidas")},
                             {C::Cgc, QStringLiteral("CNPJ do fornecedor ou fabricante")},
                             {C::RamalContato, QStringLiteral("Ramal do contato")}}});
    criaCampos(d, {C::Codigo, C::Nome, C::Pessoa, C::Ativo, C::Cadastro});
    CkbFabricante = marca(d, "CkbFabricante", QStringLiteral("Fabricante"),
                          QStringLiteral("Habilite aqui caso este fornecedor seja também fabricante de algum produto"));
    edtComissao = edit(d, "edtComissao", 10, QStringLiteral("Comissão desse fornecedor"));
    EdtIR = edit(d, "EdtIR", 9, QStringLiteral("Intervalo de ressuprimento do fornecimento ( compra de tantos em tantos dias )"));
    EdtDias = edit(d, "EdtDias", 9,
                   QStringLiteral("Tempo de ressuprimento do fornecimento ( quantos dias a partir do pedido de compra o produto "
                                  "chega na loja )"));
    edtDescontoPFisica = edit(d, "edtDescontoPFisica", 10);
    edtDescontoPJuridica = edit(d, "edtDescontoPJuridica", 10);
    criaCampos(d, {C::Endereco, C::Numero, C::Complemento, C::Estado, C::Cidade, C::Municipio, C::Bairro, C::Cep});
    // Made before the grid is filled because poeCampos receives it as its last argument.
    SpdBtnCEP = botaoFerramenta(d, "SpdBtnCEP",
                                QStringLiteral("Retorna o endereço referente ao CEP informado. É necessário conexão com a internet."));
    SpdBtnCEP->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    criaCampos(d, {C::Telefone, C::Mail, C::HomePage, C::Email, C::Cpf, C::Nascimento, C::Identidade, C::Naturalidade, C::Cgc,
                   C::Inscricao});
    ckbIndIEDest = marca(d, "ckbIndIEDest", QStringLiteral("Não contribuinte"),
                         QStringLiteral("Não Contribuinte de ICMS, indica que mesmo possuindo Inscrição Estadual e CNPJ o mesmo "
                                        "não é contribuinte de ICMS."));
    criaCampos(d, {C::Razao, C::Contato, C::TelContato, C::RamalContato});
    EdtFormaPagamento = editDaColuna(d, "EdtFormaPagamento", "Fornecedor", "dsFormaPagamento",
                                     QStringLiteral("Forma de pgto padrão definido na negociação"));
    criaCampos(d, {C::Observacao});
    rgFrete = new TGrupoOpcoes(QStringLiteral("rgFrete"), QStringLiteral("Frete"), {QStringLiteral("CIF"), QStringLiteral("FOB")}, d);
    LblCadastro = new QLabel(QStringLiteral("Cadastrado por: "), d);
    LblCadastro->setObjectName(QStringLiteral("LblCadastro"));

    // Both must stay direct children of the page: inside a container widget the required-field
    // check would not reach them.
    for (QWidget* w : std::initializer_list<QWidget*>{EdtNome, CbxEstado})
        MarcaObrigatorio(w);

    // A lower bound only; the grid may still widen these short number fields.
    for (QLineEdit* e : {edtComissao, edtDescontoPFisica, edtDescontoPJuridica, EdtIR, EdtDias})
        e->setMinimumWidth(caracteres(e, 7));

    // Two row counts meet below. poeCampos and grade.poe count field rows, each a caption row plus
    // an entry row of g, so field row r covers grid rows 2r and 2r + 1. The notes in field row 9
    // take grid rows 18 and 19, and LblCadastro follows at 20.
    TGradeCampos grade(d);
    QGridLayout* g = grade.grade();

    // The natural person's fields and the legal person's share their places: one kind shows. The
    // state registration serves both.
    poeCampos(grade, {{C::Codigo, 0, 0}, {C::Cadastro, 0, 1, 1, "Fornecedor Desde"}, {C::Pessoa, 0, 2, 2}, {C::Nome, 1, 0, 3},
                      {C::Cpf, 2, 0}, {C::Cgc, 2, 0}, {C::Inscricao, 2, 1, 1, "I.E."}, {C::Identidade, 2, 2, 1, "Nº da Identidade"},
                      {C::Nascimento, 2, 3, 1, "Nascimento"}, {C::Naturalidade, 2, 4, 2}, {C::Razao, 2, 2, 4},
                      {C::Contato, 3, 0, 2}, {C::TelContato, 3, 2, 1, "Telefone do Contato/"}, {C::RamalContato, 3, 3},
                      {C::Endereco, 4, 0, 3}, {C::Numero, 4, 3}, {C::Complemento, 4, 4, 2},
                      {C::Cep, 5, 0}, {C::Bairro, 5, 1, 2}, {C::Estado, 5, 3}, {C::Cidade, 5, 4, 2},
                      {C::Telefone, 6, 0, 2}, {C::Ramal, 6, 2}, {C::TipoTel, 6, 3},
                      {C::Mail, 7, 0, 3, "Email de Contato do Fornecedor"}, {C::Email, 7, 3, 3, "Email para envio do XML da NF-e"},
                      {C::HomePage, 8, 0, 3},
                      {C::Observacao, 9, 0, 6}},
              SpdBtnCEP);
    // Grid row 1 is the entry half of field row 0, where C::Pessoa ends in column 3 and leaves
    // columns 4 and 5 free. RgPessoaDClick hides ckbIndIEDest for a natural person.
    g->addLayout(zv::cadastros::lado({CkbAtivosD, CkbFabricante, ckbIndIEDest}), 1, 4, 1, 2);
    // Shares field row 1 with the name: the name fills columns 0 to 2, this one 3 and 4, the
    // commission 5.
    grade.poe("LblFormaPagamento", QStringLiteral("Forma de Pagamento"), EdtFormaPagamento, 1, 3, 2);
    grade.poe("LblComissao", QStringLiteral("Comissão"), edtComissao, 1, 5);
    // Resupply: interval and lead time in days, under one heading.
    auto* ressuprimento = new QLabel(QStringLiteral("Ressuprimento"), d);
    ressuprimento->setObjectName(QStringLiteral("LblRessuprimento"));
    QFont negrito = ressuprimento->font();
    negrito.setBold(true);
    ressuprimento->setFont(negrito);
    // Grid rows 12 and 13 are field row 6, whose telephone fields stop at column 3.
    g->addWidget(ressuprimento, 12, 4, 1, 2);
    auto* lblIR = rotuloDados("LblIR", QStringLiteral("I.R."), EdtIR);
    auto* lblDias = rotuloDados("LblDias", QStringLiteral("Dias"), EdtDias);
    // A bare layout, not a container widget, so the edits remain direct children of the page;
    // addLayout below hands its ownership to g.
    auto* linhaRessuprimento = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{lblIR, EdtIR, lblDias, EdtDias})
        linhaRessuprimento->addWidget(w);
    // Takes the spare width, keeping captions and edits together on the left.
    linhaRessuprimento->addStretch(1);
    g->addLayout(linhaRessuprimento, 13, 4, 1, 2);

    grade.poe("LblDescontoPFisica", QStringLiteral("Desc P.Fis."), edtDescontoPFisica, 8, 3);
    grade.poe("LblDescontoPJuridica", QStringLiteral("Desc P.Juri."), edtDescontoPJuridica, 8, 4);
    // The group carries its own title, so it spans both halves of field row 8 (grid rows 16 and
    // 17), beside the two discounts.
    g->addWidget(rgFrete, 16, 5, 2, 1);
    g->addWidget(LblCadastro, 20, 0, 1, 6);
    // Six columns, and 19 is the entry row of the notes. Adding a field row above them shifts this
    // number, the 20 of LblCadastro and any direct grid row below the insertion.
    fechaGrade(grade, 6, 19);

    // setTabOrder moves its second widget to just after its first, so these calls form a chain and
    // keep this order: name, person kind, registration date.
    setTabOrder(EdtNome, RgPessoaD);
    setTabOrder(RgPessoaD, DtCadastro);
}

void TFrmCdFornecedor::montaLista()
{
    QWidget* l = TBSheetMdCadastroConsulta;
    // CmbConsulta's index is cast straight to CampoFiltroFornecedor, so the items must keep the
    // order of that enumeration.
    CmbConsulta->addItems(zv::cadastros::itensFiltroFornecedores());
    RgPessoa = zv::cadastros::filtroPessoa(l);
    // MontaConsulta passes the chosen index on as the type filter (0 all, 1 suppliers, 2 makers);
    // reordering the captions would change what each one lists.
    RgFabricante = new TGrupoOpcoes(QStringLiteral("RgFabricante"), QStringLiteral("Tipo"),
                                    {QStringLiteral("Todos"), QStringLiteral("Só os fornecedores"), QStringLiteral("Só os fabricantes")}, l);
    RgFabricante->setItemIndex(0);
    RGAtvInatv = zv::cadastros::filtroSituacao(l);
    criaListados(QStringLiteral("Listados--> "));

    poeFiltrosLista({RgPessoa, RgFabricante, RGAtvInatv}, LblListados);
}
