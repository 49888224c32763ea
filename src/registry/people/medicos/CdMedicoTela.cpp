// The doctor and patient screen's layout: the list page's period filter and the data page. Every
// field of the data page is a direct child of the page (the required-field check and the page's
// clearing visit only those); nested layouts only arrange them. Also the rules on single fields.
#include "people/medicos/CdMedico.h"

#include "people/parametros/CamposParametros.h"
#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/CidadesEstado.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/ui/Guarda.h"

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
using zv::cadastros::editDaColuna;
using zv::cadastros::TGradeCampos;

void TfrmCdMedico::montaDados()
{
    using C = zv::cadastros::CampoBloco;
    QWidget* d = TBSheetMdCadastroDados;

    // The "_" after the semicolon is the mask's blank character. leProprios turns it into spaces
    // when reading the date, so an empty field is read as "  /  /    "; another blank character
    // here would have to be changed there too.
    defineDesenho({.tamanhos = {{C::Email, 40}},
                   .larguras = {{14, {C::Cpf, C::Nascimento, C::Cep}}},
                   .dicas = {{C::Naturalidade, QStringLiteral("Natural de")}},
                   .mascaraNascimento = QStringLiteral("99/99/9999;_")});
    criaCampos(d, {C::Codigo, C::Nome});
    // Tab passes over the code, which still takes the focus by a click.
    EdtCodigo->setFocusPolicy(Qt::ClickFocus);
    rgTipo = new TGrupoOpcoes(QStringLiteral("rgTipo"), QStringLiteral("Salvar como"),
                              {QStringLiteral("Médico"), QStringLiteral("Paciente")}, d);
    // The item order is a rule: medico() takes index 1 as the patient and anything else as a
    // doctor, and carregaProprios sets 0 or 1 by the same order.
    rgTipo->setItemIndex(0);
    // The CRM has no column of its own: it is kept in P_Fisica.dsInscricaoEstadual, the column the
    // list selects and filters as CRM.
    edtCRM = editDaColuna(d, "edtCRM", "P_Fisica", "dsInscricaoEstadual",
                          QStringLiteral("Registro no Conselho Regional de Medicina"));
    criaCampos(d, {C::Cpf, C::Identidade, C::Nascimento, C::Naturalidade, C::Telefone, C::Ativo, C::Email, C::Cadastro, C::Endereco,
                   C::Bairro, C::Complemento, C::Cep, C::Estado, C::Cidade, C::Municipio, C::Observacao});

    // These marks matter for a new person only, since confereObrigatorios lets a change through
    // without checking them.
    for (QWidget* w : std::initializer_list<QWidget*>{EdtNome, MskNascimento, CbxEstado})
        MarcaObrigatorio(w);
    edtCRM->setMinimumWidth(caracteres(edtCRM, 14));

    TGradeCampos grade(d);
    // The type box takes columns 2 and 3, which the first row below leaves free between the
    // registration date (1) and the active box (4).
    grade.grade()->addWidget(rgTipo, 0, 2, 2, 2);
    poeCampos(grade, {{C::Codigo, 0, 0}, {C::Cadastro, 0, 1}, {C::Ativo, 0, 4}, {C::Nome, 1, 0, 3}, {C::Cpf, 1, 4},
                      {C::Identidade, 2, 0, 2}, {C::Nascimento, 2, 2, 1, "Data de Nasc."}, {C::Naturalidade, 2, 3, 2},
                      {C::Endereco, 3, 0, 3}, {C::Complemento, 3, 3, 2},
                      {C::Cep, 4, 0}, {C::Bairro, 4, 1}, {C::Estado, 4, 2}, {C::Cidade, 4, 3, 2},
                      {C::Telefone, 5, 0, 2}, {C::Ramal, 5, 2}, {C::TipoTel, 5, 3},
                      {C::Email, 6, 0, 3},
                      {C::Observacao, 7, 0, 5}});
    // Fills the gap in the name's row: the name covers columns 0 to 2 and the CPF stands in 4.
    grade.poe("LblCRM", QStringLiteral("CRM"), edtCRM, 1, 3);
    fechaGrade(grade, 5, 15);

    // The type box is created between the name and the CRM, so Tab would stop there; these two
    // calls lead from the name to the CRM and on to the CPF.
    setTabOrder(EdtNome, edtCRM);
    setTabOrder(edtCRM, MskCpf);
}

void TfrmCdMedico::montaLista()
{
    QWidget* l = TBSheetMdCadastroConsulta;
    // The combo's index is cast to CampoFiltroMedico, so the captions must keep the order of that
    // enum.
    CmbConsulta->addItems(zv::cadastros::itensFiltroMedicos());
    // The base's caption of the filter text reads what the chosen filter asks for.
    LblMdConsulta = PnlMdConsulta->findChild<QLabel*>(QStringLiteral("Label1"));
    dtData1 = campoData(PnlMdConsulta, "dtData1");
    dtData2 = campoData(PnlMdConsulta, "dtData2");
    for (QDateEdit* d : {dtData1, dtData2}) {
        // Set before ligaRegras connects dateChanged, so these starting dates run no query. Both
        // being the same day, the period first covers that single day. The pickers stay hidden
        // until mostraFiltro finds the birth-date filter chosen.
        d->setDate(QDate(1999, 9, 30));
        d->setVisible(false);
    }
    if (auto* filtro = qobject_cast<QGridLayout*>(PnlMdConsulta->layout())) {
        auto* periodo = new QHBoxLayout;
        periodo->addWidget(dtData1);
        periodo->addWidget(dtData2);
        periodo->addStretch(1);
        filtro->addLayout(periodo, 1, 0);
    }
    criaListados(QStringLiteral("Listados--> "));
    if (auto* pagina = qobject_cast<QVBoxLayout*>(l->layout()))
        pagina->addWidget(LblListados);
}

void TfrmCdMedico::ligaRegras()
{
    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    for (QLineEdit* e : {EdtNome, EdtNaturalidade, EdtEndereco, EdtBairro, EdtComplemento, EdtEmail, EdtIdentidade})
        zv::cadastros::recusa(e, QStringLiteral("|"));
    zv::cadastros::maiusculas(edtCRM);
    // State, city and municipality code: the state's list, a stored city kept as text.
    ligaCidades();
    // Each date changed queries again at once. Moving the first date past the second therefore
    // empties the list until the second one follows.
    for (QDateEdit* d : {dtData1, dtData2})
        connect(d, &QDateEdit::dateChanged, this, guardado([this] { AtualizaConsulta(); }));
}
