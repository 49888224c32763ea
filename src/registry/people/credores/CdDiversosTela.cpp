// The creditor screen's layout (list page filters, data page) and its rules on single fields: key
// filters, the state and city lists, the phones. Every field of the data page is a direct child of
// the page (the required-field check and the page's clearing visit only those).
#include "people/credores/CdDiversos.h"

#include "people/parametros/CamposParametros.h"
#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/CidadesEstado.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Guarda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using zv::cadastros::campoData;
using zv::cadastros::caracteres;
using zv::cadastros::edit;
using zv::cadastros::lado;
using zv::cadastros::marca;
using zv::cadastros::TGradeCampos;

void TFrmCdDiversos::montaDados()
{
    QWidget* d = TBSheetMdCadastroDados;

    criaCodigo(d);
    EdtNome = edit(d, "EdtNome", 35);
    DtCadastro = campoData(d, "DtCadastro");
    RgPessoaD = new TGrupoOpcoes(QStringLiteral("RgPessoaD"), QStringLiteral("Pessoa"),
                                 {QStringLiteral("Física"), QStringLiteral("Jurídica")}, d);
    CkbAtivosD = marca(d, "CkbAtivosD", QStringLiteral("Ativo"));
    EdtEndereco = edit(d, "EdtEndereco", 40);
    EdtNumero = edit(d, "EdtNumero", 15);
    EdtComplemento = edit(d, "EdtComplemento", 20);
    EdtBairro = edit(d, "EdtBairro", 20);
    criaEstadoCidade(d);
    EdtCep = edit(d, "EdtCep", 0);
    EdtCep->setInputMask(QStringLiteral("99.999-999;_"));
    EdtHomePage = edit(d, "EdtHomePage", 60);
    EdtEmail = edit(d, "EdtEmail", 60);
    EdtMail = edit(d, "EdtMail", 60, QStringLiteral("Conta de e mail para envio do DANFE"));
    criaObservacao(d);
    criaTelefones(d, true, true);
    LblCadastro = new QLabel(QStringLiteral("Cadastrado por: "), d);
    LblCadastro->setObjectName(QStringLiteral("LblCadastro"));
    criaDocumentos(d, QLatin1Char('9'));

    for (QWidget* w : std::initializer_list<QWidget*>{CbxEstado, CbxCidade})
        MarcaObrigatorio(w);

    EdtCep->setMinimumWidth(caracteres(EdtCep, 18));
    for (QLineEdit* e : {EdtNumero, EdtRamal})
        e->setMinimumWidth(caracteres(e, 7));
    CbxTelefone->setMinimumWidth(caracteres(CbxTelefone, 16));

    TGradeCampos grade(d);
    QGridLayout* g = grade.grade();

    grade.poe("LblCodigo", QStringLiteral("Código"), EdtCodigo, 0, 0);
    grade.poe("LblDtCadastro", QStringLiteral("Credor Desde"), DtCadastro, 0, 1);
    g->addWidget(RgPessoaD, 0, 2, 2, 2);
    g->addWidget(CkbAtivosD, 1, 4);
    grade.poe("LblNome", QStringLiteral("Nome"), EdtNome, 1, 0, 4);

    // Both kinds' documents side by side: the kind chosen decides which are saved.
    grade.poe("LblCpf", QStringLiteral("CPF"), MskCpf, 2, 0);
    grade.poe("LblIdentidade", QStringLiteral("Carteira de Identidade"), EdtIdentidade, 2, 1);
    grade.poe("LblNascimento", QStringLiteral("Data de Nascimento"), MskNascimento, 2, 2);
    grade.poe("LblNaturalidade", QStringLiteral("Naturalidade"), EdtNaturalidade, 2, 3, 2);
    grade.poe("LblCgc", QStringLiteral("CNPJ"), MskCgc, 3, 0);
    grade.poe("LblInscricao", QStringLiteral("Inscrição Estadual"), MskInscricao, 3, 1);
    grade.poe("LblRazao", QStringLiteral("Razão Social"), EdtRazao, 3, 2, 3);
    grade.poe("LblContato", QStringLiteral("Contato"), EdtContato, 4, 0, 2);
    grade.poe("LblTelContato", QStringLiteral("Telefone do Contato"), EdtTelContato, 4, 2);
    grade.poe("LblRamalContato", QStringLiteral("Ramal"), EdtRamalContato, 4, 3);

    grade.poe("LblEndereco", QStringLiteral("Endereço"), EdtEndereco, 5, 0, 2);
    grade.poe("LblNumero", QStringLiteral("Número"), EdtNumero, 5, 2);
    grade.poe("LblComplemento", QStringLiteral("Complemento do Endereço"), EdtComplemento, 5, 3, 2);
    grade.poe("LblCep", QStringLiteral("Cep"), EdtCep, 6, 0);
    grade.poe("LblBairro", QStringLiteral("Bairro"), EdtBairro, 6, 1);
    grade.poe("LblEstado", QStringLiteral("Estado"), CbxEstado, 6, 2);
    grade.poe("LblCidade", QStringLiteral("Cidade"), CbxCidade, 6, 3, 2);

    grade.poe("LblTelefone", QStringLiteral("Telefones"), CbxTelefone, 7, 0, 1, lado({CbxTelefone, SBtnTelefone}));
    grade.poe("LblRamal", QStringLiteral("Ramal"), EdtRamal, 7, 1);
    grade.poe("LblTipoTel", QStringLiteral("Tipo"), EdtTipoTel, 7, 2);

    grade.poe("LblHomePage", QStringLiteral("Home Page"), EdtHomePage, 8, 0, 2);
    grade.poe("LblEmail", QStringLiteral("E Mail"), EdtEmail, 8, 2, 3);
    grade.poe("LblMail", QStringLiteral("Email / Email para envio do DANFE"), EdtMail, 9, 0, 2);

    grade.poe("LblObservacao", QStringLiteral("Observação"), MmCliente, 10, 0, 5);
    MmCliente->setMinimumHeight(MmCliente->fontMetrics().height() * 4);
    g->addWidget(LblCadastro, 22, 0, 1, 5);
    g->setRowStretch(21, 1);
    for (int c = 0; c < 5; ++c)
        g->setColumnStretch(c, 1);

    setTabOrder(EdtNome, RgPessoaD);
}

void TFrmCdDiversos::montaLista()
{
    QWidget* l = TBSheetMdCadastroConsulta;
    CmbConsulta->addItems(zv::cadastros::itensFiltroCredores());
    RgPessoa = new TGrupoOpcoes(QStringLiteral("RgPessoa"), QStringLiteral("Pessoa"),
                                {QStringLiteral("Todos"), QStringLiteral("Físicos"), QStringLiteral("Jurídicos")}, l);
    RGAtvInatv = new TGrupoOpcoes(QStringLiteral("RGAtvInatv"), QStringLiteral("Situação"),
                                  {QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")}, l);
    for (TGrupoOpcoes* g : {RgPessoa, RGAtvInatv})
        g->setItemIndex(0);
    LblListados = new QLabel(QStringLiteral("Listados--> 0"), l);
    LblListados->setObjectName(QStringLiteral("LblListados"));

    poeFiltrosLista({RgPessoa, RGAtvInatv}, LblListados);
}

void TFrmCdDiversos::ligaRegrasCampos()
{
    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    zv::cadastros::aparaAoSair(EdtNome);
    zv::cadastros::minusculas(EdtMail);
    zv::cadastros::enterNoMemo(MmCliente);
    // A change of state empties the city and its code; a typed city matching no municipality
    // stays, with an empty code.
    ligaCidades();
    connect(CbxTelefone, &QComboBox::activated, this, guardado([this] { CbxTelefoneChange(); }));
    connect(SBtnTelefone, &QToolButton::clicked, this, guardado([this] { SBtnTelefoneClick(); }));
}

// --- Phones ---

void TFrmCdDiversos::CbxTelefoneChange()
{
    mostraTelefoneEscolhido();
}
