// The professional screen's layout: the list page's radio filters and the data page. Every field
// of the data page is a direct child of the page (the required-field check and the page's
// clearing visit only those); nested layouts only arrange them.
#include "people/profissionais/CdProfissional.h"
#include "frame/forms/CampoFixo.h"

#include "people/profissionais/ConsultaProfissionais.h"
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
#include <QToolButton>
#include <QVBoxLayout>

using zv::cadastros::botaoFerramenta;
using zv::cadastros::campoData;
using zv::cadastros::caracteres;
using zv::cadastros::edit;
using zv::cadastros::lado;
using zv::cadastros::marca;
using zv::cadastros::TGradeCampos;

void TFrmCdProfissional::montaDados()
{
    QWidget* d = TBSheetMdCadastroDados;

    criaCodigo(d);
    EdtNome = edit(d, "EdtNome", 35);
    DtCadastro = campoData(d, "DtCadastro");
    CkbAtivosD = marca(d, "CkbAtivosD", QStringLiteral("Ativo"));
    RgPessoaD = new TGrupoOpcoes(QStringLiteral("RgPessoaD"), QStringLiteral("Pessoa"),
                                 {QStringLiteral("Física"), QStringLiteral("Jurídica")}, d);
    EdtEndereco = edit(d, "EdtEndereco", 40);
    EdtNumero = edit(d, "EdtNumero", 15);
    EdtComplemento = edit(d, "EdtComplemento", 20);
    EdtCep = edit(d, "EdtCep", 0);
    EdtCep->setInputMask(QStringLiteral("99.999-999;_"));
    SpeedButton1 = botaoFerramenta(d, "SpeedButton1",
                                   QStringLiteral("Retorna o endereço referente ao CEP informado. É necessário conexão com a internet."));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    criaEstadoCidade(d);
    EdtCidade = edit(d, "EdtCidade", 40);
    fixaCampo(EdtCidade);
    EdtCidade->setVisible(false);
    EdtBairro = edit(d, "EdtBairro", 20);
    criaTelefones(d, false, true);
    EdtHomePage = edit(d, "EdtHomePage", 60);
    EdtEmail = edit(d, "EdtEmail", 60);
    criaObservacao(d);
    edtComissao = edit(d, "edtComissao", 15,
                       QStringLiteral("Porcentagem de comissão para calculo das comissões que incidem nas vendas para este profissional"));
    MskCpf = edit(d, "MskCpf", 0);
    MskCpf->setInputMask(QStringLiteral("999.999.999-99;_"));
    EdtIdentidade = edit(d, "EdtIdentidade", 20);
    MskNascimento = edit(d, "MskNascimento", 0,
                         QStringLiteral("Data de nascimento deste profissional ( deixe em branco se não souber )"));
    MskNascimento->setInputMask(QStringLiteral("99/99/9999;_"));
    MskInscricao2 = edit(d, "MskInscricao2", 14, QStringLiteral("Inscrição estadual no caso de produtor rural"));
    MskCgc = edit(d, "MskCgc", 0);
    MskCgc->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    MskInscricao = edit(d, "MskInscricao", 14);
    EdtRazao = edit(d, "EdtRazao", 60);
    EdtContato = edit(d, "EdtContato", 35);

    for (QWidget* w : std::initializer_list<QWidget*>{EdtNome, CbxEstado})
        MarcaObrigatorio(w);

    for (QLineEdit* e : {MskCpf, MskCgc, MskInscricao, MskInscricao2, EdtCep, MskNascimento})
        e->setMinimumWidth(caracteres(e, 16));
    for (QLineEdit* e : {EdtNumero, EdtRamal, edtComissao})
        e->setMinimumWidth(caracteres(e, 7));
    CbxTelefone->setMinimumWidth(caracteres(CbxTelefone, 16));

    TGradeCampos grade(d);
    QGridLayout* g = grade.grade();
    grade.poe("LblCodigo", QStringLiteral("Código"), EdtCodigo, 0, 0);
    grade.poe("LblNome", QStringLiteral("Nome"), EdtNome, 0, 1, 3);
    grade.poe("LblDtCadastro", QStringLiteral("Cadastrado em"), DtCadastro, 0, 4);
    g->addWidget(CkbAtivosD, 1, 5, Qt::AlignBottom);
    g->addWidget(RgPessoaD, 2, 5, 2, 1);

    // The natural person's fields and the legal person's share their places: one kind shows.
    grade.poe("LblCpf", QStringLiteral("CPF"), MskCpf, 1, 0);
    grade.poe("LblIdentidade", QStringLiteral("C. de Identidade"), EdtIdentidade, 1, 1);
    grade.poe("LblNascimento", QStringLiteral("Data de Nasc."), MskNascimento, 1, 2);
    grade.poe("LblInscricao2", QStringLiteral("Inscrição Estadual"), MskInscricao2, 1, 3);
    grade.poe("LblCgc", QStringLiteral("CNPJ"), MskCgc, 1, 0);
    grade.poe("LblInscricao", QStringLiteral("Inscrição Estadual"), MskInscricao, 1, 1);
    grade.poe("LblRazao", QStringLiteral("Razão Social"), EdtRazao, 1, 2, 2);
    grade.poe("LblContato", QStringLiteral("Apelido \\ Contato"), EdtContato, 2, 0, 2);
    grade.poe("LblComissao", QStringLiteral("Comissão (%)"), edtComissao, 1, 4);

    grade.poe("LblEndereco", QStringLiteral("Endereço"), EdtEndereco, 3, 0, 3);
    grade.poe("LblNumero", QStringLiteral("Nº"), EdtNumero, 3, 3);
    grade.poe("LblComplemento", QStringLiteral("Complemento do Endereço"), EdtComplemento, 3, 4);

    grade.poe("LblCep", QStringLiteral("Cep"), EdtCep, 4, 0, 1, lado({EdtCep, SpeedButton1}));
    grade.poe("LblBairro", QStringLiteral("Bairro"), EdtBairro, 4, 1);
    grade.poe("LblEstado", QStringLiteral("Estado"), CbxEstado, 4, 2);
    grade.poe("LblCidade", QStringLiteral("Cidade"), CbxCidade, 4, 3, 2);

    grade.poe("LblTelefone", QStringLiteral("Telefones"), CbxTelefone, 5, 0, 1, lado({CbxTelefone, SBtnTelefone}));
    grade.poe("LblRamal", QStringLiteral("Ramal"), EdtRamal, 5, 1);
    grade.poe("LblTipoTel", QStringLiteral("Tipo"), EdtTipoTel, 5, 2);

    grade.poe("LblHomePage", QStringLiteral("Home Page"), EdtHomePage, 6, 0, 3);
    grade.poe("LblEmail", QStringLiteral("Email"), EdtEmail, 6, 3, 3);

    grade.poe("LblObservacao", QStringLiteral("Observações"), MmCliente, 7, 0, 6);
    MmCliente->setMinimumHeight(MmCliente->fontMetrics().height() * 4);
    g->setRowStretch(17, 1);
    for (int c = 0; c < 6; ++c)
        g->setColumnStretch(c, 1);

    setTabOrder(EdtNome, DtCadastro);
}

void TFrmCdProfissional::montaLista()
{
    QWidget* l = TBSheetMdCadastroConsulta;
    CmbConsulta->addItems(zv::cadastros::profissionais::itensFiltro());
    RgPessoa = new TGrupoOpcoes(QStringLiteral("RgPessoa"), QStringLiteral("Pessoa"),
                                {QStringLiteral("Todas"), QStringLiteral("Físicas"), QStringLiteral("Jurídicas")}, l);
    RGAtvInatv = new TGrupoOpcoes(QStringLiteral("RGAtvInatv"), QStringLiteral("Situação"),
                                  {QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")}, l);
    for (TGrupoOpcoes* g : {RgPessoa, RGAtvInatv})
        g->setItemIndex(0);
    LblListados = new QLabel(QStringLiteral("Listados --> 0"), l);
    LblListados->setObjectName(QStringLiteral("LblListados"));

    poeFiltrosLista({RgPessoa, RGAtvInatv}, LblListados);
}
