// The branch screen's data page. Every field is a direct child of the page (the required-field
// check and the page's clearing visit only those); nested layouts only arrange them.
#include "people/filiais/CdFilial.h"

#include "people/pessoas/CamposPessoa.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FiltrosTecla.h"

#include <QLineEdit>

using zv::cadastros::edit;
using zv::cadastros::editDaColuna;
using zv::cadastros::TGradeCampos;

void TFrmCdFilial::montaDados()
{
    using C = zv::cadastros::CampoBloco;
    QWidget* d = TBSheetMdCadastroDados;

    defineDesenho({.larguras = {{18, {C::Cpf, C::Cgc, C::Inscricao, C::Cep}}, {8, {C::Numero}}},
                   .telefoneDigitavel = false,
                   .telefoneComTipo = false});
    criaCampos(d, {C::Codigo, C::Nome, C::Pessoa});
    RgPessoaD->setItemIndex(-1);
    criaCampos(d, {C::Cpf, C::Cgc, C::Inscricao, C::Razao, C::Endereco, C::Numero, C::Complemento, C::Bairro, C::Estado, C::Cidade,
                   C::Municipio, C::Cep, C::HomePage, C::Email});
    EdtEmail_Danfe = editDaColuna(d, "EdtEmail_Danfe", "Pessoa", "dsEmailNFe",
                                  QStringLiteral("Conta de e-mail que recebe o Danfe e o XML das notas fiscais eletrônicas emitidas"));
    criaCampos(d, {C::Telefone});

    for (QWidget* w : std::initializer_list<QWidget*>{EdtNome, CbxEstado})
        MarcaObrigatorio(w);

    // The CPF and the CNPJ share their place: one kind shows.
    TGradeCampos grade(d);
    poeCampos(grade, {{C::Codigo, 0, 0}, {C::Nome, 0, 1, 3, "Nome da Filial"}, {C::Pessoa, 0, 4, 2},
                      {C::Cpf, 1, 0}, {C::Cgc, 1, 0}, {C::Inscricao, 1, 1}, {C::Razao, 1, 2, 2},
                      {C::Endereco, 2, 0, 3}, {C::Numero, 2, 3}, {C::Complemento, 2, 4, 2},
                      {C::Bairro, 3, 0, 2}, {C::Estado, 3, 2}, {C::Cidade, 3, 3, 2}, {C::Cep, 3, 5},
                      {C::HomePage, 4, 0, 3}, {C::Telefone, 4, 3, 2}, {C::Ramal, 4, 5},
                      {C::Email, 5, 0, 3, "E-mail de Contato da Filial"}});
    grade.poe("LblEmail_Danfe", QStringLiteral("E-mail para envio do XML da NF-e"), EdtEmail_Danfe, 5, 3, 3);
    fechaGrade(grade, 6, 12);

    setTabOrder(EdtNome, RgPessoaD);
}
