// The carrier screen's layout: the list page's kind filter and "Só os ativos", and the data page.
// Every field of the data page is a direct child of the page (the page's clearing visits only
// those); nested layouts only arrange them.
#include "people/transportadoras/CdTransportadora.h"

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
#include <QToolButton>
#include <QVBoxLayout>

using zv::cadastros::campoData;
using zv::cadastros::caracteres;
using zv::cadastros::edit;
using zv::cadastros::lado;
using zv::cadastros::marca;
using zv::cadastros::TGradeCampos;

void TFrmCdTransportadora::montaDados()
{
    QWidget* d = TBSheetMdCadastroDados;

    criaCodigo(d);
    EdtNome = edit(d, "EdtNome", 35, QStringLiteral("Nome de Fantazia da transportadora"));
    DtCadastro = campoData(d, "DtCadastro");
    RgPessoaD = new TGrupoOpcoes(QStringLiteral("RgPessoaD"), QStringLiteral("Pessoa"),
                                 {QStringLiteral("Físico"), QStringLiteral("Jurídico")}, d);
    CkbAtivosD = marca(d, "CkbAtivosD", QStringLiteral("Ativo"));
    EdtEndereco = edit(d, "EdtEndereco", 40);
    EdtNumero = edit(d, "EdtNumero", 10);
    EdtComplemento = edit(d, "EdtComplemento", 20);
    EdtBairro = edit(d, "EdtBairro", 20);
    criaEstadoCidade(d);
    EdtCep = edit(d, "EdtCep", 0);
    EdtCep->setInputMask(QStringLiteral("00.000-000;_"));
    EdtHomePage = edit(d, "EdtHomePage", 60);
    EdtEmail = edit(d, "EdtEmail", 60);
    EdtMail = edit(d, "EdtMail", 60);
    EdtRNTC = edit(d, "EdtRNTC", 12);
    criaObservacao(d);
    criaTelefones(d, true, false);
    criaDocumentos(d, QLatin1Char('0'));

    for (QWidget* w : std::initializer_list<QWidget*>{EdtNome, CbxEstado})
        MarcaObrigatorio(w);

    EdtCep->setMinimumWidth(caracteres(EdtCep, 18));
    for (QLineEdit* e : {EdtNumero, EdtRamal})
        e->setMinimumWidth(caracteres(e, 7));

    TGradeCampos grade(d);
    QGridLayout* g = grade.grade();

    grade.poe("LblCodigo", QStringLiteral("Código"), EdtCodigo, 0, 0);
    grade.poe("LblDtCadastro", QStringLiteral("Conosco Desde"), DtCadastro, 0, 1);
    g->addWidget(RgPessoaD, 0, 2, 2, 2);
    g->addWidget(CkbAtivosD, 1, 4);

    grade.poe("LblNome", QStringLiteral("Nome"), EdtNome, 1, 0, 3);
    grade.poe("LblRNTC", QStringLiteral("RNTC"), EdtRNTC, 1, 3, 2);

    // The natural person's fields and the legal person's share their places: one kind shows.
    grade.poe("LblCpf", QStringLiteral("CPF"), MskCpf, 2, 0);
    grade.poe("LblCgc", QStringLiteral("CNPJ"), MskCgc, 2, 0);
    grade.poe("LblIdentidade", QStringLiteral("Carteira de Identidade"), EdtIdentidade, 2, 1);
    grade.poe("LblInscricao", QStringLiteral("Inscrição Estadual"), MskInscricao, 2, 1);
    grade.poe("LblNascimento", QStringLiteral("Data de Nascimento"), MskNascimento, 2, 2);
    grade.poe("LblNaturalidade", QStringLiteral("Naturalidade"), EdtNaturalidade, 2, 3, 2);
    grade.poe("LblRazao", QStringLiteral("Razão Social"), EdtRazao, 2, 2, 4);

    grade.poe("LblContato", QStringLiteral("Contato"), EdtContato, 3, 0, 2);
    grade.poe("LblTelContato", QStringLiteral("Telefone do Contato"), EdtTelContato, 3, 2);
    grade.poe("LblRamalContato", QStringLiteral("Ramal"), EdtRamalContato, 3, 3);

    grade.poe("LblEndereco", QStringLiteral("Endereço"), EdtEndereco, 4, 0, 3);
    grade.poe("LblNumero", QStringLiteral("Nº"), EdtNumero, 4, 3);
    grade.poe("LblComplemento", QStringLiteral("Complemento do Endereço"), EdtComplemento, 4, 4, 2);

    grade.poe("LblCep", QStringLiteral("CEP"), EdtCep, 5, 0);
    grade.poe("LblBairro", QStringLiteral("Bairro"), EdtBairro, 5, 1, 2);
    grade.poe("LblEstado", QStringLiteral("Estado"), CbxEstado, 5, 3);
    grade.poe("LblCidade", QStringLiteral("Cidade"), CbxCidade, 5, 4, 2);

    grade.poe("LblTelefone", QStringLiteral("Telefones"), CbxTelefone, 6, 0, 2, lado({CbxTelefone, SBtnTelefone}));
    CbxTelefone->setMinimumWidth(caracteres(CbxTelefone, 16));
    grade.poe("LblRamal", QStringLiteral("Ramal"), EdtRamal, 6, 2);

    grade.poe("LblEmail", QStringLiteral("Email de  Contato da Transportadora"), EdtEmail, 7, 0, 3);
    grade.poe("LblMail", QStringLiteral("Email para envio do XML das NF-e"), EdtMail, 7, 3, 3);

    grade.poe("LblHomePage", QStringLiteral("Home Page"), EdtHomePage, 8, 0, 3);

    grade.poe("LblObservacao", QStringLiteral("Observações"), MmCliente, 9, 0, 6);
    MmCliente->setMinimumHeight(MmCliente->fontMetrics().height() * 4);
    g->setRowStretch(19, 1);
    for (int c = 0; c < 6; ++c)
        g->setColumnStretch(c, 1);

    setTabOrder(EdtNome, EdtRNTC);
    setTabOrder(EdtRNTC, RgPessoaD);
}

void TFrmCdTransportadora::montaLista()
{
    QWidget* l = TBSheetMdCadastroConsulta;
    CmbConsulta->addItems(zv::cadastros::itensFiltroTransportadoras());
    RgPessoa = new TGrupoOpcoes(QStringLiteral("RgPessoa"), QStringLiteral("Pessoa"),
                                {QStringLiteral("Todos"), QStringLiteral("Físicos"), QStringLiteral("Jurídicos")}, l);
    RgPessoa->setItemIndex(0);
    CkbAtivos = new QCheckBox(QStringLiteral("Só os ativos"), l);
    CkbAtivos->setObjectName(QStringLiteral("CkbAtivos"));
    CkbAtivos->setChecked(true);

    poeFiltrosLista({RgPessoa, CkbAtivos});
}
