// The supplier screen's layout: the list page's radio filters and the data page. Every field of
// the data page is a direct child of the page (the required-field check and the page's clearing
// visit only those); nested layouts only arrange them.
#include "people/fornecedores/CdFornecedor.h"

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
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using zv::cadastros::botaoFerramenta;
using zv::cadastros::campoData;
using zv::cadastros::caracteres;
using zv::cadastros::edit;
using zv::cadastros::lado;
using zv::cadastros::marca;
using zv::cadastros::TGradeCampos;

void TFrmCdFornecedor::montaDados()
{
    QWidget* d = TBSheetMdCadastroDados;

    criaCodigo(d);
    EdtNome = edit(d, "EdtNome", 40);
    RgPessoaD = new TGrupoOpcoes(QStringLiteral("RgPessoaD"), QStringLiteral("Pessoa"),
                                 {QStringLiteral("Física"), QStringLiteral("Jurídica")}, d);
    CkbAtivosD = marca(d, "CkbAtivosD", QStringLiteral("Ativo"));
    DtCadastro = campoData(d, "DtCadastro");
    CkbFabricante = marca(d, "CkbFabricante", QStringLiteral("Fabricante"),
                          QStringLiteral("Habilite aqui caso este fornecedor seja também fabricante de algum produto"));
    edtComissao = edit(d, "edtComissao", 10, QStringLiteral("Comissão desse fornecedor"));
    EdtIR = edit(d, "EdtIR", 9, QStringLiteral("Intervalo de ressuprimento do fornecimento ( compra de tantos em tantos dias )"));
    EdtDias = edit(d, "EdtDias", 9,
                   QStringLiteral("Tempo de ressuprimento do fornecimento ( quantos dias a partir do pedido de compra o produto "
                                  "chega na loja )"));
    edtDescontoPFisica = edit(d, "edtDescontoPFisica", 10);
    edtDescontoPJuridica = edit(d, "edtDescontoPJuridica", 10);
    EdtEndereco = edit(d, "EdtEndereco", 40);
    EdtNumero = edit(d, "EdtNumero", 10);
    EdtComplemento = edit(d, "EdtComplemento", 20);
    criaEstadoCidade(d);
    EdtBairro = edit(d, "EdtBairro", 20);
    EdtCep = edit(d, "EdtCep", 0);
    EdtCep->setInputMask(QStringLiteral("99.999-999;_"));
    SpdBtnCEP = botaoFerramenta(d, "SpdBtnCEP",
                                QStringLiteral("Retorna o endereço referente ao CEP informado. É necessário conexão com a internet."));
    SpdBtnCEP->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    criaTelefones(d, true, true);
    EdtMail = edit(d, "EdtMail", 60);
    EdtHomePage = edit(d, "EdtHomePage", 60);
    EdtEmail = edit(d, "EdtEmail", 60, QStringLiteral("Conta de e mail para envio do Danfe e XML das notas fiscais eletrônicas emitidas"));
    MskCpf = edit(d, "MskCpf", 0);
    MskCpf->setInputMask(QStringLiteral("999.999.999-99;_"));
    MskNascimento = edit(d, "MskNascimento", 0);
    MskNascimento->setInputMask(QStringLiteral("00/00/0000;_"));
    EdtIdentidade = edit(d, "EdtIdentidade", 20);
    EdtNaturalidade = edit(d, "EdtNaturalidade", 20);
    MskCgc = edit(d, "MskCgc", 0, QStringLiteral("CNPJ do fornecedor ou fabricante"));
    MskCgc->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    MskInscricao = edit(d, "MskInscricao", 14);
    ckbIndIEDest = marca(d, "ckbIndIEDest", QStringLiteral("Não contribuinte"),
                         QStringLiteral("Não Contribuinte de ICMS, indica que mesmo possuindo Inscrição Estadual e CNPJ o mesmo "
                                        "não é contribuinte de ICMS."));
    // The legal name takes what its column holds.
    EdtRazao = edit(d, "EdtRazao", 60);
    EdtContato = edit(d, "EdtContato", 35);
    EdtTelContato = edit(d, "EdtTelContato", 15);
    EdtRamalContato = edit(d, "EdtRamalContato", 4, QStringLiteral("Ramal do contato"));
    EdtFormaPagamento = edit(d, "EdtFormaPagamento", 25, QStringLiteral("Forma de pgto padrão definido na negociação"));
    criaObservacao(d);
    rgFrete = new TGrupoOpcoes(QStringLiteral("rgFrete"), QStringLiteral("Frete"), {QStringLiteral("CIF"), QStringLiteral("FOB")}, d);
    LblCadastro = new QLabel(QStringLiteral("Cadastrado por: "), d);
    LblCadastro->setObjectName(QStringLiteral("LblCadastro"));

    for (QWidget* w : std::initializer_list<QWidget*>{EdtNome, CbxEstado})
        MarcaObrigatorio(w);

    for (QLineEdit* e : {MskCpf, MskCgc, MskInscricao, EdtCep})
        e->setMinimumWidth(caracteres(e, 18));
    for (QLineEdit* e : {EdtNumero, EdtRamal, EdtRamalContato, edtComissao, edtDescontoPFisica, edtDescontoPJuridica, EdtIR, EdtDias})
        e->setMinimumWidth(caracteres(e, 7));

    TGradeCampos grade(d);
    QGridLayout* g = grade.grade();

    grade.poe("LblCodigo", QStringLiteral("Código"), EdtCodigo, 0, 0);
    grade.poe("LblDtCadastro", QStringLiteral("Fornecedor Desde"), DtCadastro, 0, 1);
    g->addWidget(RgPessoaD, 0, 2, 2, 2);
    g->addLayout(lado({CkbAtivosD, CkbFabricante, ckbIndIEDest}), 1, 4, 1, 2);

    grade.poe("LblNome", QStringLiteral("Nome"), EdtNome, 1, 0, 3);
    grade.poe("LblFormaPagamento", QStringLiteral("Forma de Pagamento"), EdtFormaPagamento, 1, 3, 2);
    grade.poe("LblComissao", QStringLiteral("Comissão"), edtComissao, 1, 5);

    // The natural person's fields and the legal person's share their places: one kind shows. The
    // state registration serves both.
    grade.poe("LblCpf", QStringLiteral("CPF"), MskCpf, 2, 0);
    grade.poe("LblCgc", QStringLiteral("CNPJ"), MskCgc, 2, 0);
    grade.poe("LblInscricao", QStringLiteral("I.E."), MskInscricao, 2, 1);
    grade.poe("LblIdentidade", QStringLiteral("Nº da Identidade"), EdtIdentidade, 2, 2);
    grade.poe("LblNascimento", QStringLiteral("Nascimento"), MskNascimento, 2, 3);
    grade.poe("LblNaturalidade", QStringLiteral("Naturalidade"), EdtNaturalidade, 2, 4, 2);
    grade.poe("LblRazao", QStringLiteral("Razão Social"), EdtRazao, 2, 2, 4);

    grade.poe("LblContato", QStringLiteral("Contato"), EdtContato, 3, 0, 2);
    grade.poe("LblTelContato", QStringLiteral("Telefone do Contato/"), EdtTelContato, 3, 2);
    grade.poe("LblRamalContato", QStringLiteral("Ramal"), EdtRamalContato, 3, 3);

    grade.poe("LblEndereco", QStringLiteral("Endereço"), EdtEndereco, 4, 0, 3);
    grade.poe("LblNumero", QStringLiteral("Número"), EdtNumero, 4, 3);
    grade.poe("LblComplemento", QStringLiteral("Complemento do Endereço"), EdtComplemento, 4, 4, 2);

    grade.poe("LblCep", QStringLiteral("Cep"), EdtCep, 5, 0, 1, lado({EdtCep, SpdBtnCEP}));
    grade.poe("LblBairro", QStringLiteral("Bairro"), EdtBairro, 5, 1, 2);
    grade.poe("LblEstado", QStringLiteral("Estado"), CbxEstado, 5, 3);
    grade.poe("LblCidade", QStringLiteral("Cidade"), CbxCidade, 5, 4, 2);

    grade.poe("LblTelefone", QStringLiteral("Telefones"), CbxTelefone, 6, 0, 2, lado({CbxTelefone, SBtnTelefone}));
    CbxTelefone->setMinimumWidth(caracteres(CbxTelefone, 16));
    grade.poe("LblRamal", QStringLiteral("Ramal"), EdtRamal, 6, 2);
    grade.poe("LblTipoTel", QStringLiteral("Tipo"), EdtTipoTel, 6, 3);
    // Resupply: interval and lead time in days, under one heading.
    auto* ressuprimento = new QLabel(QStringLiteral("Ressuprimento"), d);
    ressuprimento->setObjectName(QStringLiteral("LblRessuprimento"));
    QFont negrito = ressuprimento->font();
    negrito.setBold(true);
    ressuprimento->setFont(negrito);
    g->addWidget(ressuprimento, 12, 4, 1, 2);
    auto* lblIR = rotuloDados("LblIR", QStringLiteral("I.R."), EdtIR);
    auto* lblDias = rotuloDados("LblDias", QStringLiteral("Dias"), EdtDias);
    auto* linhaRessuprimento = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{lblIR, EdtIR, lblDias, EdtDias})
        linhaRessuprimento->addWidget(w);
    linhaRessuprimento->addStretch(1);
    g->addLayout(linhaRessuprimento, 13, 4, 1, 2);

    grade.poe("LblMail", QStringLiteral("Email de Contato do Fornecedor"), EdtMail, 7, 0, 3);
    grade.poe("LblEmail", QStringLiteral("Email para envio do XML da NF-e"), EdtEmail, 7, 3, 3);

    grade.poe("LblHomePage", QStringLiteral("Home Page"), EdtHomePage, 8, 0, 3);
    grade.poe("LblDescontoPFisica", QStringLiteral("Desc P.Fis."), edtDescontoPFisica, 8, 3);
    grade.poe("LblDescontoPJuridica", QStringLiteral("Desc P.Juri."), edtDescontoPJuridica, 8, 4);
    g->addWidget(rgFrete, 16, 5, 2, 1);

    grade.poe("LblObservacao", QStringLiteral("Observação"), MmCliente, 9, 0, 6);
    MmCliente->setMinimumHeight(MmCliente->fontMetrics().height() * 4);
    g->addWidget(LblCadastro, 20, 0, 1, 6);
    g->setRowStretch(19, 1);
    for (int c = 0; c < 6; ++c)
        g->setColumnStretch(c, 1);

    setTabOrder(EdtNome, RgPessoaD);
    setTabOrder(RgPessoaD, DtCadastro);
}

void TFrmCdFornecedor::montaLista()
{
    QWidget* l = TBSheetMdCadastroConsulta;
    CmbConsulta->addItems(zv::cadastros::itensFiltroFornecedores());
    RgPessoa = new TGrupoOpcoes(QStringLiteral("RgPessoa"), QStringLiteral("Pessoa"),
                                {QStringLiteral("Todos"), QStringLiteral("Físicos"), QStringLiteral("Jurídicos")}, l);
    RgFabricante = new TGrupoOpcoes(QStringLiteral("RgFabricante"), QStringLiteral("Tipo"),
                                    {QStringLiteral("Todos"), QStringLiteral("Só os fornecedores"), QStringLiteral("Só os fabricantes")}, l);
    RGAtvInatv = new TGrupoOpcoes(QStringLiteral("RGAtvInatv"), QStringLiteral("Situação"),
                                  {QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")}, l);
    for (TGrupoOpcoes* g : {RgPessoa, RgFabricante, RGAtvInatv})
        g->setItemIndex(0);
    LblListados = new QLabel(QStringLiteral("Listados--> 0"), l);
    LblListados->setObjectName(QStringLiteral("LblListados"));

    poeFiltrosLista({RgPessoa, RgFabricante, RGAtvInatv}, LblListados);
}
