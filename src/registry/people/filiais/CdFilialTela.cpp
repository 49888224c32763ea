// The branch screen's data page. Every field is a direct child of the page (the required-field
// check and the page's clearing visit only those); nested layouts only arrange them.
#include "people/filiais/CdFilial.h"

#include "people/pessoas/CamposPessoa.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FiltrosTecla.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

using zv::cadastros::caracteres;
using zv::cadastros::edit;
using zv::cadastros::lado;
using zv::cadastros::TGradeCampos;

void TFrmCdFilial::montaDados()
{
    QWidget* d = TBSheetMdCadastroDados;

    criaCodigo(d);
    EdtNome = edit(d, "EdtNome", 35);
    RgPessoaD = new TGrupoOpcoes(QStringLiteral("RgPessoaD"), QStringLiteral("Pessoa"),
                                 {QStringLiteral("Física"), QStringLiteral("Jurídica")}, d);
    RgPessoaD->setItemIndex(-1);
    MskCpf = edit(d, "MskCpf", 0);
    MskCpf->setInputMask(QStringLiteral("999.999.999-99;_"));
    MskCgc = edit(d, "MskCgc", 0);
    MskCgc->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    MskInscricao = edit(d, "MskInscricao", 14);
    EdtRazao = edit(d, "EdtRazao", 100);
    EdtEndereco = edit(d, "EdtEndereco", 40);
    EdtNumero = edit(d, "EdtNumero", 15);
    EdtComplemento = edit(d, "EdtComplemento", 20);
    EdtBairro = edit(d, "EdtBairro", 20);
    criaEstadoCidade(d);
    EdtCep = edit(d, "EdtCep", 0);
    EdtCep->setInputMask(QStringLiteral("99.999-999;_"));
    EdtHomePage = edit(d, "EdtHomePage", 60);
    EdtEmail = edit(d, "EdtEmail", 60);
    EdtEmail_Danfe = edit(d, "EdtEmail_Danfe", 60,
                          QStringLiteral("Conta de e-mail que recebe o Danfe e o XML das notas fiscais eletrônicas emitidas"));
    criaTelefones(d, false, false);

    for (QWidget* w : std::initializer_list<QWidget*>{EdtNome, CbxEstado})
        MarcaObrigatorio(w);

    for (QLineEdit* e : {MskCpf, MskCgc, MskInscricao, EdtCep})
        e->setMinimumWidth(caracteres(e, 18));
    EdtNumero->setMinimumWidth(caracteres(EdtNumero, 8));
    CbxTelefone->setMinimumWidth(caracteres(CbxTelefone, 16));

    TGradeCampos grade(d);
    QGridLayout* g = grade.grade();
    grade.poe("LblCodigo", QStringLiteral("Código"), EdtCodigo, 0, 0);
    grade.poe("LblNome", QStringLiteral("Nome da Filial"), EdtNome, 0, 1, 3);
    g->addWidget(RgPessoaD, 0, 4, 2, 2);

    // The CPF and the CNPJ share their place: one kind shows.
    grade.poe("LblCpf", QStringLiteral("CPF"), MskCpf, 1, 0);
    grade.poe("LblCgc", QStringLiteral("CNPJ"), MskCgc, 1, 0);
    grade.poe("LblInscricao", QStringLiteral("Inscrição Estadual"), MskInscricao, 1, 1);
    grade.poe("LblRazao", QStringLiteral("Razão Social"), EdtRazao, 1, 2, 2);

    grade.poe("LblEndereco", QStringLiteral("Endereço"), EdtEndereco, 2, 0, 3);
    grade.poe("LblNumero", QStringLiteral("Número"), EdtNumero, 2, 3);
    grade.poe("LblComplemento", QStringLiteral("Complemento do Endereço"), EdtComplemento, 2, 4, 2);

    grade.poe("LblBairro", QStringLiteral("Bairro"), EdtBairro, 3, 0, 2);
    grade.poe("LblEstado", QStringLiteral("Estado"), CbxEstado, 3, 2);
    grade.poe("LblCidade", QStringLiteral("Cidade"), CbxCidade, 3, 3, 2);
    grade.poe("LblCep", QStringLiteral("Cep"), EdtCep, 3, 5);

    grade.poe("LblHomePage", QStringLiteral("Home Page"), EdtHomePage, 4, 0, 3);
    grade.poe("LblTelefone", QStringLiteral("Telefones"), CbxTelefone, 4, 3, 2, lado({CbxTelefone, SBtnTelefone}));
    grade.poe("LblRamal", QStringLiteral("Ramal"), EdtRamal, 4, 5);

    grade.poe("LblEmail", QStringLiteral("E-mail de Contato da Filial"), EdtEmail, 5, 0, 3);
    grade.poe("LblEmail_Danfe", QStringLiteral("E-mail para envio do XML da NF-e"), EdtEmail_Danfe, 5, 3, 3);
    g->setRowStretch(12, 1);
    for (int c = 0; c < 6; ++c)
        g->setColumnStretch(c, 1);

    setTabOrder(EdtNome, RgPessoaD);
}
