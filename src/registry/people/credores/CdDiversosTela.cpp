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

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

using zv::cadastros::TGradeCampos;

void TFrmCdDiversos::montaDados()
{
    using C = zv::cadastros::CampoBloco;
    QWidget* d = TBSheetMdCadastroDados;

    defineDesenho({.larguras = {{18, {C::Cep, C::Cpf, C::Cgc, C::Inscricao, C::Nascimento}}, {7, {C::Numero, C::Ramal, C::RamalContato}}},
                   .dicas = {{C::Mail, QStringLiteral("Conta de e mail para envio do DANFE")}},
                   .cidadeDigitavel = false});
    criaCampos(d, {C::Codigo, C::Nome, C::Cadastro, C::Pessoa, C::Ativo, C::Endereco, C::Numero, C::Complemento, C::Bairro, C::Estado,
                   C::Cidade, C::Municipio, C::Cep, C::HomePage, C::Email, C::Mail, C::Observacao, C::Telefone});
    LblCadastro = new QLabel(QStringLiteral("Cadastrado por: "), d);
    LblCadastro->setObjectName(QStringLiteral("LblCadastro"));
    criaCampos(d, {C::Cpf, C::Identidade, C::Nascimento, C::Naturalidade, C::Cgc, C::Inscricao, C::Razao, C::Contato, C::TelContato,
                   C::RamalContato});

    for (QWidget* w : std::initializer_list<QWidget*>{CbxEstado, CbxCidade})
        MarcaObrigatorio(w);

    // Both kinds' documents side by side: the kind chosen decides which are saved.
    TGradeCampos grade(d);
    poeCampos(grade, {{C::Codigo, 0, 0}, {C::Cadastro, 0, 1, 1, "Credor Desde"}, {C::Pessoa, 0, 2, 2}, {C::Ativo, 0, 4},
                      {C::Nome, 1, 0, 4},
                      {C::Cpf, 2, 0}, {C::Identidade, 2, 1}, {C::Nascimento, 2, 2}, {C::Naturalidade, 2, 3, 2},
                      {C::Cgc, 3, 0}, {C::Inscricao, 3, 1}, {C::Razao, 3, 2, 3},
                      {C::Contato, 4, 0, 2}, {C::TelContato, 4, 2}, {C::RamalContato, 4, 3},
                      {C::Endereco, 5, 0, 2}, {C::Numero, 5, 2}, {C::Complemento, 5, 3, 2},
                      {C::Cep, 6, 0}, {C::Bairro, 6, 1}, {C::Estado, 6, 2}, {C::Cidade, 6, 3, 2},
                      {C::Telefone, 7, 0}, {C::Ramal, 7, 1}, {C::TipoTel, 7, 2},
                      {C::HomePage, 8, 0, 2}, {C::Email, 8, 2, 3},
                      {C::Mail, 9, 0, 2, "Email / Email para envio do DANFE"},
                      {C::Observacao, 10, 0, 5}});
    grade.grade()->addWidget(LblCadastro, 22, 0, 1, 5);
    fechaGrade(grade, 5, 21);

    setTabOrder(EdtNome, RgPessoaD);
}

void TFrmCdDiversos::montaLista()
{
    QWidget* l = TBSheetMdCadastroConsulta;
    CmbConsulta->addItems(zv::cadastros::itensFiltroCredores());
    RgPessoa = zv::cadastros::filtroPessoa(l);
    RGAtvInatv = zv::cadastros::filtroSituacao(l);
    criaListados(QStringLiteral("Listados--> "));

    poeFiltrosLista({RgPessoa, RGAtvInatv}, LblListados);
}

void TFrmCdDiversos::ligaRegrasCampos()
{
    zv::cadastros::minusculas(EdtMail);
    // A change of state empties the city and its code; a typed city matching no municipality
    // stays, with an empty code.
    ligaCidades();
}
