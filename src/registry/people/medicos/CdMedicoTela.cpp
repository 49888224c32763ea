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

void TfrmCdMedico::montaDados()
{
    QWidget* d = TBSheetMdCadastroDados;

    criaCodigo(d);
    EdtCodigo->setFocusPolicy(Qt::ClickFocus);
    EdtNome = edit(d, "EdtNome", 35);
    rgTipo = new TGrupoOpcoes(QStringLiteral("rgTipo"), QStringLiteral("Salvar como"),
                              {QStringLiteral("Médico"), QStringLiteral("Paciente")}, d);
    rgTipo->setItemIndex(0);
    edtCRM = edit(d, "edtCRM", 14, QStringLiteral("Registro no Conselho Regional de Medicina"));
    MskCpf = edit(d, "MskCpf", 0);
    MskCpf->setInputMask(QStringLiteral("999.999.999-99;_"));
    EdtIdentidade = edit(d, "EdtIdentidade", 20);
    MskNascimento = edit(d, "MskNascimento", 0);
    MskNascimento->setInputMask(QStringLiteral("99/99/9999;_"));
    EdtNaturalidade = edit(d, "EdtNaturalidade", 20, QStringLiteral("Natural de"));
    criaTelefones(d, true, true);
    CkbAtivosD = marca(d, "CkbAtivosD", QStringLiteral("Ativo"));
    EdtEmail = edit(d, "EdtEmail", 40);
    DtCadastro = campoData(d, "DtCadastro");
    EdtEndereco = edit(d, "EdtEndereco", 40);
    EdtBairro = edit(d, "EdtBairro", 20);
    EdtComplemento = edit(d, "EdtComplemento", 20);
    EdtCep = edit(d, "EdtCep", 0);
    EdtCep->setInputMask(QStringLiteral("99.999-999;_"));
    criaEstadoCidade(d);
    MmCliente = new QPlainTextEdit(d);
    MmCliente->setObjectName(QStringLiteral("MmCliente"));

    for (QWidget* w : std::initializer_list<QWidget*>{EdtNome, MskNascimento, CbxEstado})
        MarcaObrigatorio(w);

    for (QLineEdit* e : {MskCpf, MskNascimento, EdtCep, edtCRM})
        e->setMinimumWidth(caracteres(e, 14));

    TGradeCampos grade(d);
    QGridLayout* g = grade.grade();
    grade.poe("LblCodigo", QStringLiteral("Código"), EdtCodigo, 0, 0);
    grade.poe("LblDtCadastro", QStringLiteral("Data do Cadastro"), DtCadastro, 0, 1);
    g->addWidget(rgTipo, 0, 2, 2, 2);
    g->addWidget(CkbAtivosD, 1, 4);

    grade.poe("LblNome", QStringLiteral("Nome"), EdtNome, 1, 0, 3);
    grade.poe("LblCRM", QStringLiteral("CRM"), edtCRM, 1, 3);
    grade.poe("LblCpf", QStringLiteral("CPF"), MskCpf, 1, 4);

    grade.poe("LblIdentidade", QStringLiteral("Carteira de Identidade"), EdtIdentidade, 2, 0, 2);
    grade.poe("LblNascimento", QStringLiteral("Data de Nasc."), MskNascimento, 2, 2);
    grade.poe("LblNaturalidade", QStringLiteral("Naturalidade"), EdtNaturalidade, 2, 3, 2);

    grade.poe("LblEndereco", QStringLiteral("Endereço"), EdtEndereco, 3, 0, 3);
    grade.poe("LblComplemento", QStringLiteral("Complemento do Endereço"), EdtComplemento, 3, 3, 2);

    grade.poe("LblCep", QStringLiteral("Cep"), EdtCep, 4, 0);
    grade.poe("LblBairro", QStringLiteral("Bairro"), EdtBairro, 4, 1);
    grade.poe("LblEstado", QStringLiteral("Estado"), CbxEstado, 4, 2);
    grade.poe("LblCidade", QStringLiteral("Cidade"), CbxCidade, 4, 3, 2);

    grade.poe("LblTelefone", QStringLiteral("Telefones"), CbxTelefone, 5, 0, 2, lado({CbxTelefone, SBtnTelefone}));
    CbxTelefone->setMinimumWidth(caracteres(CbxTelefone, 16));
    grade.poe("LblRamal", QStringLiteral("Ramal"), EdtRamal, 5, 2);
    grade.poe("LblTipoTel", QStringLiteral("Tipo"), EdtTipoTel, 5, 3);

    grade.poe("LblEmail", QStringLiteral("E Mail"), EdtEmail, 6, 0, 3);

    grade.poe("LblObservacao", QStringLiteral("Observação"), MmCliente, 7, 0, 5);
    MmCliente->setMinimumHeight(MmCliente->fontMetrics().height() * 4);
    g->setRowStretch(15, 1);
    for (int c = 0; c < 5; ++c)
        g->setColumnStretch(c, 1);

    setTabOrder(EdtNome, edtCRM);
    setTabOrder(edtCRM, MskCpf);
}

void TfrmCdMedico::montaLista()
{
    QWidget* l = TBSheetMdCadastroConsulta;
    CmbConsulta->addItems(zv::cadastros::itensFiltroMedicos());
    // The base's caption of the filter text reads what the chosen filter asks for.
    LblMdConsulta = PnlMdConsulta->findChild<QLabel*>(QStringLiteral("Label1"));
    dtData1 = campoData(PnlMdConsulta, "dtData1");
    dtData2 = campoData(PnlMdConsulta, "dtData2");
    for (QDateEdit* d : {dtData1, dtData2}) {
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
    LblListados = new QLabel(QStringLiteral("Listados--> 0"), l);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    if (auto* pagina = qobject_cast<QVBoxLayout*>(l->layout()))
        pagina->addWidget(LblListados);
}

void TfrmCdMedico::ligaRegras()
{
    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    for (QLineEdit* e : {EdtNome, EdtNaturalidade, EdtEndereco, EdtBairro, EdtComplemento, EdtEmail, EdtIdentidade})
        zv::cadastros::recusa(e, QStringLiteral("|"));
    zv::cadastros::maiusculas(edtCRM);
    zv::cadastros::aparaAoSair(EdtNome);
    zv::cadastros::enterNoMemo(MmCliente);
    // State, city and municipality code: the state's list, a stored city kept as text.
    ligaCidades();
    connect(CbxTelefone, &QComboBox::activated, this, guardado([this] { CbxTelefoneChange(); }));
    connect(SBtnTelefone, &QToolButton::clicked, this, guardado([this] { SBtnTelefoneClick(); }));
    for (QDateEdit* d : {dtData1, dtData2})
        connect(d, &QDateEdit::dateChanged, this, guardado([this] { AtualizaConsulta(); }));
}
