// The carrier screen's layout: the list page's kind filter and "Só os ativos", and the data page.
// Every field of the data page is a direct child of the page (the page's clearing visits only
// those); nested layouts only arrange them.
#include "people/transportadoras/CdTransportadora.h"

#include "people/pessoas/CamposPessoa.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FiltrosTecla.h"

#include <QCheckBox>
#include <QLineEdit>

using zv::cadastros::edit;
using zv::cadastros::editDaColuna;
using zv::cadastros::TGradeCampos;

// Creates the data page's fields first, then marks, places and orders them, because each of those
// later steps works on widgets that must already exist.
void TFrmCdTransportadora::montaDados()
{
    using C = zv::cadastros::CampoBloco;
    QWidget* d = TBSheetMdCadastroDados;

    // In a Qt input mask a 0 is an optional digit and the character after the semicolon shows the
    // blanks, so an empty CEP appears as "__.___-___".
    defineDesenho({.tamanhos = {{C::Numero, 10}},
                   .larguras = {{18, {C::Cep, C::Cpf, C::Cgc, C::Inscricao, C::Nascimento}}, {7, {C::Numero, C::Ramal, C::RamalContato}}},
                   .dicas = {{C::Nome, QStringLiteral("Nome de Fantazia da transportadora")}},
                   .digito = QLatin1Char('0'),
                   .mascaraCep = QStringLiteral("00.000-000;_"),
                   .especieMasculina = true,
                   .telefoneComTipo = false});
    criaCampos(d, {C::Codigo, C::Nome, C::Cadastro, C::Pessoa, C::Ativo, C::Endereco, C::Numero, C::Complemento, C::Bairro, C::Estado,
                   C::Cidade, C::Municipio, C::Cep, C::HomePage, C::Email, C::Mail});
    // The RNTC belongs to the Transportadora table and has no CampoBloco of its own, so it is made
    // apart from the shared fields and kept in its own pointer for the grid and the tab order.
    EdtRNTC = editDaColuna(d, "EdtRNTC", "Transportadora", "dsRNTC");
    criaCampos(d, {C::Observacao, C::Telefone, C::Cpf, C::Identidade, C::Nascimento, C::Naturalidade, C::Cgc, C::Inscricao, C::Razao,
                   C::Contato, C::TelContato, C::RamalContato});

    // These are the two fields transportadoras::verifica demands of both kinds. The legal name is
    // demanded only under exigeRazaoSocial, so it is not marked here.
    for (QWidget* w : std::initializer_list<QWidget*>{EdtNome, CbxEstado})
        MarcaObrigatorio(w);

    TGradeCampos grade(d);
    // Each entry gives field, row, column and, where needed, column span and caption. The kind
    // starts at column 2 and spans 2, so the active mark goes to column 4; the name fills columns
    // 0 to 2 of row 1, which leaves column 3 for the RNTC.
    poeCampos(grade, {{C::Codigo, 0, 0}, {C::Cadastro, 0, 1, 1, "Conosco Desde"}, {C::Pessoa, 0, 2, 2}, {C::Ativo, 0, 4},
                      {C::Nome, 1, 0, 3}});
    grade.poe("LblRNTC", QStringLiteral("RNTC"), EdtRNTC, 1, 3, 2);
    // The natural person's fields and the legal person's share their places: one kind shows.
    poeCampos(grade, {{C::Cpf, 2, 0}, {C::Cgc, 2, 0}, {C::Identidade, 2, 1}, {C::Inscricao, 2, 1}, {C::Nascimento, 2, 2},
                      {C::Naturalidade, 2, 3, 2}, {C::Razao, 2, 2, 4},
                      {C::Contato, 3, 0, 2}, {C::TelContato, 3, 2}, {C::RamalContato, 3, 3},
                      {C::Endereco, 4, 0, 3}, {C::Numero, 4, 3, 1, "Nº"}, {C::Complemento, 4, 4, 2},
                      {C::Cep, 5, 0, 1, "CEP"}, {C::Bairro, 5, 1, 2}, {C::Estado, 5, 3}, {C::Cidade, 5, 4, 2},
                      {C::Telefone, 6, 0, 2}, {C::Ramal, 6, 2},
                      {C::Email, 7, 0, 3, "Email de  Contato da Transportadora"}, {C::Mail, 7, 3, 3, "Email para envio do XML das NF-e"},
                      {C::HomePage, 8, 0, 3},
                      {C::Observacao, 9, 0, 6, "Observações"}});
    fechaGrade(grade, 6, 19);

    // Qt tabs in creation order, which would reach the RNTC only after the e-mail fields; these
    // two calls put it between the name and the person kind.
    setTabOrder(EdtNome, EdtRNTC);
    setTabOrder(EdtRNTC, RgPessoaD);
}

void TFrmCdTransportadora::montaLista()
{
    QWidget* l = TBSheetMdCadastroConsulta;
    // The captions must keep the order of CampoFiltroTransportadora, since the combo's index is
    // passed on as the field: index 5 is the CNPJ and 6 the CPF for filtroDocumento.
    CmbConsulta->addItems(zv::cadastros::itensFiltroTransportadoras());
    RgPessoa = zv::cadastros::filtroPessoa(l);
    CkbAtivos = new QCheckBox(QStringLiteral("Só os ativos"), l);
    CkbAtivos->setObjectName(QStringLiteral("CkbAtivos"));
    // The box starts checked, so inactive carriers are listed only after the user clears it;
    // MontaConsulta reads its state for each statement.
    CkbAtivos->setChecked(true);

    poeFiltrosLista({RgPessoa, CkbAtivos});
}
