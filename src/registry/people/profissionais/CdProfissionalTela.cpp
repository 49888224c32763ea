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
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

using zv::cadastros::botaoFerramenta;
using zv::cadastros::caracteres;
using zv::cadastros::edit;
using zv::cadastros::editDaColuna;
using zv::cadastros::TGradeCampos;

// Creates the data page's widgets first and places them in the grid afterwards. Qt's default tab
// order follows creation, which is why the criaCampos calls are split: SpeedButton1 comes right
// after the postal code and before the state.
void TFrmCdProfissional::montaDados()
{
    using C = zv::cadastros::CampoBloco;
    QWidget* d = TBSheetMdCadastroDados;

    defineDesenho({.tamanhos = {{C::Razao, 60}},
                   .larguras = {{16, {C::Cpf, C::Cgc, C::Inscricao, C::Cep, C::Nascimento}}, {7, {C::Numero, C::Ramal}}},
                   .dicas = {{C::Nascimento, QStringLiteral("Data de nascimento deste profissional ( deixe em branco se não souber )")}},
                   .mascaraNascimento = QStringLiteral("99/99/9999;_"),
                   .telefoneDigitavel = false});
    criaCampos(d, {C::Codigo, C::Nome, C::Cadastro, C::Ativo, C::Pessoa, C::Endereco, C::Numero, C::Complemento, C::Cep});
    SpeedButton1 = botaoFerramenta(d, "SpeedButton1",
                                   QStringLiteral("Retorna o endereço referente ao CEP informado. É necessário conexão com a internet."));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    criaCampos(d, {C::Estado, C::Cidade, C::Municipio});
    // Created as a child of the page but given no cell in the grid; carregaProprios and
    // LimpaCampos still write to it, so it must exist even though it stays hidden.
    EdtCidade = edit(d, "EdtCidade", 40);
    fixaCampo(EdtCidade);
    EdtCidade->setVisible(false);
    criaCampos(d, {C::Bairro, C::Telefone, C::HomePage, C::Email, C::Observacao});
    edtComissao = edit(d, "edtComissao", 15,
                       QStringLiteral("Porcentagem de comissão para calculo das comissões que incidem nas vendas para este profissional"));
    criaCampos(d, {C::Cpf, C::Identidade, C::Nascimento});
    // The natural person's state registration has its own widget, tied to P_Fisica, because
    // C::Inscricao serves the legal person; RgPessoaDClick shows one or the other.
    MskInscricao2 = editDaColuna(d, "MskInscricao2", "P_Fisica", "dsInscricaoEstadual",
                                 QStringLiteral("Inscrição estadual no caso de produtor rural"));
    criaCampos(d, {C::Cgc, C::Inscricao, C::Razao, C::Contato});

    for (QWidget* w : std::initializer_list<QWidget*>{EdtNome, CbxEstado})
        MarcaObrigatorio(w);
    MskInscricao2->setMinimumWidth(caracteres(MskInscricao2, 16));
    edtComissao->setMinimumWidth(caracteres(edtComissao, 7));

    TGradeCampos grade(d);
    // The active box is placed by hand because it shares cell (1, 5) with the person kind; the
    // bottom alignment keeps it at the lower edge of that cell.
    grade.grade()->addWidget(CkbAtivosD, 1, 5, Qt::AlignBottom);
    // The natural person's fields and the legal person's share their places: one kind shows.
    poeCampos(grade,
              {{C::Codigo, 0, 0}, {C::Nome, 0, 1, 3}, {C::Cadastro, 0, 4, 1, "Cadastrado em"}, {C::Pessoa, 1, 5},
               {C::Cpf, 1, 0}, {C::Identidade, 1, 1, 1, "C. de Identidade"}, {C::Nascimento, 1, 2, 1, "Data de Nasc."},
               {C::Cgc, 1, 0}, {C::Inscricao, 1, 1}, {C::Razao, 1, 2, 2}, {C::Contato, 2, 0, 2, "Apelido \\ Contato"},
               {C::Endereco, 3, 0, 3}, {C::Numero, 3, 3, 1, "Nº"}, {C::Complemento, 3, 4},
               {C::Cep, 4, 0}, {C::Bairro, 4, 1}, {C::Estado, 4, 2}, {C::Cidade, 4, 3, 2},
               {C::Telefone, 5, 0}, {C::Ramal, 5, 1}, {C::TipoTel, 5, 2},
               {C::HomePage, 6, 0, 3}, {C::Email, 6, 3, 3, "Email"},
               {C::Observacao, 7, 0, 6, "Observações"}},
              SpeedButton1);
    // Column 3 of row 1 is also covered by Razao, which starts at column 2 and spans two. The two
    // never show together, since RgPessoaDClick hides one set when it shows the other.
    grade.poe("LblInscricao2", QStringLiteral("Inscrição Estadual"), MskInscricao2, 1, 3);
    // Column 4 lies outside the shared cells, so the commission stays visible for both kinds.
    grade.poe("LblComissao", QStringLiteral("Comissão (%)"), edtComissao, 1, 4);
    fechaGrade(grade, 6, 17);

    setTabOrder(EdtNome, DtCadastro);
}

// Creates the two radio groups that consultaLista and MontaConsulta read, so it has to run before
// any listing. RgPessoa filters the list, while RgPessoaD on the data page holds the record's own
// kind.
void TFrmCdProfissional::montaLista()
{
    QWidget* l = TBSheetMdCadastroConsulta;
    // The position of each item is its meaning: the chosen index goes straight into Filtro::campo.
    CmbConsulta->addItems(zv::cadastros::profissionais::itensFiltro());
    RgPessoa = zv::cadastros::filtroPessoa(l, true);
    RGAtvInatv = zv::cadastros::filtroSituacao(l);
    criaListados(QStringLiteral("Listados --> "));

    poeFiltrosLista({RgPessoa, RGAtvInatv}, LblListados);
}
